// Lays out the search dialog and hands its buttons to the frame's search form;
// texts cross into code page 437 here, one byte for each place of the editor.
#include "dialogs/DlgSearch.h"

#include "dialogs/QtText.h"
#include "workspace/forms/DlgSearchForm.h"
#include "workspace/frame/FrameCore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace orv {

namespace {

// Builds and names a control in one expression: the widget gets the object name "c" followed by
// its id (an id of 7 gives "c7") and comes back with its own type, so the constructor can store it
// straight into a typed member.
template <class W>
W* SearchControl(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("c%1").arg(id));
    return widget;
}

// The combo stays editable, so the user can type a new text or take one from the form's history.
QComboBox* SearchCombo(QWidget* parent, int id)
{
    auto* combo = SearchControl(new QComboBox(parent), id);
    combo->setEditable(true);
    // The histories are the form's; a typed text enters them only by a search.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Gives the combo a width of about 24 characters whatever its entries are, so an empty history
    // does not leave a narrow field.
    combo->setMinimumContentsLength(24);
    return combo;
}

// Replaces the entries with the form's list in the list's order, each converted from code page
// 437. A list with entries shows its first one in the edit field; an empty list leaves the edit
// field empty.
void FillSearchCombo(QComboBox* combo, const std::vector<std::string>& entries)
{
    combo->clear();
    for (const std::string& entry : entries)
        combo->addItem(FromCp437(entry));
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
    else
        combo->setEditText(QString());
}

// On an editable combo currentText is what stands in the line edit, so a typed text counts as much
// as a chosen entry.
std::string SearchComboText(const QComboBox* combo)
{
    return ToCp437Places(combo->currentText());
}

} // namespace

