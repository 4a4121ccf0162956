#pragma once

#include "SampleContent.h"

#include <QString>

// Where each file of a content folder lives, relative to the folder, and how the catalogue
// refers to it. The server serves the folder's media/ under /media/ and puts its own origin
// in place of the base-URL placeholder.
namespace MediaPaths {

inline QString url(const QString &relativePath)
{
    return QStringLiteral("{{BASE_URL}}/") + relativePath;
}

inline QString categoryArt(const SampleCategory &category)
{
    return QStringLiteral("media/art/categories/") + category.slug + QStringLiteral(".png");
}

inline QString itemArt(const SampleItem &item)
{
    return QStringLiteral("media/art/items/") + item.slug + QStringLiteral(".jpg");
}

enum class Voice { Male, Female };

// Music has one recording, named after the item alone.
inline QString recording(const SampleType &type, const SampleItem &item, Voice voice)
{
    QString name = item.slug;
    if (item.isSpoken())
        name += voice == Voice::Male ? QStringLiteral("-male") : QStringLiteral("-female");
    return QStringLiteral("media/audio/") + type.folder + u'/' + name + QStringLiteral(".mp3");
}

// Scratch files of one generation; removed before the folder is published.
inline QString workDir()
{
    return QStringLiteral(".work");
}

inline QString jobList()
{
    return workDir() + QStringLiteral("/jobs.tsv");
}

inline QString script(const QString &slug)
{
    return workDir() + QStringLiteral("/scripts/") + slug + QStringLiteral(".ssml");
}

// The length render-audio.sh measured for a recording, in seconds.
inline QString measuredLength(const QString &recordingPath)
{
    return workDir() + QStringLiteral("/durations/") + recordingPath + QStringLiteral(".seconds");
}

} // namespace MediaPaths
