// The two record types of the registries, TKilpailija and TJoukkue, as plain
// structs. Their byte layout in the match files lives in recordcodec.cpp.
#pragma once

#include "model/disciplines.h"
#include "model/fixedtext.h"
#include "model/onebased.h"

#include <QtGlobal>

namespace karvio {

struct GunTexts {
    FixedText<10> Ase;       // gun
    FixedText<10> Malli;     // model
    FixedText<10> Kaliiperi; // caliber; stays empty where the discipline has no caliber field
    bool operator==(const GunTexts &) const = default;
};

// One competitor. A default-constructed record is the empty record that
// clearing puts into every slot: class "Int" everywhere and Production
// counting in both pistol aggregates.
struct TKilpailija {
    static constexpr int RecordSize = 1516;

    TKilpailija();

    qint32 Kilpnumero = 0;
    FixedText<25> Nimi; // empty marks a free slot
    FixedText<10> Seura;
    FixedText<3> Maa;
    OneBased<bool, DisciplineSlots> Lajit;
    OneBased<FixedText<6>, DisciplineCount> Luokka;
    OneBased<GunTexts, DisciplineCount> Aseet;
    FixedText<10> Varattu1, Varattu2, Varattu3, Varattu4;
    OneBased<qint32, DisciplineSlots> VarattuLuku;
    OneBased<qint32, DisciplineSlots> Kana;
    OneBased<qint32, DisciplineSlots> Sika;
    OneBased<qint32, DisciplineSlots> Kalkkuna;
    OneBased<qint32, DisciplineSlots> Passi;
    OneBased<qint32, DisciplineSlots> Yhteensa;
    // f[k][d]: shoot-off score k (1..5) of discipline d.
    OneBased<OneBased<FixedText<2>, DisciplineSlots>, 5> f;
    bool BBPPAggr = true;
    bool BBPCAggr = false;
    bool SBPPAggr = true;
    bool SBPCAggr = false;

    bool isFree() const { return Nimi.isEmpty(); }
    bool operator==(const TKilpailija &) const = default;
};

// One team of three, members held by name.
struct TJoukkue {
    static constexpr int RecordSize = 120;

    qint32 JoukkNumero = 0;
    FixedText<10> JoukkNimi; // typed name + ' ' + group, cut to 10; empty marks a free slot
    FixedText<5> Laji;       // "BBP", "SBP", "FP", "SBR", "BBR" or "Stand"
    OneBased<FixedText<25>, 3> Kilpailija;
    OneBased<qint32, 5> VarattuLuku;

    bool isFree() const { return JoukkNimi.isEmpty(); }
    bool operator==(const TJoukkue &) const = default;
};

} // namespace karvio
