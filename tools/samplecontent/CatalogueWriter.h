#pragma once

#include "SampleContent.h"

#include <QDir>
#include <QJsonObject>
#include <QString>

// Last step of a generation: writes catalogue.json from the content and the lengths that
// render-audio.sh measured, as "mm:ss" texts rounded to the nearest second.
class CatalogueWriter {
public:
    // Shortest and longest recording the sample catalogue allows, in seconds.
    static constexpr int minimumSeconds = 20;
    static constexpr int maximumSeconds = 180;

    CatalogueWriter(const QList<SampleType> &content, const QString &outDir);

    // Returns false and fills error() when a length is missing or out of range.
    [[nodiscard]] bool run();
    [[nodiscard]] QString error() const { return m_error; }

private:
    [[nodiscard]] QJsonObject item(const SampleType &type, const SampleItem &item, int musicIndex);
    [[nodiscard]] QString lengthText(const QString &recordingPath);

    QList<SampleType> m_content;
    QDir m_out;
    QString m_error;
};
