/*
 * Holds one record's values and moves them to and from a database row. Setters call willChange()
 * before storing, then emit the shared valuesChanged() if changes are being announced.
 * bindValues() and readValues() use fixed offsets from `first` that follow the order of names in
 * description(), so a new column has to be added in all three. The category link is kept as a row
 * id and a cached pointer, and category() gets the second from the first on demand.
 */
#include "catalogue/AudioStory.h"

#include "catalogue/StoredUuid.h"
#include "catalogue/SubCategory.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/SqliteStatement.h"

AudioStory::AudioStory(QObject *parent)
    : ManagedObject(parent)
{
}

const EntityDescription &AudioStory::description()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const EntityDescription entity {
        QStringLiteral("AudioStory"),
        { QStringLiteral("audio"), QStringLiteral("audioDuration"), QStringLiteral("femaleAudio"),
            QStringLiteral("femaleDuration"), QStringLiteral("id"), QStringLiteral("image"),
            QStringLiteral("maleAudio"), QStringLiteral("maleDuration"), QStringLiteral("title"),
            QStringLiteral("uuid"), QStringLiteral("category") },
        [] { return new AudioStory; },
        &SubCategory::description(),
        QStringLiteral("category"),
    };
    return entity;
}

template <typename V> void AudioStory::change(V &field, const V &value)
{
    // Called before the field is written, and without comparing values, so setting an equal value
    // counts as a change too.
    willChange();
    field = value;
    if (announcesChanges())
        emit valuesChanged();
}

void AudioStory::setAudio(const QString &audio)
{
    change(m_audio, audio);
}
void AudioStory::setAudioDuration(const QString &duration)
{
    change(m_audioDuration, duration);
}
void AudioStory::setFemaleAudio(const std::optional<QString> &url)
{
    change(m_femaleAudio, url);
}
void AudioStory::setFemaleDuration(const std::optional<QString> &duration)
{
    change(m_femaleDuration, duration);
}
void AudioStory::setId(qint16 id)
{
    change(m_id, id);
}
void AudioStory::setImage(const QString &image)
{
    change(m_image, image);
}
void AudioStory::setMaleAudio(const std::optional<QString> &url)
{
    change(m_maleAudio, url);
}
void AudioStory::setMaleDuration(const std::optional<QString> &duration)
{
    change(m_maleDuration, duration);
}
void AudioStory::setTitle(const QString &title)
{
    change(m_title, title);
}
void AudioStory::setUuid(const QUuid &uuid)
{
    change(m_uuid, uuid);
}

SubCategory *AudioStory::category() const
{
    // Keeps the record once found. Without a context the result is null, and a later call tries
    // again. The cast relies on asking with SubCategory's own description.
    if (!m_category && m_categoryRow != 0 && context())
        m_category = static_cast<SubCategory *>(context()->object(SubCategory::description(), m_categoryRow));
    return m_category;
}

void AudioStory::setCategory(SubCategory *category)
{
    // Pointer and row id have to change together, so this does not go through change(), which
    // writes one field.
    willChange();
    m_category = category;
    m_categoryRow = category ? category->rowId() : 0;
    if (announcesChanges())
        emit valuesChanged();
}

void AudioStory::bindValues(SqliteStatement &statement, int first) const
{
    statement.bind(first, m_audio);
    statement.bind(first + 1, m_audioDuration);
    statement.bind(first + 2, m_femaleAudio);
    statement.bind(first + 3, m_femaleDuration);
    statement.bind(first + 4, qint64(m_id));
    statement.bind(first + 5, m_image);
    statement.bind(first + 6, m_maleAudio);
    statement.bind(first + 7, m_maleDuration);
    statement.bind(first + 8, m_title);
    statement.bindUtf8(first + 9, StoredUuid::utf8(m_uuid));
    // Asks the linked object again, since its row id may have been set after setCategory() copied
    // it.
    const qint64 owner = m_category ? m_category->rowId() : m_categoryRow;
    if (owner != 0)
        statement.bind(first + 10, owner);
    else
        statement.bindNull(first + 10);
}

void AudioStory::readValues(const SqliteStatement &statement, int first)
{
    // Fields are written directly: loading values calls no willChange() and emits no
    // valuesChanged().
    m_audio = statement.text(first);
    m_audioDuration = statement.text(first + 1);
    m_femaleAudio = statement.optionalText(first + 2);
    m_femaleDuration = statement.optionalText(first + 3);
    m_id = qint16(statement.int64(first + 4));
    m_image = statement.text(first + 5);
    m_maleAudio = statement.optionalText(first + 6);
    m_maleDuration = statement.optionalText(first + 7);
    m_title = statement.text(first + 8);
    m_uuid = StoredUuid::fromText(statement.text(first + 9));
    m_categoryRow = statement.int64(first + 10);
    // Drops the pointer to the former category, or category() would keep returning it instead of
    // looking up the new row.
    m_category = nullptr;
}
