/*
 * Builds the Stories part of the sample catalogue as plain data: five categories holding sixteen
 * narrated scripts. stories() calls one builder function per category, and each builder fills a
 * SampleCategory and appends the items that spokenItem() makes for it. Nothing is read from disk
 * and the builders share no state, so the order of the result comes only from the list in
 * stories(). Ids follow a pattern kept by hand: 1000, plus ten times the category id less 101,
 * plus the story's sort number, so story 2 of category 103 is 1000 + 20 + 2 = 1022.
 */
#include "SampleContent.h"

namespace {

// Sets the fields by name, so a call site needs only these six values. The two numbers share one
// type and the four strings share another, so swapping neighbours such as title and slug still
// compiles; check the order when adding a story.
SampleItem spokenItem(qint64 id, qint64 sortId, const QString &title, const QString &slug, const QString &bed,
    const QString &script)
{
    // Only the six members assigned below are set here. Anything else in SampleItem keeps what its
    // default construction gives it.
    SampleItem item;
    item.id = id;
    item.sortId = sortId;
    item.title = title;
    item.slug = slug;
    // The bed is stored as text and not checked here, so a misspelt value compiles and travels on
    // unchanged. The forms used in this file are rain, brown, ocean, none, and pad: followed by
    // four comma-separated integers.
    item.bed = bed;
    // The script is kept exactly as written, including the line break that opens and closes each
    // raw string below.
    item.script = script;
    return item;
}

// Holds four stories where the other categories hold three. Ids 1001 to 1010 fit here before the
// next category starts at 1011, so an eleventh story would repeat an id already in use.
SampleCategory cozyPlaces()
{
    // The values are matched by position: id, title, slug, sort number and scene. The closing
    // empty braces leave the last member empty, and the stories are appended to c.items
    // afterwards.
    SampleCategory c { 101, QStringLiteral("Cozy Places"), QStringLiteral("cozy-places"), 1, Scene::Cottage,
        {} };
    // The script is a raw string, so line breaks and blank lines are part of the text. A blank
    // line parts two paragraphs, while a single break is only layout and can fall inside a
    // sentence, as after "polishes the glass," below. A code comment placed between the raw
    // string's delimiters would become part of the story.
    c.items << spokenItem(1001, 1, QStringLiteral("The Lantern Keeper's Cottage"),
        QStringLiteral("lantern-keepers-cottage"), QStringLiteral("pad:-21,-17,-14,-9"), QStringLiteral(R"(
At the edge of a sleepy village stands a small stone cottage, and in its window glows a single lantern.
The lantern keeper is an old woman named Marta. Every evening she trims the wick, polishes the glass,
and sets the lantern on the sill, so that anyone walking home in the dark can find the way.

Tonight the road is quiet. A soft rain has just ended, and the air smells of wet earth and woodsmoke.
Marta pours herself a cup of warm milk with honey, and settles into her armchair by the fire.

She listens to the last drops falling from the roof. The fire crackles and sighs.
The lantern hums its small golden song.

Her eyes grow heavy. Her shoulders soften. And as the village drifts into sleep,
the little light keeps watch, steady and kind, all through the night.
)"));
    // The bed is chosen per story and not per category: this one takes rain to match its text,
    // while its neighbours use pad or brown.
    c.items << spokenItem(1002, 2, QStringLiteral("A Reading Nook in the Rain"),
        QStringLiteral("reading-nook-in-the-rain"), QStringLiteral("rain"), QStringLiteral(R"(
There is a window seat at the top of the old house, tucked under the slope of the roof.
It is lined with cushions, and a knitted blanket waits folded at one end.

Rain is falling tonight. Not a storm, only a patient, steady rain, tapping on the slates above you.
You curl into the cushions and pull the blanket over your knees.

The book in your lap is one you have read many times. You know how it ends, and that is the comfort of it.
You turn a page, and then another, and the words begin to blur like the streetlights through the wet glass.

The rain keeps its gentle rhythm. The house creaks softly, settling for the night.
You let the book rest on your chest, and you let your eyes close, just for a moment.
)"));
    // Slugs are written by hand and not derived from the title. This one drops both "The" and
    // "on", so editing a title leaves the slug as it was, and a new slug has to be typed in full.
    c.items << spokenItem(1003, 3, QStringLiteral("The Night Bakery on Willow Lane"),
        QStringLiteral("night-bakery-willow-lane"), QStringLiteral("pad:-24,-17,-12,-8"), QStringLiteral(R"(
While the town sleeps, one window on Willow Lane is warm and bright. Inside, a baker named Tobias
is beginning his quiet work.

He ties his apron and dusts the long wooden table with flour. The dough he made this afternoon
has risen slowly under its cloth, soft and round like a sleeping cat.

He folds it, and presses it, and folds it again. There is no hurry. The ovens tick as they warm.
Outside, a fox trots past under the streetlamp and does not look in.

Soon the loaves are resting in their baskets, and the whole bakery smells of warm bread.
Tobias sits on a stool by the oven, his hands folded, listening to the hush of the sleeping street.
Morning is still far away. For now there is only warmth, and quiet, and time.
)"));
    // The sort number repeats the last digit of the id, here 4 and 1004. A story added after this
    // one would be 1005 with sort number 5.
    c.items << spokenItem(1004, 4, QStringLiteral("Tea by the Woodstove"),
        QStringLiteral("tea-by-the-woodstove"), QStringLiteral("brown"), QStringLiteral(R"(
Snow has been falling since noon, and the cabin is wrapped in white.
Inside, the iron woodstove glows orange, and a kettle on top begins to murmur.

You pour the water over a spoonful of chamomile, and watch the leaves unfurl and drift.
The steam curls up past your face, warm and sweet.

Your socks are thick and your chair is deep. A log shifts in the stove, and sparks rise and fade.

Outside, the world is silent. Inside, there is only the small ticking of the stove,
the warmth of the cup in your hands, and the slow, easy rhythm of your own breathing.
)"));
    return c;
}

// Follows the same steps as cozyPlaces(), with the ids moved up by ten: category 102 gives 1000 +
// 10, so its stories run from 1011.
SampleCategory natureWalks()
{
    // The sort number 2 matches this category's place in the list that stories() builds. Moving
    // the category means changing both, or the two orders disagree.
    SampleCategory c { 102, QStringLiteral("Nature Walks"), QStringLiteral("nature-walks"), 2, Scene::Forest,
        {} };
    // The whole raw string counts as a single token, so the commas and brackets in the prose do
    // not split the QStringLiteral argument. The text ends at the first closing bracket directly
    // followed by a double quote, so that pair must not appear inside a script.
    c.items << spokenItem(1011, 1, QStringLiteral("The Moss Path to Silver Lake"),
        QStringLiteral("moss-path-silver-lake"), QStringLiteral("brown"), QStringLiteral(R"(
The path begins where the old stone wall ends. It is soft underfoot, covered in deep green moss
that muffles every step.

Tall pines stand on either side, and the evening light comes through them in slanted golden lines.
Somewhere a thrush sings three notes, and then is still.

The path winds gently downhill. You do not need to hurry. Each step is slow, and each breath is long.

At last the trees open, and there is Silver Lake, perfectly still, holding the first stars
in its dark water. You sit on a smooth flat rock at the edge, and watch the sky and the lake
grow darker together, until you cannot tell where one ends and the other begins.
)"));
    // The commas in the pad value sit inside one string literal, so spokenItem() receives all four
    // integers as a single bed argument.
    c.items << spokenItem(1012, 2, QStringLiteral("Fireflies Over the Meadow"),
        QStringLiteral("fireflies-over-the-meadow"), QStringLiteral("pad:-19,-15,-12,-7"), QStringLiteral(R"(
The long grass of the meadow is silver in the twilight. The heat of the day has gone,
and a cool breeze moves through the clover.

You lie back on a blanket and look up. The sky is the colour of a plum, and one by one the stars appear.

Then, down in the grass, a small light blinks on. And another. And another.
The fireflies are waking. They rise slowly, drifting and glowing, soft green lamps in the dusk.

They blink, and rest, and blink again, as if they are breathing.
You find yourself breathing with them. In, as a light appears. Out, as it fades.
The meadow glows and dims around you, gentle as a lullaby.
)"));
    // The text "none" is a real value and not an empty string, so code that tests the bed for
    // emptiness would not match it.
    c.items << spokenItem(1013, 3, QStringLiteral("Snowfall in the Pine Forest"),
        QStringLiteral("snowfall-pine-forest"), QStringLiteral("none"), QStringLiteral(R"(
It begins with a single flake, landing on the sleeve of your coat.
Then the air is full of them, large and soft, falling without a sound.

You walk slowly between the pines. Their branches bow under the new snow,
and every so often a little white cloud slides from a bough and sifts to the ground.

There are no footprints here but yours, and already the snow is filling them in.

The forest is so quiet that you can hear the snow itself, a faint and tender whisper.
You stop, and tilt your face up, and feel the cold flakes melt on your cheeks.
Everything is hushed. Everything is resting. And so, now, can you.
)"));
    return c;
}

// Category 103 gives 1000 + 20, so the stories here are 1021 to 1023. The numbers up to 1030
// remain for this category before fairyTales() begins at 1031.
SampleCategory travel()
{
    // Each category in this file has a Scene of its own, the type SkyPainter takes along with a
    // seed. Reusing one here would give two categories the same scene.
    SampleCategory c { 103, QStringLiteral("Travel"), QStringLiteral("travel"), 3, Scene::Hills, {} };
    c.items << spokenItem(1021, 1, QStringLiteral("The Slow Train to the Coast"),
        QStringLiteral("slow-train-to-the-coast"), QStringLiteral("brown"), QStringLiteral(R"(
The night train leaves the city a little after ten. You have a small compartment to yourself,
with a narrow bed, a reading lamp, and a window wide enough to watch the dark fields slide past.

The wheels find their rhythm on the rails. Clack, clack. Clack, clack. Steady and patient.

Now and then a village passes, a handful of lit windows, a church tower, a level crossing with its bell
ringing softly and then falling behind.

The conductor knocks once, gently, to wish you good night. You switch off the lamp.
The carriage sways like a cradle. By morning you will smell the sea.
But for now there is only the dark, the rocking, and the long, slow song of the rails.
)"));
    // Uses the ocean bed although the category is Travel, which is another reason not to move the
    // bed up to the category.
    c.items << spokenItem(1022, 2, QStringLiteral("Night Ferry Across the Fjord"),
        QStringLiteral("night-ferry-across-the-fjord"), QStringLiteral("ocean"), QStringLiteral(R"(
The ferry pulls away from the wooden pier with a low, deep hum. On either side,
the walls of the fjord rise steep and dark, with waterfalls like threads of silver down their faces.

You stand at the rail, wrapped in a wool scarf. The water is black and glassy,
and the wake spreads behind the boat in long, slow ripples.

High above, the sky is clear. The stars are so many and so bright that they look close enough to touch.

You go inside, to a quiet bench by the window, and rest your head against the cool glass.
The engine hums. The boat rocks gently. The mountains pass by like sleeping giants,
and you drift with them, across the still water, toward the far shore.
)"));
    // Items are appended in the order of their sort numbers, so the list reads the same whether it
    // is taken as it stands or sorted. Keep the two in step when inserting a story in the middle.
    c.items << spokenItem(1023, 3, QStringLiteral("The Lantern Market by the River"),
        QStringLiteral("lantern-market-by-the-river"), QStringLiteral("pad:-21,-16,-12,-9"),
        QStringLiteral(R"(
On summer evenings, a small market opens along the riverbank. Paper lanterns hang from strings
between the stalls, red and gold and pale green, swaying gently in the breeze.

You wander slowly past baskets of peaches, bolts of blue cloth, and little clay cups.
A woman is roasting chestnuts, and the smell is warm and sweet.

At the end of the market an old man sells floating candles. You buy one,
and carry it down the stone steps to the water.

You light it, and set it on the river, and watch it float away, joining dozens of others,
a slow procession of tiny flames drifting under the bridge and out into the dark.
)"));
    return c;
}

// Category 104 gives 1000 + 30, so the stories here are 1031 to 1033. The scene is Mountains,
// which fits the first tale; the other two are set in a wood and in the sky.
SampleCategory fairyTales()
{
    SampleCategory c { 104, QStringLiteral("Fairy Tales"), QStringLiteral("fairy-tales"), 4, Scene::Mountains,
        {} };
    // Keeps "the" in the slug, unlike the other titles that start with "The". No rule can
    // therefore rebuild the slugs from the titles.
    c.items << spokenItem(1031, 1, QStringLiteral("The Cloud Weaver"), QStringLiteral("the-cloud-weaver"),
        QStringLiteral("pad:-17,-13,-10,-5"), QStringLiteral(R"(
High on a mountain, above the last of the trees, lives the Cloud Weaver.
She has a loom made of birch wood, and her thread is spun from mist.

Each evening she sits at her loom and weaves the night clouds. Thick grey ones for rainy nights.
Thin silver ones to veil the moon. And on the calmest nights, the softest clouds of all,
as light as breath, to cover the sleeping valleys like a quilt.

Tonight she is weaving slowly. Over, and under. Over, and under.
The clouds drift out from her loom and settle over the villages below.

In every house, the sleepers sigh and turn and sink a little deeper.
And the Cloud Weaver smiles, and weaves on, until the whole world is wrapped and warm.
)"));
    // The second of the two stories with the bed none; the other is the snowfall story in
    // natureWalks().
    c.items << spokenItem(1032, 2, QStringLiteral("The Owl Who Collected Quiet"),
        QStringLiteral("owl-who-collected-quiet"), QStringLiteral("none"), QStringLiteral(R"(
In a hollow oak at the heart of the wood lived an owl named Bramble, and Bramble collected quiet.

Some owls collect feathers, and some collect shiny stones. But Bramble kept small jars,
and in each jar was a different kind of quiet.

There was the quiet of fresh snow. The quiet of a pond before dawn.
The quiet of a house when everyone inside is asleep.

On nights when the forest was restless, Bramble would open one jar, just a little,
and the quiet would drift out among the trees. The wind would settle. The leaves would still.
Even the river would lower its voice.

Tonight, Bramble opens the jar with the softest quiet of all. It floats down through the branches,
and finds its way to you.
)"));
    // The talk between the Moon and the star is written without quotation marks, as plain
    // sentences. Quotation marks would be legal in a raw string, but would then be part of the
    // stored script.
    c.items << spokenItem(1033, 3, QStringLiteral("The Star That Learned to Rest"),
        QStringLiteral("star-that-learned-to-rest"), QStringLiteral("pad:-14,-10,-7,-2"), QStringLiteral(R"(
There was once a small star who never stopped shining. All night she blazed as bright as she could,
afraid that if she dimmed for even a moment, no one would notice her at all.

One night the old Moon drifted close and asked, why do you never rest?

The little star flickered. Because I must shine, she said. That is what stars are for.

The Moon smiled. Look at the others, she said. Watch them breathe.
And the little star looked, and saw that every star in the sky glowed a little brighter, then a little softer,
then a little brighter again, slow and easy.

So the little star tried it. She let her light grow soft. And the sky did not go dark.
It only grew more peaceful. And she rested there, among her friends, gently glowing until dawn.
)"));
    return c;
}

// Category 105 gives 1000 + 40, so the stories here are 1041 to 1043.
SampleCategory seaside()
{
    SampleCategory c { 105, QStringLiteral("Seaside"), QStringLiteral("seaside"), 5, Scene::Sea, {} };
    // This story and the next share the bed ocean, so a bed value is not unique and cannot serve
    // as a key for a story. The id and the slug differ for each story in this file.
    c.items << spokenItem(1041, 1, QStringLiteral("The Lighthouse at Low Tide"),
        QStringLiteral("lighthouse-at-low-tide"), QStringLiteral("ocean"), QStringLiteral(R"(
The tide has gone far out, and the beach is wide and shining under the moon.
You walk barefoot across the cool wet sand toward the lighthouse on the point.

Its beam sweeps slowly over the water. Out, and around, and back again.
A long slow circle, as regular as breathing.

The keeper has left the little door open. You climb the spiral stairs, one at a time,
and at the top you sit by the great lamp, wrapped in a blanket that smells of salt and wool.

Below, the sea whispers against the rocks. The beam turns, and turns, and turns.
You count its passes without meaning to, and somewhere after the twentieth, you stop counting at all.
)"));
    c.items << spokenItem(1042, 2, QStringLiteral("Tide Pools at Dusk"), QStringLiteral("tide-pools-at-dusk"),
        QStringLiteral("ocean"), QStringLiteral(R"(
Among the rocks at the end of the bay, the retreating tide has left a scattering of small, still pools.

You kneel beside the first one. The water is clear as glass. A tiny crab picks its way across the bottom.
A sea anemone opens slowly, like a flower at the end of the day.

The sky above is turning from peach to lavender. Its colours lie on the surface of every pool,
so that the rocks are full of little pieces of sunset.

You move from pool to pool without hurry. Each one is a small, quiet world, content and complete.
Far off, the waves are turning back toward the shore, unhurried, patient. There is plenty of time.
)"));
    // Takes a pad bed although the story is set at sea.
    c.items << spokenItem(1043, 3, QStringLiteral("The Sailboat That Drifted Home"),
        QStringLiteral("sailboat-drifted-home"), QStringLiteral("pad:-22,-18,-15,-10"), QStringLiteral(R"(
The wind has dropped to almost nothing, and the little sailboat rocks on a calm, dark sea.
You lower the sail and let the boat drift. There is no need to steer tonight.

The current knows the way home. It has carried boats back to this harbour for a thousand years.

You lie down in the bottom of the boat, on a pile of soft old sails, and look up.
The mast sways slowly across the stars, left, and right, and left again.

Water laps against the hull, a soft and steady sound. The harbour lights are still far away,
but they are growing closer, little by little, while you rest.
)"));
    return c;
}

} // namespace

// Builds the whole tree afresh on each call and returns it by value, so a caller owns its copy and
// can change it without affecting a later call.
SampleType SampleContent::stories()
{
    // The braced list is evaluated from left to right and fixes the category order, which matches
    // the sort numbers 1 to 5 set in the builders. A new builder has to be added here too, or its
    // stories never reach the result.
    return SampleType { 1, QStringLiteral("Stories"), QStringLiteral("stories"),
        { cozyPlaces(), natureWalks(), travel(), fairyTales(), seaside() } };
}
