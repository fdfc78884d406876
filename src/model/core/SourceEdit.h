// Source-edit mode of the log view: the project source loaded for editing and
// written back, for the frame and the model alike.
#pragma once

#include <string>

namespace orv {

// Source-edit mode: the log view shows the project source file for editing.

// Loads the frame's project source file into the editor with the caret at
// the 1-based line and column, and enters source-edit mode, remembering the
// path it loaded. An unreadable file shows message 15025 with the path and
// changes nothing. False without a frame or on failure.
bool LoadSrcEdit(int line, int column);
// The same for the file at path, which the parser read: the project's source
// or, appended, a file read into the project.
bool LoadSrcEditFile(const std::string& path, int line, int column, bool appended);

// Writes the editor's text, every line ending in CR LF, to the path that
// LoadSrcEdit loaded, by whole-file replacement, the old file kept as the
// backup (the source's name with the backup tag, as the normal save keeps
// it); a text of nothing but blanks and line ends is refused with
// fixedmsg::kEmptySourceRefused and writes nothing. Then it clears the view and
// leaves source-edit mode. On failure shows 15025 with the path (the file
// cannot be created) or 15207 (the write was incomplete), keeps the text and
// the mode, and returns false. Outside source-edit mode it writes nothing
// and returns false.
bool SaveSrcEdit();

// Leaves source-edit mode, whichever way the editor is left: the view is the
// log again, empty, and status pane 0 no longer shows the caret's place.
void ClearSrcEditMode();

} // namespace orv
