#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, FreeType, Dear ImGui) with
# emscripten from Debian's source packages, and gathers the header-only ones (GLM, nlohmann/json,
# spdlog, fmt, stb) from Debian's -dev packages, into one prefix outside the work tree:
#   web/deps.sh PREFIX
# Each library is built once; a stamp file names the source version and this script's recipe
# version, so a new recipe rebuilds only what changed. Needs emscripten, dpkg-dev and a deb-src entry
# (./dev web sets those up).
set -euo pipefail
PREFIX=$1
RECIPE=1  # bump when a recipe below changes
JOBS=${COLDSNAP_JOBS:-$(nproc)}
SRC=$PREFIX/src
WEB=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC"
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs Debian's acorn

say() { printf 'web deps: %s\n' "$*" >&2; }

# Fetches and unpacks Debian's source package $1 into $SRC (once); prints its directory.
source_dir() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "${2}-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$SRC" && apt-get source -qq "$pkg" >/dev/null 2>"$SRC/$pkg.log") ||
      { cat "$SRC/$pkg.log" >&2; say "apt-get source $pkg failed"; exit 1; }
    dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "${2}-[0-9]*" | head -1)
  fi
  [ -n "$dir" ] || { say "no source directory for $pkg"; exit 1; }
  echo "$dir"
}

# True when library $1 at source $2 is built with this recipe.
built() { [ -f "$PREFIX/.built-$1" ] && [ "$(cat "$PREFIX/.built-$1")" = "$(basename "$2") recipe $RECIPE" ]; }
mark() { echo "$(basename "$2") recipe $RECIPE" >"$PREFIX/.built-$1"; }

# Runs a configure, build and install with its output kept in a log, shown only on failure.
logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -40 "$log" >&2
    say "failed: $* (log: $log)"
    exit 1
  fi
}

cmake_lib() {  # name source-dir [cmake args...]
  local name=$1 dir=$2
  shift 2
  local b=$PREFIX/build/$name log=$PREFIX/build/$name.log
  rm -rf "$b" && mkdir -p "$b" && : >"$log"
  say "building $name ($(basename "$dir"))"
  logged "$log" emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@"
  logged "$log" cmake --build "$b" -j"$JOBS"
  logged "$log" cmake --install "$b"
}

# ---- header-only libraries: links to Debian's headers --------------------------------------
for h in glm nlohmann spdlog fmt stb; do
  [ -e "/usr/include/$h" ] || { say "missing /usr/include/$h (a -dev package ./dev installs)"; exit 1; }
  ln -sfn "/usr/include/$h" "$PREFIX/include/$h"
done

# ---- SDL2 -----------------------------------------------------------------------------------
sdl=$(source_dir libsdl2 libsdl2)
if ! built sdl2 "$sdl"; then
  # SDL's configure runs some 160 checks one after another, each an emcc compile and link (minutes
  # on two cores). For the SDL and the emscripten whose results web/sdl2-checks.cmake records, the
  # results are preloaded instead; any other pair runs the checks.
  checks=()
  emcc_version=$(emcc --version 2>/dev/null || true)
  if [ "$(basename "$sdl")" = "libsdl2-2.26.5+dfsg" ] && [[ "${emcc_version%%$'\n'*}" == *" 3.1.6 "* ]]; then
    checks=(-C "$WEB/sdl2-checks.cmake")
  fi
  cmake_lib sdl2 "$sdl" "${checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  mark sdl2 "$sdl"
fi

# ---- Bullet (collision, dynamics, linear math) ---------------------------------------------
bullet=$(source_dir bullet bullet)
if ! built bullet "$bullet"; then
  b=$PREFIX/build/bullet log=$PREFIX/build/bullet.log
  rm -rf "$b" && mkdir -p "$b" && : >"$log"
  say "building bullet ($(basename "$bullet"))"
  logged "$log" emcmake cmake -S "$bullet" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  logged "$log" cmake --build "$b" -j"$JOBS" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$PREFIX/include/bullet"
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
  for l in BulletDynamics BulletCollision LinearMath; do
    cp "$(find "$b" -name "lib$l.a" | head -1)" "$PREFIX/lib/"
  done
  mark bullet "$bullet"
fi

# ---- FreeType (its own zlib for WOFF; no system libraries) ---------------------------------
ft=$(source_dir freetype freetype)
if ! built freetype "$ft"; then
  cmake_lib freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark freetype "$ft"
fi

# ---- Dear ImGui core (the backends are compiled with the engine) --------------------------
imgui=$(source_dir imgui imgui)
if ! built imgui "$imgui"; then
  say "building imgui ($(basename "$imgui"))"
  b=$PREFIX/build/imgui log=$PREFIX/build/imgui.log
  rm -rf "$b" && mkdir -p "$b" "$PREFIX/include/imgui/backends" && : >"$log"
  objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do
    logged "$log" em++ -O2 -std=c++17 -c "$imgui/$f.cpp" -o "$b/$f.o"
    objs+=("$b/$f.o")
  done
  logged "$log" emar rcs "$PREFIX/lib/libimgui.a" "${objs[@]}"
  cp "$imgui"/imgui.h "$imgui"/imconfig.h "$imgui"/imgui_internal.h "$imgui"/imstb_*.h "$PREFIX/include/imgui/"
  cp "$imgui"/backends/imgui_impl_sdl.* "$imgui"/backends/imgui_impl_opengl3* "$PREFIX/include/imgui/backends/"
  mark imgui "$imgui"
fi
say "libraries ready in $PREFIX"
