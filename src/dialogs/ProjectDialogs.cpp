// The project's settings dialogs: radios and edits named by their template
// ids, the forms doing every check.
#include "dialogs/ProjectDialogs.h"

#include "dialogs/DialogKit.h"
#include "dialogs/EditControls.h"
#include "dialogs/QtText.h"
#include "model/project/PrjData.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <span>
#include <string>

namespace orv {

// --- Times ------------------------------------------------------------------

CDlgTimes::CDlgTimes(KeptDialogSource source, std::function<std::tm()> clock, std::function<std::string()> dwCaption,
                     QWidget* parent)
    : QDialog(parent), m_source(std::move(source)), m_clock(std::move(clock)), m_dwCaption(std::move(dwCaption))
{
    using F = CDlgTimesForm;
    // The edits hold text until OK, which reads it through the form's
    // parser with each field's range.
    m_rows = {
        LabelRow("Rollierzeit"),
        Joined(TextRow(F::kIdRoll, [this]() -> std::string& { return m_typed[0]; })),
        Joined(LabelRow("Sekunden")),
        LabelRow("Von DW", F::kIdLowLabel),
        Joined(TextRow(F::kIdHigh, [this]() -> std::string& { return m_typed[1]; })),
        Joined(TextRow(F::kIdLow, [this]() -> std::string& { return m_typed[2]; })),
        RadiosRow(F::kIdDateModes, [this]() -> uint16_t& { return m_form->dateMode; }, "Datumsformat",
                  {"EU", "US", "MIL"}),
    };
    // The widgets are built once here. The rows' accessors reach m_typed and m_form, and m_form is
    // only filled in showEvent, so values first appear there.
    SetCaption(*this, "Zeiten");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgTimes::showEvent(QShowEvent* event)
{
    // The form is rebuilt at every show, so it reads the project, clock and caption anew. Missing
    // source callbacks fall back to a null project, the caption "DW" and PanelKind::Other.
    m_form.emplace(m_source.prj ? m_source.prj() : nullptr, m_clock, m_dwCaption ? m_dwCaption() : "DW",
                   m_source.kind ? m_source.kind() : PanelKind::Other);
    // The edits start as decimal text of the form's values, ordered roll, high, low to match the
    // m_typed indexes bound in the constructor.
    m_typed = {std::to_string(m_form->roll), std::to_string(m_form->adr.high), std::to_string(m_form->adr.low)};
    // This must follow the seeding of m_typed, because the text rows read from it.
    ShowFields(*this, m_rows);
    // Which address edits are enabled, and the low label's text, depend on the form's panel kind.
    // They are reapplied after ShowFields at each show.
    FindControl<QLineEdit>(*this, CDlgTimesForm::kIdHigh)->setEnabled(m_form->HighEnabled());
    FindControl<QLineEdit>(*this, CDlgTimesForm::kIdLow)->setEnabled(m_form->LowEnabled());
    FindControl<QLabel>(*this, CDlgTimesForm::kIdLowLabel)->setText(FromCp1252(m_form->LowLabel()));
    // The radios are matched to the form's date texts by position in kIdDateModes.
    for (size_t i = 0; i < CDlgTimesForm::kIdDateModes.size(); ++i) {
        auto* radio = FindControl<QRadioButton>(*this, CDlgTimesForm::kIdDateModes[i]);
        radio->setText(FromCp1252(m_form->DateText(static_cast<int>(i))));
        radio->setEnabled(m_form->DateModesEnabled());
    }
    QDialog::showEvent(event);
}

void CDlgTimes::accept()
{
    // Without a form the dialog was never shown, and it closes without any check.
    if (m_form) {
        using F = CDlgTimesForm::Field;
        // The typed texts and the date radio are copied back before OkTyped parses them against
        // each field's range.
        TakeFields(*this, m_rows);
        if (!m_form->OkTyped(m_typed[0], m_typed[1], m_typed[2])) {
            const F failed = m_form->FailedField();
            // A refused date mode has no edit to mark, so only the dialog stays open. Any other
            // failure marks the roll, high or low edit by its id.
            if (failed != F::DateMode)
                MarkRefused(*this, failed == F::Roll   ? CDlgTimesForm::kIdRoll
                                   : failed == F::High ? CDlgTimesForm::kIdHigh
                                                       : CDlgTimesForm::kIdLow);
            // Returning before QDialog::accept keeps the dialog open with the user's text intact.
            return;
        }
    }
    QDialog::accept();
}

// --- Printer parameters -------------------------------------------------------

CDlgPrnPar::CDlgPrnPar(KeptDialogSource source, QWidget* parent) : QDialog(parent), m_source(std::move(source))
{
    using F = CDlgPrnParForm;
    using K = FieldRow::Kind;
    // value turns a member pointer into Values into an accessor. The accessor dereferences m_form
    // only when called, so it works only after showEvent has emplaced the form.
    const auto value = [this](uint16_t F::Values::*member) {
        return [this, member]() -> uint16_t& { return m_form->values.*member; };
    };
    // The same pattern serves string members of the form itself, such as status, timeout and init.
    const auto text = [this](std::string F::*member) {
        return [this, member]() -> std::string& { return (*m_form).*member; };
    };
    // Three columns, so that the dialog fits a screen: the line, the frame
    // and text settings, the replacement bytes or control sequences in one
    // of two groups.
    enum Box : size_t { kLine, kFrame, kSubst, kCtrl };
    // frame puts a row into the second column, the frame and text settings.
    const auto frame = [](FieldRow row) { return InBox(kFrame, std::move(row)); };
    m_rows = {
        RadiosRow(F::kIdIfc, value(&F::Values::ifc), "Schnittstelle", {"RS232", "TTY"}),
        Named(LabelRow("Druckerstatus (2 Worte)"), "statusLabel"),
        Joined(Named(LabelRow("von DxW"), "statusFromLabel")),
        Joined(TextRow(F::kIdStatus, text(&F::status))),
        Named(RadiosRow(F::kIdHandshake, value(&F::Values::handshake), "Handshake",
                        {"- kein -", "XON / XOFF", "RTS / CTS"}),
              "handshakeGroup"),
        RadiosRow(F::kIdBaud, value(&F::Values::baud), "Baudrate",
                  {"1200 Baud", "2400 Baud", "4800 Baud", "9600 Baud", "19200 Baud"}),
        frame(RadiosRow(F::kIdParity, value(&F::Values::parity), "Parit\xE4t", {"NONE", "EVEN", "ODD"})),
        frame(RadiosRow(F::kIdDataBits, value(&F::Values::dataBits), "Datenbits", {"7", "8"})),
        frame(RadiosRow(F::kIdStopBits, value(&F::Values::stopBits), "Stopbits", {"1", "2"})),
        frame(RadiosRow(F::kIdDirection, value(&F::Values::direction), "Druckrichtung",
                        {"abw\xE4rts (1 -> 32)", "aufw\xE4rts (32 -> 1)"})),
        frame(LabelRow("Timeout")),
        frame(Joined(TextRow(F::kIdTimeout, text(&F::timeout)))),
        frame(Joined(LabelRow("Sekunden"))),
        frame(LabelRow("Initialisierung")),
        frame(Joined(TextRow(F::kIdInit, text(&F::init), K::HexEdit))),
    };
    // There is one label per index. Each pairs with the substitution or control edit of the same
    // index in the loop below.
    static constexpr const char* kSubstLabels[] = {"1  *  hex", "2  *  hex", "3  *  hex", "4  *  hex",
                                                   "5  *  hex", "6  *  hex", "7  *  hex", "8  *  hex"};
    static constexpr const char* kCtrlLabels[] = {"1 <TAB> hex", "2 <ESC> hex", "3 <LF> hex",  "4 <FF> hex",
                                                  "5 <Fe+> hex", "6 <Fe-> hex", "7 <Un+> hex", "8 <Un-> hex"};
    // A replacement byte or control sequence, in hexadecimal digits.
    const auto hex = [this](size_t box, int id, std::array<std::string, 8> F::*list, size_t i) {
        // Each hex row is a joined hex edit bound to element i of one of the form's eight-string
        // arrays.
        return InBox(box, Joined(TextRow(
                              id, [this, list, i]() -> std::string& { return ((*m_form).*list)[i]; }, K::HexEdit)));
    };
    // The rows of the two groups are interleaved. InBox sends each row to its own group when
    // AddFields lays them out.
    for (size_t i = 0; i < 8; ++i) {
        m_rows.push_back(InBox(kSubst, LabelRow(kSubstLabels[i])));
        m_rows.push_back(hex(kSubst, F::kIdSubst[i], &F::subst, i));
        m_rows.push_back(InBox(kCtrl, LabelRow(kCtrlLabels[i])));
        m_rows.push_back(hex(kCtrl, F::kIdCtrl[i], &F::ctrl, i));
    }
    SetCaption(*this, "Druckerparameter");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* line = new QVBoxLayout;
    auto* frameColumn = new QVBoxLayout;
    auto* bytes = new QVBoxLayout;
    for (QVBoxLayout* column : {line, frameColumn, bytes})
        columns->addLayout(column);
    // Both byte groups go into the third column. Their object names let showEvent show one and
    // hide the other.
    QVBoxLayout& subst = AddGroup(*bytes, 0, "Ersatz f\xFCr definierbare Zeichen");
    subst.parentWidget()->setObjectName(QStringLiteral("substGroup"));
    QVBoxLayout& ctrl = AddGroup(*bytes, 0, "Drucker Steuersequenzen");
    ctrl.parentWidget()->setObjectName(QStringLiteral("ctrlGroup"));
    // These four layouts follow the Box enum's order, so kLine through kCtrl each index the
    // intended one.
    AddFields({line, frameColumn, &subst, &ctrl}, m_rows);
    for (size_t i = 0; i < 8; ++i) {
        // A substitution edit holds two hex digits, one byte. A control sequence edit holds up to
        // 16 digits.
        FindControl<QLineEdit>(*this, F::kIdSubst[i])->setMaxLength(2);
        FindControl<QLineEdit>(*this, F::kIdCtrl[i])->setMaxLength(16);
    }
    // A trailing stretch keeps the fields of each column packed at the top.
    for (QVBoxLayout* column : {line, frameColumn, bytes})
        column->addStretch();
    AddOkCancel(*layout, *this);
}

void CDlgPrnPar::showEvent(QShowEvent* event)
{
    using F = CDlgPrnParForm;
    // The form is rebuilt at each show from the current project. Its layout then decides what is
    // enabled, visible and how long each edit may be.
    m_form.emplace(m_source.prj ? m_source.prj() : nullptr);
    const F::Layout& lay = m_form->GetLayout();
    // The second interface radio is enabled only when the layout allows it.
    FindControl<QRadioButton>(*this, F::kIdIfc[1])->setEnabled(lay.ttyEnabled);
    // These names must match the ones given by Named and setObjectName in the constructor, since
    // findChild looks them up here.
    for (const char* name : {"statusLabel", "statusFromLabel"})
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(lay.statusShown);
    auto* status = FindControl<QLineEdit>(*this, F::kIdStatus);
    status->setVisible(lay.statusShown);
    status->setMaxLength(3);
    // The handshake and substitution groups show together. The control-sequence group shows only
    // when they are hidden, so exactly one byte group is visible.
    for (const char* name : {"handshakeGroup", "substGroup"})
        findChild<QGroupBox*>(QString::fromLatin1(name))->setVisible(lay.substShown);
    findChild<QGroupBox*>(QStringLiteral("ctrlGroup"))->setVisible(!lay.substShown);
    // A timeout length of 0 or less leaves QLineEdit's default limit of 32767 characters.
    FindControl<QLineEdit>(*this, F::kIdTimeout)->setMaxLength(lay.timeoutLen > 0 ? lay.timeoutLen : 32767);
    FindControl<QLineEdit>(*this, F::kIdInit)->setMaxLength(lay.initLen);
    // The fields are filled only after the form exists, since the accessors dereference it.
    ShowFields(*this, m_rows);
    QDialog::showEvent(event);
}

void CDlgPrnPar::accept()
{
    if (m_form) {
        TakeFields(*this, m_rows);
        // The form reports the failing control by its id, so no mapping is needed here.
        if (!m_form->Ok()) {
            MarkRefused(*this, m_form->FailedId());
            return;
        }
    }
    QDialog::accept();
}

// --- Memory partition ---------------------------------------------------------

CDlgMemPartition::CDlgMemPartition(KeptDialogSource source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source))
{
    using F = CDlgMemPartitionForm;
    // The template shows "groß" before "klein" and the shared recipe before
    // the separate one: the first radio stands for the flag set.
    const auto firstSet = [this](std::vector<int> ids, bool F::*flag) {
        // Radio index 0 stands for true. A set flag checks the first radio, and choosing the
        // second stores false.
        return BoundRow(
            FieldRow::Kind::Radios, std::move(ids), [this, flag] { return FieldValue((*m_form).*flag ? 0 : 1); },
            [this, flag](const FieldValue& v) { (*m_form).*flag = std::get<int>(v) == 0; });
    };
    // The literal is split because a hex escape would otherwise swallow the following hex-digit
    // letter "e" into the escape.
    static constexpr const char* kShared = "gemeinsame (gro\xDF"
                                           "e) Rezeptur";
    m_rows = {
        Laid(firstSet({F::kIdLarge, F::kIdSmall}, &F::large), "Datensatzformat", {"gro\xDF", "klein"}),
        Laid(firstSet({F::kIdShared, F::kIdSeparate}, &F::shared), "Rezepturformat",
             {kShared, "getrennte (kleine) Rezeptur"}),
    };
    SetCaption(*this, "ORV-Speicheraufteilung");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    // The data-set radios apply at once, since they grey the recipe's.
    for (int id : {F::kIdLarge, F::kIdSmall}) {
        connect(FindControl<QRadioButton>(*this, id), &QRadioButton::toggled, this, [this] {
            if (m_form) {
                // RowOf picks the row holding kIdLarge, so the recipe radios are not written back
                // until OK.
                TakeFields(*this, RowOf(m_rows, CDlgMemPartitionForm::kIdLarge));
                ShowRecipeEnabling();
            }
        });
    }
    AddOkCancel(*layout, *this);
}

void CDlgMemPartition::ShowRecipeEnabling()
{
    // Both recipe radios follow the form's rule, which depends on the data-set flag just taken.
    for (int id : {CDlgMemPartitionForm::kIdShared, CDlgMemPartitionForm::kIdSeparate})
        FindControl<QRadioButton>(*this, id)->setEnabled(m_form->RecipeEnabled());
}

void CDlgMemPartition::showEvent(QShowEvent* event)
{
    m_form.emplace(m_source.prj ? m_source.prj() : nullptr);
    ShowFields(*this, m_rows);
    // This runs after ShowFields so the greying matches the loaded flag.
    ShowRecipeEnabling();
    QDialog::showEvent(event);
}

void CDlgMemPartition::accept()
{
    if (m_form) {
        TakeFields(*this, m_rows);
        // A refused form keeps the dialog open. No control is marked.
        if (!m_form->Ok())
            return;
    }
    QDialog::accept();
}

// --- Menu options -------------------------------------------------------------

CDlgMnuOpt::CDlgMnuOpt(CPrjData* prj, CPrjMnu* menu, QWidget* parent) : QDialog(parent), m_form(prj)
{
    using F = CDlgMnuOptForm;
    // The form is loaded from the menu once at construction. With no showEvent here, the fields
    // are shown at the end of the constructor.
    m_form.LoadFromMenu(menu);
    // The pieces are split where a hex escape is followed by a letter that is a hex digit, so the
    // escape ends at two digits.
    static constexpr const char* kValues[] = {"nicht\nr\xFC"
                                              "ckschreiben",
                                              "einfaches\nr\xFC"
                                              "ckschreiben",
                                              "r\xFC"
                                              "ckschreiben\nmit warten",
                                              "r\xFC"
                                              "ckschreiben\nmit r\xFC"
                                              "cklesen"};
    static constexpr const char* kEvents[] = {"Soll-P 1 -> 0",
                                              "Men\xFC"
                                              "ende",
                                              "Cursortasten", "ENTER-Taste"};
    static constexpr const char* kGroups[] = {"Behandlung unver\xE4nderter Sollwerte",
                                              "Behandlung ge\xE4nderter Sollwerte"};
    // A grid per group: the values heading the columns, an option per line.
    for (size_t g = 0; g < 2; ++g) {
        // Each group's grid starts with a heading row: "bei", then the four value labels joined to
        // its right as column heads.
        m_rows.push_back(InBox(g, LabelRow("bei")));
        for (const char* value : kValues)
            m_rows.push_back(InBox(g, Joined(LabelRow(value))));
        for (size_t r = 0; r < 4; ++r) {
            // Options 0–3 belong to the first group and 4–7 to the second. For example, g 1 and r
            // 2 give option 6.
            const size_t o = 4 * g + r;
            m_rows.push_back(InBox(g, LabelRow(kEvents[r])));
            // Each option line is a radio set over the ids of kIdRadios[o], whose selected index
            // is stored in options[o].
            m_rows.push_back(
                InBox(g, Joined(IndexRow(FieldRow::Kind::Radios, {F::kIdRadios[o].begin(), F::kIdRadios[o].end()},
                                         [this, o]() -> uint16_t& { return m_form.options[o]; }))));
        }
    }
    SetCaption(*this, "Men\xFCoptionen (Behandlung von Sollwerten)");
    auto* layout = new QVBoxLayout(this);
    // The grid at index g is the box that InBox(g) names.
    std::array<QGridLayout*, 2> grids{};
    for (size_t g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(FromCp1252(kGroups[g]));
        layout->addWidget(group);
        grids[g] = new QGridLayout(group);
    }
    AddFields({grids[0], grids[1]}, m_rows);
    // A click applies at once.
    for (const auto& ids : F::kIdRadios) {
        for (int id : ids) {
            connect(FindControl<QRadioButton>(*this, id), &QRadioButton::clicked, this,
                    [this, first = ids[0]] { TakeFields(*this, RowOf(m_rows, first)); });
        }
    }
    auto* defaults = new QPushButton(QStringLiteral("Default Optionen"));
    defaults->setObjectName(ControlName(F::kIdDefault));
    layout->addWidget(defaults);
    // The form is reset to its defaults and every radio is redrawn from it.
    connect(defaults, &QPushButton::clicked, this, [this] {
        m_form.Default();
        ShowFields(*this, m_rows);
    });
    AddOkCancel(*layout, *this);
    ShowFields(*this, m_rows);
}

void CDlgMnuOpt::accept()
{
    TakeFields(*this, m_rows);
    // OK always closes the dialog. m_changed records whether the form accepted the values.
    m_changed = m_form.Ok();
    QDialog::accept();
}

// --- Menu node ------------------------------------------------------------------

CDlgMnuNode::CDlgMnuNode(CPrjData* prj, CPrjMnu& menu, CPrjMnuNode& node, QWidget* parent)
    : QDialog(parent), m_form(prj, menu, node)
{
    using F = CDlgMnuNodeForm;
    static constexpr const char* kLinks[] = {"links", "rechts", "unten", "oben"};
    for (size_t d = 0; d < 4; ++d) {
        // m_selection holds combo indexes: 0–3 for the four links and 4 for the operator text. It
        // is seeded from the form before the rows read it.
        m_selection[d] = m_form.LinkSelection()[d];
        m_rows.push_back(
            Laid(IndexRow(FieldRow::Kind::Combo, {F::kIdLinks[d]}, [this, d]() -> int& { return m_selection[d]; }),
                 kLinks[d]));
    }
    m_selection[4] = m_form.OpTxtSelection();
    m_rows.push_back(Laid(IndexRow(FieldRow::Kind::Combo, {F::kIdOpTxt}, [this]() -> int& { return m_selection[4]; }),
                          "Bedientext-Nr"));
    SetCaption(*this, "Men\xFCknoten");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    // Every link combo gets the same entry list, so a selection index maps straight into
    // LinkEntries at accept.
    for (size_t d = 0; d < 4; ++d) {
        for (const std::string& entry : m_form.LinkEntries())
            FindControl<QComboBox>(*this, F::kIdLinks[d])->addItem(FromCp1252(entry));
    }
    for (const std::string& entry : m_form.OpTxtEntries())
        FindControl<QComboBox>(*this, F::kIdOpTxt)->addItem(FromCp1252(entry));
    // The fields are shown after the combos are filled, so the stored selections have items to
    // point at.
    ShowFields(*this, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgMnuNode::accept()
{
    TakeFields(*this, m_rows);
    // The form reads the links as the combos name them.
    const std::vector<std::string>& entries = m_form.LinkEntries();
    std::array<std::string, 4> links;
    for (size_t d = 0; d < 4; ++d) {
        // An index outside the entries, such as −1 for no selection, gives an empty name.
        const int sel = m_selection[d];
        links[d] = sel >= 0 && static_cast<size_t>(sel) < entries.size() ? entries[static_cast<size_t>(sel)] : "";
    }
    // The links go to the form as names, and the operator text as its index. OK closes the dialog
    // either way.
    m_changed = m_form.Ok(links, m_selection[4]);
    QDialog::accept();
}

// --- Time switches ----------------------------------------------------------------

CDlgTimeSw::CDlgTimeSw(QWidget* parent) : QDialog(parent)
{
    SetCaption(*this, "Zeitschaltuhren");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Einschalten")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Ausschalten")), 0, 2);
    for (int r = 0; r < 8; ++r) {
        // Each row takes four ids, one from each of four bases plus the row index. For example,
        // row 3 gives 2163, 2173, 2183 and 2193.
        const int ids[] = {2160 + r, 2170 + r, 2180 + r, 2190 + r};
        for (int c = 0; c < 4; ++c) {
            // Even columns hold combos and odd columns edits. All are disabled and bound to no
            // value.
            QWidget* control = c % 2 == 0 ? static_cast<QWidget*>(new QComboBox) : new QLineEdit;
            control->setObjectName(ControlName(ids[c]));
            control->setEnabled(false);
            grid->addWidget(control, r + 1, c);
        }
    }
    AddOkCancel(*layout, *this);
}

