// Feeds the console's repositories hostile answers and prints the counts by
// kind of mutation; or, with --record, records the seed answers from a
// running txp-server with its demo data.
#include "HostileRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption answers("answers", "Operations to run, each with its hostile answers.", "n",
                                     "10000");
    const QCommandLineOption seed("seed", "Seed of the draw.", "n", "17");
    const QCommandLineOption lanes("lanes", "Console stacks working side by side.", "n", "32");
    const QCommandLineOption timeout("timeout-ms", "Time-out of each phase of a request.", "ms", "400");
    const QCommandLineOption seeds("seeds", "Folder of the seed answers.", "dir",
                                   QStringLiteral(TXP_HOSTILE_SEEDS));
    const QCommandLineOption faults("faults", "File for the list of faults.", "file");
    const QCommandLineOption verbose("verbose", "Print every operation's outcome.");
    const QCommandLineOption record("record", "Record seeds from the txp-server at this address.", "url");
    const QCommandLineOption phone("phone", "Phone number to sign in with when recording.", "digits",
                                   "01000000001");
    const QCommandLineOption code("code", "One-time code of the server when recording.", "digits", "123456");
    parser.addOptions({answers, seed, lanes, timeout, seeds, faults, verbose, record, phone, code});
    // Ends the program itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);
    QTextStream out(stdout);

    // In this mode the seeds folder is where answers are written, not read. Nothing is mutated,
    // and an empty problem text means success.
    if (parser.isSet(record)) {
        const QString problems = hostile::recordSeeds(parser.value(record), parser.value(seeds),
                                                      parser.value(phone), parser.value(code));
        out << (problems.isEmpty() ? QStringLiteral("recorded every seed") : problems) << Qt::endl;
        return problems.isEmpty() ? 0 : 1;
    }

    // Number options that do not parse become 0 here, since toInt and toUInt report failure that
    // way when no flag is passed.
    hostile::RunOptions options;
    options.answers = parser.value(answers).toInt();
    options.seed = parser.value(seed).toUInt();
    options.lanes = parser.value(lanes).toInt();
    options.timeoutMs = parser.value(timeout).toInt();
    options.seedsFolder = parser.value(seeds);
    // The callback borrows the stream by reference, which holds because the run ends before main
    // leaves. Without --verbose it stays empty.
    if (parser.isSet(verbose))
        options.progress = [&out](const QString &line) { out << line << Qt::endl; };
    const hostile::RunReport report = hostile::run(options);
    // Exit code 2 separates a run that could not start from one that found faults, which gives 1.
    if (!report.setupError.isEmpty()) {
        out << "setup failed: " << report.setupError << Qt::endl;
        return 2;
    }
    out << report.summary() << Qt::endl;
    QStringList lines;
    for (const auto &fault : report.faults)
        lines << fault.toString();
    // The file gets the full list, while the console shows the first 40 faults. With no faults the
    // file holds a single line break.
    if (parser.isSet(faults)) {
        QFile file(parser.value(faults));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(lines.join(u'\n').toUtf8() + '\n');
    }
    for (const QString &line : lines.mid(0, 40))
        out << line << Qt::endl;
    QStringList texts;
    // One line per distinct text, its count padded to six places: a count of 12 prints as four
    // spaces and "12". Texts are cut to 160 characters for display, after they were counted apart.
    for (auto it = report.failureTexts.cbegin(); it != report.failureTexts.cend(); ++it)
        texts << QStringLiteral("%1 x %2").arg(it.value(), 6).arg(it.key().left(160));
    out << "distinct failure texts: " << texts.size() << Qt::endl;
    for (const QString &line : texts)
        out << "  " << line << Qt::endl;
    // A hang fails the run even when the list of faults is empty.
    return report.faults.isEmpty() && report.hangs == 0 ? 0 : 1;
}
