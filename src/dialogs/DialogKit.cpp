// Builds the controls of the small dialogs alike.
#include "dialogs/DialogKit.h"

#include "dialogs/EditControls.h"
#include "dialogs/QtText.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace orv {

namespace {

template <class Widget>
Widget* KitNamed(Widget* widget, int id)
{
    widget->setObjectName(ControlName(id));
    return widget;
}

} // namespace

// The name is "c" followed by the decimal id, so id 1960 gives "c1960"; FindControl searches by
// exactly this name, so if two controls in one dialog share an id, only one of them is found.
QString ControlName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

QLabel* AddLabel(QBoxLayout& layout, int id, const char* text)
{
    // The label has no parent when it is created; adding it to the layout is what places it in the
    // dialog.
    auto* label = KitNamed(new QLabel(FromCp1252(text)), id);
    layout.addWidget(label);
    return label;
}

QLineEdit* AddEdit(QBoxLayout& layout, int id)
{
    auto* edit = KitNamed(new QLineEdit, id);
    layout.addWidget(edit);
    return edit;
}

QComboBox* AddCombo(QBoxLayout& layout, int id)
{
    auto* combo = KitNamed(new QComboBox, id);
    layout.addWidget(combo);
    return combo;
}

QCheckBox* AddCheck(QBoxLayout& layout, int id, const char* text)
{
    auto* check = KitNamed(new QCheckBox(FromCp1252(text)), id);
    layout.addWidget(check);
    return check;
}

QRadioButton* AddRadio(QBoxLayout& layout, int id, const char* text)
{
    auto* radio = KitNamed(new QRadioButton(FromCp1252(text)), id);
    layout.addWidget(radio);
    return radio;
}

QVBoxLayout& AddGroup(QBoxLayout& layout, int id, const char* title)
{
    auto* group = new QGroupBox(FromCp1252(title));
    // With id 0 the group gets no name, so FindControl cannot reach it.
    if (id != 0)
        group->setObjectName(ControlName(id));
    layout.addWidget(group);
    // The new layout is created with the group as its parent, so it becomes the group's layout and
    // the group owns it; the caller gets a reference, not ownership.
    return *new QVBoxLayout(group);
}

void CheckRadio(const QWidget& dialog, int id)
{
    if (auto* radio = FindControl<QRadioButton>(dialog, id))
        radio->setChecked(true);
}

// Returns the position of the first checked radio in ids order: for ids {10, 11, 12} with 11
// checked, the result is 1. An id that names no radio is skipped rather than treated as a failure.
int CheckedIndex(const QWidget& dialog, std::span<const int> ids)
{
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto* radio = FindControl<QRadioButton>(dialog, ids[i]);
        if (radio != nullptr && radio->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void MarkRefused(const QWidget& dialog, int id)
{
    // Only a QLineEdit is looked up, so a check or radio with this id yields null and nothing
    // happens.
    if (auto* edit = FindControl<QLineEdit>(dialog, id)) {
        edit->setFocus();
        edit->selectAll();
    }
}

FieldRow BoundRow(FieldRow::Kind kind, std::vector<int> ids, std::function<FieldValue()> get,
                  std::function<void(const FieldValue&)> set)
{
    // Aggregate initialisation in FieldRow's member order: kind, ids, a null label, no texts,
    // groupId 0, getter, setter; place and name keep their defaults. Reordering FieldRow's members
    // changes what these positions fill.
    return {kind, std::move(ids), nullptr, {}, 0, std::move(get), std::move(set)};
}

FieldRow Laid(FieldRow row, const char* label, std::vector<const char*> texts, int groupId)
{
    // Each call overwrites label, texts and groupId, so applying Laid twice keeps only the last
    // values.
    row.label = label;
    row.texts = std::move(texts);
    row.groupId = groupId;
    return row;
}

FieldRow LabelRow(const char* text, std::optional<int> id)
{
    // A label row gets no getter or setter, so ShowFields and TakeFields pass over it.
    FieldRow row{FieldRow::Kind::Label, {}};
    if (id)
        row.ids.push_back(*id);
    row.label = text;
    return row;
}

// Like InBox and Named, this takes the row by value and returns the changed copy, so the helpers
// can be nested, as in Joined(InBox(1, row)).
FieldRow Joined(FieldRow row)
{
    row.place.joins = true;
    return row;
}

FieldRow InBox(size_t box, FieldRow row)
{
    row.place.box = box;
    return row;
}

FieldRow Named(FieldRow row, const char* name)
{
    row.name = name;
    return row;
}

// Returns a one-element view of the first row whose ids contain id; the view points into the
// caller's rows and is valid only while they are.
std::span<const FieldRow> RowOf(std::span<const FieldRow> rows, int id)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        if (std::ranges::find(rows[r].ids, id) != rows[r].ids.end())
            return rows.subspan(r, 1);
    }
    return {};
}

