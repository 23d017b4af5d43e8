/*
 * Reads a line-based edit script, turns each line into a match edit measured against the current
 * match, and writes any edit back as one text line. readEditScript() splits the text into commands
 * and their words and stops at the first unknown command. scriptEdit() builds one edit from a
 * line, taking its before values from the match it is given. So each line must be turned into an
 * edit against the state it will be applied to. When no edit can be built, the reason goes into
 * *why. editLine() gives each edit kind its own one-line form.
 */
#include "shared/editscript.h"

#include "edit/overloaded.h"
#include "model/match.h"

#include <QRegularExpression>

namespace karvio {

namespace {

// The commands a script may use. Any other first word fails the whole script in readEditScript.
// "wait" passes that check but builds no edit in scriptEdit.
const QStringList Commands{
    QStringLiteral("score"), QStringLiteral("total"),  QStringLiteral("shootoff"),
    QStringLiteral("club"),  QStringLiteral("name"),   QStringLiteral("register"),
    QStringLiteral("team"),  QStringLiteral("remove"), QStringLiteral("place"),
    QStringLiteral("wait"),  QStringLiteral("check"),  QStringLiteral("uncheck"),
};

// Returns 0 and sets *why when the word is no number or no competitor carries that number. On
// success *why is left untouched.
int numberedSlot(const Match &match, const QString &word, QString *why)
{
    bool ok = false;
    const qint32 number = word.toInt(&ok);
    const int slot = ok ? match.findCompetitorNumber(number) : 0;
    if (slot == 0)
        *why = QStringLiteral("no competitor No. %1").arg(word);
    return slot;
}

// Sets *why only when the code names no discipline; the optional is returned either way.
std::optional<DisciplineIndex> disciplineOf(const QString &code, QString *why)
{
    const std::optional<DisciplineIndex> d = disciplineByCode(code);
    if (!d)
        *why = QStringLiteral("no discipline %1").arg(code);
    return d;
}

// Joins the four counts, the total and each shoot-off's bytes in hex with commas. For example,
// counts 10 9 8 7 with total 34 start "10,9,8,7,34", and each empty shoot-off then adds an empty
// field.
QString scoresText(const DisciplineScores &s)
{
    QStringList parts;
    for (const qint32 c : s.counts)
        parts << QString::number(c);
    parts << QString::number(s.total);
    for (const auto &f : s.shootOffs)
        parts << QString::fromLatin1(f.bytes().toHex());
    return parts.join(QLatin1Char(','));
}

// "-" marks empty bytes, so a cleared text still shows as a field in the line.
QString hex(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes.toHex());
}

} // namespace

// Blank lines and lines starting with '#' are skipped but still counted, so lineNumber matches the
// line in the text, counting from 1. On an unknown command it returns false, and *lines keeps the
// lines read before it.
bool readEditScript(const QString &text, std::vector<ScriptLine> *lines, QString *error)
{
    lines->clear();
    // Splits on '\n' only; the trimmed() below removes a trailing '\r'.
    const QStringList all = text.split(QLatin1Char('\n'));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString line = all[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        ScriptLine read;
        read.lineNumber = int(i + 1);
        // The command ends at the first whitespace. rest keeps the inner spacing, because club,
        // name, register, team and place read their text from it.
        const qsizetype cut = line.indexOf(space);
        read.command = cut < 0 ? line : line.left(cut);
        read.rest = cut < 0 ? QString() : line.mid(cut).trimmed();
        read.words = read.rest.split(space, Qt::SkipEmptyParts);
        if (!Commands.contains(read.command)) {
            *error = QStringLiteral("line %1: unknown command %2")
                         .arg(read.lineNumber)
                         .arg(read.command);
            return false;
        }
        lines->push_back(std::move(read));
    }
    return true;
}

