/*
 * Turns a body of JSON bytes into filled records or into one error with a message and a key path.
 * decode checks size, then UTF-8, then lets a Reader walk the body; the later steps rely on the
 * earlier checks. The Reader's methods share one cursor, m_pos: a read or scan starts on the first
 * byte of its value or token and, on success, leaves the cursor just past it. The first failure is
 * stored and passed up as false. When that failure concerns a value's shape, a second Reader
 * checks the syntax of the whole body before the error is chosen.
 */
#include "catalogue/CatalogueDecoder.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

// A strict reader that walks the bytes once and fills the records as it goes.
// QJsonDocument is not used: it stores every integral number that fits 64 bits as an
// integer (1e18, 1.0 and a clamped -9223372036854775809 all come back as qint64), so it
// cannot tell the exact integers the document requires from rounded ones.

QString DecodingError::toString() const
{
    // Errors about the body as a whole have an empty path and show the message alone; others read
    // like "data[0].type_id: required key is missing".
    return path.isEmpty() ? message : path + u": "_s + message;
}

namespace {

// A key path as a chain of stack frames; turned into text only when an error is reported.
struct PathNode {
    // Points into a caller's stack frame, so a node must not be kept after the call it was passed
    // to. pathText copies the names into a QString while those frames still exist.
    const PathNode *parent = nullptr;
    QLatin1StringView key; // empty for an array element
    // Stays -1 for a node reached by key; zero or more marks an array element.
    qsizetype index = -1;
};

QString pathText(const PathNode &node)
{
    // The root adds no text, which is why the first key gets no leading dot. Root, key "data",
    // index 3, key "categories" gives "data[3].categories".
    if (!node.parent)
        return {};
    QString text = pathText(*node.parent);
    if (node.index >= 0) {
        text += u'[' + QString::number(node.index) + u']';
    } else {
        if (!text.isEmpty())
            text += u'.';
        text += node.key;
    }
    return text;
}

constexpr bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes a string can hold without a closer look: not '"', not '\\', not a control character.
constexpr std::array<bool, 256> plainStringBytes = [] {
    // Bytes from 0x80 up are true as well: decode has already checked the UTF-8, so multi-byte
    // characters can pass through unexamined.
    std::array<bool, 256> table {};
    for (int byte = 0x20; byte < 256; ++byte)
        table[byte] = byte != '"' && byte != '\\';
    return table;
}();

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the four hex digits after "\u"; p points at the backslash.
bool readUnicodeEscape(const char *p, const char *end, char32_t &unit)
{
    // The length test comes first, so p[0] to p[5] are readable below. On failure `unit` may hold
    // a partial value and must not be used.
    if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
        return false;
    unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0)
            return false;
        unit = unit * 16 + char32_t(digit);
    }
    return true;
}

constexpr bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string &out, char32_t codePoint)
{
    // The branches follow the UTF-8 length limits: the lead byte takes the top bits and each
    // further byte takes six. U+20AC falls in the third branch and becomes E2 82 AC. Surrogates
    // are not tested here; the caller joins a pair before calling.
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// above U+10FFFF included); only called once the fast check has failed.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const uchar lead = data[i];
        int length = 0;
        char32_t minimum = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // 0xC0 and 0xC1 are left out of the range because they could only begin overlong
            // forms. For longer sequences `minimum` does that work.
            length = 2, minimum = 0x80, codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, minimum = 0x800, codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, minimum = 0x10000, codePoint = lead & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the body is reported at its lead byte, and the loop
        // below cannot read past the end.
        if (size - i < length)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
            codePoint = (codePoint << 6) | (data[i + k] & 0x3F);
        }
        // Catches what the lead byte alone cannot show: E0 80 80 decodes to 0, below 0x800; ED A0
        // 80 decodes to the surrogate 0xD800; F4 90 80 80 decodes to 0x110000.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

// Marks a stretch of the body without copying it. The bytes are still raw; `escaped` tells
// unescaped() whether it has to resolve anything.
struct StringToken {
    const char *begin = nullptr; // after the opening quote
    const char *end = nullptr; // at the closing quote
    bool escaped = false;
};

