// Checks a generated sample-content folder (scripts/generate-sample-content.sh) as the server and
// the app will use it. The folder comes from VELMO_SAMPLE_CONTENT; without it the test is skipped.

#include "Mp3Info.h"
#include "catalogue/CatalogueDecoder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The catalogue holds this placeholder literally, in place of a server address. The trailing slash
// is part of it, so cutting the prefix off leaves a relative path such as "media/a.png".
const QString urlPrefix = QStringLiteral("{{BASE_URL}}/");

// A file that cannot be opened gives the same empty array as an empty file. Callers don't test for
// it; the parse, read or comparison that follows has to notice.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Works on two views of one catalogue, both filled once by initTestCase() and only read
// afterwards: the decoded HomeData for what the app sees, and the raw JSON for what decoding can
// hide, such as a null against an absent key. The _data() slots build their rows from the decoded
// catalogue where they need one row per file, so a failure names the file.
class tst_SampleContent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void decodesWithTheAppsRules();
    void hasTheThreeTypes();
    void countsAndIdentifiers();
    void chipTitles_data();
    void chipTitles();
    void recordingsPerType();
    void musicSpellsTheMissingRecordingBothWays();
    void recordingLengthsMatchTheirTexts_data();
    void recordingLengthsMatchTheirTexts();
    void binauralBeatsKeepTwoSeparateChannels();
    void artworkLoads_data();
    void artworkLoads();
    void everyMediaFileIsReferenced();
    void narratorSamples_data();
    void narratorSamples();
    void configAndVersion();

private:
    // Local path of a "{{BASE_URL}}/media/..." reference, or an empty text.
    [[nodiscard]] QString localPath(const QString &url) const;
    [[nodiscard]] QStringList allUrls() const;

    // Root of the generated folder; media references and the files beside media/ are resolved
    // against it.
    QDir m_folder;
    QJsonObject m_root;
    HomeData m_home;
};

// A skip or failure here keeps Qt Test from running the other slots, so they can use the members
// without checking them again.
void tst_SampleContent::initTestCase()
{
    const QString folder = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
    // An unset variable and one set to nothing are both skipped. A folder that is named but
    // doesn't exist fails instead, so a mistyped path is not taken for a skipped run.
    if (folder.isEmpty())
        QSKIP("VELMO_SAMPLE_CONTENT is not set; generate the folder with scripts/generate-sample-content.sh");
    m_folder = QDir(folder);
    QVERIFY2(m_folder.exists(), qPrintable(folder));

    const QByteArray body = readAll(m_folder.filePath(QStringLiteral("catalogue.json")));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // isObject() is false for a parse error and also for valid JSON with another top level, such
    // as an array.
    QVERIFY2(document.isObject(), qPrintable(error.errorString()));
    m_root = document.object();

    // Decodes the same bytes that filled m_root, so both views describe one catalogue. The error
    // has to be ruled out first: std::get would throw on a variant holding a DecodingError, and
    // QFAIL leaves the function before that.
    const DecodeResult decoded = CatalogueDecoder::decode(body);
    if (const auto *failure = std::get_if<DecodingError>(&decoded))
        QFAIL(qPrintable(failure->toString()));
    m_home = std::get<HomeData>(decoded);
}

QString tst_SampleContent::localPath(const QString &url) const
{
    // Both conditions keep the result below media/: "{{BASE_URL}}/media/a.png" becomes
    // <folder>/media/a.png, while "{{BASE_URL}}/male.mp3" or a reference with ".." in it gives an
    // empty text. Callers must test for that before using the path.
    if (!url.startsWith(urlPrefix + QStringLiteral("media/")) || url.contains(QStringLiteral("..")))
        return {};
    return m_folder.filePath(url.mid(urlPrefix.size()));
}

// Gathers category images, item images and the recordings that are present. A URL used twice is
// listed twice; the caller puts the list into a set.
QStringList tst_SampleContent::allUrls() const
{
    QStringList urls;
    for (const TypeData &type : m_home.data) {
        for (const CategoryData &category : type.categories) {
            urls << category.category.image;
            for (const AudioStoryData &item : category.audio_stories) {
                urls << item.image;
                for (const auto &url : { item.maleAudioURL, item.femaleAudioURL })
                    if (url)
                        urls << *url;
            }
        }
    }
    return urls;
}

