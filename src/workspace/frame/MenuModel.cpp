// Reads the menu resource's lines into the menu model, field by field.
#include "workspace/frame/MenuModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orv {

// The resource text that LoadMainMenu parses.
extern const std::string_view kMainMenuResource;

namespace {

// Reads the fields of one resource line: words, numbers and quoted texts.
class LineReader {
public:
    // Holds only a view, so the line's text must outlive the reader; each reading call goes on
    // from where the last one stopped.
    explicit LineReader(std::string_view line) : m_line(line) {}

    // Also skips the blanks, so calling it twice in a row consumes nothing more.
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos >= m_line.size() || m_line[m_pos] == '#';
    }

    // Stops only at whitespace, so a quote or '#' inside the run belongs to the word; at the
    // line's end it returns an empty word.
    std::string_view Word()
    {
        SkipBlanks();
        const size_t start = m_pos;
        while (m_pos < m_line.size() && !std::isspace(static_cast<unsigned char>(m_line[m_pos])))
            ++m_pos;
        return m_line.substr(start, m_pos - start);
    }

    // The whole word must be a decimal number that fits: "12" succeeds; "12a" fails because
    // parsing stops before 'a'; an empty word fails; a value above 4294967295 fails as out of
    // range.
    bool Number(uint32_t& value)
    {
        const std::string_view w = Word();
        const auto res = std::from_chars(w.data(), w.data() + w.size(), value);
        return !w.empty() && res.ec == std::errc() && res.ptr == w.data() + w.size();
    }

    // The command's name in the code, which the build turns into its id
    // constant and checks there; the menu itself needs only the id. Absent
    // where a quoted text follows at once.
    bool SkipName()
    {
        // Returns true without consuming when a quote, a comment or the line's end comes next.
        // Otherwise the word must be letters and digits only, so "kCmd_Open" fails on its
        // underscore.
        SkipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] == '"' || m_line[m_pos] == '#')
            return true;
        const std::string_view w = Word();
        return std::all_of(w.begin(), w.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    }

    bool Quoted(std::string& out)
    {
        SkipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"')
            return false;
        ++m_pos;
        out.clear();
        while (m_pos < m_line.size()) {
            const char c = m_line[m_pos++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (m_pos >= m_line.size())
                return false;
            const char e = m_line[m_pos++];
            if (e == 't')
                out.push_back('\t');
            else if (e == '"' || e == '\\')
                out.push_back(e);
            else
                return false;
        }
        return false;
    }

    // Comma-separated key names; none when the line ends.
    bool Keys(std::vector<std::string>& keys)
    {
        // Keys are optional: with nothing left, `keys` stays unchanged and the call succeeds.
        if (AtEnd())
            return true;
        // The keys form one word split at commas: "Ctrl+S,F2" gives two keys. Any empty piece
        // fails, as in ",F2" and "F2,,X". With "F2," the loop runs again at start 3 and finds the
        // comma at start.
        const std::string_view w = Word();
        size_t start = 0;
        while (start <= w.size()) {
            const size_t comma = std::min(w.find(',', start), w.size());
            if (comma == start)
                return false;
            keys.emplace_back(w.substr(start, comma - start));
            start = comma + 1;
        }
        // Anything after the key word fails, so a key cannot contain blanks.
        return AtEnd();
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_line.size() && std::isspace(static_cast<unsigned char>(m_line[m_pos])))
            ++m_pos;
    }

    std::string_view m_line;
    size_t m_pos = 0;
};

} // namespace

