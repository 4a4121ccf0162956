#pragma once

#include <QAccessible>
#include <QMetaObject>
#include <QQuickItem>
#include <QStringList>

// What a screen reader learns of the items of a window, read through the same
// accessibility interfaces the desktop's bridge reads, and the rule that every
// control a listener can use is named for it.
namespace AccessibleTree {

inline bool inherits(const QObject *object, const char *className)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// The item's `Accessible` attached object, when QML gave it one.
inline QObject *attached(const QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (inherits(child, "QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// Taken out of the accessibility tree on purpose (a picture, a tap blocker).
inline bool ignored(const QQuickItem *item)
{
    const QObject *properties = attached(item);
    return properties && properties->property("ignored").toBool();
}

inline QAccessible::Role role(QQuickItem *item)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    return face ? face->role() : QAccessible::NoRole;
}

inline QString name(QQuickItem *item)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

// A role that says nothing about what the item does.
inline bool generic(QAccessible::Role role)
{
    return role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Pane
        || role == QAccessible::Graphic || role == QAccessible::StaticText;
}

// Shown to the listener: visible, not fully transparent, here and above.
inline bool shown(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return true;
}

// Whether a pointer or the keyboard can use the item: a mouse area or tap handler
// that answers, a control, a text input, anything Tab stops at. Scrolling and
// dragging a sheet down are gestures, not controls.
inline bool takesInput(const QQuickItem *item)
{
    // A mouse area's own `enabled` only stops the mouse; it is the one that counts.
    if (!item->isEnabled() || !item->property("enabled").toBool())
        return false;
    if (inherits(item, "QQuickMouseArea"))
        return item->acceptedMouseButtons() != Qt::NoButton;
    if (inherits(item, "QQuickAbstractButton") || inherits(item, "QQuickTextInput")
        || inherits(item, "QQuickTextEdit") || inherits(item, "QQuickSlider"))
        return true;
    if (item->activeFocusOnTab())
        return true;
    for (const QObject *child : item->children()) {
        if (inherits(child, "QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// Every shown item under `root` that takes input and is neither ignored nor named
// with a role that says what it does, as "Class 'objectName' (role, name)" lines.
// A mouse area may lend its parent's role and name: the control is the parent.
inline void unnamedControls(QQuickItem *root, QStringList &found)
{
    if (!shown(root))
        return;
    if (takesInput(root) && !ignored(root)) {
        QQuickItem *owner = root;
        if (generic(role(owner)) && root->parentItem() && !generic(role(root->parentItem())))
            owner = root->parentItem();
        // Qt 6.4 reports a Tumbler as a client whatever role it is given; its name
        // still reaches the reader.
        const bool wheel = inherits(owner, "QQuickTumbler");
        if ((generic(role(owner)) && !wheel) || name(owner).trimmed().isEmpty()) {
            QString path;
            for (QQuickItem *at = root; at && path.count(u'/') < 4; at = at->parentItem())
                path += QStringLiteral("/%1'%2'").arg(
                    QString::fromLatin1(at->metaObject()->className()), at->objectName());
            found
                << QStringLiteral("%1 (role %2, name '%3')").arg(path).arg(int(role(owner))).arg(name(owner));
        }
    }
    for (QQuickItem *child : root->childItems())
        unnamedControls(child, found);
}

} // namespace AccessibleTree
