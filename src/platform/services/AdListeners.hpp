#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/services/AdShowResult.hpp"

namespace platform {

class AdListener;

// The listeners of an advert client and the callbacks waiting for them. Callbacks are queued
// where they happen and handed out by Deliver, on the main loop, so none ever comes from inside
// a call to the client. Owned by the client; does not own the listeners.
class AdListeners {
public:
    void Add(AdListener& listener);
    void Remove(AdListener& listener);

    void QueueReady(const std::string& placementId);
    void QueueError(const std::string& message);
    void QueueStart(const std::string& placementId);
    void QueueFinish(const std::string& placementId, AdShowResult result);

    // Each queued callback, in order, to every listener still registered and alive, in the
    // order they were added. Callbacks queued meanwhile wait for the next Deliver.
    void Deliver();

private:
    struct Entry {
        AdListener* listener;
        std::optional<ObjectId> object;  // set when the listener is an Object
    };
    struct Callback {
        enum class Kind { ready, error, start, finish } kind;
        std::string text;  // placement id, or the error message
        AdShowResult result = AdShowResult::failed;
    };
    bool Reachable(const AdListener* listener) const;
    static void Call(AdListener& listener, const Callback& callback);

    std::vector<Entry> entries_;
    std::vector<Callback> queue_;
    std::vector<Callback> delivering_;
};

}  // namespace platform
