#pragma once

#include "streaks/ImageShareTransferable.h"

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <optional>

class Clock;

// The share sheet of a desktop, which has no system one: it is presented with a
// share item and offers to save the picture in the user's Pictures folder or to
// copy it to the clipboard. The streak sheet shows it with ShareSheetView.
class ShareSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the share sheet")
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
    // The presented imageShareTransferable; undefined when none.
    Q_PROPERTY(QVariant item READ itemValue NOTIFY itemChanged)
    // Where the last save wrote the picture; empty before one succeeded.
    Q_PROPERTY(QString lastSavedPath READ lastSavedPath NOTIFY lastSavedPathChanged)

public:
    explicit ShareSheet(const Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool isPresented() const { return m_item.has_value(); }
    [[nodiscard]] const std::optional<ImageShareTransferable> &item() const { return m_item; }
    [[nodiscard]] QVariant itemValue() const;
    [[nodiscard]] const QString &lastSavedPath() const { return m_lastSavedPath; }

    // Shows the sheet for an imageShareTransferable; anything else is refused.
    Q_INVOKABLE bool present(const QVariant &item);
    void present(const ImageShareTransferable &item);
    Q_INVOKABLE void dismiss();

    // Saves the presented picture as "Velmo Streak yyyy-MM-dd.png" in the Pictures
    // folder; returns the file's path, empty when nothing was written.
    Q_INVOKABLE QString saveToPictures();
    // Puts the presented picture on the clipboard.
    Q_INVOKABLE bool copyToClipboard();
    // Shares one web address, the desktop's way: on the clipboard as text and as a
    // link. Only http(s) addresses; anything else is refused.
    Q_INVOKABLE bool shareLink(const QUrl &url);

    // The file name of a day's picture, " (2)", " (3)"... from the second one on.
    [[nodiscard]] static QString fileName(QDate day, int copy = 1);
    // Writes `image` as PNG into `folder` under the first free name of `day`; an
    // existing file is never replaced. Returns the path, or empty with `error`.
    [[nodiscard]] static QString saveImage(
        const QImage &image, const QString &folder, QDate day, QString *error);

signals:
    void isPresentedChanged();
    void itemChanged();
    void lastSavedPathChanged();
    void saved(const QString &path);
    void saveFailed(const QString &reason);
    void copied();
    void linkShared(const QUrl &url);

private:
    const Clock &m_clock;
    std::optional<ImageShareTransferable> m_item;
    QString m_lastSavedPath;
};
