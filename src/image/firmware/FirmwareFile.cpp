// The firmware image in memory; every read is checked against the image and the
// first failure stays.
#include "image/firmware/FirmwareFile.h"

#include "image/codec/FileErrorReport.h"
#include "image/codec/MemoryGuard.h"
#include "image/codec/ReadWhole.h"
#include "model/core/CatalogueIds.h"
#include "model/project/FrmCfg.h"
#include "model/core/Log.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

constexpr const char* kFirmwareFileModule = "Firmware";

} // namespace

// The project data and the firmware configuration are taken from the bundle. Either may be null,
// which turns off the steps that need it.
CFirmwareFile::CFirmwareFile(const std::string& path, PrjBundle& bundle, const HeaderLayout& header) : m_header(header)
{
    m_prj = bundle.prjData;
    m_cfg = bundle.frmCfg;
    LogLine(kLogDebug, ".FRM ->%s", ShownPath(path).c_str());
    // An empty path, a failed read and an empty image all set the error. Every later step then
    // finds the reader not ready.
    if (path.empty() || !ReadWholeInput(path, m_bytes, kFirmwareFileModule) || m_bytes.empty())
        Fail();
}

bool CFirmwareFile::CheckError()
{
    // A stored error is reported with the catalogue's firmware-read message through
    // ReportFileError.
    return ReportFileError(m_error, kErrFile, msg::kFirmwareKonnteNichtGelesenWerden);
}

void CFirmwareFile::ReadId()
{
    if (!CfgReady())
        return;
    std::string id;
    if (!Block(m_header.idAt, CFrmCfg::kIdWidth, id))
        return Fail();
    m_cfg->SetFrmId(id);
}

void CFirmwareFile::ReadDate()
{
    if (!CfgReady())
        return;
    std::string bytes;
    // The date's length comes from the family's layout, three bytes or six digits. The virtual
    // DateText turns it into the configuration's name.
    if (!Block(m_header.dateAt, m_header.dateLength, bytes))
        return Fail();
    m_cfg->SetName(DateText(bytes));
}

void CFirmwareFile::ReadSysVars()
{
    // ReadVarChain runs inside GuardMemory, with Fail as its fallback, so a failure trapped there
    // ends as the file error.
    GuardMemory([this] { ReadVarChain(); }, [this] { Fail(); });
}

bool CFirmwareFile::HasFeature(int bit) const
{
    // Bits outside 0..63 count as absent rather than shifting out of range.
    return bit >= 0 && bit < 64 && ((m_mask >> bit) & 1u) != 0;
}

bool CFirmwareFile::Block(uint64_t at, size_t length, std::string& bytes) const
{
    // Lengths above 65535 are refused before the reader is asked for the bytes.
    if (length > std::numeric_limits<uint16_t>::max())
        return false;
    const uint8_t* field = File().Bytes(at, length);
    if (field == nullptr)
        return false;
    bytes.assign(reinterpret_cast<const char*>(field), length);
    return true;
}

bool CFirmwareFile::Byte(uint64_t at, uint8_t& value) const
{
    return File().Get(at, value);
}

bool CFirmwareFile::Word(uint64_t at, uint16_t& value) const
{
    return File().Get(at, value);
}

bool CFirmwareFile::DWord(uint64_t at, uint32_t& value) const
{
    return File().Get(at, value);
}

bool CFirmwareFile::CountedText(uint64_t at, std::string& text) const
{
    uint8_t length = 0;
    // The count byte comes first. A count above kMaxTextLen is cut to it, and a text running past
    // the file end fails.
    return Byte(at, length) && Block(at + 1, std::min<size_t>(length, kMaxTextLen), text);
}

bool CFirmwareFile::ReadMask(uint64_t at)
{
    BeReader file = File();
    const uint64_t high = file.U32(at);
    const uint64_t low = file.U32(at + 4);
    // Both words are checked together after the second read. On failure the earlier mask stays as
    // it was.
    if (!file.Ok())
        return false;
    m_mask = high << 32 | low;
    return true;
}

void CFirmwareFile::Insert(std::unique_ptr<CPrjVar> var, bool fwList) const
{
    // A null variable is dropped silently, and so is any variable when there is no project.
    if (!var || !m_prj)
        return;
    if (fwList)
        m_prj->InsFwVar(std::move(var));
    else
        m_prj->InsVar(std::move(var));
}

} // namespace orv
