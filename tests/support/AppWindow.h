#pragma once

#include "app/HushdeckApp.h"
#include "platform/prefs/Preferences.h"
#include "support/BackendProcess.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The whole composition in its real window, as main() builds it: HushdeckApp over a
// temporary data folder and the real velmo-backend serving `content` (the sample
// content, or a minimal catalogue when the folder has none), Main.qml loaded and
// started. Tests that use it define VELMO_BACKEND_BINARY and link the QML plugin.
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
        m_app = HushdeckApp::create(settings, error);
        if (!m_app)
            return false;
        m_app->preferences().setBool(QStringLiteral("hasFinishedOnboarding"), true);
        m_app->preferences().setBool(QStringLiteral("hasFinishedAccountDetailView"), true);
        if (prepare)
            prepare(m_app->preferences());
        // Once a process, before the first window loads.
        if (QQuickStyle::name().isEmpty())
            QQuickStyle::setStyle(QStringLiteral("Basic"));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_app->provideTo(m_engine.get());
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmo/app/Main.qml")));
        if (m_engine->rootObjects().size() != 1)
            return false;
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        m_app->setWindow(m_window);
        m_app->start();
        return m_window && QTest::qWaitForWindowExposed(m_window);
    }

    [[nodiscard]] HushdeckApp &app() const { return *m_app; }
    [[nodiscard]] QQmlApplicationEngine &engine() const { return *m_engine; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }

private:
    QTemporaryDir m_data;
    BackendProcess m_backend;
    std::unique_ptr<HushdeckApp> m_app;
    // Destroyed before the app whose objects its QML reads.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};
