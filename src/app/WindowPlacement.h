#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

class AppSettings;
class QWindow;

// Where the window opens and how small it may get. It opens where the listener
// left it when that place still lies on a screen; otherwise phone-shaped, shrunk
// to the screen's free area when the screen is small or scaled up (a 1024-pixel
// screen at twice the scale has 512 points). Its size and place are kept in the
// preferences as they change, and so is whether it was maximised.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    static constexpr QSize defaultSize { 390, 844 };
    static constexpr QSize minimumSize { 360, 640 };

    // `preferred`, shrunk keeping its shape until it fits `available`, centred there.
    [[nodiscard]] static QRect fitted(QSize preferred, const QRect &available);
    // Geometries are the window's content; `frame` is what the window manager adds
    // around it, which must fit on the screen too.
    // The smallest window on a screen with `available` free: minimumSize, no
    // larger than the first window there.
    [[nodiscard]] static QSize smallest(const QRect &available, const QMargins &frame = {});
    // The first window on a screen with `available` free, when none is remembered.
    [[nodiscard]] static QRect firstGeometry(const QRect &available, const QMargins &frame = {});
    // Whether a remembered geometry lies wholly in one of the screens' free areas.
    [[nodiscard]] static bool restorable(
        const QRect &saved, const QList<QRect> &available, const QMargins &frame = {});

    // Places `window` (the remembered geometry or the first one) and keeps its
    // geometry in `settings` from then on; goes with the window.
    static WindowPlacement *attach(QWindow *window, AppSettings &settings);

    ~WindowPlacement() override;

private:
    WindowPlacement(QWindow *window, AppSettings &settings);
    void place();
    void noteGeometry();
    void noteState(Qt::WindowState state);
    void save();

    QWindow *m_window;
    QPointer<AppSettings> m_settings;
    QRect m_unsaved;
    // A resize by hand moves through many sizes: only where it stops is written.
    QTimer m_saveTimer;
};
