// The words of the history window for each kind of edit.
#include "edit/editdescription.h"

#include "edit/overloaded.h"
#include "model/codepage.h"

#include <QCoreApplication>
#include <QStringList>

namespace karvio {

namespace {

// Turns each kind of match edit into a subject and a line of text for the history window. describe
// picks one helper per kind with std::visit. Most helpers list each changed field as "what before
// → after" through fromTo and join the pieces with commas. Texts gives these helpers tr() under
// the karvio::EditDescription context, so every word is translated. Edits of a team or the match
// information with no listed difference fall back to one word, and a competitor edit is named only
// as created, removed or replaced.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::EditDescription)
};

const QString Arrow = QStringLiteral(" \u2192 ");

QString shown(const QString &value)
{
    // An emptied or newly filled field reads "(empty)" instead of leaving a gap beside the arrow.
    return value.isEmpty() ? Texts::tr("(empty)") : value;
}

QString fromTo(const QString &what, const QString &before, const QString &after)
{
    return what + QLatin1Char(' ') + shown(before) + Arrow + shown(after);
}

QString competitorSubject(qint32 number, const QString &name)
{
    return Texts::tr("No. %1 %2").arg(number).arg(name);
}

QString yesNo(const QByteArray &choice)
{
    // Only the exact bytes "1" read as yes; any other value, the empty one included, reads as no.
    return choice == "1" ? Texts::tr("yes") : Texts::tr("no");
}

EditDescription scores(const ScoreEdit &e)
{
    QStringList parts;
    bool countChanged = false;
    // Each of the four target counts is listed only when it differs, under its translated target
    // caption in lower case.
    for (int t = 0; t < 4; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if (e.before.counts[i] == e.after.counts[i])
            continue;
        countChanged = true;
        parts << fromTo(
            QCoreApplication::translate("karvio::Targets", Targets[i].caption).toLower(),
            QString::number(e.before.counts[i]), QString::number(e.after.counts[i]));
    }
    // A total that follows a count says nothing new; one typed in does.
    if (!countChanged && e.before.total != e.after.total)
        parts << fromTo(Texts::tr("total"), QString::number(e.before.total),
                        QString::number(e.after.total));
    // Shoot-offs 1 to 5 sit at indices 0 to 4 and are labelled f1 to f5; only == is used to
    // compare them.
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (!(e.before.shootOffs[i] == e.after.shootOffs[i]))
            parts << fromTo(QStringLiteral("f%1").arg(k), e.before.shootOffs[i].text(),
                            e.after.shootOffs[i].text());
    }
    // The text starts with the discipline code. For example, counts[3] going from 4 to 5 gives the
    // code, then the fourth target's caption "4 → 5", and no separate total.
    return {competitorSubject(e.competitor.number, e.competitor.name.text()),
            discipline(e.discipline).codeText() + QLatin1Char(' ') +
                parts.join(QStringLiteral(", "))};
}

