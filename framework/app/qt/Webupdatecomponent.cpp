/*
 * Checks the update site and downloads the update into a temporary folder. NewVersionAvailable
 * reads the descriptor synchronously and sets checked_, which StartThreadedUpdate needs before it
 * opens a file and starts an asynchronous GET. The reply's readyRead and finished signals drive
 * ReadDownload and DownloadFinished, which hash each chunk as it is written, while cancelPoll_
 * asks ProgressCancel every 100 ms. Each way out of a download goes through EndDownload, which
 * drops the reply, closes the file and removes the folder unless the update is ready.
 */
#include "framework/app/qt/Webupdatecomponent.h"

#include "framework/app/Webupdaterules.h"
#include "framework/app/qt/Webservices.h"
#include "framework/gui/Qtfileopen.h"
#include "framework/utils/Versioninfoutils.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

namespace Gui {

namespace {

constexpr int CancelPollMs = 100;

// The last piece of the address's path; "update" when it has none that can name a file.
QString DownloadFileName(const QUrl& url)
{
    // QFileInfo keeps only the last piece of the path: /dl/setup.msi gives setup.msi, while /
    // gives an empty name and so update.
    const QString name = QFileInfo(url.path()).fileName();
    return name.isEmpty() || name == "." || name == ".." ? QString("update") : name;
}

} // namespace

WebUpdateComponent::WebUpdateComponent(QObject* parent) : QObject(parent)
{
    cancelPoll_.setInterval(CancelPollMs);
    connect(&cancelPoll_, &QTimer::timeout, this, &WebUpdateComponent::PollCancel);
}

WebUpdateComponent::~WebUpdateComponent()
{
    if (reply_) {
        // Disconnecting first keeps the abort from reaching DownloadFinished on an object being
        // destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
    EndDownload(false);
}

QUrl WebUpdateComponent::EntryUrl(const std::string& entry) const
{
    // Entries may be relative: setup.exe resolved against an update address whose path is
    // /u/desc.txt gives /u/setup.exe. Any other scheme yields an empty, invalid QUrl, which
    // callers treat as no entry.
    const QUrl url = updateUrl_.resolved(QUrl(QString::fromStdString(entry)));
    return url.scheme() == "https" || url.scheme() == "http" ? url : QUrl();
}

bool WebUpdateComponent::NewVersionAvailable()
{
    // Cleared first, so that a failure below leaves NewVersionText empty and StartThreadedUpdate
    // refusing to download.
    checked_ = false;
    const App::http_reply_struct reply = App::FetchSynchronously(updateUrl_, false, App::UpdateSite().timeoutMs);
    std::string error;
    if (!reply.ok || !App::ParseUpdateDescriptor(reply.body.toStdString(), descriptor_, error) ||
        !EntryUrl(descriptor_.file).isValid())
        return false;
    // Set even when the version is not newer, because the descriptor itself was read and is
    // complete.
    checked_ = true;
    if (!App::IsNewerVersion(descriptor_.version, ProductVersionText()))
        return false;
    if (!descriptor_.whatsNew.empty())
        FetchWhatsNew(EntryUrl(descriptor_.whatsNew));
    return true;
}

QString WebUpdateComponent::NewVersionText() const
{
    return checked_ ? QString::fromStdString(descriptor_.version) : QString();
}

void WebUpdateComponent::FetchWhatsNew(const QUrl& url)
{
    const App::http_reply_struct reply = App::FetchSynchronously(url, false, App::UpdateSite().timeoutMs);
    if (!reply.ok)
        return;
    QStringList lines;
    for (const std::string& line : App::TextLines(reply.body.toStdString()))
        lines << QString::fromStdString(line);
    int result = 0;
    emit DownloadedWhatsNew(lines, result);
}

void WebUpdateComponent::StartThreadedUpdate()
{
    if (Running())
        return;
    const QUrl url = checked_ ? EntryUrl(descriptor_.file) : QUrl();
    if (!url.isValid()) {
        StartFailed("There is no update to download", 0, App::UPDATE_STATUS_DOWNLOAD_FAILED);
        return;
    }
    folder_ = std::make_unique<QTemporaryDir>(); // private to the user: mode 0700
    if (!folder_->isValid()) {
        StartFailed("Unable to make a folder for the update: " + folder_->errorString(), 0,
                    App::UPDATE_STATUS_FILE_FAILED);
        return;
    }
    if (!OpenDownloadFile(folder_->filePath(DownloadFileName(url))))
        return;
    // Per-download state is reset only once the file is open, and before the request can deliver
    // any data.
    hash_.reset();
    cancelled_ = false;
    failure_ = failure_struct();
    if (!network_)
        network_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // The transfer time-out aborts the request when no data arrives for that long, which
    // DownloadFinished reports as the site having stopped answering.
    request.setTransferTimeout(App::UpdateSite().timeoutMs);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &WebUpdateComponent::ReadDownload);
    connect(reply_, &QNetworkReply::finished, this, &WebUpdateComponent::DownloadFinished);
    cancelPoll_.start();
}

bool WebUpdateComponent::OpenDownloadFile(const QString& path)
{
    std::string error;
    if (!OpenQFileForWriting(file_, path.toStdString(), error, 0600)) {
        StartFailed(QString::fromStdString(error), QFileDevice::OpenError, App::UPDATE_STATUS_FILE_FAILED);
        return false;
    }
    filePath_ = path;
    return true;
}

void WebUpdateComponent::StartFailed(const QString& text, int errorCode, int statusCode)
{
    EndDownload(false);
    emit Status(text, errorCode, statusCode);
    emit ThreadUpdateDone();
}

void WebUpdateComponent::ReadDownload()
{
    // Once a failure is recorded, or once the reply has been aborted and closed, further data is
    // ignored.
    if (failure_.statusCode != 0 || !reply_->isOpen())
        return;
    const QByteArray data = reply_->readAll();
    hash_.addData(data);
    if (file_.write(data) != data.size()) {
        failure_ = {"Unable to write file: " + filePath_, file_.error(), App::UPDATE_STATUS_FILE_FAILED};
        // Aborting ends the reply, so DownloadFinished still runs and reports the recorded
        // failure.
        reply_->abort();
        return;
    }
    if (reply_->isFinished())
        return;
    emit FileProgress(filePath_, reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(), file_.pos());
    PollCancel();
}

void WebUpdateComponent::PollCancel()
{
    bool cancel = false;
    emit ProgressCancel(cancel);
    if (cancel && reply_) {
        cancelled_ = true;
        reply_->abort();
    }
}

void WebUpdateComponent::DownloadFinished()
{
    // Drains data that arrived with the end of the reply, so the digest covers the whole file.
    ReadDownload();
    const int httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString name = QFileInfo(filePath_).fileName();
    failure_struct failure = failure_;
    if (failure.statusCode == 0 && !cancelled_) {
        if (reply_->error() != QNetworkReply::NoError || httpStatus != 200) {
            const QString reason = reply_->error() == QNetworkReply::OperationCanceledError
                                       ? QString("the update site stopped answering")
                                       : reply_->errorString();
            // An HTTP answer other than 200 wins over the network error: a 404 reports code 404,
            // while no answer at all (status 0) reports the QNetworkReply error.
            const int code = httpStatus != 0 && httpStatus != 200 ? httpStatus : reply_->error();
            failure = {"Unable to download " + name + ": " + reason, code, App::UPDATE_STATUS_DOWNLOAD_FAILED};
        } else if (!file_.flush()) {
            failure = {"Unable to write file: " + filePath_, file_.error(), App::UPDATE_STATUS_FILE_FAILED};
        } else if (!App::SameDigest(hash_.result().toHex().toStdString(), descriptor_.sha256)) {
            failure = {"The downloaded file " + name + " does not match its SHA-256 digest", 0,
                       App::UPDATE_STATUS_DIGEST_MISMATCH};
        }
    }
    // A cancelled download is neither ready nor a failure, so only ThreadUpdateDone is emitted.
    const bool ready = failure.statusCode == 0 && !cancelled_;
    const QString path = filePath_;
    EndDownload(ready);
    if (failure.statusCode != 0)
        emit Status(failure.text, failure.errorCode, failure.statusCode);
    if (ready)
        emit UpdateReady(path);
    emit ThreadUpdateDone();
}

void WebUpdateComponent::EndDownload(bool keepFile)
{
    cancelPoll_.stop();
    if (reply_) {
        reply_->disconnect(this);
        // Uses deleteLater rather than delete, because EndDownload can run from the reply's own
        // finished signal.
        reply_->deleteLater();
        reply_ = nullptr;
    }
    file_.close();
    if (folder_) {
        // With autoRemove off, resetting folder_ leaves the folder and the downloaded file on disk
        // for UpdateReady's handler.
        folder_->setAutoRemove(!keepFile);
        folder_.reset();
    }
}

} // namespace Gui
