/*
 * Takes over the printing of an engine's warnings and passes them to Qt's logging with their file
 * and line. Artwork failures are recognised by their source file and message prefix; after the
 * first, they are dropped.
 */
#include "ui/QmlWarnings.h"

#include <QMessageLogger>
#include <QQmlEngine>
#include <QQmlError>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The picture of RemoteImage.qml telling why it failed; the engine names the type
// of the item that warns.
bool isUnloadedArtwork(const QQmlError &error)
{
    return error.url().path().endsWith(u"/RemoteImage.qml"_s)
        && error.description().startsWith(u"QML QQuickImage: "_s);
}

void print(const QQmlError &error, const QString &suffix = {})
{
    // The logger keeps only a pointer to the file name, so these bytes must outlive it.
    const QByteArray file = error.url().toString().toUtf8();
    QMessageLogger logger(file.constData(), error.line(), nullptr);
    const QString text = error.toString() + suffix;
    switch (error.messageType()) {
    case QtDebugMsg:
        logger.debug().noquote() << text;
        break;
    case QtInfoMsg:
        logger.info().noquote() << text;
        break;
    case QtCriticalMsg:
    // Logged as critical, since a fatal message would end the process.
    case QtFatalMsg:
        logger.critical().noquote() << text;
        break;
    case QtWarningMsg:
        logger.warning().noquote() << text;
        break;
    }
}

} // namespace

void QmlWarnings::install(QQmlEngine &engine)
{
    // Otherwise the engine would print every warning too, including those dropped here.
    engine.setOutputWarningsToStandardError(false);
    // Shared with the handler, so the flag outlives this call and counts per installation.
    auto artworkTold = std::make_shared<bool>(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [artworkTold](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            if (!isUnloadedArtwork(error)) {
                print(error);
            } else if (!*artworkTold) {
                *artworkTold = true;
                print(error, u" (further artwork that cannot be loaded is not reported)"_s);
            }
        }
    });
}
