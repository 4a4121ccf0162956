/*
 * Declares a store record that QML reads through properties and C++ changes through setters. All
 * properties share the signal valuesChanged, so a single emission refreshes every binding on the
 * object. The categories are fetched when asked for, not kept as a member.
 */
#pragma once

#include "platform/store/ManagedObject.h"

#include <QQmlEngine>
#include <QUuid>

// SubCategory.h includes this header, so including it here would make a circle; moc gets the full
// type through Q_MOC_INCLUDE.
class SubCategory;

// One content type of the catalogue ("Stories", "Music", "Meditation").
class Type : public ManagedObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records come from the store")
    Q_PROPERTY(int id READ id NOTIFY valuesChanged)
    Q_PROPERTY(QString name READ name NOTIFY valuesChanged)
    Q_PROPERTY(QUuid uuid READ uuid NOTIFY valuesChanged)
    Q_PROPERTY(QList<SubCategory *> subCategories READ subCategories NOTIFY valuesChanged)
    Q_MOC_INCLUDE("catalogue/SubCategory.h")

public:
    explicit Type(QObject *parent = nullptr);
    static const EntityDescription &description();
    [[nodiscard]] const EntityDescription &entity() const override { return description(); }

    [[nodiscard]] qint16 id() const { return m_id; }
    void setId(qint16 id);
    [[nodiscard]] const QString &name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] const QUuid &uuid() const { return m_uuid; }
    void setUuid(const QUuid &uuid);

    // The type's saved categories, in store order.
    [[nodiscard]] QList<SubCategory *> subCategories() const;

    // Both methods count the columns from `first` in the order id, name, uuid.
    void bindValues(SqliteStatement &statement, int first) const override;
    void readValues(const SqliteStatement &statement, int first) override;

signals:
    void valuesChanged();

private:
    qint16 m_id = 0;
    QString m_name;
    QUuid m_uuid;
};
