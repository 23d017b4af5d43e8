// karvio-cli: the headless face of Karvio. It links the same libraries as the
// GUI, so every result the program shows can be produced and checked from a
// script.
#include "app/cli_common.h"
#include "app/cli_recover.h"
#include "app/cli_registrations.h"
#include "app/cli_report.h"
#include "app/cli_shared.h"
#include "app/cli_upload.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/csvexport.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace karvio;

namespace {

// The whole help text. --help or -h prints it to standard output, and with no command it is
// passed, trimmed, to fail. Its commands are the names main dispatches on.
const char Usage[] =
    "Usage: karvio-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  resave [--old-version] MATCH.krv OUT.krv\n"
    "      Load a match file set and save it again as the program does, named\n"
    "      from OUT.krv. --old-version reads the older 16-line .dat file.\n"
    "  csv [--old-version] MATCH.krv OUT.csv\n"
    "      Load a match file set, rank it and write the nine CSV files named from\n"
    "      OUT.csv less its last four characters: OUT.csv, OUTBBP.csv, OUTSBP.csv,\n"
    "      OUTFP.csv, OUTSBR.csv, OUTBBR.csv, OUTFPTeams.csv, OUTSBPTeams.csv and\n"
    "      OUTBBPTeams.csv. A match without competitors writes nothing.\n"
    "  upload [--old-version] MATCH.krv --groups FP,BBP,SBP,SBR,BBR [--replace]\n"
    "      Load a match file set, rank it and send the results of the named\n"
    "      discipline groups (any of them) to the results database, as \"Send\n"
    "      Results\" does, in one transaction; prints the number of rows sent.\n"
    "      The connection comes from Karvio/database.ini in the user's\n"
    "      configuration folder and the variables KARVIO_DB_HOST, KARVIO_DB_PORT,\n"
    "      KARVIO_DB_NAME, KARVIO_DB_USER and KARVIO_DB_PASSWORD.\n"
    "  report [--old-version] MATCH.krv OUT.pdf|OUT.html [--lists LISTS]\n"
    "      Load a match file set, rank it and write its result lists as the\n"
    "      print window does, as a PDF or an HTML file. LISTS is select-all\n"
    "      (the default: every list but APP and ARP), all, or list numbers 1-30\n"
    "      in printing order separated by commas, e.g. 1,4,25.\n"
    "  demo OUT.krv [--competitors N] [--teams N] [--seed S]\n"
    "      Write a reproducible demo match (default 60 competitors, 12 teams).\n"
    "      --competitors 500 fills the registry with shooters of all eighteen\n"
    "      disciplines: the worst case.\n"
    "  import-registrations [--skip-errors] MATCH.krv|- IN.csv OUT.krv\n"
    "      Import a registration spreadsheet (a row per competitor and discipline;\n"
    "      ';', ',' or tab separated) into the match, or into a new empty match\n"
    "      for -, and save the result as OUT.krv. Prints the counts and each row\n"
    "      with an error; with such rows nothing is written unless --skip-errors\n"
    "      is given, which imports the other rows.\n"
    "  export-registrations MATCH.krv OUT.csv\n"
    "      Write the match's competitors as a registration spreadsheet.\n"
    "  recover --list\n"
    "  recover FOLDER OUT.krv\n"
    "      List the recovery copies left by programs that ended without saving\n"
    "      (folder, time written, source match file, counts), newest first, or\n"
    "      write the copy in FOLDER as an ordinary match file set named from\n"
    "      OUT.krv. The recovery folder is KARVIO_RECOVERY_DIR when set.\n"
    "  share [--old-version] MATCH.krv [--name NAME]\n"
    "      Publish a match on the server, in one transaction, for several PCs to\n"
    "      score together, and print its shared name (made from NAME or the file\n"
    "      name; -2, -3... when taken). The server and account are those of the\n"
    "      upload; the database is SharedName in database.ini or KARVIO_SHARED_DB.\n"
    "  export-shared NAME OUT.krv\n"
    "      Write the shared match NAME as it is now as an ordinary match file set,\n"
    "      named from OUT.krv, as resave would write the same match.\n"
    "  shared NAME [--script EDITS.txt] [--pace MS] [--folder DIR] [--out OUT.krv]\n"
    "         [--log FILE] [--pc NAME] [--finish-when FILE] [--follow MS]\n"
    "      A headless PC on the shared match: opens it, makes the edits of the\n"
    "      script one every MS milliseconds (and sends the edits its journal in\n"
    "      DIR still holds), follows the other PCs' changes, keeps its copy as a\n"
    "      file set in DIR, and once its edits are settled (and FILE exists, and\n"
    "      MS of --follow have passed) reads the server once more, writes OUT.krv\n"
    "      and prints a summary. --log writes each edit made and settled.\n"
    "  shared-setup ACCOUNT [--host HOST]...\n"
    "      Ready the server for shared matches: make the shared-match database\n"
    "      and its tables when missing, and the account ACCOUNT for one official,\n"
    "      at each HOST (a name, an address or a pattern such as 192.168.1.%;\n"
    "      default %, any), with the rights SELECT, INSERT, UPDATE and DELETE on\n"
    "      that database and nothing else. Logs in with the settings of the\n"
    "      upload (an administrator's account, e.g. KARVIO_DB_USER=root). The new\n"
    "      account's password is read from KARVIO_ACCOUNT_PASSWORD or else from\n"
    "      the first line of standard input, never from the command line, and is\n"
    "      never printed. Running it again sets the password and rights again; an\n"
    "      existing account with other rights is refused. See docs/shared-setup.sql\n"
    "      for the same by hand.\n"
    "  --version\n"
    "      Show the version of Karvio.\n"
    "  --help\n"
    "      Show this text.\n";

// A single stream on standard error, made on first use and shared by every caller; Qt::endl after
// a message flushes it.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Splits off the flag --old-version and returns the remaining arguments.
QStringList takeOldVersion(QStringList args, bool *oldVersion)
{
    *oldVersion = args.removeAll(QStringLiteral("--old-version")) > 0;
    // The list is taken by value, so the caller's copy keeps the flag. removeAll drops the flag
    // wherever it stands and however often, so "a.krv --old-version b.krv" gives a.krv, b.krv and
    // oldVersion true.
    return args;
}

// Loads MATCH.krv and writes it again under OUT.krv's names. The header lines are built with the
// same oldVersion flag the load used.
int resave(const QStringList &arguments)
{
    bool oldVersion = false;
    const QStringList args = takeOldVersion(arguments, &oldVersion);
    if (args.size() != 2)
        return fail(QStringLiteral("resave: expected MATCH.krv OUT.krv"));
    auto match = std::make_unique<Match>();
    QString error;
    if (!loadMatch(*match, args[0], oldVersion, &error))
        return fail(error);
    // A match whose KaytetytPaikat() is 0 only draws a warning here and is still saved, unlike
    // csv, which refuses it.
    if (match->KaytetytPaikat() == 0)
        err() << QStringLiteral("Eipä ole montaa tulosta tallennettavana.") << Qt::endl;
    if (!MatchFiles::save(*match, args[1], matchHeaderLines(*match, oldVersion), &error))
        return fail(error);
    return 0;
}

// Exporting is not saving: the match files and their unsaved-changes state
// are left alone.
int csv(const QStringList &arguments)
{
    bool oldVersion = false;
    const QStringList args = takeOldVersion(arguments, &oldVersion);
    if (args.size() != 2)
        return fail(QStringLiteral("csv: expected MATCH.krv OUT.csv"));
    auto match = std::make_unique<Match>();
    QString error;
    if (!loadMatch(*match, args[0], oldVersion, &error))
        return fail(error);
    // Refused before ranking, so no CSV file is made, as the usage text states for a match without
    // competitors.
    if (match->KaytetytPaikat() == 0)
        return fail(QStringLiteral("There is nothing much to save."));
    auto results = std::make_unique<Results>();
    // Ranks the loaded match into results with the same oldVersion flag the load used.
    // CsvExport::write then names the nine files from OUT.csv.
    UpdateClick(*match, *results, oldVersion);
    if (!CsvExport::write(*results, args[1], &error))
        return fail(error);
    return 0;
}

// Reads the whole number after the option at i. ok stays false when nothing follows or the text is
// not an int, so "demo x.krv --teams" gives "demo: --teams needs a whole number" and leaves *value
// as it was.
bool readNumber(const QStringList &args, qsizetype i, int *value, QString *error)
{
    bool ok = false;
    if (i + 1 < args.size())
        *value = args[i + 1].toInt(&ok);
    if (!ok)
        *error = QStringLiteral("demo: %1 needs a whole number").arg(args[i]);
    return ok;
}

// Options and the output name may come in any order. The first argument not starting with -- is
// OUT.krv; a second such argument, or any other -- word, is refused as unexpected.
int demo(const QStringList &args)
{
    DemoOptions options;
    QString out;
    QString error;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        int value = 0;
        if (arg == QLatin1StringView("--competitors") || arg == QLatin1StringView("--teams") ||
            arg == QLatin1StringView("--seed")) {
            if (!readNumber(args, i, &value, &error))
                return fail(error);
            // A negative seed wraps in the cast to quint32, so --seed -1 gives 4294967295.
            if (arg == QLatin1StringView("--competitors"))
                options.competitors = value;
            else if (arg == QLatin1StringView("--teams"))
                options.teams = value;
            else
                options.seed = static_cast<quint32>(value);
            // Steps over the value readNumber just read, so it is not taken for OUT.krv.
            ++i;
        } else if (out.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            out = arg;
        } else {
            return fail(QStringLiteral("demo: unexpected argument %1").arg(arg));
        }
    }
    if (out.isEmpty())
        return fail(QStringLiteral("demo: expected OUT.krv"));
    // Ranges are checked only after every argument is read, against the match's own limits, so
    // when --competitors is given twice the last value is the one checked.
    if (options.competitors < 0 || options.competitors > Match::MaxCompetitors)
        return fail(
            QStringLiteral("demo: --competitors must be 0 to %1").arg(Match::MaxCompetitors));
    if (options.teams < 0 || options.teams > Match::MaxTeams)
        return fail(QStringLiteral("demo: --teams must be 0 to %1").arg(Match::MaxTeams));
    auto match = std::make_unique<Match>();
    // The match is built from the options alone, so the same counts and seed give the same match
    // on each run; it is saved as a current-version set.
    makeDemoMatch(*match, options);
    if (!MatchFiles::save(*match, out, matchHeaderLines(*match, false), &error))
        return fail(error);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and PDF need a GUI application; every other verb runs without one.
    if (argc > 1 && qstrcmp(argv[1], "report") == 0)
        return reportCommand(argc, argv);
    // The application object has to exist before arguments() is read below.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("karvio-cli"));
    // arguments() starts with the program path, dropped here. The first remaining word is the
    // command, and the rest go to its handler.
    QStringList args = app.arguments().mid(1);
    // With no command at all, the usage goes through fail rather than to standard output.
    if (args.isEmpty())
        return fail(QString::fromLatin1(Usage).trimmed());
    const QString command = args.takeFirst();
    // Help counts as success: the usage goes to standard output and the exit code is 0.
    if (command == QLatin1StringView("--help") || command == QLatin1StringView("-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (command == QLatin1StringView("--version")) {
        // KARVIO_VERSION is pasted into the literal, so it must be a string-literal macro when
        // this is built.
        std::fputs("karvio-cli " KARVIO_VERSION "\n", stdout);
        return 0;
    }
    // Commands match exactly and case-sensitively. Everything after the command word goes to the
    // handler; report was already handled before the application was made.
    if (command == QLatin1StringView("resave"))
        return resave(args);
    if (command == QLatin1StringView("csv"))
        return csv(args);
    if (command == QLatin1StringView("upload"))
        return uploadCommand(args);
    if (command == QLatin1StringView("demo"))
        return demo(args);
    if (command == QLatin1StringView("import-registrations"))
        return importRegistrationsCommand(args);
    if (command == QLatin1StringView("export-registrations"))
        return exportRegistrationsCommand(args);
    if (command == QLatin1StringView("share"))
        return shareCommand(args);
    if (command == QLatin1StringView("export-shared"))
        return exportSharedCommand(args);
    if (command == QLatin1StringView("shared"))
        return sharedCommand(args);
    if (command == QLatin1StringView("shared-setup"))
        return sharedSetupCommand(args);
    if (command == QLatin1StringView("recover"))
        return recoverCommand(args);
    // Any other first word ends here, such as a misspelt command or an option placed before the
    // command.
    return fail(QStringLiteral("Unknown command %1; see karvio-cli --help").arg(command));
}
