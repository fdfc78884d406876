// Recognises the panel a source file's header names, and the headers of earlier
// panels that name none.
#pragma once

#include "model/project/PanelTable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace orv {

// Headers of earlier panels that a file may still carry; they end the
// description search and pass the header step, but name no panel.
inline constexpr std::array<std::string_view, 4> kOrvOldModels{"ORV724_PARAMETER", "ORV753_PARAMETER",
                                                               "ORV753C_PARAMETER", "ORV753E_PARAMETER"};

// Panels this program does not build for, known by their parameter line's
// id so that their projects are refused by name.
inline constexpr std::array<std::pair<std::string_view, int32_t>, 2> kOrvForeignIds{
    {{"ORV724", 1724}, {"ORV753", 1753}}};

inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The panel type whose keyword begins the text, 0 when none.
inline uint16_t OrvModelAt(std::string_view text)
{
    for (const PanelRow& row : PanelRows())
        if (StartsWith(text, row.sourceKeyword))
            return row.code;
    return 0;
}

// The panel a parameter line's id names, 0 when none: a header opens with
// the panel's keyword, and the name before its "_PARAMETER" names the panel.
inline int32_t OrvModelOfId(std::string_view line)
{
    for (const PanelRow& row : PanelRows()) {
        const std::string_view keyword(row.sourceKeyword);
        if (StartsWith(line, keyword.substr(0, keyword.find('_'))))
            return row.code;
    }
    for (const auto& [id, code] : kOrvForeignIds)
        if (StartsWith(line, id))
            return code;
    return 0;
}

inline bool OrvOldModelAt(std::string_view text)
{
    for (const auto kw : kOrvOldModels)
        if (StartsWith(text, kw))
            return true;
    return false;
}

} // namespace orv
