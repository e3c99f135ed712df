// The Options dialog: edits an App::ApplicationSettings record. The caller shows it modally and,
// when Accepted, reads the edited record with GetSettings.
#pragma once

#include "framework/app/Appdefinitions.h"

#include <QDialog>

class QPushButton;

namespace Gui {

class TApplicationSettingsFrame;

class TApplicationSettingsForm : public QDialog {
public:
    TApplicationSettingsForm(QWidget* owner, const App::ApplicationSettings& settings);

    // Shows the dialog modally; returns its result.
    int ShowModal();
    // Whether the dialog was closed with OK and its values passed the checks.
    bool Accepted() const { return accepted_; }
    App::ApplicationSettings GetSettings() const;

    QWidget* ApplicationSettingsPanel;
    TApplicationSettingsFrame* Frame;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick();
    void CancelBtnClick();
    // Closing goes ahead unless OK was pressed and the values fail the checks.
    void done(int result) override;

private:
    bool accepted_ = false;
};

} // namespace Gui
