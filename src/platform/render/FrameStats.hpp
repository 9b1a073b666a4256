#pragma once

namespace platform {

// What the last rendered frame cost the GPU side, for benchmarks and the debug overlay.
struct FrameStats {
    int drawCalls = 0;         // every glDraw* of the frame, all passes, widgets included
    int batches = 0;           // mesh and material pairs drawn in the main pass
    int instances = 0;         // objects drawn in the main pass
    int culled = 0;            // objects outside the view, not drawn
    long triangles = 0;        // main pass
    long shadowTriangles = 0;  // shadow pass
    int sceneWidth = 0;        // pixels the 3D view was drawn at (fewer than the target's when scaled)
    int sceneHeight = 0;
    // Milliseconds: the engine's own preparation (culling, batching, instance staging, widget
    // layout), and the whole RenderFrame call (that, the GL calls, in which a software driver
    // also shades vertices, and the wait for the frame at Present).
    double prepareMs = 0;
    double frameMs = 0;
};

}  // namespace platform
