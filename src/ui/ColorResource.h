/*
 * Offers a fixed table of colours to QML and C++ by name. The constant properties and named() all
 * go through colorNamed(), so a colour's value stands in one place, the table in the source file.
 * The properties expect their name to be there, while named() copes with one that is not.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <optional>

// The named colours of the application's catalogue. Screens use them as
// properties (`color: ColorResource.appPurple`) or, where the name is data,
// through named("appPurple"), which reports an unknown name.
class ColorResource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor app47557E READ app47557E CONSTANT)
    Q_PROPERTY(QColor appA0A0A0 READ appA0A0A0 CONSTANT)
    Q_PROPERTY(QColor appE6E7F2 READ appE6E7F2 CONSTANT)
    Q_PROPERTY(QColor appF1F5F9 READ appF1F5F9 CONSTANT)
    Q_PROPERTY(QColor appGreen READ appGreen CONSTANT)
    Q_PROPERTY(QColor appPurple READ appPurple CONSTANT)
    Q_PROPERTY(QColor appRed READ appRed CONSTANT)
    Q_PROPERTY(QColor linearBackground READ linearBackground CONSTANT)
    Q_PROPERTY(QColor notificationBackground READ notificationBackground CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    // The QML engine makes the singleton through this constructor, so it must stay callable
    // without arguments.
    explicit ColorResource(QObject *parent = nullptr);

    // Matches the exact spelling, case included, and gives nothing for other names. The colours
    // found are opaque.
    [[nodiscard]] static std::optional<QColor> colorNamed(const QString &name);
    // In the order of the table, not that of the hash used for lookups.
    [[nodiscard]] static QStringList catalogueNames();

    // This getter and those below dereference the result unchecked: renaming or removing a table
    // entry means changing its getter and property too.
    [[nodiscard]] static QColor app47557E() { return *colorNamed(QStringLiteral("app47557E")); }
    [[nodiscard]] static QColor appA0A0A0() { return *colorNamed(QStringLiteral("appA0A0A0")); }
    [[nodiscard]] static QColor appE6E7F2() { return *colorNamed(QStringLiteral("appE6E7F2")); }
    [[nodiscard]] static QColor appF1F5F9() { return *colorNamed(QStringLiteral("appF1F5F9")); }
    [[nodiscard]] static QColor appGreen() { return *colorNamed(QStringLiteral("appGreen")); }
    [[nodiscard]] static QColor appPurple() { return *colorNamed(QStringLiteral("appPurple")); }
    [[nodiscard]] static QColor appRed() { return *colorNamed(QStringLiteral("appRed")); }
    [[nodiscard]] static QColor linearBackground() { return *colorNamed(QStringLiteral("linearBackground")); }
    [[nodiscard]] static QColor notificationBackground()
    {
        return *colorNamed(QStringLiteral("notificationBackground"));
    }
    [[nodiscard]] QStringList names() const { return catalogueNames(); }

    // Transparent, with a loud line, for a name the catalogue lacks.
    [[nodiscard]] Q_INVOKABLE QColor named(const QString &name) const;
};
