// The player screen's pages of the tour: loading, playing, paused, completed,
// locked and failed. The engine is the real one over a still player that stands
// where each page puts it; the artwork comes from the sample content (or the one
// VELMO_SAMPLE_CONTENT names) over a loopback server.
#include "ScreenshotPage.h"
#include "app/AppModels.h"
#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "platform/calendar/Clock.h"
#include "platform/nowplaying/NowPlaying.h"
#include "platform/prefs/Preferences.h"
#include "playback/AudioPlayerManager.h"
#include "playback/ListenBookkeeper.h"
#include "playback/SleepTimer.h"
#include "preferences/AppSettings.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr double itemLength = 1800; // 30:00

// A platform player that plays nothing: it answers its load (or never does) and
// stands at the position a page gives it.
class StillPlayer final : public MediaPlayer {
public:
    explicit StillPlayer(bool answers)
        : m_answers(answers)
    {
    }

    void load(const QUrl &, LoadCallback answer) override
    {
        if (!m_answers)
            return; // still loading when the picture is taken
        QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(LoadResult::Playable, {}); });
    }
    void play() override { }
    void pause() override { }
    [[nodiscard]] double currentTime() const override { return m_position; }
    [[nodiscard]] MediaTime duration() const override { return MediaTime::fromSeconds(itemLength, 1000); }
    void seek(double seconds, std::function<void()> completion = {}) override
    {
        m_position = seconds;
        QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
            emit tick(m_position);
            if (completion)
                completion();
        });
    }
    void setVolume(double volume) override { m_volume = volume; }
    [[nodiscard]] double volume() const override { return m_volume; }
    // The position the page shows, as a tick of the periodic observer.
    void standAt(double seconds)
    {
        m_position = seconds;
        emit tick(seconds);
    }

private:
    bool m_answers;
    double m_position = 0;
    double m_volume = 1;
};

// Serves one picture to any request on a loopback port.
class PictureServer final : public QObject {
public:
    explicit PictureServer(QByteArray picture)
        : m_picture(std::move(picture))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n");
                    socket->write("Content-Length: " + QByteArray::number(m_picture.size()) + "\r\n\r\n");
                    socket->write(m_picture);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    [[nodiscard]] QString url() const
    {
        return u"http://127.0.0.1:%1/art/cottage.jpg"_s.arg(m_server.serverPort());
    }

private:
    QByteArray m_picture;
    QTcpServer m_server;
};

// What every player page shares for the life of the tour.
struct PlayerTour {
    QTemporaryDir dir;
    // The bookkeeping's delay: the tour never leaves the player.
    SystemClock clock;
    Type type;
    SubCategory category;
    AudioStory story;
    AudioStory unplayable;
    std::unique_ptr<PictureServer> pictures;

    PlayerTour()
    {
        const QString content = qEnvironmentVariable(
            "VELMO_SAMPLE_CONTENT", QStringLiteral(VELMO_SOURCE_DIR "/.cache/sample-content"));
        QFile picture(content + u"/media/art/items/lantern-keepers-cottage.jpg"_s);
        QString image = u"https://artwork.invalid/cottage.jpg"_s;
        if (!content.isEmpty() && picture.open(QIODevice::ReadOnly)) {
            pictures = std::make_unique<PictureServer>(picture.readAll());
            image = pictures->url();
        }
        type.setName(u"Sleep Stories"_s);
        category.setTitle(u"Cosy Places"_s);
        category.setType(&type);
        for (AudioStory *item : { &story, &unplayable }) {
            item->setId(1001);
            item->setTitle(u"The Lantern Keeper's Cottage"_s);
            item->setImage(image);
            item->setCategory(&category);
            item->setAudioDuration(u"30:00"_s);
            item->setMaleDuration(u"30:00"_s);
            item->setFemaleDuration(u"28:40"_s);
        }
        story.setAudio(u"https://media.invalid/cottage.mp3"_s);
        story.setMaleAudio(u"https://media.invalid/cottage-male.mp3"_s);
        story.setFemaleAudio(u"https://media.invalid/cottage-female.mp3"_s);
        // No recording to play: the screen leaves loading for its failed state.
        unplayable.setAudio(QString());
        unplayable.setMaleAudio(QString());
    }

