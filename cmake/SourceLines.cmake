# orv_source_lines(path out): the lines of a source file as a CMake list, one
# item per line. The characters that CMake lists treat specially are masked
# (\ ; [ ] as <bs> <sc> <lb> <rb>), so that item n is line n + 1.
function(orv_source_lines path out)
  file(READ "${path}" content)
  string(REPLACE "\\" "<bs>" content "${content}")
  string(REPLACE ";" "<sc>" content "${content}")
  string(REPLACE "[" "<lb>" content "${content}")
  string(REPLACE "]" "<rb>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# orv_shown_line(out line...): the line, or the lines joined, as an error
# shows them: without the indent and the masked semicolons.
function(orv_shown_line out)
  set(parts "")
  foreach(part IN LISTS ARGN)
    string(STRIP "${part}" part)
    list(APPEND parts "${part}")
  endforeach()
  list(JOIN parts " " shown)
  string(REPLACE "<sc>" "" shown "${shown}")
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# orv_code_of(out line): the line as code: escaped quotes gone, each quoted
# text or character left empty ("" or '') and a line comment cut off, so that
# a brace, a parenthesis or a name inside them is not taken for code.
function(orv_code_of out line)
  string(REPLACE "<bs><bs>" "" code "${line}")
  string(REGEX REPLACE "<bs>[\"']" "" code "${code}")
  # Literal by literal from the left, so that a quote inside the other kind
  # of literal opens none.
  while(code MATCHES "^[^\"']*([\"'])")
    if(CMAKE_MATCH_1 STREQUAL "'")
      set(pattern "'[^']*'")
      set(mark "<chr>")
    else()
      set(pattern "\"[^\"]*\"")
      set(mark "<str>")
    endif()
    if(NOT code MATCHES "^([^\"']*)${pattern}(.*)$")
      break()
    endif()
    set(code "${CMAKE_MATCH_1}${mark}${CMAKE_MATCH_2}")
  endwhile()
  string(REPLACE "<str>" "\"\"" code "${code}")
  string(REPLACE "<chr>" "''" code "${code}")
  string(REGEX REPLACE "//.*$" "" code "${code}")
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# orv_source_root(var): makes the source folder in var absolute; stops the
# check when it is no folder.
macro(orv_source_root var)
  get_filename_component(${var} "${${var}}" ABSOLUTE)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "no source folder '${${var}}'")
  endif()
endmacro()

# orv_fail_on(what errors): stops the check named `what`, one error a line,
# when there are any.
function(orv_fail_on what errors)
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "${what} failed:\n  ${text}")
  endif()
endfunction()

# orv_source_files(root out [owners...]): the .h and .cpp files below root,
# relative to it and sorted, less the owners a check leaves alone.
function(orv_source_files root out)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  list(SORT files)
  if(ARGN)
    list(REMOVE_ITEM files ${ARGN})
  endif()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
