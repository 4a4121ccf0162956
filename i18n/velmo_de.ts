<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccountDetailView</name>
    <message>
        <source>What should
we call you?</source>
        <translation>Wie sollen wir
dich nennen?</translation>
    </message>
    <message>
        <source>Type name ...</source>
        <translation>Namen eingeben …</translation>
    </message>
    <message>
        <source>Please enter your name</source>
        <translation>Bitte gib deinen Namen ein</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Dein Name</translation>
    </message>
</context>
<context>
    <name>ActivityIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>AppMeditationQuizView</name>
    <message>
        <source>What kind of meditation</source>
        <translation>Welche Art von Meditation</translation>
    </message>
    <message>
        <source>interests you?</source>
        <translation>interessiert dich?</translation>
    </message>
</context>
<context>
    <name>AppMusicQuizView</name>
    <message>
        <source>What kind of music</source>
        <translation>Welche Art von Musik</translation>
    </message>
    <message>
        <source>interests you?</source>
        <translation>interessiert dich?</translation>
    </message>
</context>
<context>
    <name>AppSettingsView</name>
    <message>
        <source>App Settings</source>
        <translation>App-Einstellungen</translation>
    </message>
    <message>
        <source>Rate US</source>
        <translation>Bewerte uns</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>App teilen</translation>
    </message>
    <message>
        <source>About App</source>
        <translation>Über die App</translation>
    </message>
</context>
<context>
    <name>AppStoryQuizView</name>
    <message>
        <source>What kind of story</source>
        <translation>Welche Art von Geschichte</translation>
    </message>
    <message>
        <source>interests you?</source>
        <translation>interessiert dich?</translation>
    </message>
</context>
<context>
    <name>BedtimeReminder</name>
    <message>
        <source>It’s time to sleep stories, unwind, and refresh.</source>
        <translation>Zeit für Schlafgeschichten, zum Abschalten und Auftanken.</translation>
    </message>
    <message>
        <source>Relax and listen to a soothing sleep music.</source>
        <translation>Entspann dich bei beruhigender Schlafmusik.</translation>
    </message>
    <message>
        <source>Drift into a peaceful sleep with tonight&apos;s meditation.</source>
        <translation>Gleite mit der heutigen Meditation in einen friedlichen Schlaf.</translation>
    </message>
    <message>
        <source>Your bedtime story is waiting.</source>
        <translation>Deine Gutenachtgeschichte wartet auf dich.</translation>
    </message>
    <message>
        <source>Wind down and relax with a calming music.</source>
        <translation>Komm zur Ruhe und entspann dich bei sanfter Musik.</translation>
    </message>
</context>
<context>
    <name>CatalogueStatus</name>
    <message>
        <source>Can&apos;t reach Velmo right now</source>
        <translation>Velmo ist gerade nicht erreichbar</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server antwortete mit Status %1.</translation>
    </message>
    <message>
        <source>The backend address is not a valid URL.</source>
        <translation>Die Serveradresse ist keine gültige URL.</translation>
    </message>
</context>
<context>
    <name>CatalogueUnavailableView</name>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>CategoryDailyPickContainerView</name>
    <message>
        <source>Today&apos;s pick</source>
        <translation>Tagestipp</translation>
    </message>
</context>
<context>
    <name>CommonShowDefaultContainerView</name>
    <message>
        <source>Daily Pick for you</source>
        <translation>Tagestipp für dich</translation>
    </message>
    <message>
        <source>Top Pick</source>
        <translation>Top-Empfehlung</translation>
    </message>
