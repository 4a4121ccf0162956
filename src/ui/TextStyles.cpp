#include "ui/TextStyles.h"

#include "ui/Fonts.h"
#include "ui/ScreenScale.h"

TextStyles::TextStyles(ScreenScale *scale, QObject *parent)
    : QObject(parent)
    , m_scale(scale)
{
    connect(scale, &ScreenScale::screenChanged, this, &TextStyles::stylesChanged);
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
    const qreal factor = m_scale ? m_scale->factor() : 1;
    QFont font = Fonts::fontNamed(postScriptName.toString(), factor * designSize).value_or(QFont());
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}
