#pragma once

// CPU use while a window sits idle: the process's CPU time (all threads) over the
// wall time of the measurement, as % of one core.

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <ctime>

namespace IdleCpu {

inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The event loop runs for `seconds` after a second to settle (pending loads, a
// last frame); the CPU time used meanwhile as % of one core.
inline double measure(double seconds)
{
    QTest::qWait(1000);
    QElapsedTimer wall;
    wall.start();
    const double cpu = processCpuSeconds();
    QTest::qWait(int(seconds * 1000));
    return 100.0 * (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
}

// The floor: a bare Qt Quick window of the phone's size, shown and idle; false
// (nothing measured) when it is never exposed.
inline bool measureBareWindow(double seconds, double *percent)
{
    QQuickView bare;
    bare.setResizeMode(QQuickView::SizeRootObjectToView);
    bare.setColor(Qt::black);
    bare.resize(390, 844);
    bare.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick%0AItem {}")));
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return false;
    *percent = measure(seconds);
    return true;
}

// Every image under `item` that has a source has finished loading (or failed):
// until then the window is not idle.
inline bool imagesSettled(QQuickItem *item)
{
    if (!item)
        return true;
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 /* Loading */)
        return false;
    for (QQuickItem *child : item->childItems()) {
        if (!imagesSettled(child))
            return false;
    }
    return true;
}

} // namespace IdleCpu
