// The words of the history window for each kind of edit.
#include "edit/editdescription.h"

#include "edit/overloaded.h"
#include "model/codepage.h"

#include <QStringList>

namespace karvio {

namespace {

const QString Arrow = QStringLiteral(" \u2192 ");

QString shown(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("(empty)") : value;
}

QString fromTo(const QString &what, const QString &before, const QString &after)
{
    return what + QLatin1Char(' ') + shown(before) + Arrow + shown(after);
}

QString competitorSubject(qint32 number, const QString &name)
{
    return QStringLiteral("No. %1 %2").arg(number).arg(name);
}

QString yesNo(const QByteArray &choice)
{
    return choice == "1" ? QStringLiteral("yes") : QStringLiteral("no");
}

EditDescription scores(const ScoreEdit &e)
{
    QStringList parts;
    bool countChanged = false;
    for (int t = 0; t < 4; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if (e.before.counts[i] == e.after.counts[i])
            continue;
        countChanged = true;
        parts << fromTo(QString::fromLatin1(Targets[i].caption).toLower(),
                        QString::number(e.before.counts[i]), QString::number(e.after.counts[i]));
    }
    // A total that follows a count says nothing new; one typed in does.
    if (!countChanged && e.before.total != e.after.total)
        parts << fromTo(QStringLiteral("total"), QString::number(e.before.total),
                        QString::number(e.after.total));
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (!(e.before.shootOffs[i] == e.after.shootOffs[i]))
            parts << fromTo(QStringLiteral("f%1").arg(k), e.before.shootOffs[i].text(),
                            e.after.shootOffs[i].text());
    }
    return {competitorSubject(e.competitor.number, e.competitor.name.text()),
            discipline(e.discipline).codeText() + QLatin1Char(' ') +
                parts.join(QStringLiteral(", "))};
}

QString registrationPart(const RegistrationChange &c)
{
    const QString code =
        perDiscipline(c.field) && c.discipline >= 1 && c.discipline <= DisciplineCount
            ? discipline(c.discipline).codeText() + QLatin1Char(' ')
            : QString();
    const QString before = codepage::decode(c.before);
    const QString after = codepage::decode(c.after);
    switch (c.field) {
    case RegistrationField::Name:
        return fromTo(QStringLiteral("name"), before, after);
    case RegistrationField::Club:
        return fromTo(QStringLiteral("club"), before, after);
    case RegistrationField::Nationality:
        return fromTo(QStringLiteral("nationality"), before, after);
    case RegistrationField::Shoots:
        return fromTo(code + QStringLiteral("shoots"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::Class:
        return fromTo(code + QStringLiteral("class"), before, after);
    case RegistrationField::Gun:
        return fromTo(code + QStringLiteral("gun"), before, after);
    case RegistrationField::Model:
        return fromTo(code + QStringLiteral("model"), before, after);
    case RegistrationField::Caliber:
        return fromTo(code + QStringLiteral("caliber"), before, after);
    case RegistrationField::BBPConventional:
        return fromTo(QStringLiteral("BBP Conventional"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::BBPProduction:
        return fromTo(QStringLiteral("BBP Production"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::SBPConventional:
        return fromTo(QStringLiteral("SBP Conventional"), yesNo(c.before), yesNo(c.after));
    case RegistrationField::SBPProduction:
        return fromTo(QStringLiteral("SBP Production"), yesNo(c.before), yesNo(c.after));
    }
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
    const TKilpailija &shownRecord = e.after->isFree() ? *e.before : *e.after;
    const QString subject = competitorSubject(shownRecord.Kilpnumero, shownRecord.Nimi.text());
    if (e.before->isFree() && !e.after->isFree())
        return {subject, QStringLiteral("created")};
    if (!e.before->isFree() && e.after->isFree())
        return {subject, QStringLiteral("removed")};
    return {subject, QStringLiteral("record replaced")};
}

EditDescription team(const TeamEdit &e)
{
    const TJoukkue &shownRecord = e.after.isFree() ? e.before : e.after;
    const QString subject = QStringLiteral("Team ") + shownRecord.JoukkNimi.text();
    if (e.before.isFree() && !e.after.isFree())
        return {subject, QStringLiteral("created")};
    if (!e.before.isFree() && e.after.isFree())
        return {subject, QStringLiteral("removed")};
    QStringList parts;
    if (!(e.before.JoukkNimi == e.after.JoukkNimi))
        parts << fromTo(QStringLiteral("name"), e.before.JoukkNimi.text(),
                        e.after.JoukkNimi.text());
    if (!(e.before.Laji == e.after.Laji))
        parts << fromTo(QStringLiteral("group"), e.before.Laji.text(), e.after.Laji.text());
    for (int m = 1; m <= 3; ++m) {
        if (!(e.before.Kilpailija[m] == e.after.Kilpailija[m]))
            parts << fromTo(QStringLiteral("member %1").arg(m), e.before.Kilpailija[m].text(),
                            e.after.Kilpailija[m].text());
    }
    if (parts.isEmpty())
        parts << QStringLiteral("changed");
    return {subject, parts.join(QStringLiteral(", "))};
}

EditDescription matchInformation(const MatchInfoEdit &e)
{
    const MatchInfo &b = e.before;
    const MatchInfo &a = e.after;
    QStringList parts;
    auto text = [&parts](const char *what, const QString &before, const QString &after) {
        if (before != after)
            parts << fromTo(QString::fromLatin1(what), before, after);
    };
    text("club", b.KilpSeura, a.KilpSeura);
    text("place", b.KilpPaikka, a.KilpPaikka);
    text("date", b.KilpPvm, a.KilpPvm);
    text("first day", b.Alkupvm.toString(Qt::ISODate), a.Alkupvm.toString(Qt::ISODate));
    text("last day", b.LoppuPvm.toString(Qt::ISODate), a.LoppuPvm.toString(Qt::ISODate));
    text("director", b.KilpJohtaja, a.KilpJohtaja);
    text("level", b.Taso, a.Taso);
    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        const QString name = QString::fromLatin1(matchGroup(group).name);
        if (b.kaytossa(group) != a.kaytossa(group))
            parts << fromTo(
                name, b.kaytossa(group) ? QStringLiteral("shot") : QStringLiteral("not shot"),
                a.kaytossa(group) ? QStringLiteral("shot") : QStringLiteral("not shot"));
        if (b.laukaukset(group) != a.laukaukset(group))
            parts << fromTo(name + QStringLiteral(" shots"), QString::number(b.laukaukset(group)),
                            QString::number(a.laukaukset(group)));
    }
    if (parts.isEmpty())
        parts << QStringLiteral("confirmed");
    return {QStringLiteral("Match information"), parts.join(QStringLiteral(", "))};
}

} // namespace

EditDescription describe(const MatchEdit &edit)
{
    return std::visit(Overloaded{
                          [](const ScoreEdit &e) { return scores(e); },
                          [](const RegistrationEdit &e) { return registration(e); },
                          [](const CompetitorEdit &e) { return competitor(e); },
                          [](const TeamEdit &e) { return team(e); },
                          [](const MatchInfoEdit &e) { return matchInformation(e); },
                      },
                      edit);
}

} // namespace karvio
