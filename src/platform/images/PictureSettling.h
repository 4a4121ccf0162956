#pragma once

#include <QObject>
#include <QQmlEngine>

class QQuickItem;

// A picture that decodes once its size has settled, a turn after layout, holds one
// of these: an off-screen render has no later turn, so it asks every such picture
// in its tree to decode now (settleAll), and each answers `settleNow`.
class PictureSettling : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PictureSettling(QObject *parent = nullptr);

    // Asks each picture in the tree under `item` (the item included).
    static void settleAll(QQuickItem *item);

signals:
    void settleNow();
};
