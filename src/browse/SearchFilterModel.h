#pragma once

#include "catalogue/AudioStory.h"
#include "catalogue/AudioStoryListModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <vector>

// The results of a search over one list of items, as a list model (role
// "audioStory"). An empty query lists every item, in order; otherwise an item is
// listed when its title, lower-cased with full Unicode case mapping, contains the
// lower-cased query as a contiguous run. Both sides are put in NFC first, so
// canonically equivalent spellings match while accents still count ("cafe" does
// not find "Café"). The query is used as typed, spaces included.
//
// The search keys of the titles are computed once per list, so a keystroke costs
// one scan; the model then changes by the rows that appeared or went away, which
// keeps the view's existing rows.
class SearchFilterModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The published list searched; followed as it changes.
    Q_PROPERTY(AudioStoryListModel *audioStories READ audioStoriesModel WRITE setAudioStoriesModel NOTIFY
            audioStoriesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { AudioStoryRole = Qt::UserRole + 1 };

    explicit SearchFilterModel(QObject *parent = nullptr);

    [[nodiscard]] const QList<AudioStory *> &audioStories() const { return m_audioStories; }
    // A new list (the catalogue was republished): keys again, results again.
    void setAudioStories(const QList<AudioStory *> &items);
    [[nodiscard]] AudioStoryListModel *audioStoriesModel() const { return m_audioStoriesModel; }
    void setAudioStoriesModel(AudioStoryListModel *model);
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] Q_INVOKABLE AudioStory *get(int row) const;
    // The listed items, in order.
    [[nodiscard]] QList<AudioStory *> results() const;

    // What a title or a query is compared as: NFC, full Unicode lower case.
    [[nodiscard]] static QString searchKey(const QString &text);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void audioStoriesChanged();
    void searchTextChanged();
    void countChanged();

private:
    [[nodiscard]] std::vector<int> matchingRows() const;
    // Moves the model from its rows to `rows` (both ascending positions in the list)
    // with one removal or insertion per changed run.
    void applyRows(const std::vector<int> &rows);

    QList<AudioStory *> m_audioStories;
    QPointer<AudioStoryListModel> m_audioStoriesModel;
    QMetaObject::Connection m_followsModel;
    // Kept beside the list: an item deleted with its catalogue reads as empty.
    QList<QPointer<AudioStory>> m_guards;
    QList<QString> m_keys;
    QString m_searchText;
    std::vector<int> m_rows;
};
