# The layers of the source tree. Each folder of src/ is a static library with an explicit source
# list; its LINKS state which layers it stands on, and nothing else may be included from it.
# tools/check_layers.py (run by the build, target `layer_check`) fails the build when a file
# includes a header of a layer that its own layer does not link, directly or through another.

# dressup_layer(<target> SOURCES <files...> [DIR <folder under src/>] [LINKS <layer targets...>]
#               [LIBS <other libraries...>])
# DIR defaults to the folder of the calling CMakeLists.txt.
function(dressup_layer target)
  cmake_parse_arguments(L "" "DIR" "SOURCES;LINKS;LIBS" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_LINKS} ${L_LIBS})
  if(L_DIR)
    set(dir ${L_DIR})
  else()
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY DRESSUP_LAYERS ${target})
  list(TRANSFORM L_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  set_property(GLOBAL APPEND PROPERTY DRESSUP_LAYER_SOURCES ${L_SOURCES})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_DIR ${dir})
  set_property(TARGET ${target} PROPERTY DRESSUP_LAYER_LINKS ${L_LINKS})
endfunction()

# Writes the layer map (one line a layer: its folder, then the folders it may include) and adds the
# check to the default build. Call once, after every layer is declared.
function(dressup_layer_check)
  get_property(layers GLOBAL PROPERTY DRESSUP_LAYERS)
  set(map "")
  foreach(t ${layers})
    get_property(dir TARGET ${t} PROPERTY DRESSUP_LAYER_DIR)
    # Everything reachable through the links, the layer itself included.
    set(reach ${t})
    set(queue ${t})
    while(queue)
      list(POP_FRONT queue cur)
      get_property(is_layer TARGET ${cur} PROPERTY DRESSUP_LAYER_DIR SET)
      if(is_layer)
        get_property(links TARGET ${cur} PROPERTY DRESSUP_LAYER_LINKS)
      else()
        # An interface target that gathers layers (the engine as a whole) passes its links on.
        get_property(links TARGET ${cur} PROPERTY INTERFACE_LINK_LIBRARIES)
      endif()
      foreach(l ${links})
        if(TARGET ${l} AND NOT l IN_LIST reach)
          list(APPEND reach ${l})
          list(APPEND queue ${l})
        endif()
      endforeach()
    endwhile()
    set(dirs "")
    foreach(r ${reach})
      get_property(d TARGET ${r} PROPERTY DRESSUP_LAYER_DIR)
      if(d)
        list(APPEND dirs ${d})
      endif()
    endforeach()
    string(REPLACE ";" " " dirs "${dirs}")
    string(APPEND map "${dir}: ${dirs}\n")
  endforeach()
  get_property(all_sources GLOBAL PROPERTY DRESSUP_LAYER_SOURCES)
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${map}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.hpp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py
            ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/layers.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/check_layers.py ${CMAKE_BINARY_DIR}/layers.txt ${all_sources} ${headers}
    COMMENT "Checking that every include follows the layers")
  add_custom_target(layer_check ALL DEPENDS ${stamp})
endfunction()