namespace {

// Where a box's next control goes: into the box, or onto the line a row
// began in it; in a grid, into the next cell of the line's grid row.
class KitBox {
public:
    // qobject_cast yields null for the kind that does not match, so at most one of m_box and
    // m_grid is set; a layout of neither kind makes Add drop every control.
    explicit KitBox(QLayout* layout)
        : m_layout(layout), m_box(qobject_cast<QBoxLayout*>(layout)), m_grid(qobject_cast<QGridLayout*>(layout))
    {}

    // A box holds a row's single control itself; more go on a line.
    void Begin(bool line)
    {
        // In a grid, every new row takes the next grid row and starts again at column 0. In a box,
        // a horizontal line is created only when line is true; otherwise controls go straight into
        // the box.
        m_line = nullptr;
        m_column = 0;
        if (m_grid != nullptr) {
            m_row = m_nextRow++;
        } else if (line && m_box != nullptr) {
            m_line = new QHBoxLayout;
            m_box->addLayout(m_line);
        }
    }

    void Add(QWidget* widget)
    {
        // A joined row calls Add without a Begin first, so it continues in the current grid row's
        // next column or on the current line.
        if (m_grid != nullptr)
            m_grid->addWidget(widget, m_row, m_column++);
        else if (m_line != nullptr)
            m_line->addWidget(widget);
        else if (m_box != nullptr)
            m_box->addWidget(widget);
    }

    // This is the parent for a joined radio group's QButtonGroup, so the button group is destroyed
    // along with that widget.
    QWidget* Owner() const { return m_layout->parentWidget(); }

private:
    QLayout* m_layout;
    QBoxLayout* m_box;
    QGridLayout* m_grid;
    // Null means controls go straight into the box.
    QHBoxLayout* m_line = nullptr;
    // The grid row of the current row; m_nextRow is the next one to hand out, counted from 0 for
    // each KitBox.
    int m_row = 0;
    int m_nextRow = 0;
    int m_column = 0;
};

bool KitHasCaption(const FieldRow& row)
{
    using K = FieldRow::Kind;
    // Only edits and combos get a caption before them. A check or label uses label as its own
    // text, and a radio group uses it as its box title.
    return row.label != nullptr && row.kind != K::Check && row.kind != K::Radios && row.kind != K::Label;
}

// Only NumEdit and HexEdit get their own edit classes; every other kind, PanelEdit included, gets
// a plain QLineEdit.
QLineEdit* KitEdit(FieldRow::Kind kind)
{
    switch (kind) {
    case FieldRow::Kind::NumEdit:
        return new CNumEdit;
    case FieldRow::Kind::HexEdit:
        return new CHexEdit;
    default:
        return new QLineEdit;
    }
}

// The radios in a box of their own, or on the line they join, where a
// button group keeps them apart from the line's other radios.
void KitRadios(KitBox& box, const FieldRow& row)
{
    QButtonGroup* buttons = nullptr;
    QVBoxLayout* own = nullptr;
    // Joined radios share the line with other controls, so a button group owned by the box's
    // widget keeps them exclusive among themselves; its button ids are the positions in row.ids.
    if (row.place.joins) {
        buttons = new QButtonGroup(box.Owner());
    } else {
        QWidget* frame = row.label != nullptr ? new QGroupBox(FromCp1252(row.label)) : new QWidget;
        // A groupId takes precedence over name when naming the frame.
        if (row.groupId != 0)
            frame->setObjectName(ControlName(row.groupId));
        else if (row.name != nullptr)
            frame->setObjectName(QString::fromLatin1(row.name));
        box.Add(frame);
        own = new QVBoxLayout(frame);
    }
    for (size_t i = 0; i < row.ids.size(); ++i) {
        // A missing text gives an empty radio label: with three ids and two texts, the third radio
        // is blank.
        auto* radio = KitNamed(new QRadioButton(FromCp1252(i < row.texts.size() ? row.texts[i] : "")), row.ids[i]);
        if (own != nullptr) {
            own->addWidget(radio);
        } else {
            buttons->addButton(radio, static_cast<int>(i));
            box.Add(radio);
        }
    }
}

// Every kind except Label reads ids[0] without checking it, so those rows must hold at least one
// id.
void KitControls(KitBox& box, const FieldRow& row)
{
    using K = FieldRow::Kind;
    switch (row.kind) {
    case K::Label: {
        auto* label = new QLabel(FromCp1252(row.label));
        if (!row.ids.empty())
            label->setObjectName(ControlName(row.ids[0]));
        else if (row.name != nullptr)
            label->setObjectName(QString::fromLatin1(row.name));
        box.Add(label);
        break;
    }
    case K::Check:
        box.Add(KitNamed(new QCheckBox(FromCp1252(row.label)), row.ids[0]));
        break;
    case K::Radios:
        KitRadios(box, row);
        break;
    case K::Edit:
    case K::PanelEdit:
    case K::NumEdit:
    case K::HexEdit:
    case K::Combo:
        if (KitHasCaption(row))
            box.Add(KitNamed(new QLabel(FromCp1252(row.label)), -1));
        if (row.kind == K::Combo)
            box.Add(KitNamed(new QComboBox, row.ids[0]));
        else
            box.Add(KitNamed(KitEdit(row.kind), row.ids[0]));
        break;
    }
}

void KitLayOut(std::span<QLayout* const> layouts, std::span<const FieldRow> rows)
{
    // One KitBox per handed layout; line and grid-row state lasts only for this call.
    std::vector<KitBox> boxes(layouts.begin(), layouts.end());
    for (size_t r = 0; r < rows.size(); ++r) {
        const FieldRow& row = rows[r];
        // A row whose box index lies beyond the handed layouts is skipped without notice.
        if (row.place.box >= boxes.size())
            continue;
        KitBox& box = boxes[row.place.box];
        if (!row.place.joins) {
            const auto sameBox = [&row](const FieldRow& next) { return next.place.box == row.place.box; };
            const auto next = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(r) + 1, rows.end(), sameBox);
            // A row starts a line when it has a caption or when the next row in the same box joins
            // it: a check followed by a joined edit share one line, while a lone check goes
            // straight into the box. Rows in other boxes in between are ignored in this search.
            box.Begin(KitHasCaption(row) || (next != rows.end() && next->place.joins));
        }
        KitControls(box, row);
    }
}

} // namespace

