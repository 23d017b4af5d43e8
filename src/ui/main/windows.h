// Windows: the eleven windows of one program run, created once at start by
// the application (KarvioApp). Only the application and the main window,
// which opens the others, hold this struct.
#pragma once

namespace karvio {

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

} // namespace karvio
