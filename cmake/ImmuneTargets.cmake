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
function(immune_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/gl/")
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
