#include "ui/ImageResource.h"

#include "platform/images/ImageNetworkAccessManager.h"
#include "ui/AssetPictureProvider.h"
#include "ui/AssetPictures.h"
#include "ui/RoundedArtworkProvider.h"
#include "ui/TintedImageProvider.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>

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
    // The language runs this initialiser once even if several threads arrive together; afterwards
    // the table is only read.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byName;
        auto add = [&byName](const char *name) {
            const QString key = QString::fromLatin1(name);
            // The order is the preference: where both files exist, the SVG wins and the PNG is
            // never looked at.
            for (const auto *extension : { ".svg", ".png" }) {
                const QString path = ImageResource::folder + u'/' + key + QLatin1String(extension);
                if (QFile::exists(path)) {
                    byName.insert(key, path);
                    return;
                }
            }
            // A listed name without a file gets an empty path, so callers of filePath() treat it
            // just like an unknown name.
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

// A large painting may also come as smaller copies "<name>@<width>x<height>.png",
// made from it with the same smooth scaling a decode at that size would do
// (QImageReader::setScaledSize, then saved losslessly; tst_visualcatalogue
// compares them).
// The sky's have one at the design size, where they decode without scaling, and
// one a little above the default window. Decoding the full picture only to scale
// it down held up the first frame by tens of milliseconds.
struct SmallerCopy {
    QSize size;
    QString path;
};

// name -> its smaller copies, smallest first; read once on first use.
const QHash<QString, QList<SmallerCopy>> &smallerCopies()
{
    static const QHash<QString, QList<SmallerCopy>> table = [] {
        QHash<QString, QList<SmallerCopy>> byName;
        static const QRegularExpression pattern(u"^(.+)@(\\d+)x(\\d+)\\.png$"_s);
        const QDir folder(ImageResource::folder);
        for (const QString &file : folder.entryList({ u"*@*.png"_s }, QDir::Files)) {
            const QRegularExpressionMatch match = pattern.match(file);
            if (!match.hasMatch())
                continue;
            byName[match.captured(1)].append(
                { QSize(match.captured(2).toInt(), match.captured(3).toInt()), folder.filePath(file) });
        }
        for (QList<SmallerCopy> &copies : byName) {
            std::sort(copies.begin(), copies.end(), [](const SmallerCopy &a, const SmallerCopy &b) {
                return qint64(a.size.width()) * a.size.height() < qint64(b.size.width()) * b.size.height();
            });
        }
        return byName;
    }();
    return table;
}

// Takes the arrays by reference, so their length is known to the loop and new names need no count.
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
    if (!qmlEngine->imageProvider(assetProviderId))
        qmlEngine->addImageProvider(assetProviderId, new AssetPictureProvider);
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
    // value() gives an empty string for a missing key and adds nothing to the table.
    return files().value(name);
}

// The quiet way to ask: unlike url() and tinted(), it logs nothing for a missing picture.
bool ImageResource::contains(const QString &name) const
{
    return !filePath(name).isEmpty();
}

QString ImageResource::filePathForSize(const QString &name, const QSize &pixelSize)
{
    const QString path = filePath(name);
    if (path.isEmpty() || !pixelSize.isValid() || pixelSize.isEmpty())
        return path;
    // At least the asked size both ways: whatever the fill mode, the copy is then
    // only ever scaled down, never up.
    for (const SmallerCopy &copy : smallerCopies().value(name)) {
        if (copy.size.width() >= pixelSize.width() && copy.size.height() >= pixelSize.height())
            return copy.path;
    }
    return path;
}

QUrl ImageResource::urlForSize(const QString &name, const QSize &pixelSize) const
{
    if (filePath(name).isEmpty())
        return url(name);
    return QUrl(u"qrc"_s + filePathForSize(name, pixelSize));
}

QUrl ImageResource::pictureUrl(const QString &name, const QSize &pixelSize, int fillMode) const
{
    const QString path = filePathForSize(name, pixelSize);
    if (path.isEmpty())
        return url(name);
    return QUrl(u"image://"_s + assetProviderId + u'/'
        + AssetPictures::nameOf(AssetPictures::fillForMode(fillMode)) + u'/' + path.section(u'/', -1));
}

void ImageResource::preparePicture(const QString &name, const QSize &pixelSize, int fillMode) const
{
    const QString path = filePathForSize(name, pixelSize);
    if (!path.isEmpty())
        AssetPictures::prepare(path, pixelSize, AssetPictures::fillForMode(fillMode));
}

QUrl ImageResource::url(const QString &name) const
{
    const QString path = filePath(name);
    if (path.isEmpty()) {
        qCCritical(lcImages) << "no picture is named" << name;
        return {};
    }
    // The path already starts with a colon, so ":/Velmo/resources/images/homeIcon.svg" becomes
    // "qrc:/Velmo/resources/images/homeIcon.svg".
    return QUrl(u"qrc"_s + path);
}

QUrl ImageResource::tinted(const QString &name, const QColor &color) const
{
    // Checked before the URL is built, so a wrong name is reported here in the same words as by
    // url().
    if (filePath(name).isEmpty()) {
        qCCritical(lcImages) << "no picture is named" << name;
        return {};
    }
    return QUrl(u"image://"_s + tintProviderId + u'/' + TintedImageProvider::id(name, color));
}

QUrl ImageResource::remoteUrl(const QString &text) const
{
    // Blanks around the text are forgiven, but strict mode makes malformed text an invalid URL
    // instead of repairing it.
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
