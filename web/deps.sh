#!/usr/bin/env bash
# Builds the game's libraries for the browser, once, from Debian's own source packages: SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf with FreeType, Box2D and nlohmann-json, each at the version of
# the desktop's -dev package, so that both builds run the same library code.
#
#   web/deps.sh          prints the folder the libraries are installed in (its last line)
#
# Everything lives in a cache outside the checkout, PLAYROOMS_WEB_CACHE (default
# ~/.cache/playrooms-web):
#   apt/               apt's lists of Debian's source packages, kept apart from the system's
#   src/PKG_VERSION/   each source package, unpacked with its Debian patches
#   libs-KEY/          the static libraries and their CMake files; KEY covers the versions, the
#                      compiler and this script, so a change of any builds a new folder
# A run that finds its libs-KEY complete does nothing and needs no network. Only Debian's archive
# is asked, through apt-get, for the source packages; nothing else is downloaded.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

cache=${PLAYROOMS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/playrooms-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
say() { echo "web deps: $*" >&2; }

command -v emcmake >/dev/null || { say "emcmake not found; scripts/setup installs emscripten"; exit 1; }
command -v dpkg-source >/dev/null || { say "dpkg-source not found; scripts/setup installs dpkg-dev"; exit 1; }

# Source package and the desktop's -dev package whose version it must match, in build order.
packages=(
  libsdl2:libsdl2-dev
  freetype:libfreetype-dev
  libsdl2-image:libsdl2-image-dev
  libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-ttf:libsdl2-ttf-dev
  box2d:libbox2d-dev
  nlohmann-json3:nlohmann-json3-dev
)

declare -A version
for entry in "${packages[@]}"; do
  src=${entry%%:*} dev=${entry#*:}
  v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
  [ -n "$v" ] || { say "$dev is not installed; scripts/setup installs it"; exit 1; }
  version[$src]=$v
done

emcc_version=$(emcc --version | head -n 1)
key=$( { for entry in "${packages[@]}"; do echo "${entry%%:*} ${version[${entry%%:*}]}"; done
         echo "$emcc_version"; cat "$0"; } | sha256sum | cut -c1-12)
prefix=$cache/libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# ---- sources ----------------------------------------------------------------------------------
apt_dir=$cache/apt
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
             -o "APT::Sandbox::User=$(id -un)")

# The source lines of the archives the system installs from, in both of apt's formats.
write_source_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  rm -f "$apt_dir"/sources.list.d/*
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$f" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"; fi
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ]; then sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"; fi
  done
}

lists_fresh=0
fetch_source() {
  local src=$1 v=$2 dest=$cache/src/${1}_${2}
  [ -f "$dest/.complete" ] && return 0
  if [ $lists_fresh = 0 ]; then
    say "reading Debian's list of source packages"
    write_source_lists
    apt-get "${apt_options[@]}" -qq update
    lists_fresh=1
  fi
  say "fetching $src $v"
  local work
  work=$(mktemp -d "$cache/fetch.XXXXXX")
  (cd "$work" && apt-get "${apt_options[@]}" -qq --download-only source "$src=$v" >/dev/null)
  rm -rf "$dest"
  dpkg-source --no-check -x "$work/${src}_${v#*:}.dsc" "$dest" >/dev/null
  rm -rf "$work"
  touch "$dest/.complete"
}

mkdir -p "$cache/src"
for entry in "${packages[@]}"; do fetch_source "${entry%%:*}" "${version[${entry%%:*}]}"; done

# ---- builds -----------------------------------------------------------------------------------
stage=$prefix.building
rm -rf "$stage"
mkdir -p "$stage"
builds=$stage/build

# One package: configure with emcmake against what is staged so far, build, install into the stage.
build() {
  local src=$1 name=$2
  shift 2
  say "building $name"
  local log=$builds/$name.log
  mkdir -p "$builds"
  if ! { emcmake cmake -S "$cache/src/${src}_${version[$src]}" -B "$builds/$name" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
           -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
           -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
         cmake --build "$builds/$name" -j"$jobs" &&
         cmake --install "$builds/$name"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "$name failed; the whole log: $log"
    exit 1
  fi
}

build libsdl2 SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Sprites are SVG and PNG; the PNG writer serves screenshots.
build libsdl2-image SDL2_image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
# The game mixes synthesised PCM handed over as WAV; no music decoders.
build libsdl2-mixer SDL2_mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build libsdl2-ttf SDL2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann-json3 nlohmann_json -DJSON_BuildTests=OFF -DJSON_Install=ON

rm -rf "$builds" "$prefix"
mv "$stage" "$prefix"
touch "$prefix/.complete"
say "libraries ready in $prefix"
echo "$prefix"
