#pragma once
// Internal to platform/render: the one place that picks the GL headers. The renderer speaks the
// common ground of OpenGL 3.3 core and OpenGL ES 3.0 (WebGL2 in the browser).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
