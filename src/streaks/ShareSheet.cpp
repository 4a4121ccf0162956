/*
 * Holds the item being shared and carries out the desktop's ways of sharing it: a PNG file or the
 * clipboard. Whether the sheet is presented follows from m_item alone, so present() and dismiss()
 * change both together. saveToPictures() supplies the folder and the day, and the static
 * saveImage() does the writing. shareLink() works without a presented item.
 */
#include "streaks/ShareSheet.h"

#include "platform/calendar/Clock.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcShareSheet, "velmo.streaks.share")

namespace {

// Far more than anyone saves in a day; a bound keeps a broken folder from looping.
constexpr int maximumCopies = 1000;

} // namespace

ShareSheet::ShareSheet(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

QVariant ShareSheet::itemValue() const
{
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

bool ShareSheet::present(const QVariant &item)
{
    // The type must match exactly; undefined has no type and is refused here.
    if (item.metaType() != QMetaType::fromType<ImageShareTransferable>()) {
        qCWarning(lcShareSheet) << "nothing to share in" << item;
        return false;
    }
    present(item.value<ImageShareTransferable>());
    return true;
}

void ShareSheet::present(const ImageShareTransferable &item)
{
    // Read before m_item changes, because isPresented() is derived from it. Replacing one item
    // with another emits only itemChanged().
    const bool wasPresented = isPresented();
    m_item = item;
    emit itemChanged();
    if (!wasPresented)
        emit isPresentedChanged();
}

void ShareSheet::dismiss()
{
    if (!m_item)
        return;
    m_item.reset();
    emit itemChanged();
    emit isPresentedChanged();
}

QString ShareSheet::fileName(QDate day, int copy)
{
    // Only the date goes into the name, in digits: nothing from outside can steer the path.
    const QString base = QStringLiteral("Velmo Streak ") + day.toString(QStringLiteral("yyyy-MM-dd"));
    return copy <= 1 ? base + QStringLiteral(".png") : base + QStringLiteral(" (%1).png").arg(copy);
}

QString ShareSheet::saveImage(const QImage &image, const QString &folder, QDate day, QString *error)
{
    // Records the reason if the caller wants it and returns the empty path that means failure.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    if (image.isNull())
        return fail(QStringLiteral("there is no picture to save"));
    if (folder.isEmpty() || !day.isValid())
        return fail(QStringLiteral("there is no folder for pictures"));
    const QDir dir(folder);
    // mkpath() also succeeds when the folder already exists.
    if (!dir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(folder));

    for (int copy = 1; copy <= maximumCopies; ++copy) {
        const QString path = dir.filePath(fileName(day, copy));
        QFile file(path);
        // NewOnly fails on an existing name, also one made between a check and the write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a taken name leads to the next copy number. Another error, such as a missing
            // permission, would just repeat, so it ends the search.
            if (file.exists())
                continue;
            return fail(file.errorString());
        }
        // Encoding can fail after the file was created; removing it keeps a partial picture from
        // occupying the name.
        if (!image.save(&file, "PNG")) {
            file.remove();
            return fail(QStringLiteral("cannot write %1").arg(path));
        }
        return path;
    }
    return fail(QStringLiteral("too many pictures of this day in %1").arg(folder));
}

QString ShareSheet::saveToPictures()
{
    if (!m_item)
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString error;
    // The user's local day names the file: at 00:30 in UTC+2 it is already the new day, though UTC
    // still shows 22:30 of the day before.
    const QString path = saveImage(m_item->image, folder, m_clock.now().toLocalTime().date(), &error);
    if (path.isEmpty()) {
        qCWarning(lcShareSheet) << "saving the picture failed:" << error;
        emit saveFailed(error);
        return {};
    }
    // Set before the signals so that handlers read the new path. A failed save keeps the earlier
    // one.
    m_lastSavedPath = path;
    emit lastSavedPathChanged();
    emit saved(path);
    return path;
}

bool ShareSheet::copyToClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!m_item || m_item->image.isNull() || !clipboard)
        return false;
    clipboard->setImage(m_item->image);
    emit copied();
    return true;
}

bool ShareSheet::shareLink(const QUrl &url)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString scheme = url.scheme();
    if (!clipboard || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    auto *data = new QMimeData;
    data->setText(url.toString());
    data->setUrls({ url });
    // The clipboard takes ownership of the data, so it is not deleted here.
    clipboard->setMimeData(data);
    emit linkShared(url);
    return true;
}
