/*
 * Walks an item tree depth first and emits settleNow on the PictureSettling objects held by each
 * item, a parent's before its children's.
 */
#include "platform/images/PictureSettling.h"

#include <QQuickItem>

PictureSettling::PictureSettling(QObject *parent)
    : QObject(parent)
{
}

void PictureSettling::settleAll(QQuickItem *item)
{
    // Direct children only: the recursion visits the child items itself, and a deep search here
    // could signal one object several times.
    const auto settlings = item->findChildren<PictureSettling *>(Qt::FindDirectChildrenOnly);
    for (PictureSettling *settling : settlings)
        emit settling->settleNow();
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        settleAll(child);
}
