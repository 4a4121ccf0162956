#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ManagedObject;
class SqliteStatement;

// What the object context needs to know of one stored entity: its table, its
// columns (after the row id "pk", in the order the object binds and reads them),
// how to make an empty object, and which entity owns it through which column
// (deleting an owner row cascades to it in the store).
struct EntityDescription {
    QString name;
    QStringList columns;
    std::function<ManagedObject *()> create;
    const EntityDescription *owner = nullptr;
    QString ownerColumn;

    [[nodiscard]] bool hasColumn(const QString &column) const { return columns.contains(column); }
};