// The parts of a number as written, viewing the body. "-12.50e3" gives negative, integral "12",
// fraction "50", exponent 3 and plain false; toInteger makes -12500 of it.
struct NumberToken {
    bool negative = false;
    QByteArrayView integral; // digits before the point
    QByteArrayView fraction; // digits after the point
    bool plain = true; // written without a fraction or an exponent
    qint64 exponent = 0; // saturated, far beyond any meaningful value
};

// readInteger turns each failure into its own message. Inexact also covers numbers that are whole
// but too large for their form: 1e16 is refused, while 10000000000000000 in plain digits is Ok.
enum class IntegerStatus { Ok, Fractional, Inexact, OutOfRange };

// The exact value of a number token as a 64-bit integer. Plain digits take the whole
// 64-bit range; forms with a fraction or an exponent are accepted only for integral
// values of magnitude up to 2^53, where a double producer could not have rounded them.
IntegerStatus toInteger(const NumberToken &number, qint64 &out)
{
    if (number.plain) {
        // scanNumber allows no leading zeros, so the length is the number of significant digits.
        // Nineteen digits stay below 2^64, so the sum below cannot wrap before it is compared with
        // the limit.
        if (number.integral.size() > 19)
            return IntegerStatus::OutOfRange;
        quint64 magnitude = 0;
        for (const char digit : number.integral)
            magnitude = magnitude * 10 + quint64(digit - '0');
        // The negative side reaches one further: -9223372036854775808 is accepted,
        // 9223372036854775808 is not.
        const quint64 limit = number.negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
        if (magnitude > limit)
            return IntegerStatus::OutOfRange;
        // Subtracting in unsigned arithmetic avoids negating 2^63 as a signed value, which would
        // overflow.
        out = number.negative ? qint64(0 - magnitude) : qint64(magnitude);
        return IntegerStatus::Ok;
    }

    // Value = (integral digits followed by fraction digits) * 10^scale, computed on the
    // digits themselves so that no rounding hides a fraction.
    QByteArrayView integral = number.integral;
    QByteArrayView fraction = number.fraction;
    // Moving the point behind the last fraction digit costs one power of ten per digit: 1.50e1 is
    // 150 with scale -1. Dropping the trailing zero then makes it 15 with scale 0, which is an
    // integer.
    qint64 scale = number.exponent - fraction.size();
    while (!fraction.isEmpty() && fraction.back() == '0') {
        fraction.chop(1);
        ++scale;
    }
    // Zeros at the end of the integral part are trailing only when no fraction digits follow. In
    // 10.5 the zero lies inside the digits 105 and has to stay. 1200e-2 does lose both zeros and
    // becomes 12 with scale 0.
    if (fraction.isEmpty()) {
        while (!integral.isEmpty() && integral.back() == '0') {
            integral.chop(1);
            ++scale;
        }
    }
    // Leading zeros go so that digitCount counts significant digits. They can run on into the
    // fraction: 0.0012e4 is left with "12" and scale 0.
    while (!integral.isEmpty() && integral.front() == '0')
        integral = integral.sliced(1);
    if (integral.isEmpty()) {
        while (!fraction.isEmpty() && fraction.front() == '0')
            fraction = fraction.sliced(1);
    }
    const qint64 digitCount = integral.size() + fraction.size();
    // All digits were zeros, so the value is 0 whatever the exponent or sign: 0.0e5 and -0.0 both
    // end here.
    if (digitCount == 0) {
        out = 0;
        return IntegerStatus::Ok;
    }
    // The last remaining digit is not zero, so a negative scale means a real fraction: 1.5 is 15
    // with scale -1.
    if (scale < 0)
        return IntegerStatus::Fractional;
    constexpr quint64 exactLimit = quint64(1) << 53; // 9007199254740992: 16 digits
    // Tested before any arithmetic. It keeps the magnitude below 10^16, which fits 64 bits, and it
    // bounds the loop that multiplies by ten, which a huge exponent would otherwise keep running.
    if (digitCount + scale > 16)
        return IntegerStatus::Inexact;
    quint64 magnitude = 0;
    for (const char digit : integral)
        magnitude = magnitude * 10 + quint64(digit - '0');
    for (const char digit : fraction)
        magnitude = magnitude * 10 + quint64(digit - '0');
    for (qint64 i = 0; i < scale; ++i)
        magnitude *= 10;
    // Sixteen digits can still exceed the limit: 9007199254740993.0 stops here, 9007199254740992.0
    // passes.
    if (magnitude > exactLimit)
        return IntegerStatus::Inexact;
    out = number.negative ? -qint64(magnitude) : qint64(magnitude);
    return IntegerStatus::Ok;
}

