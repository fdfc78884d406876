# cmake -DSRC_DIR=dir -P IncludeCheck.cmake
# The include side of the layer check: every target gets src/ as an include
# folder, so a header-only piece could be pulled upward without a link that
# the link check would see. Fails naming file and line when a file under
# SRC_DIR/<layer>/ includes
#  - a header of a layer above its own, or of its sibling;
#  - from serlink, anything but platform (the shared library stands alone);
#  - serlink's header below link, which binds the library at run time;
#  - a Qt header outside gui and dialogs;
#  - inside workspace, a header of a wing after its own (ORV_WORKSPACE_WINGS),
#    and any file outside the wings.
#  - from a service header or source of the project (workspace/project/),
#    the project manager's header: a service sees only the narrow part it
#    uses and the siblings it drives; the manager alone includes its own.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

orv_source_root(SRC_DIR)

# The target of a folder under src/, or "" for a folder that is no layer.
function(_layer_of folder out)
  if("orv_${folder}" IN_LIST ORV_LAYER_ORDER)
    set(${out} "orv_${folder}" PARENT_SCOPE)
  elseif(folder STREQUAL "serlink")
    set(${out} serlink PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Why `from` may not include a header of `to`, or "" when it may.
function(_refusal from to out)
  set(${out} "" PARENT_SCOPE)
  if(from STREQUAL to)
    return()
  endif()
  if(from STREQUAL "serlink")
    if(NOT to STREQUAL "orv_platform")
      set(${out} "serlink may include platform only" PARENT_SCOPE)
    endif()
    return()
  endif()
  list(FIND ORV_LAYER_ORDER ${from} from_rank)
  if(to STREQUAL "serlink")
    list(FIND ORV_LAYER_ORDER orv_link link_rank)
    if(from_rank LESS link_rank)
      set(${out} "only link and the layers above it use the serial link" PARENT_SCOPE)
    endif()
    return()
  endif()
  list(FIND ORV_LAYER_ORDER ${to} to_rank)
  if(from IN_LIST ORV_LAYER_SIBLINGS AND to IN_LIST ORV_LAYER_SIBLINGS)
    set(${out} "a sibling layer" PARENT_SCOPE)
  elseif(to_rank GREATER from_rank)
    set(${out} "a layer above it" PARENT_SCOPE)
  endif()
endfunction()

# The rank of the workspace wing of a path below src/workspace/ ("wing/file"),
# or -1 for a path outside the wings.
function(_wing_rank rel out)
  set(${out} -1 PARENT_SCOPE)
  if(rel MATCHES "^([^/]+)/[^/]+$")
    list(FIND ORV_WORKSPACE_WINGS "${CMAKE_MATCH_1}" rank)
    set(${out} ${rank} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT files)
set(errors "")
foreach(rel IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  _layer_of("${folder}" from)
  if(from STREQUAL "")
    continue()
  endif()
  set(from_wing -1)
  if(from STREQUAL "orv_workspace")
    string(REGEX REPLACE "^workspace/" "" in_ws "${rel}")
    _wing_rank("${in_ws}" from_wing)
    if(from_wing LESS 0)
      list(JOIN ORV_WORKSPACE_WINGS ", " wings)
      list(APPEND errors "src/${rel}: workspace files lie in a wing (${wings})")
    endif()
  endif()
  # "header" or "source" for a service's file of the project, else "".
  set(service "")
  if(rel MATCHES "^workspace/project/[^/]+\\.(h|cpp)$" AND NOT rel MATCHES "/PrjMgr\\.(h|cpp)$")
    set(service source)
    if(rel MATCHES "\\.h$")
      set(service header)
    endif()
  endif()
  orv_source_lines("${SRC_DIR}/${rel}" lines)
  set(line_no 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    if(service AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"workspace/project/PrjMgr\\.h\"")
      list(APPEND errors "src/${rel}:${line_no}: a service ${service} of the project includes PrjMgr.h")
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
      _layer_of("${CMAKE_MATCH_1}" to)
      if(to STREQUAL "")
        continue()
      endif()
      _refusal(${from} ${to} why)
      if(why)
        list(APPEND errors "src/${rel}:${line_no}: ${from} includes a header of ${to}: ${why}")
      elseif(from_wing GREATER_EQUAL 0 AND to STREQUAL "orv_workspace"
             AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"workspace/([^\"]+)\"")
        _wing_rank("${CMAKE_MATCH_1}" to_wing)
        if(to_wing GREATER from_wing)
          list(GET ORV_WORKSPACE_WINGS ${from_wing} from_name)
          list(GET ORV_WORKSPACE_WINGS ${to_wing} to_name)
          list(APPEND errors "src/${rel}:${line_no}: workspace wing ${from_name} includes a header of the wing ${to_name}, after it")
        endif()
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Qt[A-Za-z]*/)?Q[A-Za-z]*(\\.h)?>")
      if(NOT from MATCHES "^orv_(gui|dialogs)$")
        list(APPEND errors "src/${rel}:${line_no}: ${from} includes a Qt header, which only gui and dialogs may")
      endif()
    endif()
  endforeach()
endforeach()

orv_fail_on("Include check" "${errors}")
