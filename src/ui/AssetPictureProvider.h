#pragma once

#include <QQuickImageProvider>

// Serves the bundled pictures to AssetImage: a picture prepared beside the main
// thread comes from there, any other is decoded on request. Ids are
// "<fill>/<file>", with <fill> one of plain, fit or crop and <file> a file of the
// picture folder.
class AssetPictureProvider : public QQuickImageProvider {
public:
    AssetPictureProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
