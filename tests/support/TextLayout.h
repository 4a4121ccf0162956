#pragma once

#include "support/AccessibleTree.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QStringList>

// Where the texts of a screen are drawn, and the rule that large text keeps a
// screen readable: no two shown texts run into each other, and none spills out of
// the control it labels (a card, a tab, a row), out of the screen or out of a box
// that cuts it off.
namespace TextLayout {

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The lines as drawn: a text's bounding rectangle follows its alignment, elision
// and fitting, and spills beyond the item when the lines do not fit it.
inline QRectF inkRect(const QQuickItem *text)
{
    QRectF ink = text->boundingRect();
    // A haloed text's item holds its halo around the lines.
    if (AccessibleTree::inherits(text, "OutlinedTextPainter")) {
        const qreal halo = text->property("margin").toReal();
        ink.adjust(halo, halo, -halo, -halo);
    }
    if (text->clip())
        ink = ink.intersected(QRectF(0, 0, text->width(), text->height()));
    return text->mapRectToScene(ink);
}

// What the clipping items above let through of `rect`.
inline QRectF unclipped(const QQuickItem *item, QRectF rect)
{
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
        if (at->clip())
            rect = rect.intersected(sceneRect(at));
    }
    return rect;
}

// The nearest control above the text that a listener sees as one thing.
inline QQuickItem *control(QQuickItem *text)
{
    for (QQuickItem *at = text->parentItem(); at; at = at->parentItem()) {
        if (!AccessibleTree::generic(AccessibleTree::role(at)) && !AccessibleTree::ignored(at))
            return at;
    }
    return nullptr;
}

struct Shown {
    QQuickItem *text;
    QQuickItem *owner; // its control, or null
    QRectF ink; // as laid out
    QRectF visible; // what clipping leaves of it
    QQuickItem *cutBy; // a clip that cuts its lines for good, or null
};

// The lines of a text as laid out, before any clip. An input's lines may scroll
// along inside it; a clip may cut nothing off them across.
inline QRectF wholeLines(const QQuickItem *text)
{
    QRectF lines = text->boundingRect();
    if (AccessibleTree::inherits(text, "QQuickTextInput")) {
        lines.setLeft(0);
        lines.setWidth(text->width());
    }
    return text->mapRectToScene(lines);
}

// The clip above (or of) the text that cuts some of its lines off where no
// scrolling brings them back: a view below the clip that scrolls across (or down)
// may hide lines across (or up and down). A line box may reach into the clip's
// edge by its leading.
inline QQuickItem *cutting(QQuickItem *text)
{
    constexpr qreal slack = 1.5;
    const QRectF lines = wholeLines(text);
    const qreal leading = std::max(slack, 0.15 * lines.height());
    // Above the capitals a line holds only accents: a tall figure may sit under a
    // clip's edge by that much.
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    const qreal headroom = std::max(leading, metrics.ascent() - metrics.capHeight());
    bool scrollsAcross = false;
    bool scrollsDown = false;
    for (QQuickItem *at = text; at; at = at->parentItem()) {
        if (AccessibleTree::inherits(at, "QQuickFlickable")) {
            const auto extent = [at](const char *content, const char *before, const char *after) {
                return at->property(content).toReal() + at->property(before).toReal()
                    + at->property(after).toReal();
            };
            scrollsAcross
                = scrollsAcross || extent("contentWidth", "leftMargin", "rightMargin") > at->width() + slack;
            scrollsDown
                = scrollsDown || extent("contentHeight", "topMargin", "bottomMargin") > at->height() + slack;
        }
        if (!at->clip())
            continue;
        const QRectF box = sceneRect(at);
        const bool across = lines.left() < box.left() - slack || lines.right() > box.right() + slack;
        const bool down = lines.top() < box.top() - headroom || lines.bottom() > box.bottom() + leading;
        if ((across && !scrollsAcross) || (down && !scrollsDown))
            return at;
    }
    return nullptr;
}

inline void collect(QQuickItem *item, QList<Shown> &texts)
{
    if (!item->isVisible() || item->opacity() < 0.01)
        return;
    if ((AccessibleTree::inherits(item, "QQuickText") || AccessibleTree::inherits(item, "QQuickTextInput")
            || AccessibleTree::inherits(item, "OutlinedTextPainter"))
        && !item->property("text").toString().trimmed().isEmpty()) {
        const QRectF ink = inkRect(item);
        const QRectF visible = unclipped(item, ink);
        if (!visible.isEmpty())
            texts.append({ item, control(item), ink, visible, cutting(item) });
    }
    for (QQuickItem *child : item->childItems())
        collect(child, texts);
}

inline QString describe(const QQuickItem *text, const QRectF &rect)
{
    return QStringLiteral("\"%1\" (%2,%3 %4x%5)")
        .arg(text->property("text").toString().left(40))
        .arg(rect.x(), 0, 'f', 0)
        .arg(rect.y(), 0, 'f', 0)
        .arg(rect.width(), 0, 'f', 0)
        .arg(rect.height(), 0, 'f', 0);
}

inline QString clipName(const QQuickItem *item)
{
    const QRectF rect = sceneRect(item);
    return QStringLiteral("%1 %2 (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
        .arg(rect.x(), 0, 'f', 0)
        .arg(rect.y(), 0, 'f', 0)
        .arg(rect.width(), 0, 'f', 0)
        .arg(rect.height(), 0, 'f', 0);
}

// Every break of the rule among the shown texts under `root`, whose own rectangle
// is the screen. Texts are compared with the others of their control, and texts
// outside any control with each other: a card's lines may pass under the tab bar
// or over a decoration, never into each other. Line boxes include the leading, so
// neighbouring lines may share a sliver of it; lines that run into each other
// share far more.
inline QStringList faults(QQuickItem *root)
{
    constexpr qreal slack = 1.5;
    QList<Shown> texts;
    collect(root, texts);
    const QRectF screen = sceneRect(root).adjusted(-slack, -slack, slack, slack);
    QStringList found;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Shown &one = texts.at(i);
        if (!screen.contains(one.visible))
            found << describe(one.text, one.ink) + QStringLiteral(" leaves the screen");
        if (one.cutBy)
            found << describe(one.text, wholeLines(one.text))
                    + QStringLiteral(" is cut off by the clip of %1").arg(clipName(one.cutBy));
        if (one.owner) {
            // A line box may reach into the control's edge by its leading.
            const qreal leading = std::max(slack, 0.15 * one.ink.height());
            const QRectF box = sceneRect(one.owner).adjusted(-slack, -leading, slack, leading);
            // What a view's clip hides of a line scrolls, the control staying put.
            if (!box.contains(one.visible))
                found << describe(one.text, one.ink)
                        + QStringLiteral(" leaves its %1 %2")
                              .arg(AccessibleTree::name(one.owner), describe(one.owner, box));
        }
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const Shown &other = texts.at(j);
            if (other.owner != one.owner)
                continue;
            const QRectF shared = one.visible.intersected(other.visible);
            // Measured on the whole lines: a line cut by a clip's edge keeps its leading.
            const qreal lowest = std::min(one.ink.height(), other.ink.height());
            if (shared.width() > slack && shared.height() > 0.25 * lowest)
                found << describe(one.text, one.ink) + QStringLiteral(" runs into ")
                        + describe(other.text, other.ink);
        }
    }
    return found;
}

} // namespace TextLayout
