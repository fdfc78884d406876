// The small dialogs' controls and how they reach their forms.
#include "dialogs/SmallDialogs.h"

#include "dialogs/DialogKit.h"
#include "dialogs/QtText.h"
#include "model/project/PrjData.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace orv {

// --- Value ----------------------------------------------------------------

CDlgValue::CDlgValue(uint16_t value, uint8_t simFmt, QWidget* parent) : QDialog(parent), m_form(value, simFmt)
{
    SetCaption(*this, "Wert \xE4ndern");
    auto* layout = new QVBoxLayout(this);
    // The format applies when it is chosen, so that the value is shown in it
    // at once; OK does not take it again.
    m_rows = {Laid(BoundRow(
                       FieldRow::Kind::Edit, {CDlgValueForm::kIdValue}, [this] { return FieldValue(m_form.Text()); },
                       [this](const FieldValue& v) { m_form.SetText(std::get<std::string>(v)); }),
                   "neuer Wert"),
              Laid(BoundRow(
                       FieldRow::Kind::Combo, {CDlgValueForm::kIdFormat},
                       [this] { return FieldValue(m_form.FormatIndex()); }, nullptr),
                   "Format")};
    // The format combo gets kFormatNames in order, so a combo position equals the form's
    // FormatIndex.
    AddFields(*layout, m_rows);
    auto* edit = FindControl<QLineEdit>(*this, CDlgValueForm::kIdValue);
    auto* combo = FindControl<QComboBox>(*this, CDlgValueForm::kIdFormat);
    for (const char* name : CDlgValueForm::kFormatNames)
        combo->addItem(QString::fromLatin1(name));
    // The fields are shown before the combo is connected, so setting the stored format does not
    // run the handler.
    ShowFields(*this, m_rows);
    // The edit's current text goes to the form before SetFormat, so the typed value is converted
    // and not the stored one. The converted text then replaces the edit's text.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, edit](int index) {
        m_form.SetText(edit->text().toStdString());
        m_form.SetFormat(index);
        edit->setText(QString::fromStdString(m_form.Text()));
    });
    AddOkCancel(*layout, *this);
}

void CDlgValue::accept()
{
    TakeFields(*this, m_rows);
    // Ok gives the value or nothing. A refused OK also clears m_value, so Value() stays empty
    // until an OK succeeds.
    m_value = m_form.Ok();
    if (m_value)
        QDialog::accept();
    else
        MarkRefused(*this, CDlgValueForm::kIdValue);
}

// --- Driver parameters ----------------------------------------------------

CDlgDrvPar::CDlgDrvPar(QWidget* parent) : QDialog(parent)
{
    SetCaption(*this, "Treiberparameter");
    auto* layout = new QVBoxLayout(this);
    // Besides a label and the buttons it has nothing, so OK stores nothing.
    AddLabel(*layout, -1, "Dialog dzt. unter Variable|Treibervariable");
    AddOkCancel(*layout, *this);
}

// --- Serial ports ---------------------------------------------------------

