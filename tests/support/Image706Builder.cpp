/*
 * Assembles a byte image for tests: a fixed header of kHeaderSize bytes, then sections appended
 * one after another, each starting at an even offset. Most Add methods write their section at
 * Here() and store its offset in a fixed header slot or in another record, so the header and
 * records point forward into the body. Lists and tables reserve their pointer slots before writing
 * their entries, so the entries land behind the slots. Finish() copies the buffer, pads it to
 * whole 16-bit words and fills in the word count and two check bytes, so sections belong in before
 * it is called.
 */
#include "support/Image706Builder.h"

#include <algorithm>

namespace orv {

namespace {

template <class Item>
int Highest(const std::vector<Item>& items)
{
    // Starting at -1 makes an empty list yield -1, which callers turn into highest + 1 = 0 slots.
    int highest = -1;
    for (const Item& item : items)
        highest = std::max(highest, item.num);
    return highest;
}

} // namespace

// Writes the fixed header fields. The nine-character marker at offset 46 depends on devType: 473
// and 477 each have their own, and any other type gets the third.
Image706Builder::Image706Builder(uint16_t devType) : m_devType(devType), m_b(kHeaderSize)
{
    m_b.U16(4, 496);
    m_b.Bytes(46, devType == 473 ? "OG4730000" : devType == 477 ? "OG4770000" : "OG7060000");
    m_b.Bytes(74, "Q32r11000");
    m_b.U16(88, 82);
}

Image706Builder& Image706Builder::MaskBit(int bit)
{
    // Bits count from the end of bytes 56..63: byte 63 holds bits 0..7, byte 62 holds bits 8..15,
    // and so on. Bit 10 gives at = 63 - 1 = 62 and sets 1 << 2 there, keeping the other bits of
    // that byte.
    const size_t at = 56 + 7 - static_cast<size_t>(bit) / 8;
    m_b.U8(at, static_cast<uint8_t>(static_cast<uint8_t>(m_b.Str()[at]) | (1u << (bit % 8))));
    return *this;
}

Image706Builder& Image706Builder::U16(size_t at, uint16_t value)
{
    m_b.U16(at, value);
    return *this;
}

Image706Builder& Image706Builder::U32(size_t at, uint32_t value)
{
    m_b.U32(at, value);
    return *this;
}

std::string Image706Builder::CountedName(const std::string& name)
{
    // The count is forced odd, so the count byte plus count bytes is always even and the next
    // section stays word-aligned. "ABC" gives (3 + 1) | 1 = 5, so [5] A B C 0 0, six bytes. "AB"
    // gives 3 | 1 = 3, so [3] A B 0. An empty name gives [1] 0.
    const size_t count = (name.size() + 1) | 1u;
    std::string bytes(1, static_cast<char>(count));
    bytes += name;
    bytes.resize(1 + count, '\0');
    return bytes;
}

std::string Image706Builder::Row(const std::string& text, const std::vector<Field>& fields)
{
    ByteBuilder r;
    // Row layout: text length, field count, six bytes per field (32-bit variable, 16-bit column),
    // then the NUL-ended text. Two fields with "Mode" make 2 + 12 + 5 = 19 bytes. The row is
    // returned, not written into the image.
    r.U8(0, static_cast<uint8_t>(text.size())).U8(1, static_cast<uint8_t>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i)
        r.U32(2 + 6 * i, fields[i].var).U16(6 + 6 * i, fields[i].col);
    r.Bytes(r.Size(), text + '\0');
    return r.Str();
}

uint32_t Image706Builder::Here()
{
    // One zero pad byte makes the size even, so every section placed through Here starts on an
    // even offset.
    if (m_b.Size() % 2 != 0)
        m_b.U8(m_b.Size(), 0);
    return static_cast<uint32_t>(m_b.Size());
}

uint32_t Image706Builder::Raw(const std::string& bytes)
{
    const uint32_t at = Here();
    m_b.Bytes(at, bytes);
    return at;
}

uint32_t Image706Builder::SharedText(const std::string& bytes)
{
    // Length byte, the bytes, then a NUL: "Hi" becomes [2] H i 0.
    return Raw(std::string(1, static_cast<char>(bytes.size())) + bytes + '\0');
}

uint32_t Image706Builder::AddUserChars(const std::string& table)
{
    // The two bytes go ahead of the table, and the offset of the whole block goes into header slot
    // 90.
    const uint32_t at = Raw(std::string("\x01\x00", 2) + table);
    m_b.U32(90, at);
    return at;
}

Image706Builder::VarAt Image706Builder::AddVar(const Var& var)
{
    const uint32_t at = Here();
    const std::string name = CountedName(var.name);
    // Record layout: a 32-bit link, the counted name, then width, setp, 16-bit type, two 32-bit
    // values and the tail. A variable at 200 named "ABC" has a six-byte name, so its data starts
    // at 200 + 4 + 6 = 210.
    const uint32_t data = at + 4 + static_cast<uint32_t>(name.size());
    m_b.U32(at, 0).Bytes(at + 4, name);
    m_b.U8(data, var.width).U8(data + 1, var.setp).U16(data + 2, var.type);
    m_b.U32(data + 4, var.value0).U32(data + 8, var.value1).Bytes(data + 12, var.tail);
    // Chains variables in the order they are added. The first one's offset goes into header slot
    // 94, and each later one goes into the link field of the previous variable; the last keeps
    // link 0. Offset 0 lies inside the header, so m_lastVar can use 0 as none.
    m_b.U32(m_lastVar != 0 ? m_lastVar : 94, at);
    m_lastVar = at;
    return {at, data};
}

uint32_t Image706Builder::ListHeader(uint32_t slot, int highest, std::optional<Template> tmpl,
                                     std::optional<uint16_t> count)
{
    const uint32_t head = Here();
    // Without an explicit count the table has highest + 1 four-byte slots from head + 18, so entry
    // n's pointer sits at head + 18 + 4n. Reserving them now makes the entries written next by
    // Here() land after the table.
    const uint16_t places = count.value_or(static_cast<uint16_t>(highest + 1));
    m_b.U16(head + 16, places);
    m_b.Reserve(head + 18 + 4 * size_t{places});
    // Template bounds go at head + 12 and head + 14; the template's own entry pointer is filled at
    // head + 8 by the callers below.
    if (tmpl)
        m_b.U16(head + 12, tmpl->low).U16(head + 14, tmpl->high);
    m_b.U32(slot, head);
    return head;
}

uint32_t Image706Builder::AddList(uint32_t slot, const std::vector<Entry>& entries, std::optional<Template> tmpl,
                                  std::optional<uint16_t> count)
{
    const uint32_t head = ListHeader(slot, Highest(entries), tmpl, count);
    // Each entry is a 16-bit attribute, a 16-bit row count and one 32-bit pointer per row from e +
    // 4. The pointer slots are reserved before any row is written behind them. An empty row string
    // gets no bytes, and its pointer is not written.
    auto addEntry = [this](uint16_t attr, const std::vector<std::string>& rows) {
        const uint32_t e = Here();
        m_b.U16(e, attr).U16(e + 2, static_cast<uint16_t>(rows.size()));
        m_b.Reserve(e + 4 + 4 * rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty())
                m_b.U32(e + 4 * (i + 1), Raw(rows[i]));
        return e;
    };
    // The template entry is written before the numbered ones and has no rows.
    if (tmpl)
        m_b.U32(head + 8, addEntry(tmpl->attr, {}));
    for (const Entry& e : entries)
        m_b.U32(head + 18 + 4 * static_cast<uint32_t>(e.num), addEntry(e.attr, e.rows));
    return head;
}

uint32_t Image706Builder::AddSkTexts(const std::vector<SkTxt>& texts, std::optional<Template> tmpl, uint16_t keyCount)
{
    // Softkey texts use header slot 146 and always size their table from the highest number.
    const uint32_t head = ListHeader(146, Highest(texts), tmpl, std::nullopt);
    auto addEntry = [&](const std::vector<SkKey>& keys) {
        const uint32_t e = Here();
        // Each entry reserves keyCount pointer slots from e + 4. The pointer for key k goes to e +
        // 4k and points at a press/release pair of 16-bit values written behind the slots.
        m_b.U16(e + 2, keyCount);
        m_b.Reserve(e + 4 + 4 * size_t{keyCount});
        for (const SkKey& k : keys) {
            const uint32_t pair = Here();
            m_b.U16(pair, k.press).U16(pair + 2, k.release);
            m_b.U32(e + 4 * static_cast<uint32_t>(k.key), pair);
        }
        return e;
    };
    if (tmpl)
        m_b.U32(head + 8, addEntry({}));
    for (const SkTxt& t : texts)
        m_b.U32(head + 18 + 4 * static_cast<uint32_t>(t.num), addEntry(t.keys));
    return head;
}

uint32_t Image706Builder::NumTable(uint32_t slot, int highest)
{
    const uint32_t table = Here();
    // Numbered table: a 16-bit count of highest + 1, then one 32-bit pointer per number, so number
    // n's pointer is at table + 2 + 4n. The slots are reserved before entries are appended, and
    // the table's offset goes into the given header slot.
    m_b.U16(table, static_cast<uint16_t>(highest + 1));
    m_b.Reserve(table + 2 + 4 * static_cast<size_t>(highest + 1));
    m_b.U32(slot, table);
    return table;
}

uint32_t Image706Builder::AddSkActs(const std::vector<SkAct>& acts)
{
    const uint32_t table = NumTable(142, Highest(acts));
    for (const SkAct& a : acts) {
        ByteBuilder r;
        // Record: 16-bit operation count, then eight bytes per operation (32-bit address, op byte,
        // format byte, 16-bit value), then the NUL-ended name. Two operations take 2 + 16 = 18
        // bytes before the name.
        r.U16(0, static_cast<uint16_t>(a.ops.size()));
        for (size_t k = 0; k < a.ops.size(); ++k)
            r.U32(2 + 8 * k, a.ops[k].adr)
                .U8(6 + 8 * k, a.ops[k].op)
                .U8(7 + 8 * k, a.ops[k].format)
                .U16(8 + 8 * k, a.ops[k].value);
        r.Bytes(r.Size(), a.name + '\0');
        m_b.U32(table + 2 + 4 * static_cast<uint32_t>(a.num), Raw(r.Str()));
    }
    return table;
}

uint32_t Image706Builder::AddMenus(const std::vector<Menu>& menus, std::vector<uint32_t>* firstNodes)
{
    const uint32_t table = NumTable(154, Highest(menus));
    for (const Menu& m : menus) {
        // The menu's table pointer points at its counted name. Raw starts even and a counted name
        // has even length, so the 16-bit mask follows directly and the nodes come right after it.
        // For "Main" at A, the name takes 6 bytes, the mask sits at A + 6 and the first node at A
        // + 8.
        const uint32_t at = Raw(CountedName(m.name));
        m_b.U16(m_b.Size(), m.mask);
        const uint32_t first = static_cast<uint32_t>(m_b.Size());
        // Node addresses are computed, not looked up, so a link may point at a node written later.
        // Number 0, or a number no node has, resolves to 0.
        auto addressOf = [&](uint16_t num) -> uint32_t {
            for (size_t i = 0; num != 0 && i < m.nodes.size(); ++i)
                if (m.nodes[i].num == num)
                    return first + 24 * static_cast<uint32_t>(i);
            return 0;
        };
        for (size_t i = 0; i < m.nodes.size(); ++i) {
            const uint32_t node = first + 24 * static_cast<uint32_t>(i);
            // Each node is 24 bytes: next-node offset (0 on the last), 16-bit number, 16-bit
            // operator text, then four 32-bit links.
            m_b.U32(node, i + 1 < m.nodes.size() ? node + 24 : 0);
            m_b.U16(node + 4, m.nodes[i].num).U16(node + 6, m.nodes[i].opTxt);
            for (size_t l = 0; l < 4; ++l)
                m_b.U32(node + 8 + 4 * l, addressOf(m.nodes[i].links[l]));
        }
        m_b.U32(table + 2 + 4 * static_cast<uint32_t>(m.num), at);
        // firstNodes receives one first-node offset per menu, in the order of the menus.
        if (firstNodes)
            firstNodes->push_back(first);
    }
    return table;
}

uint32_t Image706Builder::AddTimers(const std::vector<Timer>& timers)
{
    const uint32_t table = NumTable(158, Highest(timers));
    for (const Timer& t : timers) {
        std::string bytes = CountedName(t.name);
        // The value count is written high byte first, ahead of the raw time bytes.
        bytes += static_cast<char>(t.values.size() >> 8);
        bytes += static_cast<char>(t.values.size() & 0xFF);
        for (const TimeBytes& v : t.values)
            bytes.append(v.begin(), v.end());
        m_b.U32(table + 2 + 4 * static_cast<uint32_t>(t.num), Raw(bytes));
    }
    return table;
}

uint32_t Image706Builder::AddSystem(uint8_t msgMode)
{
    const uint32_t at = Here();
    // System block: a 16-bit 6 for type 706 or 8 otherwise, the message mode, a zero byte, then a
    // pointer to at + 8, where thirteen fixed bytes follow. Its offset goes to header slot 162.
    m_b.U16(at, m_devType == 706 ? 6 : 8).U8(at + 2, msgMode).U8(at + 3, 0).U32(at + 4, at + 8);
    m_b.Bytes(at + 8, std::string("\x00\x0B\x7F\x01\x02\x04\x08\x10\x20\x40\x1F\x3F\x60", 13));
    m_b.U32(162, at);
    return at;
}

uint32_t Image706Builder::AddDescription(const std::string& text)
{
    const uint32_t at = Raw(text + '\0');
    m_b.U32(166, at);
    return at;
}

std::string Image706Builder::Finish() const
{
    ByteBuilder out;
    out.Bytes(0, m_b.Str());
    // Padding a copy leaves m_b untouched, so Finish can run more than once. An odd size grows by
    // one byte, so the word count at offset 0 is exact: 21 bytes become 22, giving 11.
    out.Reserve(out.Size() + out.Size() % 2);
    out.U16(0, static_cast<uint16_t>(out.Size() / 2));
    uint8_t sum = 0;
    uint8_t x = 0;
    // Every seventh byte from offset 7 (7, 14, 21, ...) is summed and XORed, so offsets 0..3,
    // written afterwards, are never sampled. Byte 3 gets the negated sum, making the sampled bytes
    // plus byte 3 add to 0 mod 256. Samples 0x10 and 0x20 give byte 3 = 0xD0 and byte 2 = 0x30.
    for (size_t at = 7; at < out.Size(); at += 7) {
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(out.Str()[at]));
        x = static_cast<uint8_t>(x ^ static_cast<uint8_t>(out.Str()[at]));
    }
    out.U8(2, x).U8(3, static_cast<uint8_t>(-sum));
    return out.Str();
}

} // namespace orv
