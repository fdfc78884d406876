// Shows a softkey action's rows and hands every edit to the form; the form
// decides what is stored.
#include "dialogs/SkActionDialog.h"

#include "dialogs/DialogKit.h"
#include "dialogs/QtText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>

namespace orv {

namespace {

// Turns an operation row and one of its controls into a control id. Rows start at kIdRowBase and
// each takes kRowStep ids, so a control offset of kRowStep or more would collide with the next
// row. Example: row 2, control c gives kIdRowBase + 2 * kRowStep + c.
int SkRowId(int row, int ctl)
{
    return CDlgSkActionForm::kIdRowBase + CDlgSkActionForm::kRowStep * row + ctl;
}

} // namespace

// The rows are built first, then laid out, then the combos are filled, then the form's values are
// shown. ShowFields runs after the items are added, so the stored command and format positions
// have entries to select.
CDlgSkAction::CDlgSkAction(CPrjSkAct& act, CPrjData* prj, QWidget* parent) : QDialog(parent), m_form(act, prj)
{
    using F = CDlgSkActionForm;
    using K = FieldRow::Kind;
    m_rows.push_back(Laid(BoundRow(
                              K::PanelEdit, {F::kIdComment}, [this] { return FieldValue(m_form.Comment()); },
                              [this](const FieldValue& v) { m_form.SetComment(std::get<std::string>(v)); }),
                          "Kommentar"));
    // A line per operation under the columns' headings.
    m_rows.push_back(LabelRow("Befehl", -1));
    // Joined puts the three headings on the "Befehl" heading's line, one per column.
    for (const char* heading : {"Adresse", "Format", "Wert"})
        m_rows.push_back(Joined(LabelRow(heading, -1)));
    // Each operation gets four controls: command, address, format and value. The last three are
    // joined to the command so they share its line.
    for (int i = 0; i < F::kRows; ++i) {
        m_rows.push_back(BoundRow(
            K::Combo, {SkRowId(i, F::kCtlCmd)}, [this, i] { return FieldValue(m_form.GetRow(i).cmd); },
            [this, i](const FieldValue& v) { m_form.SetCmd(i, std::get<int>(v)); }));
        m_rows.push_back(Joined(BoundRow(
            K::Edit, {SkRowId(i, F::kCtlAdr)}, [this, i] { return FieldValue(m_form.GetRow(i).adr); },
            [this, i](const FieldValue& v) { m_form.SetAdr(i, std::get<std::string>(v)); })));
        // The format applies when it is chosen, so that the value is shown
        // in it at once; OK does not take it again.
        m_rows.push_back(Joined(BoundRow(
            K::Combo, {SkRowId(i, F::kCtlFmt)}, [this, i] { return FieldValue(m_form.GetRow(i).fmt); }, nullptr)));
        m_rows.push_back(Joined(BoundRow(
            K::Edit, {SkRowId(i, F::kCtlValue)}, [this, i] { return FieldValue(m_form.GetRow(i).value); },
            [this, i](const FieldValue& v) { m_form.SetValue(i, std::get<std::string>(v)); })));
    }
    SetCaption(*this, "Softkey-Aktion");
    auto* layout = new QVBoxLayout(this);
    AddFields(*layout, m_rows);
    auto* comment = FindControl<QLineEdit>(*this, F::kIdComment);
    // The comment edit accepts only what Cp437Validator lets through.
    comment->setValidator(new Cp437Validator(comment));
    // A combo position is the number the form stores as cmd or fmt, so the item order must match
    // the form's numbering.
    for (int i = 0; i < F::kRows; ++i) {
        FindControl<QComboBox>(*this, SkRowId(i, F::kCtlCmd))
            ->addItems({QStringLiteral("kein"), QStringLiteral("WRITE"), QStringLiteral("AND"), QStringLiteral("OR")});
        FindControl<QComboBox>(*this, SkRowId(i, F::kCtlFmt))
            ->addItems({QStringLiteral("DEC"), QStringLiteral("HEX"), QStringLiteral("BIN")});
    }
    AddOkCancel(*layout, *this);
    ShowFields(*this, m_rows);
    // These are connected only after ShowFields, so setting the stored formats does not run
    // SetFormat.
    for (int i = 0; i < F::kRows; ++i) {
        connect(FindControl<QComboBox>(*this, SkRowId(i, F::kCtlFmt)), &QComboBox::currentIndexChanged, this,
                [this, i](int index) {
                    // The fields are taken first so the value typed so far reaches the form before
                    // SetFormat converts it. After that only the value control is shown again.
                    TakeFields(*this, m_rows);
                    m_form.SetFormat(i, index);
                    ShowFields(*this, RowOf(m_rows, SkRowId(i, CDlgSkActionForm::kCtlValue)));
                });
    }
}

void CDlgSkAction::accept()
{
    TakeFields(*this, m_rows);
    // Ok returns 0 when the action is stored, otherwise the id of the refused control.
    const int failed = m_form.Ok();
    if (failed == 0) {
        QDialog::accept();
        return;
    }
    // The dialog stays open with the refused control marked.
    MarkRefused(*this, failed);
}

} // namespace orv
