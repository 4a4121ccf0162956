#pragma once

#include <QString>
#include <QUuid>

// Identities are stored and cached as the canonical 36-character upper-case text.
namespace StoredUuid {

inline QString text(const QUuid &uuid)
{
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces).toUpper();
}

inline QUuid fromText(const QString &text)
{
    return QUuid::fromString(text);
}

} // namespace StoredUuid