</context>
<context>
    <name>ConsentCard</name>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Don’t Allow</source>
        <translation>Nicht erlauben</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>“Velmo” Would Like to Send You Notifications</source>
        <translation>„Velmo“ möchte dir Mitteilungen senden</translation>
    </message>
    <message>
        <source>Notifications may include alerts, sounds and icon badges. You can change this in Settings.</source>
        <translation>Mitteilungen können Hinweise, Töne und Kennzeichen enthalten. Du kannst das in den Einstellungen ändern.</translation>
    </message>
    <message>
        <source>Notifications for “Velmo”</source>
        <translation>Mitteilungen für „Velmo“</translation>
    </message>
    <message>
        <source>Velmo can remind you when it is time for bed.</source>
        <translation>Velmo kann dich erinnern, wenn es Zeit fürs Bett ist.</translation>
    </message>
    <message>
        <source>Allow “Velmo” to track your activity across other companies’ apps and websites?</source>
        <translation>Darf „Velmo“ deine Aktivitäten in Apps und auf Websites anderer Unternehmen verfolgen?</translation>
    </message>
    <message>
        <source>This helps us understand which stories help you sleep. You can change this later.</source>
        <translation>So verstehen wir besser, welche Geschichten dir beim Einschlafen helfen. Du kannst das später ändern.</translation>
    </message>
    <message>
        <source>Ask App Not to Track</source>
        <translation>App bitten, nicht zu tracken</translation>
    </message>
</context>
<context>
    <name>ContinueButton</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>CustomTabBottomView</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stories</source>
        <translation>Geschichten</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Meditation</source>
        <translation>Meditation</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>DeleteAccountAlertView</name>
    <message>
        <source>Are you sure you want to delete account?</source>
        <translation>Möchtest du dein Konto wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DeliveryWhileClosed</name>
    <message>
        <source>Shows Velmo&apos;s bedtime reminder while its window is closed</source>
        <translation>Zeigt Velmos Schlafenszeit-Erinnerung, während sein Fenster geschlossen ist</translation>
    </message>
</context>
<context>
    <name>FifthQuizView</name>
    <message>
        <source>What can Velmo</source>
        <translation>Wobei kann Velmo</translation>
    </message>
    <message>
        <source>help you with?</source>
        <translation>dir helfen?</translation>
    </message>
</context>
<context>
    <name>FirstQuizView</name>
    <message>
        <source>How long does it take</source>
        <translation>Wie lange brauchst du</translation>
    </message>
    <message>
        <source>you to fall asleep?</source>
        <translation>zum Einschlafen?</translation>
    </message>
</context>
<context>
    <name>ForceUpdateAlertView</name>
    <message>
        <source>Update Required</source>
        <translation>Update erforderlich</translation>
    </message>
    <message>
        <source>A new version of the app is available. Please update to continue using the app.</source>
        <translation>Eine neue Version der App ist verfügbar. Bitte aktualisiere sie, um die App weiter zu nutzen.</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
</context>
<context>
    <name>FouthQuizView</name>
    <message>
        <source>What usually disrupts</source>
        <translation>Was stört deinen Schlaf</translation>
    </message>
    <message>
        <source>your sleep the most?</source>
        <translation>am häufigsten?</translation>
    </message>
</context>
<context>
    <name>Gender</name>
    <message>
        <source>Male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Weiblich</translation>
    </message>
</context>
<context>
    <name>HomeDailyPickContainerView</name>
    <message>
        <source>Daily picks for you</source>
        <translation>Tagestipps für dich</translation>
    </message>
</context>
<context>
    <name>HomeMusicToUnWindView</name>
    <message>
        <source>Music to unwind</source>
        <translation>Musik zum Abschalten</translation>
    </message>
</context>
<context>
    <name>HomeStopFellingAnxiousView</name>
    <message>
        <source>Stop feeling anxious</source>
        <translation>Ängste loslassen</translation>
    </message>
</context>
<context>
    <name>HomeStoriesToRelaxContainerView</name>
    <message>
        <source>Stories to relax</source>
        <translation>Geschichten zum Entspannen</translation>
    </message>
</context>
<context>
    <name>HomeTrendingDetailContainerView</name>
    <message>
        <source>Trending, number %1</source>
        <translation>Im Trend, Nummer %1</translation>
    </message>
</context>
<context>
    <name>HomeTrendingView</name>
    <message>
        <source>Trending
Now</source>
        <translation>Gerade
beliebt</translation>
    </message>
    <message>
        <source>New stories, music
&amp; meditations
every week</source>
        <translation>Neue Geschichten, Musik
