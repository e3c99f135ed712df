# Helpers that make one library per layer from the sources of its folders.

# Collects the .cpp sources directly inside each folder of DIRS (not recursively), less EXCLUDE.
function(trazel_collect_sources out)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A library of the engine. It must not see Qt: the check below fails the build when one of its
# sources or headers includes a Qt header, and the target links nothing of Qt.
function(trazel_engine_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  trazel_collect_sources(sources DIRS ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()

  set(dirs)
  foreach(dir IN LISTS ARG_DIRS)
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${dir})
  endforeach()
  add_custom_target(${name}_no_qt
    COMMAND ${CMAKE_COMMAND} "-DDIRS=${dirs}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckNoQt.cmake
    COMMENT "Checking that ${name} includes no Qt header"
    VERBATIM)
  add_dependencies(${name} ${name}_no_qt)
endfunction()

function(trazel_gui_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  trazel_collect_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  set(headers)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
