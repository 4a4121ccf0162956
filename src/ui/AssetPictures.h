#pragma once

#include <QFuture>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Decodes the bundled pictures as Qt Quick's Image decodes a file it is given, and
// lets a decode start beside the main thread once a picture's size is known: the
// Image that asks for it a moment later then finds it ready instead of decoding a
// large painting while its window waits for a frame.
class AssetPictures {
public:
    // How the Image fills its frame, which decides the decoded size.
    enum class Fill { Plain, Fit, Crop };

    // An Image's fillMode as the decode sees it, and the fill's name in a URL.
    [[nodiscard]] static Fill fillForMode(int imageFillMode);
    [[nodiscard]] static QString nameOf(Fill fill);
    [[nodiscard]] static std::optional<Fill> fillNamed(const QString &name);

    // The size a picture of `natural` pixels is decoded at for an Image whose
    // sourceSize is `requested`; invalid for the natural size. Raster pictures
    // are only made smaller; with Fit or Crop the picture covers the box.
    [[nodiscard]] static QSize decodeSize(
        const QSize &natural, const QSize &requested, bool scalable, Fill fill);
    // The picture at `path`, decoded for `requested`; `natural` gets its own size.
    [[nodiscard]] static QImage decode(
        const QString &path, const QSize &requested, Fill fill, QSize *natural);

    // Starts decoding beside the main thread; a later take() of the same picture
    // gets it. At most a few wait, for a few seconds, the oldest dropped first.
    static void prepare(const QString &path, const QSize &requested, Fill fill);
    // The prepared decode of that picture (waited for if already running), or a
    // null image when none was prepared or it had not started. Older preparations of the same file, for sizes
    // the picture has since left, are dropped.
    [[nodiscard]] static QImage take(const QString &path, const QSize &requested, Fill fill, QSize *natural);

private:
    struct Decoded {
        QImage image;
        QSize natural;
    };
    // Who decodes a prepared picture: the thread pool, or the Image that asked
    // before the pool started on it.
    enum class Claim { Waiting, Decoding, Taken };
    struct Prepared {
        QString path;
        QSize requested;
        Fill fill;
        QFuture<Decoded> decoded;
        std::shared_ptr<std::atomic<Claim>> claim;
        std::chrono::steady_clock::time_point since;
    };
    static constexpr size_t maxPrepared = 8;
    static constexpr std::chrono::seconds maxWait { 5 };

    static void dropStale();

    static QMutex s_mutex;
    static std::vector<Prepared> s_prepared;
};
