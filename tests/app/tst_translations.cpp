/*
 * Checks the translation from three sides: a scan of the QML sources for literals that bypass it,
 * a run of lupdate on a copy of the German file, and the app window read in two locales. The scan
 * passes the source through tokenize() and hands the tokens to untranslatedTexts(), which looks
 * for bindings of text properties. It works on tokens and rules of thumb, not on a QML parser, so
 * a table of snippets fixes what it must report and what it must leave alone. The source folder,
 * the translation file and the lupdate binary are macros that the build has to define as string
 * literals.
 */
#include "app/AppTranslator.h"
#include "support/AppWindow.h"
#include "support/QuickInput.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// QML, and the JavaScript inside it, as names, string literals (decoded) and
// punctuation. Comments, numbers and regular expressions are left out.
struct Token {
    enum Kind { Name, String, Punct };
    Kind kind;
    QString text;
    // Counted from 1, and for a string the line where it opens. untranslatedTexts() relies on it
    // to find statement starts and ends as well as to report.
    int line;
};

// One pass with the index `i`, where each branch consumes at least one character, so the loop ends
// on malformed input too. A block comment or string that is never closed takes the rest of the
// source; a character no other branch knows becomes punctuation.
QList<Token> tokenize(const QString &source)
{
    // The first match wins, so === must stand before ==. Keeping == whole matters to the scan:
    // split into two signs, `status == "All done"` would look like an assignment to status.
    static const QStringList operators { u"==="_s, u"!=="_s, u"=="_s, u"!="_s, u"=>"_s, u"<="_s, u">="_s,
        u"&&"_s, u"||"_s, u"??"_s, u"?."_s, u"++"_s, u"--"_s, u"+="_s, u"-="_s };
    QList<Token> tokens;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = source.size();
    // Past the end this gives a null character, so looking ahead needs no bounds check of its own.
    auto at = [&](qsizetype k) { return k < n ? source.at(k) : QChar(); };
    // A slash starts a regular expression where an operand is expected.
    auto operandExpected = [&] {
        // In `replace(/"/g, "")` the token before the slash is "(", so a regular expression opens
        // and its quote does not start a string. After a name, as in `width / 2`, or after a
        // closing parenthesis or bracket, the slash is a division.
        if (tokens.isEmpty())
            return true;
        const Token &last = tokens.constLast();
        if (last.kind == Token::Name)
            return last.text == u"return";
        return last.kind == Token::Punct && last.text != u")" && last.text != u"]";
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && at(i + 1) == u'/') {
            while (i < n && source.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype end = source.indexOf(u"*/"_s, i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            // The newlines inside the comment are counted, or the tokens after it would carry
            // lines that are too low.
            line += int(QStringView(source).sliced(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'/' && operandExpected()) {
            // Inside a character class such as [/"] a slash does not end the expression, and a
            // backslash takes the next character with it.
            bool inClass = false;
            for (++i; i < n && source.at(i) != u'\n'; ++i) {
                const QChar r = source.at(i);
                if (r == u'\\')
                    ++i;
                else if (r == u'[')
                    inClass = true;
                else if (r == u']')
                    inClass = false;
                else if (r == u'/' && !inClass)
                    break;
            }
            // Steps over the closing slash and then the flags; the g of `/"/g` would otherwise
            // come out as a name.
            for (++i; i < n && source.at(i).isLetter(); ++i) { }
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            // Only the quote that opened the string closes it. A template literal is treated like
            // a plain string, so its ${...} parts stay in the text.
            QString value;
            const int startLine = line;
            for (++i; i < n && source.at(i) != c; ++i) {
                QChar v = source.at(i);
                if (v == u'\n')
                    ++line;
                if (v == u'\\' && i + 1 < n) {
                    const QChar e = source.at(++i);
                    if (e == u'n')
                        v = u'\n';
                    else if (e == u't')
                        v = u'\t';
                    else if (e == u'u' && i + 4 < n) {
                        v = QChar(source.mid(i + 1, 4).toUShort(nullptr, 16));
                        i += 4;
                    } else
                        v = e;
                }
                value.append(v);
            }
            ++i;
            tokens.append({ Token::String, value, startLine });
        } else if (c.isLetter() || c == u'_' || c == u'$') {
            const qsizetype start = i;
            while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == u'_' || source.at(i) == u'$'))
                ++i;
            tokens.append({ Token::Name, source.sliced(start, i - start), line });
        } else if (c.isDigit()) {
            // Letters and dots are taken too, so 0x1F or 2.5 goes in one piece and leaves no stray
            // name behind.
            while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == u'.'))
                ++i;
        } else {
            QString op(c);
            for (const QString &candidate : operators) {
                if (QStringView(source).sliced(i).startsWith(candidate)) {
                    op = candidate;
                    break;
                }
            }
            i += op.size();
            tokens.append({ Token::Punct, op, line });
        }
    }
    return tokens;
}

