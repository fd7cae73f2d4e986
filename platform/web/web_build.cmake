# The game for the browser: the layers' libraries and the web executable, built with Debian's
# Emscripten against the libraries scripts/web-deps builds into TIFFINORA_WEB_PREFIX.
#
# The executable is tiffinora.js and tiffinora.wasm with the resource store preloaded as
# tiffinora.data (TIFFINORA_WEB_ASSETS, the desktop build's store); the page around them is
# platform/web/page/, copied beside them by `make web` into out/web/.

if(NOT TIFFINORA_WEB_PREFIX OR NOT EXISTS ${TIFFINORA_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "TIFFINORA_WEB_PREFIX must name the prefix scripts/web-deps built (make web)")
endif()
set(TIFFINORA_WEB_ASSETS ${CMAKE_SOURCE_DIR}/build/assets CACHE PATH "the resource store to preload")

set(prefix ${TIFFINORA_WEB_PREFIX})
# Every library by its path: a -l name (-lSDL2_mixer) would pick Emscripten's port, which
# downloads.
add_library(tiffinora_web_libraries INTERFACE)
target_include_directories(tiffinora_web_libraries SYSTEM INTERFACE ${prefix}/include ${prefix}/include/SDL2
                           ${prefix}/include/freetype2)
target_link_libraries(tiffinora_web_libraries INTERFACE
  ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2_image.a ${prefix}/lib/libSDL2_ttf.a
  ${prefix}/lib/libfreetype.a ${prefix}/lib/libpng16.a ${prefix}/lib/libz.a ${prefix}/lib/libSDL2.a
  ${prefix}/lib/libsqlite3.a ${prefix}/lib/libpugixml.a ${prefix}/lib/libfmt.a)
add_library(fmt::fmt ALIAS tiffinora_web_libraries)

# This libc++ keeps coroutines in <experimental/coroutine> and has no floating-point
# from_chars: platform/web/include lifts the one into std and adds the other.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
# C++ exceptions are caught (JSON parsing throws).
add_compile_options(-fexceptions)
# The compiler notes that its own <experimental/coroutine> goes away in a later release.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The desktop's code that needs what a browser lacks: libcurl, the video decoder, dlopen of
# the mixer, and its driver built on them.
set(TIFFINORA_SOURCES_ELSEWHERE
    "/platform/net/curl_[a-z_]*\\.cpp$|/platform/desktop/(av_[a-z_]*|mixer_library|desktop_driver|gamepads)\\.cpp$")
tiffinora_layer_libraries()
target_link_libraries(tiffinora_platform PUBLIC tiffinora_web_libraries)
target_compile_definitions(tiffinora_platform PRIVATE TIFFINORA_WEB=1)
set_property(SOURCE platform/media/asset_location.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TIFFINORA_INSTALLED_ASSETS_FROM_PROGRAM="${TIFFINORA_ASSETS_FROM_PROGRAM}")

# The app without its command line (the page's address gives the script and the settings).
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/(main|command_line|prefs_command)\\.cpp$")
add_library(tiffinora_app STATIC ${app_sources})
target_link_libraries(tiffinora_app PUBLIC tiffinora_layers tiffinora_version)

add_executable(tiffinora ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
target_link_libraries(tiffinora PRIVATE tiffinora_app)
set_target_properties(tiffinora PROPERTIES SUFFIX ".js")
set(functions "[\"_main\"]")
target_link_options(tiffinora PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  # Frames wait for the browser's animation frame, and a script's lines for the frames they run,
  # by handing the page back to the browser (nothing on the page ever blocks).
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=262144
  "-sASYNCIFY_IMPORTS=[\"tiffinora_web_wait_animation_frame\",\"tiffinora_web_rest\",\"tiffinora_web_fetch_text\"]"
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=${functions}"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ENV\"]"
  # SDL2's audio needs these two; their names begin with $, so they come from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library_functions.json
  -sMODULARIZE=0
  -sEXIT_RUNTIME=0
  # SHELL: keeps each pair together (CMake folds repeated options into one).
  "SHELL:--preload-file ${TIFFINORA_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file '*CMakeFiles*'"
  "SHELL:--exclude-file '*.cmake'"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/browser.js")
set_property(TARGET tiffinora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/browser.js)