// --- Recipe block address ---------------------------------------------------------

CDlgRcpAdr::CDlgRcpAdr(CPrjData* prj, QWidget* parent) : QDialog(parent), m_form(prj)
{
    // The address text is edited in a NumEdit and bound directly to the form's text.
    m_rows = {LabelRow("Rezeptblock (3 Worte) von Adresse"),
              TextRow(
                  CDlgRcpAdrForm::kIdAdr, [this]() -> std::string& { return m_form.text; }, FieldRow::Kind::NumEdit)};
    SetCaption(*this, "Rezeptblock-Adresse");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    AddOkCancel(*layout, *this);
    // The form exists from construction, so the field is filled here rather than at show.
    ShowFields(*this, m_rows);
}

void CDlgRcpAdr::accept()
{
    TakeFields(*this, m_rows);
    // Any refusal marks the single address edit and keeps the dialog open.
    if (!m_form.Ok()) {
        MarkRefused(*this, CDlgRcpAdrForm::kIdAdr);
        return;
    }
    QDialog::accept();
}

// --- Driver variable ------------------------------------------------------------------

CDlgDrvVar::CDlgDrvVar(CDrvCfg& cfg, int index, QWidget* parent) : QDialog(parent), m_form(cfg, index)
{
    using F = CDlgDrvVarForm;
    // m_choice is −1 when the variable takes a typed value rather than a choice.
    m_choice = m_form.IsChoice() ? m_form.ChoiceIndex() : -1;
    // The caption is the variable's, which only the form knows.
    m_rows = {LabelRow("", F::kIdCaption),
              TextRow(
                  F::kIdValue, [this]() -> std::string& { return m_form.text; }, FieldRow::Kind::NumEdit),
              IndexRow(FieldRow::Kind::Combo, {F::kIdChoice}, [this]() -> int& { return m_choice; })};
    SetCaption(*this, "Treibervariable");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    // The caption label gets its text from the form after the rows create it.
    FindControl<QLabel>(*this, F::kIdCaption)->setText(FromCp1252(m_form.Caption()));
    auto* edit = FindControl<CNumEdit>(*this, F::kIdValue);
    // The value edit accepts a sign.
    edit->SetSigned(true);
    auto* combo = FindControl<QComboBox>(*this, F::kIdChoice);
    for (const std::string& choice : m_form.Choices())
        combo->addItem(FromCp1252(choice));
    // The fields are shown after the combo is filled, so m_choice can select an existing item.
    ShowFields(*this, m_rows);
    // Only one of the two inputs shows: the combo for a choice variable, otherwise the value edit.
    edit->setVisible(!m_form.IsChoice());
    combo->setVisible(m_form.IsChoice());
    AddOkCancel(*layout, *this);
}

