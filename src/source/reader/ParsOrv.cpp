// The project source parser's frame: description, header and statement loop,
// with the first error ending the parse.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharSet.h"
#include "model/core/CheckedFormat.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/SpsDef.h"
#include "model/project/SpsPar.h"
#include "model/core/SourceEdit.h"
#include "source/reader/OrvModels.h"
#include "source/reader/PanelRefusals.h"
#include "source/reader/SrcKeywords.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <optional>
#include <span>
#include <utility>

namespace orv {

namespace {

// The family flags that the character tests of quoted texts get: the low
// byte for the 043 family panels, the high byte for the 118 family.
uint16_t FamilyFlagsOf(uint16_t srcType)
{
    const PanelRow* row = FindPanel(srcType);
    return row ? row->textCharFlags : 0;
}

std::string_view SkipBelow33(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 33)
        ++i;
    return line.substr(i);
}

// A description line gets a line break before every 77th character.
constexpr size_t kDescrBreak = 77;

} // namespace

CParsOrv::CParsOrv(const std::string& fileName, bool load, const PrjBundle& bundle, ParseCancelFn cancel)
    : CParser(fileName, ErrOpen),
      m_prj(bundle.prjData),
      m_sps(bundle.spsPar),
      m_drvCfg(bundle.drvCfg),
      m_charSet(bundle.charSet),
      m_load(load),
      m_family(FamilyFlagsOf(m_prj != nullptr ? m_prj->GetSrcDevType() : 0)),
      m_cancel(std::move(cancel))
{
    if (m_load && m_prj != nullptr && m_prj->GetHistTxtList() != nullptr) {
        if (auto* hist = static_cast<CHistTxt*>(m_prj->GetHistTxtList()->GetTemplate()))
            m_prj->DelHistTxt(hist);
    }
}

CParsOrv::~CParsOrv() = default;

PanelType CParsOrv::Cur() const
{
    return m_prj->GetPanel();
}

PanelType CParsOrv::Src() const
{
    return PanelType(m_prj->GetSrcDevType(), false);
}

int CParsOrv::DspWidth() const
{
    return Facts().narrow ? 20 : 40;
}

const CParsOrv::PanelFacts& CParsOrv::Facts() const
{
    // Asked for every text row: the answer kept is checked here, and learnt
    // apart, so that the check saves no registers it does not use.
    if (m_facts.known && m_facts.devType == m_prj->GetDevType() && m_facts.variant == m_prj->GetVariant() &&
        m_facts.srcDevType == m_prj->GetSrcDevType())
        return m_facts;
    return LearnFacts();
}

const CParsOrv::PanelFacts& CParsOrv::LearnFacts() const
{
    const PanelType cur = Cur();
    const PanelType src = Src();
    m_facts = {m_prj->GetDevType(), m_prj->GetVariant(),        m_prj->GetSrcDevType(), true,
               cur.IsNarrow(),      cur.InFamily(Family::F706), src.IsNarrow(),         src.InFamily(Family::F043)};
    return m_facts;
}

bool CParsOrv::ReadLine()
{
    const bool got = CParser::ReadLine();
    const uint16_t line = GetLineNo();
    if (line % 20 == 0 && line != m_lastPolled && m_cancel && !m_cancelled) {
        m_lastPolled = line;
        if (m_cancel(line)) {
            m_cancelled = true;
            ResetContext();
            ClearProject();
            SetError(ErrCancelled);
        }
    }
    return got;
}

// --- Errors -----------------------------------------------------------------

void CParsOrv::ReportError(uint16_t state, const std::string& text, std::string_view logPrefix)
{
    if (GetError() != 0)
        return;
    SetError(state);
    m_errorText = text;
    LogAppend(kLogErrors, std::string(logPrefix) + text);
}

StepResult CParsOrv::SignError(char c)
{
    Rewind();
    ReportError(ErrSyntax, FormatText("%s '%c' %s", resErrorText(xerr::kZeichen), c, resErrorText(xerr::kErwartet)),
                "ERROR Sign:");
    return StepResult::Failed;
}

StepResult CParsOrv::KeywordError(std::string_view keyword)
{
    Rewind();
    const std::string kw(keyword);
    ReportError(
        ErrSyntax,
        FormatText("%s '%s' %s", resErrorText(xerr::kSchluesselwort), kw.c_str(), resErrorText(xerr::kErwartet)),
        "ERROR Keyword:");
    return StepResult::Failed;
}

