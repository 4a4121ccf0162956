#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

// A reply that fails at once without touching the network or the file system:
// what the artwork manager answers for a URL it does not load.
class RefusedReply : public QNetworkReply {
    Q_OBJECT

public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
        QObject *parent = nullptr);

    void abort() override { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};
