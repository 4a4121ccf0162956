#include "ui/ColorResource.h"

#include <QHash>
#include <QLoggingCategory>
#include <array>

Q_LOGGING_CATEGORY(lcColors, "velmo.colors")

namespace {

struct Entry {
    const char *name;
    QRgb rgb;
};

// The hex-named colours are their names; the others belong to the night sky:
// an indigo dusk for the backgrounds, a soft violet accent, and a mint and a rose
// that stay gentle on a dark screen.
constexpr std::array<Entry, 9> catalogue { {
    { "app47557E", 0x47557E },
    { "appA0A0A0", 0xA0A0A0 },
    { "appE6E7F2", 0xE6E7F2 },
    { "appF1F5F9", 0xF1F5F9 },
    { "appGreen", 0x4CD6A4 },
    { "appPurple", 0x7B6CF6 },
    { "appRed", 0xF0607E },
    { "linearBackground", 0x221C57 },
    { "notificationBackground", 0x2A2463 },
} };

const QHash<QString, QColor> &colors()
{
    // Created once, on first use, by whichever thread asks first.
    static const QHash<QString, QColor> table = [] {
        QHash<QString, QColor> byName;
        for (const Entry &entry : catalogue)
            byName.insert(QString::fromLatin1(entry.name), QColor::fromRgb(entry.rgb));
        return byName;
    }();
    return table;
}

} // namespace

ColorResource::ColorResource(QObject *parent)
    : QObject(parent)
{
}

std::optional<QColor> ColorResource::colorNamed(const QString &name)
{
    const auto found = colors().constFind(name);
    if (found == colors().constEnd())
        return std::nullopt;
    return *found;
}

QStringList ColorResource::catalogueNames()
{
    QStringList names;
    for (const Entry &entry : catalogue)
        names.append(QString::fromLatin1(entry.name));
    return names;
}

QColor ColorResource::named(const QString &name) const
{
    if (const auto color = colorNamed(name))
        return *color;
    qCCritical(lcColors) << "the colour catalogue has no colour named" << name;
    return Qt::transparent;
}
