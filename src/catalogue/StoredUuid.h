#pragma once

#include <QString>
#include <QUuid>

// Identities are stored and cached as the canonical 36-character upper-case text.
namespace StoredUuid {

inline QString text(const QUuid &uuid)
{
    // The text is ASCII: upper-case it as bytes, not with full Unicode case mapping.
    return uuid.isNull() ? QString() : QString::fromLatin1(uuid.toByteArray(QUuid::WithoutBraces).toUpper());
}

// The same text as UTF-8 bytes, as the store keeps it.
inline QByteArray utf8(const QUuid &uuid)
{
    return uuid.isNull() ? QByteArray() : uuid.toByteArray(QUuid::WithoutBraces).toUpper();
}

inline QUuid fromText(const QString &text)
{
    return QUuid::fromString(text);
}

} // namespace StoredUuid
