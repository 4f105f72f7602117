#pragma once
// The browser build has no GL loader: WebGL 2 is GLES 3.0, whose functions emscripten links
// directly. This stands in for libepoxy's header there, with the two queries the engine asks.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
