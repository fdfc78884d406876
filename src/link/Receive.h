// The base of every read-back: reads a data set and its companion files out
// of the panel's memory into files, with the link start, exchange, block
// reads, display lines, progress, "recei.dbg" and the error messages.
#pragma once

#include "image/codec/ImageBuffer.h"
#include "link/LinkCodes.h"
#include "link/LinkSession.h"
#include "link/Transfer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// One read-back session; the derived read-backs run their sequence on it.
class CReceive : public CLinkSession {
public:
    // Index of the sizes read from the panel.
    enum SizeIndex { kDataSetSize, kDriverSize, kSpareSize, kFunctionSize };

    CReceive(const LinkJob& job, const ReadBackTarget& target);

    // Clears the progress bar and closes the debug log.
    void Close();

    // A file of the read-back while it is received: nothing reaches its
    // target until the step that reads it and the steps it goes with are
    // complete, so a read-back cut short leaves the old file.
    struct ReceivedFile {
        std::string path;
        uint16_t errorCode = 0; // set when the file cannot be written
        ImageBuffer bytes{};
        // Read whole before its step, by the look at whose compile the
        // panel holds: the step reads it no more.
        bool readAhead = false;
    };

    // Where the panel holds the data set, as the image is read from it: count
    // bytes from start in bank, after two zero bytes where the panel's check
    // word stands at the image's start.
    struct DataSetSpan {
        uint16_t bank = 0;
        uint16_t start = 0;
        uint32_t count = 0;
        bool twoZeroBytes = false;
    };

    // Reads count bytes from start in bank into the file's bytes (after two
    // zero bytes when asked); nothing for a file read ahead.
    StepResult ReadPanelInto(ReceivedFile& file, uint16_t bank, uint16_t start, uint32_t count, bool twoZeroBytes);
    // Writes the files whole over their targets, all of them or, when one
    // cannot be written, none: the step fails with its error code and the
    // old files stay.
    StepResult KeepFiles(std::initializer_list<std::reference_wrapper<const ReceivedFile>> files);

    // True when the error is 0; otherwise shows its message.
    bool ReportReceiveError();
    // The panel's name by its firmware id; empty for an unlisted id.
    std::string FirmwareIdToModelName() const;
    // The protocol of the panel's driver file; empty for an unlisted one.
    std::string DriverToProtocolText() const;

    void SetExpectedBytes(int32_t bytes) { m_expected = bytes; }
    // The files named for the project read back; empty before they are.
    const PrjFiles& Received() const { return m_files; }

protected:
    // Sends the command in the buffer; an answer with fewer than two
    // characters per byte of minBytes is a failed try.
    StepResult LinkExchange(size_t minBytes) { return Exchange(minBytes); }
    StepResult ReadBlockCommand(uint16_t address, uint8_t count);
    // count bytes at address of the current bank; none after a failed read
    // (the error is set and the link ended).
    std::optional<std::vector<uint8_t>> ReadBytes(uint16_t address, uint8_t count);
    // Build the display command into the command buffer; the caller sends it.
    void ClearLineCommand();
    void ShowPanelLine(std::string_view text);
    void ShowPanelFileName(const std::string& path);
    // The panel's name field, kept for NameProject. A name that could leave
    // the directory is refused as no valid data set.
    StepResult TakeProjectName(const std::vector<uint8_t>& field, const char* reader);
    // The project's source in the project directory, and its files named
    // after it; the families' reads take their paths from them. Twelve
    // characters hold few names whole: the loaded project's file name comes
    // back only where the panel holds that project, which a name the field
    // holds whole shows by itself, and a longer one only by the data set:
    // it must be the image the loaded project's compile left on disk, byte
    // for byte. Any other gives a name of the field's.
    StepResult NameProject(const DataSetSpan& dataSet);
    // Before anything is written: a file of the project's names that exists
    // and is not one of the loaded project's belongs to another project, and
    // the user is asked; "Nein" declines the read-back. The loaded
    // project's own files count as another's where the panel's field cannot
    // hold their name and the panel holds another data set. With
    // sourceAlways an existing source is asked about whoever's it is.
    StepResult AskBeforeWritingOver(bool sourceAlways);
    // The panel's name, as the file system names it, for the log.
    const std::string& PanelProjectName() const { return m_panelName; }

    CPrjData* m_project;
    const CDrvCfg* m_drvCfg;
    const CSpsPar* m_spsPar;
    int32_t m_expected = 0;
    int32_t m_received = 0;
    std::array<uint16_t, 4> m_sizes{};
    uint16_t m_dataBlock = 0;
    uint16_t m_firstAdr = 0;
    uint16_t m_lastAdr = 0;
    uint16_t m_bank = 0;
    uint16_t m_variant = 0;
    uint16_t m_panelVariant = 0;
    std::string m_firmwareId;
    std::string m_drvFileName;
    // The project's file name and its source path, set once the panel's
    // name was checked.
    std::string m_projectName;
    std::string m_source;
    const std::string m_loadedSource;
    ReceivedFile m_image{{}, kErrImage};
    ReceivedFile m_driver{{}, kErrDriver};
    ReceivedFile m_function{{}, kErrFunction};
    ReceivedFile m_recipe{{}, kErrRecipe};
    PrjFiles m_files;

private:
    void ReportPanelArea();
    // Reads count bytes from start in bank block by block, across bank ends,
    // and hands each block to take; a block take refuses ends the read.
    StepResult ReadPanelBlocks(uint16_t bank, uint16_t start, uint32_t count,
                               const std::function<bool(std::string_view)>& take);
    // Whether the data set is the image the loaded project's compile left on
    // disk; the bytes it agrees in are read ahead into the image.
    StepResult ReadLoadedCompile(const DataSetSpan& dataSet, bool& holds);

    // The name field as the panel holds it, and as the file system names it.
    std::string m_heldName;
    std::string m_panelName;
    // The loaded project's own files are asked about too: the panel holds
    // another data set under the twelve characters of their longer name.
    bool m_loadedFilesAsked = false;
};

} // namespace orv
