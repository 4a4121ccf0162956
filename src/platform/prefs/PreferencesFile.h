#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

// The preferences on disk: an INI file whose values carry their type
// ("key=bool:true", "key=data:<base64>"), so a value reads back as the type it was
// written with; QSettings' INI would turn a Bool into the text "true" and could not
// tell binary data from text.
class PreferencesFile {
public:
    using Values = QMap<QString, QVariant>;

    // The types a preference can hold, as QVariant type ids.
    [[nodiscard]] static bool isStorable(const QVariant &value);

    // Absent file -> no values. Lines that cannot be read are skipped, so one bad
    // line never costs the others.
    [[nodiscard]] static Values read(const QString &path);
    // Replaces the file in one rename, so a killed process leaves the old or the new
    // file, never half of one.
    static bool write(const QString &path, const Values &values, QString *error = nullptr);

    [[nodiscard]] static QString encodeValue(const QVariant &value);
    [[nodiscard]] static std::optional<QVariant> decodeValue(QStringView text);
};
