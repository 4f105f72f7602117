// Dear ImGui's SDL2 and OpenGL 3 platform backends, built from the copies the imgui package ships.
// They live in this file alone: the GL backend brings its own function loader, which must not meet
// epoxy's declarations in one translation unit. Their own code is not held to our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"
#pragma GCC diagnostic pop
