/*
 * Translates between a map of typed values and a text file with one line per key. write()
 * percent-encodes each key and appends encodeValue()'s "type:payload"; read() splits at the first
 * '=' and passes the rest to decodeValue(). Both directions rely on a stored entry fitting on one
 * line, which the JSON, base64 and percent encodings ensure. A type added to one of isStorable(),
 * encodeValue() and decodeValue() has to be added to the others, or its values are refused or lost
 * on reading.
 */
#include "platform/prefs/PreferencesFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUrl>

Q_LOGGING_CATEGORY(lcPreferencesFile, "velmo.preferences")

namespace {

// Both lines start with characters that read() skips, ';' and '[', so the header is not taken for
// an entry.
const QString header = QStringLiteral("; Velmo preferences: key=type:value\n[values]\n");

QString jsonText(const QString &text)
{
    // A one-element array is the shortest way to have QJsonDocument escape a string.
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    // Cuts off the array's brackets, so ["a"] becomes "a" with its quotes kept. Line breaks inside
    // the text come out as escapes, and the closing quote protects trailing spaces from the
    // trimming in read().
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::optional<QJsonArray> jsonArray(QStringView text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace

bool PreferencesFile::isStorable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return true;
    default:
        return false;
    }
}

QString PreferencesFile::encodeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("text:") + jsonText(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("bool:true") : QStringLiteral("bool:false");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("int:") + QString::number(value.toLongLong());
    case QMetaType::Double:
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // number; 0.1 is written as 0.10000000000000001.
        return QStringLiteral("double:") + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("data:") + QString::fromLatin1(value.toByteArray().toBase64());
    case QMetaType::QStringList: {
        const QJsonArray array = QJsonArray::fromStringList(value.toStringList());
        return QStringLiteral("list:")
            + QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    default:
        return {};
    }
}

std::optional<QVariant> PreferencesFile::decodeValue(QStringView text)
{
    // Only the first colon separates type and payload, so text:"a:b" keeps the colon in its
    // payload.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView type = text.left(colon);
    const QStringView payload = text.mid(colon + 1);

    if (type == u"text") {
        // Puts back the brackets that jsonText() removed, because the parser is used on arrays
        // here. The size check refuses a payload such as "a","b", which would parse as two
        // elements.
        const auto array = jsonArray(u'[' + payload.toString() + u']');
        if (!array || array->size() != 1 || !array->at(0).isString())
            return std::nullopt;
        return QVariant(array->at(0).toString());
    }
    if (type == u"bool") {
        if (payload == u"true")
            return QVariant(true);
        if (payload == u"false")
            return QVariant(false);
        return std::nullopt;
    }
    if (type == u"int") {
        bool ok = false;
        const qlonglong number = payload.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    if (type == u"double") {
        bool ok = false;
        const double number = payload.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    if (type == u"data") {
        // Without the abort option, Qt skips characters that are not base64 and would return
        // altered bytes as if they were the value.
        const auto decoded
            = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(QVariant(*decoded)) : std::nullopt;
    }
    if (type == u"list") {
        const auto array = jsonArray(payload);
        if (!array)
            return std::nullopt;
        QStringList list;
        list.reserve(array->size());
        for (const QJsonValue &item : *array) {
            // One element that is not a string rejects the whole list, so a caller does not get a
            // shortened one.
            if (!item.isString())
                return std::nullopt;
            list.append(item.toString());
        }
        return QVariant(list);
    }
    return std::nullopt;
}

PreferencesFile::Values PreferencesFile::read(const QString &path)
{
    Values values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file is the normal first start and stays silent; a file that exists but cannot
        // be opened is worth a warning. Both give an empty map.
        if (file.exists())
            qCWarning(lcPreferencesFile) << "cannot read" << path << file.errorString();
        return values;
    }
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'['))
            continue;
        // An '=' in a key is written as %3D, so the first one is the separator, and base64 padding
        // after it does no harm. A line with no '=' or nothing before it counts as unreadable.
        const qsizetype equals = line.indexOf(u'=');
        const auto value = equals > 0 ? decodeValue(line.mid(equals + 1)) : std::nullopt;
        if (!value) {
            qCWarning(lcPreferencesFile) << "skipping an unreadable line in" << path;
            continue;
        }
        // If a key occurs twice, the later line wins.
        values.insert(QUrl::fromPercentEncoding(line.left(equals).toUtf8()), *value);
    }
    return values;
}

bool PreferencesFile::write(const QString &path, const Values &values, QString *error)
{
    QString content = header;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        content += QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + u'=' + encodeValue(it.value())
            + u'\n';
    }
    QSaveFile file(path);
    // The checks stop at the first failure; without a successful commit(), QSaveFile leaves the
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