StepResult CParsOrv::TextError(const std::string& text)
{
    Rewind();
    ReportError(ErrSyntax, text, "ERROR:");
    return StepResult::Failed;
}

StepResult CParsOrv::XError(uint16_t n)
{
    if (GetError() != 0 && GetError() != ErrXError)
        return StepResult::Failed;
    m_errorText.clear();
    if (GetError() == 0) {
        SetError(ErrXError, n);
        Rewind();
    }
    LogLine(kLogDebug, "Parser xerror:%d", n);
    LogAppend(kLogErrors, XErrorText(n));
    return StepResult::Failed;
}

std::string CParsOrv::XErrorText(uint16_t n) const
{
    // The panels of the 118 family share one text that names the panel.
    if (n == 546) {
        const PanelRow* row = Cur().Row();
        const char* name = !row ? "" : row->nameText != 0 ? ResourceTXT(row->nameText) : row->name;
        return CheckedFormat(resErrorText(n), name);
    }
    return resErrorText(n);
}

// --- Description --------------------------------------------------------------

void CParsOrv::ReadDescription()
{
    if (m_prj == nullptr || GetError() != 0)
        return;
    try {
        ReadDescriptionLines();
    } catch (const std::bad_alloc&) {
        SetError(ErrMemory);
    }
}

void CParsOrv::ReadDescriptionLines()
{
    if (m_load)
        m_prj->SetDescr("");
    bool block = false;
    for (;;) {
        ReadLine();
        if (m_cancelled)
            return;
        const std::string_view text = SkipBelow33(GetLine());
        if (!StartsWith(text, kw::kDescriptionEnd)) {
            if (StartsWith(text, kw::kDescription)) {
                block = true;
                break;
            }
            if (OrvModelAt(text) != 0 || OrvOldModelAt(text))
                break;
        }
        if (IsEof())
            break;
    }
    if (!block) {
        RestartFile();
        return;
    }
    // Nothing limits a description: the writer writes it verbatim and the
    // project may carry a long one, so it is read whole.
    std::string descr;
    for (;;) {
        if (IsEof()) {
            static_cast<void>(KeywordError(kw::kDescriptionEnd));
            return;
        }
        ReadLine();
        if (m_cancelled)
            return;
        const std::string_view line = GetLine();
        if (StartsWith(SkipBelow33(line), kw::kDescriptionEnd))
            break;
        if (IsEof() && line.empty()) {
            static_cast<void>(KeywordError(kw::kDescriptionEnd));
            return;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0 && i % kDescrBreak == 0)
                descr += "\r\n";
            descr += line[i];
        }
        descr += "\r\n";
    }
    if (m_load)
        m_prj->SetDescr(descr);
}

// --- Parse ----------------------------------------------------------------------

void CParsOrv::Parse()
{
    if (m_prj == nullptr || m_sps == nullptr || GetError() != 0)
        return;
    try {
        m_state = StateHeader;
        StepResult result = StepResult::Done;
        while (result == StepResult::Done && m_state != StateDone && !IsEof()) {
            ReadLine();
            if (m_cancelled)
                return;
            if (!AtSeparator())
                result = Step();
        }
        // A file that ends early gets the error of the step it was in.
        if (result == StepResult::Done && m_state != StateDone) {
            ReadLine();
            if (m_cancelled)
                return;
            result = Step();
        }
        m_parseFailed = result == StepResult::Failed;
    } catch (const std::bad_alloc&) {
        ResetContext();
        SetError(ErrMemory);
    }
}

StepResult CParsOrv::Step()
{
    switch (m_state) {
    case StateHeader:
        return StepHeader();
    case StateBegin:
        if (!ExpectKeyword(kw::kBegin))
            return KeywordError(kw::kBegin);
        m_state = StateStatements;
        return StepResult::Done;
    case StateStatements:
        return Dispatch();
    default:
        return StepResult::Done;
    }
}

StepResult CParsOrv::StepHeader()
{
    for (const PanelRow& row : PanelRows()) {
        if (ExpectKeyword(row.sourceKeyword)) {
            m_state = StateBegin;
            return StepResult::Done;
        }
    }
    for (const auto kw : kOrvOldModels) {
        if (ExpectKeyword(kw)) {
            m_state = StateBegin;
            return StepResult::Done;
        }
    }
    if (const uint16_t missing = PanelRefusal(Refused::Header, Cur()))
        return XError(missing);
    // Any other panel takes the line as its header.
    m_state = StateBegin;
    return StepResult::Done;
}