bool CMenuModel::Parse(std::string_view text)
{
    // The members are cleared first, and the result is built in locals that move in only at the
    // end, so any failure leaves an empty model with m_error set.
    m_bar.clear();
    m_extraAccels.clear();
    m_error.clear();

    std::vector<MenuEntry> bar;
    std::vector<MenuAccel> accels;
    // An item goes straight into the innermost open popup. A nested popup joins its parent at its
    // `end`, and an outermost one joins the bar, so entries keep their order in the text.
    std::vector<MenuEntry> open; // popups being filled, innermost last
    int lineNo = 0;
    // Line numbers count from 1, blank and comment lines included.
    auto fail = [&](const char* what) {
        m_error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    // Needs a popup to be open; every caller checks `open` first.
    auto append = [&](MenuEntry entry) { open.back().children.push_back(std::move(entry)); };

    size_t start = 0;
    while (start < text.size()) {
        // A '\r' before '\n' is whitespace to the reader, so CRLF text parses the same. A last
        // line without a newline is read, and a newline at the very end adds no line.
        const size_t nl = std::min(text.find('\n', start), text.size());
        LineReader in(text.substr(start, nl - start));
        start = nl + 1;
        ++lineNo;
        if (in.AtEnd())
            continue;

        const std::string_view keyword = in.Word();
        if (keyword == "popup") {
            MenuEntry popup;
            popup.kind = MenuEntry::Kind::Popup;
            if (!in.Quoted(popup.text) || !in.AtEnd())
                return fail("popup needs one quoted text");
            open.push_back(std::move(popup));
        } else if (keyword == "end") {
            if (open.empty() || !in.AtEnd())
                return fail("end without popup");
            MenuEntry done = std::move(open.back());
            open.pop_back();
            if (open.empty())
                bar.push_back(std::move(done));
            else
                append(std::move(done));
        } else if (keyword == "item") {
            MenuEntry item;
            if (open.empty())
                return fail("item outside a popup");
            // The order of the calls matters because each one consumes the next field: a nonzero
            // id, an optional name, the required text, then optional keys.
            if (!in.Number(item.id) || item.id == 0 || !in.SkipName() || !in.Quoted(item.text) || !in.Keys(item.keys))
                return fail("item needs an id, a quoted text and optional keys");
            append(std::move(item));
        } else if (keyword == "separator") {
            if (open.empty() || !in.AtEnd())
                return fail("separator outside a popup");
            MenuEntry sep;
            sep.kind = MenuEntry::Kind::Separator;
            append(std::move(sep));
        } else if (keyword == "accel") {
            MenuAccel accel;
            if (!open.empty())
                return fail("accel inside a popup");
            // The AtEnd test requires at least one key, since Keys accepts an empty rest.
            if (!in.Number(accel.id) || accel.id == 0 || !in.SkipName() || in.AtEnd() || !in.Keys(accel.keys))
                return fail("accel needs an id and keys");
            accels.push_back(std::move(accel));
        } else if (keyword == "command") {
            // Only a name for the code: the command has no entry and no key.
            uint32_t id = 0;
            if (!open.empty())
                return fail("command inside a popup");
            // AtEnd before SkipName requires a name, since SkipName accepts the line's end.
            // Nothing is stored.
            if (!in.Number(id) || id == 0 || in.AtEnd() || !in.SkipName() || !in.AtEnd())
                return fail("command needs an id and a name");
        } else {
            return fail("unknown keyword");
        }
    }
    if (!open.empty()) {
        // The error names the line after the last one.
        ++lineNo;
        return fail("popup not ended");
    }
    m_bar = std::move(bar);
    m_extraAccels = std::move(accels);
    return true;
}

// Searches depth first in entry order and returns the first match, so of two entries with the same
// id the earlier one wins. The pointer points into a children vector and is valid only until that
// vector changes.
MenuEntry* CMenuModel::FindIn(MenuEntry& popup, uint32_t id)
{
    for (MenuEntry& e : popup.children) {
        if (e.kind == MenuEntry::Kind::Command && e.id == id)
            return &e;
        if (e.kind == MenuEntry::Kind::Popup)
            if (MenuEntry* found = FindIn(e, id))
                return found;
    }
    return nullptr;
}

MenuEntry* CMenuModel::FindCommand(uint32_t id)
{
    for (MenuEntry& popup : m_bar)
        if (MenuEntry* found = FindIn(popup, id))
            return found;
    return nullptr;
}

const MenuEntry* CMenuModel::FindCommand(uint32_t id) const
{
    // The search changes nothing; only the result is handed out as const.
    return const_cast<CMenuModel*>(this)->FindCommand(id);
}

CMenuModel LoadMainMenu()
{
    CMenuModel menu;
    // The result of Parse is ignored: on failure the menu has an empty bar and Error() names the
    // line.
    menu.Parse(kMainMenuResource);
    return menu;
}

} // namespace orv
