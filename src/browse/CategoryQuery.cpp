/*
 * Keeps a list model in step with a live query for one type name. A change of the queries or the
 * name replaces the query in rebuild(), and both that and the query's own itemsChanged end in
 * take(), the one place where the rows change.
 */
#include "browse/CategoryQuery.h"

#include "catalogue/CatalogueQueries.h"
#include "catalogue/LiveQuery.h"

#include <QQmlInfo>

CategoryQuery::CategoryQuery(QObject *parent)
    : QAbstractListModel(parent)
{
}

CategoryQuery::CategoryQuery(CatalogueQueries &queries, const QString &typeName, QObject *parent)
    : QAbstractListModel(parent)
    , m_queries(&queries)
    , m_typeName(typeName)
    , m_complete(true)
{
    rebuild();
}

CategoryQuery::~CategoryQuery() = default;

void CategoryQuery::setTypeName(const QString &name)
{
    if (name == m_typeName)
        return;
    m_typeName = name;
    emit typeNameChanged();
    rebuild();
}

void CategoryQuery::componentComplete()
{
    m_complete = true;
    if (!m_queries)
        qmlWarning(this) << "CategoryQuery needs the catalogue's queries (App.catalogueQueries)";
    rebuild();
}

void CategoryQuery::setQueries(CatalogueQueries *queries)
{
    if (m_queries == queries)
        return;
    m_queries = queries;
    emit queriesChanged();
    rebuild();
}

void CategoryQuery::rebuild()
{
    // QML sets the properties one by one before componentComplete(); waiting avoids building a
    // query from half of them.
    if (!m_complete)
        return;
    // Deleting the old query also ends its connection, so it can't call take() for the former
    // type.
    delete m_query;
    m_query = nullptr;
    if (m_queries && !m_typeName.isEmpty()) {
        m_query = m_queries->categoriesOfType(m_typeName, this);
        connect(m_query, &CoreDataManager::itemsChanged, this, &CategoryQuery::take);
    }
    // Needed without a query too: it then empties the list.
    take();
}

void CategoryQuery::take()
{
    QList<SubCategory *> categories = m_query ? m_query->itemsAs<SubCategory>() : QList<SubCategory *>();
    // Compares pointers and their order. An unchanged list causes no reset, which would make views
    // rebuild their delegates.
    if (categories == m_categories)
        return;
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
    emit categoriesChanged();
}

int CategoryQuery::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CategoryQuery::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != CategoryRole)
        return {};
    return QVariant::fromValue(m_categories.at(index.row()));
}

QHash<int, QByteArray> CategoryQuery::roleNames() const
{
    return { { CategoryRole, QByteArrayLiteral("category") } };
}
