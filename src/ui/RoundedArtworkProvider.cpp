/*
 * Downloads remote pictures and cuts their corners for the QML engine. An id carries the shape and
 * the URL; requestImageResponse() takes it apart, refuses URLs that are not remote pictures, and
 * hands the rest to a response object on the engine's thread. That response downloads, decodes and
 * calls rounded(), then signals that it is finished. All downloads share one network manager, made
 * on first use.
 */
#include "ui/RoundedArtworkProvider.h"

#include "platform/images/ImageNetworkAccessManager.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Carries one request from download to texture. The picture or the error is stored before
// finished() is emitted, because the engine reads them afterwards.
class RoundedArtworkResponse : public QQuickImageResponse {
public:
    RoundedArtworkResponse(QSize size, int radius, qreal widestAspect)
        : m_size(size)
        , m_radius(radius)
        , m_widestAspect(widestAspect)
    {
    }

    void fail(const QString &why)
    {
        m_error = why;
        emit finished();
    }

    void start(QNetworkAccessManager *network, const QUrl &url)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        m_reply = network->get(request);
        QObject::connect(m_reply, &QNetworkReply::finished, this, [this] {
            // Deletion waits for the event loop, so the reply can still be read below.
            m_reply->deleteLater();
            if (m_reply->error() != QNetworkReply::NoError)
                return fail(m_reply->errorString());
            QImage picture;
            if (!picture.loadFromData(m_reply->readAll()))
                return fail(u"not a picture"_s);
            m_image = RoundedArtworkProvider::rounded(picture, m_size, m_radius, m_widestAspect);
            emit finished();
        });
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }
    void cancel() override
    {
        // Aborting finishes the reply with an error, so the request ends through fail(). Once the
        // reply is deleted the pointer is null and a late cancel does nothing.
        if (m_reply)
            m_reply->abort();
    }

private:
    const QSize m_size;
    const int m_radius;
    const qreal m_widestAspect;
    QImage m_image;
    QString m_error;
    QPointer<QNetworkReply> m_reply;
};

} // namespace

RoundedArtworkProvider::RoundedArtworkProvider(QQmlEngine &engine)
    : m_engine(engine)
{
}

RoundedArtworkProvider::~RoundedArtworkProvider()
{
    // The manager is created without a parent, so it is deleted here; the pointer is null if no
    // download was ever started.
    delete m_network;
}

QString RoundedArtworkProvider::id(const QUrl &url, int radiusPixels, qreal widestAspect)
{
    QString shape = QString::number(radiusPixels);
    if (widestAspect > 0)
        shape += u':' + QString::number(widestAspect, 'g', 6);
    // Encoding the URL escapes its slashes, so the first slash in the id ends the shape. Radius 12
    // and aspect 2.5 give the prefix "12:2.5/".
    return shape + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(url.toString()));
}

QImage RoundedArtworkProvider::rounded(
    const QImage &picture, QSize size, int radiusPixels, qreal widestAspect)
{
    // Without a full requested size the picture keeps its own.
    if (!size.isValid() || size.isEmpty())
        size = picture.size();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), size), radiusPixels, radiusPixels);
    painter.setClipPath(corners);
    QRectF drawn(QPointF(0, 0), size);
    // A 600 by 100 frame with a widest aspect of 3 draws the picture 200 high from -50, so 50
    // pixels are lost above and below.
    if (widestAspect > 0 && size.width() > size.height() * widestAspect) {
        drawn.setHeight(size.width() / widestAspect);
        drawn.moveTop((size.height() - drawn.height()) / 2);
    }
    painter.drawImage(drawn, picture);
    return out;
}

QQuickImageResponse *RoundedArtworkProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(u'/');
    const QString shape = id.left(slash);
    const int radius = shape.section(u':', 0, 0).toInt();
    // An id without an aspect gives 0 here, which means no cap.
    const qreal widestAspect = shape.section(u':', 1, 1).toDouble();
    const QUrl url(QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1()), QUrl::StrictMode);
    auto *response = new RoundedArtworkResponse(requestedSize, radius, widestAspect);
    // An id without a slash is refused here; until then its whole text stands for both shape and
    // URL.
    if (slash < 0 || !ImageNetworkAccessManager::isRemoteImageUrl(url)) {
        response->fail(u"not a remote picture"_s);
        return response;
    }
    // The engine may ask from a loader thread; the download runs on the engine's.
    response->moveToThread(m_engine.thread());
    // The manager is created and used only inside this call, on the engine's thread, so it needs
    // no lock.
    QMetaObject::invokeMethod(&m_engine, [this, response, url] {
        if (!m_network) {
            QQmlNetworkAccessManagerFactory *factory = m_engine.networkAccessManagerFactory();
            m_network = factory ? factory->create(nullptr) : new ImageNetworkAccessManager;
        }
        response->start(m_network, url);
    });
    return response;
}