void CDlgDrvVar::accept()
{
    TakeFields(*this, m_rows);
    // The form receives the combo index alongside the text taken into m_form.text. On failure the
    // value edit's id is marked and the dialog stays open.
    if (!m_form.Ok(m_choice)) {
        MarkRefused(*this, CDlgDrvVarForm::kIdValue);
        return;
    }
    QDialog::accept();
}

// --- Message text options -----------------------------------------------------------

CDlgMsgTxtOpt::CDlgMsgTxtOpt(QWidget* parent) : QDialog(parent)
{
    SetCaption(*this, "Meldetext-Optionen");
    auto* layout = new QVBoxLayout(this);
    QVBoxLayout& group = AddGroup(*layout, 0, "Melde-Anlaufverhalten");
    // Both radios are disabled and bound to nothing, so OK changes no data.
    AddRadio(group, 2152, "Aktive Meldungen bleiben gespeichert")->setEnabled(false);
    AddRadio(group, 2153, "Aktive Meldungen werden gel\xF6scht")->setEnabled(false);
    AddOkCancel(*layout, *this);
}

// --- Hint -------------------------------------------------------------------------------

CDlgHint::CDlgHint(std::string_view text, int helpPage, std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), m_helpPage(helpPage), m_help(std::move(help))
{
    SetCaption(*this, "Hinweis");
    auto* layout = new QVBoxLayout(this);
    auto* notice = new QLabel(FromCp1252(text));
    // The object name comes from the id, the same naming FindControl uses.
    notice->setObjectName(ControlName(1979));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    // The check box starts checked and is read back by its id in Again.
    AddCheck(*layout, 1980, "Diesen Hinweis immer anzeigen")->setChecked(true);
    // There is only an OK button. Closing any other way leaves the dialog rejected.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

bool CDlgHint::Again() const
{
    // The hint shows again unless the dialog was accepted with the box cleared. Closing with
    // Escape, for example, gives true whatever the box shows.
    return result() != QDialog::Accepted || FindControl<QCheckBox>(*this, 1980)->isChecked();
}

void CDlgHint::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help page instead of reaching QDialog. Without a help callback, the key falls
    // through as usual.
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help(m_helpPage);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orv
