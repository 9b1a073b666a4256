#pragma once
#include <memory>

#include "platform/core/Prefab.hpp"
#include "platform/effects/AnimatorController.hpp"

namespace content {

// Street blocks with people and machines at work: a pile-driving hammer, a tree cutter and a
// street fighter on his beat. The templates live for the program.
class WorkerBlocks {
public:
    static const platform::Prefab& Hammer();      // "hammer": 24 long
    static const platform::Prefab& TreeCutter();  // "treecutter": 22 long
    static const platform::Prefab& Fighter();     // "fighter": 24 long

    // Animation controllers of the cutter ("dig", "idle") and the fighter ("walking", "idle",
    // "fight").
    static std::shared_ptr<const platform::AnimatorController> CutterController();
    static std::shared_ptr<const platform::AnimatorController> FighterController();
};

}  // namespace content
