# The program is built in layers, each a library that sees only its own
# headers and those of the layers it names below it. Every layer's headers
# are linked into a folder of its own in the build tree, and that folder is
# the only way to include them: an include of a higher layer, or of one not
# named, fails to build with "No such file or directory".
#
#   tezgah_layer(NAME SOURCES <files under src/> USES <layers and libraries>)

# A quoted relative include would find a header by its folder instead, so
# no layer builds while any source file has one (include_check.cmake).
file(GLOB_RECURSE tezgah_checked_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h ${CMAKE_SOURCE_DIR}/tests/*.cpp
     ${CMAKE_SOURCE_DIR}/bench/*.h ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/fuzz/*.h ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
list(FILTER tezgah_checked_sources EXCLUDE REGEX "/node_modules/")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/include_check.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/include_check.stamp
          -P ${CMAKE_SOURCE_DIR}/cmake/include_check.cmake
  DEPENDS ${tezgah_checked_sources} ${CMAKE_SOURCE_DIR}/cmake/include_check.cmake
  COMMENT "Checking that no source file includes by a relative path")
add_custom_target(tezgah_include_check DEPENDS ${CMAKE_BINARY_DIR}/include_check.stamp)

function(tezgah_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;USES" ${ARGN})
  set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${include_root})
  set(compiled)
  set(headers)
  foreach(file ${L_SOURCES})
    set(path ${CMAKE_SOURCE_DIR}/src/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${name}: src/${file} is listed but not there")
    endif()
    if(file MATCHES "\\.h$")
      get_filename_component(dir ${include_root}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${path} ${include_root}/${file} SYMBOLIC)
      list(APPEND headers ${path})
    else()
      list(APPEND compiled ${path})
    endif()
  endforeach()
  if(compiled)
    add_library(${name} STATIC ${compiled} ${headers})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${L_USES})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${L_USES})
  endif()
  add_dependencies(${name} tezgah_include_check)
endfunction()
