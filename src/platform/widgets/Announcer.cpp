/*
 * Squeezes the white space out of each message and files it in two lists capped at kKept: one that
 * Take empties, and a history that Take leaves alone.
 */
#include "platform/widgets/Announcer.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

Announcer& Announcer::Of(Scene& scene) {
    if (auto* announcer = scene.GetSystem<Announcer>()) return *announcer;
    return scene.AddSystem<Announcer>();
}

void Announcer::Say(const std::string& text) {
    std::string said;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        // Drops leading and repeated spaces, so " a \n b" becomes "a b".
        if (space && (said.empty() || said.back() == ' ')) continue;
        said += space ? ' ' : c;
    }
    if (!said.empty() && said.back() == ' ') said.pop_back();
    if (said.empty()) return;
    if (untaken_.size() >= kKept) untaken_.erase(untaken_.begin());  // nobody is listening
    untaken_.push_back(said);
    // Moved only after the copy above, since `said` is spent here.
    recent_.push_back(std::move(said));
    if (recent_.size() > kKept) recent_.pop_front();
}

std::vector<std::string> Announcer::Take() {
    std::vector<std::string> taken;
    taken.swap(untaken_);
    return taken;
}

}  // namespace platform
