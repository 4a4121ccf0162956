/*
 * Turns a PostScript name into a QFont by splitting it into a family and a weight. fontNamed()
 * does the lookup, named() adds the fallback and the letter spacing, and lexend() only puts the
 * full name together. The families resolve to the bundled faces once FontRegistry has registered
 * them.
 */
#include "ui/Fonts.h"

#include "ui/FontRegistry.h"

#include <QLoggingCategory>
#include <array>

Q_LOGGING_CATEGORY(lcFontNames, "velmo.fonts.names")

namespace {

struct LexendStyle {
    QLatin1StringView style;
    QFont::Weight weight;
};

// The one list of styles: fontNamed() accepts exactly these and postScriptNames() reports them.
constexpr std::array<LexendStyle, 6> lexendStyles { {
    { QLatin1StringView("ExtraLight"), QFont::ExtraLight },
    { QLatin1StringView("Light"), QFont::Light },
    { QLatin1StringView("Regular"), QFont::Normal },
    { QLatin1StringView("Medium"), QFont::Medium },
    { QLatin1StringView("SemiBold"), QFont::DemiBold },
    { QLatin1StringView("Bold"), QFont::Bold },
} };

QFont sized(const QString &family, QFont::Weight weight, qreal size)
{
    QFont font(family);
    font.setWeight(weight);
    // Qt refuses pixel sizes of zero or less, so 0.3 becomes 1, while 13.6 becomes 14.
    font.setPixelSize(std::max(1, qRound(size)));
    // Text is laid out in the design's points; hinting would move glyphs between scales.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

Fonts::Fonts(QObject *parent)
    : QObject(parent)
{
}

std::optional<QFont> Fonts::fontNamed(const QString &postScriptName, qreal size)
{
    // This name differs from the family it stands for and has no style suffix, so it is handled
    // before the prefix test.
    if (postScriptName == billyName)
        return sized(FontRegistry::displayFamily, QFont::Normal, size);
    const QString prefix = lexendFamily + u'-';
    if (!postScriptName.startsWith(prefix))
        return std::nullopt;
    // "Lexend-Medium" leaves "Medium", which must match a style exactly; "Lexend-medium" gives no
    // font.
    const QStringView style = QStringView(postScriptName).mid(prefix.size());
    for (const LexendStyle &entry : lexendStyles) {
        if (style == entry.style)
            return sized(lexendFamily, entry.weight, size);
    }
    return std::nullopt;
}

QStringList Fonts::postScriptNames()
{
    QStringList names;
    for (const LexendStyle &entry : lexendStyles)
        names.append(lexendFamily + u'-' + entry.style);
    names.append(billyName);
    return names;
}

QFont Fonts::named(const QString &postScriptName, qreal size, qreal kerning) const
{
    auto font = fontNamed(postScriptName, size);
    if (!font) {
        qCWarning(lcFontNames) << "no font is named" << postScriptName << "- using Lexend-Regular";
        // Must name a style in the table, since the result is dereferenced below without another
        // check.
        font = fontNamed(QStringLiteral("Lexend-Regular"), size);
    }
    if (kerning != 0)
        font->setLetterSpacing(QFont::AbsoluteSpacing, kerning);
    return *font;
}

QFont Fonts::lexend(const QString &style, qreal size) const
{
    return named(lexendFamily + u'-' + style, size);
}
