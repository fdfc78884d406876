# cmake -DSRC_DIR=dir -P PanelCodeCheck.cmake
# A fact about a panel type lives in the panel table (model/project/
# PanelTable.cpp), and the statements a panel refuses in the reader's table of
# refusals; everything else asks them. Fails naming file and line where a
# panel code is written as a number elsewhere:
#  - compared with what holds a panel code (a device type or id, a panel, a
#    model), or handed to PanelType::Is;
#  - as the keys of a table: three rows or more, on consecutive lines, each
#    keyed by a panel code.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)

set(codes "(14|36|43|47|118|163|167|473|477|706|755)")
set(holder "([Dd]ev(Type|Id)|[Pp]anel|[Mm]odel)")
set(compared "((==|!=)[ \t]*${codes}([^0-9A-Za-z_]|$)|(^|[^0-9A-Za-z_.])${codes}[ \t]*(==|!=))")
set(is_call "(^|[^A-Za-z0-9_])Is[ \t]*\\([ \t]*[0-9]+[ \t]*\\)")
set(row_key "{[ \t]*([0-9]+)[ \t]*,")

orv_source_files("${SRC_DIR}" files model/project/PanelTable.cpp source/reader/PanelRefusals.cpp)
set(errors "")
foreach(rel IN LISTS files)
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  set(line_no 0)
  # The table run: its first line, its rows, and whether each was keyed by a
  # panel code.
  set(run_start 0)
  set(run_rows 0)
  set(run_panel TRUE)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    string(STRIP "${line}" shown)
    string(REPLACE "<sc>" "" shown "${shown}")
    if((line MATCHES "${compared}" AND line MATCHES "${holder}") OR line MATCHES "${is_call}")
      list(APPEND errors "src/${rel}:${line_no}: a panel code by number: ${shown}")
    endif()
    string(REGEX MATCHALL "${row_key}" keys "${line}")
    if(keys)
      if(run_rows EQUAL 0)
        set(run_start ${line_no})
        set(run_shown "${shown}")
      endif()
      foreach(key IN LISTS keys)
        math(EXPR run_rows "${run_rows} + 1")
        string(REGEX REPLACE "[{, \t]" "" key "${key}")
        if(NOT key MATCHES "^${codes}$")
          set(run_panel FALSE)
        endif()
      endforeach()
    endif()
    if(NOT keys)
      if(run_rows GREATER_EQUAL 3 AND run_panel)
        list(APPEND errors "src/${rel}:${run_start}: a table keyed by panel codes: ${run_shown}")
      endif()
      set(run_rows 0)
      set(run_panel TRUE)
    endif()
  endforeach()
  if(run_rows GREATER_EQUAL 3 AND run_panel)
    list(APPEND errors "src/${rel}:${run_start}: a table keyed by panel codes: ${run_shown}")
  endif()
endforeach()

orv_fail_on("Panel code check" "${errors}")
