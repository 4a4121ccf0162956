#pragma once

#include "app/HushdeckApp.h"
#include "platform/prefs/Preferences.h"
#include "support/BackendProcess.h"
#include "support/ComposedWindow.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>

// The whole composition in its real window, as main() builds it: HushdeckApp over a
// temporary data folder and the real velmo-backend serving `content` (the sample
// content, or a minimal catalogue when the folder has none), Main.qml loaded and
// started (by ComposedWindow). Tests that use it define VELMO_BACKEND_BINARY and
// link the QML plugin.
class AppWindow {
public:
    // `prepare` writes preferences before the window exists, as a stored launch would
    // find them. A listener who finished the first-run steps opens on Home.
    bool start(const QString &content, const std::function<void(Preferences &)> &prepare = {},
        QString *error = nullptr)
    {
        if (!m_data.isValid() || !m_backend.start(content, error))
            return false;
        // A fresh remote configuration: the start fetches no other one.
        QFile config(m_data.path() + QStringLiteral("/remote-config.json"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(
            QJsonDocument(QJsonObject {
                              { QStringLiteral("fetchedAt"), QDateTime::currentSecsSinceEpoch() - 60 },
                              { QStringLiteral("values"),
                                  QJsonObject { { QStringLiteral("isForceUpdateRequired"), false } } },
                          })
                .toJson());
        config.close();
        HushdeckApp::Settings settings;
        settings.dataDirectory = m_data.path();
        settings.backendBaseUrl = m_backend.baseUrl();
        QString reason;
        const bool opened = m_window.open(settings, &reason, [&prepare](HushdeckApp &app) {
            app.preferences().setBool(QStringLiteral("hasFinishedOnboarding"), true);
            app.preferences().setBool(QStringLiteral("hasFinishedAccountDetailView"), true);
            if (prepare)
                prepare(app.preferences());
        });
        if (!opened && error)
            *error = reason;
        return opened;
    }

    // Where a first launch starts: the introduction, or past it, the account flow.
    enum class FirstRunFrom { Introduction, AccountFlow };

    bool startFirstRun(const QString &content, FirstRunFrom from, QString *error = nullptr)
    {
        return start(
            content,
            [from](Preferences &stored) {
                stored.setBool(QStringLiteral("hasFinishedOnboarding"), from == FirstRunFrom::AccountFlow);
                stored.setBool(QStringLiteral("hasFinishedAccountDetailView"), false);
            },
            error);
    }

    [[nodiscard]] HushdeckApp &app() { return m_window.app(); }
    [[nodiscard]] QQuickWindow *window() const { return m_window.window(); }

private:
    QTemporaryDir m_data;
    BackendProcess m_backend;
    ComposedWindow m_window;
};
