// The about box; its texts come from the language table like every other label.
#include "gui/DlgAbout.h"

#include "dialogs/QtText.h"
#include "gui/Icons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

// Everything is built in the constructor: a row with the icon and the version text, above a single
// OK button that accepts the dialog.
CDlgAbout::CDlgAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("Info ORVTool"));

    auto* icon = new QLabel(this);
    icon->setPixmap(BuiltInIcon("orvtool").pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("ORVTool 00-05-26"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    // Stretch 1 gives the version label all the width left after the 32 pixel icon and the 12
    // pixel gap.
    row->addWidget(version, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The fixed-size constraint sizes the dialog to its layout's hint and keeps the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace orv
