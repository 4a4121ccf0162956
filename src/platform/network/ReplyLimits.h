#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

class QNetworkReply;

// Bounds one network reply: how many body bytes it may bring and how long the whole
// exchange may take. A body over the limit is refused as its bytes arrive (or at
// once when its Content-Length says so), and a deadline does not move with each
// byte the way Qt's transfer time-out does, so a server that trickles cannot hold
// a reply forever. A stopped reply is aborted and finishes as usual; failure() then
// says why.
namespace ReplyLimits {

constexpr qint64 mebibyte = 1024 * 1024;

struct Limits {
    // Largest body accepted; negative: unbounded.
    qint64 maxBodyBytes = -1;
    // Time from the request to the end of the body; zero: none.
    std::chrono::milliseconds deadline { 0 };
};

// Watches `reply` from now on; call it right after the request is made.
void apply(QNetworkReply *reply, Limits limits);

// Why `reply` was stopped by its limits; empty when it was not.
[[nodiscard]] QString failure(const QNetworkReply *reply);

} // namespace ReplyLimits
