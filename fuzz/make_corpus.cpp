// Writes the seed corpus of fuzz_matchfiles: small file sets made from demo
// matches, valid ones in both versions and broken ones of every kind the
// loader refuses, each packed as one fuzz input (fuzzinput.h).
//   fuzz_make_corpus DIR
#include "fuzzinput.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <memory>

using namespace karvio;
using karvio::fuzz::FileSetInput;

namespace {

FileSetInput demoSet(int competitors, int teamsKept, quint32 seed)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, teamsKept, seed});
    FileSetInput in;
    in.info = MatchFiles::infoFileBytes(*match);
    in.competitors = MatchFiles::competitorFileBytes(*match);
    // Keeps only the first teamsKept × 120 bytes of the team file: demoSet(3, 2, 1) keeps at most
    // 240 bytes, and with teamsKept 0 the team file is empty.
    in.teams = MatchFiles::teamFileBytes(*match).left(qsizetype(teamsKept) * 120);
    return in;
}

// Swaps one line of a CR LF text, counted from 1. Splitting on LF leaves each CR on its own line,
// so the new line gets a CR of its own; replaceLine(info, 3, "13.6.2026") makes the third line
// "13.6.2026\r".
QByteArray replaceLine(const QByteArray &info, int number, const QByteArray &line)
{
    QList<QByteArray> lines = info.split('\n');
    lines[number - 1] = line + '\r';
    return lines.join('\n');
}

// Keeps the first count lines of a CR LF text. The LF added at the end gives the last kept line
// back the ending the split took, so count 9 gives nine whole lines.
QByteArray firstLines(const QByteArray &info, int count)
{
    return info.split('\n').first(count).join('\n') + '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: fuzz_make_corpus DIR\n", stderr);
        return 2;
    }
    // The C locale, as the fuzz target sets it, so the demo files are made under the same locale
    // they are loaded in.
    QLocale::setDefault(QLocale::c());
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;

    QList<std::pair<const char *, FileSetInput>> seeds;
    // Most seeds below copy this small set and change one thing, so each one differs from
    // valid-small only by the flaw or form its name gives.
    const FileSetInput small = demoSet(3, 2, 1);
    seeds.append({"valid-small", small});
    seeds.append({"valid-all-teams", [] {
                      FileSetInput in = demoSet(2, 100, 2);
                      // Pads the team file with zero bytes to 100 × 120 = 12000 bytes, the same
                      // 120-byte stride demoSet cuts by, here for 100 teams.
                      in.teams = in.teams.leftJustified(100 * 120, '\0');
                      return in;
                  }()});
    seeds.append({"valid-no-competitors", demoSet(0, 0, 3)});
    seeds.append({"valid-old-version", [&] {
                      FileSetInput in = small;
                      in.flags = fuzz::OldVersion;
                      // Keeps the small set's competitor and team files but puts a sixteen-line
                      // information text in their place. The flag tells the loader to read it in
                      // the older layout.
                      in.info = "HyMAS\r\nHyvink\xe4\xe4\r\nkes\xe4kuu 2009\r\nLehtonen Jukka\r\n"
                                "Kans.\r\n5\r\nTRUE\r\nFALSE\r\nTRUE\r\nTRUE\r\nFALSE\r\n"
                                "60\r\n40\r\n40\r\n80\r\n40\r\n";
                      return in;
                  }()});
    seeds.append({"valid-other-date-formats", [&] {
                      FileSetInput in = small;
                      in.info = replaceLine(replaceLine(in.info, 3, "13.6.2026"), 4, "2026-06-14");
                      return in;
                  }()});
    // Dates of a machine that writes the month first: settled by a day above
    // 12, and open to both readings.
    seeds.append({"valid-month-first-dates", [&] {
                      FileSetInput in = small;
                      in.info = replaceLine(replaceLine(in.info, 3, "6/12/2026"), 4, "6/13/2026");
                      return in;
                  }()});
    seeds.append({"valid-dates-either-way", [&] {
                      FileSetInput in = small;
                      // A two-digit year and a dash separator, each with day and month both 12 or
                      // below.
                      in.info = replaceLine(replaceLine(in.info, 3, "6/3/26"), 4, "6-4-2026");
                      return in;
                  }()});
    seeds.append({"valid-cut-short", [&] {
                      FileSetInput in = small;
                      in.info = firstLines(in.info, 9);
                      return in;
                  }()});
    seeds.append({"valid-overlong-lengths", [&] {
                      FileSetInput in = small;
                      for (int offset : {4, 30, 41, 65, 191, 686, 1212}) // texts of record 1
                          in.competitors[offset] = '\xff';
                      in.competitors[730] = '\x5a';     // padding
                      in.competitors[45 + 19] = '\x07'; // Lajit[20], not 0 or 1
                      in.teams[15] = '\xc8';
                      return in;
                  }()});
    seeds.append({"broken-competitor-size", [&] {
                      FileSetInput in = small;
                      // Nine bytes short, so the competitor file no longer has a size the loader
                      // accepts.
                      in.competitors.chop(9);
                      return in;
                  }()});
    seeds.append({"broken-team-size", [&] {
                      FileSetInput in = small;
                      in.teams.append('\0');
                      return in;
                  }()});
    seeds.append({"broken-counter", [&] {
                      FileSetInput in = small;
                      in.info = replaceLine(in.info, 7, "7x2");
                      return in;
                  }()});
    seeds.append({"broken-date", [&] {
                      FileSetInput in = small;
                      in.info = replaceLine(in.info, 4, "31.2.2026");
                      return in;
                  }()});
    seeds.append({"broken-old-flag-on-current", [&] {
                      FileSetInput in = small;
                      in.flags = fuzz::OldVersion;
                      return in;
                  }()});
    seeds.append({"broken-list-missing", [&] {
                      FileSetInput in = small;
                      in.flags = fuzz::ListMissing;
                      return in;
                  }()});
    // An empty set packs to nine bytes: the flag byte and two four-byte sizes, all zero.
    seeds.append({"empty", FileSetInput()});

    for (const auto &[name, in] : seeds) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // QFile empties a file opened WriteOnly, so a rerun replaces each seed. The file name is
        // the seed's name.
        if (!file.open(QIODevice::WriteOnly) || file.write(fuzz::pack(in)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
