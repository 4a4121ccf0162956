/*
 * Runs one stored fetch request on construction and again whenever the context reports a save.
 */
#include "catalogue/LiveQuery.h"

#include "catalogue/SubCategory.h"

LiveQuery::LiveQuery(ObjectContext &context, const EntityDescription &entity,
    ObjectContext::FetchRequest request, QObject *parent)
    : CoreDataManager(context, entity, parent)
    , m_request(std::move(request))
{
    connect(&context, &ObjectContext::didSave, this, &LiveQuery::refresh);
    refresh();
}

LiveQuery *LiveQuery::categoriesOfType(ObjectContext &context, const QString &typeName, QObject *parent)
{
    ObjectContext::FetchRequest request;
    // The type is looked up by name on each run. Replaced rows get new pks, so a pk remembered
    // from an earlier fetch would stop matching.
    request.filter = QStringLiteral(R"("type" IN (SELECT pk FROM "Type" WHERE "name"=?))");
    request.arguments = { typeName };
    request.sort = { { QStringLiteral("rank"), true } };
    return new LiveQuery(context, SubCategory::description(), std::move(request), parent);
}

void LiveQuery::refresh()
{
    fetchEntities(m_request);
}