constexpr quint32 allFields(int count)
{
    // A mask with the lowest `count` bits set, one for each key: 3 gives 0b111. `count` must stay
    // below 32, since a shift by the full width is undefined.
    return (quint32(1) << count) - 1;
}

// One pass over one body. It keeps pointers into the bytes, so the body must outlive it, and the
// cursor is not rewound, so a second pass needs a new Reader. After a false result the cursor may
// be in the middle of a value; callers return at once and do not read on.
class Reader {
public:
    explicit Reader(QByteArrayView body)
        : m_begin(body.data())
        , m_pos(body.data())
        , m_end(body.data() + body.size())
    {
    }

    bool readDocument(HomeData &home);
    // Checks the body as plain JSON, so that a broken body is reported as such even when
    // the reader stopped earlier at a value of the wrong shape.
    bool validateDocument();

    [[nodiscard]] bool failedOnSyntax() const { return m_failedOnSyntax; }
    // Moves the error out, so it is meant to be called once, after a failed pass.
    [[nodiscard]] DecodingError takeError() { return std::move(m_error); }

private:
    bool readType(const PathNode &at, TypeData &type);
    bool readCategory(const PathNode &at, CategoryData &category);
    bool readCategoryDetail(const PathNode &at, CategoryDetailData &detail);
    bool readAudioStory(const PathNode &at, AudioStoryData &story);

    // `depth` is the level of the object itself and serves to give skipped values their level. Bit
    // i of `required` belongs to keys[i].
    template <std::size_t N, typename Read>
    bool readObject(int depth, const PathNode &at, const std::array<QLatin1StringView, N> &keys,
        quint32 required, Read &&read);
    template <typename Read> bool readArray(const PathNode &at, Read &&read);

    bool readBool(const PathNode &at, bool &out);
    bool readString(const PathNode &at, QString &out);
    bool readOptionalString(const PathNode &at, std::optional<QString> &out);
    template <typename Int> bool readInteger(const PathNode &at, Int &out);

    bool beginDocument();
    bool endDocument();
    bool skipValue(int depth);
    bool scanString(StringToken &token);
    bool scanEscape();
    bool scanNumber(NumberToken &number);
    bool scanLiteral(QLatin1StringView literal);
    QByteArrayView unescaped(const StringToken &token);
    QString text(const StringToken &token);

    void skipSpace()
    {
        while (m_pos < m_end && isSpace(*m_pos))
            ++m_pos;
    }
    bool atEnd() const { return m_pos == m_end; }
    bool isAt(char c) const { return m_pos < m_end && *m_pos == c; }

    // Setting the flag tells decode that this error already describes the body, so no validation
    // pass follows.
    bool bodyError(const QString &message)
    {
        m_error = { QString(), message };
        m_failedOnSyntax = true;
        return false;
    }
    // The offset is taken from the cursor, so m_pos must be on the offending byte when this is
    // called. It counts from zero and includes a byte order mark.
    bool syntaxError(QLatin1StringView what)
    {
        return bodyError(u"invalid JSON at byte %1: %2"_s.arg(m_pos - m_begin).arg(what));
    }
    bool valueError(const PathNode &at, const QString &message)
    {
        // The path text is built here because the nodes it is read from disappear as the calls
        // return.
        m_error = { pathText(at), message };
        m_failedOnSyntax = false;
        return false;
    }
    bool typeError(const PathNode &at, QLatin1StringView expected);

    const char *m_begin;
    const char *m_pos;
    const char *m_end;
    std::string m_scratch; // reused for strings with escapes
    DecodingError m_error;
    bool m_failedOnSyntax = false;
};

bool Reader::typeError(const PathNode &at, QLatin1StringView expected)
{
    // Judges by the first byte alone, so the cursor must not be at the end. For a byte that can
    // start no JSON value the text stays "invalid JSON", and the validation pass in decode then
    // replaces this error with one about the body.
    QLatin1StringView found = "invalid JSON"_L1;
    switch (*m_pos) {
    case '{':
        found = "an object"_L1;
        break;
    case '[':
        found = "an array"_L1;
        break;
    case '"':
        found = "a string"_L1;
        break;
    case 't':
    case 'f':
        found = "a bool"_L1;
        break;
    case 'n':
        found = "null"_L1;
        break;
    default:
        if (*m_pos == '-' || isDigit(*m_pos))
            found = "a number"_L1;
    }
    return valueError(at, u"expected %1, found %2"_s.arg(expected, found));
}

