#pragma once

#include "catalogue/CatalogueQueries.h"
#include "catalogue/SubCategory.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

class LiveQuery;

// The categories of one content type, by ascending rank, for a screen: the
// catalogue's live query, made by QML with the type's name, as a list model with
// one role, "category" (the record; also the delegates' modelData). It follows
// the store, so after a catalogue replacement it lists the new categories. The screen
// hands it the catalogue's queries (`App.catalogueQueries`); without them it is an error.
class CategoryQuery : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(CatalogueQueries *queries READ queries WRITE setQueries NOTIFY queriesChanged REQUIRED)
    Q_PROPERTY(QString typeName READ typeName WRITE setTypeName NOTIFY typeNameChanged)
    Q_PROPERTY(int count READ count NOTIFY categoriesChanged)

public:
    enum Roles { CategoryRole = Qt::UserRole + 1 };

    explicit CategoryQuery(QObject *parent = nullptr);
    // For C++ hosts that hold the catalogue's queries themselves.
    CategoryQuery(CatalogueQueries &queries, const QString &typeName, QObject *parent = nullptr);
    ~CategoryQuery() override;

    [[nodiscard]] CatalogueQueries *queries() const { return m_queries; }
    void setQueries(CatalogueQueries *queries);
    [[nodiscard]] const QString &typeName() const { return m_typeName; }
    void setTypeName(const QString &name);
    [[nodiscard]] const QList<SubCategory *> &categories() const { return m_categories; }
    [[nodiscard]] int count() const { return int(m_categories.size()); }
    [[nodiscard]] Q_INVOKABLE SubCategory *get(int row) const { return m_categories.value(row); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override { }
    void componentComplete() override;

signals:
    void queriesChanged();
    void typeNameChanged();
    void categoriesChanged();

private:
    void rebuild();
    void take();

    QPointer<CatalogueQueries> m_queries;
    QString m_typeName;
    LiveQuery *m_query = nullptr;
    QList<SubCategory *> m_categories;
    bool m_complete = false;
};
