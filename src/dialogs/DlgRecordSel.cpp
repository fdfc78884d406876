// The record dialog: every radio button, the first as well, chooses its
// record in the form; the texts and what shows come from the form.
#include "dialogs/DlgRecordSel.h"

#include "dialogs/QtText.h"
#include "platform/CodePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// A record slot that is not offered leaves its place empty.
void KeepRecordPlace(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// The window manager draws the title beside the bar's icon and buttons and
// cuts what does not fit: a dialog as narrow as its few controls would lose
// the middle of its title. Title bars mostly draw it bold and a size larger
// than the dialog's text; the icon, three buttons and the bar's margins
// take about a bar's height each.
int WholeTitleWidth(const QWidget& w)
{
    QFont title = w.font();
    title.setBold(true);
    constexpr double kTitleScale = 1.25;
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * kTitleScale);
    const int bar = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w);
    constexpr int kIconButtonsAndMargins = 5;
    return QFontMetrics(title).horizontalAdvance(w.windowTitle()) + kIconButtonsAndMargins * bar;
}

} // namespace

CDlgRecordSel::CDlgRecordSel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRecordSel"));
    setWindowTitle(FromCp1252("Datensatz ausw\xE4hlen"));
}

void CDlgRecordSel::setVisible(bool visible)
{
    // Shown as any kept dialog, without a look at the form first, it has its
    // controls all the same.
    if (visible)
        Build();
    QDialog::setVisible(visible);
}

void CDlgRecordSel::Build()
{
    // The program makes this dialog at its start, as the link's chooser, and
    // most sessions never show it: its controls come with its first use.
    if (layout() != nullptr)
        return;
    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < CRecordSelForm::kMaxRecords; ++i) {
        m_radios[i] = new QRadioButton(this);
        m_radios[i]->setObjectName(QStringLiteral("c%1").arg(1910 + i));
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("c%1").arg(1969 + i));
        KeepRecordPlace(m_radios[i]);
        KeepRecordPlace(m_labels[i]);
        group->addButton(m_radios[i], i + 1);
        grid->addWidget(m_radios[i], i, 0);
        grid->addWidget(m_labels[i], i, 1);
    }
    // Record 1 too: a click back on it must undo the record picked before.
    connect(group, &QButtonGroup::idClicked, this, [this](int record) { m_form.Choose(record); });
    m_recipe = new QCheckBox(FromCp1252("Rezeptdaten \xFC"
                                        "bertragen"),
                             this);
    m_recipe->setObjectName(QStringLiteral("c1976"));
    KeepRecordPlace(m_recipe);
    connect(m_recipe, &QCheckBox::toggled, this, [this](bool on) { m_form.SetRecipeOption(on); });
    grid->addWidget(m_recipe, CRecordSelForm::kMaxRecords, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("c1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("c2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(buttons);
    setMinimumWidth(WholeTitleWidth(*this));
}

void CDlgRecordSel::Open()
{
    Build();
    m_form.Open();
    Mirror();
}

bool CDlgRecordSel::Run()
{
    Open();
    return exec() == QDialog::Accepted;
}

void CDlgRecordSel::Mirror()
{
    for (int i = 0; i < CRecordSelForm::kMaxRecords; ++i) {
        const CRecordSelForm::Item& item = m_form.GetItem(i);
        const QSignalBlocker blocker(m_radios[i]);
        // A '&' of the panel's text is no hot-key mark.
        const QString text = item.textPage == CodePage::Cp1252 ? FromCp1252(item.text) : FromCp437(item.text);
        m_radios[i]->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        m_radios[i]->setChecked(i + 1 == m_form.GetSelected());
        m_radios[i]->setVisible(item.visible);
        m_labels[i]->setText(FromCp1252(item.label));
        m_labels[i]->setVisible(item.visible);
    }
    const QSignalBlocker blocker(m_recipe);
    m_recipe->setChecked(m_form.GetRecipeOption() != 0);
    m_recipe->setVisible(m_form.IsRecipeBoxVisible());
}

} // namespace orv
