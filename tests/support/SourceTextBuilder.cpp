/*
 * Lines are collected in order and joined by Build. Every line gets CRLF (the default) or LF after
 * it, the last line too unless NoFinalLineEnd was called. ProjectSource and ParamLineText build
 * whole files and parameter lines from the same pieces.
 */
#include "support/SourceTextBuilder.h"

#include <cstdio>

namespace orv {

SourceTextBuilder& SourceTextBuilder::Line(std::string_view line)
{
    m_lines.emplace_back(line);
    return *this;
}

SourceTextBuilder& SourceTextBuilder::Lines(std::initializer_list<std::string_view> lines)
{
    for (const auto line : lines)
        Line(line);
    return *this;
}

SourceTextBuilder& SourceTextBuilder::Header(uint16_t srcType)
{
    char buf[64];
    // The type is printed with at least three digits: 43 gives "ORV043_PARAMETER, TEST".
    std::snprintf(buf, sizeof buf, "ORV%03u_PARAMETER, TEST", static_cast<unsigned>(srcType));
    return Line(buf);
}

SourceTextBuilder& SourceTextBuilder::Ends(LineEnd end)
{
    m_end = end;
    return *this;
}

SourceTextBuilder& SourceTextBuilder::NoFinalLineEnd()
{
    m_finalEnd = false;
    return *this;
}

std::string SourceTextBuilder::Build() const
{
    const std::string_view eol = m_end == LineEnd::CrLf ? "\r\n" : "\n";
    std::string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i];
        // With lines "A" and "B", LF and NoFinalLineEnd, the result is "A\nB". With no lines at
        // all, the result is empty.
        if (i + 1 < m_lines.size() || m_finalEnd)
            text += eol;
    }
    return text;
}

std::string ProjectSource(uint16_t srcType, std::initializer_list<std::string_view> statements)
{
    return SourceTextBuilder().Header(srcType).Begin().Lines(statements).End().Build();
}

std::string ParamLineText(int devType, int sps, int drv, int db, int offs, int len)
{
    char line[128];
    // The text names DRV before SPS, the opposite of the argument order. ParamLineText(706, 33, 5)
    // therefore writes DRV=5 before SPS=33, then DB=0, OFFS=0, LEN=100.
    std::snprintf(line, sizeof line, "ORV%03d_PARAMETER, Q32r11000, DRV=%d, SPS=%d, DB=%d, OFFS=%d, LEN=%d", devType,
                  drv, sps, db, offs, len);
    return line;
}

} // namespace orv
