/*
 * Turns a list of titles and a query into ascending positions in that list, kept in m_rows, which
 * rowCount(), data() and get() read. A new list goes through a model reset, since old positions
 * mean nothing in it; a new query goes through matchingRows() and applyRows(), which edit the rows
 * in place. m_audioStories, m_guards and m_keys run parallel, so a position holds for all three
 * and they must be refilled together.
 */
#include "browse/SearchFilterModel.h"

#include <QStringMatcher>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace {

// Falls back to the text as given if ICU reports a failure, so a search can still compare
// unnormalised text.
icu::UnicodeString nfc(const icu::UnicodeString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString normalized = normalizer->normalize(text, status);
    return U_FAILURE(status) ? text : normalized;
}

} // namespace

SearchFilterModel::SearchFilterModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString SearchFilterModel::searchKey(const QString &text)
{
    if (text.isEmpty())
        return text;
    icu::UnicodeString unicode(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    // The root locale's mapping is the language-independent full lower-casing
    // ("İ" becomes "i̇", two code points). Lower-casing can leave a sequence that
    // composes differently, so the result is put in NFC again.
    unicode = nfc(unicode);
    unicode.toLower(icu::Locale::getRoot());
    unicode = nfc(unicode);
    return QString(reinterpret_cast<const QChar *>(unicode.getBuffer()), unicode.length());
}

void SearchFilterModel::setAudioStories(const QList<AudioStory *> &items)
{
    beginResetModel();
    m_audioStories = items;
    m_guards.clear();
    m_keys.clear();
    m_guards.reserve(items.size());
    m_keys.reserve(items.size());
    for (AudioStory *item : items) {
        m_guards.append(item);
        // A null item keeps its place with an empty key, so the indexes of the three lists stay
        // aligned.
        m_keys.append(item ? searchKey(item->title()) : QString());
    }
    // m_rows still holds the old positions here, so this is the count before the change.
    const int before = count();
    m_rows = matchingRows();
    endResetModel();
    emit audioStoriesChanged();
    if (count() != before)
        emit countChanged();
}

void SearchFilterModel::setAudioStoriesModel(AudioStoryListModel *model)
{
    if (model == m_audioStoriesModel)
        return;
    // Without this the previous model would go on replacing the list whenever its items change.
    disconnect(m_followsModel);
    m_audioStoriesModel = model;
    if (model) {
        m_followsModel = connect(model, &AudioStoryListModel::itemsChanged, this,
            [this] { setAudioStories(m_audioStoriesModel->items()); });
    }
    setAudioStories(model ? model->items() : QList<AudioStory *>());
}

void SearchFilterModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    // A change of case only, such as "A" to "a", gives the same rows and so no row signals.
    applyRows(matchingRows());
}

std::vector<int> SearchFilterModel::matchingRows() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_keys.size()));
    if (m_searchText.isEmpty()) {
        for (int i = 0; i < m_keys.size(); ++i)
            rows.push_back(i);
        return rows;
    }
    const QString query = searchKey(m_searchText);
    const QStringMatcher matcher(query, Qt::CaseSensitive);
    for (int i = 0; i < m_keys.size(); ++i) {
        // An untitled item has an empty key, which holds no non-empty query.
        if (matcher.indexIn(m_keys.at(i)) >= 0)
            rows.push_back(i);
    }
    return rows;
}

void SearchFilterModel::applyRows(const std::vector<int> &rows)
{
    // A copy, because m_rows is edited during the walk. i and j step through the old and new
    // positions; row is the place reached in the edited m_rows. From 0, 1, 2, 4 to 0, 3, 4: 0
    // stays, 1 and 2 go as rows 1 to 2, 3 is inserted at row 1, and 4 stays.
    const std::vector<int> old = m_rows;
    const int before = count();
    size_t i = 0, j = 0;
    int row = 0;
    while (i < old.size() || j < rows.size()) {
        if (i < old.size() && j < rows.size() && old[i] == rows[j]) {
            ++i, ++j, ++row;
            continue;
        }
        if (j >= rows.size() || (i < old.size() && old[i] < rows[j])) {
            // A run of rows that no longer match.
            const size_t start = i;
            while (i < old.size() && (j >= rows.size() || old[i] < rows[j]))
                ++i;
            const int length = int(i - start);
            beginRemoveRows({}, row, row + length - 1);
            // row is not advanced here: whatever followed the removed run has moved up to it.
            m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + length);
            endRemoveRows();
        } else {
            // A run of rows that match now.
            const size_t start = j;
            while (j < rows.size() && (i >= old.size() || rows[j] < old[i]))
                ++j;
            const int length = int(j - start);
            beginInsertRows({}, row, row + length - 1);
            m_rows.insert(m_rows.begin() + row, rows.begin() + qsizetype(start), rows.begin() + qsizetype(j));
            endInsertRows();
            row += length;
        }
    }
    if (count() != before)
        emit countChanged();
}

AudioStory *SearchFilterModel::get(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    // Null once the item has been deleted, though its row stays listed until the rows are next
    // changed.
    return m_guards.at(m_rows[size_t(row)]).data();
}

QList<AudioStory *> SearchFilterModel::results() const
{
    QList<AudioStory *> items;
    items.reserve(count());
    for (int row = 0; row < count(); ++row)
        items.append(get(row));
    return items;
}

int SearchFilterModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant SearchFilterModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != AudioStoryRole)
        return {};
    return QVariant::fromValue(get(index.row()));
}

QHash<int, QByteArray> SearchFilterModel::roleNames() const
{
    return { { AudioStoryRole, "audioStory" } };
}
