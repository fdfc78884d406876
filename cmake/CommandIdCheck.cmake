# cmake -DSRC_DIR=dir [-DMENU=MainMenu.txt] -P CommandIdCheck.cmake
# (the menu defaults to the one beside the source folder, res/menu/)
# Commands are called by their generated names (workspace/CommandIds.h), so
# that a reader sees which command a row, a button or a case means. Fails
# naming file and line where the frame or the views write a number that the
# menu resource declares as a command id. Comments are not read.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)
if(NOT DEFINED MENU)
  set(MENU "${SRC_DIR}/../res/menu/MainMenu.txt")
endif()
if(NOT EXISTS "${MENU}")
  message(FATAL_ERROR "no menu resource '${MENU}'")
endif()

orv_source_lines("${MENU}" menu_lines)
set(ids "")
foreach(line IN LISTS menu_lines)
  if(line MATCHES "^[ \t]*(item|accel|command)[ \t]+([0-9]+)")
    list(APPEND ids "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT ids)
  message(FATAL_ERROR "no command ids in '${MENU}'")
endif()

# Numbers of another kind that share a command's number, by file name and
# number: the simulation's log code of a failed memory step, the catalogue
# text of the project tree's options node.
set(other_kinds "PrjSim.cpp:9110" "ViewTreeCore.cpp:9237")

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/gui/*.h" "${SRC_DIR}/gui/*.cpp"
     "${SRC_DIR}/workspace/*.h" "${SRC_DIR}/workspace/*.cpp")
list(SORT files)
set(errors "")
foreach(rel IN LISTS files)
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  get_filename_component(file_name "${rel}" NAME)
  set(line_no 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    # Every word that holds a digit; a command id is one of them whole.
    string(REGEX MATCHALL "[A-Za-z0-9_.']*[0-9][A-Za-z0-9_.']*" words "${code}")
    foreach(number IN LISTS words)
      if(number IN_LIST ids AND NOT "${file_name}:${number}" IN_LIST other_kinds)
        string(STRIP "${line}" shown)
        string(REPLACE "<sc>" "" shown "${shown}")
        list(APPEND errors "src/${rel}:${line_no}: command ${number} by bare number: ${shown}")
      endif()
    endforeach()
  endforeach()
endforeach()

orv_fail_on("Command id check" "${errors}")
