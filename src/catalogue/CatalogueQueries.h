#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class LiveQuery;
class ObjectContext;

// The catalogue's questions a screen may ask, answered from the store: screens get
// this object, never the store context itself.
class CatalogueQueries : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit CatalogueQueries(ObjectContext &context, QObject *parent = nullptr);

    // The categories of the type with this name, by ascending rank, following the
    // store as it changes. Owned by `parent`.
    [[nodiscard]] LiveQuery *categoriesOfType(const QString &typeName, QObject *parent) const;

private:
    ObjectContext &m_context;
};
