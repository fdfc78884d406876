// Builds the controls of the small dialogs alike.
#include "dialogs/DialogKit.h"

#include "dialogs/QtText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orv {

namespace {

template <class Widget>
Widget* KitNamed(Widget* widget, int id)
{
    widget->setObjectName(ControlName(id));
    return widget;
}

} // namespace

QString ControlName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

QLabel* AddLabel(QBoxLayout& layout, int id, const char* text)
{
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

QLineEdit* AddLabelledEdit(QBoxLayout& layout, int id, const char* label)
{
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    AddLabel(*row, -1, label);
    return AddEdit(*row, id);
}

QVBoxLayout& AddGroup(QBoxLayout& layout, int id, const char* title)
{
    auto* group = new QGroupBox(FromCp1252(title));
    if (id != 0)
        group->setObjectName(ControlName(id));
    layout.addWidget(group);
    return *new QVBoxLayout(group);
}

void CheckRadio(const QWidget& dialog, int id)
{
    if (auto* radio = FindControl<QRadioButton>(dialog, id))
        radio->setChecked(true);
}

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
    if (auto* edit = FindControl<QLineEdit>(dialog, id)) {
        edit->setFocus();
        edit->selectAll();
    }
}

FieldRow BoundRow(FieldRow::Kind kind, std::vector<int> ids, std::function<FieldValue()> get,
                  std::function<void(const FieldValue&)> set)
{
    return {kind, std::move(ids), nullptr, {}, 0, std::move(get), std::move(set)};
}

FieldRow Laid(FieldRow row, const char* label, std::vector<const char*> texts, int groupId)
{
    row.label = label;
    row.texts = std::move(texts);
    row.groupId = groupId;
    return row;
}

void AddField(QBoxLayout& layout, const FieldRow& row)
{
    using K = FieldRow::Kind;
    if (row.label == nullptr)
        return;
    switch (row.kind) {
    case K::Check:
        AddCheck(layout, row.ids[0], row.label);
        break;
    case K::Radios: {
        QVBoxLayout& group = AddGroup(layout, row.groupId, row.label);
        for (size_t i = 0; i < row.ids.size() && i < row.texts.size(); ++i)
            AddRadio(group, row.ids[i], row.texts[i]);
        break;
    }
    case K::Edit:
    case K::PanelEdit:
        AddLabelledEdit(layout, row.ids[0], row.label);
        break;
    case K::Combo: {
        auto* line = new QHBoxLayout;
        layout.addLayout(line);
        AddLabel(*line, -1, row.label);
        AddCombo(*line, row.ids[0]);
        break;
    }
    }
}

void AddFields(QBoxLayout& layout, std::span<const FieldRow> rows)
{
    for (const FieldRow& row : rows)
        AddField(layout, row);
}

void ShowFields(const QWidget& dialog, std::span<const FieldRow> rows)
{
    using K = FieldRow::Kind;
    for (const FieldRow& row : rows) {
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
            if (index >= 0 && static_cast<size_t>(index) < row.ids.size())
                CheckRadio(dialog, row.ids[static_cast<size_t>(index)]);
            break;
        }
        case K::Edit:
        case K::PanelEdit:
            if (auto* edit = FindControl<QLineEdit>(dialog, row.ids[0])) {
                const std::string& text = std::get<std::string>(value);
                edit->setText(row.kind == K::Edit ? FromCp1252(text) : FromCp437(text));
            }
            break;
        case K::Combo:
            if (auto* combo = FindControl<QComboBox>(dialog, row.ids[0]))
                combo->setCurrentIndex(std::get<int>(value));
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
            if (const int index = CheckedIndex(dialog, row.ids); index >= 0)
                row.set(index);
            break;
        case K::Edit:
        case K::PanelEdit:
            if (const auto* edit = FindControl<QLineEdit>(dialog, row.ids[0]))
                row.set(row.kind == K::Edit ? ToCp1252(edit->text()) : ToCp437Text(edit->text()));
            break;
        case K::Combo:
            if (const auto* combo = FindControl<QComboBox>(dialog, row.ids[0]))
                row.set(combo->currentIndex());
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
        if (const auto byte = ToCp437(c))
            bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace orv