constexpr CParsOrv::Handler CParsOrv::HandlerOf(SrcStatement statement)
{
    switch (statement) {
    case SrcStatement::Char:
        return &CParsOrv::DoChar;
    case SrcStatement::CycleTime:
        return &CParsOrv::DoCycleTime;
    case SrcStatement::ComList:
        return &CParsOrv::DoComList;
    case SrcStatement::DefOpText:
        return &CParsOrv::DoDefOpText;
    case SrcStatement::DefMsgText:
        return &CParsOrv::DoDefMsgText;
    case SrcStatement::DefRecText:
        return &CParsOrv::DoDefRecText;
    case SrcStatement::DefHistText:
        return &CParsOrv::DoDefHistText;
    case SrcStatement::DefHlpText:
        return &CParsOrv::DoDefHlpText;
    case SrcStatement::DefOpPrnText:
        return &CParsOrv::DoDefOpPrnText;
    case SrcStatement::DefMsgPrnText:
        return &CParsOrv::DoDefMsgPrnText;
    case SrcStatement::DMode:
        return &CParsOrv::DoDMode;
    case SrcStatement::DefSoftkey:
        return &CParsOrv::DoDefSoftkey;
    case SrcStatement::DataSize:
        return &CParsOrv::DoDataSize;
    case SrcStatement::Formular:
        return &CParsOrv::DoFormular;
    case SrcStatement::HistText:
        return &CParsOrv::DoHistText;
    case SrcStatement::HlpText:
        return &CParsOrv::DoHlpText;
    case SrcStatement::InternVar:
        return &CParsOrv::DoInternVar;
    case SrcStatement::Menu:
        return &CParsOrv::DoMenu;
    case SrcStatement::MultiExt:
        return &CParsOrv::DoMultiExt;
    case SrcStatement::MsgText:
        return &CParsOrv::DoMsgText;
    case SrcStatement::MsgPrnText:
        return &CParsOrv::DoMsgPrnText;
    case SrcStatement::MsgMode:
        return &CParsOrv::DoMsgMode;
    case SrcStatement::OpText:
        return &CParsOrv::DoOpText;
    case SrcStatement::OpPrnText:
        return &CParsOrv::DoOpPrnText;
    case SrcStatement::PosPrnStatus:
        return &CParsOrv::DoPosPrnStatus;
    case SrcStatement::PosDateTime:
        return &CParsOrv::DoPosDateTime;
    case SrcStatement::PosRecBlock:
        return &CParsOrv::DoPosRecBlock;
    case SrcStatement::PrMode:
        return &CParsOrv::DoPrMode;
    case SrcStatement::PrChar:
        return &CParsOrv::DoPrChar;
    case SrcStatement::PrInit:
        return &CParsOrv::DoPrInit;
    case SrcStatement::RecText:
        return &CParsOrv::DoRecText;
    case SrcStatement::RecipeSize:
        return &CParsOrv::DoRecipeSize;
    case SrcStatement::Softkey:
        return &CParsOrv::DoSoftkey;
    case SrcStatement::Timer:
        return &CParsOrv::DoTimer;
    case SrcStatement::Var:
        return &CParsOrv::DoVar;
    // Those tried before the first letter decides.
    case SrcStatement::Action:
        return &CParsOrv::DoAction;
    case SrcStatement::And:
    case SrcStatement::Or:
    case SrcStatement::Write:
        return &CParsOrv::DoSkOp;
    case SrcStatement::HText:
        return &CParsOrv::DoHText;
    case SrcStatement::Node:
        return &CParsOrv::DoNode;
    case SrcStatement::Plc:
        return &CParsOrv::DoPlc;
    case SrcStatement::PrnText:
        return &CParsOrv::DoPrnText;
    case SrcStatement::Schedule:
        return &CParsOrv::DoSchedule;
    case SrcStatement::SchedWeek:
        return &CParsOrv::DoSchedWeek;
    case SrcStatement::State:
        return &CParsOrv::DoState;
    case SrcStatement::Text:
        return &CParsOrv::DoText;
    case SrcStatement::Word:
        return &CParsOrv::DoWord;
    // END ends every chain; BEGIN is no statement here.
    case SrcStatement::Begin:
    case SrcStatement::End:
        return nullptr;
    }
    return nullptr;
}

