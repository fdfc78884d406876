# cmake -DSRC_DIR=dir -P FixedTextCheck.cmake
# The texts without a catalogue entry stand in one list
# (model/core/FixedMessages.h), so that a reader finds every message the
# program shows. Fails naming file and line where a call that shows a text in
# a box or a question is handed a literal text, as its text, its format, its
# caption or an argument, on the call's line or on a line it runs on to. The
# log and the status bar are no such calls: their lines stand where they are
# written.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)

# Every call that shows a text: the UI services' boxes and questions
# (model/core/UiServices.h) and their wrappers (model/core/MessageBoxes.h).
string(JOIN "|" shows_text
  MessageBox AskYesNo AskYesNoCancel HintBox
  ShowBox AskQuestion AskQuestionOrCancel ShowMessageText ShowInternalErrorText AskYesNoText MsgBoxOk)
set(call "(^|[^A-Za-z0-9_])(${shows_text})[ \t]*\\((.*)$")

orv_source_files("${SRC_DIR}" files model/core/FixedMessages.h model/core/MessageBoxes.h model/core/MessageBoxes.cpp)
set(errors "")
foreach(rel IN LISTS files)
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  set(line_no 0)
  # The open call: its name and how many of its parentheses are open.
  set(name "")
  set(depth 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    if(depth EQUAL 0 AND NOT line MATCHES "${call}")
      continue()
    endif()
    # A call or a parenthesis in a literal or a comment is none; a literal
    # stays as "".
    orv_code_of(text "${line}")
    # Each call on the line, up to the parenthesis that closes it.
    while(TRUE)
      if(depth EQUAL 0)
        if(NOT text MATCHES "${call}")
          break()
        endif()
        set(name "${CMAKE_MATCH_2}")
        set(text "${CMAKE_MATCH_3}")
        set(depth 1)
      endif()
      string(REGEX MATCHALL "[()]|[^()]+" pieces "${text}")
      set(inside "")
      set(text "")
      foreach(piece IN LISTS pieces)
        if(depth EQUAL 0)
          string(APPEND text "${piece}")
        elseif(piece STREQUAL "(")
          math(EXPR depth "${depth} + 1")
          string(APPEND inside "${piece}")
        elseif(piece STREQUAL ")")
          math(EXPR depth "${depth} - 1")
          string(APPEND inside "${piece}")
        else()
          string(APPEND inside "${piece}")
        endif()
      endforeach()
      if(inside MATCHES "\"")
        orv_shown_line(shown "${line}")
        list(APPEND errors "src/${rel}:${line_no}: a literal text handed to ${name}: ${shown}")
      endif()
      if(depth GREATER 0)
        break()
      endif()
    endwhile()
  endforeach()
endforeach()

orv_fail_on("Fixed text check" "${errors}")
