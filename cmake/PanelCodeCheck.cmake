# cmake -DSRC_DIR=dir -P PanelCodeCheck.cmake
# A fact about a panel type lives in the panel table (model/project/
# PanelTable.cpp), and the statements a panel refuses in the reader's table of
# refusals; everything else asks them. Fails naming file and line where a
# panel code is written as a number elsewhere:
#  - compared with what holds a panel code (a device type or id, a panel, a
#    model), also where the comparison runs over two lines, or handed to
#    PanelType::Is;
#  - as a case of a switch on what holds a panel code;
#  - as the keys of a table: three rows or more, on consecutive lines, each
#    keyed by a panel code.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)

set(codes "(14|36|43|47|118|163|167|473|477|706|755)")
set(holder "([Dd]ev(Type|Id)|[Pp]anel|[Mm]odel)")
set(compared "((==|!=)[ \t]*${codes}([^0-9A-Za-z_]|$)|(^|[^0-9A-Za-z_.])${codes}[ \t]*(==|!=))")
set(is_call "(^|[^A-Za-z0-9_])Is[ \t]*\\([ \t]*[0-9]+[ \t]*\\)")
# A comparison over two lines meets the line break: the operator ends one line
# and the code opens the next, the operator and the code open the next line,
# or the code and the operator end the line. The holder is on either line.
set(ends_in_operator "(==|!=)[ \t]*$")
set(opens_with_code "^[ \t]*${codes}([^0-9A-Za-z_]|$)")
set(opens_with_compare "^[ \t]*(==|!=)[ \t]*${codes}([^0-9A-Za-z_]|$)")
set(ends_in_compare "(^|[^0-9A-Za-z_.])${codes}[ \t]*(==|!=)[ \t]*$")
# A switch is followed to the brace that closes its body, counted without the
# braces of quoted texts and comments, so that the cases of a switch on
# something else after it or inside it are told apart.
set(switch_on "(^|[^A-Za-z0-9_])switch[ \t]*\\((.*)$")
set(case_code "(^|[^A-Za-z0-9_])case[ \t]+${codes}[ \t]*:([^:]|$)")
set(row_key "{[ \t]*([0-9]+)[ \t]*,")

orv_source_files("${SRC_DIR}" files model/project/PanelTable.cpp source/reader/PanelRefusals.cpp)
set(errors "")
foreach(rel IN LISTS files)
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  set(line_no 0)
  set(prev "")
  # The switches the line is in, innermost last, each as the depth of braces
  # it opens at and whether it switches on a panel holder.
  set(switches "")
  set(depth 0)
  # The table run: its first line, its rows, and whether each was keyed by a
  # panel code.
  set(run_start 0)
  set(run_rows 0)
  set(run_panel TRUE)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    if((line MATCHES "${compared}" AND line MATCHES "${holder}") OR line MATCHES "${is_call}")
      orv_shown_line(shown "${line}")
      list(APPEND errors "src/${rel}:${line_no}: a panel code by number: ${shown}")
    endif()
    # Two lines are looked at together only where a comparison meets the
    # break, and not where either line alone was refused already.
    if((prev MATCHES "${ends_in_operator}" AND (line MATCHES "${opens_with_code}" OR prev MATCHES "${ends_in_compare}"))
       OR line MATCHES "${opens_with_compare}")
      if("${prev} ${line}" MATCHES "${holder}" AND NOT (prev MATCHES "${compared}" AND prev MATCHES "${holder}")
         AND NOT (line MATCHES "${compared}" AND line MATCHES "${holder}"))
        math(EXPR prev_no "${line_no} - 1")
        orv_shown_line(shown "${prev}" "${line}")
        list(APPEND errors "src/${rel}:${prev_no}: a panel code by number: ${shown}")
      endif()
    endif()
    set(prev "${line}")

    if(switches OR line MATCHES "${switch_on}")
      orv_code_of(code "${line}")
      if(code MATCHES "${switch_on}")
        set(on_panel 0)
        if(CMAKE_MATCH_2 MATCHES "${holder}")
          set(on_panel 1)
        endif()
        list(APPEND switches "${depth}:${on_panel}")
      endif()
      if(switches)
        list(GET switches -1 innermost)
        if(innermost MATCHES ":1$" AND code MATCHES "${case_code}")
          orv_shown_line(shown "${line}")
          list(APPEND errors "src/${rel}:${line_no}: a panel code as a case of a switch on a panel holder: ${shown}")
        endif()
      endif()
      string(REGEX MATCHALL "{" opened "${code}")
      string(REGEX MATCHALL "}" closed "${code}")
      list(LENGTH opened n_opened)
      list(LENGTH closed n_closed)
      math(EXPR depth "${depth} + ${n_opened} - ${n_closed}")
      # A switch ends at a brace that brings the depth back to where it
      # opened.
      while(closed AND switches)
        list(GET switches -1 innermost)
        string(REGEX REPLACE ":.*" "" opened_at "${innermost}")
        if(depth GREATER opened_at)
          break()
        endif()
        list(POP_BACK switches)
      endwhile()
      if(NOT switches)
        set(depth 0)
      endif()
    endif()

    string(REGEX MATCHALL "${row_key}" keys "${line}")
    if(keys)
      if(run_rows EQUAL 0)
        set(run_start ${line_no})
        orv_shown_line(run_shown "${line}")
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