void tst_SampleContent::decodesWithTheAppsRules()
{
    QVERIFY(m_home.status);
    // The comparison is strict about the JSON type, so a status of 1 or "true" would fail here.
    QCOMPARE(m_root.value(QStringLiteral("status")), QJsonValue(true));
}

void tst_SampleContent::hasTheThreeTypes()
{
    QStringList names;
    for (const TypeData &type : m_home.data)
        names << type.type_name;
    // Compares whole lists, so the order counts and a fourth type fails as well as a missing one.
    QCOMPARE(names,
        (QStringList { QStringLiteral("Stories"), QStringLiteral("Music"), QStringLiteral("Meditation") }));
}

void tst_SampleContent::countsAndIdentifiers()
{
    // Type, category and item ids must be unique over the whole catalogue, so these sets live
    // outside the loops. Ranks start afresh for each type and sort ids for each category, which is
    // why those sets are declared further in.
    QSet<qint64> typeIds, itemIds;
    QSet<qint16> categoryIds;
    int items = 0;
    for (const TypeData &type : m_home.data) {
        QVERIFY2(!typeIds.contains(type.type_id), "type ids are unique");
        typeIds.insert(type.type_id);
        QVERIFY2(type.categories.size() >= 4 && type.categories.size() <= 6, qPrintable(type.type_name));

        QSet<qint64> ranks;
        for (const CategoryData &category : type.categories) {
            const CategoryDetailData &detail = category.category;
            QVERIFY2(!categoryIds.contains(detail.id), qPrintable(detail.title));
            categoryIds.insert(detail.id);
            QVERIFY2(!ranks.contains(detail.rank), "ranks order the categories of a type");
            ranks.insert(detail.rank);
            QVERIFY2(category.audio_stories.size() >= 3 && category.audio_stories.size() <= 6,
                qPrintable(detail.title));

            QSet<qint64> sortIds;
            for (const AudioStoryData &item : category.audio_stories) {
                QVERIFY2(!itemIds.contains(item.id), qPrintable(item.title));
                itemIds.insert(item.id);
                QVERIFY2(!sortIds.contains(item.sortID), qPrintable(item.title));
                sortIds.insert(item.sortID);
                QVERIFY2(item.title.size() > 3, "every item has a real title");
                ++items;
            }
        }
    }
    // Not implied by the limits above: three types of four categories with three items each would
    // pass them with only 36 items.
    QVERIFY2(items >= 40, qPrintable(QString::number(items)));
}

void tst_SampleContent::chipTitles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    const QString music = QStringLiteral("Music"), meditation = QStringLiteral("Meditation");
    // Titles are matched character for character, including the spaces around the hyphen in "Body
    // - based" below.
    for (const char *title : { "Instrumental", "Cosmic", "Nature", "Binaural Beats", "Ambient" })
        QTest::newRow(title) << music << QString::fromLatin1(title);
    for (const char *title : { "Affirmation", "Body - based", "Breath" })
        QTest::newRow(title) << meditation << QString::fromLatin1(title);
}

// The first match returns and so passes the row; getting past the loops is the failure. The type
// is compared too, so a title filed under the wrong type doesn't count.
void tst_SampleContent::chipTitles()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    for (const TypeData &t : m_home.data)
        for (const CategoryData &category : t.categories)
            if (t.type_name == type && category.category.title == title)
                return;
    QFAIL("no such category");
}

void tst_SampleContent::recordingsPerType()
{
    for (const TypeData &type : m_home.data) {
        for (const CategoryData &category : type.categories) {
            for (const AudioStoryData &item : category.audio_stories) {
                // Tests that the three optionals are present, which has to come before they are
                // dereferenced below.
                QVERIFY2(item.maleAudioURL && item.maleDuration && item.maleFile, qPrintable(item.title));
                // The file field must be the last part of the URL: ".../media/x/a.mp3" needs
                // "a.mp3". This is text work and doesn't touch the disk.
                QCOMPARE(*item.maleFile, QFileInfo(*item.maleAudioURL).fileName());
                if (type.type_name == QLatin1String("Music")) {
                    QVERIFY2(!item.femaleAudioURL && !item.femaleDuration && !item.femaleFile,
                        qPrintable(item.title));
                } else {
                    QVERIFY2(item.femaleAudioURL && item.femaleDuration && item.femaleFile,
                        qPrintable(item.title));
                    // Catches an item that offers one recording for both voices.
                    QVERIFY2(*item.femaleAudioURL != *item.maleAudioURL, qPrintable(item.title));
                    QCOMPARE(*item.femaleFile, QFileInfo(*item.femaleAudioURL).fileName());
                }
            }
        }
    }
}

