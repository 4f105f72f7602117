# The browser build's outputs: coldsnap.js + coldsnap.wasm (the game), coldsnap.data (assets/ and
# the two fonts, preloaded into the browser's file system) and index.html, our page.
set(_fonts_stage "${CMAKE_BINARY_DIR}/fonts")
# The packager reads '@' as its source@target separator, so the fonts (in npm scope folders) are
# staged under plain names first; FontLibrary finds them in /assets/fonts.
set(_fonts
  "${CMAKE_SOURCE_DIR}/node_modules/@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff"
  "${CMAKE_SOURCE_DIR}/node_modules/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf")
file(MAKE_DIRECTORY "${_fonts_stage}")
set(_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${_fonts})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "Missing ${font}: ./dev web installs the font packages")
  endif()
  get_filename_component(name "${font}" NAME)
  configure_file("${font}" "${_fonts_stage}/${name}" COPYONLY)
  list(APPEND _preload "SHELL:--preload-file ${_fonts_stage}/${name}@/assets/fonts/${name}")
endforeach()

file(GLOB_RECURSE _assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(_web_js "${CMAKE_SOURCE_DIR}/engine/platform/web/saves.js")
target_link_options(coldsnap PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain] -sEXIT_RUNTIME=0
  -lidbfs.js "SHELL:--pre-js ${_web_js}"
  ${_preload})
set_target_properties(coldsnap PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${_web_js};${_assets};${_fonts}"
  # emcc's JavaScript optimiser needs Debian's JavaScript modules (acorn) on node's path.
  LINKER_LAUNCHER "env;NODE_PATH=/usr/share/nodejs")

configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
