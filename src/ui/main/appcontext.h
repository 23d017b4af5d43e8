// AppContext: what every window of one program run shares — the match, the
// results of the last recomputation, the prompts and the eleven windows,
// which are created once at start and reach each other through it.
#pragma once

namespace karvio {

class Match;
class Prompts;
class Results;

class TForm1;
class TKilpSyotto;
class TUusiKilpailija;
class TTulostenLisays;
class TKilpKorjaus;
class TTulostus;
class TKilpPerustiedot;
class TJoukkueet;
class TUusiJoukkue;
class TJoukkueenKorjaus;
class TDatabase;

struct Windows {
    TForm1 *form1 = nullptr;
    TKilpSyotto *kilpSyotto = nullptr;
    TUusiKilpailija *uusiKilpailija = nullptr;
    TTulostenLisays *tulostenLisays = nullptr;
    TKilpKorjaus *kilpKorjaus = nullptr;
    TTulostus *tulostus = nullptr;
    TKilpPerustiedot *kilpPerustiedot = nullptr;
    TJoukkueet *joukkueet = nullptr;
    TUusiJoukkue *uusiJoukkue = nullptr;
    TJoukkueenKorjaus *joukkueenKorjaus = nullptr;
    TDatabase *database = nullptr;
};

struct AppContext {
    Match &match;
    Results &results;
    Prompts &prompts;
    Windows windows;
};

} // namespace karvio
