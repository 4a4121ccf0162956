#pragma once

#include "app/HushdeckApp.h"
#include "platform/paths/DataDirectory.h"
#include "support/QuickInput.h"
#include "ui/FontRegistry.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The whole application in its real window, put together as main() does it:
// HushdeckApp with its real models and store, Main.qml on one engine. The test
// executable imports the QML plugin (Q_IMPORT_QML_PLUGIN(VelmoPlugin)).
class ComposedWindow {
public:
    // A listener who finished the introduction and the account steps and answered
    // the tracking question, so the window opens on the main screen.
    static void skipOnboarding(Preferences &preferences)
    {
        preferences.setBool(QStringLiteral("hasFinishedOnboarding"), true);
        preferences.setBool(QStringLiteral("hasFinishedAccountDetailView"), true);
        preferences.setString(QStringLiteral("username"), QStringLiteral("Ann"));
        preferences.setString(QStringLiteral("trackingAuthorizationStatus"), QStringLiteral("authorized"));
    }

    // Makes the app over `settings` (its data folders are made as the app's start
    // makes them), lets `prepare` set stored state before any screen exists, starts
    // the app and opens the window, in the app's order. False with the reason when
    // any step fails.
    bool open(const HushdeckApp::Settings &settings, QString *error,
        const std::function<void(HushdeckApp &)> &prepare = {})
    {
        if (!DataDirectory(settings.dataDirectory, settings.cacheDirectory).ensure(error))
            return false;
        FontRegistry::registerBundledFonts();
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        m_app = HushdeckApp::create(settings, error);
        if (!m_app)
            return false;
        if (prepare)
            prepare(*m_app);
        // As the app does: started before the window is built.
        m_app->start();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_app->provideTo(m_engine.get());
        m_engine->load(QUrl(QStringLiteral("qrc:/Velmo/app/Main.qml")));
        if (m_engine->rootObjects().size() != 1) {
            *error = QStringLiteral("Main.qml made no window");
            return false;
        }
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        if (!m_window) {
            *error = QStringLiteral("Main.qml's root is not a window");
            return false;
        }
        m_app->setWindow(m_window);
        if (!QTest::qWaitForWindowExposed(m_window)) {
            *error = QStringLiteral("the window was never exposed");
            return false;
        }
        return true;
    }

    [[nodiscard]] HushdeckApp &app() { return *m_app; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    // The first item of the window with that objectName, or null.
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_window->contentItem(), name);
    }

private:
    // The engine goes before the app whose models it shows.
    std::unique_ptr<HushdeckApp> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};
