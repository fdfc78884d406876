// Ends source-edit mode before a command leaves the editor: asks before edits
// are lost, and keeps them when they could not be read or written.
#include "workspace/frame/CloseSourceEdit.h"

#include "model/core/FrameState.h"
#include "model/core/MessageBoxes.h"
#include "model/core/SourceEdit.h"
#include "model/core/UiServices.h"
#include "platform/FileReplace.h"

#include <string>
#include <string_view>

namespace orv {

namespace {

// Every line ended by a bare LF, the last one too: the save writes the
// editor's lines in CR LF and ends the last, so these are the same file.
std::string SourceEditLines(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size() + 1);
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.append(line);
        lines += '\n';
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

} // namespace

SourceEditEnd EndSourceEdit(const std::function<bool()>& mayReplaceProject)
{
    CFrameState* frame = GetMainFrame();
    if (frame == nullptr || !frame->IsSourceEditMode())
        return SourceEditEnd::Left;
    // A text the file cannot hold must not keep the user in the editor: it
    // is asked about as any other edit, and refused only when "Ja" would
    // save it, since only then has the user asked for a save.
    std::string text;
    const bool savable = GetUiServices().GetSourceEditorText(text, SourceRead::Compare);
    // The path the save would write, as SaveSrcEdit picks it.
    const std::string& path = frame->GetSrcEditPath().empty() ? frame->GetPrjPath() : frame->GetSrcEditPath();
    std::string file;
    // A file gone since it was loaded cannot equal the edits.
    const bool same = savable && ReadWholeFile(path, file) && SourceEditLines(file) == SourceEditLines(text);
    if (!same) {
        switch (AskQuestionOrCancel(kAskSaveSourceEdits, 0)) {
        case Choice::Yes:
            if (!savable) {
                // Names the line and column, and leaves the caret there.
                GetUiServices().GetSourceEditorText(text, SourceRead::Take);
                return SourceEditEnd::Stay;
            }
            if (mayReplaceProject && !mayReplaceProject())
                return SourceEditEnd::Stay;
            return SaveSrcEdit() ? SourceEditEnd::Saved : SourceEditEnd::Stay;
        case Choice::Cancel:
            return SourceEditEnd::Stay;
        case Choice::No:
            break;
        }
    }
    ClearSrcEditMode();
    return SourceEditEnd::Left;
}

bool CloseSourceEdit()
{
    return EndSourceEdit() != SourceEditEnd::Stay;
}

} // namespace orv
