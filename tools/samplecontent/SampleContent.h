#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the sample catalogue holds: three content types, their categories and items,
// with everything needed to render each item's recordings and artwork.

// The landscape under an artwork's night sky; a category picks the one that suits it.
enum class Scene { Mountains, Hills, Forest, Sea, Lake, Cottage, Space };

struct SampleItem {
    qint64 id = 0;
    QString title;
    // File-name stem, unique across the whole catalogue.
    QString slug;
    qint64 sortId = 0;
    // Narration (stories, meditations). Blank lines are short pauses and "[n]" a pause of
    // n seconds. Empty for music.
    QString script;
    // Sound mixed quietly under the narration: "none", "rain", "brown", "ocean" or
    // "pad:" + comma-separated semitones from A4.
    QString bed = QStringLiteral("none");
    // Music: a recipe of render-audio.sh with its arguments, and the length in seconds.
    QStringList recipe;
    int seconds = 0;

    [[nodiscard]] bool isSpoken() const { return !script.isEmpty(); }
};

struct SampleCategory {
    int id = 0;
    QString title;
    QString slug;
    qint64 rank = 0;
    Scene scene = Scene::Hills;
    QList<SampleItem> items;
};

struct SampleType {
    qint64 id = 0;
    QString name;
    // Folder name of the type's recordings.
    QString folder;
    QList<SampleCategory> categories;
};

namespace SampleContent {

// Types in the order the catalogue lists them.
[[nodiscard]] QList<SampleType> catalogue();

[[nodiscard]] SampleType stories();
[[nodiscard]] SampleType music();
[[nodiscard]] SampleType meditation();

// The sentence of the two narrator-voice samples.
[[nodiscard]] QString narratorSample();

} // namespace SampleContent
