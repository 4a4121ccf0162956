#pragma once

#include "catalogue/AudioStoryListModel.h"
#include "catalogue/SubCategory.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSortFilterProxyModel>

// Part of a published list for one view: the items of one category (every item
// while no category is set), at most `limit` of them (all when negative), in the
// list's order. It follows the list as the catalogue changes; its one role is the
// list's "audioStory".
//
// A view that shows another list while no category is set (a few of the type's
// items, say) names the list a category is taken from as `categorySource`: then
// setting or clearing the category alone switches between them, and the rows
// change once, without passing through the other list unfiltered.
class AudioStoryFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AudioStoryListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(AudioStoryListModel *categorySource READ categorySource WRITE setCategorySource NOTIFY
            categorySourceChanged)
    Q_PROPERTY(SubCategory *category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit AudioStoryFilterModel(QObject *parent = nullptr);

    [[nodiscard]] AudioStoryListModel *source() const { return m_source; }
    void setSource(AudioStoryListModel *source);
    [[nodiscard]] AudioStoryListModel *categorySource() const { return m_categorySource; }
    void setCategorySource(AudioStoryListModel *categorySource);
    [[nodiscard]] SubCategory *category() const { return m_category; }
    void setCategory(SubCategory *category);
    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);

    [[nodiscard]] int count() const { return rowCount(); }
    [[nodiscard]] Q_INVOKABLE AudioStory *get(int row) const;
    // The listed items, in order.
    [[nodiscard]] QList<AudioStory *> items() const;

signals:
    void sourceChanged();
    void categorySourceChanged();
    void categoryChanged();
    void limitChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // The list the rows are taken from: the category's while one is set and named.
    [[nodiscard]] AudioStoryListModel *shownList() const;
    // Takes the rows from the shown list again: one reset when the list changes,
    // otherwise only the rows that come or go.
    void refilter();

    QPointer<AudioStoryListModel> m_source;
    QPointer<AudioStoryListModel> m_categorySource;
    QPointer<SubCategory> m_category;
    int m_limit = -1;
    int m_lastCount = 0;
};
