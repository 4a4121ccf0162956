#pragma once

#include <QObject>
#include <QQmlEngine>

// The platform's in-app review request. A desktop has no review sheet: the request
// is noted on the console and announced, and whether anything is shown stays the
// platform's business, as on a phone.
class ReviewRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the review request")

public:
    using QObject::QObject;

    Q_INVOKABLE void requestReview();

signals:
    void reviewRequested();
};