// Keeps only a reference to the core; the search form is fetched from it on every use, so the
// dialog holds no search state of its own besides its widgets.
CDlgSearch::CDlgSearch(CFrameCore& core, QWidget* parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("dlgSearch"));
    setWindowTitle(QStringLiteral("Suchen / Ersetzen"));

    m_findLabel = SearchControl(new QLabel(QStringLiteral("Finden"), this), kIdFindLabel);
    m_find = SearchCombo(this, kIdFindCombo);
    m_findLabel->setBuddy(m_find);
    m_replaceLabel = SearchControl(new QLabel(QStringLiteral("Ersetzen mit"), this), kIdReplaceLabel);
    m_replace = SearchCombo(this, kIdReplaceCombo);
    m_replaceLabel->setBuddy(m_replace);
    m_wholeWords = SearchControl(new QCheckBox(QStringLiteral("Ganze Worte"), this), kIdWholeWords);
    m_matchCase = SearchControl(new QCheckBox(QStringLiteral("Gross/Kleinschreibung"), this), kIdMatchCase);
    // Both direction radios have the group box as parent, so Qt's auto-exclusion keeps exactly one
    // of them checked once either is set.
    m_direction = SearchControl(new QGroupBox(QStringLiteral("Richtung"), this), kIdDirection);
    m_up = SearchControl(new QRadioButton(FromCp1252("r\xFC"
                                                     "ck"),
                                          m_direction),
                         kIdUp);
    m_down = SearchControl(new QRadioButton(QStringLiteral("vor"), m_direction), kIdDown);
    m_findNext = SearchControl(new QPushButton(FromCp1252("n\xE4"
                                                          "chstes"),
                                               this),
                               kIdFindNext);
    // Enter in either combo triggers the search for the next match.
    m_findNext->setDefault(true);
    m_cancel = SearchControl(new QPushButton(QStringLiteral("Abbrechen"), this), kIdCancel);
    m_replaceOne = SearchControl(new QPushButton(QStringLiteral("Ersetzen"), this), kIdReplace);
    m_replaceAll = SearchControl(new QPushButton(QStringLiteral("Alle ersetzen"), this), kIdReplaceAll);

    auto* directionLayout = new QHBoxLayout(m_direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    // Row 0 holds the find field, row 1 the replace field, and row 2 the two check boxes under the
    // label column with the direction box at the right.
    auto* fields = new QGridLayout;
    fields->addWidget(m_findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1, 1, 2);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_wholeWords);
    checks->addWidget(m_matchCase);
    fields->addLayout(checks, 2, 0, 1, 2);
    fields->addWidget(m_direction, 2, 2);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_findNext, m_cancel, m_replaceOne, m_replaceAll})
        buttons->addWidget(button);
    // The stretch keeps the four buttons together at the top of their column.
    buttons->addStretch();

    auto* outer = new QHBoxLayout(this);
    // Stretch factor 1 gives any extra width to the fields and not to the button column.
    outer->addLayout(fields, 1);
    outer->addLayout(buttons);

    // Made disabled; the mode of each run enables them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_replace, m_replaceLabel, m_replaceOne, m_replaceAll})
        w->setEnabled(false);

    // Every change of either text, typed or set by filling, weighs the buttons again against the
    // form's rules.
    connect(m_find, &QComboBox::editTextChanged, this, [this] { UpdateButtons(); });
    connect(m_replace, &QComboBox::editTextChanged, this, [this] { UpdateButtons(); });
    connect(m_wholeWords, &QCheckBox::toggled, this, [this](bool on) { Form().SetWholeWords(on); });
    connect(m_matchCase, &QCheckBox::toggled, this, [this](bool on) { Form().SetMatchCase(on); });
    // Only the down radio is wired: choosing up unchecks down, which sends SetDown(false), so the
    // form still learns both directions.
    connect(m_down, &QRadioButton::toggled, this, [this](bool on) { Form().SetDown(on); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { OnFindNext(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_replaceOne, &QPushButton::clicked, this, [this] { OnReplace(); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { OnReplaceAll(); });
}

// Each call asks the core, so the dialog always works on the form the core holds at that moment.
CDlgSearchForm& CDlgSearch::Form()
{
    return m_core.GetSearchForm();
}

// The mode must be set before the dialog is shown, because showEvent reads ReplaceControlsEnabled
// from the form to enable the replace field.
void CDlgSearch::SetMode(int mode)
{
    Form().SetMode(mode);
}

void CDlgSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when the window is restored;
    // returning here keeps what the user typed rather than refilling from the form.
    if (event->spontaneous())
        return;
    CDlgSearchForm& form = Form();
    // Only the replace field and its label follow this flag here; the two replace buttons are left
    // to UpdateButtons.
    const bool replacing = form.ReplaceControlsEnabled();
    m_replace->setEnabled(replacing);
    m_replaceLabel->setEnabled(replacing);
    FillSearchCombo(m_find, form.FindList());
    FillSearchCombo(m_replace, form.ReplaceList());
    m_matchCase->setChecked(form.GetMatchCase());
    m_wholeWords->setChecked(form.GetWholeWords());
    // Both set, so that the toggles agree with the form either way.
    const bool down = form.GetDown();
    m_down->setChecked(down);
    m_up->setChecked(!down);
    // Called once more after every control holds the form's state, since the fills above may have
    // run it while the other combo was still stale.
    UpdateButtons();
    // Focus and a full selection in the find field let a new search text overwrite the old one as
    // soon as the user types.
    m_find->setFocus();
    m_find->lineEdit()->selectAll();
}

// Find next depends on the find text alone, and both replace buttons depend on the replace text,
// as the form judges them.
void CDlgSearch::UpdateButtons()
{
    const CDlgSearchForm& form = Form();
    m_findNext->setEnabled(form.FindEnabled(SearchComboText(m_find)));
    const bool replace = form.ReplaceEnabled(SearchComboText(m_replace));
    m_replaceOne->setEnabled(replace);
    m_replaceAll->setEnabled(replace);
}

void CDlgSearch::OnFindNext()
{
    // With no search editor from the core the click does nothing. The text is read at the moment
    // of the click, so a typed text that is not in the history is still searched.
    if (ISearchEditor* editor = m_core.GetSearchEditor())
        Form().FindNext(*editor, SearchComboText(m_find));
}

void CDlgSearch::OnReplace()
{
    if (ISearchEditor* editor = m_core.GetSearchEditor())
        Form().Replace(*editor, SearchComboText(m_find), SearchComboText(m_replace));
}

void CDlgSearch::OnReplaceAll()
{
    if (ISearchEditor* editor = m_core.GetSearchEditor())
        Form().ReplaceAll(*editor, SearchComboText(m_find), SearchComboText(m_replace));
}

} // namespace orv
