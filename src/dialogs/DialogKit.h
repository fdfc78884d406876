// What every dialog builds its controls with: controls named "c" and their
// template id, German texts from cp1252 bytes, the panel code page for texts
// that go into the project, and the rows that bind a form's fields to
// controls. Why the labels are German: beside the dialog table, DlgRunner.h.
#pragma once

#include <QDialog>
#include <QString>
#include <QValidator>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace orv {

// The control's name, by which tests and the dialog itself find it.
QString ControlName(int id);
// The control of a template id in the dialog; null when it has none.
template <class Widget>
Widget* FindControl(const QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(ControlName(id));
}

// Controls named by their id, with a cp1252 text, added to the layout.
QLabel* AddLabel(QBoxLayout& layout, int id, const char* text);
QLineEdit* AddEdit(QBoxLayout& layout, int id);
QComboBox* AddCombo(QBoxLayout& layout, int id);
QCheckBox* AddCheck(QBoxLayout& layout, int id, const char* text);
QRadioButton* AddRadio(QBoxLayout& layout, int id, const char* text);
// A group box with a cp1252 title and a layout for its controls; named by its
// id unless the id is 0.
QVBoxLayout& AddGroup(QBoxLayout& layout, int id, const char* title);

// Checks the radio of an id; nothing when the dialog has none.
void CheckRadio(const QWidget& dialog, int id);
// The index in ids of the checked radio; -1 for none.
int CheckedIndex(const QWidget& dialog, std::span<const int> ids);
// Focuses and selects the edit of a refused value; nothing for another
// control (a refusal that names a radio group selects no edit).
void MarkRefused(const QWidget& dialog, int id);

// OK and Cancel, wired to the dialog's accept and reject.
QDialogButtonBox* AddOkCancel(QBoxLayout& layout, QDialog& dialog);
// The dialog's caption, a cp1252 text.
void SetCaption(QDialog& dialog, const char* text);

// What a bound control holds: the index of a check (0/1), a radio group or a
// combo, or an edit's text as typed (cp1252, or the panel's code page).
using FieldValue = std::variant<int, std::string>;

// Where a row goes: into one of the boxes AddFields is handed (a column, a
// group's box, a grid), and on a line of its own or on the line the row
// before it in that box began. A line in a grid is a grid row, each control
// in the next cell.
struct FieldPlace {
    size_t box = 0;
    bool joins = false;
};

// One field of a form bound to its control, and where the control goes. The
// getter and setter are the form's: a typed text reaches the form as text,
// and only the form's parser, with the field's range, turns it into a number.
struct FieldRow {
    enum class Kind {
        Check,     // ids[0]; 0 or 1
        Radios,    // ids in value order; the checked one's index
        Edit,      // ids[0]; cp1252 text
        PanelEdit, // ids[0]; text in the panel's code page
        NumEdit,   // ids[0]; cp1252 text, decimal digits typed
        HexEdit,   // ids[0]; cp1252 text, hexadecimal digits typed
        Combo,     // ids[0]; the current index
        Label,     // a text that holds no field, named by ids[0] if any
    };
    Kind kind;
    std::vector<int> ids;
    // The check's or the label's text; the radio group's title, its box
    // named by groupId (no title: a plain box; joining a line: no box); the
    // edit's or combo's caption before it on its line.
    const char* label = nullptr;
    std::vector<const char*> texts = {};
    int groupId = 0;
    std::function<FieldValue()> get = {};
    std::function<void(const FieldValue&)> set = {};
    FieldPlace place = {};
    // The name of a label without an id, or of a radio group's box without
    // one, for a dialog that finds them.
    const char* name = nullptr;
};

// Rows for a field held as an index (check, radio group, combo) or as text;
// field() gives the form's member, read at show and written at accept, so
// that a form made when the dialog opens is bound as well.
template <class Access>
FieldRow IndexRow(FieldRow::Kind kind, std::vector<int> ids, Access field)
{
    using T = std::remove_cvref_t<decltype(field())>;
    return {kind,
            std::move(ids),
            nullptr,
            {},
            0,
            [field] { return FieldValue(static_cast<int>(field())); },
            [field](const FieldValue& v) { field() = static_cast<T>(std::get<int>(v)); }};
}
template <class Access>
FieldRow TextRow(int id, Access field, FieldRow::Kind kind = FieldRow::Kind::Edit)
{
    return {kind,
            {id},
            nullptr,
            {},
            0,
            [field] { return FieldValue(field()); },
            [field](const FieldValue& v) { field() = std::get<std::string>(v); }};
}
// A radio group laid out in a titled box, one radio per value in the ids'
// order.
template <class Access>
FieldRow RadiosRow(std::span<const int> ids, Access field, const char* title, std::vector<const char*> texts)
{
    FieldRow row = IndexRow(FieldRow::Kind::Radios, {ids.begin(), ids.end()}, std::move(field));
    row.label = title;
    row.texts = std::move(texts);
    return row;
}
// A row on a form's getter and setter.
FieldRow BoundRow(FieldRow::Kind kind, std::vector<int> ids, std::function<FieldValue()> get,
                  std::function<void(const FieldValue&)> set);
// The row with what AddFields lays out.
FieldRow Laid(FieldRow row, const char* label, std::vector<const char*> texts = {}, int groupId = 0);
// A label of a cp1252 text, named by its id (-1: as the captions the kit
// lays out); without one it has no name.
FieldRow LabelRow(const char* text, std::optional<int> id = std::nullopt);
// The row on the line the row before it in its box began.
FieldRow Joined(FieldRow row);
// The row in another of the boxes AddFields is handed.
FieldRow InBox(size_t box, FieldRow row);
// The row's label or radio box named, where the template gives no id.
FieldRow Named(FieldRow row, const char* name);
// The row of a control; empty when no row holds it.
std::span<const FieldRow> RowOf(std::span<const FieldRow> rows, int id);

// Lays the rows out in their order, each into its box below what the box
// holds; the boxes belong to the dialog already, so that the tab order is
// the rows' order.
void AddFields(QBoxLayout& layout, std::span<const FieldRow> rows);
void AddFields(std::initializer_list<QLayout*> boxes, std::span<const FieldRow> rows);
// Copies the form's fields into their controls, and the controls back into
// the form; a radio group with none checked and a row without a setter leave
// the field as it is.
void ShowFields(const QWidget& dialog, std::span<const FieldRow> rows);
void TakeFields(const QWidget& dialog, std::span<const FieldRow> rows);

// Refuses a character that code page 437 cannot hold, so that nothing the
// user typed turns into '?' in the project.
class Cp437Validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The typed text in the panel's code page; characters it cannot hold are
// left out.
std::string ToCp437Text(const QString& text);

} // namespace orv
