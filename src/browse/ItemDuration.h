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
};
