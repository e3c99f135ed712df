/*
 * Builds the find and the replace dialog from one set of widgets; the replace flag shows or hides
 * the replace row, the direction box and the two replace buttons. The buttons only emit signals.
 * The owner connects to findNext, replace and replaceAll and reads the options back through the
 * accessors. Cancel only closes, that is hides, the dialog, so Open can show it again with its
 * texts and settings as they were left.
 */
#include "framework/gui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

FindReplaceDialog::FindReplaceDialog(QWidget* parent, bool replace)
    : QDialog(parent),
      FindEdit(new QLineEdit(this)),
      ReplaceEdit(new QLineEdit(this)),
      WholeWordBox(new QCheckBox("Match &whole word only", this)),
      MatchCaseBox(new QCheckBox("Match &case", this)),
      DirectionBox(new QGroupBox("Direction", this)),
      UpButton(new QRadioButton("&Up", DirectionBox)),
      DownButton(new QRadioButton("&Down", DirectionBox)),
      FindNextButton(new QPushButton("&Find Next", this)),
      ReplaceButton(new QPushButton("&Replace", this)),
      ReplaceAllButton(new QPushButton("Replace &All", this)),
      CancelButton(new QPushButton("Cancel", this)),
      replace_(replace)
{
    setWindowTitle(replace ? "Replace" : "Find");
    setModal(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Fi&nd what:", this), 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    fields->addWidget(new QLabel("Re&place with:", this), 1, 0);
    fields->addWidget(ReplaceEdit, 1, 1);
    // itemAtPosition(1, 0) is the "Re&place with:" label added just above, which has no member of
    // its own.
    fields->itemAtPosition(1, 0)->widget()->setVisible(replace);
    ReplaceEdit->setVisible(replace);

    auto* direction = new QHBoxLayout(DirectionBox);
    direction->addWidget(UpButton);
    direction->addWidget(DownButton);
    // Down is the starting direction; in the replace dialog the box is hidden and Down() ignores
    // it.
    DownButton->setChecked(true);
    DirectionBox->setVisible(!replace);

    auto* options = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(WholeWordBox);
    boxes->addWidget(MatchCaseBox);
    options->addLayout(boxes);
    options->addWidget(DirectionBox);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    // Auto-default is off on all four buttons, so a focused button does not take over Return from
    // Find Next, the one default button.
    for (QPushButton* button : {FindNextButton, ReplaceButton, ReplaceAllButton, CancelButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    ReplaceButton->setVisible(replace);
    ReplaceAllButton->setVisible(replace);
    FindNextButton->setDefault(true);

    auto* layout = new QHBoxLayout(this);
    // Stretch factor 1 gives any extra width to the fields and keeps the button column at its
    // natural width.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(FindEdit, &QLineEdit::textChanged, this, &FindReplaceDialog::EnableButtons);
    connect(FindNextButton, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(ReplaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
    // Run once here so the buttons start disabled while the find text is empty.
    EnableButtons();
}

QString FindReplaceDialog::FindText() const
{
    return FindEdit->text();
}

QString FindReplaceDialog::ReplaceText() const
{
    return ReplaceEdit->text();
}

bool FindReplaceDialog::MatchCase() const
{
    return MatchCaseBox->isChecked();
}

bool FindReplaceDialog::WholeWord() const
{
    return WholeWordBox->isChecked();
}

bool FindReplaceDialog::Down() const
{
    // The replace dialog always searches down, whatever its hidden radio buttons hold.
    return replace_ || DownButton->isChecked();
}

void FindReplaceDialog::Open()
{
    show();
    // raise and activateWindow bring an already shown modeless dialog to the front; selecting the
    // text lets typing replace the last search.
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

void FindReplaceDialog::OpenInsteadOf(FindReplaceDialog& other)
{
    // Closing only hides other, so it keeps its texts for the next time it is opened.
    other.close();
    Open();
}

void FindReplaceDialog::EnableButtons()
{
    const bool hasText = !FindEdit->text().isEmpty();
    // Cancel stays enabled, so the dialog can always be closed.
    for (QPushButton* button : {FindNextButton, ReplaceButton, ReplaceAllButton})
        button->setEnabled(hasText);
}

} // namespace Gui