&amp; Meditationen
jede Woche</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Welcome %1!</source>
        <translation>Willkommen, %1!</translation>
    </message>
    <message>
        <source>Sleep stories played</source>
        <translation>Gehörte Schlafgeschichten</translation>
    </message>
</context>
<context>
    <name>ItemDuration</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcuts</name>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>Move between the controls</source>
        <translation>Zwischen den Bedienelementen wechseln</translation>
    </message>
    <message>
        <source>Return, Space</source>
        <translation>Eingabetaste, Leertaste</translation>
    </message>
    <message>
        <source>Use the control with the focus</source>
        <translation>Das fokussierte Bedienelement benutzen</translation>
    </message>
    <message>
        <source>Arrow keys</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>Move within tabs, chips, options and the time wheel</source>
        <translation>Innerhalb von Tabs, Kategorien, Optionen und dem Zeitrad bewegen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Play or pause, in the player</source>
        <translation>Abspielen oder pausieren, im Player</translation>
    </message>
    <message>
        <source>Left, Right</source>
        <translation>Links, Rechts</translation>
    </message>
    <message>
        <source>Back or forward 15 seconds, in the player</source>
        <translation>15 Sekunden zurück oder vor, im Player</translation>
    </message>
    <message>
        <source>Up, Down</source>
        <translation>Hoch, Runter</translation>
    </message>
    <message>
        <source>Volume up or down, in the player</source>
        <translation>Lauter oder leiser, im Player</translation>
    </message>
    <message>
        <source>Hold Return</source>
        <translation>Eingabetaste halten</translation>
    </message>
    <message>
        <source>Unlock the player&apos;s controls</source>
        <translation>Bedienelemente des Players entsperren</translation>
    </message>
    <message>
        <source>Escape, Alt+Left</source>
        <translation>Esc, Alt+Links</translation>
    </message>
    <message>
        <source>Go back, close a sheet or the search</source>
        <translation>Zurück, ein Fenster oder die Suche schließen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Strg+F</translation>
    </message>
    <message>
        <source>Search the stories, music or meditation</source>
        <translation>Geschichten, Musik oder Meditationen durchsuchen</translation>
    </message>
    <message>
        <source>Ctrl+1 … Ctrl+5</source>
        <translation>Strg+1 … Strg+5</translation>
    </message>
    <message>
        <source>Home, Stories, Music, Meditation, Settings</source>
        <translation>Start, Geschichten, Musik, Meditation, Einstellungen</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Show these shortcuts</source>
        <translation>Diese Tastenkürzel zeigen</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Strg+Q</translation>
    </message>
    <message>
        <source>Quit Velmo</source>
        <translation>Velmo beenden</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>LibraryContainerView</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Velmo</source>
        <translation>Velmo</translation>
    </message>
</context>
<context>
    <name>MeditationView</name>
    <message>
        <source>Sleep Meditation</source>
        <translation>Schlafmeditation</translation>
    </message>
</context>
<context>
    <name>MusicView</name>
    <message>
        <source>Sleep Music</source>
        <translation>Schlafmusik</translation>
    </message>
</context>
<context>
    <name>MyAccountView</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mein Konto</translation>
    </message>
    <message>
        <source>What do your friends call you?</source>
        <translation>Wie nennen dich deine Freunde?</translation>
    </message>
    <message>
        <source>Enter your name</source>
        <translation>Gib deinen Namen ein</translation>
    </message>
    <message>
        <source>Goals for improving sleep</source>
        <translation>Ziele für besseren Schlaf</translation>
    </message>
    <message>
        <source>Enter your goal for improving sleep</source>
        <translation>Gib dein Ziel für besseren Schlaf ein</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Reminders arrive through the system timer, also while Velmo is closed</source>
        <translation>Erinnerungen kommen über den System-Timer, auch wenn Velmo geschlossen ist</translation>
    </message>
    <message>
        <source>Reminders arrive through Velmo started at login, also while its window is closed</source>
        <translation>Erinnerungen kommen über das beim Anmelden gestartete Velmo, auch wenn sein Fenster geschlossen ist</translation>
    </message>
    <message>
        <source>Reminders need Velmo to be open on this system</source>
        <translation>Auf diesem System kommen Erinnerungen nur, wenn Velmo geöffnet ist</translation>
    </message>
