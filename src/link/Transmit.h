// The base of every transfer to the panel: companion files checked and
// opened, link start, exchange, bank-by-bank file writes, display lines,
// status block, progress and the messages of the session's error.
#pragma once

#include "image/codec/BeReader.h"
#include "link/LinkSession.h"
#include "link/Transfer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class CPrjData;

// A version text of a file or the panel: the display form ("OG706 V123")
// and the three digits alone.
struct VersionText {
    std::string display;
    std::string digits;
};

// The version text of a file: five id characters, then the three digits.
VersionText FileVersionText(const std::string& text);
// The version text of the panel's identification: the id, 'V' and the three
// digits, then '.' and the sub-version where the answer carries one
// ("OG043 V205.0"; "OG043 V205" from eight characters).
VersionText PanelVersionText(const std::string& answer);

// One transfer session. The constructor checks and opens the companion
// files; the derived transfers run their sequence on it.
class CTransmit : public CLinkSession {
public:
    // The companion files by their index in TransferFiles.
    using enum TransferFiles::Index;
    static constexpr int kFileCount = kCount;

    CTransmit(const LinkJob& job, const TransferFiles& files);
    ~CTransmit();

    // Clears the progress bar and closes the trace.
    void Close();

    const std::string& GetPath(int index) const { return m_files[static_cast<size_t>(index)].path; }
    const std::string& GetShownName(int index) const { return m_files[static_cast<size_t>(index)].shownName; }
    uint32_t GetTotalBytes() const { return m_totalBytes; }
    uint32_t GetImageSize() const { return m_imageSize; }
    // Whether the file of index 0..4 was read.
    bool IsOpen(int index) const
    {
        return index >= 0 && index < kFileCount && m_files[static_cast<size_t>(index)].bytes.has_value();
    }

    // Writes the status block with "SW"; a null block is nothing to write
    // and done at once.
    StepResult WriteStatus(const StatusBlock* block);
    using CLinkSession::ReadStatus;
    // True when the error is 0; otherwise shows the message and clears the
    // code, or keeps an unknown code for the derived transfer's own table.
    bool ReportError();

protected:
    StepResult ReadBlock(uint16_t address, uint8_t count);
    StepResult ClearDisplay();
    // Build the display command into the command buffer and log the line;
    // the caller sends it with Exchange.
    void ShowTitle(std::string_view text);
    void ShowFileName(std::string_view name);
    // Writes the file from the start address on, bank by bank.
    StepResult SendFile(int fileIndex, uint16_t missingCode, uint16_t startAddress);
    // The bounded reader over the file's bytes; an empty one for a file
    // that was not read, so that every field read from it fails.
    BeReader Reader(int fileIndex) const;
    CompanionFile& File(int index) { return m_files[static_cast<size_t>(index)]; }

    const CPrjData& m_project;
    uint16_t m_variant = 0;
    uint16_t m_bank = 0;
    uint8_t m_fieldbusKind = 0;
    uint16_t m_drvNo = 5;
    uint32_t m_totalBytes = 0;
    uint32_t m_bytesSent = 0;
    uint32_t m_imageSize = 0;
    std::array<CompanionFile, kFileCount> m_files;
    // The panel's identification and its version; the versions of the
    // firmware, driver, special-function file and image.
    std::string m_panelAnswer;
    VersionText m_panelVersion;
    std::array<VersionText, 4> m_fileVersions;

private:
    StepResult CheckFiles();
    StepResult OpenFiles();
    StepResult Require(int index, uint16_t code);
    StepResult Open(int index, uint16_t code);
    void ReportModelError();

    std::string m_tracePath;
};

} // namespace orv
