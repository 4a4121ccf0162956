#include "streaks/ScrollViewSnapshot.h"

#include "platform/images/PictureSettling.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcSnapshot, "velmo.streaks.snapshot")

ScrollViewSnapshot::Coordinator::Coordinator(ScrollViewSnapshot parent, QQmlEngine &engine)
    : m_parent(std::move(parent))
    , m_engine(&engine)
{
}

std::optional<QImage> ScrollViewSnapshot::Coordinator::snapshot() const
{
    if (!m_engine)
        return std::nullopt;
    const qreal width = m_parent.width;

    QQmlComponent component(m_engine, m_parent.content);
    std::unique_ptr<QObject> object(component.createWithInitialProperties(m_parent.properties));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        qCWarning(lcSnapshot) << "cannot host" << m_parent.content << component.errorString();
        return std::nullopt;
    }

    // Never shown: grabbing a window that is not exposed renders it off screen.
    QQuickWindow window;
    window.setColor(Qt::black);
    item->setParentItem(window.contentItem());
    item->setWidth(width);
    const qreal height = item->implicitHeight();
    if (width <= 0 || height <= 0 || !std::isfinite(height)) {
        qCWarning(lcSnapshot) << "nothing to render for" << m_parent.content << QSizeF(width, height);
        return std::nullopt;
    }
    item->setHeight(height);
    const QSize size(qCeil(width), qCeil(height));
    window.resize(size);
    window.contentItem()->setSize(size);
    // Pictures decode a turn after layout; a snapshot has no later turn.
    PictureSettling::settleAll(item);

    QImage image = window.grabWindow();
    if (image.isNull()) {
        qCWarning(lcSnapshot) << "grabbing" << m_parent.content << "gave no image";
        return std::nullopt;
    }
    // The hidden window draws at its screen's scale; a caller that knows another
    // display scale gets the picture at that one.
    const qreal wanted = m_parent.scale > 0 ? m_parent.scale : 1;
    if (!qFuzzyCompare(image.devicePixelRatio(), wanted)) {
        image = image.scaled(QSize(qRound(size.width() * wanted), qRound(size.height() * wanted)),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(wanted);
    }
    return image;
}
