# The program is built in layers, each a library that sees only its own
# headers and those of the layers it names below it. Every layer's headers
# are linked into a folder of its own in the build tree, and that folder is
# the only way to include them: an include of a higher layer, or of one not
# named, fails to build with "No such file or directory".
#
#   tezgah_layer(NAME SOURCES <files under src/> [INTERNAL <files under src/>]
#                USES <layers and libraries>)
#
# The headers listed under INTERNAL are the layer's inside: they go into a
# second folder that only the layer's own sources see, so that an include
# of one from a higher layer fails as an include of a higher layer does.
# Tests, benchmarks and fuzz targets of the layer's inside reach them
# through the target NAME_internals, which the program never links.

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

# Links the headers among `files` into `root` and appends them to the list
# variable named `headers_var`; the other files go to `compiled_var`.
function(tezgah_link_headers name root files headers_var compiled_var)
  file(REMOVE_RECURSE ${root})
  set(found_headers ${${headers_var}})
  set(found_compiled ${${compiled_var}})
  foreach(file ${files})
    set(path ${CMAKE_SOURCE_DIR}/src/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${name}: src/${file} is listed but not there")
    endif()
    if(file MATCHES "\\.h$")
      get_filename_component(dir ${root}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${path} ${root}/${file} SYMBOLIC)
      list(APPEND found_headers ${path})
    else()
      list(APPEND found_compiled ${path})
    endif()
  endforeach()
  set(${headers_var} ${found_headers} PARENT_SCOPE)
  set(${compiled_var} ${found_compiled} PARENT_SCOPE)
endfunction()

function(tezgah_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;INTERNAL;USES" ${ARGN})
  set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
  set(internal_root ${CMAKE_BINARY_DIR}/layers-internal/${name})
  set(compiled)
  set(headers)
  tezgah_link_headers(${name} ${include_root} "${L_SOURCES}" headers compiled)
  if(L_INTERNAL)
    if(NOT L_SOURCES)
      message(FATAL_ERROR "${name}: a layer with an inside needs sources")
    endif()
    tezgah_link_headers(${name} ${internal_root} "${L_INTERNAL}" headers compiled)
  endif()
  if(compiled)
    add_library(${name} STATIC ${compiled} ${headers})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${L_USES})
    if(L_INTERNAL)
      target_include_directories(${name} PRIVATE ${internal_root})
      add_library(${name}_internals INTERFACE)
      target_include_directories(${name}_internals INTERFACE ${internal_root})
      target_link_libraries(${name}_internals INTERFACE ${name})
    endif()
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${L_USES})
  endif()
  add_dependencies(${name} tezgah_include_check)
endfunction()