bool Reader::beginDocument()
{
    // A UTF-8 byte order mark is accepted here and nowhere else between tokens, because isSpace
    // does not include it.
    if (m_end - m_pos >= 3 && std::memcmp(m_pos, "\xEF\xBB\xBF", 3) == 0)
        m_pos += 3;
    skipSpace();
    // A body of nothing but white space counts as empty too. Success means there is a byte at
    // m_pos, which the callers read without a further check.
    if (atEnd())
        return bodyError(u"body is empty"_s);
    return true;
}

bool Reader::endDocument()
{
    skipSpace();
    if (!atEnd())
        return bodyError(u"garbage after the document at byte %1"_s.arg(m_pos - m_begin));
    return true;
}

bool Reader::validateDocument()
{
    // The root has level 1, as in readDocument. Any kind of JSON value passes as the root here,
    // because this pass judges syntax, not shape.
    return beginDocument() && skipValue(1) && endDocument();
}

bool Reader::readDocument(HomeData &home)
{
    if (!beginDocument())
        return false;
    if (*m_pos != '{') {
        // The syntax flag stays false, so decode still validates the body: "[1]" keeps this error,
        // while "[1" is reported as broken JSON.
        m_error = { QString(), u"root is not an object"_s };
        return false;
    }
    static constexpr std::array keys { "status"_L1, "data"_L1 };
    const PathNode root;
    // Keys may come in any order; `field` is the key's position in `keys`. Each array element is
    // appended first and then filled in place, so a failure can leave a half-filled record, which
    // decode drops together with `home`.
    const bool ok = readObject(1, root, keys, allFields(2), [&](int field, const PathNode &path) {
        if (field == 0)
            return readBool(path, home.status);
        return readArray(
            path, [&](const PathNode &element) { return readType(element, home.data.emplace_back()); });
    });
    return ok && endDocument();
}

bool Reader::readType(const PathNode &at, TypeData &type)
{
    static constexpr std::array keys { "type_id"_L1, "type_name"_L1, "categories"_L1 };
    // Level 3, because the root object is 1 and the "data" array is 2. A wrong number would shift
    // the nesting limit for unknown keys inside a type.
    return readObject(3, at, keys, allFields(3), [&](int field, const PathNode &path) {
        // The case numbers are positions in `keys`, and default stands for the last one.
        // Reordering the keys means reordering the cases.
        switch (field) {
        case 0:
            return readInteger(path, type.type_id);
        case 1:
            return readString(path, type.type_name);
        default:
            return readArray(path, [&](const PathNode &element) {
                return readCategory(element, type.categories.emplace_back());
            });
        }
    });
}

bool Reader::readCategory(const PathNode &at, CategoryData &category)
{
    static constexpr std::array keys { "category"_L1, "audio_stories"_L1 };
    // Level 5: the "categories" array around it is level 4.
    return readObject(5, at, keys, allFields(2), [&](int field, const PathNode &path) {
        if (field == 0)
            return readCategoryDetail(path, category.category);
        return readArray(path, [&](const PathNode &element) {
            return readAudioStory(element, category.audio_stories.emplace_back());
        });
    });
}

bool Reader::readCategoryDetail(const PathNode &at, CategoryDetailData &detail)
{
    static constexpr std::array keys { "id"_L1, "title"_L1, "image"_L1, "rank"_L1 };
    // Level 6, one below the category, since no array lies between them.
    return readObject(6, at, keys, allFields(4), [&](int field, const PathNode &path) {
        switch (field) {
        case 0:
            return readInteger(path, detail.id);
        case 1:
            return readString(path, detail.title);
        case 2:
            return readString(path, detail.image);
        default:
            return readInteger(path, detail.rank);
        }
    });
}

