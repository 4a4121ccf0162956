#pragma once

#include <QFile>
#include <QString>

// The generated sample content the test runner names in VELMO_SAMPLE_CONTENT;
// empty when it names none, and the test skips.
inline QString sampleContentFolder()
{
    const QString folder = qEnvironmentVariable("VELMO_SAMPLE_CONTENT");
    return !folder.isEmpty() && QFile::exists(folder + QStringLiteral("/catalogue.json")) ? folder
                                                                                          : QString();
}
