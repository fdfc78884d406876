// The tokenizer; numbers are bounded in digits so a value always fits, and marks
// never outlive their line.
#include "source/reader/Parser.h"

#include "model/core/FileUtils.h"
#include "model/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

size_t SignLength(std::string_view digits)
{
    return !digits.empty() && (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
}

// At most ten digits, so the value always fits.
uint64_t DecimalValue(std::string_view digits)
{
    uint64_t value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

// The first byte from `from` on that is not a blank or a control byte.
size_t PaddingEnd(const char* data, size_t from, size_t size)
{
    while (from < size && static_cast<unsigned char>(data[from]) < 33)
        ++from;
    return from;
}

} // namespace

CParser::CParser(const std::string& fileName, uint16_t openError, size_t lineLimit)
    : m_openError(openError), m_lineLimit(lineLimit), m_fileName(fileName)
{
    if (!m_file.Open(fileName) || !m_file.Rewind()) {
        m_error.Set(openError);
        return;
    }
    LogLine(kLogDebug, "Open %s %s OK", "Parser", ShownPath(fileName).c_str());
}

bool CParser::CheckError()
{
    return m_error.Take() == 0;
}

void CParser::SetError(uint16_t error, uint16_t word)
{
    m_error.Set(error, word);
}

bool CParser::ReadLine()
{
    m_pos = 0;
    if (m_file.IsEof()) {
        m_line = {};
        m_lineCut = false;
        return false;
    }
    ++m_lineNo;
    m_column = 1;
    // A mark left on a longer line would point past this one.
    m_markPos = 0;
    m_markColumn = m_column;
    // The line is a view of the file's block wherever it lies whole in it.
    std::string_view piece;
    size_t end = 0;
    const bool got = m_file.Read(piece, end, m_store, m_lineLimit);
    m_lineCut = end == piece.size() && piece.size() == m_lineLimit;
    m_line = piece.substr(0, end);
    return got;
}

void CParser::TakePiece(const std::string& piece, size_t requested)
{
    const size_t end = CLineReader::LineEnd(piece);
    m_store.append(piece, 0, end);
    m_line = m_store;
    m_lineCut = end == piece.size() && piece.size() == requested;
}

void CParser::ExtendLine(size_t limit)
{
    if (!m_lineCut || m_line.size() >= limit)
        return;
    // The line grows in m_store: the next read may reuse the block it views.
    if (m_line.data() == m_store.data())
        m_store.resize(m_line.size());
    else
        m_store.assign(m_line);
    m_line = m_store;
    // The line end is read with the line, so that it does not come back as
    // a line of its own.
    while (m_lineCut && m_line.size() < limit) {
        const size_t requested = limit + 2 - m_line.size();
        if (!m_file.Read(m_piece, requested)) {
            m_lineCut = false;
            return;
        }
        TakePiece(m_piece, requested);
    }
}

void CParser::Seek(Position p)
{
    m_pos = std::min(p.pos, m_line.size());
    m_column = p.column;
}

std::string CParser::ReadKeywordChars(size_t count)
{
    SkipBelow(33);
    Mark();
    std::string word;
    while (word.size() < count && IsKeywordChar(Peek())) {
        word.push_back(static_cast<char>(Peek()));
        Advance();
    }
    return word;
}

bool CParser::ExpectKeyword(std::string_view keyword)
{
    keyword = keyword.substr(0, kKeywordLimit);
    SkipBelow(33);
    Mark();
    // Compared in place, byte by byte: a statement is tried against many
    // keywords and most differ at the first byte.
    const std::string_view rest = Rest();
    if (rest.size() < keyword.size())
        return false;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (rest[i] != keyword[i] || !IsKeywordChar(static_cast<unsigned char>(keyword[i])))
            return false;
    Consume(keyword.size());
    return true;
}

std::string_view CParser::WordAhead() const
{
    const std::string_view rest = Rest();
    size_t start = 0;
    while (start < rest.size() && static_cast<unsigned char>(rest[start]) < 33)
        ++start;
    size_t end = start;
    while (end < rest.size() && IsKeywordChar(static_cast<unsigned char>(rest[end])))
        ++end;
    return rest.substr(start, end - start);
}

bool CParser::ExpectWord(std::string_view word)
{
    if (!ExpectKeyword(word))
        return false;
    if (!IsKeywordChar(Peek()))
        return true;
    Rewind();
    return false;
}

std::string_view CParser::TakeDigits(size_t from, size_t count)
{
    const std::string_view rest = Rest();
    const size_t limit = std::min(rest.size(), from + count);
    size_t end = std::min(from, limit);
    while (end < limit && IsDigit(static_cast<unsigned char>(rest[end])))
        ++end;
    Consume(end);
    return rest.substr(0, end);
}

std::string_view CParser::TakeSignedDigits(size_t count)
{
    SkipBelow(33);
    Mark();
    const unsigned char c = Peek();
    const bool sign = count > 0 && (c == '+' || c == '-');
    return TakeDigits(sign ? 1 : 0, count > 0 ? count - 1 : 0);
}

StepResult CParser::ReadDigits(std::string& digits, size_t count)
{
    SkipBelow(33);
    Mark();
    digits.assign(TakeDigits(0, count));
    if (!digits.empty())
        return StepResult::Done;
    return Peek() == ',' || Peek() == 0 ? StepResult::NotMine : StepResult::Failed;
}

StepResult CParser::ReadSignedDigits(std::string& digits, size_t count)
{
    digits.assign(TakeSignedDigits(count));
    if (digits.size() > SignLength(digits))
        return StepResult::Done;
    return Peek() == ',' || Peek() == 0 ? StepResult::NotMine : StepResult::Failed;
}

StepResult CParser::ReadHexDigits(std::string& digits, size_t count)
{
    SkipBelow(33);
    Mark();
    digits.clear();
    while (digits.size() < count && IsHexDigit(Peek())) {
        digits.push_back(static_cast<char>(Peek()));
        Advance();
    }
    return digits.size() == count ? StepResult::Done : StepResult::NotMine;
}

// Inline in both readers by force: left to itself the compiler calls it,
// and a variable line pays that call for every field.
template <class T>
[[gnu::always_inline]] inline StepResult CParser::TakeUnsigned(const char* data, size_t size, size_t start, T& value,
                                                               T lo, T hi, size_t count)
{
    // The reader meets a number in nearly every field, most behind a run of
    // padding blanks: blanks, digits and value are taken in one pass over
    // the line in locals, and the position and column are written once.
    const auto column = static_cast<uint16_t>(m_column + (start - m_pos));
    m_markPos = start;
    m_markColumn = column;
    // At most ten digits, so the value always fits.
    const size_t limit = std::min(size - start, count);
    uint64_t v = 0;
    size_t n = 0;
    for (; n < limit; ++n) {
        const unsigned digit = static_cast<unsigned char>(data[start + n]) - unsigned{'0'};
        if (digit > 9)
            break;
        v = v * 10 + digit;
    }
    if (n > 0 && v <= std::numeric_limits<T>::max()) {
        value = static_cast<T>(v);
        if (lo <= value && value <= hi) {
            m_pos = start + n;
            m_column = static_cast<uint16_t>(column + n);
            return StepResult::Done;
        }
    }
    // Back at the field's start, where the mark stands.
    m_pos = start;
    m_column = column;
    return StepResult::Failed;
}

template <class T>
StepResult CParser::GetUnsigned(T& value, T lo, T hi, size_t count)
{
    const char* const data = m_line.data();
    const size_t size = m_line.size();
    return TakeUnsigned(data, size, PaddingEnd(data, m_pos, size), value, lo, hi, count);
}

// Inline by force as TakeUnsigned: both field readers pay a call for every
// field otherwise.
[[gnu::always_inline]] inline bool CParser::SeparatorAhead(unsigned char separator, size_t& at)
{
    // In locals: the field after the separator is sought from it without
    // the position going through the object.
    const char* const data = m_line.data();
    const size_t size = m_line.size();
    at = PaddingEnd(data, m_pos, size);
    if (at < size && static_cast<unsigned char>(data[at]) == separator)
        return true;
    // Where a refused ExpectChar leaves it: at the byte, the mark there.
    m_column = static_cast<uint16_t>(m_column + (at - m_pos));
    m_pos = at;
    Mark();
    return false;
}

template <class T>
CParser::FieldRead CParser::GetUnsignedAfter(unsigned char separator, T& value, T lo, T hi, size_t count)
{
    size_t at = 0;
    if (!SeparatorAhead(separator, at))
        return FieldRead::NoSeparator;
    const char* const data = m_line.data();
    const size_t size = m_line.size();
    return TakeUnsigned(data, size, PaddingEnd(data, at + 1, size), value, lo, hi, count) == StepResult::Done
               ? FieldRead::Done
               : FieldRead::NoNumber;
}

bool CParser::WordAfter(unsigned char separator, std::string_view& word)
{
    size_t at = 0;
    if (!SeparatorAhead(separator, at))
        return false;
    // Taken as ExpectChar takes it, the mark at it.
    const auto column = static_cast<uint16_t>(m_column + (at - m_pos));
    m_markPos = at;
    m_markColumn = column;
    m_pos = at + 1;
    m_column = static_cast<uint16_t>(column + 1);
    const char* const data = m_line.data();
    const size_t size = m_line.size();
    const size_t start = PaddingEnd(data, at + 1, size);
    size_t end = start;
    while (end < size && IsKeywordChar(static_cast<unsigned char>(data[end])))
        ++end;
    word = std::string_view(data + start, end - start);
    return true;
}

StepResult CParser::GetNum16(uint16_t& value, uint16_t lo, uint16_t hi)
{
    return GetUnsigned(value, lo, hi, 5);
}

StepResult CParser::GetNum32(uint32_t& value, uint32_t lo, uint32_t hi)
{
    return GetUnsigned(value, lo, hi, 10);
}

CParser::FieldRead CParser::GetNum16After(unsigned char separator, uint16_t& value, uint16_t lo, uint16_t hi)
{
    return GetUnsignedAfter(separator, value, lo, hi, 5);
}

CParser::FieldRead CParser::GetNum32After(unsigned char separator, uint32_t& value, uint32_t lo, uint32_t hi)
{
    return GetUnsignedAfter(separator, value, lo, hi, 10);
}

StepResult CParser::GetLong(int32_t& value, int32_t lo, int32_t hi)
{
    const std::string_view digits = TakeSignedDigits(11);
    const size_t sign = SignLength(digits);
    if (digits.size() > sign) {
        const bool negative = digits[0] == '-';
        const uint64_t magnitude = DecimalValue(digits.substr(sign));
        const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        if (magnitude <= limit) {
            const int64_t v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
            value = static_cast<int32_t>(v);
            if (lo <= value && value <= hi)
                return StepResult::Done;
        }
    }
    Rewind();
    return StepResult::Failed;
}

StepResult CParser::GetHexByte(uint8_t& value, uint8_t lo, uint8_t hi)
{
    std::string digits;
    if (ReadHexDigits(digits, 2) == StepResult::Done) {
        value = static_cast<uint8_t>(HexToInt(digits, 2));
        if (lo <= value && value <= hi)
            return StepResult::Done;
    }
    Rewind();
    return StepResult::Failed;
}

StepResult CParser::GetHex16(uint16_t& value, uint16_t lo, uint16_t hi)
{
    std::string digits;
    if (ReadHexDigits(digits, 4) == StepResult::Done) {
        value = static_cast<uint16_t>(HexToInt(digits, 4));
        if (lo <= value && value <= hi)
            return StepResult::Done;
    }
    Rewind();
    return StepResult::Failed;
}

bool CParser::AtSeparator()
{
    SkipBelow(32);
    const unsigned char c = Peek();
    return c == 0 || c == ' ' || c == '_';
}

int CParser::HexToInt(std::string_view text, int length)
{
    return orv::HexToInt(text, length);
}

bool CParser::OpensSection(std::string_view line)
{
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 33)
            return c == '[';
    }
    return false;
}

