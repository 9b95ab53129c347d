# Fails when a source file reaches another folder by a quoted relative
# include ("../x.h", "./x.h", "a/../b.h"): such a path is found from the
# including file's own folder and so passes by the layers' include roots
# (layers.cmake), letting a layer see headers it does not name.
#
#   cmake -DSOURCE_DIR=<project> -DSTAMP=<file to touch when clean> -P include_check.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp)
list(FILTER files EXCLUDE REGEX "/node_modules/")
set(relative_include "\n[ \t]*#[ \t]*include[ \t]*\"(\\.\\.?/|[^\"\n]*/\\.\\.?/)[^\"\n]*\"")
set(found "")
foreach(file ${files})
  file(READ ${file} text)
  set(text "\n${text}")  # so that a first line matches as the others do
  set(searched 0)
  while(1)
    string(SUBSTRING "${text}" ${searched} -1 rest)
    string(REGEX MATCH "${relative_include}" include "${rest}")
    if(NOT include)
      break()
    endif()
    string(FIND "${rest}" "${include}" at)
    math(EXPR searched "${searched} + ${at} + 1")
    string(SUBSTRING "${text}" 0 ${searched} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" line)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    string(STRIP "${include}" include)
    string(APPEND found "  ${name}:${line}: ${include}\n")
  endwhile()
endforeach()
if(found)
  message(FATAL_ERROR "Relative includes pass by the layers; include by the path below src/ instead:\n${found}")
endif()
file(TOUCH ${STAMP})
