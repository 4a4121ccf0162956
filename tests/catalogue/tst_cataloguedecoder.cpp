/*
 * Feeds CatalogueDecoder with JSON built from one template and checks the decoded records or the
 * exact path and message of the error. document() writes the template with changes at chosen
 * levels, while documentRecords() builds the matching records by hand, so the two must be edited
 * together. The accepted() and refused() helpers turn such pairs into rows for documents();
 * integerFields() uses the same template to put number literals into single fields. In both tables
 * an empty error message means that the body should decode. Byte offsets in expected errors are
 * mostly computed from the body, so they follow changes to the template.
 */
#include "catalogue/CatalogueDecoder.h"

#include <QTest>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// Makes HomeData known to Qt's meta-type system, through which addColumn and QFETCH store and
// fetch the expected records.
Q_DECLARE_METATYPE(HomeData)

// Readable output when two decoded catalogues differ.
char *toString(const HomeData &home)
{
    // An absent value prints as a bare dash and an empty string as a pair of quotes, so the two
    // can be told apart in a failure message.
    const auto optional = [](const std::optional<QString> &value) {
        return value ? '"' + value->toUtf8() + '"' : QByteArray("-");
    };
    QByteArray text = home.status ? "status=true" : "status=false";
    for (const TypeData &type : home.data) {
        text += "\n type " + QByteArray::number(type.type_id) + ' ' + type.type_name.toUtf8();
        for (const CategoryData &category : type.categories) {
            const CategoryDetailData &detail = category.category;
            text += "\n  category " + QByteArray::number(detail.id) + ' ' + detail.title.toUtf8() + ' '
                + detail.image.toUtf8() + " rank=" + QByteArray::number(detail.rank);
            for (const AudioStoryData &story : category.audio_stories) {
                text += "\n   item " + QByteArray::number(story.id) + ' ' + story.title.toUtf8() + ' '
                    + story.image.toUtf8() + ' ' + optional(story.maleFile) + ' ' + optional(story.femaleFile)
                    + ' ' + optional(story.maleDuration) + ' ' + optional(story.femaleDuration) + ' '
                    + optional(story.maleAudioURL) + ' ' + optional(story.femaleAudioURL)
                    + " sort=" + QByteArray::number(story.sortID);
            }
        }
    }
    // QCOMPARE frees the text with delete[], so it has to be a copy allocated the way qstrdup does
    // it; returning the QByteArray's own data would dangle.
    return qstrdup(text.constData());
}

