/*
 * Builds the meditation part of the sample catalogue from literals: five functions each fill one
 * category with three narrated items made by spokenItem(), and meditation() gathers them into one
 * type. The scripts use the markup that ContentPlanner::toSsml() reads, where a blank line adds a
 * pause of 1.2 s and a bracketed number one of that many seconds. Item ids seed the pictures and
 * slugs name the files, so changing either redraws or moves output. No state is kept between
 * calls.
 */
#include "SampleContent.h"

namespace {

// Sets the fields that narration needs. The two numbers share a type, and so do the four texts, so
// the compiler does not catch arguments given in the wrong order: it is id before sort id, then
// title, slug, bed and script.
SampleItem spokenItem(qint64 id, qint64 sortId, const QString &title, const QString &slug, const QString &bed,
    const QString &script)
{
    // Fields not set below, such as seconds and recipe, stay as constructed; the planner reads
    // those two for music only.
    SampleItem item;
    item.id = id;
    item.sortId = sortId;
    item.title = title;
    item.slug = slug;
    item.bed = bed;
    item.script = script;
    return item;
}

SampleCategory breath()
{
    // The item list starts empty and is filled below. The scene is used for the category badge and
    // for each item picture, while the slug gives the badge its path,
    // media/art/categories/breath.png.
    SampleCategory c { 301, QStringLiteral("Breath"), QStringLiteral("breath"), 1, Scene::Lake, {} };
    // Bracketed pauses come on top of the time spent speaking, so the hold for seven is followed
    // by 6 s and the breath out for eight by 7 s. They add up to 47 s, and the five paragraph gaps
    // add 6 s. That is 53 s of silence, which counts toward the 180 s limit on a recording.
    c.items << spokenItem(3001, 1, QStringLiteral("Four Seven Eight Breathing"),
        QStringLiteral("four-seven-eight-breathing"), QStringLiteral("pad:-24,-17,-12"), QStringLiteral(R"(
Let's settle in with a calming breath pattern. Rest your hands wherever they are comfortable.

First, let all the air go out through your mouth, with a soft sigh. [2]

Now close your lips, and breathe in quietly through your nose, for four. One. Two. Three. Four.
Hold the breath gently, for seven. [6]
And breathe out slowly through your mouth, for eight, like blowing on a cup of tea. [7]

Once more. In through the nose, for four. [3]
Hold. [6]
And a long, slow breath out. [7]

One last time. Breathe in. [3]
Hold, softly. [6]
And release, all the way. [7]

Now let your breath find its own easy pace. There is nothing more to do.
)"));
    // The four sides of the square are lines of one paragraph, so no extra gap slips between them
    // and each keeps its 4 s. The 1.2 s come after a full round, making the last rest 5.2 s long.
    c.items << spokenItem(3002, 2, QStringLiteral("Box Breathing for Sleep"),
        QStringLiteral("box-breathing-for-sleep"), QStringLiteral("brown"), QStringLiteral(R"(
Imagine a square, drawn in soft light, resting in front of you. We will trace it with the breath.

Breathe in along the first side, for four. [4]
Hold along the top, for four. [4]
Breathe out down the far side, for four. [4]
And rest along the bottom, for four. [4]

Again. Breathe in. [4]
Hold. [4]
Breathe out. [4]
Rest. [4]

Each time around, the square grows a little dimmer, a little softer,
until it fades into the dark, and only the slow, even breath remains.
)"));
    // The breath out gets 4 s and the breath in 3 s, in both rounds. Each pair stays in one
    // paragraph so that the two halves of a wave are not pulled apart.
    c.items << spokenItem(3003, 3, QStringLiteral("Ocean Breath"), QStringLiteral("ocean-breath"),
        QStringLiteral("ocean"), QStringLiteral(R"(
Picture a quiet shore at night. Listen to the waves coming in, and going out.

As you breathe in, let the wave roll up the sand. [3]
As you breathe out, let it slide back into the sea. [4]

In, the water rises. [3]
Out, the water returns. [4]

You don't need to count, or control anything. The sea knows how to breathe, and so do you.

With each wave, a little more tension is carried away, out into the deep, calm water. [5]

Let the tide go on without you now, rising and falling, as you drift toward sleep.
)"));
    return c;
}

// Item ids follow the category: 301 holds 3001 to 3003, and this one, 302, starts at 3011. An item
// added to a category should take the next free number, since an id used twice would also give two
// pictures the same seed.
SampleCategory bodyBased()
{
    // The title is display text and may hold spaces and a dash; the slug beside it is the form
    // used in paths.
    SampleCategory c { 302, QStringLiteral("Body - based"), QStringLiteral("body-based"), 2, Scene::Hills,
        {} };
    // Each part of the body has its own paragraph ending in "[3]", so the listener gets 4.2 s
    // before the next one. Joining two paragraphs would shorten that to 3 s.
    c.items << spokenItem(3011, 1, QStringLiteral("Evening Body Scan"), QStringLiteral("evening-body-scan"),
        QStringLiteral("pad:-26,-19,-14,-10"), QStringLiteral(R"(
Lie on your back, and let your arms rest beside you. We will move slowly through the body, letting each part go.

Bring your attention to your feet. Notice their weight against the bed. Let them be heavy. [3]

Move up to your calves and your knees. Let the muscles loosen, like warm wax. [3]

Now your thighs and hips. Let them sink a little deeper into the mattress. [3]

Feel your belly rise and fall with the breath. Soft, and easy. [3]

Let your chest open. Let your shoulders slide down, away from your ears. [3]

Let your arms grow heavy, all the way down to your fingertips. [3]

Soften your jaw. Let your tongue rest. Smooth the space between your eyebrows. [3]

Your whole body is heavy, and warm, and completely supported. There is nowhere else to be.
)"));
    // The pauses add up to 16 s and the seven gaps to 8.4 s. The 24.4 s of silence lie above the
    // 20 s minimum before a word is spoken.
    c.items << spokenItem(3012, 2, QStringLiteral("Melting Into the Mattress"),
        QStringLiteral("melting-into-the-mattress"), QStringLiteral("brown"), QStringLiteral(R"(
Imagine that your body is made of warm sand, and the mattress beneath you is a soft, deep hollow.

With every breath out, a little more sand slides down and settles. [3]

Your heels sink. Your legs sink. [3]

Your back spreads out and grows wide and heavy. [3]

Your head rests fully on the pillow, and the pillow holds it completely. [3]

You don't have to hold yourself up anymore. The bed is doing all the work.

Let go a little more. And a little more. [4]

Melting, settling, sinking, into rest.
)"));
    // Lift and drop share a paragraph, so the shoulders are held for 2 s and not for 3.2 s. The
    // bed is "none", the same word the planner passes for the narrator sample.
    c.items << spokenItem(3013, 3, QStringLiteral("Releasing the Shoulders"),
        QStringLiteral("releasing-the-shoulders"), QStringLiteral("none"), QStringLiteral(R"(
So much of the day is carried in the shoulders. Let's set it down.

Breathe in, and lift your shoulders gently up toward your ears. Hold them there. [2]
And let them drop. [3]

Once more. Lift, and hold. [2]
And drop, with a long breath out. [3]

Now imagine a warm hand resting on each shoulder, pressing down softly.
Feel the heat spreading across your upper back, and down your arms. [4]

Let your neck lengthen. Let your head feel light. [3]

Whatever you were carrying today can wait until tomorrow. For tonight, your shoulders are free.
)"));
    return c;
}

SampleCategory affirmation()
{
    SampleCategory c { 303, QStringLiteral("Affirmation"), QStringLiteral("affirmation"), 3, Scene::Mountains,
        {} };
    // Each sentence stands alone, which leaves 4.2 s to repeat it silently. The opening has no
    // bracketed pause and is followed by the plain 1.2 s gap.
    c.items << spokenItem(3021, 1, QStringLiteral("I Am Safe to Rest"), QStringLiteral("i-am-safe-to-rest"),
        QStringLiteral("pad:-21,-14,-9"), QStringLiteral(R"(
Let these words settle over you, like a blanket. You may repeat them silently, or simply listen.

I am safe, here, in this moment. [3]

My body knows how to rest. [3]

I have done enough today. [3]

I release what I cannot control. [3]

My breath is slow, and my mind is growing quiet. [3]

I welcome sleep, and sleep welcomes me. [3]

I am safe to rest.
)"));
    // The slug is written by hand and is shorter than the title, so it cannot be derived from it.
    // Both recordings, the script and the picture are named after the slug.
    c.items << spokenItem(3022, 2, QStringLiteral("Gentle Words for a Busy Mind"),
        QStringLiteral("gentle-words-busy-mind"), QStringLiteral("rain"), QStringLiteral(R"(
If your thoughts are racing tonight, that is all right. Let them run, and let these words run beside them.

My thoughts are like clouds, passing across a wide sky. [3]

I do not need to follow every one. [3]

Tomorrow's questions will still be there in the morning, and I will meet them rested. [3]

Right now, there is only this breath. [3]

And this one. [3]

My mind is allowed to slow down. My mind is allowed to be still.
)"));
    // Quiet moments are marked by longer pauses: the two paragraphs about the small thing end in
    // "[4]", so 5.2 s pass after each, against 4.2 s after the sentences before them.
    c.items << spokenItem(3023, 3, QStringLiteral("Letting the Day Be Enough"),
        QStringLiteral("letting-the-day-be-enough"), QStringLiteral("pad:-19,-15,-12,-8"), QStringLiteral(R"(
Think back over your day, without judging it. Just notice. [3]

Some things went well. Some things did not. Both are part of being alive.

Say to yourself, softly. Today was enough. [3]

I was enough. [3]

I let go of what was left undone. [3]

I am grateful for one small thing. [4]

Hold that small thing for a moment. A kind word, a warm drink, a patch of sunlight. [4]

Let it glow in your chest, and carry it with you into sleep.
)"));
    return c;
}

SampleCategory visualization()
{
    // The scene is the same as for the breath category. The pictures still get their own seeds,
    // because the ids differ.
    SampleCategory c { 304, QStringLiteral("Visualization"), QStringLiteral("visualization"), 4, Scene::Lake,
        {} };
    // The silence comes to 24.2 s: 17 s in brackets and six gaps of 1.2 s. Longer pauses follow
    // the slow breath and the drifting, shorter ones the images between them.
    c.items << spokenItem(3031, 1, QStringLiteral("Floating on a Warm Lake"),
        QStringLiteral("floating-on-a-warm-lake"), QStringLiteral("pad:-22,-15,-10"), QStringLiteral(R"(
Imagine you are lying on the surface of a warm, still lake, under a sky full of stars.

The water holds you up completely. You don't have to swim. You don't have to do anything at all. [3]

Feel the gentle lift of the water as you breathe in, and the soft settling as you breathe out. [4]

Your fingers trail in the water. Tiny ripples spread out from them, and disappear. [3]

Above you, the stars turn slowly. A meteor streaks across the sky, and is gone. [3]

You float, and rest, and drift toward the middle of the lake, where the water is deepest and most calm. [4]

Let the lake carry you into sleep.
)"));
    // The countdown is kept in one paragraph so that the steps come evenly, 2 s apart. Blank lines
    // between the ten steps would add nine gaps, 10.8 s in all. Only the last step waits longer:
    // its "[3]" ends the paragraph, giving 4.2 s.
    c.items << spokenItem(3032, 2, QStringLiteral("The Staircase of Stars"),
        QStringLiteral("the-staircase-of-stars"), QStringLiteral("pad:-17,-12,-5"), QStringLiteral(R"(
In front of you is a staircase made of soft starlight, leading gently downward into the night.

There are ten steps. With each one, you will feel twice as relaxed as before.

Ten. Place your foot on the first step. [2]
Nine. Your legs grow heavy. [2]
Eight. Your breath slows down. [2]
Seven. Your shoulders soften. [2]
Six. The stars glow warmly around you. [2]
Five. Halfway down, and sinking deeper. [2]
Four. Your thoughts grow quiet. [2]
Three. Your body is heavy and warm. [2]
Two. Almost there. [2]
One. [3]

You step onto a soft floor of moonlit cloud. Lie down here, and rest.
)"));
    // Four pauses of 3 s and five gaps of 1.2 s make 18 s, which is under the 20 s minimum, so
    // here the spoken words have to supply the rest. A line break inside a paragraph is read as a
    // space and adds no pause.
    c.items << spokenItem(3033, 3, QStringLiteral("A Garden at Midnight"),
        QStringLiteral("a-garden-at-midnight"), QStringLiteral("brown"), QStringLiteral(R"(
Picture a walled garden, lit only by the moon.

The paths are pale gravel. Night-blooming jasmine climbs the old brick walls, and its scent is sweet and cool. [3]

You walk slowly, and sit on a wooden bench beside a small fountain.
The water trickles softly into a stone basin. [3]

Moths drift among the white flowers. The leaves of a fig tree stir and settle. [3]

Everything in this garden is resting. The bees are asleep in their hive.
The birds are asleep in the hedges. [3]

You lean back, close your eyes, and join them.
)"));
    return c;
}

// Fifth and last in rank. Its item ids start at 3041, ten above those of the category before it,
// as in the other categories.
SampleCategory lettingGo()
{
    SampleCategory c { 305, QStringLiteral("Letting Go"), QStringLiteral("letting-go"), 5, Scene::Forest,
        {} };
    // The "[5]" is the longest pause here because the listener puts down any number of worries in
    // it; with the gap it lasts 6.2 s.
    c.items << spokenItem(3041, 1, QStringLiteral("Setting Down Your Worries"),
        QStringLiteral("setting-down-your-worries"), QStringLiteral("pad:-24,-20,-17,-12"), QStringLiteral(R"(
Imagine a small wooden box beside your bed, with a lid that closes softly.

Think of one thing that worried you today. Picture it as a small stone in your hand. [3]

Now place it in the box. [3]

Is there another? Place that one in the box too. [3]

And any others, one by one, until your hands are empty. [5]

Close the lid. The box will keep them safe tonight. You can open it tomorrow, if you need to. [3]

Notice how much lighter your hands feel. How much lighter your chest feels.
With nothing left to hold, you can rest.
)"));
    // The plan and the memory end in the same words and the same "[3]", so both clouds take
    // equally long to pass. The two sentences about the sky then wait 4 s each.
    c.items << spokenItem(3042, 2, QStringLiteral("Clouds of Thought"), QStringLiteral("clouds-of-thought"),
        QStringLiteral("rain"), QStringLiteral(R"(
Lie back and imagine a wide summer sky, deep blue, with a few white clouds drifting across it.

Each cloud is a thought. When a thought comes, don't push it away. Simply watch it float. [3]

Maybe it is a plan for tomorrow. Let it drift past. [3]

Maybe it is a memory. Let it drift past. [3]

The sky does not hold on to any cloud. It just lets them pass, and stays blue, and open, and calm. [4]

You are the sky. Wide, and still, and peaceful. [4]

Watch the clouds thin out, until there are none at all.
)"));
    // The short instructions for hands and jaw get 2 s, the slower ones 3 or 4 s. In total there
    // are 14 s in brackets and 7.2 s of gaps.
    c.items << spokenItem(3043, 3, QStringLiteral("Unwinding After a Long Day"),
        QStringLiteral("unwinding-after-a-long-day"), QStringLiteral("pad:-21,-17,-14"), QStringLiteral(R"(
The day is over. Whatever happened, it is behind you now.

Take a deep breath in, and let out a long, slow sigh. [3]

Unclench your hands. Let your fingers curl naturally. [2]

Unclench your jaw. Let your teeth part slightly. [2]

Let your forehead smooth out, as if a cool hand were resting there. [3]

Like a spring slowly unwinding, let each part of you loosen, a little at a time. [4]

You have carried a lot today. You can put it all down now.
Let the night take care of you.
)"));
    return c;
}

} // namespace

// Builds the five categories anew on each call. Their ranks stand in the list as 3, 1, 2, 4, 5,
// and the catalogue writer keeps this order because it does not sort. The third text is the audio
// folder: Ocean Breath in the male voice becomes media/audio/meditation/ocean-breath-male.mp3.
SampleType SampleContent::meditation()
{
    // Listed apart from their rank order on purpose: clients order categories by rank.
    return SampleType { 3, QStringLiteral("Meditation"), QStringLiteral("meditation"),
        { affirmation(), breath(), bodyBased(), visualization(), lettingGo() } };
}

// One paragraph without brackets, so its SSML holds no break. The planner writes it as a single
// script that both voices read. It is not a catalogue item, so the limits of 20 and 180 s are not
// applied to it.
QString SampleContent::narratorSample()
{
    return QStringLiteral("Hi, I'll be your narrator tonight. Let's drift off to sleep together.");
}
