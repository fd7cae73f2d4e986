# The web build's libraries and flags, before the layers are made: Debian's Emscripten against
# the libraries scripts/web-deps builds into TIFFINORA_WEB_PREFIX. The game on the layers is
# platform/web/web_game.cmake.

if(NOT TIFFINORA_WEB_PREFIX OR NOT EXISTS ${TIFFINORA_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "TIFFINORA_WEB_PREFIX must name the prefix scripts/web-deps built (make web)")
endif()
set(TIFFINORA_WEB_ASSETS ${CMAKE_SOURCE_DIR}/build/assets CACHE PATH "the resource store to preload")

set(prefix ${TIFFINORA_WEB_PREFIX})
# Every library by its path: a -l name (-lSDL2_mixer) would pick Emscripten's port, which
# downloads.
add_library(tiffinora_platform_libraries INTERFACE)
target_include_directories(tiffinora_platform_libraries SYSTEM INTERFACE ${prefix}/include ${prefix}/include/SDL2
                           ${prefix}/include/freetype2)
target_link_libraries(tiffinora_platform_libraries INTERFACE
  ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2_image.a ${prefix}/lib/libSDL2_ttf.a
  ${prefix}/lib/libfreetype.a ${prefix}/lib/libpng16.a ${prefix}/lib/libz.a ${prefix}/lib/libSDL2.a
  ${prefix}/lib/libsqlite3.a ${prefix}/lib/libpugixml.a ${prefix}/lib/libfmt.a)
# The names the platform's libraries link by: fmt is among the libraries above, and a build
# without threads needs no thread library.
add_library(fmt::fmt ALIAS tiffinora_platform_libraries)
add_library(Threads::Threads INTERFACE IMPORTED)

# This libc++ keeps coroutines in <experimental/coroutine> and has no floating-point
# from_chars: platform/web/include lifts the one into std and adds the other.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
# C++ exceptions are caught (JSON parsing throws).
add_compile_options(-fexceptions)
# The compiler notes that its own <experimental/coroutine> goes away in a later release.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The desktop's code that needs what a browser lacks: libcurl, the video decoder, dlopen of
# the mixer, and the desktop's driver and gamepads built on them.
set(TIFFINORA_SOURCES_ELSEWHERE
    "/platform/net/curl_[a-z_]*\\.cpp$|/platform/desktop/(av_[a-z_]*|mixer_library|desktop_driver|gamepads)\\.cpp$")