void AddFields(QBoxLayout& layout, std::span<const FieldRow> rows)
{
    // The single layout becomes box 0.
    QLayout* const boxes[] = {&layout};
    KitLayOut(boxes, rows);
}

void AddFields(std::initializer_list<QLayout*> boxes, std::span<const FieldRow> rows)
{
    KitLayOut(std::span(boxes.begin(), boxes.size()), rows);
}

void ShowFields(const QWidget& dialog, std::span<const FieldRow> rows)
{
    using K = FieldRow::Kind;
    for (const FieldRow& row : rows) {
        // Rows without a getter, labels among them, are skipped.
        if (!row.get)
            continue;
        const FieldValue value = row.get();
        switch (row.kind) {
        case K::Check:
            if (auto* check = FindControl<QCheckBox>(dialog, row.ids[0]))
                check->setChecked(std::get<int>(value) != 0);
            break;
        case K::Radios: {
            const int index = std::get<int>(value);
            // An index out of range, such as -1 or ids.size(), leaves the radios as they are.
            if (index >= 0 && static_cast<size_t>(index) < row.ids.size())
                CheckRadio(dialog, row.ids[static_cast<size_t>(index)]);
            break;
        }
        case K::Edit:
        case K::PanelEdit:
        case K::NumEdit:
        case K::HexEdit:
            if (auto* edit = FindControl<QLineEdit>(dialog, row.ids[0])) {
                const std::string& text = std::get<std::string>(value);
                // A PanelEdit's bytes are decoded as code page 437; every other edit's as cp1252.
                edit->setText(row.kind == K::PanelEdit ? FromCp437(text) : FromCp1252(text));
            }
            break;
        case K::Combo:
            if (auto* combo = FindControl<QComboBox>(dialog, row.ids[0]))
                combo->setCurrentIndex(std::get<int>(value));
            break;
        case K::Label:
            break;
        }
    }
}

void TakeFields(const QWidget& dialog, std::span<const FieldRow> rows)
{
    using K = FieldRow::Kind;
    for (const FieldRow& row : rows) {
        if (!row.set)
            continue;
        switch (row.kind) {
        case K::Check:
            if (const auto* check = FindControl<QCheckBox>(dialog, row.ids[0]))
                row.set(check->isChecked() ? 1 : 0);
            break;
        case K::Radios:
            // With no radio checked the setter is not called, so the field keeps its value.
            if (const int index = CheckedIndex(dialog, row.ids); index >= 0)
                row.set(index);
            break;
        case K::Edit:
        case K::PanelEdit:
        case K::NumEdit:
        case K::HexEdit:
            if (const auto* edit = FindControl<QLineEdit>(dialog, row.ids[0]))
                row.set(row.kind == K::PanelEdit ? ToCp437Text(edit->text()) : ToCp1252(edit->text()));
            break;
        case K::Combo:
            if (const auto* combo = FindControl<QComboBox>(dialog, row.ids[0]))
                row.set(combo->currentIndex());
            break;
        case K::Label:
            break;
        }
    }
}

QDialogButtonBox* AddOkCancel(QBoxLayout& layout, QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return buttons;
}

void SetCaption(QDialog& dialog, const char* text)
{
    dialog.setWindowTitle(FromCp1252(text));
}

QValidator::State Cp437Validator::validate(QString& input, int&) const
{
    // The input is checked one code point at a time, and a single unmappable character makes all
    // of it Invalid, so Qt refuses the keystroke or paste. The result is never Intermediate, and
    // the cursor position is not used.
    for (const char32_t c : input.toUcs4()) {
        if (!ToCp437(c))
            return Invalid;
    }
    return Acceptable;
}

std::string ToCp437Text(const QString& text)
{
    std::string bytes;
    for (const char32_t c : text.toUcs4()) {
        // A character with no byte is dropped, so a five-character text with one unmappable
        // character gives four bytes.
        if (const auto byte = ToCp437(c))
            bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace orv
