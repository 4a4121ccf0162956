#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

// The real velmo-backend on a free loopback port, serving a content folder; stopped
// when this goes out of scope. Tests that use it define VELMO_BACKEND_BINARY.
class BackendProcess {
public:
    BackendProcess() = default;
    BackendProcess(const BackendProcess &) = delete;
    BackendProcess &operator=(const BackendProcess &) = delete;
    ~BackendProcess() { stop(); }

    // Writes a minimal catalogue when the folder has none. Returns false (and the
    // reason in `error`) when the server did not come up.
    bool start(const QString &contentFolder, QString *error = nullptr)
    {
        QDir().mkpath(contentFolder);
        const QString catalogue = QDir(contentFolder).filePath(QStringLiteral("catalogue.json"));
        if (!QFile::exists(catalogue)) {
            QFile file(catalogue);
            if (!file.open(QIODevice::WriteOnly) || file.write(R"({"status":true,"data":[]})") < 0)
                return fail(error, QStringLiteral("cannot write ") + catalogue);
        }
        m_process.start(QStringLiteral(VELMO_BACKEND_BINARY),
            { QStringLiteral("--content"), contentFolder, QStringLiteral("--port"), QStringLiteral("0"),
                QStringLiteral("--quiet") });
        if (!m_process.waitForStarted())
            return fail(error, m_process.errorString());
        if (!QTest::qWaitFor(
                [this] { return m_process.canReadLine() || m_process.state() != QProcess::Running; }, 10'000)
            || !m_process.canReadLine())
            return fail(error, QString::fromUtf8(m_process.readAllStandardError()));
        m_baseUrl = QString::fromUtf8(m_process.readLine()).trimmed();
        return true;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished();
    }

    [[nodiscard]] const QString &baseUrl() const { return m_baseUrl; }

private:
    static bool fail(QString *error, const QString &reason)
    {
        if (error)
            *error = reason;
        return false;
    }

    QProcess m_process;
    QString m_baseUrl;
};
