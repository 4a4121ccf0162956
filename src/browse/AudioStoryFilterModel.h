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
class AudioStoryFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AudioStoryListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(SubCategory *category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit AudioStoryFilterModel(QObject *parent = nullptr);

    [[nodiscard]] AudioStoryListModel *source() const { return m_source; }
    void setSource(AudioStoryListModel *source);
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
    void categoryChanged();
    void limitChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<AudioStoryListModel> m_source;
    QPointer<SubCategory> m_category;
    int m_limit = -1;
    int m_lastCount = 0;
};
