#pragma once

#include "catalogue/AudioStory.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

// One list of items as the screens show it: a feed section, a type's whole list,
// the daily picks. One role, "audioStory" (the record, which the delegates read;
// being the only role, it is also their modelData). A new list replaces the rows
// at once, and only when it differs.
class AudioStoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalogue publishes its lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { AudioStoryRole = Qt::UserRole + 1 };

    explicit AudioStoryListModel(QObject *parent = nullptr);

    [[nodiscard]] const QList<AudioStory *> &items() const { return m_items; }
    // False when `items` is the list already held.
    bool setItems(QList<AudioStory *> items);

    [[nodiscard]] int count() const { return int(m_items.size()); }
    [[nodiscard]] Q_INVOKABLE AudioStory *get(int row) const { return m_items.value(row); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // After every change of the list.
    void itemsChanged();

private:
    QList<AudioStory *> m_items;
};