CDlgComPorts::CDlgComPorts(IComPorts* ports, QWidget* parent) : QDialog(parent), m_form(ports)
{
    using F = CDlgComPortsForm;
    // Each radio row has two ids starting at its first Com1 id. The checked position, 0 or 1, is
    // the index the form takes.
    m_rows = {
        Laid(BoundRow(
                 FieldRow::Kind::Radios, {F::kIdLinkCom1, F::kIdLinkCom1 + 1},
                 [this] { return FieldValue(m_form.LinkIndex()); },
                 [this](const FieldValue& v) { m_form.SetLinkIndex(std::get<int>(v)); }),
             "\xDC"
             "bertragung",
             {"Com1", "Com2"}, 1929),
        Laid(BoundRow(
                 FieldRow::Kind::Radios, {F::kIdSimCom1, F::kIdSimCom1 + 1},
                 [this] { return FieldValue(m_form.SimIndex()); },
                 [this](const FieldValue& v) { m_form.SetSimIndex(std::get<int>(v)); }),
             "Simulation", {"Com1", "Com2"}, 1930),
    };
    SetCaption(*this, "Schnittstellen");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    ShowFields(*this, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgComPorts::accept()
{
    TakeFields(*this, m_rows);
    // Ok's result is not checked; the dialog closes whatever it returns.
    m_form.Ok();
    QDialog::accept();
}

// --- Language -------------------------------------------------------------

CDlgLang::CDlgLang(CFrameState& frame, IFrameWindow* window, IViewTree* tree, QWidget* parent)
    : QDialog(parent), m_form(frame, window, tree)
{
    // The template's texts of the languages without an action.
    static constexpr std::array<const char*, 7> kTemplateTexts{
        "", "", "D\xE4nisch", "", "Niederl\xE4ndisch", "Italienisch", "Spanisch"};
    auto* layout = new QVBoxLayout(this);
    // Every id from kIdFirst to kIdLast gets a radio, and its template text is at id - kIdFirst.
    // The range must therefore span at most the table's seven entries. Example: kIdFirst + 2 takes
    // the third text.
    for (int id = CDlgLangForm::kIdFirst; id <= CDlgLangForm::kIdLast; ++id) {
        QRadioButton* radio = AddRadio(*layout, id, kTemplateTexts[static_cast<size_t>(id - CDlgLangForm::kIdFirst)]);
        // A language without an action must not look chosen.
        radio->setEnabled(CDlgLangForm::HasAction(id));
        // A click applies the language through Choose at once. LoadTexts then redraws the caption
        // and radio texts in the new language.
        connect(radio, &QRadioButton::clicked, this, [this, id] {
            m_form.Choose(id);
            LoadTexts();
        });
    }
    // There is only OK and no Cancel, because a click has already applied the choice.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    LoadTexts();
    // The radio is checked only after the texts are loaded, using the form's current language.
    CheckRadio(*this, m_form.CheckedId());
}

// Only the German, English and French radios get their texts from the form; the others keep their
// template texts.
void CDlgLang::LoadTexts()
{
    setWindowTitle(FromCp1252(m_form.Caption()));
    for (const int id : {CDlgLangForm::kIdGerman, CDlgLangForm::kIdEnglish, CDlgLangForm::kIdFrench})
        FindControl<QRadioButton>(*this, id)->setText(FromCp1252(m_form.RadioText(id)));
}

// --- Program and project options -----------------------------------------

CDlgPrgOpt::CDlgPrgOpt(QWidget* parent) : QDialog(parent)
{
    // The check row's take writes m_ticked and not the form. The form sees the choice only in Ok.
    m_rows = {
        Laid(BoundRow(
                 FieldRow::Kind::Check, {CDlgPrgOptForm::kIdFifoWarn}, [this] { return FieldValue(m_form.Ticked()); },
                 [this](const FieldValue& v) { m_ticked = std::get<int>(v) != 0; }),
             "FIFO-Warnung anzeigen")};
    SetCaption(*this, "Programm-Optionen");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    AddOkCancel(*layout, *this);
}

// The fields are shown on every opening, so a kept dialog shows the form's state at that moment
// and not at construction.
void CDlgPrgOpt::showEvent(QShowEvent* event)
{
    ShowFields(*this, m_rows);
    QDialog::showEvent(event);
}

void CDlgPrgOpt::accept()
{
    TakeFields(*this, m_rows);
    m_form.Ok(m_ticked);
    QDialog::accept();
}

CDlgPrjOpt::CDlgPrjOpt(KeptDialogSource source, QWidget* parent) : QDialog(parent), m_source(std::move(source))
{
    // Without a form, that is without a project, the box shows unticked.
    m_rows = {Laid(BoundRow(
                       FieldRow::Kind::Check, {CDlgPrjOptForm::kIdDWordVars},
                       [this] { return FieldValue(m_form && m_form->Ticked()); },
                       [this](const FieldValue& v) { m_ticked = std::get<int>(v) != 0; }),
                   "skalierbare Dopplewortvariable")};
    SetCaption(*this, "Projekt-Optionen");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    AddOkCancel(*layout, *this);
}

// Each opening rebuilds the form from the project current at that moment. If there is no prj
// source or no project, the form stays empty: the box is greyed and OK stores nothing. The panel
// kind falls back to PanelKind::Other when there is no kind source.
void CDlgPrjOpt::showEvent(QShowEvent* event)
{
    m_form.reset();
    if (CPrjData* prj = m_source.prj ? m_source.prj() : nullptr)
        m_form.emplace(*prj, m_source.kind ? m_source.kind() : PanelKind::Other);
    ShowFields(*this, m_rows);
    // The box is enabled only when a form exists and the form allows it.
    FindControl<QCheckBox>(*this, CDlgPrjOptForm::kIdDWordVars)->setEnabled(m_form && m_form->Enabled());
    QDialog::showEvent(event);
}

void CDlgPrjOpt::accept()
{
    TakeFields(*this, m_rows);
    // OK closes the dialog even when there is no project to store into.
    if (m_form)
        m_form->Ok(m_ticked);
    QDialog::accept();
}

// --- Help and message options ---------------------------------------------

CDlgHlpOpt::CDlgHlpOpt(QWidget* parent) : QDialog(parent)
{
    SetCaption(*this, "Optionen Hilfstext zu Anzeigepriorit\xE4t Men\xFC");
    auto* layout = new QVBoxLayout(this);
    // The group and combo use fixed ids and hold no data of the form.
    QVBoxLayout& group = AddGroup(*layout, 1954, "Zugeordneter Bedientext");
    // Nothing fills it: greyed, so that it offers no choice.
    AddCombo(group, 1927)->setEnabled(false);
    AddOkCancel(*layout, *this);
}

CDlgMsgOpt::CDlgMsgOpt(CMsgTxt& text, CPrjData* prj, PanelKind kind, QWidget* parent)
    : QDialog(parent), m_form(text, prj, kind)
{
    static constexpr std::array<const char*, CDlgMsgOptForm::kDelModes> kDelModeTexts{
        "1..Anzeige solange Bit gesetzt ist",
        "2..Anzeige bit Quit, Bit wird r\xFC"
        "ckgesetzt",
        "3..Anzeige bis Quit, Bit bleibt",
        "4..Quit erst nach R\xFC"
        "cknahme durch SPS m\xF6glich",
        "5..Anzeige solange Bit gesetzt, blinkt bis Quit",
    };
    using F = CDlgMsgOptForm;
    // The form names its radios by id; 0, none checked, keeps the value.
    const auto radioRow = [this](std::vector<int> ids, int (CDlgMsgOptForm::*shown)() const, int& taken,
                                 std::vector<const char*> texts, const char* name) {
        // Maps between the form's radio ids and the row's positions. The shown part turns the
        // form's id into its index in ids, or -1 when it is absent, leaving none checked. The take
        // part turns the chosen index back into an id written to the referenced member. Example:
        // if PrioRadio returns kIdWarning, position 1 is checked.
        return Named(
            Laid(BoundRow(
                     FieldRow::Kind::Radios, ids,
                     [this, shown, ids] {
                         const auto at = std::ranges::find(ids, (m_form.*shown)());
                         return FieldValue(at != ids.end() ? static_cast<int>(at - ids.begin()) : -1);
                     },
                     [&taken, ids](const FieldValue& v) { taken = ids[static_cast<size_t>(std::get<int>(v))]; }),
                 nullptr, std::move(texts)),
            name);
    };
    // The rows are priority, delete mode and alarm. Their takes write the members that accept
    // passes to Ok.
    m_rows = {
        radioRow({F::kIdInfo, F::kIdWarning, F::kIdFault}, &F::PrioRadio, m_prioRadio,
                 {"Hinweis", "Warnung", "St\xF6rung"}, "prio"),
        radioRow({F::kIdDelMode1, F::kIdDelMode1 + 1, F::kIdDelMode1 + 2, F::kIdDelMode1 + 3, F::kIdDelMode1 + 4},
                 &F::DelModeRadio, m_delModeRadio, {kDelModeTexts.begin(), kDelModeTexts.end()}, "modes"),
        Laid(BoundRow(
                 FieldRow::Kind::Check, {F::kIdAlarm}, [this] { return FieldValue(m_form.Alarm()); },
                 [this](const FieldValue& v) { m_alarm = std::get<int>(v) != 0; }),
             "Alarmkontakt schliessen"),
    };
    SetCaption(*this, "Optionen Meldetext");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    // Delete mode m, counted from 1, is the radio kIdDelMode1 + m - 1. This runs after AddFields
    // because the controls exist only then.
    for (int m = 1; m <= F::kDelModes; ++m)
        FindControl<QRadioButton>(*this, F::kIdDelMode1 + m - 1)->setEnabled(m_form.DelModeEnabled(m));
    FindControl<QCheckBox>(*this, F::kIdAlarm)->setEnabled(m_form.AlarmEnabled());
    // The fields are shown after enabling, so a greyed radio can still show the stored mode.
    ShowFields(*this, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgMsgOpt::accept()
{
    TakeFields(*this, m_rows);
    // Ok gets the ids that were taken; a group with nothing checked passes 0.
    m_form.Ok(m_prioRadio, m_delModeRadio, m_alarm);
    QDialog::accept();
}

// --- Description ----------------------------------------------------------

CDlgDescr::CDlgDescr(KeptDialogSource source, QWidget* parent) : QDialog(parent), m_source(std::move(source))
{
    SetCaption(*this, "Beschreibung");
    auto* layout = new QVBoxLayout(this);
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(ControlName(1901));
    // The description is edited in the project source, where its size
    // rules are checked; here it is only shown.
    edit->setReadOnly(true);
    layout->addWidget(edit);
    AddOkCancel(*layout, *this);
}

// The description is read again on every opening; without a project the edit is empty. Stored CR
// LF line ends become single newlines for the edit.
void CDlgDescr::showEvent(QShowEvent* event)
{
    const CPrjData* prj = m_source.prj ? m_source.prj() : nullptr;
    QString text = prj != nullptr ? FromCp437(prj->GetDescr()) : QString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FindControl<QPlainTextEdit>(*this, 1901)->setPlainText(text);
    QDialog::showEvent(event);
}

// --- Recipe data ----------------------------------------------------------

CDlgRcpData::CDlgRcpData(CPrjVarValList& values, CPrjData* prj, QWidget* parent) : QDialog(parent), m_form(values, prj)
{
    // The controls are built by hand, without field rows. Edits reach the form through the signals
    // connected below.
    SetCaption(*this, "Rezeptdaten");
    auto* layout = new QVBoxLayout(this);
    auto* varRow = new QHBoxLayout;
    layout->addLayout(varRow);
    AddLabel(*varRow, -1, "Variable");
    QComboBox* vars = AddCombo(*varRow, CDlgRcpDataForm::kIdVar);
    for (const std::string& name : m_form.VarNames())
        vars->addItem(FromCp437(name));
    // The variable combo starts at the form's current entry.
    vars->setCurrentIndex(m_form.Current());
    auto* valueRow = new QHBoxLayout;
    layout->addLayout(valueRow);
    AddLabel(*valueRow, -1, "Werte");
    QComboBox* states = AddCombo(*valueRow, CDlgRcpDataForm::kIdStates);
    QLineEdit* edit = AddEdit(*valueRow, CDlgRcpDataForm::kIdEdit);
    AddOkCancel(*layout, *this);
    // ShowEntry fills the value controls for that entry before any signal is connected.
    ShowEntry();

    // activated fires only on a user choice. The pending edit is left first, stored or reset,
    // before Select moves to the new variable. ShowEntry then redraws for it.
    connect(vars, &QComboBox::activated, this, [this](int index) {
        LeaveEdit();
        m_form.Select(index);
        ShowEntry();
    });
    connect(states, &QComboBox::activated, this, [this](int index) { m_form.ChooseState(index); });
    // textEdited fires only for typing and not for setText, so the setText calls in ShowEntry and
    // LeaveEdit do not feed back into the form.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { m_form.EditChanged(ToCp437Text(text)); });
    connect(edit, &QLineEdit::editingFinished, this, [this] { LeaveEdit(); });
}

// The form decides whether the edited text is kept. If it is refused, the edit gets the form's
// text again and false is returned.
bool CDlgRcpData::LeaveEdit()
{
    if (m_form.LeaveEdit())
        return true;
    FindControl<QLineEdit>(*this, CDlgRcpDataForm::kIdEdit)->setText(FromCp437(m_form.EditText()));
    return false;
}

// At most one of the edit and the state combo is visible, depending on the form's Shown value.
void CDlgRcpData::ShowEntry()
{
    auto* states = FindControl<QComboBox>(*this, CDlgRcpDataForm::kIdStates);
    auto* edit = FindControl<QLineEdit>(*this, CDlgRcpDataForm::kIdEdit);
    const bool showEdit = m_form.GetShown() == CDlgRcpDataForm::Shown::Edit;
    const bool showStates = m_form.GetShown() == CDlgRcpDataForm::Shown::States;
    edit->setHidden(!showEdit);
    states->setHidden(!showStates);
    const size_t maxLength = m_form.EditMaxLength();
    // Texts are panel bytes; numbers take any character and are checked.
    edit->setValidator(maxLength > 0 ? new Cp437Validator(edit) : nullptr);
    // A length of 0 means no limit from the form, so the line edit's usual limit of 32767 applies.
    edit->setMaxLength(maxLength > 0 ? static_cast<int>(maxLength) : 32767);
    edit->setText(FromCp437(m_form.EditText()));
    // The states are cleared and refilled for the current variable, then set to its state.
    states->clear();
    for (const std::string& text : m_form.States())
        states->addItem(FromCp437(text));
    states->setCurrentIndex(m_form.StateIndex());
}

void CDlgRcpData::accept()
{
    // The dialog closes only when the last edit is kept.
    if (LeaveEdit())
        QDialog::accept();
}

// --- Rename and renumber --------------------------------------------------

CDlgRename::CDlgRename(QWidget* parent) : QDialog(parent)
{
    using F = CDlgRenameForm;
    // TextRow binds each edit straight to one of the form's strings. The name row is a PanelEdit
    // and gets a Cp437Validator below.
    m_rows = {Laid(TextRow(F::kIdNumber, [this]() -> std::string& { return m_form.number; }), "Nummer"),
              Laid(TextRow(
                       F::kIdName, [this]() -> std::string& { return m_form.name; }, FieldRow::Kind::PanelEdit),
                   "Bezeichnung")};
    SetCaption(*this, "Umbenennen/Umnummerieren");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    FindControl<QLineEdit>(*this, F::kIdName)->setValidator(new Cp437Validator(this));
    AddOkCancel(*layout, *this);
}

// The constructor shows no fields, so this must be called before each opening. Clearing the result
// means a later Cancel does not report an earlier OK.
void CDlgRename::SetObject(uint16_t number, const std::string& name)
{
    m_form = CDlgRenameForm(number, name);
    m_result.reset();
    ShowFields(*this, m_rows);
}

void CDlgRename::accept()
{
    TakeFields(*this, m_rows);
    // A refused OK keeps the dialog open with the number field marked.
    m_result = m_form.Ok();
    if (m_result)
        QDialog::accept();
    else
        MarkRefused(*this, CDlgRenameForm::kIdNumber);
}

CDlgRenumber::CDlgRenumber(int mode, std::optional<CDlgRunner::RenumberNums> start, QWidget* parent)
    : QDialog(parent), m_form(mode, start)
{
    using F = CDlgRenumberForm;
    m_rows = {Laid(TextRow(F::kIdFrom, [this]() -> std::string& { return m_form.from; }), "von Nummer"),
              Laid(TextRow(F::kIdTo, [this]() -> std::string& { return m_form.to; }), "bis Nummer"),
              Laid(TextRow(F::kIdTarget, [this]() -> std::string& { return m_form.target; }), "nach Nummer")};
    // The caption comes from the form, which chooses it by mode.
    SetCaption(*this, m_form.Caption());
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    ShowFields(*this, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgRenumber::accept()
{
    TakeFields(*this, m_rows);
    // A refused OK leaves the dialog open without marking any control.
    m_result = m_form.Ok();
    if (m_result)
        QDialog::accept();
}

// --- Softkeys -------------------------------------------------------------

CDlgSoftkeys::CDlgSoftkeys(CPrjSkTxt& text, const CPrjSkActList& acts, int softkeyCount, CPrjData* prj, QWidget* parent)
    : QDialog(parent), m_form(text, acts, softkeyCount, prj)
{
    using F = CDlgSoftkeysForm;
    // A key's action on press or release; every key shows its entries, OK
    // takes the keys the panel has.
    const auto action = [this](size_t half, int key, bool press) {
        std::function<void(const FieldValue&)> take;
        // Keys above NumKeys get no take, so their combos are shown but OK does not store them.
        if (key <= m_form.NumKeys()) {
            take = [this, key, press](const FieldValue& v) {
                press ? m_form.SetPressSel(key, std::get<int>(v)) : m_form.SetReleaseSel(key, std::get<int>(v));
            };
        }
        // The combo id is kIdCombo0 + 2 * key, plus 1 for release. Example: key 3 uses kIdCombo0 +
        // 6 for press and kIdCombo0 + 7 for release.
        return InBox(
            half, Joined(BoundRow(
                      FieldRow::Kind::Combo, {F::kIdCombo0 + 2 * key + (press ? 0 : 1)},
                      [this, key, press] { return FieldValue(press ? m_form.PressSel(key) : m_form.ReleaseSel(key)); },
                      std::move(take))));
    };
    // Two columns of ten keys under their headings.
    static constexpr const char* kPress = "dr\xFC"
                                          "cken";
    // Each half starts with an empty corner label and the two headings. The right column's
    // headings use the form's ids, so they can be hidden below.
    for (size_t half = 0; half < 2; ++half) {
        m_rows.push_back(InBox(half, LabelRow("", -1)));
        m_rows.push_back(InBox(half, Joined(LabelRow(kPress, half == 0 ? 1982 : F::kIdUpperPress))));
        m_rows.push_back(InBox(half, Joined(LabelRow("loslassen", half == 0 ? 1983 : F::kIdUpperRelease))));
        // Half 0 holds keys 1 to 10 and half 1 holds keys 11 to 20. Each key adds a label, then
        // its press and release combos.
        for (int key = 1 + 10 * static_cast<int>(half); key <= 10 + 10 * static_cast<int>(half); ++key) {
            m_rows.push_back(InBox(half, LabelRow("", F::kIdKeyLabel0 + key)));
            m_rows.push_back(action(half, key, true));
            m_rows.push_back(action(half, key, false));
        }
    }
    SetCaption(*this, "Softkeys");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    // InBox's half chooses which of the two column layouts gets a row.
    AddFields({left, right}, m_rows);
    QStringList entries;
    for (const std::string& entry : m_form.Entries())
        entries << QString::fromStdString(entry);
    // All 20 keys get labels F1 to F20 and the entry list. Keys the form does not show are hidden.
    // The entries are added before ShowFields, so the stored selections have items to select.
    for (int key = 1; key <= 20; ++key) {
        auto* label = FindControl<QLabel>(*this, F::kIdKeyLabel0 + key);
        label->setText(QStringLiteral("F%1").arg(key));
        const bool shown = m_form.KeyShown(key);
        label->setHidden(!shown);
        for (int id : {F::kIdCombo0 + 2 * key, F::kIdCombo0 + 2 * key + 1}) {
            auto* combo = FindControl<QComboBox>(*this, id);
            combo->addItems(entries);
            combo->setHidden(!shown);
        }
    }
    // The right column's headings follow UpperLabelsShown.
    for (int id : {F::kIdUpperPress, F::kIdUpperRelease})
        FindControl<QLabel>(*this, id)->setHidden(!m_form.UpperLabelsShown());
    ShowFields(*this, m_rows);
    AddOkCancel(*layout, *this);
}

void CDlgSoftkeys::accept()
{
    TakeFields(*this, m_rows);
    // Ok's result is not checked; the dialog closes whatever it returns.
    m_form.Ok();
    QDialog::accept();
}

} // namespace orv
