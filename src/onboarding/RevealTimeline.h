#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlEngine>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QTimer>

// One moment of a screen's timeline: `at` milliseconds after the screen appeared.
class RevealCue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int at READ at WRITE setAt NOTIFY atChanged)

public:
    using QObject::QObject;

    [[nodiscard]] int at() const { return m_at; }
    void setAt(int at);

signals:
    void atChanged();
    void triggered();

private:
    int m_at = 0;
};

// The timed reveals of a screen as one clock: its cues fire once each, in the order
// of their times, counted from when the screen appeared. `timeScale` stretches the
// real time (0.1 runs ten times as fast; screens scale their animations with it),
// and with `running` false the timeline only moves when seek() moves it, so a test
// or a screenshot can stop a screen at any moment of its timeline.
//     RevealTimeline { RevealCue { at: 300; onTriggered: root.isShowTitle = true } }
class RevealTimeline : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<RevealCue> cues READ cues)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(qreal timeScale READ timeScale WRITE setTimeScale NOTIFY timeScaleChanged)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_CLASSINFO("DefaultProperty", "cues")

public:
    explicit RevealTimeline(QObject *parent = nullptr);

    [[nodiscard]] QQmlListProperty<RevealCue> cues();
    [[nodiscard]] bool isRunning() const { return m_running; }
    void setRunning(bool running);
    [[nodiscard]] qreal timeScale() const { return m_timeScale; }
    void setTimeScale(qreal scale);
    // Milliseconds of the timeline passed, in the screen's own time.
    [[nodiscard]] int elapsed() const { return m_elapsed; }

    // Moves the timeline forward to `milliseconds`, firing every cue up to it.
    Q_INVOKABLE void seek(int milliseconds);
    // Back to the start: every cue fires again, and the timeline runs.
    Q_INVOKABLE void restart();
    // A duration of the screen's own time in real milliseconds.
    Q_INVOKABLE int scaled(int milliseconds) const;

    void classBegin() override { }
    void componentComplete() override;

signals:
    void runningChanged();
    void timeScaleChanged();
    void elapsedChanged();

private:
    void resetCues();
    void fireUpTo(int milliseconds);
    void rebase();
    void scheduleNext();
    void onTimeout();

    QList<RevealCue *> m_cues;
    QList<RevealCue *> m_pending; // by time, then declaration order
    QTimer m_timer;
    // Real time since the timeline stood at m_base.
    QElapsedTimer m_realTime;
    int m_base = 0;
    int m_elapsed = 0;
    qreal m_timeScale = 1;
    bool m_running = true;
    bool m_complete = false;
};
