# The layers of the source tree. Each folder of src/ is a static library with an explicit source
# list; its LINKS state which layers it stands on, and nothing else may be included from it.
# tools/check_layers.py (run by the build, target `layer_check`) fails the build when a file
# includes a header of a layer that its own layer does not link, directly or through another, or
# a header that another layer keeps private.

# Paths of FILES (relative to the calling CMakeLists.txt, or absolute) relative to src/, in OUT.
function(dressup_layer_paths out)
  set(files "")
  foreach(f ${ARGN})
    if(NOT IS_ABSOLUTE "${f}")
      set(f ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
    list(APPEND files ${rel})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Files of a layer that its library does not compile (an executable's main, another platform's
# variant): listed so the check knows them too.
function(dressup_layer_files target)
  get_property(have TARGET ${target} PROPERTY DRESSUP_LAYER_DIR SET)
  if(NOT have)
    message(FATAL_ERROR "dressup_layer_files: ${target} is no layer")
  endif()
  dressup_layer_paths(files ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY DRESSUP_LAYER_SOURCES ${files})
endfunction()

# Registers TARGET as the layer of folder DIR (under src/) standing on LINKS (layer targets), with
# its SOURCES and PRIVATE_HEADERS (relative to the calling CMakeLists.txt, or absolute). Called by
# dressup_layer; alone only for a layer with no library of its own (the engine's umbrella).
function(dressup_register_layer target dir)
  cmake_parse_arguments(L "" "" "SOURCES;PRIVATE_HEADERS;LINKS" ${ARGN})
  dressup_layer_paths(files ${L_SOURCES})
  dressup_layer_paths(private ${L_PRIVATE_HEADERS})
  set_property(GLOBAL APPEND PROPERTY DRESSUP_LAYERS ${target})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_DIR ${dir})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_LINKS ${L_LINKS})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_SOURCES ${files})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_PRIVATE ${private})
endfunction()

# dressup_layer(<target> SOURCES <files...> [PRIVATE_HEADERS <headers...>] [DIR <folder under src/>]
#               [LINKS <layer targets...>] [LIBS <other libraries...>])
# A static library of the sources standing on LINKS, registered as the layer of folder DIR (by
# default the folder of the calling CMakeLists.txt). PRIVATE_HEADERS are the layer's own: only
# its files may include them. The engine's services and the game's folders are all declared
# here, so one check covers the whole tree.
function(dressup_layer target)
  cmake_parse_arguments(L "" "DIR" "SOURCES;PRIVATE_HEADERS;LINKS;LIBS" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES} ${L_PRIVATE_HEADERS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_LINKS} ${L_LIBS})
  if(L_DIR)
    set(dir ${L_DIR})
  else()
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  dressup_register_layer(${target} ${dir} SOURCES ${L_SOURCES} PRIVATE_HEADERS ${L_PRIVATE_HEADERS}
                         LINKS ${L_LINKS})
endfunction()

# Writes the layer map and adds the check to the default build (target `layer_check`) and to the
# tests (`layers`). Call once, after every layer is declared. The map has a line a layer, its
# folder, its target and the folders it links directly ("platform/ui platform_ui: platform/core
# platform/render"), then its source files, indented, its private headers as "private: FILE".
function(dressup_layer_check)
  get_property(layers GLOBAL PROPERTY DRESSUP_LAYERS)
  set(map "")
  set(all_sources "")
  foreach(t ${layers})
    get_property(dir TARGET ${t} PROPERTY DRESSUP_LAYER_DIR)
    get_property(links TARGET ${t} PROPERTY DRESSUP_LAYER_LINKS)
    get_property(sources TARGET ${t} PROPERTY DRESSUP_LAYER_SOURCES)
    get_property(private TARGET ${t} PROPERTY DRESSUP_LAYER_PRIVATE)
    set(dirs "")
    foreach(l ${links})
      if(TARGET ${l})
        get_property(d TARGET ${l} PROPERTY DRESSUP_LAYER_DIR)
        if(d)
          list(APPEND dirs ${d})
        endif()
      endif()
    endforeach()
    string(REPLACE ";" " " dirs "${dirs}")
    string(APPEND map "${dir} ${t}: ${dirs}\n")
    foreach(f ${sources})
      string(APPEND map "  ${f}\n")
      list(APPEND all_sources ${PROJECT_SOURCE_DIR}/src/${f})
    endforeach()
    foreach(f ${private})
      string(APPEND map "  private: ${f}\n")
      list(APPEND all_sources ${PROJECT_SOURCE_DIR}/src/${f})
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${map}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(check ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${PROJECT_SOURCE_DIR}/src
            ${CMAKE_BINARY_DIR}/layers.txt)
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.hpp ${PROJECT_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${CMAKE_BINARY_DIR}/layers.txt ${all_sources} ${headers}
    COMMENT "Checking that every include follows the layers")
  add_custom_target(layer_check ALL DEPENDS ${stamp})
  set(DRESSUP_LAYER_CHECK ${check} CACHE INTERNAL "")
endfunction()
