#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSizeF>
#include <QWindow>

// The layout scale. Sizes of the screens are design values in a 375 x 812 frame;
// they are scaled to the window, which stands for the phone's screen: resizing it
// relayouts every screen. One factor scales widths, heights, spacings and fonts
// alike, so a round button stays round and a line of text keeps its height at any
// window shape: the largest that fits the design frame in the window, never above
// the tablet sizes. A window wider than the scaled frame shows more beside it
// (more cards, more columns) rather than larger ones.
// One per engine, the QML singleton `ScreenScale`; the screens read it through
// `Scaling`, whose helpers scaledWidth(), scaledHeight(), scaledSize() and
// scaledFontSize() all multiply by `factor`.
class ScreenScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The window whose size is "the screen"; without one, the design frame.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY screenChanged)
    Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY screenChanged)
    // The scale has reached the tablet sizes: the window holds the whole design
    // frame at its largest scale.
    Q_PROPERTY(bool isPadDevice READ isPadDevice NOTIFY screenChanged)
    // A phone-sized window less than 812 points tall.
    Q_PROPERTY(bool isShortPhone READ isShortPhone NOTIFY screenChanged)
    // Points per design point, the same on both axes.
    Q_PROPERTY(qreal factor READ factor NOTIFY screenChanged)

public:
    static constexpr qreal designWidth = 375;
    static constexpr qreal designHeight = 812;
    // The largest factor: the size fonts had on a tablet twice the phone's width
    // (750 / 375 x 0.7). Text and controls grow with the window up to it, and no
    // further, so a big window never gets billboard text.
    static constexpr qreal maximumFactor = 1.4;
    // The widest a single column (the player, a sheet, a card) grows, in design
    // points: on a wider window it stays this wide and centred.
    static constexpr qreal maximumColumnWidth = 500;

    // No default constructor: Qt 6.4 would make the singleton with it and never
    // ask create(), and of() could not find the engine's one.
    explicit ScreenScale(QObject *parent);

    static ScreenScale *create(QQmlEngine *engine, QJSEngine *);
    // The engine's singleton, for C++ that hosts screens (tools, tests):
    //     ScreenScale::of(view.engine())->setWindow(&view);
    [[nodiscard]] static ScreenScale *of(QQmlEngine *engine);

    // min(width / 375, height / 812), at most maximumFactor.
    [[nodiscard]] static qreal factor(QSizeF screen);
    [[nodiscard]] static bool isTablet(QSizeF screen);
    [[nodiscard]] static bool isShortPhone(QSizeF screen);
    // A design value in points of `screen`.
    [[nodiscard]] static qreal scaled(QSizeF screen, qreal value) { return factor(screen) * value; }

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    // For tests and tools that have no window.
    void setScreenSize(QSizeF size);

    [[nodiscard]] QSizeF screen() const { return m_screen; }
    [[nodiscard]] qreal screenWidth() const { return m_screen.width(); }
    [[nodiscard]] qreal screenHeight() const { return m_screen.height(); }
    [[nodiscard]] bool isPadDevice() const { return isTablet(m_screen); }
    [[nodiscard]] bool isShortPhone() const { return isShortPhone(m_screen); }
    [[nodiscard]] qreal factor() const { return factor(m_screen); }

signals:
    void windowChanged();
    void screenChanged();

private:
    void followWindow();

    QPointer<QWindow> m_window;
    QSizeF m_screen { designWidth, designHeight };
    QMetaObject::Connection m_widthConnection;
    QMetaObject::Connection m_heightConnection;
};
