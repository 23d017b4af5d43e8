// MatchInfo: the general facts of the match (club, place, dates, director,
// level, which groups are shot and with how many shots).
#pragma once

#include "model/disciplines.h"

#include <QDate>
#include <QString>

#include <array>

namespace karvio {

struct MatchInfo {
    static QDate startDate() { return QDate(2009, 2, 25); }
    static inline const QString DefaultLevel = QStringLiteral("Kans.");

    QString KilpSeura;
    QString KilpPaikka;
    QDate Alkupvm = startDate();
    QDate LoppuPvm = startDate();
    QString KilpPvm; // the free-text date of old-version files
    QString KilpJohtaja;
    QString Taso = DefaultLevel;
    bool Ennatyskelpoinen = false;
    std::array<bool, MatchGroupCount> Kaytossa{};      // BBPKaytossa .. BBRKaytossa
    std::array<qint32, MatchGroupCount> Laukaukset{};  // BBPLaukaukset .. BBRLaukaukset

    bool &kaytossa(MatchGroup g) { return Kaytossa[static_cast<std::size_t>(g)]; }
    bool kaytossa(MatchGroup g) const { return Kaytossa[static_cast<std::size_t>(g)]; }
    qint32 &laukaukset(MatchGroup g) { return Laukaukset[static_cast<std::size_t>(g)]; }
    qint32 laukaukset(MatchGroup g) const { return Laukaukset[static_cast<std::size_t>(g)]; }

    // Record-eligible exactly when the level is not "Kans." (case-sensitive).
    static bool ennatyskelpoinen(const QString &taso) { return taso != DefaultLevel; }
    void updateEnnatyskelpoinen() { Ennatyskelpoinen = ennatyskelpoinen(Taso); }

    bool operator==(const MatchInfo &) const = default;
};

} // namespace karvio
