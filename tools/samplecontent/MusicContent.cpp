/*
 * Builds the music part of the sample catalogue and joins it with the stories and meditations.
 * Each category function fills a SampleCategory by hand and appends items made by track(); music()
 * gathers the six categories into one SampleType, and catalogue() returns the three types. Nothing
 * is rendered here: an item only carries its recipe words and its length. The lists are built
 * afresh on each call and share no state, so the category functions can run in any order.
 */
#include "SampleContent.h"

namespace {

// Leaves script and bed at their defaults, so isSpoken() is false for these items. Two qint64 and
// two QString parameters stand side by side, so a swapped pair still compiles and shows up only in
// the data.
SampleItem track(qint64 id, qint64 sortId, const QString &title, const QString &slug, int seconds,
    const QStringList &recipe)
{
    SampleItem item;
    item.id = id;
    item.sortId = sortId;
    item.title = title;
    item.slug = slug;
    item.seconds = seconds;
    item.recipe = recipe;
    return item;
}

// Chords are semitones from A4 (sox's "%n" notation): -21 is C3, -24 is A2.
SampleCategory instrumental()
{
    // The braces fill SampleCategory by position: id, title, slug, rank, scene, items. Moving a
    // field in the struct would shift these values. Item ids advance by ten per category, 201
    // starting at 2001 and 202 at 2011, while sortId starts again at 1 in each.
    SampleCategory c { 201, QStringLiteral("Instrumental"), QStringLiteral("instrumental"), 1, Scene::Hills,
        {} };
    // The last four strings are one chord each. On the scale above, "-21,-17,-14,-10" is C3 E3 G3
    // B3 and "-24,-21,-17,-14" is A2 C3 E3 G3, so the second chord keeps three notes of the first.
    c.items << track(2001, 1, QStringLiteral("Velvet Night Chords"), QStringLiteral("velvet-night-chords"),
        120,
        { QStringLiteral("chords"), QStringLiteral("15"), QStringLiteral("harp"),
            QStringLiteral("-21,-17,-14,-10"), QStringLiteral("-24,-21,-17,-14"),
            QStringLiteral("-28,-24,-21,-17"), QStringLiteral("-26,-22,-19,-17") });
    // Chords may differ in size: these have 5, 4, 4 and 3 notes. The slug is written by hand, not
    // derived from the title, and here it drops two of its words.
    c.items << track(2002, 2, QStringLiteral("Lullaby for the Quiet Hours"),
        QStringLiteral("lullaby-quiet-hours"), 100,
        { QStringLiteral("chords"), QStringLiteral("12"), QStringLiteral("harp"),
            QStringLiteral("-28,-21,-17,-14,-12"), QStringLiteral("-19,-16,-12,-9"),
            QStringLiteral("-23,-19,-16,-12"), QStringLiteral("-21,-16,-14") });
    // The lowest notes, -19, -22, -26 and -24, are those of track 2001 moved up two semitones;
    // track 2004 has them moved up three.
    c.items << track(2003, 3, QStringLiteral("Candlelight Progression"),
        QStringLiteral("candlelight-progression"), 90,
        { QStringLiteral("chords"), QStringLiteral("10"), QStringLiteral("harp"),
            QStringLiteral("-19,-15,-12,-8"), QStringLiteral("-22,-19,-15,-12"),
            QStringLiteral("-26,-22,-19,-15"), QStringLiteral("-24,-22,-17") });
    c.items << track(2004, 4, QStringLiteral("Soft Harbor Hymn"), QStringLiteral("soft-harbor-hymn"), 75,
        { QStringLiteral("chords"), QStringLiteral("14"), QStringLiteral("pad"),
            QStringLiteral("-18,-14,-11,-7"), QStringLiteral("-21,-18,-14,-11"),
            QStringLiteral("-25,-21,-18,-14"), QStringLiteral("-23,-19,-16") });
    return c;
}

SampleCategory cosmic()
{
    SampleCategory c { 202, QStringLiteral("Cosmic"), QStringLiteral("cosmic"), 2, Scene::Space, {} };
    // The first word names the recipe and the rest are its arguments. Numbers are strings too,
    // because a recipe is a QStringList.
    c.items << track(2011, 1, QStringLiteral("Drifting Past Saturn"), QStringLiteral("drifting-past-saturn"),
        110, { QStringLiteral("cosmic"), QStringLiteral("-33"), QStringLiteral("7") });
    c.items << track(2012, 2, QStringLiteral("Nebula Lullaby"), QStringLiteral("nebula-lullaby"), 90,
        { QStringLiteral("cosmic"), QStringLiteral("-31"), QStringLiteral("5") });
    c.items << track(2013, 3, QStringLiteral("Starlight Shimmer"), QStringLiteral("starlight-shimmer"), 80,
        { QStringLiteral("cosmic"), QStringLiteral("-28"), QStringLiteral("3") });
    return c;
}

SampleCategory nature()
{
    SampleCategory c { 203, QStringLiteral("Nature"), QStringLiteral("nature"), 3, Scene::Forest, {} };
    c.items << track(2021, 1, QStringLiteral("Gentle Rain on the Roof"),
        QStringLiteral("gentle-rain-on-the-roof"), 100, { QStringLiteral("nature"), QStringLiteral("rain") });
    c.items << track(2022, 2, QStringLiteral("Midnight Ocean Waves"), QStringLiteral("midnight-ocean-waves"),
        110, { QStringLiteral("nature"), QStringLiteral("ocean") });
    c.items << track(2023, 3, QStringLiteral("Crickets in the Summer Field"),
        QStringLiteral("crickets-summer-field"), 80,
        { QStringLiteral("nature"), QStringLiteral("crickets") });
    c.items << track(2024, 4, QStringLiteral("Wind Through the Pines"),
        QStringLiteral("wind-through-the-pines"), 90, { QStringLiteral("nature"), QStringLiteral("wind") });
    return c;
}

// Left and right tones differ by the beat frequency; only headphones keep them apart.
SampleCategory binauralBeats()
{
    SampleCategory c { 204, QStringLiteral("Binaural Beats"), QStringLiteral("binaural-beats"), 4,
        Scene::Lake, {} };
    // The gap between the two tones is the beat named in the title: 202 - 200 = 2 Hz here, then
    // 206 - 200 = 6 and 190 - 180 = 10. If a tone changes, the title and slug must follow.
    c.items << track(2031, 1, QStringLiteral("Delta Descent 2 Hz"), QStringLiteral("delta-descent-2hz"), 120,
        { QStringLiteral("binaural"), QStringLiteral("200"), QStringLiteral("202"),
            QStringLiteral("brown") });
    c.items << track(2032, 2, QStringLiteral("Theta Drift 6 Hz"), QStringLiteral("theta-drift-6hz"), 100,
        { QStringLiteral("binaural"), QStringLiteral("200"), QStringLiteral("206"), QStringLiteral("pink") });
    c.items << track(2033, 3, QStringLiteral("Alpha Calm 10 Hz"), QStringLiteral("alpha-calm-10hz"), 80,
        { QStringLiteral("binaural"), QStringLiteral("180"), QStringLiteral("190"),
            QStringLiteral("brown") });
    return c;
}

SampleCategory ambient()
{
    SampleCategory c { 205, QStringLiteral("Ambient"), QStringLiteral("ambient"), 5, Scene::Mountains, {} };
    c.items << track(2041, 1, QStringLiteral("Low Tide Drone"), QStringLiteral("low-tide-drone"), 100,
        { QStringLiteral("drone"), QStringLiteral("-33"), QStringLiteral("ocean") });
    c.items << track(2042, 2, QStringLiteral("Northern Lights Hum"), QStringLiteral("northern-lights-hum"),
        110, { QStringLiteral("drone"), QStringLiteral("-31"), QStringLiteral("air") });
    c.items << track(2043, 3, QStringLiteral("Glacier Dreams"), QStringLiteral("glacier-dreams"), 90,
        { QStringLiteral("drone"), QStringLiteral("-36"), QStringLiteral("air") });
    return c;
}

SampleCategory sleepNoise()
{
    SampleCategory c { 206, QStringLiteral("Sleep Noise"), QStringLiteral("sleep-noise"), 6, Scene::Sea, {} };
    c.items << track(2051, 1, QStringLiteral("Soft Pink Noise"), QStringLiteral("soft-pink-noise"), 90,
        { QStringLiteral("noise"), QStringLiteral("pink") });
    c.items << track(2052, 2, QStringLiteral("Deep Brown Noise"), QStringLiteral("deep-brown-noise"), 90,
        { QStringLiteral("noise"), QStringLiteral("brown") });
    c.items << track(2053, 3, QStringLiteral("Distant Waterfall"), QStringLiteral("distant-waterfall"), 75,
        { QStringLiteral("noise"), QStringLiteral("waterfall") });
    return c;
}

} // namespace

SampleType SampleContent::music()
{
    // The categories stand in the order of their ranks, 1 to 6; keep both in step when inserting
    // one.
    return SampleType { 2, QStringLiteral("Music"), QStringLiteral("music"),
        { instrumental(), cosmic(), nature(), binauralBeats(), ambient(), sleepNoise() } };
}

QList<SampleType> SampleContent::catalogue()
{
    return { stories(), music(), meditation() };
}
