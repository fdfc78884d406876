// Reads and checks a special-function file's header; an installed file may name
// itself in another case.
#include "image/drv/FktFile.h"

#include "image/codec/CheckWord.h"
#include "image/codec/FileErrorReport.h"
#include "image/codec/FileFields.h"
#include "image/drv/HeaderFields.h"
#include "image/codec/ImageBuffer.h"
#include "image/codec/ReadWhole.h"
#include "model/core/CatalogueIds.h"
#include "model/project/FktCfg.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/project/PrjBundle.h"
#include "model/core/WorkspaceState.h"
#include "platform/FileLookup.h"
#include "platform/FileReplace.h"

namespace orv {

namespace {

// The module name passed to ReadWholeInput for both reader and writer.
constexpr const char* kFktFileModule = "Fktorv";

constexpr FktLayout kLayout706{6, 26, 64, true, 40, 20, 3, true};
// The three layouts below differ only in their seventh value; the 706 layout differs from them in
// every value.
constexpr FktLayout kLayout014{29, 3, 46, false, 18, 44, 0, false};
constexpr FktLayout kLayout043{29, 3, 46, false, 18, 44, 1, false};
constexpr FktLayout kLayout047{29, 3, 46, false, 18, 44, 2, false};

// Gives an empty path when there is no main frame or workspace, which makes IsStdFile false.
std::string StdFilePath(int group)
{
    const CFrameState* frame = GetMainFrame();
    const CWorkspaceState* workspace = frame ? frame->GetWorkspace() : nullptr;
    return workspace ? workspace->GetStdFktPath(group) : std::string();
}

// Past the end it gives '\0', which ranks below every other character in FktFileBelow.
char FktFileCharAt(const std::string& text, size_t i)
{
    return i < text.size() ? text[i] : '\0';
}

// Compares as unsigned, so bytes above 127 rank above plain ASCII.
bool FktFileBelow(char a, char b)
{
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
}

} // namespace

// With no special-function configuration nothing is read and no error is set. An empty file counts
// as a failed read.
CFktFile::CFktFile(const std::string& path, PrjBundle& bundle, const FktLayout& layout)
    : m_layout(layout), m_cfg(bundle.fktCfg)
{
    if (!m_cfg)
        return;
    if (!ReadWholeInput(path, m_bytes, kFktFileModule) || m_bytes.empty())
        Fail();
}

bool CFktFile::CheckError()
{
    return ReportFileError(m_error, kErrFile, msg::kSonderfunktionsdateiKonnteNichtGelesen);
}

// Any missing piece gives false. The stored name is cut at its first blank before being compared.
bool CFktFile::IsStdFile()
{
    if (!Ready())
        return false;
    const std::string stdPath = StdFilePath(m_layout.stdGroup);
    if (stdPath.empty())
        return false;
    std::string stored;
    if (ReadTextField(File(), m_layout.stdNameAt, kFileNameField, stored) != StepResult::Done)
        return false;
    // An installed file may carry its name in another case than the name
    // stored inside it.
    return orv::EqualNoCase(CutAtBlank(stored), CopyNameOf(stdPath));
}

// The check is made position by position, not as one ordered string. The configuration's
// characters 0, 2 and 4 are each tested for being below the file's characters 0, 2 and 3, and
// character 1 must equal the file's. For example, "3a1x0" against "2a19" gives true, because '0'
// is below '9' even though '3' is above '2'. An empty version always gives true.
bool CFktFile::NeedsReplace()
{
    if (!Ready())
        return false;
    std::string field;
    if (ReadTextField(File(), m_layout.versionAt + 5, 4, field) != StepResult::Done)
        return false;
    const std::string& v = m_cfg->GetVersion();
    return v.empty() || FktFileBelow(FktFileCharAt(v, 0), field[0]) || FktFileCharAt(v, 1) != field[1] ||
           FktFileBelow(FktFileCharAt(v, 2), field[2]) || FktFileBelow(FktFileCharAt(v, 4), field[3]);
}

// The fields are read in this order: name stamp, standard name, version, date. The first failure
// stops the read and sets the error, leaving the fields already read set in the configuration.
// Stamps are read as hex or as DOS dates, as the layout says.
void CFktFile::ReadHeader()
{
    if (!Ready())
        return;
    const BeReader s = File();
    auto stamp = [&](uint32_t offset, std::string& text) {
        return m_layout.hexStamps ? ReadHexStamp(s, offset, text) : ReadDosDate(s, offset, text);
    };
    std::string text;
    if (stamp(m_layout.nameStampAt, text) != StepResult::Done)
        return Fail();
    m_cfg->SetName(text);
    if (ReadTextField(s, m_layout.stdNameAt, kFileNameField, text) != StepResult::Done)
        return Fail();
    m_cfg->SetFile(CutAtBlank(text));
    if (ReadVersionText(s, m_layout.versionAt, text) != StepResult::Done)
        return Fail();
    m_cfg->SetVersion(text);
    if (stamp(m_layout.dateStampAt, text) != StepResult::Done)
        return Fail();
    m_cfg->SetDate(text);
}

CFktFile014::CFktFile014(const std::string& path, PrjBundle& bundle) : CFktFile(path, bundle, kLayout014) {}
CFktFile043::CFktFile043(const std::string& path, PrjBundle& bundle) : CFktFile(path, bundle, kLayout043) {}
CFktFile047::CFktFile047(const std::string& path, PrjBundle& bundle) : CFktFile(path, bundle, kLayout047) {}
CFktFile706::CFktFile706(const std::string& path, PrjBundle& bundle) : CFktFile(path, bundle, kLayout706) {}

// The word at offset 4 must be 466, and the reader must have had no failed read.
bool CFktFile706::IsValid()
{
    if (!Ready())
        return false;
    BeReader file = File();
    return file.U16(4) == 466 && file.Ok();
}

// Unlike the reader, an empty file is not an error here.
CFktWriter::CFktWriter(const std::string& path, PrjBundle& bundle, const FktLayout& layout)
    : m_layout(layout), m_cfg(bundle.fktCfg), m_path(path)
{
    if (!m_cfg)
        return;
    if (!ReadWholeInput(path, m_bytes, kFktFileModule))
        m_error.Set(kErrFile);
}

bool CFktWriter::CheckError()
{
    return ReportFileError(m_error, kErrFile, msg::kSonderfunktionsdateiKonnteNichtGeaendert);
}

// The steps run in order: the blank-padded copy name is patched in, the check word is stamped
// where the layout asks for it, and the file is replaced. The first failing step sets error 5 and
// stops the rest, so the file is not written.
void CFktWriter::Update()
{
    if (!m_cfg || m_error.Failed())
        return;
    ImageBuffer file(m_bytes);
    const std::string field = PadField(CopyNameOf(m_cfg->GetPath()), kFileNameField, ' ');
    if (!file.PatchBytes(static_cast<size_t>(m_layout.copyNameAt), field) ||
        (m_layout.checkWord && !StampCheckWord(file)) || !orv::WriteFileReplacing(m_path, file.Bytes()))
        m_error.Set(kErrFile);
}

CFktWriter014::CFktWriter014(const std::string& path, PrjBundle& bundle) : CFktWriter(path, bundle, kLayout014) {}
CFktWriter043::CFktWriter043(const std::string& path, PrjBundle& bundle) : CFktWriter(path, bundle, kLayout043) {}
CFktWriter047::CFktWriter047(const std::string& path, PrjBundle& bundle) : CFktWriter(path, bundle, kLayout047) {}
CFktWriter706::CFktWriter706(const std::string& path, PrjBundle& bundle) : CFktWriter(path, bundle, kLayout706) {}

} // namespace orv