bool CParser::IsSectionHeader(std::string_view line, std::string_view name)
{
    name = name.substr(0, kKeywordLimit);
    size_t pos = 0;
    const auto skip = [&] {
        while (pos < line.size() && static_cast<unsigned char>(line[pos]) < 33)
            ++pos;
    };
    const auto expect = [&](char c) {
        skip();
        if (pos < line.size() && line[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    if (!expect('['))
        return false;
    skip();
    size_t taken = 0;
    while (taken < name.size() && pos + taken < line.size() &&
           IsKeywordChar(static_cast<unsigned char>(line[pos + taken])))
        ++taken;
    if (line.substr(pos, taken) != name)
        return false;
    pos += taken;
    return expect(']');
}

bool CParser::RewindFile()
{
    if (m_file.Rewind())
        return true;
    SetError(m_openError);
    return false;
}

bool CParser::RestartFile()
{
    if (!RewindFile())
        return false;
    m_lineNo = 0;
    m_column = 0;
    m_markColumn = 0;
    m_pos = 0;
    m_markPos = 0;
    m_line = {};
    m_lineCut = false;
    return true;
}

bool CParser::SeekSection(std::string_view name)
{
    if (!RewindFile())
        return false;
    do {
        ReadLine();
        if (IsSectionHeader(m_line, name))
            return true;
    } while (!IsEof());
    return false;
}

} // namespace orv
