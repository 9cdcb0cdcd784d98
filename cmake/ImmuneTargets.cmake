# Shared compile settings and the "one library per source folder" helper.

add_library(immune_warnings INTERFACE)
target_compile_options(immune_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${IMMUNE_WERROR}>:-Werror>)

# immune_library(NAME DIR [DEPS ...]): every .cpp below DIR, compiled into a static library.
# Types register themselves from static initialisers, so consumers link it whole.
function(immune_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE immune_warnings)
endfunction()

function(immune_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
