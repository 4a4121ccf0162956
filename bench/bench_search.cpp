// Search keystroke cost: the search model (filter + model update) against a plain
// case-insensitive substring scan of the same titles, typing a query one
// character at a time over a 10,000-item catalogue.
//     bench_search [--items N] [--rounds N] [--query TEXT]
#include "browse/SearchFilterModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Titles like the catalogue's: two or three words, a few with accents.
QStringList makeTitles(int count)
{
    const QStringList first { u"Full"_s, u"Quiet"_s, u"Deep"_s, u"Gentle"_s, u"Café"_s, u"Soft"_s,
        u"Midnight"_s, u"Crème"_s, u"Slow"_s, u"Warm"_s, u"Silver"_s, u"Över"_s, u"Northern"_s };
    const QStringList second { u"Moon"_s, u"Rain"_s, u"Harbour"_s, u"Forest"_s, u"Meadow"_s, u"Nights"_s,
        u"Drift"_s, u"Breath"_s, u"Ocean"_s, u"Lullaby"_s, u"Lights"_s, u"Train"_s };
    const QStringList third { u"Lullaby"_s, u"Journey"_s, u"Story"_s, u"Dreams"_s, u"Waves"_s, u"Whispers"_s,
        u"Garden"_s, u"Voyage"_s };
    QRandomGenerator random(42);
    QStringList titles;
    titles.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString title
            = first.at(random.bounded(first.size())) + u' ' + second.at(random.bounded(second.size()));
        if (random.bounded(2))
            title += u' ' + third.at(random.bounded(third.size()));
        titles.append(title + u' ' + QString::number(i));
    }
    return titles;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption items(u"items"_s, u"Catalogue size."_s, u"n"_s, u"10000"_s);
    const QCommandLineOption rounds(u"rounds"_s, u"Times the query is typed."_s, u"n"_s, u"30"_s);
    const QCommandLineOption query(u"query"_s, u"What is typed."_s, u"text"_s, u"moonlight lullaby"_s);
    parser.addOptions({ items, rounds, query });
    parser.process(app);
    const int itemCount = parser.value(items).toInt();
    const int roundCount = std::max(1, parser.value(rounds).toInt());
    const QString typed = parser.value(query);

    QObject owner;
    const QStringList titles = makeTitles(itemCount);
    QList<AudioStory *> stories;
    stories.reserve(itemCount);
    for (const QString &title : titles) {
        auto *story = new AudioStory(&owner);
        story->setTitle(title);
        stories.append(story);
    }

    QElapsedTimer timer;
    timer.start();
    SearchFilterModel model;
    model.setAudioStories(stories);
    const qint64 keyNs = timer.nsecsElapsed();
    // A view would hear every change; count them as one would.
    qint64 changes = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++changes; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++changes; });

    qint64 modelNs = 0, scanNs = 0;
    qsizetype checksum = 0;
    for (int round = 0; round < roundCount; ++round) {
        model.setSearchText(QString());
        for (int length = 1; length <= typed.size(); ++length) {
            const QString prefix = typed.left(length);
            timer.restart();
            model.setSearchText(prefix);
            modelNs += timer.nsecsElapsed();
            checksum += model.count();

            timer.restart();
            QList<AudioStory *> matches;
            for (AudioStory *story : std::as_const(stories)) {
                if (story->title().contains(prefix, Qt::CaseInsensitive))
                    matches.append(story);
            }
            scanNs += timer.nsecsElapsed();
            checksum -= matches.size();
        }
    }
    const double keystrokes = double(roundCount) * double(typed.size());
    const double modelMs = double(modelNs) / keystrokes / 1e6;
    const double scanMs = double(scanNs) / keystrokes / 1e6;
    std::printf("items %d, query \"%s\" typed %d times (%d keystrokes each)\n", itemCount, qPrintable(typed),
        roundCount, int(typed.size()));
    std::printf("search keys for the list: %.2f ms once\n", double(keyNs) / 1e6);
    std::printf("search model (filter + model update): %.3f ms per keystroke\n", modelMs);
    std::printf("plain scan (QString::contains, case-insensitive): %.3f ms per keystroke\n", scanMs);
    std::printf("ratio model / plain scan: %.2f\n", modelMs / scanMs);
    // The model's rule is stricter (full lower-casing, NFC), so the counts may differ;
    // they are shown so that a broken filter is visible.
    std::printf("row changes signalled: %lld, count difference to the plain scan: %lld\n",
        static_cast<long long>(changes), static_cast<long long>(checksum));
    return 0;
}
