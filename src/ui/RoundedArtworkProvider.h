#pragma once

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>

class QNetworkAccessManager;
class QQmlEngine;

// Remote artwork with rounded corners, for cards and rows that clip their picture
// to a rounded rectangle: the picture is stretched to the requested size and its
// corners cut away when it is decoded, which every scene-graph backend can show.
// A frame may cap the stretch at a widest aspect (width over height): a wider frame,
// as a wide window gives a full-width card, shows the picture stretched to that
// aspect and cut to the frame, rather than stretched ever flatter.
// Ids are "<radius in pixels>[:<widest aspect>]/<percent-encoded http(s) URL>". The download goes
// through the engine's artwork network manager, so the disk cache and the URL
// policy are those of every other remote picture.
class RoundedArtworkProvider : public QQuickAsyncImageProvider {
public:
    explicit RoundedArtworkProvider(QQmlEngine &engine);
    ~RoundedArtworkProvider() override;

    // `widestAspect` 0: stretched to any frame.
    [[nodiscard]] static QString id(const QUrl &url, int radiusPixels, qreal widestAspect = 0);
    // `size` is the picture's frame in pixels; corners of `radiusPixels`.
    [[nodiscard]] static QImage rounded(
        const QImage &picture, QSize size, int radiusPixels, qreal widestAspect = 0);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    QQmlEngine &m_engine;
    QPointer<QNetworkAccessManager> m_network;
};