    static PlayerTour &instance()
    {
        static PlayerTour tour;
        return tour;
    }

    // The engine and the bookkeeper of one page, owned by its QML engine.
    std::function<void(QQmlEngine &)> setup(bool answers)
    {
        return [this, answers](QQmlEngine &engine) {
            auto *nowPlaying = new NowPlaying(&engine);
            auto *preferences = new Preferences(dir.filePath(u"preferences.ini"_s), &engine);
            auto *audio = new AudioPlayerManager(
                *nowPlaying, dir.filePath(u"documents"_s),
                [answers] { return std::make_unique<StillPlayer>(answers); }, nullptr, &engine);
            auto *settings = new AppSettings(*preferences, &engine);
            auto *bookkeeper = new ListenBookkeeper(*settings, clock, &engine);
            AppModels::Models shared;
            shared.audioPlayerManager = audio;
            shared.listenBookkeeper = bookkeeper;
            shared.settings = settings;
            auto *models = new AppModels(shared, &engine);
            AppModels::provide(&engine, models);
        };
    }
};

AudioPlayerManager *engineOf(QQuickItem &root)
{
    return root.property("audioManager").value<AudioPlayerManager *>();
}

StillPlayer *playerOf(QQuickItem &root)
{
    AudioPlayerManager *engine = engineOf(root);
    return engine ? static_cast<StillPlayer *>(engine->player()) : nullptr;
}

void standAt(QQuickItem &root, double seconds)
{
    if (StillPlayer *player = playerOf(root))
        player->standAt(seconds);
}

// A sleep timer of `minutes` on the page's screen with `elapsed` of it gone, on a
// clock of its own so the picture does not depend on when it is taken.
SleepTimer *runTimer(QQuickItem &root, int minutes, qint64 elapsed)
{
    auto *timer = root.property("sleepTimer").value<SleepTimer *>();
    if (!timer)
        return nullptr;
    auto *clock = new FixedClock(QDateTime(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC));
    QObject::connect(timer, &QObject::destroyed, [clock] { delete clock; });
    timer->setClock(clock);
    timer->start(minutes);
    clock->advance(elapsed);
    timer->poll();
    return timer;
}

} // namespace

QList<ScreenshotPage> playerPages()
{
    PlayerTour &tour = PlayerTour::instance();
    const QUrl screen(u"qrc:/Velmo/playback/SleepPlayerDetailView.qml"_s);
    const QVariantMap story { { u"audioStory"_s, QVariant::fromValue(&tour.story) } };
    const QVariantMap unplayable { { u"audioStory"_s, QVariant::fromValue(&tour.unplayable) } };

    return {
        { u"player-loading"_s, screen, story, tour.setup(false), {} },
        { u"player-playing"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) { standAt(root, 754); } },
        { u"player-paused"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) {
                standAt(root, 754);
                engineOf(root)->togglePlayPauseOrRestart();
            } },
        { u"player-completed"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) { standAt(root, itemLength); } },
        { u"player-locked"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) {
                standAt(root, 1320);
                root.property("session").value<QObject *>()->setProperty("isLock", true);
            } },
        { u"player-failed"_s, screen, unplayable, tour.setup(true), {} },
        { u"player-sleep-timer"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) {
                standAt(root, 754);
                runTimer(root, 30, 0);
                if (auto *sheet = root.findChild<QQuickItem *>(u"sleepTimerSheet"_s))
                    QMetaObject::invokeMethod(sheet, "open");
            } },
        { u"player-timer-running"_s, screen, story, tour.setup(true),
            [](QQuickItem &root) {
                standAt(root, 754);
                runTimer(root, 45, (17 * 60 + 46) * 1000);
            } },
    };
}
