// The update window: the running and the new version, the release notes of the newer versions,
// and the download of the update with its progress. Closing it only hides it; its owner frees it.
// A downloaded update is checked and then shown to the user, who installs it.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class TLogViewFrame;

namespace Gui {
class ProgressBarMediator;
class WebUpdateComponent;
} // namespace Gui

class TWebUpdateForm : public QDialog {
public:
    TWebUpdateForm(QWidget* owner, const std::string& productCode);
    ~TWebUpdateForm() override;

    // Whether the update site can be reached and names a newer version; the window shows which.
    bool CheckForNewVersion();
    void RefreshVersionStatus();
    // Shows the release notes of the versions newer than the running one.
    void ShowWhatsNew(const std::vector<std::string>& lines);
    void StartUpdate();
    void ResetAfterUpdate();
    // While an update runs, and until its download has ended after a Cancel.
    bool IsBusy() const;
    // The window frees itself when its download has ended.
    void FreeWhenDone() { freeWhenDone_ = true; }

    QLabel* Logo;
    QLabel* ProductName;
    QLabel* CurrentVersionLabel;
    QLabel* CurrentVersion;
    QLabel* NewVersionStatus;
    QLabel* NewVersion;
    QLabel* WhatsNewLabel;
    QPushButton* PerformUpdateButton;
    QPushButton* CancelButton;
    QPushButton* CloseButton;
    QWidget* WhatsNewPanel;
    TLogViewFrame* WhatsNew; // the release notes: read-only, plain text, word-wrapped
    QProgressBar* ProgressBar;
    QStatusBar* StatusBar;
    Gui::WebUpdateComponent* WebUpdate;

    void PerformUpdateButtonClick();
    void CancelButtonClick();
    void CloseButtonClick();
    void WebUpdateDownloadedWhatsNew(const QStringList& lines, int& result);
    void WebUpdateFileProgress(const QString& fileName, qint64 size, qint64 position);
    void WebUpdateProgressCancel(bool& cancel);
    void WebUpdateStatus(const QString& text, int errorCode, int statusCode);
    void WebUpdateUpdateReady(const QString& path);
    void WebUpdateThreadUpdateDone();

private:
    std::unique_ptr<Gui::ProgressBarMediator> progress_;
    bool newVersionAvailable_ = false;
    bool cancelRequested_ = false;
    bool busy_ = false;
    bool freeWhenDone_ = false;
};
