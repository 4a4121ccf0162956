/*
 * Declares a store record that QML can read but neither create nor change through its properties.
 * They all share the signal valuesChanged, so one emission makes QML read again whatever it has
 * bound. C++ code writes through the setters, while bindValues() and readValues() move the whole
 * record to and from a statement.
 */
#pragma once

#include "platform/store/ManagedObject.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUuid>

// Only pointers to AudioStory are used here, so the declaration is enough; moc gets the full type
// through Q_MOC_INCLUDE.
class AudioStory;
#include "catalogue/Type.h"

// One category of a content type, holding its audio items.
class SubCategory : public ManagedObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records come from the store")
    Q_PROPERTY(int id READ id NOTIFY valuesChanged)
    Q_PROPERTY(QString image READ image NOTIFY valuesChanged)
    Q_PROPERTY(int rank READ rank NOTIFY valuesChanged)
    Q_PROPERTY(QString title READ title NOTIFY valuesChanged)
    Q_PROPERTY(QUuid uuid READ uuid NOTIFY valuesChanged)
    Q_PROPERTY(Type *type READ type NOTIFY valuesChanged)
    Q_PROPERTY(QList<AudioStory *> audioStories READ audioStories NOTIFY valuesChanged)
    Q_MOC_INCLUDE("catalogue/AudioStory.h")

public:
    explicit SubCategory(QObject *parent = nullptr);
    static const EntityDescription &description();
    [[nodiscard]] const EntityDescription &entity() const override { return description(); }

    [[nodiscard]] qint16 id() const { return m_id; }
    void setId(qint16 id);
    [[nodiscard]] const QString &image() const { return m_image; }
    void setImage(const QString &image);
    [[nodiscard]] qint16 rank() const { return m_rank; }
    void setRank(qint16 rank);
    [[nodiscard]] const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QUuid &uuid() const { return m_uuid; }
    void setUuid(const QUuid &uuid);

    // The owning type, loaded on first use.
    [[nodiscard]] Type *type() const;
    void setType(Type *type);

    // The category's saved items, in store order.
    [[nodiscard]] QList<AudioStory *> audioStories() const;

    // `first` is the position of the id; the other columns follow it without gaps, in the same
    // order for both methods.
    void bindValues(SqliteStatement &statement, int first) const override;
    void readValues(const SqliteStatement &statement, int first) override;

signals:
    void valuesChanged();

private:
    qint16 m_id = 0;
    QString m_image;
    qint16 m_rank = 0;
    QString m_title;
    QUuid m_uuid;
    // Mutable because the const getter type() fills it on first use.
    mutable QPointer<Type> m_type;
    // Row of the owning type, 0 for none; it keeps the link while m_type is null.
    qint64 m_typeRow = 0;
};
