#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QString>

// What the streak sheet hands to the share sheet: the rendered streak picture and
// the caption shown over its preview.
struct ImageShareTransferable {
    Q_GADGET
    QML_VALUE_TYPE(imageShareTransferable)
    Q_PROPERTY(QImage image MEMBER image)
    Q_PROPERTY(QString caption MEMBER caption)

public:
    static inline const QString defaultCaption = QStringLiteral("Velmo");

    QImage image;
    QString caption = defaultCaption;

    friend bool operator==(const ImageShareTransferable &a, const ImageShareTransferable &b)
    {
        return a.caption == b.caption && a.image == b.image;
    }
};
