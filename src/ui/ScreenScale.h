#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSizeF>
#include <QWindow>

// The layout scale. Sizes of the screens are design values in a 375 x 812 frame;
// they are scaled to the window, which stands for the phone's screen: resizing it
// relayouts every screen. One per engine, the QML singleton `ScreenScale`; the
// screens read it through `Scaling`, whose helpers scaledWidth(), scaledHeight(),
// scaledSize() and scaledFontSize() multiply by its factors.
class ScreenScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The window whose size is "the screen"; without one, the design frame.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY screenChanged)
    Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY screenChanged)
    // A tablet-sized window: its shorter side is at least 600 points.
    Q_PROPERTY(bool isPadDevice READ isPadDevice NOTIFY screenChanged)
    // A phone-sized window less than 812 points tall.
    Q_PROPERTY(bool isShortPhone READ isShortPhone NOTIFY screenChanged)
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY screenChanged)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY screenChanged)
    Q_PROPERTY(qreal sizeFactor READ sizeFactor NOTIFY screenChanged)
    Q_PROPERTY(qreal fontFactor READ fontFactor NOTIFY screenChanged)

public:
    static constexpr qreal designWidth = 375;
    static constexpr qreal designHeight = 812;
    static constexpr qreal tabletShorterSide = 600;
    // scaledSize() measures a tablet against twice the phone's width.
    static constexpr qreal tabletSizeWidth = 750;
    static constexpr qreal tabletFontFactor = 0.7;

    // No default constructor: Qt 6.4 would make the singleton with it and never
    // ask create(), and of() could not find the engine's one.
    explicit ScreenScale(QObject *parent);

    static ScreenScale *create(QQmlEngine *engine, QJSEngine *);
    // The engine's singleton, for C++ that hosts screens (tools, tests):
    //     ScreenScale::of(view.engine())->setWindow(&view);
    [[nodiscard]] static ScreenScale *of(QQmlEngine *engine);

    [[nodiscard]] static bool isTablet(QSizeF screen);
    [[nodiscard]] static bool isShortPhone(QSizeF screen);
    [[nodiscard]] static qreal scaledWidth(QSizeF screen, qreal value);
    [[nodiscard]] static qreal scaledHeight(QSizeF screen, qreal value);
    [[nodiscard]] static qreal scaledSize(QSizeF screen, qreal value);
    [[nodiscard]] static qreal scaledFontSize(QSizeF screen, qreal value);

    [[nodiscard]] QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    // For tests and tools that have no window.
    void setScreenSize(QSizeF size);

    [[nodiscard]] QSizeF screen() const { return m_screen; }
    [[nodiscard]] qreal screenWidth() const { return m_screen.width(); }
    [[nodiscard]] qreal screenHeight() const { return m_screen.height(); }
    [[nodiscard]] bool isPadDevice() const { return isTablet(m_screen); }
    [[nodiscard]] bool isShortPhone() const { return isShortPhone(m_screen); }
    [[nodiscard]] qreal widthFactor() const { return scaledWidth(m_screen, 1); }
    [[nodiscard]] qreal heightFactor() const { return scaledHeight(m_screen, 1); }
    [[nodiscard]] qreal sizeFactor() const { return scaledSize(m_screen, 1); }
    [[nodiscard]] qreal fontFactor() const { return scaledFontSize(m_screen, 1); }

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
