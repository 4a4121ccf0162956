/*
 * Turns each notification into one text entry, appended in call order, so that a sequence of calls
 * can be compared as a list. Only the advertiser tracking answer is also kept as state; the other
 * two switches leave nothing but their entry.
 */
#include "platform/clients/SocialAppEventsClient.h"

using namespace Qt::StringLiterals;

void SocialAppEventsClient::didFinishLaunching()
{
    m_calls.append(u"didFinishLaunching"_s);
}

void SocialAppEventsClient::setAutoLogAppEventsEnabled(bool enabled)
{
    // The flag is written as a number: true gives "autoLogAppEvents=1".
    m_calls.append(u"autoLogAppEvents=%1"_s.arg(enabled));
}

void SocialAppEventsClient::setAdvertiserIDCollectionEnabled(bool enabled)
{
    m_calls.append(u"advertiserIDCollection=%1"_s.arg(enabled));
}

void SocialAppEventsClient::activateApp()
{
    m_calls.append(u"activateApp"_s);
}

bool SocialAppEventsClient::open(const QUrl &url, const QString &sourceApplication, int annotation)
{
    m_calls.append(u"open(%1, %2, %3)"_s.arg(url.toString(), sourceApplication).arg(annotation));
    return false;
}

void SocialAppEventsClient::setAdvertiserTrackingEnabled(bool enabled)
{
    m_advertiserTracking = enabled;
    m_calls.append(u"advertiserTracking=%1"_s.arg(enabled));
}

void SocialAppEventsClient::logCompletedTutorial()
{
    m_calls.append(u"completedTutorial"_s);
}