std::optional<MatchEdit> scriptEdit(const Match &match, const ScriptLine &line, QString *why)
{
    const QString &c = line.command;
    const QStringList &w = line.words;
    const auto needWords = [&](qsizetype n) {
        if (w.size() >= n)
            return true;
        *why = QStringLiteral("line %1: %2 needs %3 values").arg(line.lineNumber).arg(c).arg(n);
        return false;
    };
    if (c == QLatin1StringView("score") || c == QLatin1StringView("total") ||
        c == QLatin1StringView("shootoff")) {
        // score needs the number, the code and four counts. total and shootoff need three words;
        // shootoff's value is an optional fourth word.
        if (!needWords(c == QLatin1StringView("score") ? 6 : 3))
            return std::nullopt;
        // Both lookups run before the check, so when both fail *why holds the discipline message.
        const int slot = numberedSlot(match, w[0], why);
        const std::optional<DisciplineIndex> d = disciplineOf(w[1], why);
        if (slot == 0 || !d)
            return std::nullopt;
        // after starts as a copy of the stored scores, so only the part the command names changes.
        ScoreEdit e{CompetitorRef::of(match, slot), *d, {}, {}};
        e.before = DisciplineScores::of(match.Kilpailijat[slot], *d);
        e.after = e.before;
        if (c == QLatin1StringView("score")) {
            // score replaces the total with the sum of the four counts, e.g. 10 9 8 7 gives 34.
            // QString::toInt gives 0 for a word that is no number, so such a count is stored as 0.
            e.after.total = 0;
            for (std::size_t t = 0; t < 4; ++t) {
                e.after.counts[t] = w[qsizetype(t) + 2].toInt();
                e.after.total += e.after.counts[t];
            }
        } else if (c == QLatin1StringView("total")) {
            // A total that is no number is read as 0, like the counts.
            e.after.total = w[2].toInt();
        } else {
            const int k = w[2].toInt();
            if (k < 1 || k > 5) {
                *why = QStringLiteral("line %1: shoot-off 1 to 5").arg(line.lineNumber);
                return std::nullopt;
            }
            // A missing fourth word or "-" empties shoot-off k.
            const QString value = w.size() > 3 && w[3] != QLatin1StringView("-") ? w[3] : QString();
            e.after.shootOffs[std::size_t(k - 1)].setText(value);
        }
        return e;
    }
    if (c == QLatin1StringView("club") || c == QLatin1StringView("name")) {
        if (!needWords(2))
            return std::nullopt;
        const int slot = numberedSlot(match, w[0], why);
        if (slot == 0)
            return std::nullopt;
        // The text after the number word, inner spaces kept, so a name may hold several words.
        const QString text = line.rest.mid(w[0].size()).trimmed();
        const RegistrationField field =
            c == QLatin1StringView("club") ? RegistrationField::Club : RegistrationField::Name;
        RegistrationEdit e{CompetitorRef::of(match, slot), {}};
        // When registrationChange gives nothing back, the edit is returned with an empty change
        // list.
        if (auto change =
                registrationChange(match.Kilpailijat[slot], field, 0, codepage::encode(text)))
            e.changes.push_back(*change);
        return e;
    }
    if (c == QLatin1StringView("register") || c == QLatin1StringView("team")) {
        // Fields are separated by '|' and padded to five, so any field not given is an empty text.
        QStringList parts = line.rest.split(QLatin1Char('|'));
        for (QString &p : parts)
            p = p.trimmed();
        while (parts.size() < 5)
            parts << QString();
        if (c == QLatin1StringView("register")) {
            // register reads only the first three fields.
            if (auto e = competitorCreation(match, parts[0], parts[1], parts[2]))
                return *e;
            *why = QStringLiteral("no free competitor slot or number");
            return std::nullopt;
        }
        if (auto e = teamCreation(match, parts[0], parts[1], parts[2], parts[3], parts[4]))
            return *e;
        *why = QStringLiteral("no free team slot");
        return std::nullopt;
    }
    if (c == QLatin1StringView("remove")) {
        if (!needWords(1))
            return std::nullopt;
        const int slot = numberedSlot(match, w[0], why);
        if (slot == 0)
            return std::nullopt;
        return competitorRemoval(match, slot);
    }
    if (c == QLatin1StringView("check") || c == QLatin1StringView("uncheck")) {
        if (!needWords(2))
            return std::nullopt;
        const int slot = numberedSlot(match, w[0], why);
        const std::optional<DisciplineIndex> d = disciplineOf(w[1], why);
        if (slot == 0 || !d)
            return std::nullopt;
        const bool checked = c == QLatin1StringView("check");
        // Already so: an edit that changes nothing, as a second tick would be.
        return CardCheckEdit{CompetitorRef::of(match, slot), *d, match.checks.isChecked(slot, *d),
                             checked, DisciplineScores::of(match.Kilpailijat[slot], *d)};
    }
    // The whole rest of the line becomes the place, spaces included; a bare "place" stores an
    // empty one.
    if (c == QLatin1StringView("place")) {
        MatchInfo after = match.info;
        after.KilpPaikka = line.rest;
        return MatchInfoEdit{match.info, after};
    }
    return std::nullopt; // wait
}

// One line per edit kind. A MatchInfoEdit prints only "info", without its before or after values.
QString editLine(const MatchEdit &edit)
{
    return std::visit(Overloaded{
                          [](const ScoreEdit &e) {
                              return QStringLiteral("score %1 %2 %3 -> %4")
                                  .arg(e.competitor.number)
                                  .arg(discipline(e.discipline).codeText(), scoresText(e.before),
                                       scoresText(e.after));
                          },
                          [](const RegistrationEdit &e) {
                              QStringList parts;
                              // Each change is written as field number/discipline=before->after,
                              // with both texts in hex.
                              for (const RegistrationChange &c : e.changes)
                                  parts << QStringLiteral("%1/%2=%3->%4")
                                               .arg(int(c.field))
                                               .arg(c.discipline)
                                               .arg(hex(c.before), hex(c.after));
                              return QStringLiteral("reg %1 %2")
                                  .arg(e.competitor.number)
                                  .arg(parts.join(QLatin1Char(';')));
                          },
                          [](const CompetitorEdit &e) {
                              // A missing before or after record prints as number 0 and name "-".
                              return QStringLiteral("competitor %1 %2 %3 -> %4 %5")
                                  .arg(e.slot)
                                  .arg(e.before ? e.before->Kilpnumero : 0)
                                  .arg(hex(e.before ? e.before->Nimi.bytes() : QByteArray()))
                                  .arg(e.after ? e.after->Kilpnumero : 0)
                                  .arg(hex(e.after ? e.after->Nimi.bytes() : QByteArray()));
                          },
                          [](const TeamEdit &e) {
                              return QStringLiteral("team %1 %2 -> %3")
                                  .arg(e.slot)
                                  .arg(hex(e.before.JoukkNimi.bytes()),
                                       hex(e.after.JoukkNimi.bytes()));
                          },
                          [](const MatchInfoEdit &) { return QStringLiteral("info"); },
                          [](const CardCheckEdit &e) {
                              return QStringLiteral("check %1 %2 %3 -> %4")
                                  .arg(e.competitor.number)
                                  .arg(discipline(e.discipline).codeText())
                                  .arg(int(e.before))
                                  .arg(int(e.after));
                          },
                      },
                      edit);
}

} // namespace karvio
