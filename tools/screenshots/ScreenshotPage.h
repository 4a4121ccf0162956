#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QQmlEngine;
class QQuickItem;

// One screen (and state) of the screenshot tour: the QML file to show, the
// properties it starts with, and what the engine must be given first (models,
// fixture data). A page whose root has `pageCount` and `page` properties is saved
// once per page: name-1.png, name-2.png, ...
struct ScreenshotPage {
    QString name;
    QUrl source;
    QVariantMap properties;
    std::function<void(QQmlEngine &)> setup;
    // Brings the loaded screen into the state to show (scrolls, taps, waits);
    // runs before the screen settles.
    std::function<void(QQuickItem &root)> afterLoad = {};
};

// Every page of the tour, in the order they are taken.
QList<ScreenshotPage> screenshotPages();