bool isPunct(const Token &token, QStringView text)
{
    return token.kind == Token::Punct && token.text == text;
}

// Properties whose value a listener reads (or hears, through a screen reader).
bool isTextProperty(const QString &name)
{
    // The lower-case words must be the whole name, the capitalised ones its ending. So title,
    // confirmTitle and placeholderText match, but textColor does not.
    static const QRegularExpression textual(
        u"^(text|title|label|message|status)$|(Text|Title|Label|Message|Line)$"_s);
    // These two are compared in full, because a plain `name`, as in `name: "homeIcon"`, is a key
    // and not a text.
    if (name == u"Accessible.name" || name == u"Accessible.description")
        return true;
    // Only the part after the last dot counts, so root.status is judged as status.
    return textual.match(name.section(u'.', -1)).hasMatch();
}

// Whether a literal says something in words: markup and symbols, digits and
// punctuation ("65%", "·", "+15") need no translation.
bool hasWords(QString literal)
{
    // The closing bracket is optional because a tag can be split over literals: "<font color=\""
    // ends before its ">", and the letters of the unfinished tag must go as well.
    static const QRegularExpression markup(u"<[^>]*>?"_s);
    literal.remove(markup);
    return std::any_of(literal.cbegin(), literal.cend(), [](QChar c) { return c.isLetter(); });
}

// Whether the expression goes on after a line break between `before` and `after`.
bool continues(const Token &before, const Token &after)
{
    // Either side can carry the expression on. In a choice over two lines the second may begin
    // with ":", which is in the leading list, while a line that ends in "+" is covered by the
    // trailing one.
    static const QStringList leading { u"+"_s, u"-"_s, u"*"_s, u"?"_s, u":"_s, u"."_s, u"&&"_s, u"||"_s,
        u"??"_s, u"?."_s };
    static const QStringList trailing { u"+"_s, u"-"_s, u"*"_s, u"?"_s, u":"_s, u"."_s, u"&&"_s, u"||"_s,
        u"??"_s, u"("_s, u"["_s, u"{"_s, u","_s, u"="_s, u"==="_s, u"!=="_s, u"=>"_s };
    return (before.kind == Token::Punct && trailing.contains(before.text))
        || (after.kind == Token::Punct && leading.contains(after.text));
}