namespace {

// Object members as raw JSON text, so that numbers reach the decoder exactly as written.
using Members = QList<std::pair<QByteArray, QByteArray>>;

// `members` with `changes` applied: a changed member is replaced or appended; an empty
// value leaves the member out.
QByteArray object(Members members, const Members &changes = {})
{
    // Keys are compared as raw bytes, before any JSON unescaping. A key written with an escape
    // therefore counts as a new member here, even if the decoder reads it as a name that is
    // already present.
    for (const auto &[key, value] : changes) {
        const auto found
            = std::find_if(members.begin(), members.end(), [&](const auto &m) { return m.first == key; });
        if (found == members.end())
            members.append({ key, value });
        else
            found->second = value;
    }
    QByteArray text = "{";
    for (const auto &[key, value] : members) {
        if (value.isEmpty())
            continue;
        // Looks at the text written so far and not at the member's position, so leaving out the
        // first member does not produce a leading comma.
        if (text.size() > 1)
            text += ',';
        // Key and value go in without escaping or checking. That lets a row insert broken JSON,
        // but string values must bring their own quotes.
        text += '"' + key + "\":" + value;
    }
    return text + '}';
}

// One list of member changes for each nesting level of document(), from the outermost object
// inwards.
struct Changes {
    Members root, type, category, detail, item;
};

// Changes a single level and leaves the other lists empty, so that a row can state its change
// inline. The four functions after it do the same for their levels.
Changes atRoot(const Members &members)
{
    Changes changes;
    changes.root = members;
    return changes;
}

Changes atType(const Members &members)
{
    Changes changes;
    changes.type = members;
    return changes;
}

Changes atCategory(const Members &members)
{
    Changes changes;
    changes.category = members;
    return changes;
}

Changes atDetail(const Members &members)
{
    Changes changes;
    changes.detail = members;
    return changes;
}

Changes atItem(const Members &members)
{
    Changes changes;
    changes.item = members;
    return changes;
}

// Two types; the second holds two categories, the second of which holds two items.
// Changes apply to the last object of each level, so error paths show every index.
QByteArray document(const Changes &changes = {})
{
    // Has all six optional members, whereas the item after it has only the two URLs. The unchanged
    // document thus covers optional values both present and absent. The sort_id values run 2, 1 so
    // that a decoder that sorted the items would be noticed.
    const QByteArray firstItem = object({ { "id", "99" }, { "title", R"("Waves")" },
        { "image", R"("w.png")" }, { "male_file", R"("w_m.mp3")" }, { "female_file", R"("w_f.mp3")" },
        { "male_duration", R"("10 min")" }, { "female_duration", R"("11 min")" },
        { "male_audio_url", R"("https://cdn/w_m.mp3")" }, { "female_audio_url", R"("https://cdn/w_f.mp3")" },
        { "sort_id", "2" } });
    const QByteArray item
        = object({ { "id", "100" }, { "title", R"("Ocean")" }, { "image", R"("o.png")" },
                     { "male_audio_url", R"("https://cdn/o_m.mp3")" },
                     { "female_audio_url", R"("https://cdn/o_f.mp3")" }, { "sort_id", "1" } },
            changes.item);
    // The text is built from the inside out, each object becoming a member value of the next.
    // Replacing a whole member at an outer level, such as "data" at the root, therefore discards
    // any changes made further in.
    const QByteArray detail
        = object({ { "id", "2" }, { "title", R"("Rain")" }, { "image", R"("c2.png")" }, { "rank", "5" } },
            changes.detail);
    // The rank of 9 comes before the 5 of the second category, so sorting by rank would also
    // change the order.
    const QByteArray firstCategory = R"({"category":{"id":1,"title":"Calm","image":"c1.png","rank":9},)"
                                     R"("audio_stories":[]})";
    const QByteArray category
        = object({ { "category", detail }, { "audio_stories", '[' + firstItem + ',' + item + ']' } },
            changes.category);
    const QByteArray firstType = R"({"type_id":10,"type_name":"Stories","categories":[]})";
    const QByteArray type = object({ { "type_id", "20" }, { "type_name", R"("Music")" },
                                       { "categories", '[' + firstCategory + ',' + category + ']' } },
        changes.type);
    return object({ { "status", "true" }, { "data", '[' + firstType + ',' + type + ']' } }, changes.root);
}

// Leaves the six optional fields unset; a test that needs them assigns them afterwards.
AudioStoryData makeStory(qint64 id, const QString &title, const QString &image, qint64 sortID)
{
    AudioStoryData story;
    story.id = id;
    story.title = title;
    story.image = image;
    story.sortID = sortID;
    return story;
}

// The id is only 16 bits wide while rank has 64, a difference that integerFields() tests.
CategoryData makeCategory(
    qint16 id, const QString &title, const QString &image, qint64 rank, std::vector<AudioStoryData> stories)
{
    CategoryData category;
    category.category = { id, title, image, rank };
    category.audio_stories = std::move(stories);
    return category;
}

TypeData makeType(qint64 id, const QString &name, std::vector<CategoryData> categories)
{
    TypeData type;
    type.type_id = id;
    type.type_name = name;
    type.categories = std::move(categories);
    return type;
}

HomeData makeHome(bool status, std::vector<TypeData> types)
{
    HomeData home;
    home.status = status;
    home.data = std::move(types);
    return home;
}

// What document() decodes to; order as written, not by rank or sort_id.
HomeData documentRecords()
{
    // Written out by hand and not derived from document(), so that a decoding mistake cannot
    // appear on both sides of the comparison.
    AudioStoryData waves = makeStory(99, u"Waves"_s, u"w.png"_s, 2);
    waves.maleFile = u"w_m.mp3"_s;
    waves.femaleFile = u"w_f.mp3"_s;
    waves.maleDuration = u"10 min"_s;
    waves.femaleDuration = u"11 min"_s;
    waves.maleAudioURL = u"https://cdn/w_m.mp3"_s;
    waves.femaleAudioURL = u"https://cdn/w_f.mp3"_s;
    AudioStoryData ocean = makeStory(100, u"Ocean"_s, u"o.png"_s, 1);
    ocean.maleAudioURL = u"https://cdn/o_m.mp3"_s;
    ocean.femaleAudioURL = u"https://cdn/o_f.mp3"_s;
    return makeHome(true,
        { makeType(10, u"Stories"_s, {}),
            makeType(20, u"Music"_s,
                { makeCategory(1, u"Calm"_s, u"c1.png"_s, 9, {}),
                    makeCategory(2, u"Rain"_s, u"c2.png"_s, 5, { waves, ocean }) }) });
}

// Applies `change` to a fresh copy, so a row lists only the fields in which it differs from the
// unchanged records.
HomeData documentRecordsWith(const std::function<void(HomeData &)> &change)
{
    HomeData home = documentRecords();
    change(home);
    return home;
}

// The last item of the last category of the last type, which is where document() applies the item
// changes. The reference points into `home` and is valid only as long as its vectors are.
AudioStoryData &changedItem(HomeData &home)
{
    return home.data[1].categories[1].audio_stories[1];
}

// Error paths of the objects that document() changes. The indices have to agree with
// changedItem(), and the final dot lets a row append just the key.
const QString typePath = u"data[1]."_s;
const QString categoryPath = u"data[1].categories[1]."_s;
const QString detailPath = u"data[1].categories[1].category."_s;
const QString itemPath = u"data[1].categories[1].audio_stories[1]."_s;

// Arrays inside one another: nested(2) is [[]]. The innermost one is empty, so the depth is
// exactly `levels`.
QByteArray nested(int levels)
{
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}

// Leaves path and message empty; documents() takes the empty message as the sign that the body
// should decode.
void accepted(const char *name, const QByteArray &body, const HomeData &expected)
{
    QTest::newRow(name) << body << QString() << QString() << expected;
}

// The message must not be empty, or documents() would expect a success. The empty HomeData only
// fills the column and is not compared.
void refused(const char *name, const QByteArray &body, const QString &path, const QString &message)
{
    QTest::newRow(name) << body << path << message << HomeData();
}

// Gives the reason when a body that should decode does not; for a decoded result the text is
// empty.
QString failure(const DecodeResult &result)
{
    const auto *error = std::get_if<DecodingError>(&result);
    return error ? error->toString() : QString();
}

// Offsets count from 0, and these errors carry no path, since malformed JSON is not tied to a
// field.
QString atByte(const char *what, qsizetype offset)
{
    return u"invalid JSON at byte %1: %2"_s.arg(offset).arg(QLatin1StringView(what));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the slot of the same name.
class TestCatalogueDecoder : public QObject {
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void integerFields_data();
    void integerFields();
    void bodySizeLimit_data();
    void bodySizeLimit();
    void errorText();
};

void TestCatalogueDecoder::documents_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("errorPath");
    QTest::addColumn<QString>("errorMessage"); // empty: the body decodes
    QTest::addColumn<HomeData>("expected");

    accepted("complete document", document(), documentRecords());
    accepted("status false still decodes", document(atRoot({ { "status", "false" } })),
        documentRecordsWith([](HomeData &records) { records.status = false; }));
    accepted("data empty", R"({"status":true,"data":[]})", makeHome(true, {}));
    // A null value and a missing key both have to end up as an unset optional. The empty braces
    // leave the key out of the text.
    accepted("null male url and no female url",
        document(atItem({ { "male_audio_url", "null" }, { "female_audio_url", {} } })),
        documentRecordsWith([](HomeData &home) {
            changedItem(home).maleAudioURL.reset();
            changedItem(home).femaleAudioURL.reset();
        }));
    // Unknown keys must be skipped at every level whatever their value. The -1.5e400 is beyond the
    // range of a double, so a decoder that converted numbers it does not need could fail here.
    Changes extraKeys;
    extraKeys.root = { { "meta", R"({"page":{"next":null,"list":[1,{"a":[true]}]}})" } };
    extraKeys.type = { { "icon", R"("i.svg")" } };
    extraKeys.category = { { "extra", R"([[],{},"x"])" } };
    extraKeys.detail = { { "color", R"("#fff")" }, { "weight", "0.5" } };
    extraKeys.item
        = { { "description", R"("Waves at night")" }, { "tags", R"(["a",{"score":-1.5e400,"n":null}])" } };
    accepted("extra keys at every level", document(extraKeys), documentRecords());
    // The item is already the seventh level: root, data, type, categories, category,
    // audio_stories, item. With 25 more arrays the depth is 7 + 25 = 32, the deepest accepted.
    accepted("unknown keys nested up to the depth limit", document(atItem({ { "deep", nested(25) } })),
        documentRecords());
    // The plain sort_id is removed and the same name added with its "o" written as an escape. The
    // required key is found only if names are unescaped before they are matched.
    accepted("escaped key names match", document(atItem({ { "sort_id", {} }, { R"(s\u006frt_id)", "1" } })),
        documentRecords());
    // The wave appears once as raw UTF-8 and once as an escaped surrogate pair, and both must give
    // the same character; the same goes for the two forms of é.
    accepted("escapes and UTF-8 in strings",
        document(atItem({ { "title", R"("Oc\u00e9an \"\\\/\t🌊 \ud83c\udf0a é")" } })),
        documentRecordsWith([](HomeData &home) { changedItem(home).title = u"Océan \"\\/\t🌊 🌊 é"_s; }));
    // The byte order mark is accepted in front of the whitespace, and whitespace is allowed on
    // both sides of the document.
    accepted("byte order mark and surrounding whitespace", "\xEF\xBB\xBF \n\t" + document() + "\r\n ",
        documentRecords());

    refused(
        "status missing", document(atRoot({ { "status", {} } })), u"status"_s, u"required key is missing"_s);
    refused(
        "status null", document(atRoot({ { "status", "null" } })), u"status"_s, u"required key is null"_s);
    refused("status as a string", document(atRoot({ { "status", R"("true")" } })), u"status"_s,
        u"expected a bool, found a string"_s);
    // There is no conversion between types: 1 does not count as true.
    refused("status as a number", document(atRoot({ { "status", "1" } })), u"status"_s,
        u"expected a bool, found a number"_s);
    refused("data missing", document(atRoot({ { "data", {} } })), u"data"_s, u"required key is missing"_s);
    refused("data an object", document(atRoot({ { "data", "{}" } })), u"data"_s,
        u"expected an array, found an object"_s);
    // An array element has no key, so a null one is reported as a wrong type under its index, not
    // as a required key that is null.
    refused("type null", document(atRoot({ { "data", "[null]" } })), u"data[0]"_s,
        u"expected an object, found null"_s);
    refused("type_name missing", document(atType({ { "type_name", {} } })), typePath + u"type_name"_s,
        u"required key is missing"_s);
    refused("categories null", document(atType({ { "categories", "null" } })), typePath + u"categories"_s,
        u"required key is null"_s);
    refused("category missing", document(atCategory({ { "category", {} } })), categoryPath + u"category"_s,
        u"required key is missing"_s);
    refused("audio_stories a string", document(atCategory({ { "audio_stories", R"("x")" } })),
        categoryPath + u"audio_stories"_s, u"expected an array, found a string"_s);
    refused("category title a number", document(atDetail({ { "title", "7" } })), detailPath + u"title"_s,
        u"expected a string, found a number"_s);
    refused("sort_id missing", document(atItem({ { "sort_id", {} } })), itemPath + u"sort_id"_s,
        u"required key is missing"_s);
    refused("title null", document(atItem({ { "title", "null" } })), itemPath + u"title"_s,
        u"required key is null"_s);
    refused("image an array", document(atItem({ { "image", "[]" } })), itemPath + u"image"_s,
        u"expected a string, found an array"_s);
    // For an optional field the message adds "or null", as null would have been accepted.
    refused("optional a number", document(atItem({ { "male_file", "5" } })), itemPath + u"male_file"_s,
        u"expected a string or null, found a number"_s);
    refused("optional a bool", document(atItem({ { "female_duration", "true" } })),
        itemPath + u"female_duration"_s, u"expected a string or null, found a bool"_s);
    // The value text closes the first member and opens a second one with the same key.
    refused("duplicate key", document(atItem({ { "title", R"("a","title":"b")" } })), itemPath + u"title"_s,
        u"duplicate key"_s);

    // One array more than the accepted row, so 7 + 26 = 33 levels. The 26th bracket is the one
    // that goes too far, and it lies 25 bytes after the first.
    const QByteArray tooDeep = document(atItem({ { "deep", nested(26) } }));
    refused("nesting beyond the limit", tooDeep, QString(),
        u"nesting deeper than 32 levels at byte %1"_s.arg(tooDeep.indexOf(nested(26)) + 25));
    // The prefix {"x": takes bytes 0 to 4 and opens level 1. The brackets start at byte 5, so the
    // one that opens level 33 is the 32nd, at 5 + 31 = 36. The brackets are never closed, so the
    // depth has to be checked while reading and before the missing end is noticed.
    refused("hostile nesting", R"({"x":)" + QByteArray(100000, '['), QString(),
        u"nesting deeper than 32 levels at byte 36"_s);

    // The bytes are placed in a key the decoder does not know, which shows that skipped values are
    // checked for valid UTF-8 too. The reported offset is that of the first byte of the bad
    // sequence.
    for (const auto &[name, bytes] : { std::pair { "malformed UTF-8", QByteArray("\xC3\x28") },
             std::pair { "overlong UTF-8", QByteArray("\xC0\xAF") },
             std::pair { "UTF-8 encoded surrogate", QByteArray("\xED\xA0\x80") } }) {
        const QByteArray body = document(atItem({ { "note", '"' + bytes + '"' } }));
        refused(name, body, QString(), u"invalid UTF-8 at byte %1"_s.arg(body.indexOf(bytes)));
    }

    refused("root an array", "[]", QString(), u"root is not an object"_s);
    refused("root a string", R"("x")", QString(), u"root is not an object"_s);
    // An empty body and one of nothing but whitespace give the same message, without a byte
    // offset.
    refused("empty body", "", QString(), u"body is empty"_s);
    refused("whitespace only", " \r\n", QString(), u"body is empty"_s);
    // The space is allowed, so the error points at the x, the last byte.
    const QByteArray garbage = document() + " x";
    refused("trailing garbage", garbage, QString(),
        u"garbage after the document at byte %1"_s.arg(garbage.size() - 1));
    // The first document ends at its own length, and that is the offset of the brace that opens
    // the second.
    refused("two documents", document() + document(), QString(),
        u"garbage after the document at byte %1"_s.arg(document().size()));
    // Only the final brace is cut off. The error lies at the end of the input, so the offset
    // equals the length and is one past the last byte.
    const QByteArray truncated = document().chopped(1);
    refused("truncated", truncated, QString(), atByte("expected ',' or '}'", truncated.size()));
    // The missing status alone would give an error with a path. Because the text is also
    // malformed, the syntax error has to be reported, so no shape error may be returned until the
    // whole body has been read.
    const QByteArray brokenAfterShapeError = document(atRoot({ { "status", {} } })) + ",";
    refused("broken JSON wins over an earlier shape error", brokenAfterShapeError, QString(),
        u"garbage after the document at byte %1"_s.arg(brokenAfterShapeError.size() - 1));
    // The offset is that of the backslash that starts the escape, not of the character after it.
    const QByteArray loneSurrogate = document(atItem({ { "title", R"("a\ud800b")" } }));
    refused("unpaired surrogate escape", loneSurrogate, QString(),
        atByte("unpaired surrogate in a \\u escape", loneSurrogate.indexOf("\\ud800")));
    // An ordinary literal and not a raw one, so the body holds a real tab byte. It is the only tab
    // in the document, which is why searching for it finds the right offset.
    const QByteArray controlCharacter = document(atItem({ { "title", "\"a\tb\"" } }));
    refused("raw control character in a string", controlCharacter, QString(),
        atByte("control character in a string", controlCharacter.indexOf('\t')));
    // The 0 is a complete number, so the parser stops at the 1 and expects the object to go on or
    // end. The quoted key and the colon take 10 bytes and the 0 one more, which gives the 11.
    const QByteArray leadingZero = document(atItem({ { "sort_id", "01" } }));
    refused("leading zero", leadingZero, QString(),
        atByte("expected ',' or '}'", leadingZero.indexOf("\"sort_id\":01") + 11));
    // The error is at the byte after the point, where a digit would have to be: 10 bytes for key
    // and colon plus 2 for "1." make 12.
    const QByteArray bareFraction = document(atItem({ { "sort_id", "1." } }));
    refused("fraction without digits", bareFraction, QString(),
        atByte("invalid number", bareFraction.indexOf("\"sort_id\":1.") + 12));
}

void TestCatalogueDecoder::documents()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, errorPath);
    QFETCH(QString, errorMessage);
    QFETCH(HomeData, expected);

    const DecodeResult result = CatalogueDecoder::decode(body);
    if (errorMessage.isEmpty()) {
        const auto *home = std::get_if<HomeData>(&result);
        QVERIFY2(home, qPrintable(failure(result)));
        QCOMPARE(*home, expected);
    } else {
        const auto *error = std::get_if<DecodingError>(&result);
        QVERIFY2(error, "the body decoded");
        // Path and message are compared separately, so an error with the right wording but
        // reported for the wrong field still fails.
        QCOMPARE(error->path, errorPath);
        QCOMPARE(error->message, errorMessage);
    }
}

// Each row writes one literal into one integer field of the document. Values at the edges of a
// range come in pairs, the last one accepted and the first one refused.
void TestCatalogueDecoder::integerFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("errorMessage"); // empty: the value decodes to `expected`

    const QString bits16 = u"integer out of range for 16 bits"_s;
    const QString bits64 = u"integer out of range for 64 bits"_s;
    const QString fractional = u"expected an integer, found a fractional number"_s;
    const QString inexact = u"number with a fraction or exponent is beyond 2^53 and not exact"_s;
    const qint64 max64 = std::numeric_limits<qint64>::max();
    const qint64 min64 = std::numeric_limits<qint64>::min();
    // 2^53 is 9007199254740992. Up to this size a double holds every whole number exactly; above
    // it some are rounded to a neighbour.
    const qint64 exactLimit = qint64(1) << 53;

    QTest::newRow("category id 16-bit max")
        << QByteArray("category.id") << QByteArray("32767") << qint64(32767) << QString();
    QTest::newRow("category id 16-bit min")
        << QByteArray("category.id") << QByteArray("-32768") << qint64(-32768) << QString();
    QTest::newRow("category id above 16 bits")
        << QByteArray("category.id") << QByteArray("32768") << qint64(0) << bits16;
    QTest::newRow("category id below 16 bits")
        << QByteArray("category.id") << QByteArray("-32769") << qint64(0) << bits16;
    QTest::newRow("category id 40000")
        << QByteArray("category.id") << QByteArray("40000") << qint64(0) << bits16;
    // Too large for 64 bits as well, but the message must name the width of the field, which is
    // 16.
    QTest::newRow("category id beyond 64 bits")
        << QByteArray("category.id") << QByteArray("99999999999999999999") << qint64(0) << bits16;
    // A whole number written with an exponent gets the same range check: 1e5 is 100000, above
    // 32767.
    QTest::newRow("category id 1e5") << QByteArray("category.id") << QByteArray("1e5") << qint64(0) << bits16;
    // The same 40000 is refused for the category id, so the range must be chosen field by field.
    QTest::newRow("rank 40000") << QByteArray("rank") << QByteArray("40000") << qint64(40000) << QString();
    QTest::newRow("rank 64-bit min") << QByteArray("rank") << QByteArray("-9223372036854775808") << min64
                                     << QString();
    // Far beyond 2^53, yet accepted to the last digit, because the limit on exactness applies only
    // to numbers with a fraction or exponent. Reading this literal as a double would round it.
    QTest::newRow("sort_id 64-bit max")
        << QByteArray("sort_id") << QByteArray("9223372036854775807") << max64 << QString();
    QTest::newRow("sort_id above 64 bits")
        << QByteArray("sort_id") << QByteArray("9223372036854775808") << qint64(0) << bits64;
    QTest::newRow("sort_id below 64 bits")
        << QByteArray("sort_id") << QByteArray("-9223372036854775809") << qint64(0) << bits64;
    QTest::newRow("sort_id 2^64") << QByteArray("sort_id") << QByteArray("18446744073709551616") << qint64(0)
                                  << bits64;
    QTest::newRow("type_id 1.0") << QByteArray("type_id") << QByteArray("1.0") << qint64(1) << QString();
    QTest::newRow("type_id 1e3") << QByteArray("type_id") << QByteArray("1e3") << qint64(1000) << QString();
    // What counts is the value, not the spelling: 12.50E+1 is 125 and, in the next row, 0.05e2 is
    // 5. Both are whole numbers although the digits before the exponent have a fraction.
    QTest::newRow("type_id 12.50E+1")
        << QByteArray("type_id") << QByteArray("12.50E+1") << qint64(125) << QString();
    QTest::newRow("type_id 0.05e2") << QByteArray("type_id") << QByteArray("0.05e2") << qint64(5)
                                    << QString();
    // Negative zero is read as plain 0, with or without a fraction.
    QTest::newRow("type_id -0") << QByteArray("type_id") << QByteArray("-0") << qint64(0) << QString();
    QTest::newRow("type_id -0.0") << QByteArray("type_id") << QByteArray("-0.0") << qint64(0) << QString();
    QTest::newRow("type_id 2^53 with fraction")
        << QByteArray("type_id") << QByteArray("9007199254740992.0") << exactLimit << QString();
    QTest::newRow("type_id -2^53 with exponent")
        << QByteArray("type_id") << QByteArray("-9.007199254740992e15") << -exactLimit << QString();
    // As a double this would round to 2^53 and decode to a number that is off by one, so it is
    // refused instead.
    QTest::newRow("type_id 2^53+1 with fraction")
        << QByteArray("type_id") << QByteArray("9007199254740993.0") << qint64(0) << inexact;
    // 1e18 would fit into 64 bits, but it has an exponent and exceeds 2^53, which is enough to
    // refuse it. In the next row 1e400 is too large even for a double and gets the same message.
    QTest::newRow("type_id 1e18") << QByteArray("type_id") << QByteArray("1e18") << qint64(0) << inexact;
    QTest::newRow("type_id 1e400") << QByteArray("type_id") << QByteArray("1e400") << qint64(0) << inexact;
    QTest::newRow("type_id 1.5") << QByteArray("type_id") << QByteArray("1.5") << qint64(0) << fractional;
    QTest::newRow("type_id 1e-1") << QByteArray("type_id") << QByteArray("1e-1") << qint64(0) << fractional;
    // A double would round this to exactly 1, so looking at the converted value is not enough to
    // notice the fraction.
    QTest::newRow("type_id fraction beyond double precision")
        << QByteArray("type_id") << QByteArray("1.0000000000000000001") << qint64(0) << fractional;
    QTest::newRow("item id as a string")
        << QByteArray("id") << QByteArray(R"("5")") << qint64(0) << u"expected an integer, found a string"_s;
    QTest::newRow("item id as a bool")
        << QByteArray("id") << QByteArray("true") << qint64(0) << u"expected an integer, found a bool"_s;
    QTest::newRow("item id as an object")
        << QByteArray("id") << QByteArray("{}") << qint64(0) << u"expected an integer, found an object"_s;
}

void TestCatalogueDecoder::integerFields()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, literal);
    QFETCH(qint64, expected);
    QFETCH(QString, errorMessage);

    Changes changes;
    QString path;
    // Reads the tested field back from the records. Widening to qint64 lets one column of expected
    // values serve the 16-bit id as well.
    std::function<qint64(const HomeData &)> decodedValue;
    // This lambda and the next are captured by reference in decodedValue, so they have to stay in
    // the same scope as it.
    const auto detail = [](const HomeData &home) { return home.data[1].categories[1].category; };
    const auto item = [](const HomeData &home) { return home.data[1].categories[1].audio_stories[1]; };
    if (field == "type_id") {
        changes.type = { { field, literal } };
        path = typePath + u"type_id"_s;
        decodedValue = [](const HomeData &home) { return home.data[1].type_id; };
    } else if (field == "category.id") {
        // "category.id" exists only in the table, to tell this field from the item's id; in the
        // JSON both keys are "id".
        changes.detail = { { "id", literal } };
        path = detailPath + u"id"_s;
        decodedValue = [&](const HomeData &home) { return qint64(detail(home).id); };
    } else if (field == "rank") {
        changes.detail = { { field, literal } };
        path = detailPath + u"rank"_s;
        decodedValue = [&](const HomeData &home) { return detail(home).rank; };
    } else if (field == "id") {
        changes.item = { { field, literal } };
        path = itemPath + u"id"_s;
        decodedValue = [&](const HomeData &home) { return item(home).id; };
    } else {
        // Stops a row with a misspelt field name here, instead of letting it test sort_id by
        // accident.
        QVERIFY(field == "sort_id");
        changes.item = { { field, literal } };
        path = itemPath + u"sort_id"_s;
        decodedValue = [&](const HomeData &home) { return item(home).sortID; };
    }

    const DecodeResult result = CatalogueDecoder::decode(document(changes));
    if (errorMessage.isEmpty()) {
        const auto *home = std::get_if<HomeData>(&result);
        QVERIFY2(home, qPrintable(failure(result)));
        QCOMPARE(decodedValue(*home), expected);
    } else {
        const auto *error = std::get_if<DecodingError>(&result);
        QVERIFY2(error, "the body decoded");
        // In a refused row `expected` is a mere filler and is not looked at; the path shows that
        // the error belongs to the changed field.
        QCOMPARE(error->path, path);
        QCOMPARE(error->message, errorMessage);
    }
}

void TestCatalogueDecoder::bodySizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("accepted");

    // The limit itself is still allowed; only a body larger than it is refused.
    QTest::newRow("at the limit") << CatalogueDecoder::maximumBodySize << true;
    QTest::newRow("one byte over") << CatalogueDecoder::maximumBodySize + 1 << false;
}

// A valid document padded with whitespace, so that its size is all that can be wrong.
void TestCatalogueDecoder::bodySizeLimit()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, accepted);

    QByteArray body = document();
    // Fills the new bytes with spaces. Whitespace after the document is valid, so the body stays
    // decodable at any size up to the limit.
    body.resize(size, ' ');
    const DecodeResult result = CatalogueDecoder::decode(body);
    if (accepted) {
        QVERIFY(std::holds_alternative<HomeData>(result));
    } else {
        const auto *error = std::get_if<DecodingError>(&result);
        QVERIFY(error);
        // The sizes are written out as digits on purpose: 64 * 1024 * 1024 is 67108864, and the
        // body is one byte longer. Changing the decoder's limit means changing this text too.
        QCOMPARE(error->toString(), u"body of 67108865 bytes is larger than the limit of 67108864 bytes"_s);
    }
}

void TestCatalogueDecoder::errorText()
{
    // The outer parentheses keep the preprocessor from splitting the braced list at its comma into
    // extra macro arguments.
    QCOMPARE((DecodingError { u"data[0].type_id"_s, u"required key is missing"_s }.toString()),
        u"data[0].type_id: required key is missing"_s);
    // Without a path the message stands alone, with no colon in front of it.
    QCOMPARE((DecodingError { QString(), u"body is empty"_s }.toString()), u"body is empty"_s);
}

// The decoder is called directly and needs no window, so the variant without a GUI application is
// enough.
QTEST_GUILESS_MAIN(TestCatalogueDecoder)
#include "tst_cataloguedecoder.moc"
