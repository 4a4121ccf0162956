/*
 * Declares a stored record that QML can read but neither create nor change through its properties,
 * which have no setters and share one change signal. C++ code edits it through the set methods,
 * while the two overrides taking a statement carry its values to and from a database row. The
 * category is held by row id and resolved to an object when first asked for.
 */
#pragma once

#include "catalogue/SubCategory.h"
#include "platform/store/ManagedObject.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUuid>
#include <optional>

// One playable item. Narrator-specific recordings and their display lengths may be
// absent (music has only the male recording).
class AudioStory : public ManagedObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records come from the store")
    Q_PROPERTY(QString audio READ audio NOTIFY valuesChanged)
    Q_PROPERTY(QString audioDuration READ audioDuration NOTIFY valuesChanged)
    Q_PROPERTY(QString femaleAudio READ femaleAudioText NOTIFY valuesChanged)
    Q_PROPERTY(QString femaleDuration READ femaleDurationText NOTIFY valuesChanged)
    Q_PROPERTY(int id READ id NOTIFY valuesChanged)
    Q_PROPERTY(QString image READ image NOTIFY valuesChanged)
    Q_PROPERTY(QString maleAudio READ maleAudioText NOTIFY valuesChanged)
    Q_PROPERTY(QString maleDuration READ maleDurationText NOTIFY valuesChanged)
    Q_PROPERTY(QString title READ title NOTIFY valuesChanged)
    Q_PROPERTY(QUuid uuid READ uuid NOTIFY valuesChanged)
    Q_PROPERTY(SubCategory *category READ category NOTIFY valuesChanged)

public:
    explicit AudioStory(QObject *parent = nullptr);
    // One description for the whole class, usable without an instance; entity() gives the same one
    // through the base class.
    static const EntityDescription &description();
    [[nodiscard]] const EntityDescription &entity() const override { return description(); }

    [[nodiscard]] const QString &audio() const { return m_audio; }
    void setAudio(const QString &audio);
    [[nodiscard]] const QString &audioDuration() const { return m_audioDuration; }
    void setAudioDuration(const QString &duration);
    [[nodiscard]] const std::optional<QString> &femaleAudio() const { return m_femaleAudio; }
    void setFemaleAudio(const std::optional<QString> &url);
    [[nodiscard]] const std::optional<QString> &femaleDuration() const { return m_femaleDuration; }
    void setFemaleDuration(const std::optional<QString> &duration);
    [[nodiscard]] qint16 id() const { return m_id; }
    void setId(qint16 id);
    [[nodiscard]] const QString &image() const { return m_image; }
    void setImage(const QString &image);
    [[nodiscard]] const std::optional<QString> &maleAudio() const { return m_maleAudio; }
    void setMaleAudio(const std::optional<QString> &url);
    [[nodiscard]] const std::optional<QString> &maleDuration() const { return m_maleDuration; }
    void setMaleDuration(const std::optional<QString> &duration);
    [[nodiscard]] const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QUuid &uuid() const { return m_uuid; }
    void setUuid(const QUuid &uuid);

    // The owning category, loaded on first use.
    [[nodiscard]] SubCategory *category() const;
    // Null clears the link. The record keeps only a weak pointer and does not take ownership.
    void setCategory(SubCategory *category);

    // Fills eleven consecutive parameters, `first` to `first` + 10, from the current values.
    void bindValues(SqliteStatement &statement, int first) const override;
    // Reads the same eleven columns in the same order and replaces the current values, emitting
    // nothing.
    void readValues(const SqliteStatement &statement, int first) override;

signals:
    // Each property notifies through this signal, so one changed value makes QML re-read its other
    // bindings on the record too.
    void valuesChanged();

private:
    // These four serve the QML properties, where an absent value reads as an empty string; C++
    // callers can tell the two apart through the optionals.
    [[nodiscard]] QString femaleAudioText() const { return m_femaleAudio.value_or(QString()); }
    [[nodiscard]] QString femaleDurationText() const { return m_femaleDuration.value_or(QString()); }
    [[nodiscard]] QString maleAudioText() const { return m_maleAudio.value_or(QString()); }
    [[nodiscard]] QString maleDurationText() const { return m_maleDuration.value_or(QString()); }
    // Its definition can stay in the .cpp file because it is private and used only there.
    template <typename V> void change(V &field, const V &value);

    QString m_audio;
    QString m_audioDuration;
    std::optional<QString> m_femaleAudio;
    std::optional<QString> m_femaleDuration;
    qint16 m_id = 0;
    QString m_image;
    std::optional<QString> m_maleAudio;
    std::optional<QString> m_maleDuration;
    QString m_title;
    QUuid m_uuid;
    // Mutable so that the const category() can cache it. It turns null by itself if the category
    // object is deleted, and the next call looks the row up again.
    mutable QPointer<SubCategory> m_category;
    // 0 stands for no known row; bindValues() writes NULL if the linked object has none either.
    qint64 m_categoryRow = 0;
};