// "line property: literal" for each literal with words that is bound or assigned
// to a text property (or is a sentence in a `model` list) outside qsTr(),
// qsTranslate() and the QT_TR_NOOP family.
QStringList untranslatedTexts(const QString &qml)
{
    static const QStringList translating { u"qsTr"_s, u"qsTranslate"_s, u"qsTrId"_s, u"QT_TR_NOOP"_s,
        u"QT_TRANSLATE_NOOP"_s, u"QT_TRID_NOOP"_s };
    static const QStringList starts { u"{"_s, u"}"_s, u";"_s, u","_s };
    const QList<Token> tokens = tokenize(qml);
    QStringList findings;
    // Per open brace: whether it is a palette group (whose "text" is a colour).
    QList<bool> groups;
    // The index moves on by one token even after a binding was scanned, so keys nested in a value
    // get their own turn: in `tabs: [{ title: "Home" }]` tabs is no text property, but title
    // follows a brace and is checked.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (isPunct(token, u"{")) {
            // `palette {` pushes true, other braces false, and the matching close takes the entry
            // off again. While a true is on the list, names at that depth or deeper are skipped.
            groups.append(
                i > 0 && tokens.at(i - 1).kind == Token::Name && tokens.at(i - 1).text == u"palette");
            continue;
        }
        if (isPunct(token, u"}")) {
            if (!groups.isEmpty())
                groups.removeLast();
            continue;
        }
        if (token.kind != Token::Name || groups.contains(true))
            continue;
        // A name counts when it is the first token, the first on its line, follows one of the
        // `starts` signs or is declared as in `property string confirmTitle`, where "property"
        // stands two tokens back. This keeps out the title in `wide ? title : "Night"`, whose
        // colon belongs to the choice.
        const bool startsStatement = i == 0 || tokens.at(i - 1).line < token.line
            || (tokens.at(i - 1).kind == Token::Punct && starts.contains(tokens.at(i - 1).text))
            || (i >= 2 && tokens.at(i - 2).kind == Token::Name && tokens.at(i - 2).text == u"property");
        if (!startsStatement)
            continue;
        QString name = token.text;
        qsizetype j = i;
        // Joins a dotted name, so `root.status` is one property, and leaves `j` on its last part;
        // the token after it must be the ":" or "=".
        while (j + 2 < tokens.size() && isPunct(tokens.at(j + 1), u".")
            && tokens.at(j + 2).kind == Token::Name) {
            name += u'.' + tokens.at(j + 2).text;
            j += 2;
        }
        if (j + 1 >= tokens.size() || !(isPunct(tokens.at(j + 1), u":") || isPunct(tokens.at(j + 1), u"=")))
            continue;
        // A model mixes texts with keys, so only its literals with a space count: "Which voice
        // helps " is reported, "loaderIcon" is not.
        const bool isModel = name.section(u'.', -1) == u"model";
        if (!isModel && !isTextProperty(name))
            continue;
        // Counts the brackets opened since the value began. At depth 0 the value ends at a
        // semicolon, a comma, a bracket that closes the surrounding block, or a line break over
        // which the expression does not continue.
        int depth = 0;
        QList<int> translatedFrom; // depths inside a translation call
        for (qsizetype k = j + 2; k < tokens.size(); ++k) {
            const Token &t = tokens.at(k);
            // The first token of the value is exempt, as it may stand on the line below the colon.
            if (depth == 0 && k > j + 2 && t.line > tokens.at(k - 1).line && !continues(tokens.at(k - 1), t))
                break;
            if (t.kind == Token::Punct && (t.text == u"(" || t.text == u"[" || t.text == u"{")) {
                ++depth;
            } else if (t.kind == Token::Punct && (t.text == u")" || t.text == u"]" || t.text == u"}")) {
                if (depth == 0)
                    break;
                --depth;
                // Leaving the bracket of a translation call ends its protection. In `qsTr("Search
                // %1").arg("stories")` the call is noted at depth 1 and dropped when the depth
                // returns to 0, so "stories" is reported.
                while (!translatedFrom.isEmpty() && translatedFrom.constLast() > depth)
                    translatedFrom.removeLast();
            } else if (depth == 0 && (isPunct(t, u";") || isPunct(t, u","))) {
                break;
            } else if (t.kind == Token::Name && translating.contains(t.text) && k + 1 < tokens.size()
                && isPunct(tokens.at(k + 1), u"(")) {
                // The bracket itself comes with the next token, so the depth noted is the one that
                // holds inside it.
                translatedFrom.append(depth + 1);
            } else if (t.kind == Token::String && translatedFrom.isEmpty() && hasWords(t.text)
                && (!isModel || t.text.contains(u' '))) {
                // Name and text go in with one arg() call, which fills both places at once; in
                // separate calls a %1 inside the reported text could be taken for a place to fill.
                findings.append(u"%1 %2: \"%3\""_s.arg(t.line).arg(name, t.text));
            }
        }
    }
    return findings;
}

// The texts of the visible Text items in `item`'s tree.
QStringList shownTexts(QQuickItem *item)
{
    // An invisible item ends the search for its whole subtree. The others give their own text
    // first and then those of their children, in child order.
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    // The class is private to Qt Quick, so it is recognised by name; types derived from it count
    // too.
    if (item->inherits("QQuickText"))
        texts.append(item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        texts += shownTexts(child);
    return texts;
}

// The %1 … %9 and %n of a text, sorted.
QStringList placeholders(const QString &text)
{
    // Only the digit or the n is kept, so %L1 equals %1, and "%n of %L2" gives 2 and n. Sorting
    // lets a translation change the order, while repeats stay in the list, so losing one of two %1
    // still shows.
    static const QRegularExpression marker(u"%L?([1-9]|n)"_s);
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    found.sort();
    return found;
}

} // namespace