</context>
<context>
    <name>NarrationVoiceView</name>
    <message>
        <source>Narration Voice</source>
        <translation>Erzählstimme</translation>
    </message>
</context>
<context>
    <name>NarratorVoiceSheetView</name>
    <message>
        <source>Select Narration Voice</source>
        <translation>Erzählstimme wählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>NotificationReminderView</name>
    <message>
        <source>Bedtime Reminder</source>
        <translation>Erinnerung zur Schlafenszeit</translation>
    </message>
</context>
<context>
    <name>OnboardingFourView</name>
    <message>
        <source>Sleep Better With
Proven Science</source>
        <translation>Besser schlafen –
wissenschaftlich belegt</translation>
    </message>
    <message>
        <source>great sleep = better days</source>
        <translation>guter Schlaf = bessere Tage</translation>
    </message>
    <message>
        <source>Sleep Restores Your Brain</source>
        <translation>Schlaf regeneriert dein Gehirn</translation>
    </message>
    <message>
        <source>People who follow a steady bedtime improve focus</source>
        <translation>Wer feste Schlafenszeiten hat, steigert den Fokus</translation>
    </message>
    <message>
        <source>People who follow a steady bedtime</source>
        <translation>Wer feste Schlafenszeiten hat,</translation>
    </message>
    <message>
        <source>by up to </source>
        <translation>um bis zu </translation>
    </message>
    <message>
        <source>improve focus by up to </source>
        <translation>steigert den Fokus um bis zu </translation>
    </message>
    <message>
        <source>Sleep Balances Your Mood</source>
        <translation>Schlaf stabilisiert deine Stimmung</translation>
    </message>
    <message>
        <source>Quality sleep reduces stress hormones by</source>
        <translation>Guter Schlaf senkt die Stresshormone um</translation>
    </message>
    <message>
        <source>Quality sleep reduces stress </source>
        <translation>Guter Schlaf senkt die </translation>
    </message>
    <message>
        <source>hormones by </source>
        <translation>Stresshormone um </translation>
    </message>
</context>
<context>
    <name>OnboardingPersonalizingView</name>
    <message>
        <source>Analyzing Your Answers</source>
        <translation>Antworten auswerten</translation>
    </message>
    <message>
        <source>Understanding Concerns</source>
        <translation>Anliegen verstehen</translation>
    </message>
    <message>
        <source>Setting Up Preferences</source>
        <translation>Einstellungen vorbereiten</translation>
    </message>
    <message>
        <source>Creating Customized Content</source>
        <translation>Passende Inhalte zusammenstellen</translation>
    </message>
    <message>
        <source>Personalizing 
your sleep...</source>
        <translation>Dein Schlaf wird 
personalisiert …</translation>
    </message>
    <message>
        <source>Trusted by 598,432 users</source>
        <translation>598.432 Menschen vertrauen uns</translation>
    </message>
</context>
<context>
    <name>OnboardingReminderView</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Enable Reminder</source>
        <translation>Erinnerung aktivieren</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Let’s set up your 
 bedtime target</source>
        <translation>Lass uns deine 
 Schlafenszeit festlegen</translation>
    </message>
    <message>
        <source>We’ll suggest you the best time to 
wind down for sleep</source>
        <translation>Wir schlagen dir die beste Zeit vor, 
