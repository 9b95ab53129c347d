# Fails unless the engine's inside is out of a layer's reach: with the
# include roots that layer's sources are compiled with, a file including a
# header of the engine's front end compiles, and one including any of a few
# headers of its inside stops with "No such file or directory".
#
#   cmake -DCXX=<compiler> -DINCLUDES=<roots, "|" between> -DWORK=<folder> -P layer_inside_check.cmake
string(REPLACE "|" ";" roots "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(root ${roots})
  list(APPEND flags -I${root})
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(compile header result_var errors_var)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  file(WRITE ${WORK}/${stem}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${WORK}/${stem}.cpp RESULT_VARIABLE result ERROR_VARIABLE errors)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

# The front end is there: a failure below is the include's, not the compiler's.
foreach(header engine/access_engine.h engine/table_schema.h engine/jet/value.h engine/jetsql/script.h)
  compile(${header} result errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${header} of the engine's front end does not compile here:\n${errors}")
  endif()
endforeach()

foreach(header engine/jet/file_store.h engine/jet/jet_database.h engine/jet/bytes.h engine/jet/complex_columns.h
               engine/jet/properties.h engine/jetsql/parser.h)
  compile(${header} result errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "${header} of the engine's inside compiles from here")
  endif()
  if(NOT errors MATCHES "${header}: No such file or directory")
    message(FATAL_ERROR "${header} was refused for another reason:\n${errors}")
  endif()
endforeach()
