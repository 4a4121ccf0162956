#pragma once

#include "platform/store/CoreDataManager.h"

// A fetch that stays current: it runs again after every save that reaches the
// store, so a screen bound to it follows the catalogue as it is replaced.
class LiveQuery : public CoreDataManager {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Queries are made by the application")

public:
    LiveQuery(ObjectContext &context, const EntityDescription &entity, ObjectContext::FetchRequest request,
        QObject *parent = nullptr);

    // The categories of the type with this name, by ascending rank.
    [[nodiscard]] static LiveQuery *categoriesOfType(
        ObjectContext &context, const QString &typeName, QObject *parent = nullptr);

    void refresh();

private:
    ObjectContext::FetchRequest m_request;
};