bool Reader::readAudioStory(const PathNode &at, AudioStoryData &story)
{
    static constexpr std::array keys { "id"_L1, "title"_L1, "image"_L1, "male_file"_L1, "female_file"_L1,
        "male_duration"_L1, "female_duration"_L1, "male_audio_url"_L1, "female_audio_url"_L1, "sort_id"_L1 };
    // Bit i stands for keys[i], so bits 0, 1, 2 and 9 are set. The six keys between them may be
    // absent or null, which is why they go through readOptionalString. Adding or moving a key
    // changes this mask as well as the cases.
    constexpr quint32 required = 0b1000000111; // id, title, image, sort_id
    return readObject(7, at, keys, required, [&](int field, const PathNode &path) {
        switch (field) {
        case 0:
            return readInteger(path, story.id);
        case 1:
            return readString(path, story.title);
        case 2:
            return readString(path, story.image);
        case 3:
            return readOptionalString(path, story.maleFile);
        case 4:
            return readOptionalString(path, story.femaleFile);
        case 5:
            return readOptionalString(path, story.maleDuration);
        case 6:
            return readOptionalString(path, story.femaleDuration);
        case 7:
            return readOptionalString(path, story.maleAudioURL);
        case 8:
            return readOptionalString(path, story.femaleAudioURL);
        default:
            return readInteger(path, story.sortID);
        }
    });
}

// Reads an object whose known keys are `keys`; `read(field, path)` consumes the value of
// a known key, unknown keys are skipped. A repeated known key is refused rather than
// letting one of two differing values win silently.
template <std::size_t N, typename Read>
bool Reader::readObject(int depth, const PathNode &at, const std::array<QLatin1StringView, N> &keys,
    quint32 required, Read &&read)
{
    // `seen` and `required` have 32 bits, one per key.
    static_assert(N <= 32);
    if (*m_pos != '{')
        return typeError(at, "an object"_L1);
    ++m_pos;
    skipSpace();
    quint32 seen = 0;
    if (isAt('}')) {
        ++m_pos;
    } else {
        for (;;) {
            skipSpace();
            if (!isAt('"'))
                return syntaxError("expected a key"_L1);
            StringToken keyToken;
            if (!scanString(keyToken))
                return false;
            const QByteArrayView key = unescaped(keyToken);
            int field = -1;
            for (std::size_t i = 0; i < N; ++i) {
                if (keys[i] == QLatin1StringView(key)) {
                    field = int(i);
                    break;
                }
            }
            skipSpace();
            if (!isAt(':'))
                return syntaxError("expected ':'"_L1);
            ++m_pos;
            skipSpace();
            // The value readers look at *m_pos without a bounds check; this test makes that
            // possible.
            if (atEnd())
                return syntaxError("unexpected end of the body"_L1);
            if (field < 0) {
                // Unknown keys are not recorded in `seen`, so they may repeat. Their values still
                // have to be valid JSON within the nesting limit.
                if (!skipValue(depth + 1))
                    return false;
            } else {
                const PathNode path { &at, keys[field] };
                const quint32 bit = quint32(1) << field;
                if (seen & bit)
                    return valueError(path, u"duplicate key"_s);
                seen |= bit;
                // The first byte is enough to choose this message. If the word turns out not to be
                // null, as in "nope", the validation pass reports the bad literal instead.
                if ((required & bit) && *m_pos == 'n')
                    return valueError(path, u"required key is null"_s);
                if (!read(field, path))
                    return false;
            }
            skipSpace();
            if (isAt(',')) {
                ++m_pos;
                // The loop goes back to demand a key, so a comma before the closing brace is
                // refused.
                continue;
            }
            if (isAt('}')) {
                ++m_pos;
                break;
            }
            return syntaxError("expected ',' or '}'"_L1);
        }
    }
    // Checked after the closing brace, since keys may come in any order. The lowest missing bit is
    // reported: a story with only id and image leaves 0b1000000010, whose lowest bit is 1, so the
    // error names "title".
    if (const quint32 missing = required & ~seen)
        return valueError(PathNode { &at, keys[std::countr_zero(missing)] }, u"required key is missing"_s);
    return true;
}

