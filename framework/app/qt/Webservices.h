// Requests of the update check: each runs to its end (or its time-out) before the call returns,
// keeping the window painted but taking no user input meanwhile.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace App {

struct http_reply_struct {
    int statusCode = 0;  // the HTTP status, 0 when no response came
    bool ok = false;     // a complete response with status 200
    int networkError = 0; // QNetworkReply::NetworkError
    QString errorText;
    QByteArray body;
};

// One GET (or, with headOnly, HEAD) request to url, without following redirects and without
// sending credentials, abandoned after timeoutMs.
http_reply_struct FetchSynchronously(const QUrl& url, bool headOnly, int timeoutMs);

// One HEAD request to the reachability address: true when it answers 200 or 302 (also when the
// request failed after the response came); false for any other answer, no answer or no network.
bool IsInternetReachable();

} // namespace App
