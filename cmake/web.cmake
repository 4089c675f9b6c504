# The browser build: one folder (site/) with the page, the script, the module, the packs of
# content and assets (fetched in turn, web/packs.txt), the web app manifest, its icons and the
# service worker, for any static web server (web/pack_site.py writes it).
set(DRESSUP_WEB_ASSETS "" CACHE PATH "generated assets of a desktop build (its build/assets)")
if(NOT IS_DIRECTORY "${DRESSUP_WEB_ASSETS}")
  message(FATAL_ERROR "DRESSUP_WEB_ASSETS must name a desktop build's assets folder")
endif()
set(DRESSUP_WEB_ICONS "" CACHE PATH "the web app's icons drawn by a desktop build (its build/web-icons)")
if(NOT IS_DIRECTORY "${DRESSUP_WEB_ICONS}")
  message(FATAL_ERROR "DRESSUP_WEB_ICONS must name a desktop build's web-icons folder")
endif()
set(site ${CMAKE_BINARY_DIR}/site)
set(module_dir ${CMAKE_BINARY_DIR}/module)
add_executable(dressup src/app/web_main.cpp)
target_link_libraries(dressup PRIVATE app)
set_target_properties(dressup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${module_dir} SUFFIX ".js")
target_link_options(dressup PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall,FS,dynCall
  # SDL's sound calls back through dynCall, which the toolchain leaves out unless asked.
  --js-library=${PROJECT_SOURCE_DIR}/web/library_dressup.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web)
# The site, written again at every build (the assets change without the module): unchanged files
# keep their bytes and times.
find_program(DRESSUP_PYTHON3 python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_custom_target(site ALL
  COMMAND ${DRESSUP_PYTHON3} ${PROJECT_SOURCE_DIR}/web/pack_site.py --module ${module_dir}
          --assets ${DRESSUP_WEB_ASSETS} --content ${PROJECT_SOURCE_DIR}/content --icons ${DRESSUP_WEB_ICONS}
          --web ${PROJECT_SOURCE_DIR}/web --site ${site}
  DEPENDS dressup
  COMMENT "Writing the site"
  VERBATIM)

# The guided tour in a page (tests/web): the same game with its script driver, built so that a
# frame can pause for the browser (asyncify); content packed where the build tree keeps it, as a
# build-tree run expects. Its own folder: the site above stays as it is.
set(tour_site ${CMAKE_BINARY_DIR}/tour-site)
add_executable(dressup_tour src/app/web_tour_main.cpp)
target_link_libraries(dressup_tour PRIVATE app)
set_target_properties(dressup_tour PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${tour_site} SUFFIX ".js")
target_link_options(dressup_tour PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sFETCH=1 -sFORCE_FILESYSTEM=1 -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=262144 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,dynCall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --js-library=${PROJECT_SOURCE_DIR}/web/library_dressup.js
  -sENVIRONMENT=web
  "SHELL:--preload-file ${DRESSUP_WEB_ASSETS}@/game/assets"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content")
add_custom_command(TARGET dressup_tour POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/tour.html ${tour_site}/index.html
  VERBATIM)
