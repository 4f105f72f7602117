// Dear ImGui's SDL2 and OpenGL 3 platform backends, built from the copies the imgui package ships.
// The GL backend takes its functions from epoxy like the rest of the engine; its bundled loader
// is not used (it writes one entry past its table). Their own code is not held to our warning flags.
#include <epoxy/gl.h>
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"
#pragma GCC diagnostic pop
