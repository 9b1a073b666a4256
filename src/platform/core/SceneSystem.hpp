#pragma once

namespace platform {

// Each system's place in the frame: within every phase the scene calls its systems in this
// order, and those of one slot in the order they were made. A new system takes a slot here
// (static constexpr SystemSlot kSlot in its class), so no caller has to make it early.
enum class SystemSlot {
    // Input, in SampleInput:
    kServices,   // the local advert and push services answer before the frame's taps
    kPointer,    // the frame's touches reach the widgets
    kMenuKeys,   // back and the menu keys, after the touches of the same frame
    kPlayers,    // the scripted and the built-in player press what a finger would
    kPageFiles,  // a file the page's picker delivered
    kEffects,    // effects advance: one a tap starts plays from the next frame
    kPageTaps,   // taps from the page's twins, after the effects (as in the page since taps began)
    // The world, in FixedStep:
    kPhysics,  // the world steps and reports contacts
    kPoses,    // the poses it left are kept for drawing between steps
    // Output, in Render:
    kSound,
    kDraw,
    // Systems that take no part in a phase: lists, routers and settings the others look up.
    kState,
};

// An engine facility that takes part in the frame (physics, input, rendering). Owned by the
// Scene; called in the order of their slots.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*step seconds*/) {}  // after every OnFixedUpdate of that step
    virtual void SampleInput() {}
    virtual void Render() {}
};

}  // namespace platform
