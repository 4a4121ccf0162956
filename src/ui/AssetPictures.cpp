/*
 * Works out the size a bundled picture is decoded at, decodes it, and hands decodes made on the
 * thread pool to a later request. prepare() stores a future and a shared claim under path,
 * requested size and fill; take() looks up the same three. Job and taker both try to move the
 * claim on from Waiting, and the first to do so settles who decodes. s_mutex guards the list only;
 * decoding and waiting happen outside it.
 */
#include "ui/AssetPictures.h"

#include "ui/BundledPictureReader.h"

#include <QMutexLocker>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

QMutex AssetPictures::s_mutex;
std::vector<AssetPictures::Prepared> AssetPictures::s_prepared;

namespace {

bool hasTranslucentPixels(const QImage &image)
{
    // Both formats hold alpha where qAlpha() looks for it; any other is converted first, or the
    // cast below would misread its pixels.
    const bool wordPixels
        = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage argb = wordPixels ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

AssetPictures::Fill AssetPictures::fillForMode(int imageFillMode)
{
    // Image.PreserveAspectFit and Image.PreserveAspectCrop; every other mode
    // decodes as Stretch does.
    switch (imageFillMode) {
    case 1:
        return Fill::Fit;
    case 2:
        return Fill::Crop;
    default:
        return Fill::Plain;
    }
}

QString AssetPictures::nameOf(Fill fill)
{
    switch (fill) {
    case Fill::Fit:
        return u"fit"_s;
    case Fill::Crop:
        return u"crop"_s;
    case Fill::Plain:
        break;
    }
    return u"plain"_s;
}

std::optional<AssetPictures::Fill> AssetPictures::fillNamed(const QString &name)
{
    // Tries each fill against nameOf(), so the two directions cannot drift apart; an unknown name
    // gives nullopt.
    for (const Fill fill : { Fill::Plain, Fill::Fit, Fill::Crop }) {
        if (nameOf(fill) == name)
            return fill;
    }
    return std::nullopt;
}

QSize AssetPictures::decodeSize(const QSize &natural, const QSize &requested, bool scalable, Fill fill)
{
    const bool noRequest = requested.width() <= 0 && requested.height() <= 0;
    // An empty natural size leaves here, which keeps the divisions below from dividing by zero.
    if ((noRequest && !scalable) || natural.isEmpty())
        return {};
    if (noRequest)
        return natural;
    const bool keepsAspect = fill != Fill::Plain;
    if (!keepsAspect && scalable && !requested.isEmpty())
        return requested;

    double ratio = 0;
    // With Plain, a raster side counts only when it asks for less than the natural one; Fit and
    // Crop count it either way, so their ratio may exceed 1.
    if (requested.width() > 0 && (keepsAspect || scalable || requested.width() < natural.width()))
        ratio = double(requested.width()) / natural.width();
    if (requested.height() > 0 && (keepsAspect || scalable || requested.height() < natural.height())) {
        const double heightRatio = double(requested.height()) / natural.height();
        // For 400x200 asked at 100x100 the ratios are 0.25 and 0.5: Fit and Crop take the larger
        // and give 200x100, a Plain raster takes the smaller and gives 100x50.
        if (ratio == 0 || (!keepsAspect && heightRatio < ratio) || (keepsAspect && heightRatio > ratio))
            ratio = heightRatio;
    }
    if (ratio <= 0)
        return {};
    return QSize(qRound(natural.width() * ratio), qRound(natural.height() * ratio));
}

QImage AssetPictures::decode(const QString &path, const QSize &requested, Fill fill, QSize *natural)
{
    BundledPictureReader reader(path);
    const QSize size = reader.size();
    const QByteArray format = reader.format();
    const bool scalable = format == "svg" || format == "svgz";
    if (const QSize scaled = decodeSize(size, requested, scalable, fill); scaled.isValid())
        reader.setScaledSize(scaled);
    QImage image;
    if (!reader.read(&image))
        return {};
    // An opaque picture drawn without its alpha, as Qt Quick keeps it.
    if (image.hasAlphaChannel() && !hasTranslucentPixels(image)) {
        const bool bytes = image.format() == QImage::Format_RGBA8888
            || image.format() == QImage::Format_RGBA8888_Premultiplied;
        image = image.convertToFormat(bytes ? QImage::Format_RGBX8888 : QImage::Format_RGB32);
    }
    // A reader that could not tell the size beforehand was given no scaled size either, so the
    // decoded image has the natural one.
    if (natural)
        *natural = size.isValid() ? size : image.size();
    return image;
}

// Call with s_mutex held. Dropping an entry does not stop its job, which owns its promise and
// claim.
void AssetPictures::dropStale()
{
    // A picture hidden again before it was asked for is not kept waiting.
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(s_prepared, [now](const Prepared &prepared) { return now - prepared.since > maxWait; });
}

void AssetPictures::prepare(const QString &path, const QSize &requested, Fill fill)
{
    const QMutexLocker lock(&s_mutex);
    dropStale();
    for (const Prepared &prepared : s_prepared) {
        if (prepared.path == path && prepared.requested == requested && prepared.fill == fill)
            return;
    }
    if (s_prepared.size() >= maxPrepared)
        s_prepared.erase(s_prepared.begin());
    // Shared because the pool's job must be copyable and a QPromise can only be moved.
    auto promise = std::make_shared<QPromise<Decoded>>();
    auto claim = std::make_shared<std::atomic<Claim>>(Claim::Waiting);
    s_prepared.push_back(
        { path, requested, fill, promise->future(), claim, std::chrono::steady_clock::now() });
    promise->start();
    QThreadPool::globalInstance()->start([promise, claim, path, requested, fill] {
        Decoded decoded;
        Claim waiting = Claim::Waiting;
        // Unless the Image came first and decodes it itself.
        if (claim->compare_exchange_strong(waiting, Claim::Decoding))
            decoded.image = decode(path, requested, fill, &decoded.natural);
        // Added even when the claim was lost, so the future still finishes, with a null image.
        promise->addResult(std::move(decoded));
        promise->finish();
    });
}

QImage AssetPictures::take(const QString &path, const QSize &requested, Fill fill, QSize *natural)
{
    // Copied out under the lock and waited on after it, so a long decode does not block prepare().
    QFuture<Decoded> found;
    std::shared_ptr<std::atomic<Claim>> claim;
    {
        const QMutexLocker lock(&s_mutex);
        dropStale();
        const auto match = std::find_if(s_prepared.begin(), s_prepared.end(), [&](const Prepared &prepared) {
            return prepared.path == path && prepared.requested == requested && prepared.fill == fill;
        });
        if (match == s_prepared.end())
            return {};
        found = match->decoded;
        claim = match->claim;
        // Removes the match too and invalidates its iterator, hence the copies first; a
        // preparation serves one take().
        std::erase_if(s_prepared, [&path](const Prepared &prepared) { return prepared.path == path; });
    }
    // A decode still queued behind other work is not waited for.
    Claim waiting = Claim::Waiting;
    if (claim->compare_exchange_strong(waiting, Claim::Taken))
        return {};
    // The job holds the claim here, so this blocks at most until its decode ends.
    Decoded decoded = found.result();
    if (natural)
        *natural = decoded.natural;
    return decoded.image;
}
