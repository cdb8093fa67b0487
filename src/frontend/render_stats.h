#pragma once

namespace Torvane::Frontend {

/// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int renderers = 0;     // mesh renderers drawn
    int particles = 0;
    int decals = 0;        // blob shadows and projectors
    int graphics = 0;      // UI images and labels
    double renderMs = 0;   // CPU time spent issuing the frame's drawing
};

}  // namespace Torvane::Frontend
