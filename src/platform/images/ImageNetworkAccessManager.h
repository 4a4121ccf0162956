#pragma once

#include <QNetworkAccessManager>

// The network manager behind remote artwork. It loads only http(s) URLs: an
// image URL comes from the catalogue, and a file:, qrc: or data: URL there must
// not read the listener's files or the application's resources.
class ImageNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    explicit ImageNetworkAccessManager(QObject *parent = nullptr);

    // An absolute http or https URL with a host.
    [[nodiscard]] static bool isRemoteImageUrl(const QUrl &url);

protected:
    QNetworkReply *createRequest(
        Operation operation, const QNetworkRequest &request, QIODevice *outgoingData = nullptr) override;
};
