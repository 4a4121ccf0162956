/*
 * Narrows a flat story list to one category, a maximum number of rows, or both. The setters store
 * their value first and then filter again, because shownList and filterAcceptsRow read the stored
 * fields. Setting a category can also swap the list underneath, which refilter handles. Rows keep
 * the order of the source.
 */
#include "browse/AudioStoryFilterModel.h"

AudioStoryFilterModel::AudioStoryFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Compares with the last announced count, so a reset or layout change that leaves the same
    // number of rows emits nothing.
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
    refilter();
    emit sourceChanged();
}

void AudioStoryFilterModel::setCategorySource(AudioStoryListModel *categorySource)
{
    if (categorySource == m_categorySource)
        return;
    m_categorySource = categorySource;
    refilter();
    emit categorySourceChanged();
}

void AudioStoryFilterModel::setCategory(SubCategory *category)
{
    if (category == m_category)
        return;
    // Without this, the end of a category that was replaced earlier would still refilter and
    // announce a change.
    if (m_category)
        disconnect(m_category, &QObject::destroyed, this, nullptr);
    m_category = category;
    // A category released with its catalogue no longer filters: the rows are
    // those of no category again.
    if (category) {
        connect(category, &QObject::destroyed, this, [this] {
            refilter();
            emit categoryChanged();
        });
    }
    refilter();
    emit categoryChanged();
}

void AudioStoryFilterModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    // The limit has no part in choosing the list, so filtering the present one again is enough.
    invalidateFilter();
    emit limitChanged();
}

AudioStoryListModel *AudioStoryFilterModel::shownList() const
{
    // The category list serves only while a category is set; without such a list, the category
    // filters the general one.
    return m_category && m_categorySource ? m_categorySource.get() : m_source.get();
}

void AudioStoryFilterModel::refilter()
{
    AudioStoryListModel *list = shownList();
    // The category is already in place, so the new list's rows are filtered as
    // they arrive.
    if (sourceModel() != list)
        setSourceModel(list);
    else
        invalidateFilter();
}

bool AudioStoryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const AudioStoryListModel *list = shownList();
    if (sourceParent.isValid() || !list)
        return false;
    // The list is flat and kept in order, so the first `limit` rows of the source
    // that pass are the first ones.
    if (m_category) {
        const AudioStory *item = list->get(sourceRow);
        if (!item || item->category() != m_category)
            return false;
        // A negative limit means no limit, and 0 shows nothing. With limit 2 and matches at rows
        // 0, 3 and 5, row 3 has one match before it and passes; row 5 has two and is dropped.
        if (m_limit >= 0) {
            int before = 0;
            for (int row = 0; row < sourceRow && before < m_limit; ++row) {
                const AudioStory *earlier = list->get(row);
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
    // A row out of range gives an invalid index, and so null.
    return index(row, 0).data(AudioStoryListModel::AudioStoryRole).value<AudioStory *>();
}

QList<AudioStory *> AudioStoryFilterModel::items() const
{
    QList<AudioStory *> listed;
    for (int row = 0; row < rowCount(); ++row)
        listed.append(get(row));
    return listed;
}
