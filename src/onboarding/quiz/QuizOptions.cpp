/*
 * Turns the quiz option lists into lists of maps that QML can read, keeping their order. Each call
 * builds its list anew.
 */
#include "onboarding/quiz/QuizOptions.h"

#include "onboarding/quiz/QuizItem.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// The context "QuizItem" must equal the one in the QT_TRANSLATE_NOOP marks; otherwise translate()
// finds no entry and returns the English title.
QVariantList toVariant(const QList<QuizItem> &items)
{
    QVariantList list;
    // The title is shown in the listener's language; the answer stored is the English one.
    for (const QuizItem &item : items)
        list.append(QVariantMap { { u"rawValue"_s, item.rawValue },
            { u"title"_s, QCoreApplication::translate("QuizItem", item.title.toUtf8().constData()) },
            { u"answer"_s, item.title }, { u"image"_s, item.image } });
    return list;
}

} // namespace

QVariantList QuizOptions::first()
{
    return toVariant(QuizItems::first());
}
QVariantList QuizOptions::second()
{
    return toVariant(QuizItems::second());
}
QVariantList QuizOptions::third()
{
    return toVariant(QuizItems::third());
}
QVariantList QuizOptions::fourth()
{
    return toVariant(QuizItems::fourth());
}
QVariantList QuizOptions::fifth()
{
    return toVariant(QuizItems::fifth());
}