QString registrationPart(const RegistrationChange &c)
{
    // The code prefix goes only on per-discipline fields whose discipline lies in
    // 1..DisciplineCount; any other field gets none.
    const QString code =
        perDiscipline(c.field) && c.discipline >= 1 && c.discipline <= DisciplineCount
            ? discipline(c.discipline).codeText() + QLatin1Char(' ')
            : QString();
    // Text fields are decoded from their codepage bytes, while the yes/no fields below read the
    // raw bytes through yesNo.
    const QString before = codepage::decode(c.before);
    const QString after = codepage::decode(c.after);
    switch (c.field) {
    case RegistrationField::Name:
        return fromTo(Texts::tr("name"), before, after);
    case RegistrationField::Club:
        return fromTo(Texts::tr("club"), before, after);
    case RegistrationField::Nationality:
        return fromTo(Texts::tr("nationality"), before, after);
    case RegistrationField::Shoots:
        return fromTo(code + Texts::tr("shoots"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::Class:
        return fromTo(code + Texts::tr("class"), before, after);
    case RegistrationField::Gun:
        return fromTo(code + Texts::tr("gun"), before, after);
    case RegistrationField::Model:
        return fromTo(code + Texts::tr("model"), before, after);
    case RegistrationField::Caliber:
        return fromTo(code + Texts::tr("caliber"), before, after);
    case RegistrationField::BBPConventional:
        return fromTo(Texts::tr("BBP Conventional"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::BBPProduction:
        return fromTo(Texts::tr("BBP Production"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::SBPConventional:
        return fromTo(Texts::tr("SBP Conventional"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::SBPProduction:
        return fromTo(Texts::tr("SBP Production"), yesNo(c.before), yesNo(c.after));
    }
    // A field value that matches no case gives an empty piece.
    return {};
}

EditDescription registration(const RegistrationEdit &e)
{
    QStringList parts;
    for (const RegistrationChange &c : e.changes)
        parts << registrationPart(c);
    return {competitorSubject(e.competitor.number, e.competitor.name.text()),
            parts.join(QStringLiteral(", "))};
}

EditDescription competitor(const CompetitorEdit &e)
{
    // A removal leaves the after record free, so the before record supplies the number and name
    // shown.
    const TKilpailija &shownRecord = e.after->isFree() ? *e.before : *e.after;
    const QString subject = competitorSubject(shownRecord.Kilpnumero, shownRecord.Nimi.text());
    if (e.before->isFree() && !e.after->isFree())
        return {subject, Texts::tr("created")};
    if (!e.before->isFree() && e.after->isFree())
        return {subject, Texts::tr("removed")};
    // Every other case, free to free included, counts as a replacement of the record.
    return {subject, Texts::tr("record replaced")};
}

EditDescription team(const TeamEdit &e)
{
    const TJoukkue &shownRecord = e.after.isFree() ? e.before : e.after;
    const QString subject = Texts::tr("Team %1").arg(shownRecord.JoukkNimi.text());
    if (e.before.isFree() && !e.after.isFree())
        return {subject, Texts::tr("created")};
    if (!e.before.isFree() && e.after.isFree())
        return {subject, Texts::tr("removed")};
    QStringList parts;
    if (!(e.before.JoukkNimi == e.after.JoukkNimi))
        parts << fromTo(Texts::tr("name"), e.before.JoukkNimi.text(), e.after.JoukkNimi.text());
    if (!(e.before.Laji == e.after.Laji))
        parts << fromTo(Texts::tr("group"), e.before.Laji.text(), e.after.Laji.text());
    // Members are numbered from 1 to 3, and each member slot that changed is listed.
    for (int m = 1; m <= 3; ++m) {
        if (!(e.before.Kilpailija[m] == e.after.Kilpailija[m]))
            parts << fromTo(Texts::tr("member %1").arg(m), e.before.Kilpailija[m].text(),
                            e.after.Kilpailija[m].text());
    }
    // A team edit whose name, group and members all stay the same reads "changed".
    if (parts.isEmpty())
        parts << Texts::tr("changed");
    return {subject, parts.join(QStringLiteral(", "))};
}

EditDescription matchInformation(const MatchInfoEdit &e)
{
    const MatchInfo &b = e.before;
    const MatchInfo &a = e.after;
    QStringList parts;
    auto text = [&parts](const QString &what, const QString &before, const QString &after) {
        if (before != after)
            parts << fromTo(what, before, after);
    };
    text(Texts::tr("club"), b.KilpSeura, a.KilpSeura);
    text(Texts::tr("place"), b.KilpPaikka, a.KilpPaikka);
    text(Texts::tr("date"), b.KilpPvm, a.KilpPvm);
    // Dates are compared as ISO text, so a null date shows as "(empty)".
    text(Texts::tr("first day"), b.Alkupvm.toString(Qt::ISODate), a.Alkupvm.toString(Qt::ISODate));
    text(Texts::tr("last day"), b.LoppuPvm.toString(Qt::ISODate), a.LoppuPvm.toString(Qt::ISODate));
    text(Texts::tr("director"), b.KilpJohtaja, a.KilpJohtaja);
    text(Texts::tr("level"), b.Taso, a.Taso);
    // For each match group, whether it is shot and how many shots it has are each listed only when
    // they differ.
    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        const QString name = QString::fromLatin1(matchGroup(group).name);
        if (b.kaytossa(group) != a.kaytossa(group))
            parts << fromTo(name, b.kaytossa(group) ? Texts::tr("shot") : Texts::tr("not shot"),
                            a.kaytossa(group) ? Texts::tr("shot") : Texts::tr("not shot"));
        if (b.laukaukset(group) != a.laukaukset(group))
            parts << fromTo(Texts::tr("%1 shots").arg(name), QString::number(b.laukaukset(group)),
                            QString::number(a.laukaukset(group)));
    }
    // Saving the match information without changing it still records an entry, which reads
    // "confirmed".
    if (parts.isEmpty())
        parts << Texts::tr("confirmed");
    return {Texts::tr("Match information"), parts.join(QStringLiteral(", "))};
}

EditDescription cardCheck(const CardCheckEdit &e)
{
    // A discipline outside 1..DisciplineCount is shown by its number, not by a code.
    const QString code = e.discipline >= 1 && e.discipline <= DisciplineCount
                             ? discipline(e.discipline).codeText()
                             : QString::number(e.discipline);
    return {competitorSubject(e.competitor.number, e.competitor.name.text()),
            (e.after ? Texts::tr("%1 card checked") : Texts::tr("%1 card unchecked")).arg(code)};
}

} // namespace

EditDescription describe(const MatchEdit &edit)
{
    // Each alternative of MatchEdit has a lambda here, so a new kind of edit needs one added as
    // well.
    return std::visit(Overloaded{
                          [](const ScoreEdit &e) { return scores(e); },
                          [](const RegistrationEdit &e) { return registration(e); },
                          [](const CompetitorEdit &e) { return competitor(e); },
                          [](const TeamEdit &e) { return team(e); },
                          [](const MatchInfoEdit &e) { return matchInformation(e); },
                          [](const CardCheckEdit &e) { return cardCheck(e); },
                      },
                      edit);
}

} // namespace karvio
