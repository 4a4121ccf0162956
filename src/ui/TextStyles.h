#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class ScreenScale;

// The named text styles of the screens: a face of the bundled fonts at a design
// size, scaled like every size (ScreenScale's factor). Screens write
//     font: TextStyles.body
// and follow every resize. One per engine, beside the engine's ScreenScale.
class TextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Screen titles and headings.
    Q_PROPERTY(QFont title READ title NOTIFY stylesChanged)
    Q_PROPERTY(QFont heading READ heading NOTIFY stylesChanged)
    Q_PROPERTY(QFont headingLight READ headingLight NOTIFY stylesChanged)
    Q_PROPERTY(QFont subheading READ subheading NOTIFY stylesChanged)
    Q_PROPERTY(QFont alertTitle READ alertTitle NOTIFY stylesChanged)
    // Running text and its emphases.
    Q_PROPERTY(QFont body READ body NOTIFY stylesChanged)
    Q_PROPERTY(QFont bodyLight READ bodyLight NOTIFY stylesChanged)
    Q_PROPERTY(QFont bodyRegular READ bodyRegular NOTIFY stylesChanged)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium NOTIFY stylesChanged)
    Q_PROPERTY(QFont bodySemiBold READ bodySemiBold NOTIFY stylesChanged)
    Q_PROPERTY(QFont button READ button NOTIFY stylesChanged)
    // Captions, labels and fine print.
    Q_PROPERTY(QFont caption READ caption NOTIFY stylesChanged)
    Q_PROPERTY(QFont captionLight READ captionLight NOTIFY stylesChanged)
    Q_PROPERTY(QFont captionRegular READ captionRegular NOTIFY stylesChanged)
    Q_PROPERTY(QFont captionSemiBold READ captionSemiBold NOTIFY stylesChanged)
    Q_PROPERTY(QFont footnote READ footnote NOTIFY stylesChanged)
    Q_PROPERTY(QFont footnoteRegular READ footnoteRegular NOTIFY stylesChanged)
    Q_PROPERTY(QFont micro READ micro NOTIFY stylesChanged)
    // Figures: the time wheel's digits, the trending rank, the share picture's title.
    Q_PROPERTY(QFont clock READ clock NOTIFY stylesChanged)
    Q_PROPERTY(QFont rank READ rank NOTIFY stylesChanged)
    Q_PROPERTY(QFont display READ display NOTIFY stylesChanged)
    // The desktop's text size as a factor on every style (1 to 2).
    Q_PROPERTY(qreal textScale READ textScale NOTIFY stylesChanged)

public:
    // No default constructor, for the reason ScreenScale has none.
    explicit TextStyles(ScreenScale *scale, QObject *parent);

    static TextStyles *create(QQmlEngine *engine, QJSEngine *);

    // The usual desktop text size (GNOME's; KDE's is 10). A listener who asks the
    // desktop for larger text gets it here too, up to twice the design sizes;
    // smaller desktop fonts leave the design sizes as they are.
    static constexpr qreal referencePointSize = 11;
    static constexpr qreal maximumTextScale = 2;
    // max(1, min(2, points / 11)); 1 for a font sized in pixels.
    [[nodiscard]] static qreal textScale(const QFont &desktopFont);
    // Of the application's font, which the platform takes from the desktop.
    [[nodiscard]] qreal textScale() const;

    [[nodiscard]] QFont title() const { return styled(u"Lexend-Regular", 32); }
    [[nodiscard]] QFont heading() const { return styled(u"Lexend-Regular", 24); }
    [[nodiscard]] QFont headingLight() const { return styled(u"Lexend-ExtraLight", 24); }
    [[nodiscard]] QFont subheading() const { return styled(u"Lexend-Regular", 20); }
    [[nodiscard]] QFont alertTitle() const { return styled(u"Lexend-Bold", 18); }
    [[nodiscard]] QFont body() const { return styled(u"Lexend-ExtraLight", 16); }
    [[nodiscard]] QFont bodyLight() const { return styled(u"Lexend-Light", 16); }
    [[nodiscard]] QFont bodyRegular() const { return styled(u"Lexend-Regular", 16); }
    [[nodiscard]] QFont bodyMedium() const { return styled(u"Lexend-Medium", 16); }
    [[nodiscard]] QFont bodySemiBold() const { return styled(u"Lexend-SemiBold", 16); }
    [[nodiscard]] QFont button() const { return styled(u"Lexend-Medium", 16, 0.14); }
    [[nodiscard]] QFont caption() const { return styled(u"Lexend-ExtraLight", 14); }
    [[nodiscard]] QFont captionLight() const { return styled(u"Lexend-Light", 14); }
    [[nodiscard]] QFont captionRegular() const { return styled(u"Lexend-Regular", 14); }
    [[nodiscard]] QFont captionSemiBold() const { return styled(u"Lexend-SemiBold", 14); }
    [[nodiscard]] QFont footnote() const { return styled(u"Lexend-ExtraLight", 12); }
    [[nodiscard]] QFont footnoteRegular() const { return styled(u"Lexend-Regular", 12); }
    [[nodiscard]] QFont micro() const { return styled(u"Lexend-ExtraLight", 8); }
    [[nodiscard]] QFont clock() const { return styled(u"Lexend-Regular", 50); }
    [[nodiscard]] QFont rank() const { return styled(u"Lexend-Regular", 80); }
    [[nodiscard]] QFont display() const { return styled(u"Billy", 44); }

signals:
    void stylesChanged();

private:
    [[nodiscard]] QFont styled(QStringView postScriptName, qreal designSize, qreal letterSpacing = 0) const;

    QPointer<ScreenScale> m_scale;
};
