# Checks that the window modules of the editor (one for each table: its lists
# and forms) are reached only through the window registry: no file of DIR
# includes a module's header but the module itself and COMPOSITION, which
# registers them all. A module that included another, or a window that
# included a module, would tie the windows together again.
#
#   cmake -DDIR=<editor/qt> -DMODULES=<a;b> -DCOMPOSITION=<file.cpp> -P check_window_modules.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB sources RELATIVE ${DIR} ${DIR}/*.h ${DIR}/*.cpp)
set(problems)
foreach(source IN LISTS sources)
  get_filename_component(own ${source} NAME_WE)
  if(source STREQUAL COMPOSITION)
    continue()
  endif()
  file(STRINGS ${DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"editor/qt/[^\"]+\\.h\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"editor/qt/([^\"]+)\\.h\".*$" "\\1" module "${line}")
    if(module IN_LIST MODULES AND NOT module STREQUAL own)
      list(APPEND problems "${source} includes the window module ${module}.h")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Window modules reached past the registry:\n  ${text}")
endif()
message(STATUS "the window modules are reached through the registry only")
