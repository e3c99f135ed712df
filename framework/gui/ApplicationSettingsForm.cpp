/*
 * Wraps TApplicationSettingsFrame in a dialog with OK and Cancel. The frame fills
 * ApplicationSettingsPanel, OK and Cancel set accepted_ before closing, and done lets the frame's
 * Validate keep the dialog open. GetSettings reads the frame's controls, so it still works after
 * ShowModal returns, while the form exists.
 */
#include "framework/gui/ApplicationSettingsForm.h"

#include "framework/gui/ApplicationSettingsFrame.h"
#include "framework/gui/Dialogseam.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

TApplicationSettingsForm::TApplicationSettingsForm(QWidget* owner, const App::ApplicationSettings& settings)
    : QDialog(owner), ApplicationSettingsPanel(new QWidget(this)),
      Frame(new TApplicationSettingsFrame(this, settings, ApplicationSettingsPanel)),
      OKBtn(new QPushButton("OK", this)), CancelBtn(new QPushButton("Cancel", this))
{
    setObjectName("ApplicationSettingsForm");
    setWindowTitle("Options");
    ApplicationSettingsPanel->setObjectName("ApplicationSettingsPanel");
    OKBtn->setObjectName("OKBtn");
    CancelBtn->setObjectName("CancelBtn");
    for (QPushButton* button : {OKBtn, CancelBtn})
        button->setFixedSize(75, 25);
    OKBtn->setDefault(true);

    auto* buttonsPanel = new QWidget(this);
    buttonsPanel->setObjectName("ButtonsPanel");
    buttonsPanel->setFixedHeight(53);
    auto* buttons = new QHBoxLayout(buttonsPanel);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 0);
    layout->addWidget(ApplicationSettingsPanel, 1);
    layout->addWidget(buttonsPanel);
    resize(684, 327);

    connect(OKBtn, &QPushButton::clicked, this, &TApplicationSettingsForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TApplicationSettingsForm::CancelBtnClick);
}

int TApplicationSettingsForm::ShowModal()
{
    return ExecModal(*this);
}

App::ApplicationSettings TApplicationSettingsForm::GetSettings() const
{
    return Frame->ReadControls();
}

// accepted_ must be set before accept, because done consults it.
void TApplicationSettingsForm::OKBtnClick()
{
    accepted_ = true;
    accept();
}

void TApplicationSettingsForm::CancelBtnClick()
{
    // Clearing accepted_ keeps a Cancel after a failed OK from being checked or reported as
    // accepted.
    accepted_ = false;
    reject();
}

void TApplicationSettingsForm::done(int result)
{
    // A failed check clears the acceptance, so that closing the window afterwards does not count as OK.
    if (accepted_ && !Frame->Validate()) {
        accepted_ = false;
        return;
    }
    // Every close comes here, including Escape and the title bar. With accepted_ false, Validate
    // is not consulted and the dialog closes.
    QDialog::done(result);
}

} // namespace Gui
