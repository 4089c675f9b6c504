# The browser build: one folder (site/) with the page, the script, the module and the packed
# content and assets, for any static web server.
set(DRESSUP_WEB_ASSETS "" CACHE PATH "generated assets of a desktop build (its build/assets)")
if(NOT IS_DIRECTORY "${DRESSUP_WEB_ASSETS}")
  message(FATAL_ERROR "DRESSUP_WEB_ASSETS must name a desktop build's assets folder")
endif()
set(site ${CMAKE_BINARY_DIR}/site)
add_executable(dressup src/app/web_main.cpp)
target_link_libraries(dressup PRIVATE app)
set_target_properties(dressup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
target_link_options(dressup PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall,FS,dynCall
  # SDL's sound calls back through dynCall, which the toolchain leaves out unless asked.
  --js-library=${PROJECT_SOURCE_DIR}/web/library_dressup.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
  "SHELL:--preload-file ${DRESSUP_WEB_ASSETS}@/game/assets"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/game/content")
# The pages beside the module.
add_custom_command(TARGET dressup POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${site}/index.html
  VERBATIM)
