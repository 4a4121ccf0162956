#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// The social-platform app-events client stand-in: it is told of the launch, the
// activations, opened URLs, the tracking answer and the finished tutorial, and
// records those calls.
class SocialAppEventsClient : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void didFinishLaunching();
    void setAutoLogAppEventsEnabled(bool enabled);
    void setAdvertiserIDCollectionEnabled(bool enabled);
    void activateApp();
    // True when the client handled the URL (it handles none of its own here).
    bool open(const QUrl &url, const QString &sourceApplication, int annotation);
    void setAdvertiserTrackingEnabled(bool enabled);
    void logCompletedTutorial();

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    [[nodiscard]] bool isAdvertiserTrackingEnabled() const { return m_advertiserTracking; }

private:
    QStringList m_calls;
    bool m_advertiserTracking = false;
};
