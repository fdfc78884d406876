// Finds the panel a source file is written for without parsing it, so the right
// project can be set up before the statements are read, and the start
// selection its parameter line was written with.
#include "source/reader/ParsOrvFile.h"

#include "model/core/CatalogueIds.h"
#include "model/project/CharSet.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "source/reader/OrvModels.h"
#include "source/reader/Parser.h"
#include "source/reader/SrcKeywords.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace orv {

namespace {

// Control characters before the first word of a line are ignored.
std::string_view SkipControls(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 32)
        ++i;
    return line.substr(i);
}

// The prescan reads the first lines only, each up to 255 characters.
constexpr int kPrescanLines = 100;
constexpr size_t kPrescanLineBytes = 255;

// A decimal number as atoi reads it, held within 32 bits.
int32_t PrescanNumber(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The five keys of a complete parameter line, in this order; false when one
// is missing.
bool PrescanKeys(const char* line, ParamLine& record)
{
    const std::array<std::pair<const char*, int32_t*>, 5> keys{{{"DRV=", &record.drvNo},
                                                                {"SPS=", &record.spsType},
                                                                {"DB=", &record.db},
                                                                {"OFFS=", &record.offset},
                                                                {"LEN=", &record.length}}};
    for (const auto& [key, value] : keys) {
        const char* at = std::strstr(line, key);
        if (!at)
            return false;
        *value = PrescanNumber(at + std::strlen(key));
    }
    return true;
}

} // namespace

CParsOrvFile::CParsOrvFile(const std::string& fileName, const PrjBundle& bundle)
    : m_bundle(bundle), m_fileName(fileName)
{
    if (!m_file.Open(fileName) || !m_file.Rewind()) {
        m_error.Set(ErrOpen);
        return;
    }
    LogLine(kLogDebug, "Open %s %s OK", "Pars_orv", ShownPath(fileName).c_str());
}

bool CParsOrvFile::CheckError()
{
    if (!m_error.Failed())
        return true;
    if (m_error.Code() == ErrOpen) {
        ShowMessage(msg::kEinzulesendeDateiKannNichtGeoeffnet);
        m_error.Clear();
    }
    return false;
}

uint16_t CParsOrvFile::GetModel()
{
    uint16_t model = 0;
    if (!m_error.Failed() && m_file.Rewind()) {
        std::string line;
        bool inDescription = false;
        while (model == 0 && m_file.Read(line, CParser::kLineLimit)) {
            const std::string_view text = SkipControls(line);
            if (inDescription) {
                inDescription = !StartsWith(text, kw::kDescriptionEnd);
                continue;
            }
            if (StartsWith(text, kw::kDescription)) {
                inDescription = !StartsWith(text, kw::kDescriptionEnd);
                continue;
            }
            model = OrvModelAt(text);
        }
    }
    return model;
}

void CParsOrvFile::EmptyProjectFor(uint16_t model)
{
    CPrjData* prj = m_bundle.prjData;
    if (prj == nullptr)
        return;
    if (model != 0) {
        prj->Clear();
        // Clearing keeps the message mode, but a file without MSGMODE
        // means mode 0: the writer leaves the statement out for it.
        prj->SetMsgMode(0);
        if (m_bundle.spsPar != nullptr)
            m_bundle.spsPar->ResetItems();
        if (m_bundle.charSet != nullptr)
            m_bundle.charSet->ClearUserChars();
    }
    prj->SetPath(m_fileName);
}

bool PrescanParamLine(const std::string& path, ParamLine& record)
{
    CLineReader file;
    // Read only: an installed sample is read-only and must still be
    // prescanned.
    if (!file.Open(path))
        return false;
    bool complete = false;
    std::string read;
    for (int n = 0; n < kPrescanLines && file.Read(read, kPrescanLineBytes); ++n) {
        // A line counts up to its first NUL, as a C string does.
        const char* const text = read.c_str();
        const std::string_view line(text);
        if (line.find("_PARAMETER") == std::string_view::npos)
            continue;
        // Only the last qualifying line counts: a line of another tool
        // names no PLC and no driver.
        if (StartsWith(line, "TEQ")) {
            record = ParamLine{"TQW"};
            complete = false;
        } else if (StartsWith(line, "ORV") && line.find("ORVWIN") != std::string_view::npos) {
            record = ParamLine{"ORVWIN"};
            record.devType = OrvModelOfId(line);
            complete = false;
        } else if (StartsWith(line, "ORV")) {
            // An incomplete line ends the scan; an earlier complete line
            // keeps its values.
            ParamLine next{"ORVPRO"};
            if (!PrescanKeys(text, next))
                break;
            next.devType = OrvModelOfId(line);
            record = next;
            complete = true;
        }
    }
    return complete;
}

} // namespace orv