StepResult CParsOrv::Dispatch()
{
    // The statements tried before the first letter decides, each with what
    // it does on a line that is not its own: the open variable's states
    // end, an open text must have its first row, and so on.
    struct Anywhere {
        Handler handler;
        Handler notMine;
    };
    static constexpr std::array<Anywhere, 11> kAnywhere{{
        {&CParsOrv::DoAction, nullptr},
        {&CParsOrv::DoSkOp, nullptr},
        {&CParsOrv::DoState, &CParsOrv::NotStateLine},
        {&CParsOrv::DoPlc, &CParsOrv::NotPlcLine},
        {&CParsOrv::DoWord, nullptr},
        {&CParsOrv::DoText, &CParsOrv::MissingRowText},
        {&CParsOrv::DoHText, &CParsOrv::MissingRowHText},
        {&CParsOrv::DoPrnText, &CParsOrv::MissingRowPrnText},
        {&CParsOrv::DoNode, &CParsOrv::MissingNodeOrKey},
        {&CParsOrv::DoSchedule, nullptr},
        {&CParsOrv::DoSchedWeek, nullptr},
    }};
    // For each statement, how many of them stand before its own handler:
    // all of them for a statement that is not among them. Worked out once at
    // the first call: not every build of the compiler compares member
    // function pointers in a constant expression.
    static_assert(static_cast<size_t>(SrcStatement::Write) + 1 == kSrcStatements.size());
    static const std::array<uint8_t, kSrcStatements.size()> kPassed = [] {
        std::array<uint8_t, kSrcStatements.size()> passed{};
        for (const SrcStatementKeyword& k : kSrcStatements) {
            size_t i = 0;
            while (i < kAnywhere.size() && kAnywhere[i].handler != HandlerOf(k.statement))
                ++i;
            passed[static_cast<size_t>(k.statement)] = static_cast<uint8_t>(i);
        }
        return passed;
    }();
    // The word is read once and looked up once. A known word is no other
    // statement's keyword and has none as its prefix (every keyword these
    // handlers test is in the table, none a prefix of another), so the
    // handlers before its own would only fail their keyword test: they are
    // passed over with the skip and mark of that test, and what each does
    // on a line not its own (which never moves the position when the line
    // is not its own either). From its own handler on, and for any other
    // word, they are tried in turn, as keywords match on their length
    // ("VARX" is read as VAR).
    const std::string_view word = WordAhead();
    const std::optional<SrcStatement> statement = FindSrcStatement(word);
    const Handler own = statement ? HandlerOf(*statement) : nullptr;
    const size_t passed = statement ? kPassed[static_cast<size_t>(*statement)] : 0;
    if (passed > 0) {
        SkipBelow(33);
        Mark();
    }
    // The table is walked at compile time: each handler is then called
    // directly, not through a pointer that changes from entry to entry.
    StepResult result = StepResult::NotMine;
    const auto tryEntry = [&]<size_t I>() {
        constexpr Anywhere a = kAnywhere[I];
        if (I >= passed)
            result = (this->*a.handler)();
        else if (a.notMine != nullptr)
            result = (this->*a.notMine)();
        return result != StepResult::NotMine;
    };
    const bool taken = [&]<size_t... I>(std::index_sequence<I...>)
    {
        return (tryEntry.template operator()<I>() || ...);
    }
    (std::make_index_sequence<kAnywhere.size()>{});
    if (taken)
        return result;
    // The statements by their first letter, in the order they are tried.
    static constexpr Handler kC[] = {&CParsOrv::DoChar, &CParsOrv::DoCycleTime, &CParsOrv::DoComList};
    static constexpr Handler kD[] = {&CParsOrv::DoDefOpText,     &CParsOrv::DoDefMsgText, &CParsOrv::DoDefRecText,
                                     &CParsOrv::DoDefHistText,   &CParsOrv::DoDefHlpText, &CParsOrv::DoDefOpPrnText,
                                     &CParsOrv::DoDefMsgPrnText, &CParsOrv::DoDMode,      &CParsOrv::DoDefSoftkey,
                                     &CParsOrv::DoDataSize};
    static constexpr Handler kF[] = {&CParsOrv::DoFormular, &CParsOrv::DoFuncKey};
    static constexpr Handler kH[] = {&CParsOrv::DoHistText, &CParsOrv::DoHlpText};
    static constexpr Handler kI[] = {&CParsOrv::DoInternVar};
    static constexpr Handler kM[] = {&CParsOrv::DoMenu, &CParsOrv::DoMultiExt, &CParsOrv::DoMsgText,
                                     &CParsOrv::DoMsgPrnText, &CParsOrv::DoMsgMode};
    static constexpr Handler kO[] = {&CParsOrv::DoOpText, &CParsOrv::DoOpPrnText};
    static constexpr Handler kP[] = {&CParsOrv::DoPosPrnStatus, &CParsOrv::DoPosDateTime, &CParsOrv::DoPosRecBlock,
                                     &CParsOrv::DoPrMode,       &CParsOrv::DoPrChar,      &CParsOrv::DoPrInit};
    static constexpr Handler kR[] = {&CParsOrv::DoRecText, &CParsOrv::DoRecipeSize};
    static constexpr Handler kS[] = {&CParsOrv::DoSoftkey};
    static constexpr Handler kT[] = {&CParsOrv::DoTimer};
    static constexpr Handler kV[] = {&CParsOrv::DoVar};
    // A capital, as nearly every statement begins, is its own upper case
    // in every locale: the locale is asked only for other bytes.
    const auto lead = word.empty() ? '\0' : word[0];
    const char first =
        lead >= 'A' && lead <= 'Z' ? lead : static_cast<char>(std::toupper(static_cast<unsigned char>(lead)));
    std::span<const Handler> handlers;
    switch (first) {
    case 'C':
        handlers = kC;
        break;
    case 'D':
        handlers = kD;
        break;
    case 'F':
        handlers = kF;
        break;
    case 'H':
        handlers = kH;
        break;
    case 'I':
        handlers = kI;
        break;
    case 'M':
        handlers = kM;
        break;
    case 'O':
        handlers = kO;
        break;
    case 'P':
        handlers = kP;
        break;
    case 'R':
        handlers = kR;
        break;
    case 'S':
        handlers = kS;
        break;
    case 'T':
        handlers = kT;
        break;
    case 'V':
        handlers = kV;
        break;
    default:
        break;
    }
    // A known word goes straight to its handler: the ones before it would
    // only have found that the word is not theirs.
    size_t from = 0;
    if (const auto at = std::find(handlers.begin(), handlers.end(), own); own != nullptr && at != handlers.end())
        from = static_cast<size_t>(at - handlers.begin());
    for (const Handler h : handlers.subspan(from)) {
        const StepResult result = (this->*h)();
        if (result != StepResult::NotMine)
            return result;
    }
    return DoEnd();
}