template <typename Read> bool Reader::readArray(const PathNode &at, Read &&read)
{
    if (*m_pos != '[')
        return typeError(at, "an array"_L1);
    ++m_pos;
    skipSpace();
    if (isAt(']')) {
        ++m_pos;
        return true;
    }
    for (qsizetype index = 0;; ++index) {
        skipSpace();
        // As in readObject, the element reader needs a byte at m_pos.
        if (atEnd())
            return syntaxError("unexpected end of the body"_L1);
        // The temporary node lives until the call returns, long enough for any error path built
        // inside it.
        if (!read(PathNode { &at, {}, index }))
            return false;
        skipSpace();
        if (isAt(',')) {
            ++m_pos;
            // After a comma another element must follow. In "[{},]" the element reader meets ']'
            // and fails, and validation then reports an unexpected character.
            continue;
        }
        if (isAt(']')) {
            ++m_pos;
            return true;
        }
        return syntaxError("expected ',' or ']'"_L1);
    }
}

bool Reader::readBool(const PathNode &at, bool &out)
{
    if (*m_pos == 't') {
        // Set before the whole word is checked; if the word is wrong the method returns false and
        // the value is not used.
        out = true;
        return scanLiteral("true"_L1);
    }
    if (*m_pos == 'f') {
        out = false;
        return scanLiteral("false"_L1);
    }
    return typeError(at, "a bool"_L1);
}

bool Reader::readString(const PathNode &at, QString &out)
{
    if (*m_pos != '"')
        return typeError(at, "a string"_L1);
    StringToken token;
    if (!scanString(token))
        return false;
    out = text(token);
    return true;
}

bool Reader::readOptionalString(const PathNode &at, std::optional<QString> &out)
{
    // Null is a valid value here and clears the field, while an empty string "" is stored as a
    // present but empty text.
    if (*m_pos == 'n') {
        out.reset();
        return scanLiteral("null"_L1);
    }
    if (*m_pos != '"')
        return typeError(at, "a string or null"_L1);
    StringToken token;
    if (!scanString(token))
        return false;
    out = text(token);
    return true;
}

template <typename Int> bool Reader::readInteger(const PathNode &at, Int &out)
{
    // scanNumber reads its first byte unchecked and expects a minus or a digit there, so other
    // values are turned away first.
    if (*m_pos != '-' && !isDigit(*m_pos))
        return typeError(at, "an integer"_L1);
    NumberToken number;
    if (!scanNumber(number))
        return false;
    const auto outOfRange
        = [&] { return valueError(at, u"integer out of range for %1 bits"_s.arg(sizeof(Int) * 8)); };
    qint64 value = 0;
    switch (toInteger(number, value)) {
    case IntegerStatus::Ok:
        break;
    case IntegerStatus::Fractional:
        return valueError(at, u"expected an integer, found a fractional number"_s);
    case IntegerStatus::Inexact:
        return valueError(at, u"number with a fraction or exponent is beyond 2^53 and not exact"_s);
    case IntegerStatus::OutOfRange:
        return outOfRange();
    }
    // toInteger works in 64 bits, so narrower fields need their own range check: for a 32-bit Int,
    // 2147483648 is a valid qint64 but is refused here instead of being cut off by the cast.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return outOfRange();
    out = Int(value);
    return true;
}

// Skips any value, checking its syntax; `depth` is the level a container opened here has.
// The recursion is bounded by maximumNestingDepth.
bool Reader::skipValue(int depth)
{
    switch (*m_pos) {
    case '{':
    case '[': {
        // Tested before going deeper, so a body of endless opening brackets cannot exhaust the
        // stack. Strings, numbers and literals add no level. Being a body error, it is not
        // followed by a validation pass.
        if (depth > CatalogueDecoder::maximumNestingDepth) {
            return bodyError(
                u"nesting deeper than %1 levels at byte %2"_s.arg(CatalogueDecoder::maximumNestingDepth)
                    .arg(m_pos - m_begin));
        }
        const bool isObject = *m_pos == '{';
        // One loop serves both kinds of container; an object differs in its closing byte and in
        // the key and colon before each value.
        const char close = isObject ? '}' : ']';
        ++m_pos;
        skipSpace();
        if (isAt(close)) {
            ++m_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            if (isObject) {
                if (!isAt('"'))
                    return syntaxError("expected a key"_L1);
                StringToken key;
                if (!scanString(key))
                    return false;
                skipSpace();
                if (!isAt(':'))
                    return syntaxError("expected ':'"_L1);
                ++m_pos;
                skipSpace();
            }
            if (atEnd())
                return syntaxError("unexpected end of the body"_L1);
            // The value must begin right here, so a closing bracket after a comma ends in
            // "unexpected character".
            if (!skipValue(depth + 1))
                return false;
            skipSpace();
            if (isAt(',')) {
                ++m_pos;
                continue;
            }
            if (isAt(close)) {
                ++m_pos;
                return true;
            }
            return syntaxError(isObject ? "expected ',' or '}'"_L1 : "expected ',' or ']'"_L1);
        }
    }
    case '"': {
        // The token is thrown away; the scan is done for its checks and to move the cursor.
        StringToken token;
        return scanString(token);
    }
    case 't':
        return scanLiteral("true"_L1);
    case 'f':
        return scanLiteral("false"_L1);
    case 'n':
        return scanLiteral("null"_L1);
    default:
        if (*m_pos == '-' || isDigit(*m_pos)) {
            NumberToken number;
            return scanNumber(number);
        }
        return syntaxError("unexpected character"_L1);
    }
}

