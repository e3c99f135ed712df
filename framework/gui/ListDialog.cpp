/*
 * Builds the list-picker dialog: a list above OK and Cancel buttons, kept on top of other windows.
 * OK and a double-click both go through accept, which records the current row in ChosenIndex or
 * turns into a cancel when no row is current. Cancel and closing the window go through reject,
 * which sets ChosenIndex to -1.
 */
#include "framework/gui/ListDialog.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Winparms.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TListDialog::TListDialog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), ListBox(new QListWidget(this)),
      OKBtn(new QPushButton("OK", this)), CancelBtn(new QPushButton("Cancel", this))
{
    setObjectName("ListDialog");
    ListBox->setObjectName("ListBox");
    OKBtn->setObjectName("OKBtn");
    CancelBtn->setObjectName("CancelBtn");
    OKBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox);
    layout->addLayout(buttons);
    resize(219, 302);

    connect(OKBtn, &QPushButton::clicked, this, &TListDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TListDialog::reject);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TListDialog::accept);
}

int TListDialog::ShowModal()
{
    QRect frame = geometry();
    // The frame is centred on the work area before the modal run, and the value ExecModal returns
    // is passed back unchanged.
    frame.moveCenter(Gui::WorkArea().center());
    move(frame.topLeft());
    return Gui::ExecModal(*this);
}

void TListDialog::accept()
{
    ChosenIndex = ListBox->currentRow();
    // With no current row the dialog counts as cancelled, so an accepted result always comes with
    // ChosenIndex at 0 or above.
    if (ChosenIndex < 0) {
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void TListDialog::reject()
{
    ChosenIndex = -1;
    QDialog::reject();
}
