#pragma once
// Loading Mesa's OpenGL driver (the driver library and the LLVM it links) is tens of milliseconds of
// symbol binding before the first context can exist. Started on a worker thread, the load runs while
// the main thread connects to the window system; the context's own load then finds it in place.
#include <string>

namespace engine::gl_driver {

// The driver library a Mesa context on this system loads (one file under many names), or empty when
// none is found. LIBGL_DRIVERS_PATH, Mesa's own setting, is searched first.
std::string DriverPath();

// Starts loading the driver on a worker thread; does nothing where no driver is found, or when a
// worker has already been started. The driver stays loaded (the context would load it anyway).
void StartPreload();
// Waits for the worker; a no-op when none runs. Call before the process ends.
void FinishPreload();

}  // namespace engine::gl_driver
