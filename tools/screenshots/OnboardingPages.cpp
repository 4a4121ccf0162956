// Tour pages of the introduction and the account flow's own steps.
#include "ScreenshotPage.h"
#include "app/AppModels.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "rating/ReviewRequest.h"
#include "voice/MediaSamplePlayerBackend.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The preferences and the review request the steps use, as long as the page's engine.
class OnboardingTourModels : public QObject {
public:
    explicit OnboardingTourModels(QQmlEngine &engine)
        : QObject(&engine)
        , preferences(dir.filePath(u"preferences.ini"_s))
        , settings(preferences)
    {
        AppModels::Models models;
        models.reviewRequest = &reviewRequest;
        models.settings = &settings;
        models.samplePlayerBackend = &samples;
        appModels = std::make_unique<AppModels>(models);
        AppModels::provide(&engine, appModels.get());
    }

    QTemporaryDir dir;
    Preferences preferences;
    AppSettings settings;
    MediaSamplePlayerBackend samples;
    ReviewRequest reviewRequest;
    std::unique_ptr<AppModels> appModels;
};

void setup(QQmlEngine &engine)
{
    new OnboardingTourModels(engine);
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QUrl screen(const QString &file)
{
    return QUrl(u"qrc:/Velmo/onboarding/"_s + file);
}

// A step stopped at `at` milliseconds of its timeline, its animations a tenth as long.
ScreenshotPage stepAt(const QString &name, const QString &file, int at, QVariantMap properties = {})
{
    properties.insert(u"timelineRunning"_s, false);
    properties.insert(u"timeScale"_s, 0.1);
    return { name, screen(file), properties, setup, [at](QQuickItem &root) {
                QObject *timeline = root.property("timeline").value<QObject *>();
                QMetaObject::invokeMethod(timeline, "seek", Q_ARG(int, at));
            } };
}

// An introduction page, after its heading and body have faded in.
ScreenshotPage introPage(int index)
{
    return { u"onboarding-intro-%1"_s.arg(index + 1), screen(u"OnboardingView.qml"_s),
        { { u"selectedIndex"_s, index } }, setup, [](QQuickItem &) { wait(2200); } };
}

// The name step after a press of Continue with `typed` in the field.
ScreenshotPage nameStep(const QString &name, const QString &typed)
{
    return { name, screen(u"AccountDetailView.qml"_s), { { u"timeScale"_s, 0.1 } }, setup,
        [typed](QQuickItem &root) {
            root.setProperty("text", typed);
            QMetaObject::invokeMethod(&root, "submit");
        } };
}

} // namespace

QList<ScreenshotPage> onboardingPages()
{
    return {
        introPage(0),
        introPage(1),
        introPage(2),
        introPage(3),
        { u"onboarding-name"_s, screen(u"AccountDetailView.qml"_s), { { u"timeScale"_s, 0.1 } }, setup },
        nameStep(u"onboarding-name-refused"_s, u" ?! "_s),
        stepAt(u"onboarding-result"_s, u"SleepResultView.qml"_s, 2400, { { u"withoutVelmoPercent"_s, 63 } }),
        stepAt(u"onboarding-testimonial"_s, u"TestimonialView.qml"_s, 3300),
        stepAt(u"onboarding-personalizing-3s"_s, u"OnboardingPersonalizingView.qml"_s, 3000),
        stepAt(u"onboarding-personalizing-end"_s, u"OnboardingPersonalizingView.qml"_s, 8500),
    };
}
