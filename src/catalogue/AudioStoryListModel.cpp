/*
 * Holds story pointers as model rows and swaps the whole list under a model reset, so views drop
 * their old rows and then read the new ones.
 */
#include "catalogue/AudioStoryListModel.h"

AudioStoryListModel::AudioStoryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

bool AudioStoryListModel::setItems(QList<AudioStory *> items)
{
    // Compares the pointers, not the stories behind them: the same pointers in the same order
    // count as no change.
    if (items == m_items)
        return false;
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
    emit itemsChanged();
    return true;
}

int AudioStoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AudioStoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != AudioStoryRole)
        return {};
    return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> AudioStoryListModel::roleNames() const
{
    return { { AudioStoryRole, QByteArrayLiteral("audioStory") } };
}
