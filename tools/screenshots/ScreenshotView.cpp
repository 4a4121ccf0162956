/*
 * Loads one tour page into a view and brings it to the state to be pictured, running the event
 * loop between the steps.
 */
#include "ScreenshotPage.h"
#include "ui/ScreenScale.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

void settleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool openPage(const ScreenshotPage &page, QQuickView &view, QSize size, int settle)
{
    view.engine()->addImportPath(u"qrc:/"_s);
    if (page.setup)
        page.setup(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::black);
    view.resize(size);
    // Initial properties only count for a root created afterwards, so they come before
    // setSource(), as does the page's setup.
    view.setInitialProperties(page.properties);
    view.setSource(page.source);
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "velmo-screenshots: %s\n", qPrintable(error.toString()));
        return false;
    }
    // This window is the screen the layout scales to.
    if (auto *scale = ScreenScale::of(view.engine()))
        scale->setWindow(&view);
    view.show();
    settleFor(settle);

    // The root object exists here because the status was Ready. The extra 300 ms let the step's
    // changes be drawn.
    if (page.ready) {
        page.ready(*view.rootObject());
        settleFor(300);
    }
    return true;
}
