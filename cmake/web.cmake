# The browser build: the game compiled by emscripten (scripts/web runs emcmake), against the
# libraries web/deps.sh built from Debian's source packages (CMAKE_PREFIX_PATH points there).
# Only the game is built: no tests, benchmarks or fuzz targets.
set(PLAYROOMS_TESTS OFF CACHE BOOL "" FORCE)
set(PLAYROOMS_BENCH OFF CACHE BOOL "" FORCE)
set(PLAYROOMS_FUZZ OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
# The compiler's sysroot has a package file of its own for SDL2 (its download-at-build port):
# these are ours.
foreach(package SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  set(${package}_DIR ${CMAKE_PREFIX_PATH}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()

# The compiler's own sysroot carries an SDL 1 of its own: the libraries' headers must be found
# before it, as -I rather than -isystem.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
# A setup error is an exception caught at the boundary of every moment: it must stay catchable.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This C++ library keeps the coroutine types under std::experimental (platform/motion/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# SDL2_image's package file asks for libpng even when stb_image reads the PNGs, as here.
add_library(PNG::PNG INTERFACE IMPORTED)

# The libraries come as static targets; the modules name the plain ones, as on the desktop.
macro(playrooms_web_library_aliases)
  foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
  endforeach()
endmacro()

# The page's game: playrooms.js, playrooms.wasm and playrooms.data
# (the content, with the text face, in the page's file system under /assets).
function(playrooms_web_executable target)
  # SHELL: keeps each repeated flag with its file (link options are otherwise de-duplicated).
  set(content "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
  foreach(face Andika-Regular Andika-Bold)
    if(EXISTS ${PLAYROOMS_FONT_DIR}/${face}.ttf)
      list(APPEND content "SHELL:--preload-file ${PLAYROOMS_FONT_DIR}/${face}.ttf@/assets/fonts/${face}.ttf")
    endif()
  endforeach()
  # What SDL's own JavaScript calls (its audio, its timers); from a file, as a '$' does not
  # survive the link command's quoting.
  set(functions ${CMAKE_BINARY_DIR}/sdl_library_functions.txt)
  file(WRITE ${functions} "$autoResumeAudioContext\n$dynCall\n")
  string(JOIN "," exported _main _malloc _free _playrooms_play _playrooms_hide _playrooms_back _playrooms_dump
    _playrooms_frame_costs)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=${exported}
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${functions}
    ${content})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # Content changes must relink, so the packed data follows them.
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
endfunction()
