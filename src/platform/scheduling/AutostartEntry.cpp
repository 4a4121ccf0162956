#include "platform/scheduling/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A desktop entry's string value on one line, with its own escapes.
QString entryValue(QString text)
{
    text.replace(u'\\', u"\\\\"_s);
    return text.replace(u'\n', u"\\n"_s).replace(u'\t', u"\\t"_s).replace(u'\r', u"\\r"_s);
}

// Characters that make an Exec argument need quotes.
bool isReserved(QChar c)
{
    return QStringView(u" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// One Exec argument: quoted where it must be, with the quoting's escapes; '%'
// doubled, as a field code would otherwise be expanded.
QString execArgument(const QString &argument)
{
    QString text = argument;
    text.replace(u'%', u"%%"_s);
    if (!text.isEmpty() && std::none_of(text.cbegin(), text.cend(), isReserved))
        return text;
    QString quoted = u"\""_s;
    for (const QChar c : std::as_const(text)) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

AutostartEntry::AutostartEntry(QString name, QString directory)
    : m_name(std::move(name))
    , m_directory(std::move(directory))
{
}

QString AutostartEntry::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/autostart"_s;
}

bool AutostartEntry::isUsable(const QString &directory)
{
    if (directory.isEmpty())
        return false;
    // Made only when an entry is written: the nearest folder that exists decides.
    QFileInfo info(QDir::cleanPath(QDir(directory).absolutePath()));
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    return info.isDir() && info.isWritable();
}

QString AutostartEntry::fileText(const Details &details)
{
    // The Exec value is a string value too: its backslashes are escaped once more.
    return u"[Desktop Entry]\nType=Application\nName="_s + entryValue(details.title) + u"\nComment="_s
        + entryValue(details.comment) + u"\nExec="_s + entryValue(execLine(details.command)) + u"\nIcon="_s
        + entryValue(details.icon) + u"\nTerminal=false\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n"_s;
}

QString AutostartEntry::execLine(const QStringList &command)
{
    QStringList arguments;
    for (const QString &argument : command)
        arguments << execArgument(argument);
    return arguments.join(u' ');
}

QString AutostartEntry::filePath() const
{
    return m_directory + u'/' + m_name + u".desktop"_s;
}

bool AutostartEntry::exists() const
{
    return QFile::exists(filePath());
}

bool AutostartEntry::write(const Details &details, QString *error)
{
    if (details.command.isEmpty()) {
        *error = u"An autostart entry needs a command"_s;
        return false;
    }
    if (!QDir().mkpath(m_directory)) {
        *error = m_directory + u": cannot be created"_s;
        return false;
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(fileText(details).toUtf8()) < 0 || !file.commit()) {
        *error = filePath() + u": "_s + file.errorString();
        return false;
    }
    return true;
}

bool AutostartEntry::remove(QString *error)
{
    QFile file(filePath());
    if (!file.exists() || file.remove())
        return true;
    *error = filePath() + u": "_s + file.errorString();
    return false;
}
