// The update window's component that talks to the update site: it reads the update descriptor,
// tells whether it names a newer version, fetches the release notes and downloads the update.
//
// The download runs while the caller's event loop runs and reports through signals. It goes into
// a private temporary folder and is checked against the descriptor's SHA-256 digest; a checked
// update is handed to the user (UpdateReady), never run.
#pragma once

#include "framework/app/Updatedescriptor.h"

#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

namespace Gui {

class WebUpdateComponent : public QObject {
    Q_OBJECT
public:
    explicit WebUpdateComponent(QObject* parent = nullptr);
    ~WebUpdateComponent() override;

    void SetUpdateUrl(const QUrl& url) { updateUrl_ = url; }
    const QUrl& UpdateUrl() const { return updateUrl_; }

    // Reads the descriptor: true when it names a version newer than the running one, whose release
    // notes are then fetched and handed to DownloadedWhatsNew. A descriptor that cannot be read or
    // is incomplete counts as no new version.
    bool NewVersionAvailable();
    // The version the descriptor names ("" before a successful check).
    QString NewVersionText() const;

    // Starts downloading the update of the last successful check; nothing while one runs.
    // ThreadUpdateDone follows in every case.
    void StartThreadedUpdate();
    bool Running() const { return reply_ != nullptr; }

signals:
    void DownloadedWhatsNew(const QStringList& lines, int& result);
    void FileProgress(const QString& fileName, qint64 size, qint64 position);
    // Polled while a download runs: a handler that sets cancel stops it.
    void ProgressCancel(bool& cancel);
    // statusCode 1, 2 and 255 report errors (see Webupdaterules.h); errorCode is theirs.
    void Status(const QString& text, int errorCode, int statusCode);
    // The update has been downloaded and checked; path names it.
    void UpdateReady(const QString& path);
    void ThreadUpdateDone();

private:
    // The descriptor's address for an entry of it; empty for one that is not http or https.
    QUrl EntryUrl(const std::string& entry) const;
    void FetchWhatsNew(const QUrl& url);
    // Opens the file the download goes into; false, reported, when it cannot be.
    bool OpenDownloadFile(const QString& path);
    // Reports a download that cannot start and ends it.
    void StartFailed(const QString& text, int errorCode, int statusCode);
    void ReadDownload();
    void PollCancel();
    void DownloadFinished();
    // Ends the download: the reply goes, the file closes and, unless keepFile, the folder goes.
    void EndDownload(bool keepFile);

    QUrl updateUrl_;
    bool checked_ = false;
    App::update_descriptor_struct descriptor_;

    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply* reply_ = nullptr;
    std::unique_ptr<QTemporaryDir> folder_;
    QFile file_;
    QString filePath_; // the path file_ was opened on
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    QTimer cancelPoll_;
    bool cancelled_ = false;
    // An error met while the download ran (statusCode 0: none).
    struct failure_struct {
        QString text;
        int errorCode = 0;
        int statusCode = 0;
    } failure_;
};

} // namespace Gui
