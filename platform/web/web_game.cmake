# The game for the browser on the layers: the app without its command line (the page's
# address gives the script and the settings) and the web executable, tiffinora.js and
# tiffinora.wasm with the resource store preloaded as tiffinora.data (TIFFINORA_WEB_ASSETS, the
# desktop build's store). The page around them is platform/web/page/, staged beside them into
# out/web/ by scripts/web.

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
  # The pictures made ahead for the desktop's default window: a page's canvas follows the
  # browser's window, so they would only lengthen the download.
  "SHELL:--exclude-file '*.qoi'"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/browser.js")
set_property(TARGET tiffinora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/browser.js)
