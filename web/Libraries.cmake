# Libraries of the browser build, under the names the desktop build finds them by. They come from
# COLDSNAP_WEB_DEPS, the prefix web/deps.sh fills (./dev web builds it once, outside the work tree).
set(COLDSNAP_WEB_DEPS "$ENV{COLDSNAP_WEB_DEPS}" CACHE PATH "Libraries built for the browser (web/deps.sh)")
if(NOT COLDSNAP_WEB_DEPS OR NOT EXISTS "${COLDSNAP_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${COLDSNAP_WEB_DEPS}': build with ./dev web")
endif()
set(_deps "${COLDSNAP_WEB_DEPS}")

function(coldsnap_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${L_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}"
    INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

# SDL's audio resumes the browser's audio context at the first tap through two helpers of
# emscripten's that must be linked in by name (the file keeps their '$' out of the shell's way).
coldsnap_web_library(SDL2::SDL2 INCLUDES "${_deps}/include/SDL2" LIBS "${_deps}/lib/libSDL2.a"
  OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json")
coldsnap_web_library(glm::glm INCLUDES "${_deps}/include")
coldsnap_web_library(nlohmann_json::nlohmann_json INCLUDES "${_deps}/include")
coldsnap_web_library(spdlog::spdlog INCLUDES "${_deps}/include" DEFINES "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
coldsnap_web_library(Freetype::Freetype INCLUDES "${_deps}/include/freetype2" LIBS "${_deps}/lib/libfreetype.a")
set(BULLET_INCLUDE_DIRS "${_deps}/include/bullet")
coldsnap_web_library(PkgConfig::BULLET INCLUDES "${_deps}/include/bullet"
  LIBS "${_deps}/lib/libBulletDynamics.a;${_deps}/lib/libBulletCollision.a;${_deps}/lib/libLinearMath.a")
coldsnap_web_library(PkgConfig::IMGUI INCLUDES "${_deps}/include/imgui;${_deps}/include/imgui/backends"
  LIBS "${_deps}/lib/libimgui.a" DEFINES "IMGUI_IMPL_OPENGL_ES3")
coldsnap_web_library(PkgConfig::STB INCLUDES "${_deps}/include/stb")
# WebGL 2 is GLES 3.0: emscripten's own headers, no loader.
coldsnap_web_library(PkgConfig::EPOXY)
coldsnap_web_library(OpenGL::EGL)
coldsnap_web_library(Threads::Threads)

# Language support this toolchain's libc++ lacks, shimmed inside the engine.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Added after our warning flags: EM_ASM's $0 arguments, and a warning of clang's that the desktop's
# gcc does not give (so code built and checked on the desktop builds here too).
set(COLDSNAP_WEB_WARNING_FLAGS -Wno-dollar-in-identifier-extension -Wno-unused-private-field)
add_link_options(-fexceptions)
# wasm-ld links whole archives like GNU ld; CMake's emscripten platform does not say so itself.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
