#pragma once

#include "analytics/AnalyticsEvent.h"
#include "catalogue/AudioStory.h"
#include "catalogue/AudioStoryListModel.h"

#include <QObject>
#include <QQmlEngine>

// How one category chip of a library tab is drawn: the chip's width and its
// artwork's size as design values (scaled by the screen width, and the artwork's
// height by the screen height), the artwork's offsets in points and its corner.
class ChipRule {
    Q_GADGET
    QML_VALUE_TYPE(chipRule)
    Q_PROPERTY(qreal imageWidth MEMBER imageWidth)
    Q_PROPERTY(qreal imageHeight MEMBER imageHeight)
    Q_PROPERTY(qreal xOffset MEMBER xOffset)
    Q_PROPERTY(qreal yOffset MEMBER yOffset)
    Q_PROPERTY(qreal contentWidth MEMBER contentWidth)
    // Qt::Alignment flags, as an int for QML.
    Q_PROPERTY(int alignment MEMBER alignment)

public:
    qreal imageWidth = 40;
    qreal imageHeight = 40;
    qreal xOffset = 0;
    qreal yOffset = 0;
    qreal contentWidth = 130;
    int alignment = Qt::AlignRight | Qt::AlignVCenter;

    friend bool operator==(const ChipRule &, const ChipRule &) = default;
};

// The rules the three library tabs share, each tab given by its content type's
// name ("Stories", "Music", "Meditation"): its chips, its category grid, its pick
// of the day and the event of a search result.
class LibraryRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LibraryRules(QObject *parent = nullptr);

    // The chip of a category titled `title` in the tab of `typeName`. `sizeFactor`
    // is the layout's scaledSize(1), for the offsets given in scaled points.
    [[nodiscard]] Q_INVOKABLE static ChipRule chipRule(
        const QString &typeName, const QString &title, bool isTablet, qreal sizeFactor);

    // Tapping the selected chip clears the selection; any other chip selects itself.
    [[nodiscard]] Q_INVOKABLE static SubCategory *toggledCategory(SubCategory *selected, SubCategory *tapped);

    // The items of `items` in the category `category` (the same record), in order;
    // none without a category.
    [[nodiscard]] static QList<AudioStory *> itemsInCategory(
        const QList<AudioStory *> &items, SubCategory *category);

    // The first item of `dailyPicks` whose category's type is named `typeName`.
    [[nodiscard]] static AudioStory *dailyPickOfType(
        const QList<AudioStory *> &dailyPicks, const QString &typeName);
    [[nodiscard]] Q_INVOKABLE static AudioStory *dailyPickOfType(
        AudioStoryListModel *dailyPicks, const QString &typeName);

    // The event of a tapped search result: by the search's name, meditation for
    // any name but "stories" and "music". QML gets the case name for App.logEvent.
    [[nodiscard]] static AnalyticsEvent::Kind searchDetailEvent(const QString &searchName);
    [[nodiscard]] Q_INVOKABLE static QString searchDetailEventCase(const QString &searchName);
};
