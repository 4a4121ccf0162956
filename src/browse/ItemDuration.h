#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class AudioStory;

// The length an item card shows: music has one recording, stories and meditations
// show the length of the listener's narrator voice, falling back to the item's
// general length.
class ItemDuration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("catalogue/AudioStory.h")

public:
    using QObject::QObject;

    // `voice` is the stored narrator preference as it is ("Female", "male", "").
    [[nodiscard]] static QString of(const AudioStory &story, const QString &voice);
    [[nodiscard]] Q_INVOKABLE QString text(AudioStory *story, const QString &voice) const;

    // A length as a screen reader should say it: "01:30" and "1:29:59" become whole
    // minutes ("2 minutes", "90 minutes"), under a minute seconds; a length in
    // another form ("20 min") is said as it is written.
    [[nodiscard]] static QString spoken(const QString &length);
    // A card's name for screen readers: "The Slow Train to the Coast, Travel, 11
    // minutes"; parts the item lacks are left out.
    [[nodiscard]] Q_INVOKABLE QString cardName(AudioStory *story, const QString &voice) const;
};
