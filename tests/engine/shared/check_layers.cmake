# Checks that the folders under ROOT include one another in one direction:
# a file in a folder of LAYERS (lowest first) may include headers of its own
# folder and of the folders listed before it, never of those after it. Every
# folder of code under ROOT except include/ must be listed, so that a new
# folder gets its place in the order.
#
#   cmake -DROOT=<dir> -DLAYERS=<a;b;c> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT ${ROOT} ABSOLUTE)
list(JOIN LAYERS ", " order)

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(problems)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${ROOT}/${folder} OR folder STREQUAL "include" OR folder IN_LIST LAYERS)
    continue()
  endif()
  file(GLOB_RECURSE code ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  if(code)
    list(APPEND problems "${folder}/ has no place in the layer order (${order})")
  endif()
endforeach()

set(index 0)
foreach(layer IN LISTS LAYERS)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^/\"]+)/.*$" "\\1" target "${line}")
      list(FIND LAYERS ${target} targetIndex)
      if(targetIndex GREATER index)
        string(REGEX REPLACE "^[^\"]*(\"[^\"]+\").*$" "\\1" header "${line}")
        list(APPEND problems "${source} includes ${header}, from a folder above ${layer}/")
      endif()
    endforeach()
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the engine's layer order:\n  ${text}")
endif()
message(STATUS "every include follows the order ${order}")
