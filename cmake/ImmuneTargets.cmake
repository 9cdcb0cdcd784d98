# Shared compile settings and the "one library per source folder" helper.

# -Wno-restrict: GCC 12 reports false overlaps in std::string concatenation.
add_library(immune_warnings INTERFACE)
target_compile_options(immune_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-restrict $<$<BOOL:${IMMUNE_WERROR}>:-Werror>)

# immune_library(NAME DIR [DEPS ...]): every .cpp below DIR, compiled once as an object library.
# Folders named gl/ hold code that needs OpenGL ES and a display: they go to immune_gl instead,
# so headless builds and tests stay free of it.
# Types register themselves from static initialisers, so every object file must reach the
# executables: an object library links all of its objects, where a static archive would drop the
# unreferenced ones. Executables therefore link each layer they use directly.
# A folder below DIR with its own CMakeLists.txt is left out: it builds a library of its own (a
# platform backend, so that its system library reaches only the programs that use it).
function(immune_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/gl/")
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    foreach(source ${sources})
      string(FIND "${source}" "${own_dir}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE immune_warnings)
endfunction()

# Links the game and engine layers (all of their objects) into an executable.
function(immune_link_layers target)
  target_link_libraries(${target} PRIVATE immune_game immune_engine)
endfunction()

# immune_backend(NAME TESTS test... DEPS dep...): the library of a backend folder (see
# immune_library); the test executables named (test_engine_audio for tests/engine/audio) link it.
function(immune_backend name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TESTS;DEPS")
  immune_library(${name} . ${arg_DEPS})
  foreach(test ${arg_TESTS})
    set_property(GLOBAL APPEND PROPERTY IMMUNE_BACKENDS_${test} ${name})
  endforeach()
endfunction()
