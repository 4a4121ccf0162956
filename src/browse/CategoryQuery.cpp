#include "CategoryQuery.h"

#include "catalogue/LiveQuery.h"
#include "platform/qml/QmlServices.h"
#include "platform/store/ObjectContext.h"

CategoryQuery::CategoryQuery(QObject *parent)
    : QObject(parent)
{
}

CategoryQuery::CategoryQuery(ObjectContext &context, const QString &typeName, QObject *parent)
    : QObject(parent)
    , m_context(&context)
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
    if (!m_context)
        m_context = QmlServices::find<ObjectContext>(this);
    rebuild();
}

void CategoryQuery::rebuild()
{
    if (!m_complete)
        return;
    delete m_query;
    m_query = nullptr;
    if (m_context && !m_typeName.isEmpty()) {
        m_query = LiveQuery::categoriesOfType(*m_context, m_typeName, this);
        connect(m_query, &CoreDataManager::itemsChanged, this, &CategoryQuery::take);
    }
    take();
}

void CategoryQuery::take()
{
    QList<SubCategory *> categories = m_query ? m_query->itemsAs<SubCategory>() : QList<SubCategory *>();
    if (categories == m_categories)
        return;
    m_categories = std::move(categories);
    emit categoriesChanged();
}
