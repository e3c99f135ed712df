/*
 * Runs single HTTP requests to completion inside a local event loop and turns each reply into an
 * http_reply_struct. IsInternetReachable builds on FetchSynchronously with the update site's
 * address and time-out.
 */
#include "framework/app/qt/Webservices.h"

#include "framework/app/Updatedescriptor.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace App {

http_reply_struct FetchSynchronously(const QUrl& url, bool headOnly, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are not followed, so a redirect comes back with its own status; this is what lets
    // IsInternetReachable count a 302.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(headOnly ? manager.head(request) : manager.get(request));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // On time-out the reply is aborted. The abort finishes the reply, and its finished signal then
    // quits the loop.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&reply] { reply->abort(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would never signal again, so the loop runs only while the
    // reply is pending.
    if (!reply->isFinished()) {
        deadline.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    http_reply_struct result;
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.networkError = reply->error();
    result.errorText = reply->errorString();
    result.ok = reply->error() == QNetworkReply::NoError && result.statusCode == 200;
    if (result.ok)
        result.body = reply->readAll();
    return result;
}

bool IsInternetReachable()
{
    const update_site_struct& site = UpdateSite();
    const http_reply_struct reply =
        FetchSynchronously(QUrl(QString::fromStdString(site.reachabilityAddress)), true, site.timeoutMs);
    return reply.statusCode == 200 || reply.statusCode == 302;
}

} // namespace App
