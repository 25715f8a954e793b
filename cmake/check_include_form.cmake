# cmake -DROOT=src -P check_include_form.cmake: fails when an #include "..." under ROOT does
# not name a folder, since such an include would find a header beside the including file
# whatever its layer.
file(GLOB_RECURSE files ${ROOT}/*.h ${ROOT}/*.cpp)
set(bad "")
foreach(path IN LISTS files)
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]*\"")
  foreach(line IN LISTS lines)
    list(APPEND bad "${path}: ${line}")
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "An #include must name its folder (\"data/sxg.h\"):\n${bad}")
endif()
