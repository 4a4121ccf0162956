#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <optional>

// The bundled typefaces by PostScript name ("Lexend-Regular", "Lexend-ExtraLight",
// ..., "Billy" for the display face). Screens take their text from the named
// styles (TextStyles); a size of their own is sized with Scaling.scaledFontSize():
//     font: Fonts.named("Lexend-Medium", Scaling.scaledFontSize(16))
//     font: Fonts.lexend("ExtraLight", Scaling.scaledFontSize(14))
// Sizes are in points of the layout (pixels of the window), rounded to whole ones.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString lexendFamily = QStringLiteral("Lexend");
    // The display face of the share picture stands under the name "Billy".
    static inline const QString billyName = QStringLiteral("Billy");

    explicit Fonts(QObject *parent = nullptr);

    // The font of a PostScript name; none for a name the application does not ship.
    [[nodiscard]] static std::optional<QFont> fontNamed(const QString &postScriptName, qreal size);
    // Every PostScript name the application ships.
    [[nodiscard]] static QStringList postScriptNames();

    // An unknown name reports itself and falls back to Lexend Regular. `kerning`
    // adds that many points between letters.
    [[nodiscard]] Q_INVOKABLE QFont named(const QString &postScriptName, qreal size, qreal kerning = 0) const;
    // Lexend in one of its styles: ExtraLight, Light, Regular, Medium, SemiBold, Bold.
    [[nodiscard]] Q_INVOKABLE QFont lexend(const QString &style, qreal size) const;
};
