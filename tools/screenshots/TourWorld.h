#pragma once

#include "app/HushdeckApp.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QQmlEngine;

// What the tour's screens show: the real application models over a private data
// folder, with the sample catalogue fetched from a local velmo-backend, a
// listener's name, a few days of streak and some stories played. Made once, on
// the first page that asks for it, and kept for the rest of the tour.
class TourWorld {
public:
    // The sample content folder the backend serves (the tour's --content option).
    static void setContentFolder(const QString &folder);
    // None, with the reason on stderr, when the backend or the store cannot start.
    static TourWorld *instance();
    // Stops the backend and the app while the application object still lives;
    // a world left to the exit handlers would outlive its D-Bus connection.
    static void shutDown();

    ~TourWorld();

    // A page's setup: gives its engine the models, in the tour's usual state (no
    // prompt open, four days of streak). Nothing when the world cannot start.
    static void setUp(QQmlEngine &engine);

    [[nodiscard]] HushdeckApp &app() { return *m_app; }
    // Gives one page's engine the models.
    void provideTo(QQmlEngine &engine);
    // Replaces the streak records with `days` consecutive listened days ending today.
    void setStreakDays(int days);
    void setPreference(const QString &key, const QVariant &value);

private:
    TourWorld() = default;
    bool start();

    static QString s_contentFolder;
    QTemporaryDir m_data;
    QProcess m_backend;
    std::unique_ptr<HushdeckApp> m_app;
};