// Every text a listener sees goes through the translation, and the German
// translation covers every one of them.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void theScanFindsTextsThatEscapeTranslation_data()
    {
        QTest::addColumn<QString>("qml");
        // The exact findings in source order, each with its line counted from 1 within the
        // snippet.
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a bare text") << u"Text { text: \"Sleep well\" }"_s
                                     << QStringList { u"1 text: \"Sleep well\""_s };
        QTest::newRow("a translated text") << u"Text { text: qsTr(\"Sleep well\") }"_s << QStringList();
        QTest::newRow("a concatenation") << u"Text { text: \"No \" + kind + \" found\" }"_s
                                         << QStringList { u"1 text: \"No \""_s, u"1 text: \" found\""_s };
        QTest::newRow("a choice over two lines")
            << u"Text {\n    text: wide ? \"Good night\"\n               : \"Night\"\n    color: \"white\"\n}"_s
            << QStringList { u"2 text: \"Good night\""_s, u"3 text: \"Night\""_s };
        QTest::newRow("a placeholder") << u"TextField { placeholderText: \"Type name\" }"_s
                                       << QStringList { u"1 placeholderText: \"Type name\""_s };
        QTest::newRow("a declared property") << u"Item {\n    property string confirmTitle: \"Delete\"\n}"_s
                                             << QStringList { u"2 confirmTitle: \"Delete\""_s };
        QTest::newRow("an assignment in a handler")
            << u"Item { function onSaved(path) { root.status = \"Saved to \" + path } }"_s
            << QStringList { u"1 root.status: \"Saved to \""_s };
        QTest::newRow("a screen reader's name")
            << u"Item { Accessible.name: \"Back\" }"_s << QStringList { u"1 Accessible.name: \"Back\""_s };
        QTest::newRow("an object in a list")
            << u"Item { property var tabs: [{ title: \"Home\", icon: \"homeIcon\" }] }"_s
            << QStringList { u"1 title: \"Home\""_s };
        QTest::newRow("sentences in a model")
            << u"Repeater { model: [\"Which voice helps \", \"loaderIcon\"] }"_s
            << QStringList { u"1 model: \"Which voice helps \""_s };
        QTest::newRow("an argument of a translation")
            << u"Text { text: qsTr(\"Search %1\").arg(\"stories\") }"_s
            << QStringList { u"1 text: \"stories\""_s };
        QTest::newRow("symbols and digits")
            << u"Column {\n Text { text: \"65%\" }\n Text { text: \"·\" }\n Text { text: \"+15\" }\n}"_s
            << QStringList();
        QTest::newRow("names and keys")
            << u"Item { objectName: \"tab:Home\"; name: \"homeIcon\"; state: \"open\"; textColor: \"#FF453A\" }"_s
            << QStringList();
        QTest::newRow("palette colours")
            << u"Window { palette { text: \"white\"; buttonText: \"white\" }\n title: \"Velmo\" }"_s
            << QStringList { u"2 title: \"Velmo\""_s };
        // If the expression were not recognised, its quote would open a string and throw off the
        // tokens that follow.
        QTest::newRow("comments and a regular expression")
            << u"Text {\n    // text: \"Old\"\n    /* title: \"Older\" */\n    text: qsTr(s).replace(/\"/g, \"\")\n}"_s
            << QStringList();
        QTest::newRow("markup around translations")
            << u"Text { text: qsTr(a) + \"<font color=\\\"\" + c + \"\\\">\" + qsTr(b) + \"</font>\" }"_s
            << QStringList();
        // QT_TR_NOOP only marks the text for lupdate; the lookup happens later in qsTr(m[0]), so
        // neither place is a finding.
        QTest::newRow("marked for a later translation")
            << u"Item { property var m: [QT_TR_NOOP(\"Male\")]\n Text { text: qsTr(m[0]) } }"_s
            << QStringList();
    }

    void theScanFindsTextsThatEscapeTranslation()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, found);
        QCOMPARE(untranslatedTexts(qml), found);
    }

    void noQmlTextEscapesTranslation()
    {
        QStringList findings;
        int files = 0;
        for (QDirIterator it(
                 QStringLiteral(VELMO_SOURCE_DIR), { u"*.qml"_s }, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString relative = QDir(QStringLiteral(VELMO_SOURCE_DIR)).relativeFilePath(path);
            // A finding begins with its line number, so the joined entry reads as path:line
            // property: literal.
            for (const QString &finding : untranslatedTexts(QString::fromUtf8(file.readAll())))
                findings.append(relative + u':' + finding);
        }
        // A wrong folder would yield no files and no findings, and the test would pass without
        // having read anything.
        QVERIFY(files > 0);
        QVERIFY2(findings.isEmpty(), qPrintable(u"not translated:\n"_s + findings.join(u'\n')));
    }

    // lupdate over today's sources finds nothing new (a text added without its
    // translation), nothing gone (a text changed or removed) and nothing unfinished;
    // each translation keeps its source's placeholders.
    void theGermanTranslationIsCompleteAndCurrent()
    {
        QTemporaryDir folder;
        const QString updated = folder.filePath(u"velmo_de.ts"_s);
        // lupdate rewrites the file it is given, so it works on a copy and the source tree stays
        // as it is.
        QVERIFY(QFile::copy(QStringLiteral(VELMO_TRANSLATION), updated));
        // QFile::copy() carries the permissions over, and a copy of a read-only file could not be
        // updated.
        QFile::setPermissions(updated, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUPDATE_BINARY),
            { QStringLiteral(VELMO_SOURCE_DIR), u"-extensions"_s, u"cpp,h,qml"_s, u"-locations"_s, u"none"_s,
                u"-silent"_s, u"-ts"_s, updated });
        // Waits at most two minutes (120,000 ms). False also means that the program could not be
        // started, and the error string then tells which.
        QVERIFY2(lupdate.waitForFinished(120'000), qPrintable(lupdate.errorString()));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
            lupdate.readAllStandardError().constData());

        QFile file(updated);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList problems;
        int messages = 0;
        QString context;
        QString source;
        // In a translation file the context's name comes before its messages, and each source
        // before its translation. When a translation is reached, `context` and `source` therefore
        // belong to it.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                source = xml.readElementText();
                ++messages;
            } else if (xml.name() == u"translation") {
                const QString where = context + u": \""_s + source + u'"';
                const QString type = xml.attributes().value(u"type"_s).toString();
                // lupdate marks a new text as unfinished and one it no longer finds as vanished;
                // obsolete is another mark for a text that is gone. The latter two need no look at
                // their wording.
                if (type == u"unfinished")
                    problems.append(u"untranslated: "_s + where);
                else if (type == u"vanished" || type == u"obsolete")
                    problems.append(u"no longer in the code: "_s + where);
                if (type == u"vanished" || type == u"obsolete")
                    continue;
                // The forms of a plural, or the one translation.
                QStringList forms;
                QString text;
                // Reads up to the end tag by hand, because readElementText() on the translation
                // would by default raise an error at a nested numerusform. For a plural, `text`
                // gathers just what stands between the forms and is then ignored.
                while (!xml.atEnd()
                    && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"translation")) {
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == u"numerusform")
                        forms.append(xml.readElementText());
                }
                if (forms.isEmpty())
                    forms.append(text);
                for (const QString &form : std::as_const(forms)) {
                    // An unfinished message was reported above, so it is not listed again as empty
                    // or different.
                    if (form.trimmed().isEmpty() && type != u"unfinished")
                        problems.append(u"empty: "_s + where);
                    else if (type != u"unfinished" && placeholders(form) != placeholders(source))
                        problems.append(u"placeholders differ: "_s + where);
                }
            }
        }
        // atEnd() is also true after a parse error, so without this check a broken file would
        // simply look like a short one.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void theWindowSpeaksTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("homeTab");
        QTest::addColumn<QString>("settingsTab");
        QTest::addColumn<QString>("storageRow");
        QTest::newRow("English, the source language")
            << u"en_US"_s << false << u"Home"_s << u"Settings"_s << u"Storage"_s;
        QTest::newRow("German") << u"de_DE"_s << true << u"Start"_s << u"Einstellungen"_s << u"Speicher"_s;
    }

    // The composed app under the translation its locale finds: Home's tab bar and a
    // Settings row read in that language (English needs none).
    void theWindowSpeaksTheLocalesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QString, homeTab);
        QFETCH(QString, settingsTab);
        QFETCH(QString, storageRow);
        QTranslator translator;
        // The translator is in place before the window is built, so its texts are translated when
        // they are first evaluated. It is declared before the window and outlives it, and its
        // destructor takes it out of the application, so the next row starts without it.
        QCOMPARE(AppTranslator::install(translator, QLocale(locale)), translated);
        QTemporaryDir content;
        AppWindow window;
        QString error;
        QVERIFY2(window.start(content.path(), {}, &error), qPrintable(error));
        QQuickItem *shown = window.window()->contentItem();
        // The tabs keep their English names as keys.
        QQuickItem *home = nullptr;
        // The inner parentheses make the assignment the tested value: the lookup repeats until the
        // tab exists and leaves it in `home`.
        QTRY_VERIFY((home = QuickInput::findNamed(shown, u"tab:Home"_s)));
        // Comparing the full list also proves that the tab shows no other text than its label.
        QCOMPARE(shownTexts(home), QStringList { homeTab });
        QQuickItem *settings = QuickInput::findNamed(shown, u"tab:Settings"_s);
        QVERIFY(settings);
        QCOMPARE(shownTexts(settings), QStringList { settingsTab });

        QuickInput::tap(window.window(), settings);
        QQuickItem *row = nullptr;
        // The row may exist before its screen is shown, so the wait asks for both.
        QTRY_VERIFY((row = QuickInput::findNamed(shown, u"storageRow"_s)) && row->isVisible());
        // A row may show further texts beside its label, so this looks for the label among them.
        QVERIFY2(shownTexts(row).contains(storageRow), qPrintable(shownTexts(row).join(u", ")));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
