#pragma once

#include <QString>

// The one name desktops know Velmo by: the launcher entry (app.velmo.Velmo.desktop),
// the icon, the software-centre entry and the running instance's D-Bus name.
namespace ApplicationId {

inline const QString id = QStringLiteral("app.velmo.Velmo");
// Where a running instance answers org.freedesktop.Application.
inline const QString objectPath = QStringLiteral("/app/velmo/Velmo");

} // namespace ApplicationId
