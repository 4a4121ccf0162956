// velmo-samplegen: the Qt half of the sample-content generator (see
// scripts/generate-sample-content.sh, which runs both steps around render-audio.sh).
//   velmo-samplegen prepare OUT_DIR    artwork, config.json, narration scripts, audio job list
//   velmo-samplegen catalogue OUT_DIR  catalogue.json from the measured recordings

#include "CatalogueWriter.h"
#include "ContentPlanner.h"
#include "SampleContent.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Runs one step per call and reports through the exit code: 0 when the step succeeds, 1 when it
// fails, 2 for a wrong argument count or an unknown step.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-samplegen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Generates Velmo's sample catalogue, artwork and audio jobs."));
    parser.addHelpOption();
    // Declaring the positional arguments only feeds the help text. The parser does not enforce
    // their number, so the count is checked below.
    parser.addPositionalArgument(QStringLiteral("step"), QStringLiteral("prepare or catalogue"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("content folder being generated"));
    // Ends the process itself for --help or an unknown option, so nothing after it runs in those
    // cases.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        err << "usage: velmo-samplegen prepare|catalogue OUT_DIR\n";
        return 2;
    }
    const QString &step = args.at(0);
    const QString &out = args.at(1);
    // Both steps start from the same built-in content, so ids and slugs agree between the separate
    // runs.
    const QList<SampleType> content = SampleContent::catalogue();

    if (step == QLatin1String("prepare")) {
        ContentPlanner planner(content, out);
        if (!planner.run()) {
            // The stream is flushed when it is destroyed on leaving main, so the message still
            // appears.
            err << "velmo-samplegen: " << planner.error() << '\n';
            return 1;
        }
        return 0;
    }
    if (step == QLatin1String("catalogue")) {
        CatalogueWriter writer(content, out);
        if (!writer.run()) {
            err << "velmo-samplegen: " << writer.error() << '\n';
            return 1;
        }
        return 0;
    }
    err << "velmo-samplegen: unknown step " << step << '\n';
    return 2;
}
