# The layers of src/, lowest first, read by the link check (LayerGuard.cmake)
# and the include check (IncludeCheck.cmake). A layer may use the layers
# before it in the list, but not its sibling: source and image are siblings
# over model, and neither uses the other.
set(ORV_LAYER_ORDER orv_platform orv_model orv_source orv_image orv_link
    orv_workspace orv_dialogs orv_gui)
set(ORV_LAYER_SIBLINGS orv_source orv_image)

# The wings of src/workspace, lowest first, read by the include check: a
# wing may include the wings before it, never one after it. The start
# selection knows nothing of the project; the seams the forms, the views and
# the frame share (dialog runner, view interfaces, window, file prompt, search
# editor) and the edit rules of more than one of them sit below the forms,
# the forms below the views, and only the frame sees the views.
set(ORV_WORKSPACE_WINGS startsel project seams forms views frame)
