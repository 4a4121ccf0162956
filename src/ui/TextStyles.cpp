#include "ui/TextStyles.h"

#include "ui/Fonts.h"
#include "ui/ScreenScale.h"

#include <QGuiApplication>
#include <algorithm>

TextStyles::TextStyles(ScreenScale *scale, QObject *parent)
    : QObject(parent)
    , m_scale(scale)
{
    connect(scale, &ScreenScale::screenChanged, this, &TextStyles::stylesChanged);
    // The desktop's text size may change while Velmo runs.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::fontChanged, this, &TextStyles::stylesChanged);
}

qreal TextStyles::textScale(const QFont &desktopFont)
{
    const qreal points = desktopFont.pointSizeF();
    if (points <= 0)
        return 1;
    return std::clamp(points / referencePointSize, 1.0, maximumTextScale);
}

qreal TextStyles::textScale() const
{
    return textScale(QGuiApplication::font());
}

TextStyles *TextStyles::create(QQmlEngine *engine, QJSEngine *)
{
    // Parented to the engine: QML's singleton goes with it, like the scale it follows.
    auto *styles = new TextStyles(ScreenScale::of(engine), engine);
    QJSEngine::setObjectOwnership(styles, QJSEngine::CppOwnership);
    return styles;
}

QFont TextStyles::styled(QStringView postScriptName, qreal designSize, qreal letterSpacing) const
{
    // The same size a screen gets from Scaling.scaledFontSize(designSize).
    const qreal factor = (m_scale ? m_scale->factor() : 1) * textScale();
    QFont font = Fonts::fontNamed(postScriptName.toString(), factor * designSize).value_or(QFont());
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}
