# Installation as a desktop game, and its Debian package (`cpack -G DEB` in the build folder).
#   bin/dressup (games/dressup in the package)     the game
#   share/dressup/assets, share/dressup/content    its generated assets and authored content, found
#                                                  from the executable (src/app/game_folders.hpp)
#   share/applications/<id>.desktop                the menu entry
#   share/icons/hicolor/<N>x<N>/apps/<id>.png      the icon, drawn by tools/artgen
#   share/metainfo/<id>.metainfo.xml               the software centre's metadata
#   share/man/man6/dressup.6.gz                    the manual page (docs/dressup.6)
#   share/doc/dressup/copyright, changelog.gz
# The version is the project's; packaging/changelog must open with it and gives the release date.

set(DRESSUP_APP_ID "org.example.dressup" CACHE STRING "reverse-DNS id of the menu entry, the icon and the metadata")
set(DRESSUP_DEVELOPER "Fairy Dress-Up developers" CACHE STRING "who makes the game, as the software centre shows it")
set(DRESSUP_MAINTAINER "Fairy Dress-Up developers <dressup@example.org>" CACHE STRING "maintainer of the Debian package")
set(DRESSUP_LICENSE "LicenseRef-proprietary" CACHE STRING "the game's licence as an SPDX expression")

# The id names installed files: letters, digits and underscores in dot-separated parts only.
if(NOT DRESSUP_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "DRESSUP_APP_ID \"${DRESSUP_APP_ID}\" is no reverse-DNS id such as org.example.dressup")
endif()

set(PKG_SRC ${PROJECT_SOURCE_DIR}/packaging)
set(PKG_OUT ${CMAKE_BINARY_DIR}/packaging)

# ---- version and release date, checked against the changelog and the manual page -------------
file(STRINGS ${PKG_SRC}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^dressup \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not open with \"dressup (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog opens with ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
file(STRINGS ${PKG_SRC}/changelog changelog_sig REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_sig MATCHES ", ([0-9]?[0-9]) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the first entry has no date line")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
foreach(v day month)
  string(LENGTH "${${v}}" n)
  if(n EQUAL 1)
    set(${v} "0${${v}}")
  endif()
endforeach()
set(DRESSUP_RELEASE_DATE "${year}-${month}-${day}")
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/dressup.6 man_th REGEX "^\\.TH ")
if(NOT man_th MATCHES "\"dressup ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "docs/dressup.6: the .TH line should name \"dressup ${PROJECT_VERSION}\"")
endif()

# ---- the menu entry, the metadata, the compressed manual page and changelog --------------------
function(xml_escape out value)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
configure_file(${PKG_SRC}/dressup.desktop.in ${PKG_OUT}/${DRESSUP_APP_ID}.desktop @ONLY)
block()
  # Only inside the metadata file are the settings XML text.
  xml_escape(DRESSUP_DEVELOPER "${DRESSUP_DEVELOPER}")
  xml_escape(DRESSUP_LICENSE "${DRESSUP_LICENSE}")
  xml_escape(DRESSUP_LINK_SITE "${DRESSUP_LINK_SITE}")
  configure_file(${PKG_SRC}/dressup.metainfo.xml.in ${PKG_OUT}/${DRESSUP_APP_ID}.metainfo.xml @ONLY)
endblock()

# Debian wants both gzipped at the best ratio and without a time stamp, so the bytes repeat.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${PKG_OUT}/dressup.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/dressup.6 ${PKG_OUT}/dressup.6
  COMMAND ${GZIP_EXECUTABLE} -9nf ${PKG_OUT}/dressup.6
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/dressup.6
  VERBATIM)
add_custom_command(OUTPUT ${PKG_OUT}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PKG_SRC}/changelog ${PKG_OUT}/changelog
  COMMAND ${GZIP_EXECUTABLE} -9nf ${PKG_OUT}/changelog
  DEPENDS ${PKG_SRC}/changelog
  VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${PKG_OUT}/dressup.6.gz ${PKG_OUT}/changelog.gz)