// Walks the raw JSON because an empty optional in HomeData doesn't tell whether the key was null
// or left out. Both spellings have to occur, so that decoding this catalogue covers both.
void tst_SampleContent::musicSpellsTheMissingRecordingBothWays()
{
    int asNull = 0, absent = 0;
    for (const QJsonValue &type : m_root.value(QStringLiteral("data")).toArray()) {
        if (type[QStringLiteral("type_name")].toString() != QLatin1String("Music"))
            continue;
        for (const QJsonValue &category : type[QStringLiteral("categories")].toArray()) {
            for (const QJsonValue &value : category[QStringLiteral("audio_stories")].toArray()) {
                const QJsonObject item = value.toObject();
                if (item.contains(QStringLiteral("female_audio_url")))
                    asNull += item.value(QStringLiteral("female_audio_url")).isNull();
                else
                    ++absent;
            }
        }
    }
    QVERIFY(asNull > 0);
    QVERIFY(absent > 0);
}

// Gives each recording a row named after its URL. A missing duration becomes an empty text, which
// then fails the pattern in the test instead of dereferencing an empty optional here.
void tst_SampleContent::recordingLengthsMatchTheirTexts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    for (const TypeData &type : m_home.data) {
        for (const CategoryData &category : type.categories) {
            for (const AudioStoryData &item : category.audio_stories) {
                if (item.maleAudioURL)
                    QTest::newRow(qPrintable(*item.maleAudioURL))
                        << *item.maleAudioURL << item.maleDuration.value_or(QString());
                if (item.femaleAudioURL)
                    QTest::newRow(qPrintable(*item.femaleAudioURL))
                        << *item.femaleAudioURL << item.femaleDuration.value_or(QString());
            }
        }
    }
}

void tst_SampleContent::recordingLengthsMatchTheirTexts()
{
    QFETCH(QString, url);
    QFETCH(QString, text);

    // Exactly two digits for the minutes and 00 to 59 for the seconds: "1:05" and "01:75" are
    // refused. Static, so the pattern is built once for all rows.
    static const QRegularExpression minutesSeconds(QStringLiteral("^(\\d{2}):([0-5]\\d)$"));
    const QRegularExpressionMatch match = minutesSeconds.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    // Group 0 is the whole match, so minutes are group 1 and seconds group 2: "01:30" gives 90.
    // The limits below then allow "00:20" to "03:00".
    const int stated = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    QVERIFY2(stated >= 20 && stated <= 180, qPrintable(text));

    const QString path = localPath(url);
    QVERIFY2(!path.isEmpty() && QFileInfo::exists(path), qPrintable(url));
    // seconds() leaves out the encoder's delay and padding, which would otherwise count as playing
    // time. For "01:30", 89.6 s is accepted and 89.4 s is not.
    const std::optional<Mp3Info> info = Mp3Info::read(readAll(path));
    QVERIFY2(info, "an unbroken MP3 stream");
    // The text rounds the real length to the nearest second.
    QVERIFY2(qAbs(info->seconds() - stated) <= 0.5,
        qPrintable(QStringLiteral("%1 s in the file, %2 in the catalogue").arg(info->seconds()).arg(text)));
}

void tst_SampleContent::binauralBeatsKeepTwoSeparateChannels()
{
    int checked = 0;
    for (const TypeData &type : m_home.data) {
        for (const CategoryData &category : type.categories) {
            if (category.category.title != QLatin1String("Binaural Beats"))
                continue;
            for (const AudioStoryData &item : category.audio_stories) {
                // A missing URL falls through as an empty path and then empty bytes, so no empty
                // optional is dereferenced.
                const std::optional<Mp3Info> info
                    = Mp3Info::read(readAll(localPath(item.maleAudioURL.value_or(QString()))));
                QVERIFY2(info, qPrintable(item.title));
                QCOMPARE(info->channels, 2);
                // The beat comes from a different tone in each ear. Joint stereo may code the two
                // channels together, so plain stereo is required.
                QVERIFY2(!info->jointStereo, qPrintable(item.title));
                ++checked;
            }
        }
    }
    // Without this count the test would pass with nothing examined if the category were renamed.
    // Three is also the least a category may hold in countsAndIdentifiers().
    QVERIFY(checked >= 3);
}

