/*
 * Narrows a flat list of stories to one category and a maximum number of rows, without copying or
 * reordering it. The setters store the new criterion, have the rows filtered again and then
 * signal. The row test reads the criteria live and works out a row's rank from the source itself,
 * so it keeps no counter between calls.
 */
#include "browse/AudioStoryFilterModel.h"

AudioStoryFilterModel::AudioStoryFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Row signals can arrive without a different total, for instance after a reset, so
    // countChanged is emitted only when the number differs from the last one announced.
    const auto recount = [this] {
        if (count() == m_lastCount)
            return;
        m_lastCount = count();
        emit countChanged();
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, recount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(this, &QAbstractItemModel::modelReset, this, recount);
    connect(this, &QAbstractItemModel::layoutChanged, this, recount);
}

void AudioStoryFilterModel::setSource(AudioStoryListModel *source)
{
    if (source == m_source)
        return;
    m_source = source;
    // m_source must already hold the new list here, because the row test reads items through it
    // and not through sourceModel().
    setSourceModel(source);
    emit sourceChanged();
}

void AudioStoryFilterModel::setCategory(SubCategory *category)
{
    if (category == m_category)
        return;
    // Otherwise the end of a category no longer selected would still refilter this list and signal
    // a change.
    if (m_category)
        disconnect(m_category, &QObject::destroyed, this, nullptr);
    m_category = category;
    // A category released with its catalogue no longer filters: the rows are
    // those of no category again.
    if (category) {
        // The QPointer already reads null when destroyed is emitted, so the refilter takes the
        // branch without a category.
        connect(category, &QObject::destroyed, this, [this] {
            invalidateFilter();
            emit categoryChanged();
        });
    }
    invalidateFilter();
    emit categoryChanged();
}

void AudioStoryFilterModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    invalidateFilter();
    emit limitChanged();
}

bool AudioStoryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || !m_source)
        return false;
    // The list is flat and kept in order, so the first `limit` rows of the source
    // that pass are the first ones.
    if (m_category) {
        const AudioStory *item = m_source->get(sourceRow);
        if (!item || item->category() != m_category)
            return false;
        // A row passes if fewer than limit matching rows precede it. With limit 2 and categories
        // A, B, A, A, row 2 has one match before it and passes, while row 3 has two and is
        // rejected. A limit of 0 rejects every row.
        if (m_limit >= 0) {
            int before = 0;
            for (int row = 0; row < sourceRow && before < m_limit; ++row) {
                const AudioStory *earlier = m_source->get(row);
                before += earlier && earlier->category() == m_category;
            }
            return before < m_limit;
        }
        return true;
    }
    return m_limit < 0 || sourceRow < m_limit;
}

AudioStory *AudioStoryFilterModel::get(int row) const
{
    // A row out of range gives an invalid index, whose empty data turns into a null pointer.
    return index(row, 0).data(AudioStoryListModel::AudioStoryRole).value<AudioStory *>();
}

QList<AudioStory *> AudioStoryFilterModel::items() const
{
    QList<AudioStory *> listed;
    for (int row = 0; row < rowCount(); ++row)
        listed.append(get(row));
    return listed;
}
