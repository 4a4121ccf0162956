#pragma once

#include <QNetworkAccessManager>

// The network manager behind remote artwork. It loads only http(s) URLs: an
// image URL comes from the catalogue, and a file:, qrc: or data: URL there must
// not read the listener's files or the application's resources.
class ImageNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    // The largest picture body read; a larger one fails that picture.
    static constexpr qint64 maxArtworkBytes = 32 * 1024 * 1024;

    explicit ImageNetworkAccessManager(QObject *parent = nullptr);

    // An absolute http or https URL with a host.
    [[nodiscard]] static bool isRemoteImageUrl(const QUrl &url);

protected:
    QNetworkReply *createRequest(
        Operation operation, const QNetworkRequest &request, QIODevice *outgoingData = nullptr) override;
};