um zur Ruhe zu kommen</translation>
    </message>
    <message>
        <source>You will be notified daily at %1</source>
        <translation>Du wirst täglich um %1 erinnert</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Drift off with 
 Sleep</source>
        <translation>Sanft einschlafen 
 mit</translation>
    </message>
    <message>
        <source> Stories</source>
        <translation> Geschichten</translation>
    </message>
    <message>
        <source>Soothing bedtime tales to calm your mind 
 and help you fall asleep faster.</source>
        <translation>Sanfte Gutenachtgeschichten beruhigen 
 und lassen dich schneller einschlafen.</translation>
    </message>
    <message>
        <source>Relax with 
 Soothing</source>
        <translation>Entspannen mit 
 sanfter</translation>
    </message>
    <message>
        <source> Music</source>
        <translation> Musik</translation>
    </message>
    <message>
        <source>Peaceful melodies and nature sounds to 
 set the mood for deep rest.</source>
        <translation>Friedliche Melodien und Naturklänge 
 stimmen dich auf tiefe Erholung ein.</translation>
    </message>
    <message>
        <source>Find stillness 
 with</source>
        <translation>Zur Ruhe finden 
 mit</translation>
    </message>
    <message>
        <source> Meditation</source>
        <translation> Meditation</translation>
    </message>
    <message>
        <source>Guided meditations to release tension and 
 prepare your body for sleep.</source>
        <translation>Geführte Meditationen lösen Spannungen 
 und bereiten dich auf den Schlaf vor.</translation>
    </message>
</context>
<context>
    <name>OnboardingVoiceSelectionView</name>
    <message>
        <source>Which voice helps </source>
        <translation>Welche Stimme hilft dir </translation>
    </message>
    <message>
        <source>you unwind the most?</source>
        <translation>am besten abzuschalten?</translation>
    </message>
    <message>
        <source>You can change this anytime in Settings.</source>
        <translation>Du kannst das jederzeit in den Einstellungen ändern.</translation>
    </message>
</context>
<context>
    <name>PagingTabView</name>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>QuizItem</name>
    <message>
        <source>Less than 10 minutes</source>
        <translation>Weniger als 10 Minuten</translation>
    </message>
    <message>
        <source>10-20 minutes</source>
        <translation>10–20 Minuten</translation>
    </message>
    <message>
        <source>20-40 minutes</source>
        <translation>20–40 Minuten</translation>
    </message>
    <message>
        <source>More than 40 minutes</source>
        <translation>Mehr als 40 Minuten</translation>
    </message>
    <message>
        <source>Sleep Stories</source>
        <translation>Schlafgeschichten</translation>
    </message>
    <message>
        <source>Sleep Meditations</source>
        <translation>Schlafmeditationen</translation>
    </message>
    <message>
        <source>Sleep Music</source>
        <translation>Schlafmusik</translation>
    </message>
    <message>
        <source>Very refreshed</source>
        <translation>Sehr erholt</translation>
    </message>
    <message>
        <source>Somewhat refreshed</source>
        <translation>Einigermaßen erholt</translation>
    </message>
    <message>
        <source>A little tired</source>
        <translation>Etwas müde</translation>
    </message>
    <message>
        <source>Very tired and low energy</source>
        <translation>Sehr müde und ohne Energie</translation>
    </message>
    <message>
        <source>Stress</source>
        <translation>Stress</translation>
    </message>
    <message>
        <source>Screen time</source>
        <translation>Bildschirmzeit</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Lärm</translation>
    </message>
    <message>
        <source>Late meals</source>
        <translation>Spätes Essen</translation>
    </message>
    <message>
        <source>Irregular schedule</source>
        <translation>Unregelmäßiger Tagesablauf</translation>
    </message>
    <message>
        <source>Calming my mind</source>
        <translation>Meine Gedanken beruhigen</translation>
    </message>
    <message>
        <source>Reducing stress and anxiety</source>
        <translation>Stress und Ängste abbauen</translation>
    </message>
    <message>
        <source>Trouble falling asleep</source>
        <translation>Einschlafprobleme</translation>
    </message>
    <message>
        <source>Increase happiness</source>
        <translation>Mehr Lebensfreude</translation>
    </message>
    <message>
        <source>Improve performance</source>
        <translation>Leistungsfähigkeit steigern</translation>
    </message>