# ---- install rules -------------------------------------------------------------------------------
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(DRESSUP_SHARE ${CMAKE_INSTALL_DATADIR}/dressup)

# A plain install puts the game in bin/; the Debian package in games/, as Debian's games policy
# asks. Either is beside share/, so the game finds its data the same way from both.
install(CODE "if(NOT DEFINED DRESSUP_INSTALL_BINDIR)
  set(DRESSUP_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
endif()")
install(TARGETS dressup RUNTIME DESTINATION "\${DRESSUP_INSTALL_BINDIR}")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${DRESSUP_SHARE}/content PATTERN "*.md" EXCLUDE)
# The build's stamps and list of pictures stay behind; the font is Debian's own (fonts-dejavu-core),
# linked rather than copied.
install(DIRECTORY ${DRESSUP_ASSETS_DIR}/ DESTINATION ${DRESSUP_SHARE}/assets
  PATTERN ".*stamp" EXCLUDE
  PATTERN "manifest.txt" EXCLUDE
  PATTERN "fonts" EXCLUDE)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DRESSUP_SHARE}/assets/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(font DejaVuSans DejaVuSans-Bold)
    message(STATUS \"Installing: \${fonts}/\${font}.ttf -> ${DEJAVU_DIR}/\${font}.ttf\")
    file(CREATE_LINK ${DEJAVU_DIR}/\${font}.ttf \"\${fonts}/\${font}.ttf\" SYMBOLIC)
  endforeach()")

install(FILES ${PKG_OUT}/${DRESSUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PKG_OUT}/${DRESSUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(DRESSUP_CONTENT)
  foreach(s ${DRESSUP_ICON_SIZES})
    install(FILES ${DRESSUP_ICON_DIR}/${s}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${s}x${s}/apps
      RENAME ${DRESSUP_APP_ID}.png)
  endforeach()
endif()
install(FILES ${PKG_OUT}/dressup.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PKG_SRC}/copyright ${PKG_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package --------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dressup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${DRESSUP_DEVELOPER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# games/ only while the data folder is where the executable looks for it from there too.
file(RELATIVE_PATH data_from_games "/games" "/${CMAKE_INSTALL_DATADIR}/dressup")
if(data_from_games STREQUAL DRESSUP_RELATIVE_DATA_DIR)
  set(CPACK_CUSTOM_INSTALL_VARIABLES "DRESSUP_INSTALL_BINDIR=games")
else()
  message(WARNING "the package keeps the game in ${CMAKE_INSTALL_BINDIR}: from games/ it would not find its data")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DRESSUP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRESSUP_LINK_SITE}")
# The libraries come from what the binary really links (dpkg-shlibdeps); the font is linked to.
# The sound mixer and the transfer library are opened while the game runs (src/platform/dynlib),
# so shlibdeps does not see them: they are the packages holding the files the game opens, at
# least the versions whose calls it makes (libcurl 7.85 for the protocol lists by name).
function(dressup_package_of out file fallback)
  set(pkg ${fallback})
  find_program(DPKG_QUERY dpkg-query)
  if(DPKG_QUERY)
    execute_process(COMMAND ${DPKG_QUERY} -S "*/${file}" OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND found MATCHES "^([^:, \n]+)")
      set(pkg ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${pkg} PARENT_SCOPE)
endfunction()
dressup_package_of(mixer_package ${DRESSUP_MIXER_LIBRARY} libsdl2-mixer-2.0-0)
dressup_package_of(curl_package ${DRESSUP_CURL_LIBRARY} libcurl4)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ${mixer_package} (>= 2.0.0), ${curl_package} (>= 7.85.0)")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "dress-up game for young children with four fairies
Fairy Dress-Up lets a child meet four fairies, hear each one introduce
herself and dress her up: fourteen wardrobe categories of six items each,
make-up, six backgrounds, a random outfit and a fairy who talks when
tapped. Texts follow the user's language in ten languages.")
include(CPack)
