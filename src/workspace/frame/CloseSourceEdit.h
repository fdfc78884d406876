// Leaves source-edit mode before a command that replaces what the editor
// shows or ends the program, without losing the user's edits of the project
// source.
#pragma once

#include <functional>

namespace orv {

// The question before edits of the project source are dropped (cp1252).
inline constexpr const char* kAskSaveSourceEdits = "\xC4nderungen am Projektsource speichern?";

// How leaving source-edit mode ended: the caller must stop, the edits were
// dropped (or there were none), or they were saved into the file.
enum class SourceEditEnd { Stay, Left, Saved };

// Outside source-edit mode nothing happens (Left). Otherwise the editor's
// text is compared with the file it was loaded from (line ends CR LF or LF
// alike); changed edits are saved on Yes and dropped on No, unchanged ones
// dropped without a question; the mode is then left and the view is the log
// again. A text the file cannot hold is asked about too: No drops it, and Yes
// cannot save it and says where it fails. Before Yes writes,
// mayReplaceProject (when given) is asked whether the text may replace the
// project in memory. Stay when the caller must not go on: "Abbrechen", Yes
// to a text that cannot be saved, a replacement refused, or a save that
// failed (said why); mode and text stay.
SourceEditEnd EndSourceEdit(const std::function<bool()>& mayReplaceProject = {});
// The same for a caller that only goes on or stops: false on Stay.
bool CloseSourceEdit();

} // namespace orv