</context>
<context>
    <name>RatingPopupView</name>
    <message>
        <source>Got a minute?</source>
        <translation>Hast du kurz Zeit?</translation>
    </message>
    <message>
        <source>We’ve worked hard to help you rest.</source>
        <translation>Wir geben alles, damit du gut zur Ruhe kommst.</translation>
    </message>
    <message>
        <source>If Velmo is helping, your 5-star support</source>
        <translation>Wenn Velmo dir hilft, würde uns deine</translation>
    </message>
    <message>
        <source>would mean the world to us.</source>
        <translation>5-Sterne-Bewertung sehr viel bedeuten.</translation>
    </message>
    <message>
        <source>5 Stars</source>
        <translation>5 Sterne</translation>
    </message>
    <message>
        <source>Rate Velmo</source>
        <translation>Velmo bewerten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ReminderActions</name>
    <message>
        <source>Open Velmo</source>
        <translation>Velmo öffnen</translation>
    </message>
    <message>
        <source>Play tonight&apos;s pick</source>
        <translation>Heutigen Tipp abspielen</translation>
    </message>
</context>
<context>
    <name>SearchDetailContainerView</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>SearchTextFiledContainerView</name>
    <message>
        <source>Search %1</source>
        <translation>%1 durchsuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Suche leeren</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>stories</source>
        <translation>Geschichten</translation>
    </message>
    <message>
        <source>music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>meditation</source>
        <translation>Meditationen</translation>
    </message>
    <message>
        <source>No %1 found</source>
        <translation>Keine %1 gefunden</translation>
    </message>
</context>
<context>
    <name>SecondQuizView</name>
    <message>
        <source>How do you relax</source>
        <translation>Wie entspannst du dich</translation>
    </message>
    <message>
        <source>before sleep?</source>
        <translation>vor dem Schlafen?</translation>
    </message>
</context>
<context>
    <name>SettingOtherView</name>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
</context>
<context>
    <name>SettingView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mein Konto</translation>
    </message>
    <message>
        <source>Narration Voice</source>
        <translation>Erzählstimme</translation>
    </message>
    <message>
        <source>Reduce motion</source>
        <translation>Bewegung reduzieren</translation>
    </message>
    <message>
        <source>Share usage statistics</source>
        <translation>Nutzungsstatistiken teilen</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>Clear downloads? Stories, music and pictures will be downloaded again when played.</source>
        <translation>Downloads löschen? Geschichten, Musik und Bilder werden beim Abspielen erneut geladen.</translation>
    </message>
    <message>
        <source>Clear downloads</source>
        <translation>Downloads löschen</translation>
    </message>
    <message>
        <source>Narrator voice</source>
        <translation>Erzählstimme</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>Could not save the picture</source>
        <translation>Das Bild konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Save to Pictures</source>
        <translation>In Bilder speichern</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Share your streak</source>
        <translation>Deine Serie teilen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SleepPlayerDetailView</name>
    <message>
        <source>Hold to Unlock</source>
        <translation>Zum Entsperren halten</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Von vorn beginnen</translation>
    </message>
    <message>
        <source>Player: %1</source>
        <translation>Player: %1</translation>
    </message>
    <message>
        <source>Back 15 seconds</source>
        <translation>15 Sekunden zurück</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Forward 15 seconds</source>
        <translation>15 Sekunden vor</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>The controls are locked. Hold to unlock.</source>
        <translation>Die Bedienelemente sind gesperrt. Zum Entsperren halten.</translation>
    </message>
    <message>
        <source>Locks the controls against stray touches.</source>
        <translation>Sperrt die Bedienelemente gegen versehentliches Berühren.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Schlaftimer</translation>
    </message>
    <message>
        <source>A timer is running</source>
        <translation>Ein Timer läuft</translation>
    </message>
</context>
<context>
    <name>SleepResultView</name>
    <message>
        <source>Your sleep needs
a boost.</source>
        <translation>Dein Schlaf braucht
neuen Schwung.</translation>
    </message>
    <message>
        <source> Your body is running low on energy. Let&apos;s help 
 you with smart, science-backed sleep tools.</source>
        <translation> Deinem Körper fehlt Energie. Wir helfen dir 
 mit klugen, fundierten Schlafhilfen.</translation>
    </message>
    <message>
        <source>Without Velmo</source>
        <translation>Ohne Velmo</translation>
    </message>
    <message>
        <source>With Velmo</source>
        <translation>Mit Velmo</translation>
    </message>