StepResult CParsOrv::DoEnd()
{
    if (!ExpectKeyword(kw::kEnd))
        return XError(xerr::kVereinbarungOderEndeENDErwartet);
    ResetContext();
    m_state = StateDone;
    return StepResult::Done;
}

// --- Context --------------------------------------------------------------------

void CParsOrv::ClearProject()
{
    if (m_prj != nullptr)
        m_prj->Clear();
    if (m_sps != nullptr)
        m_sps->ResetItems();
    if (m_charSet != nullptr)
        m_charSet->ClearUserChars();
}

uint16_t CParsOrv::GetErrorColumn() const
{
    const uint16_t column = GetColumn();
    if (m_parseFailed && column != 0 && Rest().empty())
        return static_cast<uint16_t>(column - 1);
    return column;
}

// --- Finish ---------------------------------------------------------------------

void CParsOrv::LoadParsedFileIntoEditor()
{
    // The editor of "Projektsource" itself, on the file read: its save
    // writes the fix back, and every command that leaves it asks first.
    LoadSrcEditFile(GetFileName(), GetLineNo(), GetErrorColumn(), !m_load);
}

bool CParsOrv::Finish()
{
    switch (GetError()) {
    case 0:
        if (!m_load && m_prj != nullptr)
            m_prj->SetModified(true);
        return true;
    case ErrOpen:
        ShowMessage(msg::kEinzulesendeDateiKannNichtGeoeffnet);
        CheckError();
        return false;
    case ErrXError:
        m_errorText = XErrorText(GetXError());
        [[fallthrough]];
    case ErrSyntax:
        ResetContext();
        CloseFile();
        ClearProject();
        if (AskYesNo(msg::kSyntaxfehlerZeileZeichenEditieren, static_cast<int>(GetLineNo()),
                     static_cast<int>(GetErrorColumn())))
            LoadParsedFileIntoEditor();
        return true;
    case ErrMemory:
        ShowMessage(msg::kNichtGenuegendFreierArbeitsspeicherFuer_15106);
        CheckError();
        return true;
    default:
        CheckError();
        return true;
    }
}

} // namespace orv
