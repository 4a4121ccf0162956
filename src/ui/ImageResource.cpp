#include "ui/ImageResource.h"

#include "platform/images/ImageNetworkAccessManager.h"
#include "ui/RoundedArtworkProvider.h"
#include "ui/TintedImageProvider.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcImages, "velmo.images.catalogue")

using namespace Qt::StringLiterals;

namespace {

// clang-format off
const char *const catalogue[] = {
    // settings rows
    "aboutIcon", "accountIcon", "contactUsIcon", "privacyIcon", "rateIcon", "settingSupportIcon",
    "shareIcon", "termsIcon", "deleteIcon", "voiceIcon", "backButtonIcon", "closeIcon",
    // streaks
    "appScanIcon", "streackBackground", "streackStoryBottomIcon", "streackContainerIcon",
    "streakEmptyIcon", "streakFillIcon", "streackHomeIcon", "playedStoryBannerIcon",
    // player
    "backward15Icon", "forward15Icon", "sleepPauseIcon", "sleepPlayIcon", "clouds", "musicStarBackground",
    "lock", "unlockIcon", "moonIcon",
    // cards, search
    "smallPauseIcon", "pauseIcon", "searchIcon", "clearIcon", "emptyDataIcon",
    // tab bar
    "homeIcon", "storiesIcon", "musicIcon", "meditationIcon", "settingIcon",
    // the animated background
    "nightBackground", "cloudBackground", "starBackgroundTop", "mountains",
    // onboarding and the sleep quiz
    "onboarding1", "onboarding2", "onboarding3", "onboarding4", "sleepBetterIcon",
    "harvardUniversityIcon", "univerCityIcon",
    "onboardingStoryIcon", "onboardingMeditationIcon", "onboardingMusicIcon",
    "mindIcon", "stressIcon", "fallSleepIcon", "happinessIcon", "performanceIcon", "ambientIcon",
    // personalising and testimonials
    "loaderUserReview1", "loaderUserReview2", "loaderUserReview3", "testimonialIcon", "testimonialsUserCard",
    // rating prompt, thank-you screen, forced update
    "ratingPopupIcon", "roundeCloseIcon", "supportIcon", "updateIcon",
};
// clang-format on

// The item cards' content-type marks are looked up by name rather than listed.
const char *const bundle[] = { "bookIcon", "detailMusicIcon", "detailMeditationIcon" };

// name -> resource file, resolved once on first use.
const QHash<QString, QString> &files()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byName;
        auto add = [&byName](const char *name) {
            const QString key = QString::fromLatin1(name);
            for (const auto *extension : { ".svg", ".png" }) {
                const QString path = ImageResource::folder + u'/' + key + QLatin1String(extension);
                if (QFile::exists(path)) {
                    byName.insert(key, path);
                    return;
                }
            }
            byName.insert(key, QString());
        };
        for (const char *name : catalogue)
            add(name);
        for (const char *name : bundle)
            add(name);
        return byName;
    }();
    return table;
}

QStringList toList(const auto &names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

} // namespace

ImageResource::ImageResource(QObject *parent)
    : QObject(parent)
{
}

ImageResource *ImageResource::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    if (!qmlEngine->imageProvider(tintProviderId))
        qmlEngine->addImageProvider(tintProviderId, new TintedImageProvider);
    if (!qmlEngine->imageProvider(roundedProviderId))
        qmlEngine->addImageProvider(roundedProviderId, new RoundedArtworkProvider(*qmlEngine));
    return new ImageResource(nullptr);
}

QStringList ImageResource::catalogueNames()
{
    return toList(catalogue);
}

QStringList ImageResource::bundleNames()
{
    return toList(bundle);
}

QStringList ImageResource::allNames()
{
    return catalogueNames() + bundleNames();
}

QString ImageResource::filePath(const QString &name)
{
    return files().value(name);
}

bool ImageResource::contains(const QString &name) const
{
    return !filePath(name).isEmpty();
}

QUrl ImageResource::url(const QString &name) const
{
    const QString path = filePath(name);
    if (path.isEmpty()) {
        qCCritical(lcImages) << "no picture is named" << name;
        return {};
    }
    return QUrl(u"qrc"_s + path);
}

QUrl ImageResource::tinted(const QString &name, const QColor &color) const
{
    if (filePath(name).isEmpty()) {
        qCCritical(lcImages) << "no picture is named" << name;
        return {};
    }
    return QUrl(u"image://"_s + tintProviderId + u'/' + TintedImageProvider::id(name, color));
}

QUrl ImageResource::remoteUrl(const QString &text) const
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return ImageNetworkAccessManager::isRemoteImageUrl(url) ? url : QUrl();
}

QUrl ImageResource::roundedRemoteUrl(const QString &text, qreal radiusPixels, qreal widestAspect) const
{
    const QUrl remote = remoteUrl(text);
    if (remote.isEmpty())
        return {};
    return QUrl(u"image://"_s + roundedProviderId + u'/'
        + RoundedArtworkProvider::id(remote, qRound(radiusPixels), widestAspect));
}