// The body is known to be valid UTF-8, so only quotes, escapes and control characters
// need a look here.
bool Reader::scanString(StringToken &token)
{
    // Steps over the opening quote, which the caller has already seen.
    ++m_pos;
    token.begin = m_pos;
    token.escaped = false;
    for (;;) {
        // The cast matters: where char is signed, bytes from 0x80 up would give a negative index.
        while (m_pos < m_end && plainStringBytes[uchar(*m_pos)])
            ++m_pos;
        if (atEnd())
            return syntaxError("unterminated string"_L1);
        if (*m_pos == '"')
            break;
        if (*m_pos == '\\') {
            token.escaped = true;
            if (!scanEscape())
                return false;
            // scanEscape has consumed the whole escape, so the quote in \" is not taken for the
            // end of the string.
            continue;
        }
        return syntaxError("control character in a string"_L1);
    }
    token.end = m_pos;
    ++m_pos;
    return true;
}

bool Reader::scanEscape()
{
    // A backslash as the last byte of the body has nothing after it to look at.
    if (m_end - m_pos < 2)
        return syntaxError("unterminated string"_L1);
    // The cursor moves only once the escape is accepted, so an error gives the position of its
    // backslash.
    switch (m_pos[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        m_pos += 2;
        return true;
    case 'u':
        break;
    default:
        return syntaxError("invalid escape sequence"_L1);
    }
    char32_t unit = 0;
    if (!readUnicodeEscape(m_pos, m_end, unit))
        return syntaxError("invalid \\u escape"_L1);
    // Strings must stay valid Unicode: a surrogate only as a high-low pair.
    if (isHighSurrogate(unit)) {
        char32_t low = 0;
        if (!readUnicodeEscape(m_pos + 6, m_end, low) || !isLowSurrogate(low))
            return syntaxError("unpaired surrogate in a \\u escape"_L1);
        m_pos += 12;
        return true;
    }
    if (isLowSurrogate(unit))
        return syntaxError("unpaired surrogate in a \\u escape"_L1);
    m_pos += 6;
    return true;
}

bool Reader::scanNumber(NumberToken &number)
{
    const char *p = m_pos;
    // Scanning runs on the local p, and m_pos is moved either here, to the byte that broke the
    // number, or at the end on success. For "-x" the error points at the x.
    auto fail = [&] {
        m_pos = p;
        return syntaxError("invalid number"_L1);
    };
    number.negative = *p == '-';
    if (number.negative)
        ++p;
    const char *integralBegin = p;
    if (p == m_end || !isDigit(*p))
        return fail();
    // A leading zero ends the integral part. In "01" the 1 is left over, and the enclosing
    // container rejects it as a missing comma or bracket.
    if (*p == '0') {
        ++p;
    } else {
        while (p < m_end && isDigit(*p))
            ++p;
    }
    number.integral = QByteArrayView(integralBegin, p);
    number.fraction = {};
    number.plain = true;
    number.exponent = 0;
    if (p < m_end && *p == '.') {
        ++p;
        const char *fractionBegin = p;
        while (p < m_end && isDigit(*p))
            ++p;
        // At least one digit must follow the point, so "1." is invalid.
        if (p == fractionBegin)
            return fail();
        number.fraction = QByteArrayView(fractionBegin, p);
        number.plain = false;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < m_end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        const char *exponentBegin = p;
        // Once the exponent reaches this bound further digits are consumed but no longer added, so
        // it cannot overflow however many are written. It ends below 10 * 2^40 + 10, far past the
        // 16-digit limit in toInteger.
        constexpr qint64 saturation = qint64(1) << 40;
        qint64 exponent = 0;
        while (p < m_end && isDigit(*p)) {
            if (exponent < saturation)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        // "1e" and "1e+" have no exponent digits and are refused.
        if (p == exponentBegin)
            return fail();
        number.exponent = negativeExponent ? -exponent : exponent;
        number.plain = false;
    }
    m_pos = p;
    return true;
}

bool Reader::scanLiteral(QLatin1StringView literal)
{
    // The length is compared first so that memcmp stays inside the body. What follows the word is
    // not looked at: in "truex" the x is refused by the code that expects a comma or an end.
    if (m_end - m_pos < literal.size() || std::memcmp(m_pos, literal.data(), literal.size()) != 0)
        return syntaxError("invalid literal"_L1);
    m_pos += literal.size();
    return true;
}

// The UTF-8 bytes a string token stands for; escapes are resolved into a scratch buffer
// that stays valid until the next call.
QByteArrayView Reader::unescaped(const StringToken &token)
{
    // Without escapes the bytes already are the text, so the result views the body and nothing is
    // copied.
    if (!token.escaped)
        return QByteArrayView(token.begin, token.end);
    m_scratch.clear();
    const char *p = token.begin;
    while (p < token.end) {
        // Copies the plain bytes up to the next backslash in one go.
        const char *run = p;
        while (p < token.end && *p != '\\')
            ++p;
        m_scratch.append(run, p);
        if (p == token.end)
            break;
        // Escapes were checked by scanEscape.
        switch (p[1]) {
        case 'b':
            m_scratch += '\b';
            break;
        case 'f':
            m_scratch += '\f';
            break;
        case 'n':
            m_scratch += '\n';
            break;
        case 'r':
            m_scratch += '\r';
            break;
        case 't':
            m_scratch += '\t';
            break;
        case 'u': {
            char32_t unit = 0;
            // The result can be ignored because scanEscape has accepted the same bytes.
            readUnicodeEscape(p, token.end, unit);
            if (isHighSurrogate(unit)) {
                char32_t low = 0;
                readUnicodeEscape(p + 6, token.end, low);
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                p += 6;
            }
            appendUtf8(m_scratch, unit);
            p += 6;
            // Continues the outer loop, past the step of 2 that suits the short escapes.
            continue;
        }
        default: // '"', '\\', '/'
            m_scratch += p[1];
            break;
        }
        p += 2;
    }
    return QByteArrayView(m_scratch.data(), qsizetype(m_scratch.size()));
}

QString Reader::text(const StringToken &token)
{
    // Converting makes a QString with its own data, so the result survives the next use of the
    // scratch buffer.
    return QString::fromUtf8(unescaped(token));
}

} // namespace

DecodeResult CatalogueDecoder::decode(const QByteArray &body)
{
    // Tested first, so an oversized body is refused before any of its bytes are scanned.
    if (body.size() > maximumBodySize) {
        return DecodingError {
            QString(),
            u"body of %1 bytes is larger than the limit of %2 bytes"_s.arg(body.size()).arg(maximumBodySize)
        };
    }
    // The scanner depends on this check, since it does not examine bytes from 0x80 up. The slower
    // search for the position runs only when the check fails.
    if (!QByteArrayView(body).isValidUtf8())
        return DecodingError { QString(), u"invalid UTF-8 at byte %1"_s.arg(firstInvalidUtf8(body)) };

    // Filled as the reader goes and returned only on full success, so callers do not see partly
    // read data.
    HomeData home;
    Reader reader(body);
    if (reader.readDocument(home))
        return home;
    // A body that is not JSON at all is reported as such, wherever the reader stopped.
    if (!reader.failedOnSyntax()) {
        // Starts again from the first byte. If type_id is a string and the body is also cut off
        // further on, the result is the syntax error, not the wrong type.
        Reader validator(body);
        if (!validator.validateDocument())
            return validator.takeError();
    }
    // Either the reader met a syntax error itself, or the body is valid JSON and the wrong value
    // it stopped at is the real problem.
    return reader.takeError();
}
