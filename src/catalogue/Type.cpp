/*
 * Implements the record at the top of the catalogue's hierarchy, with three columns written and
 * read by position. Setters call willChange() before they assign and emit valuesChanged() only
 * when announcesChanges() says so. The type holds no list of its categories; subCategories() finds
 * them by the row number each one stores.
 */
#include "catalogue/Type.h"

#include "catalogue/StoredUuid.h"
#include "catalogue/SubCategory.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/SqliteStatement.h"

Type::Type(QObject *parent)
    : ManagedObject(parent)
{
}

const EntityDescription &Type::description()
{
    // The last two entries are empty because a type has no owner, where SubCategory gives Type and
    // its "type" column.
    static const EntityDescription entity {
        QStringLiteral("Type"),
        { QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("uuid") },
        [] { return new Type; },
        nullptr,
        {},
    };
    return entity;
}

void Type::setId(qint16 id)
{
    willChange();
    m_id = id;
    if (announcesChanges())
        emit valuesChanged();
}

void Type::setName(const QString &name)
{
    willChange();
    m_name = name;
    if (announcesChanges())
        emit valuesChanged();
}

void Type::setUuid(const QUuid &uuid)
{
    willChange();
    m_uuid = uuid;
    if (announcesChanges())
        emit valuesChanged();
}

QList<SubCategory *> Type::subCategories() const
{
    QList<SubCategory *> result;
    if (!context() || rowId() == 0)
        return result;
    ObjectContext::FetchRequest request;
    // Matches the column into which SubCategory::bindValues() writes its owner's row number, so
    // this name must change together with that one.
    request.filter = QStringLiteral("\"type\"=?");
    request.arguments = { QVariant(rowId()) };
    if (const auto found = context()->fetch(SubCategory::description(), request)) {
        for (ManagedObject *object : *found)
            result.append(static_cast<SubCategory *>(object));
    }
    return result;
}

void Type::bindValues(SqliteStatement &statement, int first) const
{
    statement.bind(first, qint64(m_id));
    statement.bind(first + 1, m_name);
    statement.bindUtf8(first + 2, StoredUuid::utf8(m_uuid));
}

void Type::readValues(const SqliteStatement &statement, int first)
{
    // The column is read as 64 bits and narrowed; whatever bindValues() wrote came from a qint16
    // and fits.
    m_id = qint16(statement.int64(first));
    m_name = statement.text(first + 1);
    m_uuid = StoredUuid::fromText(statement.text(first + 2));
}
