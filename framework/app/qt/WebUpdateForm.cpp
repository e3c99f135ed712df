/*
 * Builds the update window, wires it to a WebUpdateComponent and tracks one update run at a time.
 * The constructor lays out the widgets and points the component at the descriptor address of the
 * site in use. It also connects the buttons and the component's signals to the handlers here.
 * StartUpdate sets busy_ and starts the threaded update. Cancel only sets cancelRequested_, which
 * reaches the component when it asks through ProgressCancel. ThreadUpdateDone restores the buttons
 * through ResetAfterUpdate and, after FreeWhenDone, deletes the window.
 */
#include "framework/app/qt/WebUpdateForm.h"

#include "framework/app/Appdefinitions.h"
#include "framework/app/Updatedescriptor.h"
#include "framework/app/Webupdaterules.h"
#include "framework/app/qt/Webservices.h"
#include "framework/app/qt/Webupdatecomponent.h"
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Guimediators.h"
#include "framework/gui/LogViewFrame.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    // The parent owns the label through Qt's object tree, so no member deletes it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(113, 36);
    return button;
}

} // namespace

TWebUpdateForm::TWebUpdateForm(QWidget* owner, const std::string& productCode)
    : QDialog(owner), Logo(MakeLabel(this, "Logo", QString::fromStdString(MAKER_SHORT_NAME))),
      ProductName(MakeLabel(this, "ProductName", QString::fromStdString(productCode))),
      CurrentVersionLabel(MakeLabel(this, "CurrentVersionLabel", "Current Version:")),
      CurrentVersion(MakeLabel(this, "CurrentVersion", QString::fromStdString(ProductVersionText()))),
      NewVersionStatus(MakeLabel(this, "NewVersionStatus")), NewVersion(MakeLabel(this, "NewVersion")),
      WhatsNewLabel(MakeLabel(this, "WhatsNewLabel", "What's New:")),
      PerformUpdateButton(MakeButton(this, "PerformUpdateButton", "Update")),
      CancelButton(MakeButton(this, "CancelButton", "Cancel")), CloseButton(MakeButton(this, "CloseButton", "Close")),
      WhatsNewPanel(new QWidget(this)), WhatsNew(nullptr), ProgressBar(new QProgressBar(this)),
      StatusBar(new QStatusBar(this)),
      WebUpdate(new Gui::WebUpdateComponent(this))
{
    setObjectName("WebUpdateForm");
    setWindowTitle(QString::fromStdString(MAKER_SHORT_NAME + " Web Update"));
    resize(899, 569);
    PlaceFormNearMainForm(this, 0, 0);

    Logo->setFixedSize(300, 50);
    Logo->setAlignment(Qt::AlignCenter);
    SetControlFont(Logo, 20, true);
    ProductName->setAlignment(Qt::AlignCenter);
    SetControlFont(ProductName, 16, true);
    for (QLabel* label : {CurrentVersionLabel, CurrentVersion, NewVersionStatus, NewVersion})
        SetControlFont(label, 10, false);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* versions = new QGridLayout;
    versions->addWidget(CurrentVersionLabel, 0, 0);
    versions->addWidget(CurrentVersion, 0, 1);
    versions->addWidget(NewVersionStatus, 1, 0);
    versions->addWidget(NewVersion, 1, 1);
    // The empty third column takes the spare width, so both version columns keep their natural
    // size.
    versions->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {PerformUpdateButton, CancelButton, CloseButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* statusPanel = new QWidget(this);
    statusPanel->setObjectName("StatusPanel");
    // The status panel has a fixed height, so any extra window height goes to the release notes,
    // which are added below with stretch 1.
    statusPanel->setFixedHeight(217);
    auto* status = new QVBoxLayout(statusPanel);
    status->setContentsMargins(54, 8, 54, 0);
    status->addWidget(Logo, 0, Qt::AlignHCenter);
    status->addWidget(ProductName);
    status->addLayout(versions);
    status->addLayout(buttons);
    status->addWidget(WhatsNewLabel);
    WhatsNewPanel->setObjectName("WhatsNewPanel");
    auto* notes = new QVBoxLayout(WhatsNewPanel);
    notes->setContentsMargins(54, 0, 54, 20);
    // The frame is read-only and plain text as built; its title ends the name of a print job.
    WhatsNew = new TLogViewFrame(this, WhatsNewPanel, "", "_");
    WhatsNew->SetWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(statusPanel);
    layout->addWidget(WhatsNewPanel, 1);
    layout->addWidget(ProgressBar);
    layout->addWidget(StatusBar);

    // The address comes from UpdateSite at construction, so a later SetUpdateSite does not change
    // it for this window.
    WebUpdate->SetUpdateUrl(
        QUrl(QString::fromStdString(App::UpdateDescriptorAddress(App::UpdateSite().updateSite, productCode))));
    // Cancel stays disabled because there is nothing to cancel until StartUpdate enables it.
    CancelButton->setEnabled(false);
    progress_ = std::make_unique<Gui::ProgressBarMediator>(ProgressBar);

    connect(PerformUpdateButton, &QPushButton::clicked, this, &TWebUpdateForm::PerformUpdateButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TWebUpdateForm::CancelButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TWebUpdateForm::CloseButtonClick);
    connect(WebUpdate, &Gui::WebUpdateComponent::DownloadedWhatsNew, this, &TWebUpdateForm::WebUpdateDownloadedWhatsNew);
    connect(WebUpdate, &Gui::WebUpdateComponent::FileProgress, this, &TWebUpdateForm::WebUpdateFileProgress);
    connect(WebUpdate, &Gui::WebUpdateComponent::ProgressCancel, this, &TWebUpdateForm::WebUpdateProgressCancel);
    connect(WebUpdate, &Gui::WebUpdateComponent::Status, this, &TWebUpdateForm::WebUpdateStatus);
    connect(WebUpdate, &Gui::WebUpdateComponent::UpdateReady, this, &TWebUpdateForm::WebUpdateUpdateReady);
    connect(WebUpdate, &Gui::WebUpdateComponent::ThreadUpdateDone, this, &TWebUpdateForm::WebUpdateThreadUpdateDone);

    // newVersionAvailable_ starts false, so the window first shows no new version, with Update
    // disabled.
    RefreshVersionStatus();
}

TWebUpdateForm::~TWebUpdateForm() = default;

bool TWebUpdateForm::CheckForNewVersion()
{
    // Because of &&, the component is asked only when the internet is reachable.
    newVersionAvailable_ = App::IsInternetReachable() && WebUpdate->NewVersionAvailable();
    RefreshVersionStatus();
    return newVersionAvailable_;
}

void TWebUpdateForm::RefreshVersionStatus()
{
    NewVersionStatus->setText(newVersionAvailable_ ? "A new version is available:" : "No new version is available");
    // The new version text is read from the component only when a new version is available.
    NewVersion->setText(newVersionAvailable_
                            ? QString::fromStdString(FormatVersionText(WebUpdate->NewVersionText().toStdString()))
                            : QString());
    PerformUpdateButton->setEnabled(newVersionAvailable_);
}

void TWebUpdateForm::ShowWhatsNew(const std::vector<std::string>& lines)
{
    WhatsNew->Clear();
    for (const std::string& line : App::SelectWhatsNewLines(lines, ProductVersionText()))
        WhatsNew->AppendLine(QString::fromStdString(line));
    // The newest notes come first, so the view starts at the top.
    WhatsNew->ScrollToTop();
}

void TWebUpdateForm::StartUpdate()
{
    PerformUpdateButton->setEnabled(false);
    CancelButton->setEnabled(true);
    // Close stays disabled during a run, so the window cannot be closed through it mid-download.
    CloseButton->setEnabled(false);
    busy_ = true;
    // Cleared so that a Cancel from an earlier run does not stop this one.
    cancelRequested_ = false;
    progress_->Start();
    WebUpdate->StartThreadedUpdate();
}

void TWebUpdateForm::ResetAfterUpdate()
{
    // Update is enabled again whether the run finished, failed or was cancelled.
    PerformUpdateButton->setEnabled(true);
    CancelButton->setEnabled(false);
    CloseButton->setEnabled(true);
    StatusBar->clearMessage();
    progress_->Finish();
    busy_ = false;
}

bool TWebUpdateForm::IsBusy() const
{
    // After a Cancel, busy_ is already false, but the component may still be running until it
    // stops.
    return busy_ || WebUpdate->Running();
}

void TWebUpdateForm::PerformUpdateButtonClick()
{
    StartUpdate();
}

void TWebUpdateForm::CancelButtonClick()
{
    if (!busy_)
        return;
    // The component is not stopped here; it sees the request when it next emits ProgressCancel.
    cancelRequested_ = true;
    busy_ = false;
}

void TWebUpdateForm::CloseButtonClick()
{
    close();
}

void TWebUpdateForm::WebUpdateDownloadedWhatsNew(const QStringList& lines, int& result)
{
    // Notes that arrive during a run are not shown; result is set to 1 either way.
    if (!busy_) {
        std::vector<std::string> texts;
        for (const QString& line : lines)
            texts.push_back(line.toStdString());
        ShowWhatsNew(texts);
    }
    result = 1;
}

void TWebUpdateForm::WebUpdateFileProgress(const QString& fileName, qint64 size, qint64 position)
{
    const std::string name = fileName.toStdString();
    // Only the installer's progress moves the bar; progress for other files is ignored.
    if (!App::IsSetupFileProgress(name, size))
        return;
    progress_->SetValue(App::DownloadPercent(size, position));
    StatusBar->showMessage(QString::fromStdString("Downloading file: " + FileNameOf(name)));
}

void TWebUpdateForm::WebUpdateProgressCancel(bool& cancel)
{
    if (!cancelRequested_)
        return;
    // Tells the component to stop and ends the progress display at once.
    cancel = true;
    progress_->Finish();
}

void TWebUpdateForm::WebUpdateStatus(const QString& text, int errorCode, int statusCode)
{
    // Statuses that are not errors are not shown.
    if (App::IsUpdateErrorStatus(statusCode))
        ShowError(App::UpdateErrorText(text.toStdString(), errorCode), 0);
}

void TWebUpdateForm::WebUpdateUpdateReady(const QString& path)
{
    const std::string file = path.toStdString();
    ShowInformation("The update has been downloaded and checked:\n\n" + file +
                        "\n\nInstall it from there once you have closed the program.",
                    0);
    // Opens the folder that holds the downloaded file so the user can find it.
    ShellOpen(FolderOf(file), "");
}

void TWebUpdateForm::WebUpdateThreadUpdateDone()
{
    ResetAfterUpdate();
    // deleteLater defers deletion until control returns to the event loop, so the window is not
    // destroyed while this handler runs.
    if (freeWhenDone_)
        deleteLater();
}
