#pragma once

#include <QList>
#include <QString>
#include <optional>

// One option of a quiz question: the text shown (and stored as the answer) and
// its picture, an asset name. Options without a picture of their own carry
// "ambientIcon"; their lists do not show pictures.
struct QuizItem {
    QString rawValue;
    QString title;
    QString image;
};

// The questions' options, in the order of their cases (the on-screen order).
enum class QuizFirst { lessTen, tenToTwnety, twentyToFourty, morethanFourty };
enum class QuizSecond { sleepStory, sleepMeditation, sleepMusic };
enum class QuizThird { veryRefress, someWhatRefress, littleTired, veryTired };
enum class QuizFourth { stress, screenTime, noise, lateMeals, inreggularSchedule };
enum class QuizFifth { calimMind, reduceStress, troubleFalling, increaseHappiness, improvePerformance };

namespace QuizItems {

[[nodiscard]] const QList<QuizItem> &first();
[[nodiscard]] const QList<QuizItem> &second();
[[nodiscard]] const QList<QuizItem> &third();
[[nodiscard]] const QList<QuizItem> &fourth();
[[nodiscard]] const QList<QuizItem> &fifth();

[[nodiscard]] inline const QuizItem &item(QuizFirst c)
{
    return first().at(int(c));
}
[[nodiscard]] inline const QuizItem &item(QuizSecond c)
{
    return second().at(int(c));
}
[[nodiscard]] inline const QuizItem &item(QuizThird c)
{
    return third().at(int(c));
}
[[nodiscard]] inline const QuizItem &item(QuizFourth c)
{
    return fourth().at(int(c));
}
[[nodiscard]] inline const QuizItem &item(QuizFifth c)
{
    return fifth().at(int(c));
}

// The case of an exact raw value; none for anything else.
[[nodiscard]] std::optional<QuizFirst> quizFirst(const QString &rawValue);
[[nodiscard]] std::optional<QuizThird> quizThird(const QString &rawValue);

} // namespace QuizItems
