/*
 * Answers a review request with one console line and one signal.
 */
#include "rating/ReviewRequest.h"

#include "platform/console/Console.h"

void ReviewRequest::requestReview()
{
    Console::line(QStringLiteral("📱 In-app review requested; this platform has no review sheet"));
    emit reviewRequested();
}
