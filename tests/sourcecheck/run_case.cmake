# cmake -DSRC_DIR=dir -DEXPECT=pass|fail -DMATCH=regex -DCHECK=script [-DMENU=file -DOUTPUT=file]
#       -P run_case.cmake
# Runs a source check on a tree; a failing run must name MATCH.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ExpectOutcome.cmake)
# The command checks also read a menu resource and may write a header.
set(extra "")
foreach(var IN ITEMS MENU OUTPUT)
  if(DEFINED ${var})
    list(APPEND extra "-D${var}=${${var}}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${SRC_DIR} ${extra} -P ${CHECK}
  RESULT_VARIABLE rv OUTPUT_VARIABLE out ERROR_VARIABLE err)
orv_expect_outcome("${rv}" "${err}" "${EXPECT}" "${MATCH}" "the check on ${SRC_DIR}")
