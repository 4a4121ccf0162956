#pragma once

#include "onboarding/quiz/QuizItem.h"

#include <QObject>
#include <QQmlEngine>
#include <optional>

// The quiz answers the account flow carries to the sleep result: how long the
// listener takes to fall asleep (question 1) and how refreshed they wake
// (question 3), each absent until answered. In QML the answers are the cases'
// raw values, "" for none.
class QuizResultData : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fallAsleep READ fallAsleepText WRITE setFallAsleepText NOTIFY answersChanged)
    Q_PROPERTY(QString relax READ relaxText WRITE setRelaxText NOTIFY answersChanged)
    Q_PROPERTY(int sleepScore READ sleepScore NOTIFY answersChanged)
    Q_PROPERTY(int resultPercentage READ resultPercentage NOTIFY answersChanged)

public:
    using QObject::QObject;

    [[nodiscard]] std::optional<QuizFirst> fallAsleep() const { return m_fallAsleep; }
    void setFallAsleep(std::optional<QuizFirst> answer);
    [[nodiscard]] std::optional<QuizThird> relax() const { return m_relax; }
    void setRelax(std::optional<QuizThird> answer);

    [[nodiscard]] QString fallAsleepText() const;
    // An unknown raw value (or "") clears the answer.
    void setFallAsleepText(const QString &rawValue);
    [[nodiscard]] QString relaxText() const;
    void setRelaxText(const QString &rawValue);

    // The mean of the two answers' scores (80, 60, 40, 20 by case), always over
    // both questions, so a single answer counts half; 0 without answers.
    [[nodiscard]] int sleepScore() const { return sleepScore(m_fallAsleep, m_relax); }
    [[nodiscard]] static int sleepScore(std::optional<QuizFirst> fallAsleep, std::optional<QuizThird> relax);
    // The share of listeners sleeping worse without the app, shown by the result step.
    [[nodiscard]] int resultPercentage() const { return resultPercentage(sleepScore()); }
    [[nodiscard]] static int resultPercentage(int sleepScore);

signals:
    void answersChanged();

private:
    std::optional<QuizFirst> m_fallAsleep;
    std::optional<QuizThird> m_relax;
};
