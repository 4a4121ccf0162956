#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QSize>
#include <QUrl>

// The application's pictures by name. Screens write
//     source: ImageResource.url("homeIcon")
// or use AssetImage { name: "homeIcon" }, which sizes the picture for the screen
// and can tint it. A name that has no picture is a defect: the lookup reports it
// on the console and gives an empty URL. Remote artwork goes through remoteUrl(),
// which lets only http(s) URLs through (see RemoteImage).
class ImageResource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    static inline const QString tintProviderId = QStringLiteral("velmo-tint");
    static inline const QString roundedProviderId = QStringLiteral("velmo-rounded");
    static inline const QString assetProviderId = QStringLiteral("velmo-asset");
    static inline const QString folder = QStringLiteral(":/Velmo/resources/images");

    // Not default-constructible, so that QML makes its instance through create().
    explicit ImageResource(QObject *parent);
    // The engine's instance; it also teaches the engine to tint pictures.
    static ImageResource *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The names of the catalogue, and the content-type marks looked up by name.
    [[nodiscard]] static QStringList catalogueNames();
    [[nodiscard]] static QStringList bundleNames();
    // Both lists.
    [[nodiscard]] static QStringList allNames();
    // The resource file of a name (":/Velmo/resources/images/homeIcon.svg"); empty
    // when the name is unknown or its file is missing.
    [[nodiscard]] static QString filePath(const QString &name);
    // The file to decode for a picture shown at `pixelSize` device pixels: the
    // smallest bundled copy at least that large both ways, else the picture itself.
    [[nodiscard]] static QString filePathForSize(const QString &name, const QSize &pixelSize);

    [[nodiscard]] QStringList names() const { return allNames(); }

    [[nodiscard]] Q_INVOKABLE bool contains(const QString &name) const;
    [[nodiscard]] Q_INVOKABLE QUrl url(const QString &name) const;
    // The URL of filePathForSize(): what an Image with that sourceSize decodes.
    [[nodiscard]] Q_INVOKABLE QUrl urlForSize(const QString &name, const QSize &pixelSize) const;
    // What an AssetImage with that sourceSize and fillMode shows: the file of
    // urlForSize() through the engine's picture provider.
    [[nodiscard]] Q_INVOKABLE QUrl pictureUrl(
        const QString &name, const QSize &pixelSize, int fillMode) const;
    // Starts decoding that picture beside the main thread, for the pictureUrl()
    // asked for next.
    Q_INVOKABLE void preparePicture(const QString &name, const QSize &pixelSize, int fillMode) const;
    // The picture in one colour, keeping its shape and shading of alpha: a
    // "template" picture.
    [[nodiscard]] Q_INVOKABLE QUrl tinted(const QString &name, const QColor &color) const;
    // The URL of remote artwork when it may be loaded (http or https), else empty.
    [[nodiscard]] Q_INVOKABLE QUrl remoteUrl(const QString &text) const;
    // The same artwork with its corners rounded by `radiusPixels` (at the size the
    // Image asks for), stretched no wider than `widestAspect` when that is set;
    // empty like remoteUrl().
    [[nodiscard]] Q_INVOKABLE QUrl roundedRemoteUrl(
        const QString &text, qreal radiusPixels, qreal widestAspect = 0) const;
};
