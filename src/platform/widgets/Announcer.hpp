#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;

// What the screen says to a player who cannot see it: messages, the second chance's countdown,
// rewards. The page reads them out politely (a live region); elsewhere they are only kept for the
// state dump. One per scene, owned by it (Announcer::Of).
class Announcer : public SceneSystem {
public:
    static constexpr std::size_t kKept = 8;

    static Announcer& Of(Scene& scene);  // made on first use

    // The parts joined by single spaces; nothing for an empty text.
    void Say(const std::string& text);
    // What was said since the last call, oldest first.
    std::vector<std::string> Take();
    // The last kKept things said, oldest first.
    const std::deque<std::string>& recent() const { return recent_; }

private:
    std::vector<std::string> untaken_;
    std::deque<std::string> recent_;
};

}  // namespace platform
