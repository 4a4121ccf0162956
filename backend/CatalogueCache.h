#pragma once

#include "ContentFolder.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

// The catalogue as it goes out, made once per catalogue file and base URL and
// kept: the strict decode and the compression of a large catalogue cost far more
// than sending it. The file is still read on every request and compared with the
// one the kept answers came from, so an edit shows up at once.
class CatalogueCache {
public:
    class Answer {
    public:
        Answer(QByteArray identity, QString error)
            : identity(std::move(identity))
            , error(std::move(error))
        {
        }

        const QByteArray identity;
        // Why there is no catalogue, as one line; the body is empty then.
        const QString error;

        [[nodiscard]] bool isValid() const { return error.isEmpty(); }
        // The same bytes gzip-compressed, made by the first caller that needs them
        // (a client that takes only identity never pays for it); empty if zlib failed.
        [[nodiscard]] const QByteArray &gzip() const;

    private:
        mutable std::once_flag m_gzipOnce;
        mutable QByteArray m_gzip;
    };

    // Answers for this many base URLs are kept (a server on every interface is
    // reached by several names); the least recently made one goes first.
    static constexpr std::size_t keptBaseUrls = 8;

    explicit CatalogueCache(const ContentFolder &content);

    // The catalogue for `baseUrl`, made now or kept from before. Safe from any thread.
    [[nodiscard]] std::shared_ptr<const Answer> answer(const QString &baseUrl);

private:
    struct Kept {
        QString baseUrl;
        std::shared_ptr<const Answer> answer;
    };

    const ContentFolder m_content;
    std::mutex m_mutex;
    // The file the kept answers were made from.
    QByteArray m_file;
    std::deque<Kept> m_kept;
};