</context>
<context>
    <name>SleepTimerFadeRow</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 Min.</translation>
    </message>
    <message>
        <source>2 min</source>
        <translation>2 Min.</translation>
    </message>
    <message>
        <source>Sleep timer fade</source>
        <translation>Ausblenden vor dem Schlaftimer</translation>
    </message>
    <message>
        <source>Fade %1</source>
        <translation>Ausblenden %1</translation>
    </message>
</context>
<context>
    <name>SleepTimerSheet</name>
    <message>
        <source>Sleep timer</source>
        <translation>Schlaftimer</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>End of this item</source>
        <translation>Ende dieses Titels</translation>
    </message>
    <message>
        <source>+15 min</source>
        <translation>+15 Min.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>StoryView</name>
    <message>
        <source>Sleep Stories</source>
        <translation>Schlafgeschichten</translation>
    </message>
</context>
<context>
    <name>StreakBottomSheetView</name>
    <message numerus="yes">
        <source>%n day streak</source>
        <translation>
            <numerusform>%n Tag in Folge</numerusform>
            <numerusform>%n Tage in Folge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Keep it up! Let’s try get you to a %n day streak!</source>
        <translation>
            <numerusform>Weiter so! Schaffen wir gemeinsam %n Tag in Folge!</numerusform>
            <numerusform>Weiter so! Schaffen wir gemeinsam %n Tage in Folge!</numerusform>
        </translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>StreakShareImageView</name>
    <message>
        <source>My Velmo Streak</source>
        <translation>Meine Velmo-Serie</translation>
    </message>
    <message>
        <source>stories</source>
        <translation>Geschichten</translation>
    </message>
    <message>
        <source>Listen to sleep stories on</source>
        <translation>Hör Schlafgeschichten mit</translation>
    </message>
    <message>
        <source>Velmo</source>
        <translation>Velmo</translation>
    </message>
</context>
<context>
    <name>StreakSheet</name>
    <message>
        <source>Your streak</source>
        <translation>Deine Serie</translation>
    </message>
</context>
<context>
    <name>StreckContainterView</name>
    <message numerus="yes">
        <source>%n day streak</source>
        <translation>
            <numerusform>%n Tag in Folge</numerusform>
            <numerusform>%n Tage in Folge</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep it up! </source>
        <translation>Weiter so! </translation>
    </message>
    <message>
        <source>Streak: %1 days</source>
        <translation>Serie: %1 Tage</translation>
    </message>
</context>
<context>
    <name>TestimonialView</name>
    <message>
        <source>What our users say</source>
        <translation>Das sagen unsere Nutzer</translation>
    </message>
    <message>
        <source>Users Choice</source>
        <translation>Nutzerfavorit</translation>
    </message>
    <message>
        <source>+276,000 others</source>
        <translation>+276.000 weitere</translation>
    </message>
    <message>
        <source>Help us reach people like you</source>
        <translation>Hilf uns, Menschen wie dich zu erreichen</translation>
    </message>
    <message>
        <source>Your rating helps the world sleep, 
 one rating at a time</source>
        <translation>Deine Bewertung hilft der Welt beim Schlafen – 
 eine Bewertung nach der anderen</translation>
    </message>
</context>
<context>
    <name>ThanksForRatingView</name>
    <message>
        <source>Thanks for your 
 support</source>
        <translation>Danke für deine 
 Unterstützung</translation>
    </message>
    <message>
        <source>Your rating helps the world sleep better, 
 one rating at a time</source>
        <translation>Deine Bewertung hilft der Welt, besser zu schlafen – 
 eine Bewertung nach der anderen</translation>
    </message>
</context>
<context>
    <name>ThirdQuizView</name>
    <message>
        <source>How refreshed are </source>
        <translation>Wie erholt fühlst du </translation>
    </message>
    <message>
        <source>you in the morning?</source>
        <translation>dich am Morgen?</translation>
    </message>
</context>
<context>
    <name>TimeWheelPickerView</name>
    <message>
        <source>select Time</source>
        <translation>Uhrzeit wählen</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>AM or PM</source>
        <translation>AM oder PM</translation>
    </message>
</context>
</TS>
