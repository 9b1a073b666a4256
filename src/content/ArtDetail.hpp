#pragma once

namespace content {

// How much of a look is built. Software GL pays for every triangle on the main thread, so big
// or repeated looks come in three: near, as designed; far, without the parts that are a few
// pixels from there on; and the outline that the shadow map needs, blocks in place of detail.
enum class ArtDetail { kNear, kFar, kOutline };

}  // namespace content
