# Checks the engine's includes against the link graph of its services (cmake -P, run by the
# build and by the test suite):
#   - a file of service A includes only headers of A and of the services A links, directly or
#     through them;
#   - the links make no loop;
#   - no engine file includes a game header;
#   - every file of a service's folder is in that service's source list (so none escapes the
#     check or the build).
# PLATFORM_DIR is src/platform; GRAPH is the file the engine's CMakeLists writes from its targets.
cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

set(errors)

# Every service a service may reach: what it links, and what those link.
foreach(s ${PLATFORM_SERVICES})
  set(reach)
  set(todo ${PLATFORM_LINKS_${s}})
  while(todo)
    list(POP_FRONT todo next)
    if(next IN_LIST reach)
      continue()
    endif()
    list(APPEND reach ${next})
    list(APPEND todo ${PLATFORM_LINKS_${next}})
  endwhile()
  if(s IN_LIST reach)
    list(JOIN PLATFORM_LINKS_${s} ", " links)
    list(APPEND errors "platform_${s} reaches itself again through its links (${links}): the links make a loop")
  endif()
  set(REACH_${s} ${reach})
endforeach()

file(GLOB_RECURSE files RELATIVE ${PLATFORM_DIR} ${PLATFORM_DIR}/*.cpp ${PLATFORM_DIR}/*.hpp)
list(SORT files)
foreach(f ${files})
  if(f MATCHES "^([^/]+)/")
    set(owner ${CMAKE_MATCH_1})
    if(NOT owner IN_LIST PLATFORM_SERVICES)
      list(APPEND errors "src/platform/${f}: folder ${owner} is no engine service")
      continue()
    endif()
    if(NOT f IN_LIST PLATFORM_SOURCES_${owner})
      list(APPEND errors "src/platform/${f}: not in the source list of platform_${owner}")
    endif()
    set(allowed ${owner} ${REACH_${owner}})
  else()
    # Files beside the folders belong to `platform`, which links every service.
    set(owner platform)
    set(allowed ${PLATFORM_SERVICES})
  endif()
  file(STRINGS ${PLATFORM_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(header MATCHES "^platform/([^/]+)/")
      set(service ${CMAKE_MATCH_1})
      if(NOT service IN_LIST allowed)
        list(APPEND errors "src/platform/${f}: includes ${header}, but platform_${owner} does not link platform_${service}")
      endif()
    elseif(header MATCHES "^platform/")
      if(NOT owner STREQUAL "platform")
        list(APPEND errors "src/platform/${f}: includes ${header}, which belongs to the whole engine, not to a service below ${owner}")
      endif()
    else()
      list(APPEND errors "src/platform/${f}: includes \"${header}\", but the engine includes only its own headers")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Engine includes against the link graph (src/platform/CMakeLists.txt):\n  ${text}")
endif()