// Category images need at least 128 pixels a side, item images 600.
void tst_SampleContent::artworkLoads_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("minimumSize");
    for (const TypeData &type : m_home.data) {
        for (const CategoryData &category : type.categories) {
            QTest::newRow(qPrintable(category.category.image)) << category.category.image << 128;
            for (const AudioStoryData &item : category.audio_stories)
                QTest::newRow(qPrintable(item.image)) << item.image << 600;
        }
    }
}

void tst_SampleContent::artworkLoads()
{
    QFETCH(QString, url);
    QFETCH(int, minimumSize);
    const QString path = localPath(url);
    QVERIFY2(!path.isEmpty() && QFileInfo::exists(path), qPrintable(url));
    const QImage image(path);
    // A file that exists but can't be decoded gives a null image, so the existence check above is
    // not enough.
    QVERIFY2(!image.isNull(), qPrintable(path));
    // Once the image is known to be square, checking the width covers the height too.
    QCOMPARE(image.width(), image.height());
    QVERIFY(image.width() >= minimumSize);
}

void tst_SampleContent::everyMediaFileIsReferenced()
{
    // A set, so artwork shared by several items counts once. Both sides use absoluteFilePath(), so
    // that the same file has the same spelling when compared.
    QSet<QString> referenced;
    for (const QString &url : allUrls())
        referenced.insert(QFileInfo(localPath(url)).absoluteFilePath());
    // Hidden files are included, so a stray dot file below media/ fails the test as well.
    QDirIterator it(
        m_folder.filePath(QStringLiteral("media")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        QVERIFY2(referenced.contains(path), qPrintable(path + QStringLiteral(" is not in the catalogue")));
        ++files;
    }
    // The other direction: the loop showed that each file is referenced, so equal totals mean that
    // no reference lacks a file. With 100 references and 99 files the loop passes and this fails.
    QCOMPARE(files, referenced.size());
}

void tst_SampleContent::narratorSamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("male") << QStringLiteral("male.mp3");
    QTest::newRow("female") << QStringLiteral("female.mp3");
}

// These samples lie directly in the folder, not below media/, so the path is built without
// localPath().
void tst_SampleContent::narratorSamples()
{
    QFETCH(QString, file);
    const std::optional<Mp3Info> info = Mp3Info::read(readAll(m_folder.filePath(file)));
    QVERIFY(info);
    QVERIFY2(info->seconds() >= 3 && info->seconds() <= 10, qPrintable(QString::number(info->seconds())));
    // Compares the bytes, so one recording copied under both names is caught.
    QVERIFY(readAll(m_folder.filePath(QStringLiteral("male.mp3")))
        != readAll(m_folder.filePath(QStringLiteral("female.mp3"))));
}

void tst_SampleContent::configAndVersion()
{
    const QJsonDocument config
        = QJsonDocument::fromJson(readAll(m_folder.filePath(QStringLiteral("config.json"))));
    const QJsonObject expected { { QStringLiteral("isForceUpdateRequired"), false },
        { QStringLiteral("minimumAppVersion"), QStringLiteral("1.0") } };
    // Compares the whole object: an extra key fails, and so does a version written as the number
    // 1.0 instead of a text.
    QCOMPARE(config.object(), expected);
    // Trimmed first, so a VERSION file with just a line break counts as empty.
    QVERIFY(!readAll(m_folder.filePath(QStringLiteral("VERSION"))).trimmed().isEmpty());
    QVERIFY2(!m_folder.exists(QStringLiteral(".work")), "scratch files are not published");
}

// No window system is needed: QImage loads files under a plain QCoreApplication.
QTEST_GUILESS_MAIN(tst_SampleContent)
#include "tst_samplecontent.moc"
