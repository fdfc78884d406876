# cmake -DSRC_DIR=dir -P FixedTextCheck.cmake
# The texts without a catalogue entry stand in one list
# (model/core/FixedMessages.h), so that a reader finds every message the
# program shows. Fails naming file and line where ShowMessageText is handed a
# literal text, as its format or as an argument, on the call's line or on a
# line it runs on to.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)

set(call "(^|[^A-Za-z0-9_])ShowMessageText[ \t]*\\(")

orv_source_files("${SRC_DIR}" files model/core/FixedMessages.h model/core/MessageBoxes.h model/core/MessageBoxes.cpp)
set(errors "")
foreach(rel IN LISTS files)
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  set(line_no 0)
  set(in_call FALSE)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    set(args "")
    if(line MATCHES "${call}(.*)$")
      set(args "${CMAKE_MATCH_2}")
      set(in_call TRUE)
    elseif(in_call)
      set(args "${line}")
    endif()
    if(in_call AND args MATCHES "\"")
      string(STRIP "${line}" shown)
      string(REPLACE "<sc>" "" shown "${shown}")
      list(APPEND errors "src/${rel}:${line_no}: a literal text handed to ShowMessageText: ${shown}")
    endif()
    # The call ends with its statement.
    if(in_call AND line MATCHES "<sc>")
      set(in_call FALSE)
    endif()
  endforeach()
endforeach()

orv_fail_on("Fixed text check" "${errors}")
