#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QQmlEngine;
class QQuickItem;
class QQuickView;

// One screen (and state) of the screenshot tour: the QML file to show, the
// properties it starts with, and what the engine must be given first (models,
// fixture data). A page whose root has `pageCount` and `page` properties is saved
// once per page: name-1.png, name-2.png, ... `ready`, when given, puts the loaded
// screen into the state the page shows.
struct ScreenshotPage {
    ScreenshotPage(QString name, QUrl source, QVariantMap properties, std::function<void(QQmlEngine &)> setup,
        std::function<void(QQuickItem &)> ready = {})
        : name(std::move(name))
        , source(std::move(source))
        , properties(std::move(properties))
        , setup(std::move(setup))
        , ready(std::move(ready))
    {
    }

    QString name;
    QUrl source;
    QVariantMap properties;
    std::function<void(QQmlEngine &)> setup;
    std::function<void(QQuickItem &)> ready;
};

// Every page of the tour, in the order they are taken.
QList<ScreenshotPage> screenshotPages();
// The player screen's pages.
QList<ScreenshotPage> playerPages();

// Shows `page` in `view` at `size`, as the tour takes it: the engine set up, the
// screen loaded, the layout scaled to the view, `settle` milliseconds to load and
// animate and the page's `ready` step done. False, with the errors on stderr, when
// the screen does not load.
bool openPage(const ScreenshotPage &page, QQuickView &view, QSize size, int settle);
// Lets the event loop run for that long.
void settleFor(int milliseconds);
