#pragma once

#include <QImage>
#include <QString>
#include <functional>

// One picture of the catalogue: its name and how to paint it at its pixel size
// (twice to three times its design size, so it stays sharp on dense screens).
struct Artwork {
    QString name;
    std::function<QImage()> paint;
};

// Skies, clouds and landscapes (SkyArt.cpp).
QImage paintNightBackground();
QImage paintMusicStarBackground();
QImage paintStarBackgroundTop();
QImage paintCloudBackground();
QImage paintClouds();
QImage paintMountains();
QImage paintStreakBackground();
QImage paintStreakStoryBottom();

// Illustrations (SceneArt.cpp).
QImage paintOnboardingStories();
QImage paintOnboardingMusic();
QImage paintOnboardingMeditation();
QImage paintOnboardingSleep();
QImage paintSleepBetter();
QImage paintSupport();
QImage paintStreakFlame(int size, bool withRoomForCount);
QImage paintPlayedStoryBanner();
QImage paintEmptyData();
QImage paintRatingPopup();

// Cards with people and words (CardArt.cpp).
QImage paintUserReview(int index);
QImage paintTestimonialsUserCard();
QImage paintAppScan();
