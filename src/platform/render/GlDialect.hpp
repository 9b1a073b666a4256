#pragma once
#include <string>

#include "platform/core/Status.hpp"

namespace platform {

// What differs between desktop GL and WebGL2 for the renderer: the first lines of every shader
// and which context versions are good enough.
class GlDialect {
public:
    // "#version ..." and, for GLSL ES, the default precisions; shader sources start after it.
    static const char* ShaderHeader();
    // Ok when the current context can run the renderer, else why not.
    static Status CheckContext();
};

}  // namespace platform
