// The variable dialog's logic. Nothing reaches the project before every
// check passed: the checks collect what apply needs, and apply alone writes,
// so Cancel and a refused OK leave the project and its driver items as
// they were.
#include "workspace/forms/DlgVarForm.h"

#include "model/core/CatalogueIds.h"
#include "model/core/FileUtils.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvParColl.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SpsPar.h"
#include "model/project/VarType.h"
#include "workspace/forms/EditNumber.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/TypedName.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>

namespace orv {

namespace {

// Bit 30 of a variable's flags: in Open an internal variable with this bit set is still treated as
// having an address (m_intAdr), so its block, word and driver items are handled like those of a
// plain variable.
constexpr uint32_t kVfAdrBit = 1u << 30;
// Open cuts the handed name to this many bytes; the cut copy names a new variable, while the
// lookup of an existing one uses the full name.
constexpr size_t kVfNameCopy = kTypedNameMax;

// One format page: the inclusive range of its control ids and its radio button. A page's position
// in kVfPages is its number in m_page, PageOfType, TypeCode and SetUpPage.
struct VfPage {
    int first, last, radio;
};
// The order fixes the page numbers 0 to 7: bit, string, binary, timer, BCD, ASCII, word, Mc5.
constexpr VfPage kVfPages[] = {
    {1400, 1403, CDlgVarForm::kFmtBit},   {1101, 1106, CDlgVarForm::kFmtString}, {1300, 1317, CDlgVarForm::kFmtBin},
    {1800, 1801, CDlgVarForm::kFmtTimer}, {1500, 1509, CDlgVarForm::kFmtBcd},    {1200, 1202, CDlgVarForm::kFmtAscii},
    {1600, 1603, CDlgVarForm::kFmtWord},  {1700, 1704, CDlgVarForm::kFmtMc5},
};

// Every control of the template except the buttons 1 and 2.
constexpr int kVfIds[] = {
    1032, 1007, 1006, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1030, 1031, 1040, 1041, 1042, 1044, 1045,
    1046, 1047, 1400, 1401, 1402, 1403, 1101, 1102, 1103, 1104, 1105, 1106, 1300, 1301, 1302, 1303, 1304, 1305,
    1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 1317, 1800, 1801, 1500, 1501, 1502, 1503,
    1504, 1505, 1506, 1507, 1508, 1509, 1200, 1201, 1202, 1600, 1601, 1602, 1603, 1700, 1701, 1702, 1703, 1704,
};

// Linear scan over the eight ranges. For example, id 1305 falls in {1300, 1317} and gives page 2,
// while id 1032 matches none and gives kNoPage, which marks a control that belongs to no single
// page.
int VfPageOfId(int id)
{
    // The bound 8 matches the number of entries in kVfPages.
    for (int p = 0; p < 8; ++p)
        if (id >= kVfPages[p].first && id <= kVfPages[p].last)
            return p;
    return CDlgVarForm::kNoPage;
}

// A typed number read in full; nothing for any other text, which each
// field's check refuses with its range message.
std::optional<int64_t> VfNum(const std::string& text)
{
    // The parsed long is widened to int64_t so that range checks against bounds such as 4294967295
    // are done without int overflow.
    const std::optional<long> v = ParseEditNumber(text);
    return v ? std::optional<int64_t>(*v) : std::nullopt;
}

// A range as the range message shows it.
int VfShown(int64_t bound)
{
    // The messages here are passed int arguments, so 64-bit bounds are clamped first. For example,
    // 4294967295 is passed as 2147483647.
    return int(std::clamp<int64_t>(bound, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Membership test over a short literal list, used for page, device and PLC type sets.
bool VfIn(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// The panels whose ASCII and timer fields share a row with nothing else.
bool VfSmallPanel(int dev)
{
    // Used by CheckPage for the timer and ASCII pages, with the device type from GetDevType.
    return VfIn(dev, {14, 36, 43, 47, 755, 118, 163, 167});
}

// Variable type codes past a byte name no kind.
bool VfBcd(int t)
{
    // The vartype predicates take a uint8_t, so a code outside 0..255 would be truncated (256
    // would become 0). The guard returns false for such codes instead.
    return t >= 0 && t <= 255 && vartype::IsBcd(uint8_t(t));
}
bool VfBinU(int t)
{
    return t >= 0 && t <= 255 && vartype::IsBin(uint8_t(t));
}
bool VfBinS(int t)
{
    return t >= 0 && t <= 255 && vartype::IsVbin(uint8_t(t));
}
bool VfIntStr(int t)
{
    return t >= 0 && t <= 255 && vartype::IsIntString(uint8_t(t));
}

// Frees the kind data before deleting the object. A null pointer does nothing.
void VfFree(CPrjVar* var)
{
    if (!var)
        return;
    var->FreeKindData();
    delete var;
}

} // namespace

// The inputs that passed the checks, as apply needs them.
struct CDlgVarForm::Inputs {
    // The driver item check from CVarAddress::CheckItems. Apply passes it to Widen, and OnOk reads
    // msgWord from it.
    VarAdrCheck items;
    // Stored address and bit from CVarAddress::Stored. Both are set only when m_intAdr is true and
    // stay 0 otherwise.
    int64_t storedAdr = 0;
    int64_t storedBit = 0;
    // The driver word number of storedAdr. It becomes the variable's address.
    int wordNo = 0;
    // Number of words the variable occupies: 2 for a double binary or BCD value, asciiLen / 2 for
    // ASCII, and otherwise 1.
    int words = 1;
    // Display width in characters. OnOk refuses it when it exceeds m_maxWidth.
    int width = 0;
    // These defaults match the values SetUpPage writes into a freshly selected page.
    int bcdDigits = 4;
    int64_t bcdMin = 0, bcdMax = 9999;
    int binInt = 5, binDec = 0;
    bool binDouble = false, binSign = false;
    int64_t orvMin = 0, orvMax = 65535, plcMin = 0, plcMax = 65535;
    int asciiLen = 16;
    int wordForm = 0;
    // State texts, one per index from 0 to the last index.
    std::vector<std::string> texts;
};

// Deleter of m_pending, so that a pending string variable that is never used is released through
// VfFree.
void CDlgVarForm::PendingFree::operator()(CPrjVarString* var) const
{
    VfFree(var);
}

// Controls that belong to no page start shown and page controls start hidden until ShowPage picks
// a page. The string list starts with three lines, which are indices 0 to 2.
CDlgVarForm::CDlgVarForm()
{
    for (int id : kVfIds)
        m_ctls[id].shown = VfPageOfId(id) == kNoPage;
    // operator[] creates an empty bit list. SetUpPage fills it with two lines only while it is
    // empty.
    m_lists[kBitList];
    m_lists[kStrList] = {"", "", ""};
    m_lists[kTimerList] = {".0", ".1", ".2", ".3"};
    // The count field holds the last state index, not the number of lines, so "2" matches the
    // three lines above.
    Ref(kStrCount).text = "2";
    Ref(kStrCstring).text = "R\xFC"
                            "ckschreiben nach &jeder \xC4nderung";
}

CDlgVarForm::~CDlgVarForm() = default;

// Must be called before Open, which does nothing while no variable was handed. Only the pointer is
// kept.
void CDlgVarForm::SetVar(const CPrjVar* var, int mode)
{
    m_handed = var;
    m_mode = mode;
}

// Creates the control entry with default state on first use, unlike Control, which never inserts.
CDlgVarForm::Ctl& CDlgVarForm::Ref(int id)
{
    return m_ctls[id];
}

// Const lookup: an unknown id yields a shared default Ctl, so a query never adds an entry.
const CDlgVarForm::Ctl& CDlgVarForm::Control(int id) const
{
    static const Ctl none;
    const auto it = m_ctls.find(id);
    return it != m_ctls.end() ? it->second : none;
}

// Same pattern as Control: an unknown list yields a shared empty vector.
const std::vector<std::string>& CDlgVarForm::Lines(int listId) const
{
    static const std::vector<std::string> none;
    const auto it = m_lists.find(listId);
    return it != m_lists.end() ? it->second : none;
}

// The list that kChar acts on for the current page. Pages 0, 1 and 3 are the only pages on which
// ArrangeLineButtons leaves kChar shown; any other page yields 0.
int CDlgVarForm::CharTarget() const
{
    switch (m_page) {
    case 0:
        return kBitList;
    case 1:
        return kStrList;
    case 3:
        return kTimerList;
    default:
        return 0;
    }
}

// The order of the tests matters: BCD and binary are tested first, then state selection, word,
// ASCII and timer. Codes at or above kIntHex that matched none of these get no page, and every
// lower code falls to the bit page.
int CDlgVarForm::PageOfType(uint8_t t)
{
    if (VfBcd(t))
        return 4;
    if (VfBinU(t) || VfBinS(t) || t == vartype::kIntBin2 || t == vartype::kIntBin02)
        return 2;
    if (vartype::IsStateSelection(t))
        return 1;
    if (t == vartype::kWordPlain || t == vartype::kWord)
        return 6;
    if (t == vartype::kAscii)
        return 5;
    if (t == vartype::kTimer)
        return 3;
    if (t >= vartype::kIntHex)
        return kNoPage;
    return 0;
}

// Type code built from the page and its check boxes. On the binary page it is 2, plus 1 for zeros,
// plus 2 when calc is unchecked, plus 4 for double, plus 16 for signed. For example, calc, double
// and signed checked gives 2 + 0 + 0 + 4 + 16 = 22, and nothing checked gives 4.
int CDlgVarForm::TypeCode() const
{
    switch (m_page) {
    case 0:
        return 12;
    case 1:
        return Checked(kStrCstring) ? 26 : 14;
    case 2:
        return 2 + (Checked(kBinZeros) ? 1 : 0) + (Checked(kBinCalc) ? 0 : 2) + (Checked(kBinDouble) ? 4 : 0) +
               (Checked(kBinSign) ? 16 : 0);
    case 3:
        return 36;
    case 4:
        if (Checked(kBcdDouble))
            return Checked(kBcdZeros) ? 30 : 16;
        return Checked(kBcdZeros) ? 28 : 0;
    case 5:
        return 34;
    case 6:
        return 33;
    case 7:
        return 251;
    default:
        // With no page, the handed variable's own type is kept, or 0 when none was handed.
        return m_handed ? m_handed->GetType() : 0;
    }
}

void CDlgVarForm::SetText(int id, std::string text)
{
    Ref(id).text = std::move(text);
}

void CDlgVarForm::SetLines(int listId, std::vector<std::string> lines)
{
    m_lists[listId] = std::move(lines);
}

// Shows only the controls of the given page and leaves the common controls as they are. It also
// checks the matching format radio.
void CDlgVarForm::ShowPage(int page)
{
    for (auto& [id, ctl] : m_ctls) {
        const int p = VfPageOfId(id);
        if (p != kNoPage)
            ctl.shown = p == page;
    }
    for (int p = 0; p < 8; ++p)
        Ref(kVfPages[p].radio).checked = p == page;
    // m_page must be set before ArrangeLineButtons, which reads it.
    m_page = page;
    ArrangeLineButtons();
}

// All four line buttons are shown first and then hidden per page. Pages 2, 4, 5, 6 and no page
// hide all four, the bit page keeps only kChar, the timer page keeps kChar and kCopy, and the
// string page keeps all four.
void CDlgVarForm::ArrangeLineButtons()
{
    for (int id : {kChar, kCopy, kInsert, kRemove})
        Ref(id).shown = true;
    if (VfIn(m_page, {2, 4, 5, 6, kNoPage}))
        for (int id : {kChar, kCopy, kInsert, kRemove})
            Ref(id).shown = false;
    if (m_page == 0)
        for (int id : {kCopy, kInsert, kRemove})
            Ref(id).shown = false;
    if (m_page == 3)
        for (int id : {kInsert, kRemove})
            Ref(id).shown = false;
    // Whatever the page, kCopy and the Mc5 format radio end up disabled.
    Ref(kCopy).enabled = false;
    Ref(kFmtMc5).enabled = false;
}

// Writes the page's default values into its fields. Lists are filled only when they are empty, so
// texts survive switching to another page and back. OnFormat calls this even when the same radio
// is clicked again, which resets that page's number fields.
void CDlgVarForm::SetUpPage(int page)
{
    auto& lines = m_lists;
    switch (page) {
    case 0:
        Ref(kBitNo).limit = 2;
        if (lines[kBitList].empty())
            lines[kBitList] = {"", ""};
        // The field and m_bit are reset together, because OnOk reads the field again in
        // CheckAdvised.
        Ref(kBitNo).text = "0";
        m_bit = 0;
        break;
    case 1:
        Ref(kStrCount).limit = 3;
        if (lines[kStrList].empty())
            lines[kStrList] = {"", "", ""};
        break;
    case 2:
        // Resets the sign and, through SetSigned, all four limit texts.
        SetSigned(false);
        Ref(kBinInt).text = "5";
        Ref(kBinDec).text = "0";
        break;
    case 3:
        if (lines[kTimerList].empty())
            lines[kTimerList] = {".0", ".1", ".2", ".3"};
        break;
    case 4:
        Ref(kBcdDigits).limit = 1;
        Ref(kBcdMin).limit = 8;
        Ref(kBcdMax).limit = 8;
        Ref(kBcdDigits).text = "4";
        Ref(kBcdMin).text = "0";
        Ref(kBcdMax).text = "9999";
        break;
    case 5:
        Ref(kAsciiLen).limit = 2;
        Ref(kAsciiLen).text = "16";
        break;
    case 6:
        OnWordForm(kWordKm);
        break;
    default:
        break;
    }
}

// Marks the four limit fields signed or unsigned and writes matching default limits. The ORV
// limits are 0..65535 or -32768..32767. The signed PLC limits widen to 32 bits only with the
// double word option.
void CDlgVarForm::SetSigned(bool on)
{
    for (int id : {kBinOrvMin, kBinOrvMax, kBinPlcMin, kBinPlcMax})
        Ref(id).signedNum = on;
    Ref(kBinOrvMin).text = on ? "-32768" : "0";
    Ref(kBinOrvMax).text = on ? "32767" : "65535";
    // Before Open, m_prj is null, which counts as no option.
    const bool option = m_prj && m_prj->GetDWordVars() != 0;
    if (!on) {
        Ref(kBinPlcMin).text = "0";
        Ref(kBinPlcMax).text = "65535";
    } else if (option) {
        // The scalable double word may hold the whole signed 32-bit range.
        Ref(kBinPlcMin).text = "-2147483648";
        Ref(kBinPlcMax).text = "2147483647";
    } else {
        Ref(kBinPlcMin).text = "-32768";
        Ref(kBinPlcMax).text = "32767";
    }
}

// A radio that belongs to no page does nothing. The page is switched only when it differs from the
// current one, but its defaults are rewritten every time.
void CDlgVarForm::OnFormat(int radioId)
{
    for (int p = 0; p < 8; ++p) {
        if (kVfPages[p].radio != radioId)
            continue;
        if (p != m_page)
            ShowPage(p);
        SetUpPage(p);
        return;
    }
}

// Keeps the three class radios exclusive. m_cls is the radio's offset from kIst, and apply stores
// m_cls + 1 as the setpoint kind.
void CDlgVarForm::OnClass(int radioId)
{
    for (int id : {kIst, kSoll, kSollP})
        Ref(id).checked = id == radioId;
    m_cls = radioId - kIst;
}

// Keeps the three word form radios exclusive. CheckPage reads back which one is checked.
void CDlgVarForm::OnWordForm(int radioId)
{
    for (int id : {kWordKm, kWordKh, kWordKy})
        Ref(id).checked = id == radioId;
}

// Without the double word option, a double binary value keeps no PLC limits (apply stores 0), so
// their fields are disabled. Toggling the sign rewrites all limits through SetSigned, which
// discards values typed before.
void CDlgVarForm::OnCheck(int id, bool on)
{
    Ref(id).checked = on;
    const bool option = m_prj && m_prj->GetDWordVars() != 0;
    if (id == kBinDouble) {
        Ref(kBinPlcMin).enabled = !(on && !option);
        Ref(kBinPlcMax).enabled = !(on && !option);
    } else if (id == kBinSign) {
        SetSigned(on);
    }
}

// msg 0 moves the focus without a message, for cases where a message or question was already
// shown. It returns false so that callers can write return Fail(...).
bool CDlgVarForm::Fail(uint32_t msg, int focus)
{
    if (msg != 0)
        ShowMessage(msg);
    m_focus = focus;
    return false;
}

template <class... Args>
bool CDlgVarForm::FailWith(uint32_t msg, int focus, const Args&... args)
{
    ShowMessage(msg, args...);
    m_focus = focus;
    return false;
}

// Advisory check when a field is left: it shows the range message and moves the focus, but changes
// no value apart from m_bit on a valid bit number. OnOk repeats these bounds in CheckAdvised.
void CDlgVarForm::OnLeave(int id)
{
    const std::optional<int64_t> v = VfNum(Text(id));
    // Text that is not a number fails the check just like an out-of-range value.
    const auto advise = [&](int64_t lo, int64_t hi) {
        const bool in = v && *v >= lo && *v <= hi;
        if (!in)
            FailWith(msg::kEingabewertMussZwischenUndLiegen, id, int(lo), int(hi));
        return in;
    };
    switch (id) {
    case kBcdDigits:
        advise(1, 8);
        break;
    case kBinInt:
        advise(1, 10);
        break;
    case kBinDec:
        advise(0, 9);
        break;
    case kBitNo:
        // The valid bit range depends on the PLC parameters, so the check is skipped until Open
        // has bound them.
        if (m_sps) {
            const CVarAddress::Range r = CVarAddress::TypedBitRange(*m_sps);
            if (advise(r.lo, r.hi))
                m_bit = *v;
        }
        break;
    case kStrCount:
        CountLeft();
        break;
    default:
        break;
    }
}

// Clamps the last index to 2..255, writes it to the count field and sizes the list to last + 1
// lines. For example, 300 becomes 255 and gives 256 lines. New lines are empty, and lines past the
// end are dropped.
void CDlgVarForm::ResizeStrList(int last)
{
    last = std::clamp(last, 2, 255);
    Ref(kStrCount).text = std::to_string(last);
    m_lists[kStrList].resize(size_t(last) + 1);
    m_strLast = last;
}

// Unreadable text is replaced by the current last index and refused. An out-of-range value is
// clamped, so typing 1 gives 2. Shrinking asks first: with six lines (last 5), typing 3 asks about
// indices 4..5, and answering No restores 5 and returns false without moving the focus.
bool CDlgVarForm::CountLeft()
{
    const std::optional<int64_t> typed = VfNum(Text(kStrCount));
    if (!typed) {
        Ref(kStrCount).text = std::to_string(m_lists[kStrList].size() - 1);
        return FailWith(msg::kEingabewertMussZwischenUndLiegen, kStrCount, 2, 255);
    }
    int64_t v = *typed;
    const int64_t clamped = std::clamp<int64_t>(v, 2, 255);
    if (clamped != v)
        Ref(kStrCount).text = std::to_string(clamped);
    v = clamped;
    auto& lines = m_lists[kStrList];
    const int last = int(lines.size()) - 1;
    if (v < last && !AskYesNo(msg::kAuspraegungenBisWerdenGeloescht, int(v) + 1, last)) {
        Ref(kStrCount).text = std::to_string(last);
        return false;
    }
    ResizeStrList(int(v));
    return true;
}

// Only on the string page, and only below 255 as the last index. An empty line is inserted at the
// selected index (0 by default, at most the list size so that it can append), and the resize then
// grows the list by one more line whenever m_strLast was size - 1.
void CDlgVarForm::OnInsertLine()
{
    if (m_page != 1 || m_strLast >= 255)
        return;
    auto& lines = m_lists[kStrList];
    const int sel = std::clamp(m_selLine.count(kStrList) ? m_selLine[kStrList] : 0, 0, int(lines.size()));
    lines.insert(lines.begin() + sel, "");
    ResizeStrList(m_strLast + 1);
    // Removal stays possible only while more than three lines (indices 0 to 2) remain.
    Ref(kRemove).enabled = m_strLast > 2;
}

// Erases the selected line, clamped to the last one, and keeps the selection at that index.
// ResizeStrList never goes below index 2: with three lines, removing index 1 leaves two, and the
// resize to max(1, 0) is clamped to 2, which pads an empty third line.
void CDlgVarForm::OnRemoveLine()
{
    if (m_page != 1)
        return;
    auto& lines = m_lists[kStrList];
    const int sel = std::clamp(m_selLine.count(kStrList) ? m_selLine[kStrList] : 0, 0, int(lines.size()) - 1);
    if (sel >= 0)
        lines.erase(lines.begin() + sel);
    m_selLine[kStrList] = sel;
    const int last = std::max(m_strLast - 1, 0);
    Ref(kRemove).enabled = last > 2;
    ResizeStrList(last);
}

// SetVar must come first. Without a handed variable, project or PLC parameters the dialog stays
// unset. Otherwise the page is chosen from the type, the existing variable is looked up and its
// values are loaded. A name with no variable gets a pending string variable and a proposed address
// instead.
void CDlgVarForm::Open(PrjBundle* bundle, const std::string& dwCaption)
{
    m_bundle = bundle;
    m_prj = bundle ? bundle->prjData : nullptr;
    m_sps = bundle ? bundle->spsPar : nullptr;
    if (!m_handed || !m_prj || !m_sps)
        return;
    m_name = m_handed->GetName().substr(0, kVfNameCopy);
    Ref(kGrpAdr).text = dwCaption;

    const int page = PageOfType(m_handed->GetType());
    ShowPage(page);
    if (page != kNoPage)
        SetUpPage(page);
    LogLine(kLogDebug, "m_nClass=%d, set check ID=%d", m_cls, kIst + m_cls);
    const uint16_t spsType = m_sps->GetSpsType();
    // For these PLC types the bit number starts at 1 instead of 0.
    if (VfIn(spsType, {5, 6, 7, 8, 19}))
        m_bit = 1;
    Ref(kBlock).shown = CVarAddress::BlockShown(spsType);

    m_maxWidth = m_prj->GetDspWidth();
    const CPrjVarList* vars = m_prj->GetVarList();
    // The whole name finds the variable; the copy only titles the window.
    const std::string& name = m_handed->GetName();
    // Lookup by the full name first, then as an internal variable by its standard name.
    m_var = vars ? vars->FindByName(std::string_view(name)) : nullptr;
    if (!m_var && vars)
        m_var = vars->FindIntByStdName(name.c_str());

    VarTypedAdr typed;
    if (m_var) {
        m_internal = m_var->IsInternal();
        // Non-internal variables always have an address. Internal ones have one only with
        // kVfAdrBit set.
        m_intAdr = !m_internal || (m_var->GetFlags() & kVfAdrBit) != 0;
        // The variable's own maximum width replaces the project display width set above.
        m_maxWidth = m_var->GetMaxWidth();
        FillFromVar(*m_var);
        // The dynamic_cast is tried only for the bit type. Other types pass -1 as the bit number.
        const CPrjVarBit* bit = m_var->GetType() == vartype::kBit ? dynamic_cast<const CPrjVarBit*>(m_var) : nullptr;
        if (m_intAdr)
            typed = CVarAddress::Typed(*m_sps, static_cast<uint16_t>(m_var->GetAdr()), bit ? int(bit->GetBitNr()) : -1);
        if (bit)
            m_bit = typed.bit;
        // Setpoint kinds 1..3 map to classes 0..2. For example, kind 0 gives -1, which is clamped
        // to 0 (the Ist class).
        const int cls = std::clamp(int(m_var->GetSetpKind()) - 1, 0, 2);
        OnClass(kIst + cls);
        if (!m_intAdr) {
            Ref(kBlock).shown = false;
            Ref(kWord).shown = false;
        }
    } else {
        OnClass(kIst);
        // Type 14 is what TypeCode gives the string page without C-strings. A text count of 2
        // means last index 2, matching the three default lines.
        m_pending.reset(new CPrjVarString(m_name, 30, 1, 14, m_prj->GetTextPool()));
        m_pending->SetTxtCount(2);
        m_lists[kBitList] = {"", ""};
        typed = CVarAddress::Propose(*m_sps, *m_prj);
        m_bit = typed.bit;
    }
    // Without an address, typed stays default-constructed, and these fields are hidden above.
    Ref(kBlock).text = std::to_string(typed.block);
    Ref(kWord).text = std::to_string(typed.word);
    Ref(kBitNo).text = std::to_string(m_bit);
}

// Copies the variable's kind data into the page fields together with their edit limits, and its
// state texts into the lists.
void CDlgVarForm::FillFromVar(const CPrjVar& var)
{
    const int t = var.GetType();
    const bool option = m_prj->GetDWordVars() != 0;
    // Writes a number into a field and sets the field's character limit.
    const auto num = [this](int id, int64_t v, int limit) {
        Ref(id).text = std::to_string(v);
        Ref(id).limit = limit;
    };
    // Sizes the list to last + 1 lines. An index with no state text gets an empty line.
    const auto texts = [this, &var](int listId, int last) {
        auto& lines = m_lists[listId];
        lines.assign(size_t(last) + 1, "");
        for (int i = 0; i <= last; ++i)
            if (const char* s = var.GetStateTxt(i))
                lines[size_t(i)] = s;
    };
    // When recipe texts use the variable, the format radios, the double word boxes and the ASCII
    // length are disabled, so that its format and word count stay as they are. The message is
    // shown at once.
    if (const CPrjRcpTxtList* rcp = m_prj->GetRcpTxtList(); rcp && rcp->UsesVar(&var)) {
        for (const VfPage& p : kVfPages)
            Ref(p.radio).enabled = false;
        Ref(kBinDouble).enabled = false;
        Ref(kBcdDouble).enabled = false;
        Ref(kAsciiLen).enabled = false;
        ShowMessage(msg::kDieVariableWirdInRezepttexten);
    }
    if (VfBcd(t)) {
        num(kBcdDigits, var.GetExtByte0(), 1);
        num(kBcdMin, var.GetExtWord1(), 8);
        num(kBcdMax, var.GetExtWord2(), 8);
        Ref(kBcdHidden).checked = var.GetExtByte12() != 0;
        Ref(kBcdDouble).checked = vartype::IsBcdTwoWords(t);
        Ref(kBcdZeros).checked = t == vartype::kBcd01 || t == vartype::kBcd02;
    } else if (VfBinU(t) || VfBinS(t) || t == vartype::kIntBin2 || t == vartype::kIntBin02) {
        const bool sgn = VfBinS(t);
        num(kBinInt, var.GetExtByte0(), 2);
        num(kBinDec, var.GetExtByte1(), 1);
        SetSigned(sgn);
        // Unsigned types read the stored int32 as uint32, so -1 is shown as 4294967295.
        const auto lim = [&](int32_t v) { return sgn ? int64_t(v) : int64_t(uint32_t(v)); };
        num(kBinOrvMin, lim(var.GetExtWord1()), 11);
        num(kBinOrvMax, lim(var.GetExtWord2()), 11);
        Ref(kBinPlcMin).limit = 6;
        Ref(kBinPlcMax).limit = 6;
        // PLC limits are loaded only for scaled types or with the double word option. Otherwise
        // they keep the defaults written by SetSigned.
        if (vartype::IsScaledBin(t) || option) {
            num(kBinPlcMin, lim(var.GetExtWord3()), 6);
            num(kBinPlcMax, lim(var.GetExtWord4()), 6);
        }
        const bool dbl = vartype::IsTwoWordBin(t);
        Ref(kBinDouble).checked = dbl;
        Ref(kBinPlcMin).enabled = !(dbl && !option);
        Ref(kBinPlcMax).enabled = !(dbl && !option);
        Ref(kBinSign).checked = sgn;
        Ref(kBinZeros).checked = vartype::IsZeroFilledBin(t);
        Ref(kBinCalc).checked = vartype::IsCalcBin(t);
    } else if (t == vartype::kBit) {
        Ref(kBitNo).limit = 2;
        texts(kBitList, 1);
    } else if (vartype::IsStateSelection(t)) {
        Ref(kStrCount).limit = 3;
        // The list keeps at least three lines, while the count field shows the variable's real
        // last index, which may be lower.
        m_strLast = std::max(var.MaxStateIdx(), 2);
        texts(kStrList, var.MaxStateIdx());
        m_lists[kStrList].resize(size_t(m_strLast) + 1);
        Ref(kStrCount).text = std::to_string(var.MaxStateIdx());
        Ref(kStrCstring).checked = t == vartype::kCString || t == vartype::kIntCString;
        // For an internal string variable the address is hidden and the count is locked. The
        // string format and the Ist class are the only choices left enabled.
        if (VfIntStr(t)) {
            Ref(kGrpAdr).text = "intern";
            Ref(kStrCstring).text.clear();
            for (int id : {kBlock, kWord, kStrCstring, kInsert, kRemove})
                Ref(id).shown = false;
            Ref(kStrCount).enabled = false;
            for (int id : {kFmtBit, kFmtBin, kFmtTimer, kFmtBcd, kFmtAscii, kFmtWord, kFmtMc5, kSoll, kSollP})
                Ref(id).enabled = false;
        }
    } else if (t == vartype::kWordPlain || t == vartype::kWord) {
        // The form byte 0, 1 or 2 selects KM, KH or KY. Any larger value is capped at 2.
        OnWordForm(kWordKm + std::min<int>(var.GetExtByte0(), 2));
    } else if (t == vartype::kAscii) {
        // Two characters per word.
        num(kAsciiLen, 2 * var.WordCount(), 2);
    } else if (t == vartype::kTimer) {
        texts(kTimerList, 3);
    }
}

// Repeats the OnLeave bounds, but only for the fields of the current page. The bit range comes
// from the PLC parameters. The first failure shows the range message and moves the focus.
bool CDlgVarForm::CheckAdvised()
{
    struct Bound {
        int page, id;
        int64_t lo, hi;
    };
    std::vector<Bound> bounds = {{4, kBcdDigits, 1, 8}, {2, kBinInt, 1, 10}, {2, kBinDec, 0, 9}};
    const CVarAddress::Range bits = CVarAddress::TypedBitRange(*m_sps);
    bounds.push_back({0, kBitNo, bits.lo, bits.hi});
    for (const Bound& b : bounds) {
        if (b.page != m_page)
            continue;
        const std::optional<int64_t> v = VfNum(Text(b.id));
        if (!v || *v < b.lo || *v > b.hi)
            return FailWith(msg::kEingabewertMussZwischenUndLiegen, b.id, int(b.lo), int(b.hi));
    }
    // Checked above on the Bit page; the other pages keep no bit.
    m_bit = VfNum(Text(kBitNo)).value_or(0);
    return true;
}

// Longest line of the list in bytes, or 0 for an empty or unknown list.
int CDlgVarForm::LongestText(int listId) const
{
    size_t w = 0;
    for (const std::string& s : Lines(listId))
        w = std::max(w, s.size());
    return int(w);
}

// Checks the binary page. The integer and decimal digits together may be at most 10. The width is
// the digits, plus one for a decimal point, plus one for a sign: 5 integer and 2 decimal digits
// give 8, or 9 when signed.
bool CDlgVarForm::CheckBin(Inputs& in)
{
    // Both checked before, with the page's other bounds.
    in.binInt = int(VfNum(Text(kBinInt)).value_or(0));
    in.binDec = int(VfNum(Text(kBinDec)).value_or(0));
    const int d = in.binInt + in.binDec;
    if (d > 10)
        return Fail(msg::kDieGesamteStellenzahlEinerBINAER, kBinInt);
    in.width = d + (in.binDec > 0 ? 1 : 0);
    // m is the largest value with d digits. For d = 3 the ORV range is 0..999, or -999..999 when
    // signed. With d = 10, m exceeds 32 bits, and the comparisons below cap the range to the
    // 32-bit limits.
    const double m = std::pow(10.0, d) - 1;
    int64_t lo = 0, hi = 0;
    if (in.binSign) {
        in.width += 1;
        lo = m >= 2147483647.0 ? -2147483648LL : -int64_t(m);
        hi = m >= 2147483647.0 ? 2147483647LL : int64_t(m);
    } else {
        hi = m >= 4294967295.0 ? 4294967295LL : int64_t(m);
    }
    const std::optional<int64_t> orvMin = VfNum(Text(kBinOrvMin));
    const std::optional<int64_t> orvMax = VfNum(Text(kBinOrvMax));
    if (!orvMin || *orvMin < lo || *orvMin > hi)
        return Fail(msg::kDerORVMinimalwertIstMit, kBinOrvMin);
    if (!orvMax || *orvMax < lo || *orvMax > hi)
        return Fail(msg::kDerORVMaximalwertIstMit, kBinOrvMax);
    in.orvMin = *orvMin;
    in.orvMax = *orvMax;
    if (in.orvMin >= in.orvMax)
        return Fail(msg::kDerORVMaximalwertMussGroesser, kBinOrvMax);
    const bool option = m_prj->GetDWordVars() != 0;
    // Without the option a double word keeps no PLC limits. Both are set to 0 and the scaling
    // check is skipped.
    if (in.binDouble && !option) {
        in.plcMin = in.plcMax = 0;
        return true;
    }
    // One PLC word holds nothing beyond its 16 bits, a double word nothing
    // beyond its 32.
    const int64_t plo = in.binSign ? (in.binDouble ? -2147483648LL : -32768) : 0;
    const int64_t phi = in.binSign ? (in.binDouble ? 2147483647LL : 32767) : (in.binDouble ? 4294967295LL : 65535);
    for (const auto& [id, value] : {std::pair{kBinPlcMin, &in.plcMin}, std::pair{kBinPlcMax, &in.plcMax}}) {
        const std::optional<int64_t> v = VfNum(Text(id));
        if (!v || *v < plo || *v > phi)
            return FailWith(msg::kEingabewertMussZwischenUndLiegen, id, VfShown(plo), VfShown(phi));
        *value = *v;
    }
    if (in.plcMin >= in.plcMax)
        return Fail(msg::kDerSPSMaximalwertMussGroesser, kBinPlcMax);
    // Both spans are positive, since min < max was checked for both pairs. After ReduceFraction,
    // each span must fit 16 bits.
    uint32_t orv = uint32_t(in.orvMax - in.orvMin), plc = uint32_t(in.plcMax - in.plcMin);
    ReduceFraction(orv, plc);
    if (orv > 65535 || plc > 65535)
        return Fail(msg::kAngegebeneSkalierungIstNichtMoeglich, 0);
    return true;
}

// Per-page checks that fill the texts and the width in `in`. Every refusal returns through Fail,
// so nothing is written.
bool CDlgVarForm::CheckPage(Inputs& in)
{
    const int dev = m_prj->GetDevType();
    switch (m_page) {
    case 0: {
        in.texts = Lines(kBitList);
        // Exactly two texts; the width is the longer one. Two empty texts are refused.
        in.texts.resize(2);
        in.width = int(std::max(in.texts[0].size(), in.texts[1].size()));
        if (in.width == 0)
            return Fail(msg::kBitvariableMussMindestensEinZeichen, kBitList);
        return true;
    }
    case 1:
        in.texts = Lines(kStrList);
        in.width = LongestText(kStrList);
        if (in.width == 0)
            return Fail(msg::kStringvariableMussMindestensEinZeichen, kStrList);
        return true;
    case 2:
        return CheckBin(in);
    case 3: {
        in.texts = Lines(kTimerList);
        in.texts.resize(4);
        size_t w = 0;
        for (std::string& s : in.texts) {
            // On small panels an empty state becomes one space, so it still takes a place in the
            // row.
            if (s.empty() && VfSmallPanel(dev))
                s = " ";
            w = std::max(w, s.size());
        }
        if (w == 0)
            return Fail(msg::kAuspraegungMussMindestensEinZeichen, kTimerList);
        // Three characters beyond the longest text. For example, a longest text of 2 gives a width
        // of 5.
        in.width = int(w) + 3;
        return true;
    }
    case 4: {
        // The digits were checked before, with the page's other bounds.
        in.bcdDigits = int(VfNum(Text(kBcdDigits)).value_or(0));
        // Beyond any digit count: refused below with the field's message.
        in.bcdMin = VfNum(Text(kBcdMin)).value_or(-1);
        in.bcdMax = VfNum(Text(kBcdMax)).value_or(-1);
        if (in.bcdDigits > 4 && !Checked(kBcdDouble))
            return Fail(msg::kBeiMehrAls4BCD, kBcdDigits);
        // Largest value with the given digits: 4 digits give 9999.
        const int64_t m = int64_t(std::pow(10.0, in.bcdDigits)) - 1;
        // Unsigned comparisons: a negative value is beyond any digit count.
        if (in.bcdMin < 0 || in.bcdMin > m)
            return Fail(msg::kDerMinimalwertIstMitDer, kBcdMin);
        if (in.bcdMax < 0 || in.bcdMax > m)
            return Fail(msg::kDerMaximalwertIstMitDer, kBcdMax);
        if (in.bcdMin >= in.bcdMax)
            return Fail(msg::kDerMaximalwertMussGroesserAls, kBcdMax);
        in.width = in.bcdDigits;
        return true;
    }
    case 5:
        if (VfSmallPanel(dev) && m_var && m_prj->IsVarUsed(m_var))
            return Fail(msg::kASCIIFormatNichtMoeglichDa, 0);
        // The length already passed the 2..16 check in OnOk. Here it must also be even, because it
        // is stored as whole words.
        if (in.asciiLen % 2 != 0)
            return Fail(msg::kEsDarfNurEineGerade, kAsciiLen);
        in.width = in.asciiLen;
        return true;
    case 6:
        in.wordForm = Checked(kWordKh) ? 1 : Checked(kWordKy) ? 2 : 0;
        // Fixed widths per form: KM 17, KH 4, KY 7.
        in.width = in.wordForm == 0 ? 17 : in.wordForm == 1 ? 4 : 7;
        return true;
    default:
        // A width of 0 always passes the maximum width check.
        in.width = 0;
        return true;
    }
}

// Checks in order: the advised bounds, the address (typed, then the even-address rule, then the
// stored form), the page's word count, the driver items at that address, the page checks and the
// width. Only then does Apply write. It returns true when the input was accepted, even if nothing
// changed; m_changed tells which.
bool CDlgVarForm::OnOk()
{
    m_focus = 0;
    m_changed = false;
    if (!m_handed || !m_prj || !m_sps)
        return false;
    if (!CheckAdvised())
        return false;
    Inputs in;
    // Address as typed, its even-address rule, then the stored form.
    const bool isBit = m_page == 0 && !m_internal;
    if (m_intAdr) {
        const bool blockShown = CVarAddress::BlockShown(m_sps->GetSpsType());
        // When the block field is hidden, the block counts as 0.
        const std::optional<int64_t> block = blockShown ? VfNum(Text(kBlock)) : std::optional<int64_t>(0);
        const std::optional<int64_t> word = VfNum(Text(kWord));
        if (!block || !word)
            return FailWith(msg::kEingabewertMussZwischenUndLiegen, block ? kWord : kBlock, 0, 65535);
        const VarTypedAdr typed{*block, *word, m_bit};
        const VarAdrCheck even = CVarAddress::CheckEven(*m_sps, typed.word, m_internal, isBit);
        if (!even.Ok())
            return Fail(even.msg, even.focus);
        const VarStoredAdr stored = CVarAddress::Stored(*m_sps, typed, isBit);
        in.storedAdr = stored.adr;
        in.storedBit = stored.bit;
    }
    // Words of the variable and the page's own inputs.
    switch (m_page) {
    case 2:
        in.binDouble = Checked(kBinDouble);
        in.binSign = Checked(kBinSign);
        in.words = in.binDouble ? 2 : 1;
        break;
    case 4:
        in.words = Checked(kBcdDouble) ? 2 : 1;
        break;
    case 5:
        // Clamping before the int conversion keeps large numbers from overflowing. Unreadable text
        // becomes -1 and is refused.
        in.asciiLen = int(std::clamp<int64_t>(VfNum(Text(kAsciiLen)).value_or(-1), -1, 99));
        if (in.asciiLen < 2 || in.asciiLen > 16)
            return FailWith(msg::kEingabewertMussZwischenUndLiegen, kAsciiLen, 2, 16);
        in.words = in.asciiLen / 2;
        break;
    case 1:
        // A count of 256 or more is set to 255 and refused with the focus only, so it can be
        // looked at before CountLeft runs.
        if (VfNum(Text(kStrCount)).value_or(0) >= 256) {
            Ref(kStrCount).text = "255";
            return Fail(0, kStrCount);
        }
        // CountLeft may have asked about deleting lines. A No keeps the dialog open with the focus
        // on the count.
        if (!CountLeft())
            return Fail(0, kStrCount);
        break;
    default:
        break;
    }
    LogLine(kLogDebug, "%d Worte benutzt", in.words);
    if (m_intAdr) {
        // Checks the driver items covered by in.words words from the stored address, for the
        // chosen class.
        in.items = CVarAddress::CheckItems(*m_sps, in.storedAdr, in.words, m_cls, m_internal);
        if (!in.items.Ok()) {
            // This message alone takes the address text as an argument.
            if (in.items.msg == msg::kAddresseStehtNichtFuerVariable)
                return FailWith(msg::kAddresseStehtNichtFuerVariable, in.items.focus, in.items.adrText.c_str());
            return Fail(in.items.msg, in.items.focus);
        }
        in.wordNo = int(CVarAddress::WordNo(*m_sps, in.storedAdr));
    }
    if (!CheckPage(in))
        return false;
    if (in.width > m_maxWidth)
        return Fail(msg::kDieMaxZeilenlaengeWurdeIn, 0);
    // A message word in use is reported, but the input is not refused.
    if (in.items.msgWord)
        ShowMessage(msg::kAngelegteVariableBenutztMeldewort);

    // The project is marked modified and the view redrawn only when Apply changed something.
    m_changed = Apply(in);
    if (m_changed) {
        m_prj->SetModified(true);
        LogLine(kLogDebug, "CDlgVar Vardata changed !");
        if (m_view)
            m_view->RedrawParts(2);
    } else {
        LogLine(kLogDebug, "CDlgVar Vardata NOT changed !");
    }
    return true;
}

// An existing internal variable keeps its type; every other case takes the type from the page.
int CDlgVarForm::NewType() const
{
    return m_internal && m_var ? m_var->GetType() : TypeCode();
}

// Tells whether the existing object can take the new values as it is. It must be of the same kind
// family with the same layout: digits, integer and decimal places, width, word form or ASCII
// length. For example, a 4-digit BCD variable made 6-digit does not fit and is rebuilt. So does
// unsigned binary made signed.
bool CDlgVarForm::InPlaceFits(const Inputs& in, const CPrjVar& var) const
{
    const int o = var.GetType(), n = NewType();
    if (VfBcd(o))
        return VfBcd(n) && in.bcdDigits == var.GetExtByte0();
    if (VfBinU(o) || VfBinS(o))
        return (VfBinU(o) ? VfBinU(n) : VfBinS(n)) && in.binInt == var.GetExtByte0() && in.binDec == var.GetExtByte1();
    if (o == 12)
        return n == 12 && in.width == var.GetWidth();
    if (o == 14 || o == 26)
        return (n == 14 || n == 26) && in.width == var.GetWidth();
    if (o == 36)
        return n == 36 && in.width == var.GetWidth();
    // An internal string variable only has to keep its width.
    if (VfIntStr(o))
        return in.width == var.GetWidth();
    if (o == 32)
        return n == 32;
    if (o == 33)
        return n == 33 && in.wordForm == var.GetExtByte0();
    if (o == 34)
        return n == 34 && in.asciiLen == 2 * var.WordCount();
    // Types 250 and 251 always fit; any other type that reaches here never does.
    return o == 250 || o == 251;
}

namespace {

// Old types whose kind the dialog cannot rebuild change nothing.
bool VfReplaceable(int oldType)
{
    // Only these old types and internal strings may be rebuilt. For any other type that does not
    // fit, Apply changes nothing.
    return VfBcd(oldType) || VfBinU(oldType) || VfBinS(oldType) ||
           VfIn(oldType, {vartype::kBit, vartype::kString, vartype::kCString, vartype::kWordPlain, vartype::kWord,
                          vartype::kAscii, vartype::kTimer});
}

} // namespace

// set writes a value only when it differs and then marks the variable changed. The address change
// comes first: the old driver item is released unless it is a system item, and the new address is
// put in use.
bool CDlgVarForm::ApplyInPlace(const Inputs& in, CPrjVar& var)
{
    bool changed = false;
    const auto set = [&changed](auto get, auto want, auto put) {
        if (get != want) {
            put();
            changed = true;
        }
    };
    if (m_intAdr && var.GetAdr() != in.wordNo) {
        const uint16_t oldNo = static_cast<uint16_t>(var.GetAdr());
        var.SetAdr(int16_t(in.wordNo));
        // The item is looked up by the old number saved before SetAdr.
        const CDrvParItem* old = m_sps->GetItems().FindItem(oldNo);
        if (!old || old->GetKind() != CDrvParItem::KindSys)
            m_sps->ReleaseItem(oldNo);
        m_sps->UseItem(var);
        changed = true;
    }
    // Internal variables keep their type; the others take the page's type code.
    const int type = m_internal ? var.GetType() : TypeCode();
    set(var.GetType(), type, [&] { var.SetType(uint8_t(type)); });
    const auto text = [&](int i, const std::string& s) {
        const char* cur = var.GetStateTxt(i);
        set(std::string(cur ? cur : ""), s, [&] { var.SetStateTxt(i, s.c_str()); });
    };
    if (VfBcd(type)) {
        set(int64_t(var.GetExtWord1()), in.bcdMin, [&] { var.SetExtWord1(int32_t(in.bcdMin)); });
        set(int64_t(var.GetExtWord2()), in.bcdMax, [&] { var.SetExtWord2(int32_t(in.bcdMax)); });
        auto* bcd = static_cast<CPrjVarBcd*>(&var);
        set(bcd->GetExtByte12() != 0, Checked(kBcdHidden), [&] { bcd->SetFlag(Checked(kBcdHidden) ? 1 : 0); });
    } else if (VfBinU(type) || VfBinS(type)) {
        // With the scalable double word the PLC limits of two words are as
        // real as those of one; only without it do they go as 0.
        const bool keepPlc = !in.binDouble || m_prj->GetDWordVars() != 0;
        const int32_t pMin = keepPlc ? int32_t(in.plcMin) : 0, pMax = keepPlc ? int32_t(in.plcMax) : 0;
        set(var.GetExtWord1(), int32_t(in.orvMin), [&] { var.SetExtWord1(int32_t(in.orvMin)); });
        set(var.GetExtWord2(), int32_t(in.orvMax), [&] { var.SetExtWord2(int32_t(in.orvMax)); });
        set(var.GetExtWord3(), pMin, [&] { var.SetExtWord3(pMin); });
        set(var.GetExtWord4(), pMax, [&] { var.SetExtWord4(pMax); });
    } else if (type == vartype::kBit) {
        auto& bit = static_cast<CPrjVarBit&>(var);
        set(int64_t(bit.GetBitNr()), in.storedBit, [&] { bit.SetBitNr(uint32_t(in.storedBit)); });
        text(0, in.texts[0]);
        text(1, in.texts[1]);
    } else if (type == vartype::kString || type == vartype::kCString || VfIntStr(type)) {
        // The text count is set through whichever string class the object is, so that indices up
        // to `last` exist before the texts are written.
        const int last = int(in.texts.size()) - 1;
        if (var.MaxStateIdx() != last) {
            if (auto* s = dynamic_cast<CPrjVarString*>(&var))
                s->SetTxtCount(last);
            else if (auto* is = dynamic_cast<CPrjIntVarStr*>(&var))
                is->SetTxtCount(last);
            changed = true;
        }
        for (int i = 0; i <= last; ++i)
            text(i, in.texts[size_t(i)]);
    } else if (type == vartype::kWord) {
        auto& word = static_cast<CPrjVarWord&>(var);
        set(int(word.GetExtByte0()), in.wordForm, [&] { word.SetForm(uint8_t(in.wordForm)); });
    } else if (type == vartype::kTimer) {
        for (int i = 0; i < 4; ++i)
            text(i, in.texts[size_t(i)]);
    }
    // Internal variables keep their setpoint kind.
    if (!m_internal) {
        const uint8_t kind = uint8_t(m_cls + 1);
        set(var.GetSetpKind(), kind, [&] { var.SetSetpKind(kind); });
    }
    return changed;
}

// Builds a new object of the kind given by NewType. An existing variable keeps its name, and an
// internal one gets address -1. Types with no branch here give null, and Apply then writes
// nothing.
std::unique_ptr<CPrjVar> CDlgVarForm::Build(const Inputs& in)
{
    const int type = NewType();
    // A new variable's name passes the rule every typed name passes, so that
    // the project file it is written into loads again.
    const std::string name = m_var ? m_var->GetName() : FilterTypedNameBytes(m_name);
    const int16_t adr = m_internal ? int16_t(-1) : int16_t(in.wordNo);
    const uint8_t kind = m_internal && m_var ? m_var->GetSetpKind() : uint8_t(m_cls + 1), t = uint8_t(type);
    CTextPool* pool = m_prj->GetTextPool();
    const auto texts = [&in](CPrjVar& var) {
        for (size_t i = 0; i < in.texts.size(); ++i)
            var.SetStateTxt(int(i), in.texts[i].c_str());
    };
    const bool keepPlc = !in.binDouble || m_prj->GetDWordVars() != 0;
    const int32_t pMin = keepPlc ? int32_t(in.plcMin) : 0, pMax = keepPlc ? int32_t(in.plcMax) : 0;
    std::unique_ptr<CPrjVar> var;
    if (VfBcd(type)) {
        var = std::make_unique<CPrjVarBcd>(name, adr, kind, t, uint8_t(in.bcdDigits), int32_t(in.bcdMin),
                                           int32_t(in.bcdMax), Checked(kBcdHidden) ? 1 : 0);
    } else if (VfBinU(type)) {
        var = std::make_unique<CPrjVarBin>(name, adr, kind, t, uint8_t(in.binInt), uint8_t(in.binDec),
                                           int32_t(in.orvMin), int32_t(in.orvMax), pMin, pMax);
    } else if (VfBinS(type)) {
        var = std::make_unique<CPrjVarVbin>(name, adr, kind, t, uint8_t(in.binInt), uint8_t(in.binDec),
                                            int32_t(in.orvMin), int32_t(in.orvMax), pMin, pMax);
    } else if (type == vartype::kBit) {
        var = std::make_unique<CPrjVarBit>(name, adr, kind, t, uint32_t(in.storedBit), pool);
        texts(*var);
    } else if (type == vartype::kString || type == vartype::kCString) {
        std::unique_ptr<CPrjVarString> s;
        // A new string variable reuses the object made in Open and takes it over from m_pending,
        // which is empty afterwards.
        if (m_pending && !m_var) {
            s.reset(m_pending.release());
            s->SetAdr(adr);
            s->SetSetpKind(kind);
            s->SetType(t);
        } else {
            s = std::make_unique<CPrjVarString>(name, adr, kind, t, pool);
        }
        // The text count is the last index, one less than the number of texts.
        s->SetTxtCount(int(in.texts.size()) - 1);
        texts(*s);
        var = std::move(s);
    } else if (type == vartype::kWord) {
        var = std::make_unique<CPrjVarWord>(name, adr, kind, t, uint8_t(in.wordForm));
    } else if (type == vartype::kAscii) {
        var = std::make_unique<CPrjVarAscii>(name, adr, kind, t, uint8_t(in.asciiLen / 2));
    } else if (type == vartype::kTimer) {
        var = std::make_unique<CPrjVarTimer>(name, adr, kind, t, pool);
        texts(*var);
    } else if (const auto* old = dynamic_cast<const CPrjIntVarStr*>(m_var); old && VfIntStr(type)) {
        auto s = std::make_unique<CPrjIntVarStr>(name, old->GetFlags(), kind, t, int16_t(old->GetExtWord0()),
                                                 old->GetExtWord1(), pool);
        s->SetOrigName(old->GetOrigName());
        s->SetTxtCount(int(in.texts.size()) - 1);
        s->SetAttr32(old->GetAttr32());
        texts(*s);
        var = std::move(s);
    }
    return var;
}

// The only method that writes to the project. Widen is applied to the driver items first. An
// existing variable is edited in place when it fits, or else replaced by a rebuilt one. A new
// variable is inserted. The driver items are bound at the end in every case.
bool CDlgVarForm::Apply(const Inputs& in)
{
    CVarAddress::Widen(in.items);
    bool changed = false;
    if (m_var) {
        LogLine(kLogDebug, "Vorhandene Variable wurde bearbeitet");
        if (InPlaceFits(in, *m_var)) {
            changed = ApplyInPlace(in, *m_var);
        } else if ((VfReplaceable(m_var->GetType()) || VfIntStr(m_var->GetType())) && m_bundle->charSet) {
            std::unique_ptr<CPrjVar> made = Build(in);
            if (made) {
                const uint16_t oldNo = static_cast<uint16_t>(m_var->GetAdr());
                CPrjVar* fresh = made.release();
                m_prj->ReplaceVar(m_var, fresh);
                // The rebuilt object is released from its unique_ptr, passed to ReplaceVar, and
                // becomes m_var.
                m_var = fresh;
                const CDrvParItem* item = m_sps->GetItems().FindItem(oldNo);
                // A system word is only used: no other variable's use moves.
                if (m_intAdr && item && item->GetKind() == CDrvParItem::KindSys)
                    m_sps->UseItem(*fresh);
                else if (m_intAdr)
                    m_sps->MoveItemUse(oldNo, *fresh);
                changed = true;
            }
        }
    } else {
        LogLine(kLogDebug, "Neue Variable wurde bearbeitet");
        std::unique_ptr<CPrjVar> made = Build(in);
        if (made) {
            // The raw pointer is taken before the move, so that UseItem can reach the inserted
            // object.
            CPrjVar* fresh = made.get();
            // The driver item is put in use only when insertion succeeded and the project has a
            // variable list.
            if (m_prj->InsVar(std::move(made)) >= 0 && m_prj->GetVarList() != nullptr) {
                m_sps->UseItem(*fresh);
                changed = true;
            }
        }
    }
    // A newly inserted variable leaves m_var null, so only an edited or replaced variable renames
    // its item and becomes the current variable.
    if (m_var) {
        m_sps->SetItemName(*m_var);
        m_prj->SetCurVar(m_var->GetName());
    }
    m_prj->BindVarItems();
    return changed;
}

} // namespace orv
