/*
 * Buffers advert callbacks and replays them later to the registered listeners. The queueing
 * methods only append to queue_; Deliver takes the whole batch and passes each callback through
 * Call to the entries that Reachable still accepts at that moment.
 */
#include "platform/services/AdListeners.hpp"

#include <algorithm>

#include "platform/services/AdListener.hpp"

namespace platform {

void AdListeners::Add(AdListener& listener) {
    if (Reachable(&listener)) return;
    // Past the check above, a match can only be a destroyed Object whose memory the new listener
    // reuses. If that entry stayed, Deliver would find both reachable through the shared address
    // and call the listener twice.
    std::erase_if(entries_,
                  [&](const Entry& e) { return e.listener == &listener; });  // a dead one at that address
    Entry entry{&listener, std::nullopt};
    // The id lets Reachable test for life without touching a pointer that may dangle.
    if (const auto* object = dynamic_cast<const Object*>(&listener)) entry.object = object->id();
    entries_.push_back(entry);
}

void AdListeners::Remove(AdListener& listener) {
    std::erase_if(entries_, [&](const Entry& e) { return e.listener == &listener; });
}

bool AdListeners::Reachable(const AdListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.listener == listener && (!e.object || Object::IsAlive(*e.object));
    });
}

void AdListeners::QueueReady(const std::string& placementId) {
    queue_.push_back({Callback::Kind::ready, placementId});
}

void AdListeners::QueueError(const std::string& message) {
    queue_.push_back({Callback::Kind::error, message});
}

void AdListeners::QueueStart(const std::string& placementId) {
    queue_.push_back({Callback::Kind::start, placementId});
}

void AdListeners::QueueFinish(const std::string& placementId, AdShowResult result) {
    queue_.push_back({Callback::Kind::finish, placementId, result});
}

void AdListeners::Deliver() {
    delivering_.clear();
    // Swapping leaves queue_ empty for whatever the listeners queue during the loop, so the list
    // being walked never changes under it, and both buffers keep their capacity.
    delivering_.swap(queue_);
    for (const Callback& callback : delivering_) {
        // A listener may add or remove listeners: walk a copy, and ask again before each call.
        const std::vector<Entry> listeners = entries_;
        for (const Entry& entry : listeners) {
            if (Reachable(entry.listener)) Call(*entry.listener, callback);
        }
    }
}

void AdListeners::Call(AdListener& listener, const Callback& callback) {
    switch (callback.kind) {
        case Callback::Kind::ready:
            listener.OnReady(callback.text);
            break;
        case Callback::Kind::error:
            listener.OnError(callback.text);
            break;
        case Callback::Kind::start:
            listener.OnStart(callback.text);
            break;
        case Callback::Kind::finish:
            listener.OnFinish(callback.text, callback.result);
            break;
    }
}

}  // namespace platform
