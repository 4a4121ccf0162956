/*
 * Implements one stored record that writes and reads its six columns by position and hangs below a
 * Type. Every setter follows the same sequence: willChange() before the assignment, then
 * valuesChanged() if announcesChanges() allows it. The link to the type is held twice, as a row
 * number that readValues() fills and as a pointer that type() resolves on demand. The stories are
 * not held here at all; audioStories() asks the context for them at each call.
 */
#include "catalogue/SubCategory.h"

#include "catalogue/AudioStory.h"
#include "catalogue/StoredUuid.h"
#include "catalogue/Type.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/SqliteStatement.h"

SubCategory::SubCategory(QObject *parent)
    : ManagedObject(parent)
{
}

const EntityDescription &SubCategory::description()
{
    // The column names stand in the order that bindValues() and readValues() count from `first`,
    // so a column added or moved here must be added or moved in both.
    static const EntityDescription entity {
        QStringLiteral("SubCategory"),
        { QStringLiteral("id"), QStringLiteral("image"), QStringLiteral("rank"), QStringLiteral("title"),
            QStringLiteral("uuid"), QStringLiteral("type") },
        [] { return new SubCategory; },
        &Type::description(),
        QStringLiteral("type"),
    };
    return entity;
}

void SubCategory::setId(qint16 id)
{
    willChange();
    m_id = id;
    if (announcesChanges())
        emit valuesChanged();
}

void SubCategory::setImage(const QString &image)
{
    willChange();
    m_image = image;
    if (announcesChanges())
        emit valuesChanged();
}

void SubCategory::setRank(qint16 rank)
{
    willChange();
    m_rank = rank;
    if (announcesChanges())
        emit valuesChanged();
}

void SubCategory::setTitle(const QString &title)
{
    willChange();
    m_title = title;
    if (announcesChanges())
        emit valuesChanged();
}

void SubCategory::setUuid(const QUuid &uuid)
{
    willChange();
    m_uuid = uuid;
    if (announcesChanges())
        emit valuesChanged();
}

Type *SubCategory::type() const
{
    // A null pointer with a nonzero row means the link is known but not loaded. The QPointer also
    // turns null when its Type is destroyed, and the next call then asks the context again.
    if (!m_type && m_typeRow != 0 && context())
        m_type = static_cast<Type *>(context()->object(Type::description(), m_typeRow));
    return m_type;
}

void SubCategory::setType(Type *type)
{
    willChange();
    m_type = type;
    m_typeRow = type ? type->rowId() : 0;
    if (announcesChanges())
        emit valuesChanged();
}

QList<AudioStory *> SubCategory::audioStories() const
{
    QList<AudioStory *> result;
    // With row 0 there is no saved row for a story to point at, so no query is made.
    if (!context() || rowId() == 0)
        return result;
    ObjectContext::FetchRequest request;
    request.filter = QStringLiteral("\"category\"=?");
    request.arguments = { QVariant(rowId()) };
    if (const auto found = context()->fetch(AudioStory::description(), request)) {
        for (ManagedObject *object : *found)
            result.append(static_cast<AudioStory *>(object));
    }
    return result;
}

void SubCategory::bindValues(SqliteStatement &statement, int first) const
{
    statement.bind(first, qint64(m_id));
    statement.bind(first + 1, m_image);
    statement.bind(first + 2, qint64(m_rank));
    statement.bind(first + 3, m_title);
    statement.bindUtf8(first + 4, StoredUuid::utf8(m_uuid));
    // The live type's own row wins over the number noted in setType(), which may have been taken
    // before the type had a row.
    const qint64 owner = m_type ? m_type->rowId() : m_typeRow;
    if (owner != 0)
        statement.bind(first + 5, owner);
    else
        statement.bindNull(first + 5);
}

void SubCategory::readValues(const SqliteStatement &statement, int first)
{
    m_id = qint16(statement.int64(first));
    m_image = statement.text(first + 1);
    m_rank = qint16(statement.int64(first + 2));
    m_title = statement.text(first + 3);
    m_uuid = StoredUuid::fromText(statement.text(first + 4));
    m_typeRow = statement.int64(first + 5);
    // Drops the pointer to the previous owner, so that type() resolves the row just read.
    m_type = nullptr;
}
