/*
 * Passes each question on to a LiveQuery factory with the store context, which is held by
 * reference and must outlive this object.
 */
#include "catalogue/CatalogueQueries.h"

#include "catalogue/LiveQuery.h"

CatalogueQueries::CatalogueQueries(ObjectContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

LiveQuery *CatalogueQueries::categoriesOfType(const QString &typeName, QObject *parent) const
{
    return LiveQuery::categoriesOfType(m_context, typeName, parent);
}
