<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI" sourcelanguage="en">
<context>
    <name>ReportSelection</name>
    <message>
        <source>The list number %1 is not one of 1 to %2.</source>
        <translation>Listan numero %1 ei ole välillä 1–%2.</translation>
    </message>
    <message>
        <source>No list is named in &quot;%1&quot;.</source>
        <translation>Tekstissä &quot;%1&quot; ei nimetä yhtään listaa.</translation>
    </message>
</context>
<context>
    <name>karvio</name>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>Qt:n MySQL-ajuri (QMYSQL) puuttuu; asenna libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The shared matches on %1 cannot be read: %2</source>
        <translation>Palvelimen %1 jaettuja kilpailuja ei voi lukea: %2</translation>
    </message>
</context>
<context>
    <name>karvio::AtomicFileSet</name>
    <message>
        <source>it could not be synced to the disk: %1</source>
        <translation>sitä ei saatu kirjoitettua levylle asti: %1</translation>
    </message>
    <message>
        <source>The save of %1 was stopped</source>
        <translation>Tiedoston %1 tallennus keskeytettiin</translation>
    </message>
    <message>
        <source>Filename refers to a directory</source>
        <translation>Tiedostonimi on kansion nimi</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
    <message>
        <source>The save of %1 is half done: %2 could not be put in place (%3). %4 are new, %5 still old. Opening the match again finishes the save.</source>
        <translation>Tiedoston %1 tallennus jäi kesken: tiedostoa %2 ei saatu paikalleen (%3). Uudet: %4; vielä vanhat: %5. Kun kilpailu avataan uudelleen, tallennus viedään loppuun.</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted and cannot be finished: %2 are new, %3 old. The files have been left as they are.</source>
        <translation>Tiedoston %1 edellinen tallennus keskeytyi, eikä sitä voi viedä loppuun. Uudet: %2; vanhat: %3. Tiedostot on jätetty ennalleen.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ei yhtään</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted and cannot be finished: %2 could not be put in place (%3).</source>
        <translation>Tiedoston %1 edellinen tallennus keskeytyi, eikä sitä voi viedä loppuun: tiedostoa %2 ei saatu paikalleen (%3).</translation>
    </message>
</context>
<context>
    <name>karvio::BoundedFile</name>
    <message>
        <source>Cannot open %1: not a regular file</source>
        <translation>Tiedostoa %1 ei voi avata: se ei ole tavallinen tiedosto</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Tiedostoa %1 ei voi avata: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Tiedostoa %1 ei voi lukea: %2</translation>
    </message>
</context>
<context>
    <name>karvio::CardChecks</name>
    <message>
        <source>The checked marks of the score cards cannot be read.</source>
        <translation>Tuloskorttien tarkastusmerkintöjä ei voi lukea.</translation>
    </message>
</context>
<context>
    <name>karvio::ConflictDialog</name>
    <message>
        <source>Changed on two PCs</source>
        <translation>Muutettu kahdella koneella</translation>
    </message>
    <message>
        <source>%1 was changed on another PC while this PC changed it too.</source>
        <translation>%1 muutettiin toisella koneella samaan aikaan kuin tällä koneella.</translation>
    </message>
    <message>
        <source>This PC:</source>
        <translation>Tämä kone:</translation>
    </message>
    <message>
        <source>The other PC:</source>
        <translation>Toinen kone:</translation>
    </message>
    <message>
        <source>The server holds the other PC&apos;s value. Nothing is written over until you choose.</source>
        <translation>Palvelimella on toisen koneen arvo. Mitään ei kirjoiteta yli ennen kuin valitset.</translation>
    </message>
    <message>
        <source>Keep theirs</source>
        <translation>Pidä heidän</translation>
    </message>
    <message>
        <source>Save mine over it</source>
        <translation>Tallenna omani sen päälle</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Muokkaa</translation>
    </message>
    <message>
        <source>changed on PC &apos;%1&apos; by %2 at %3</source>
        <translation>muutettu koneella &apos;%1&apos;, muuttaja %2, klo %3</translation>
    </message>
</context>
<context>
    <name>karvio::CsvExport</name>
    <message>
        <source>Stopped before the export was complete.</source>
        <translation>Vienti keskeytettiin ennen kuin se valmistui.</translation>
    </message>
</context>
<context>
    <name>karvio::DateLines</name>
    <message>
        <source>C</source>
        <comment>the language of month names in the date-order question</comment>
        <translation>fi</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>date format of the date-order question</comment>
        <translation>d. MMMM yyyy</translation>
    </message>
    <message>
        <source>The match date in %1 is written %2, which can be read two ways. Which date is meant?</source>
        <translation>Tiedostossa %1 kilpailun päivämäärä on kirjoitettu %2, minkä voi lukea kahdella tavalla. Mikä päivä on kyseessä?</translation>
    </message>
    <message>
        <source>The match dates in %1 are written %2, which can be read two ways. Which dates are meant?</source>
        <translation>Tiedostossa %1 kilpailun päivämäärät on kirjoitettu %2, mitkä voi lukea kahdella tavalla. Mitkä päivät ovat kyseessä?</translation>
    </message>
    <message>
        <source> and </source>
        <translation> ja </translation>
    </message>
</context>
<context>
    <name>karvio::DbSettings</name>
    <message>
        <source>Cannot make %1 readable by its owner only: %2</source>
        <translation>Tiedostoa %1 ei voi rajata vain omistajansa luettavaksi: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Kansiota %1 ei voi luoda.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1 reachable by its owner only: %2</source>
        <translation>Kansiota %1 ei voi rajata vain omistajansa käyttöön: %2</translation>
    </message>
    <message>
        <source>The database settings file %1 does not exist, and no default %2 was found to make it from (looked in: %3).</source>
        <translation>Tietokanta-asetusten tiedostoa %1 ei ole, eikä oletustiedostoa %2 löytynyt sen pohjaksi (etsitty: %3).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Tiedostoa %1 ei voi lukea: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
    <message>
        <source>Cannot read the database settings file %1.</source>
        <translation>Tietokanta-asetusten tiedostoa %1 ei voi lukea.</translation>
    </message>
    <message>
        <source>The database settings file %1 is not a valid settings file.</source>
        <translation>Tietokanta-asetusten tiedosto %1 ei ole kelvollinen asetustiedosto.</translation>
    </message>
    <message>
        <source>The port &quot;%1&quot; in %2 is not a port number (1 to 65535).</source>
        <translation>Portti &quot;%1&quot; tiedostossa %2 ei ole porttinumero (1–65535).</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa.</translation>
    </message>
    <message>
        <source>KARVIO_DB_PORT=&quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>KARVIO_DB_PORT=&quot;%1&quot; ei ole porttinumero (1–65535).</translation>
    </message>
</context>
<context>
    <name>karvio::DbSettingsPanel</name>
    <message>
        <source>(unchanged)</source>
        <translation>(ennallaan)</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Tallenna asetukset</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Palvelin</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Portti</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Tietokanta</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Käyttäjä</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Salasana</translation>
    </message>
    <message>
        <source>Stored in %1.</source>
        <translation>Tallennettu tiedostoon %1.</translation>
    </message>
    <message>
        <source>Stored in %1. Set in the environment, %2 override these settings.</source>
        <translation>Tallennettu tiedostoon %1. Ympäristössä asetetut %2 ohittavat nämä asetukset.</translation>
    </message>
    <message>
        <source>(none: the connection is not encrypted)</source>
        <translation>(ei mitään: yhteyttä ei salata)</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Selaa...</translation>
    </message>
    <message>
        <source>Certificate authority (TLS)</source>
        <translation>Varmenteen myöntäjä (TLS)</translation>
    </message>
    <message>
        <source>Certificate Authority of the Database Server</source>
        <translation>Tietokantapalvelimen varmenteen myöntäjä</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Varmenteet (*.pem *.crt *.cer);;Kaikki tiedostot (*)</translation>
    </message>
</context>
<context>
    <name>karvio::EditActions</name>
    <message>
        <source>Undo</source>
        <translation>&amp;Kumoa</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>&amp;Tee uudelleen</translation>
    </message>
    <message>
        <source>Cannot undo: %1</source>
        <translation>Ei voi kumota: %1</translation>
    </message>
    <message>
        <source>Cannot redo: %1</source>
        <translation>Ei voi tehdä uudelleen: %1</translation>
    </message>
</context>
<context>
    <name>karvio::EditDescription</name>
    <message>
        <source>(empty)</source>
        <translation>(tyhjä)</translation>
    </message>
    <message>
        <source>No. %1 %2</source>
        <translation>Nro %1 %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>kyllä</translation>
    </message>
    <message>
        <source>no</source>
        <translation>ei</translation>
    </message>
    <message>
        <source>total</source>
        <translation>yhteensä</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nimi</translation>
    </message>
    <message>
        <source>club</source>
        <translation>seura</translation>
    </message>
    <message>
        <source>nationality</source>
        <translation>kansallisuus</translation>
    </message>
    <message>
        <source>shoots</source>
        <translation>ampuu</translation>
    </message>
    <message>
        <source>class</source>
        <translation>luokka</translation>
    </message>
    <message>
        <source>gun</source>
        <translation>ase</translation>
    </message>
    <message>
        <source>model</source>
        <translation>malli</translation>
    </message>
    <message>
        <source>caliber</source>
        <translation>kaliiperi</translation>
    </message>
    <message>
        <source>BBP Conventional</source>
        <translation>BBP Conventional</translation>
    </message>
    <message>
        <source>BBP Production</source>
        <translation>BBP Production</translation>
    </message>
    <message>
        <source>SBP Conventional</source>
        <translation>SBP Conventional</translation>
    </message>
    <message>
        <source>SBP Production</source>
        <translation>SBP Production</translation>
    </message>
    <message>
        <source>created</source>
        <translation>luotu</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>poistettu</translation>
    </message>
    <message>
        <source>record replaced</source>
        <translation>tiedot korvattu</translation>
    </message>
    <message>
        <source>Team %1</source>
        <translation>Joukkue %1</translation>
    </message>
    <message>
        <source>group</source>
        <translation>laji</translation>
    </message>
    <message>
        <source>member %1</source>
        <translation>jäsen %1</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>muutettu</translation>
    </message>
    <message>
        <source>place</source>
        <translation>paikka</translation>
    </message>
    <message>
        <source>date</source>
        <translation>päivämäärä</translation>
    </message>
    <message>
        <source>first day</source>
        <translation>ensimmäinen päivä</translation>
    </message>
    <message>
        <source>last day</source>
        <translation>viimeinen päivä</translation>
    </message>
    <message>
        <source>director</source>
        <translation>kilpailunjohtaja</translation>
    </message>
    <message>
        <source>level</source>
        <translation>taso</translation>
    </message>
    <message>
        <source>shot</source>
        <translation>ammutaan</translation>
    </message>
    <message>
        <source>not shot</source>
        <translation>ei ammuta</translation>
    </message>
    <message>
        <source>%1 shots</source>
        <translation>%1 laukaukset</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>vahvistettu</translation>
    </message>
    <message>
        <source>Match information</source>
        <translation>Kilpailun tiedot</translation>
    </message>
    <message>
        <source>%1 card checked</source>
        <translation>%1-kortti tarkastettu</translation>
    </message>
    <message>
        <source>%1 card unchecked</source>
        <translation>%1-kortin tarkastus poistettu</translation>
    </message>
</context>
<context>
    <name>karvio::FileSetWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
    <message>
        <source>the file cannot be created</source>
        <translation>tiedostoa ei voi luoda</translation>
    </message>
    <message>
        <source>its bytes could not all be written</source>
        <translation>kaikkia sen tavuja ei saatu kirjoitettua</translation>
    </message>
    <message>
        <source>it could not be put in place</source>
        <translation>sitä ei saatu paikalleen</translation>
    </message>
    <message>
        <source>only %1 of its %2 bytes could be written</source>
        <translation>sen %2 tavusta saatiin kirjoitettua vain %1</translation>
    </message>
    <message>
        <source>it could not be drawn</source>
        <translation>sitä ei saatu piirrettyä</translation>
    </message>
    <message>
        <source>Stopped before %1 was written.</source>
        <translation>Keskeytettiin ennen kuin %1 kirjoitettiin.</translation>
    </message>
</context>
<context>
    <name>karvio::FileSync</name>
    <message>
        <source>Cannot open the folder %1: %2</source>
        <translation>Kansiota %1 ei voi avata: %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder %1: %2</source>
        <translation>Kansiota %1 ei saatu kirjoitettua levylle asti: %2</translation>
    </message>
    <message>
        <source>it could not be synced to the disk: %1</source>
        <translation>sitä ei saatu kirjoitettua levylle asti: %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryCodec</name>
    <message>
        <source>The edit history cannot be read.</source>
        <translation>Muutoshistoriaa ei voi lukea.</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryModel</name>
    <message>
        <source>Time</source>
        <translation>Aika</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Kilpailija</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Muutos</translation>
    </message>
    <message>
        <source>this PC</source>
        <translation>tämä kone</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Tekijä</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Kilpailija</translation>
    </message>
    <message>
        <source>Undo to here</source>
        <translation>Kumoa tähän asti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Kaikki</translation>
    </message>
    <message>
        <source>Cannot undo: %1</source>
        <translation>Ei voi kumota: %1</translation>
    </message>
</context>
<context>
    <name>karvio::ListColumn</name>
    <message>
        <source>Position</source>
        <translation>Sija</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Sika</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Kalkkuna</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Pässi</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Yhteensä</translation>
    </message>
    <message>
        <source>Gun</source>
        <translation>Ase</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Malli</translation>
    </message>
    <message>
        <source>Caliber</source>
        <translation>Kaliiperi</translation>
    </message>
</context>
<context>
    <name>karvio::MariaDbClient</name>
    <message>
        <source>Unknown database error.</source>
        <translation>Tuntematon tietokantavirhe.</translation>
    </message>
    <message>
        <source>The path of the certificate authority file %1 cannot be passed to the database driver: it contains a semicolon or begins or ends with a space. Move the file to a folder whose path has neither.</source>
        <translation>Varmenteen myöntäjän tiedoston polkua %1 ei voi antaa tietokanta-ajurille: siinä on puolipiste tai se alkaa tai päättyy välilyöntiin. Siirrä tiedosto kansioon, jonka polussa ei ole kumpaakaan.</translation>
    </message>
    <message>
        <source>The certificate authority file %1 (SslCa in the database settings, or KARVIO_DB_SSL_CA) cannot be read.</source>
        <translation>Varmenteen myöntäjän tiedostoa %1 (tietokanta-asetusten SslCa tai KARVIO_DB_SSL_CA) ei voi lukea.</translation>
    </message>
    <message>
        <source>The server offers no encrypted connection, but the database settings require one checked with the certificate authority %1. The connection was refused.</source>
        <translation>Palvelin ei tarjoa salattua yhteyttä, mutta tietokanta-asetukset vaativat salatun yhteyden, joka tarkistetaan varmenteen myöntäjällä %1. Yhteys hylättiin.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be checked with the certificate authority %1: it was not signed by that authority, or the encrypted connection failed. The connection was refused. (%2)</source>
        <translation>Palvelimen varmennetta ei voitu tarkistaa varmenteen myöntäjällä %1: myöntäjä ei ole allekirjoittanut sitä, tai salattu yhteys epäonnistui. Yhteys hylättiin. (%2)</translation>
    </message>
</context>
<context>
    <name>karvio::MatchEdit</name>
    <message>
        <source>There is no competitor slot %1.</source>
        <translation>Kilpailijapaikkaa %1 ei ole.</translation>
    </message>
    <message>
        <source>No. %1 %2 is no longer in slot %3.</source>
        <translation>Nro %1 %2 ei ole enää paikalla %3.</translation>
    </message>
    <message>
        <source>There is no discipline %1.</source>
        <translation>Lajia %1 ei ole.</translation>
    </message>
    <message>
        <source>The %1 results of No. %2 %3 have changed since.</source>
        <translation>Kilpailijan nro %2 %3 lajin %1 tulokset ovat sen jälkeen muuttuneet.</translation>
    </message>
    <message>
        <source>The registration of No. %1 %2 has changed since.</source>
        <translation>Kilpailijan nro %1 %2 ilmoittautumistiedot ovat sen jälkeen muuttuneet.</translation>
    </message>
    <message>
        <source>Competitor slot %1 has changed since.</source>
        <translation>Kilpailijapaikka %1 on sen jälkeen muuttunut.</translation>
    </message>
    <message>
        <source>Competitor numbers have been given since.</source>
        <translation>Kilpailijanumeroita on annettu sen jälkeen.</translation>
    </message>
    <message>
        <source>There is no team slot %1.</source>
        <translation>Joukkuepaikkaa %1 ei ole.</translation>
    </message>
    <message>
        <source>Team slot %1 has changed since.</source>
        <translation>Joukkuepaikka %1 on sen jälkeen muuttunut.</translation>
    </message>
    <message>
        <source>The match information has changed since.</source>
        <translation>Kilpailun tiedot ovat sen jälkeen muuttuneet.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 is checked: uncheck it to change its scores.</source>
        <translation>Kilpailijan nro %2 %3 %1-kortti on tarkastettu: poista tarkastusmerkintä, jos haluat muuttaa sen tuloksia.</translation>
    </message>
    <message>
        <source>No. %1 %2 has checked score cards: uncheck them first.</source>
        <translation>Kilpailijalla nro %1 %2 on tarkastettuja tuloskortteja: poista ensin niiden tarkastusmerkinnät.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 has been unchecked since.</source>
        <translation>Kilpailijan nro %2 %3 %1-kortin tarkastusmerkintä on sittemmin poistettu.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 has been checked since.</source>
        <translation>Kilpailijan nro %2 %3 %1-kortti on sittemmin tarkastettu.</translation>
    </message>
</context>
<context>
    <name>karvio::MatchFiles</name>
    <message>
        <source>%1 is too large (%2 bytes) for a match file; it may hold at most %3 bytes</source>
        <translation>%1 on liian suuri (%2 tavua) kilpailutiedostoksi; se saa olla enintään %3 tavua</translation>
    </message>
    <message>
        <source>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte competitor records</source>
        <translation>%1 on vioittunut: sen koko (%2 tavua) ei ole kokonainen määrä %3 tavun kilpailijatietueita</translation>
    </message>
    <message>
        <source>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte team records</source>
        <translation>%1 on vioittunut: sen koko (%2 tavua) ei ole kokonainen määrä %3 tavun joukkuetietueita</translation>
    </message>
    <message>
        <source>%1 holds %2 competitors; a match holds at most %3</source>
        <translation>Tiedostossa %1 on %2 kilpailijaa; kilpailussa voi olla enintään %3</translation>
    </message>
    <message>
        <source>%1 holds %2 teams; a match holds at most %3</source>
        <translation>Tiedostossa %1 on %2 joukkuetta; kilpailussa voi olla enintään %3</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, rivi %2: %3</translation>
    </message>
    <message>
        <source>missing, the file ends before it</source>
        <translation>puuttuu, tiedosto loppuu ennen sitä</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>ei ole kokonaisluku</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>&apos;%1&apos; ei ole kelvollinen päivämäärä</translation>
    </message>
    <message>
        <source>%1: the order of day and month in its dates was not chosen</source>
        <translation>%1: päivän ja kuukauden järjestystä ei valittu</translation>
    </message>
    <message>
        <source>the competitor number counter %1 is not between 0 and %2</source>
        <translation>kilpailijanumerolaskuri %1 ei ole välillä 0–%2</translation>
    </message>
</context>
<context>
    <name>karvio::OverviewModel</name>
    <message>
        <source>Competitor Name</source>
        <translation>Kilpailijan nimi</translation>
    </message>
    <message>
        <source>Nro</source>
        <translation>Nro</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Nat.</source>
        <translation>Maa</translation>
    </message>
    <message>
        <source>Disciplines</source>
        <translation>Lajit</translation>
    </message>
</context>
<context>
    <name>karvio::PrintOutput</name>
    <message>
        <source>Esikatselu</source>
        <translation>Esikatselu</translation>
    </message>
    <message>
        <source>Printing was stopped, but the printer could not take back the job: the pages drawn before the stop are printed.</source>
        <translation>Tulostus keskeytettiin, mutta tulostin ei voinut perua työtä: ennen keskeytystä piirretyt sivut tulostuvat.</translation>
    </message>
</context>
<context>
    <name>karvio::PrintSetupDialog</name>
    <message>
        <source>Tulostusvalinnat</source>
        <translation>Tulostusvalinnat</translation>
    </message>
    <message>
        <source>Report Destination</source>
        <translation>Tulosteen kohde</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Tulostin</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Esikatselu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Tiedosto</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Adobe Acrobat (PDF)</source>
        <translation>Adobe Acrobat (PDF)</translation>
    </message>
    <message>
        <source>Web Page (HTML)</source>
        <translation>Verkkosivu (HTML)</translation>
    </message>
    <message>
        <source>Adobe Acrobat (PDF) (*.pdf)</source>
        <translation>Adobe Acrobat (PDF) (*.pdf)</translation>
    </message>
    <message>
        <source>Web Page (HTML) (*.html *.htm)</source>
        <translation>Verkkosivu (HTML) (*.html *.htm)</translation>
    </message>
</context>
<context>
    <name>karvio::QtPrompts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Kyllä</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ei</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Tallenna</translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation>Hylkää muutokset</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>karvio::RecordMerge</name>
    <message>
        <source>No. %1 %2 is no longer in the match.</source>
        <translation>Nro %1 %2 ei ole enää kilpailussa.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 was changed on another PC: compare it with the paper card again, then tick it.</source>
        <translation>Nro %2 %3:n %1-tuloskorttia muutettiin toisella koneella: vertaa sitä paperikorttiin uudelleen ja merkitse se sitten tarkastetuksi.</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryDialog</name>
    <message>
        <source>(a match not yet saved)</source>
        <translation>(kilpailu, jota ei ole vielä tallennettu)</translation>
    </message>
    <message>
        <source>Recovery copies</source>
        <translation>Palautuskopiot</translation>
    </message>
    <message>
        <source>Karvio kept these matches with changes that were not saved. Restore one to go on with it, or keep them for later.</source>
        <translation>Karvio säilytti nämä kilpailut, joissa oli tallentamattomia muutoksia. Palauta kilpailu jatkaaksesi sitä, tai säilytä ne myöhemmäksi.</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Kirjoitettu</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Kilpailu</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Kilpailijat</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Tulokset</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Hylkää</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Myöhemmin</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Ei voi lukea: %1</translation>
    </message>
    <message>
        <source>Discard the recovery copy of %1 written %2? Its changes are lost for good.</source>
        <translation>Hylätäänkö kilpailun %1 palautuskopio, kirjoitettu %2? Sen muutokset menetetään lopullisesti.</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryKeeper</name>
    <message>
        <source>The recovery copy of the match cannot be written: %1
Save the match to keep your changes safe.</source>
        <translation>Kilpailun palautuskopiota ei voi kirjoittaa: %1
Tallenna kilpailu, jotta muutokset säilyvät.</translation>
    </message>
    <message>
        <source>Restored %1 as it was written %2, with %3 competitors; not saved yet</source>
        <translation>Palautettu %1 sellaisena kuin se kirjoitettiin %2, %3 kilpailijaa; ei vielä tallennettu</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryStore</name>
    <message>
        <source>Cannot create the recovery folder %1</source>
        <translation>Palautuskopioiden kansiota %1 ei voi luoda</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa: %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery copy %1</source>
        <translation>Palautuskopiota %1 ei voi poistaa</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 puuttuu</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>Tiedostoa %1 ei voi lukea</translation>
    </message>
    <message>
        <source>%1 is too large to be an edit history</source>
        <translation>%1 on liian suuri muutoshistoriaksi</translation>
    </message>
    <message>
        <source>%1 is too large to hold checked marks</source>
        <translation>%1 on liian suuri sisältääkseen tarkastusmerkintöjä</translation>
    </message>
</context>
<context>
    <name>karvio::RegistrationFile</name>
    <message>
        <source>row %1: a quoted cell is not closed</source>
        <translation>rivi %1: lainausmerkeissä olevaa solua ei ole suljettu</translation>
    </message>
    <message>
        <source>the read was cancelled</source>
        <translation>lukeminen peruttiin</translation>
    </message>
    <message>
        <source>the file has no header row</source>
        <translation>tiedostossa ei ole otsikkoriviä</translation>
    </message>
    <message>
        <source>row %1: the column %2 appears twice in the header</source>
        <translation>rivi %1: sarake %2 on otsikkorivillä kahdesti</translation>
    </message>
    <message>
        <source>row %1: the header has no Name (Nimi) column</source>
        <translation>rivi %1: otsikkorivillä ei ole Nimi (Name) -saraketta</translation>
    </message>
    <message>
        <source>%1 is too large (%2 bytes) for a registration file; it may hold at most %3 bytes</source>
        <translation>%1 on liian suuri (%2 tavua) ilmoittautumistiedostoksi; se saa olla enintään %3 tavua</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>karvio::RegistrationImportDialog</name>
    <message>
        <source>tabs</source>
        <translation>sarkaimet</translation>
    </message>
    <message>
        <source>%1: %2 rows, read as %3 with %4 between cells</source>
        <translation>%1: %2 riviä, luettu merkistönä %3, solujen välissä %4</translation>
    </message>
    <message>
        <source>Import registrations</source>
        <translation>Tuo ilmoittautumiset</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Rivi</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>What will happen</source>
        <translation>Mitä tapahtuu</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Tuo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source> (rows with errors are left out)</source>
        <translation> (virheelliset rivit jätetään pois)</translation>
    </message>
    <message>
        <source>Cannot be imported: %1</source>
        <translation>Ei voi tuoda: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Varoitus: %1</translation>
    </message>
    <message>
        <source>Registrations (*.csv *.txt);;All files (*)</source>
        <translation>Ilmoittautumiset (*.csv *.txt);;Kaikki tiedostot (*)</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Luetaan tiedostoa %1…</translation>
    </message>
    <message>
        <source>Checking %1 rows…</source>
        <translation>Tarkistetaan %1 riviä…</translation>
    </message>
    <message>
        <source>Imported registrations from %1: %2</source>
        <translation>Ilmoittautumiset tuotu tiedostosta %1: %2</translation>
    </message>
    <message>
        <source>Export registrations</source>
        <translation>Vie ilmoittautumiset</translation>
    </message>
    <message>
        <source>Registrations (*.csv)</source>
        <translation>Ilmoittautumiset (*.csv)</translation>
    </message>
    <message>
        <source>Exported %1 competitors&apos; registrations to %2</source>
        <translation>%1 kilpailijan ilmoittautumiset viety tiedostoon %2</translation>
    </message>
</context>
<context>
    <name>karvio::RegistrationPlan</name>
    <message>
        <source>Kilpailijarekisteri täynnä!?! (Max. 500).</source>
        <translation>Kilpailijarekisteri on täynnä (enintään 500 kilpailijaa).</translation>
    </message>
    <message>
        <source>no competitor number is left: numbers go up to %1</source>
        <translation>kilpailijanumerot ovat loppuneet: numerot ulottuvat lukuun %1 asti</translation>
    </message>
    <message>
        <source>%1 %2 has characters that cannot be stored; stored as %3</source>
        <translation>%1 %2 sisältää merkkejä, joita ei voi tallentaa; tallennetaan muodossa %3</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters; stored as %4</source>
        <translation>%1 %2 on pidempi kuin %3 merkkiä; tallennetaan muodossa %4</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>nimi on tyhjä</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Kansallisuus</translation>
    </message>
    <message>
        <source>%1 %2 ignored: the row names no discipline</source>
        <translation>%1 %2 ohitettu: rivillä ei ole lajia</translation>
    </message>
    <message>
        <source>unknown discipline %1</source>
        <translation>tuntematon laji %1</translation>
    </message>
    <message>
        <source>unknown class %1</source>
        <translation>tuntematon luokka %1</translation>
    </message>
    <message>
        <source>%1 has no class %2</source>
        <translation>Lajissa %1 ei ole luokkaa %2</translation>
    </message>
    <message>
        <source>unknown aggregate choice %1 (P or C)</source>
        <translation>tuntematon yhdistelmävalinta %1 (P tai C)</translation>
    </message>
    <message>
        <source>aggregate choice ignored: %1 is in no pistol aggregate</source>
        <translation>yhdistelmävalinta ohitettu: %1 ei kuulu pistooliyhdistelmään</translation>
    </message>
    <message>
        <source>gun</source>
        <translation>ase</translation>
    </message>
    <message>
        <source>model</source>
        <translation>malli</translation>
    </message>
    <message>
        <source>caliber</source>
        <translation>kaliiperi</translation>
    </message>
    <message>
        <source>caliber %1 ignored: %2 has no caliber</source>
        <translation>kaliiperi %1 ohitettu: lajissa %2 ei ole kaliiperia</translation>
    </message>
    <message>
        <source>club %1 differs from %2 on row %3</source>
        <translation>seura %1 eroaa rivin %3 seurasta %2</translation>
    </message>
    <message>
        <source>nationality %1 differs from %2 on row %3</source>
        <translation>kansallisuus %1 eroaa rivin %3 kansallisuudesta %2</translation>
    </message>
    <message>
        <source>%1 is given twice with different values (first on row %2)</source>
        <translation>%1 on annettu kahdesti eri arvoin (ensin rivillä %2)</translation>
    </message>
    <message>
        <source>aggregate choice %1 differs from %2 on row %3</source>
        <translation>yhdistelmävalinta %1 eroaa rivin %3 valinnasta %2</translation>
    </message>
    <message>
        <source>%1 is given again (first on row %2)</source>
        <translation>%1 on annettu uudelleen (ensin rivillä %2)</translation>
    </message>
    <message>
        <source>club %1</source>
        <translation>seura %1</translation>
    </message>
    <message>
        <source>nationality %1</source>
        <translation>kansallisuus %1</translation>
    </message>
    <message>
        <source>gains %1</source>
        <translation>saa lajin %1</translation>
    </message>
    <message>
        <source>%1 class %2</source>
        <translation>%1 luokka %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>%1 aggregate %2</source>
        <translation>%1 yhdistelmä %2</translation>
    </message>
    <message>
        <source>New competitor</source>
        <translation>Uusi kilpailija</translation>
    </message>
    <message>
        <source>New competitor: %1</source>
        <translation>Uusi kilpailija: %1</translation>
    </message>
    <message>
        <source>Update: %1</source>
        <translation>Päivitys: %1</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Ei muutosta</translation>
    </message>
    <message>
        <source>1 row with errors</source>
        <translation>1 virheellinen rivi</translation>
    </message>
    <message>
        <source>%1 rows with errors</source>
        <translation>%1 virheellistä riviä</translation>
    </message>
    <message>
        <source>%1 new, %2 updated, %3</source>
        <translation>%1 uutta, %2 päivitettyä, %3</translation>
    </message>
    <message>
        <source>The competitors have changed since the registrations were read; read the file again.</source>
        <translation>Kilpailijat ovat muuttuneet ilmoittautumisten lukemisen jälkeen; lue tiedosto uudelleen.</translation>
    </message>
</context>
<context>
    <name>karvio::ReportHtml</name>
    <message>
        <source>Stopped before the report was complete.</source>
        <translation>Keskeytettiin ennen kuin raportti valmistui.</translation>
    </message>
</context>
<context>
    <name>karvio::ReportPainter</name>
    <message>
        <source>The report cannot be drawn on this device.</source>
        <translation>Tulostetta ei voi piirtää tälle laitteelle.</translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation>Uutta sivua ei voitu aloittaa.</translation>
    </message>
    <message>
        <source>Stopped before the report was complete.</source>
        <translation>Keskeytettiin ennen kuin raportti valmistui.</translation>
    </message>
</context>
<context>
    <name>karvio::ResultEntry</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ei ole kelvollinen kokonaisluku</translation>
    </message>
</context>
<context>
    <name>karvio::SharedAccounts</name>
    <message>
        <source>The shared-match database name &quot;%1&quot; is not usable: use 1 to 64 letters A-Z, digits, &apos;_&apos; and &apos;$&apos;.</source>
        <translation>Jaettujen kilpailujen tietokannan nimi &quot;%1&quot; ei kelpaa: käytä 1–64 merkkiä kirjaimista A-Z, numeroista sekä merkeistä &apos;_&apos; ja &apos;$&apos;.</translation>
    </message>
    <message>
        <source>The account name &quot;%1&quot; is not usable: use 1 to 32 letters A-Z, digits, &apos;_&apos;, &apos;.&apos; and &apos;-&apos;, beginning with a letter, a digit or &apos;_&apos;.</source>
        <translation>Tunnuksen nimi &quot;%1&quot; ei kelpaa: käytä 1–32 merkkiä kirjaimista A-Z, numeroista sekä merkeistä &apos;_&apos;, &apos;.&apos; ja &apos;-&apos;; ensimmäinen merkki on kirjain, numero tai &apos;_&apos;.</translation>
    </message>
    <message>
        <source>No host was given for the account %1.</source>
        <translation>Tunnukselle %1 ei annettu konetta.</translation>
    </message>
    <message>
        <source>The host &quot;%1&quot; is not usable: use 1 to 60 letters A-Z, digits and the characters . % _ : / -</source>
        <translation>Kone &quot;%1&quot; ei kelpaa: käytä 1–60 merkkiä kirjaimista A-Z, numeroista ja merkeistä . % _ : / -</translation>
    </message>
    <message>
        <source>The account %1 needs a password; an empty one is refused.</source>
        <translation>Tunnus %1 tarvitsee salasanan; tyhjää ei hyväksytä.</translation>
    </message>
    <message>
        <source>The account %1 is the one logged in with to set up; choose another name for the official&apos;s account.</source>
        <translation>Tunnus %1 on se, jolla asennukseen kirjauduttiin; valitse toimitsijan tunnukselle toinen nimi.</translation>
    </message>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>Qt:n MySQL-ajuri (QMYSQL) puuttuu; asenna libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>Cannot log in to %1 to set up shared matches: %2</source>
        <translation>Kirjautuminen palvelimelle %1 jaettujen kilpailujen asentamiseksi ei onnistu: %2</translation>
    </message>
    <message>
        <source>Cannot make the database %1 on %2: %3</source>
        <translation>Tietokantaa %1 ei voi luoda palvelimelle %2: %3</translation>
    </message>
    <message>
        <source>The account %1 already exists with rights beyond the shared matches in %2; it is left as it is. Choose another name, or take those rights away first.</source>
        <translation>Tunnus %1 on jo olemassa, ja sillä on muitakin oikeuksia kuin jaettuihin kilpailuihin tietokannassa %2; sitä ei muuteta. Valitse toinen nimi tai poista ensin nuo oikeudet.</translation>
    </message>
    <message>
        <source>Setting up the account %1 on %2 failed: %3</source>
        <translation>Tunnuksen %1 asentaminen palvelimelle %2 epäonnistui: %3</translation>
    </message>
</context>
<context>
    <name>karvio::SharedJournal</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Tiedostoa %1 ei voi lukea: %2</translation>
    </message>
    <message>
        <source>%1 is not a journal of shared-match edits.</source>
        <translation>%1 ei ole jaetun kilpailun muutosten loki.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Tiedostoon %1 ei voi kirjoittaa: %2</translation>
    </message>
</context>
<context>
    <name>karvio::SharedMatchController</name>
    <message>
        <source>Share match on server…</source>
        <translation>&amp;Jaa kilpailu palvelimelle…</translation>
    </message>
    <message>
        <source>Open shared match…</source>
        <translation>Avaa jaettu &amp;kilpailu…</translation>
    </message>
    <message>
        <source>Sharing the match on %1…</source>
        <translation>Jaetaan kilpailua palvelimelle %1…</translation>
    </message>
    <message>
        <source>The match is shared on %1 as %2.</source>
        <translation>Kilpailu on jaettu palvelimelle %1 nimellä %2.</translation>
    </message>
    <message>
        <source>The server %1 cannot be reached now, and a new competitor&apos;s number is given by the server, so that two PCs never give the same one. Registering has to wait until the status bar says &quot;Connected&quot; again (or be done on a PC that is connected). Score cards and other changes can be typed meanwhile: they are kept on this PC and sent when the server is back.</source>
        <translation>Palvelimeen %1 ei nyt saada yhteyttä, ja uuden kilpailijan numeron antaa palvelin, jotta kaksi konetta ei koskaan anna samaa numeroa. Ilmoittautuminen odottaa, kunnes tilarivillä lukee taas &quot;Yhteys&quot; (tai se tehdään koneella, jolla on yhteys). Tuloskortteja ja muita muutoksia voi kirjata sillä välin: ne säilyvät tällä koneella ja lähetetään, kun palvelin on taas tavoitettavissa.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Yhdistetään palvelimeen %1…</translation>
    </message>
    <message>
        <source>Offline since %1 — 1 edit waiting</source>
        <translation>Ei yhteyttä klo %1 alkaen — 1 muutos odottaa</translation>
    </message>
    <message>
        <source>Offline since %1 — %2 edits waiting</source>
        <translation>Ei yhteyttä klo %1 alkaen — %2 muutosta odottaa</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Yhteys palvelimeen %1</translation>
    </message>
    <message>
        <source> — 1 edit on its way</source>
        <translation> — 1 muutos matkalla</translation>
    </message>
    <message>
        <source> — %1 edits on their way</source>
        <translation> — %1 muutosta matkalla</translation>
    </message>
    <message>
        <source> — 1 conflict waiting</source>
        <translation> — 1 ristiriita odottaa</translation>
    </message>
    <message>
        <source> — %1 conflicts waiting</source>
        <translation> — %1 ristiriitaa odottaa</translation>
    </message>
    <message>
        <source>PCs on this match…</source>
        <translation>Tämän kilpailun k&amp;oneet…</translation>
    </message>
    <message>
        <source>1 edit made on this PC in the shared match %1 on %2 had not reached the server when Karvio stopped.</source>
        <translation>Yksi tällä koneella jaettuun kilpailuun %1 (palvelin %2) tehty muutos ei ollut ehtinyt palvelimelle, kun Karvio pysähtyi.</translation>
    </message>
    <message>
        <source>%1 edits made on this PC in the shared match %2 on %3 had not reached the server when Karvio stopped.</source>
        <translation>%1 tällä koneella jaettuun kilpailuun %2 (palvelin %3) tehtyä muutosta ei ollut ehtinyt palvelimelle, kun Karvio pysähtyi.</translation>
    </message>
    <message>
        <source>They are kept on this PC. Open the shared match now and send them? (No keeps them for later: they are sent whenever this shared match is opened.)</source>
        <translation>Ne ovat tallessa tällä koneella. Avataanko jaettu kilpailu nyt ja lähetetään ne? (Ei säilyttää ne myöhemmäksi: ne lähetetään, kun tämä jaettu kilpailu avataan.)</translation>
    </message>
    <message>
        <source> — 1 PC</source>
        <translation> — 1 kone</translation>
    </message>
    <message>
        <source> — %1 PCs</source>
        <translation> — %1 konetta</translation>
    </message>
    <message>
        <source> — last change seen %1</source>
        <translation> — viimeisin muutos %1</translation>
    </message>
</context>
<context>
    <name>karvio::SharedMatchDialog</name>
    <message>
        <source>Share match on server</source>
        <translation>Jaa kilpailu palvelimelle</translation>
    </message>
    <message>
        <source>Open shared match</source>
        <translation>Avaa jaettu kilpailu</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Palvelin:</translation>
    </message>
    <message>
        <source>Shared-match database:</source>
        <translation>Jaettujen kilpailujen tietokanta:</translation>
    </message>
    <message>
        <source>(as before)</source>
        <translation>(kuten ennen)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Salasana:</translation>
    </message>
    <message>
        <source>Remember the password on this PC</source>
        <translation>Muista salasana tällä koneella</translation>
    </message>
    <message>
        <source>Name on the server:</source>
        <translation>Nimi palvelimella:</translation>
    </message>
    <message>
        <source>List the shared matches</source>
        <translation>Näytä jaetut kilpailut</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Paikka</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Päivät</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Kilpailijoita</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Viimeisin muutos</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Jaa</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Avaa</translation>
    </message>
    <message>
        <source>Reading the shared matches on %1…</source>
        <translation>Luetaan palvelimen %1 jaettuja kilpailuja…</translation>
    </message>
    <message>
        <source>No match is shared on this server yet.</source>
        <translation>Tällä palvelimella ei ole vielä jaettuja kilpailuja.</translation>
    </message>
    <message numerus="yes">
        <source>%n shared match(es).</source>
        <translation>
            <numerusform>%n jaettu kilpailu.</numerusform>
            <numerusform>%n jaettua kilpailua.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvio::SharedPcsDialog</name>
    <message>
        <source>PCs on this match</source>
        <translation>Tämän kilpailun koneet</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>Kone</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Toimitsija</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Viimeksi nähty</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>yhteydessä</translation>
    </message>
    <message>
        <source>away</source>
        <translation>poissa</translation>
    </message>
</context>
<context>
    <name>karvio::SharedSession</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Kansiota %1 ei voi luoda.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Tiedostoa %1 ei voi kirjoittaa.</translation>
    </message>
    <message>
        <source>The shared match %1 is already open in another Karvio on this computer (process %2). Work on it there, or close that one first.</source>
        <translation>Jaettu kilpailu %1 on jo auki toisessa Karviossa tällä koneella (prosessi %2). Jatka työtä siinä tai sulje se ensin.</translation>
    </message>
</context>
<context>
    <name>karvio::SharedStore</name>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>Qt:n MySQL-ajuri (QMYSQL) puuttuu; asenna libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The shared-match database %1 cannot be opened: %2</source>
        <translation>Jaettujen kilpailujen tietokantaa %1 ei voi avata: %2</translation>
    </message>
    <message>
        <source>The shared-match database %1 refused the session settings: %2</source>
        <translation>Jaettujen kilpailujen tietokanta %1 ei hyväksynyt istunnon asetuksia: %2</translation>
    </message>
    <message>
        <source>The shared-match database %1: %2</source>
        <translation>Jaettujen kilpailujen tietokanta %1: %2</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches in %2 uses the %3 engine; a shared match needs InnoDB (transactions and row locks). Convert it with ALTER TABLE %1 ENGINE=InnoDB.</source>
        <translation>Jaettujen kilpailujen taulu %1 tietokannassa %2 käyttää %3-moottoria; jaettu kilpailu tarvitsee InnoDB:n (transaktiot ja rivilukot). Muunna se komennolla ALTER TABLE %1 ENGINE=InnoDB.</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches cannot be made in %2: %3</source>
        <translation>Jaettujen kilpailujen taulua %1 ei voi luoda tietokantaan %2: %3</translation>
    </message>
    <message>
        <source>Not connected to the shared-match database.</source>
        <translation>Ei yhteyttä jaettujen kilpailujen tietokantaan.</translation>
    </message>
    <message>
        <source>The match cannot be published in %1: %2</source>
        <translation>Kilpailua ei voi jakaa tietokantaan %1: %2</translation>
    </message>
    <message>
        <source>There is no shared match %1 in %2.</source>
        <translation>Tietokannassa %2 ei ole jaettua kilpailua %1.</translation>
    </message>
    <message>
        <source>The shared match is no longer in %1.</source>
        <translation>Jaettu kilpailu ei ole enää tietokannassa %1.</translation>
    </message>
    <message>
        <source>The row kept changing while the edit was written.</source>
        <translation>Rivi muuttui jatkuvasti muutosta kirjoitettaessa.</translation>
    </message>
    <message>
        <source>All %1 competitor places of the match are used.</source>
        <translation>Kilpailun kaikki %1 kilpailijapaikkaa ovat käytössä.</translation>
    </message>
    <message>
        <source>No competitor numbers are left.</source>
        <translation>Kilpailijanumeroita ei ole enää jäljellä.</translation>
    </message>
    <message>
        <source>The free slot changed while it was taken.</source>
        <translation>Vapaa paikka muuttui juuri kun se otettiin.</translation>
    </message>
    <message>
        <source>All %1 team places of the match are used.</source>
        <translation>Kilpailun kaikki %1 joukkuepaikkaa ovat käytössä.</translation>
    </message>
    <message>
        <source>The shared match is no longer on the server.</source>
        <translation>Jaettu kilpailu ei ole enää palvelimella.</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches is missing in %2, and this account may not make it. Ask the server&apos;s administrator to run karvio-cli shared-setup (it makes the missing tables).</source>
        <translation>Jaettujen kilpailujen taulu %1 puuttuu tietokannasta %2, eikä tällä tunnuksella saa luoda sitä. Pyydä palvelimen ylläpitäjää ajamaan karvio-cli shared-setup (se luo puuttuvat taulut).</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches cannot be changed in %2: %3</source>
        <translation>Jaettujen kilpailujen taulua %1 ei voi muuttaa kohteessa %2: %3</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 was checked on PC %4 by %5: nothing was written.</source>
        <translation>Kilpailijan nro %2 %3 %1-kortin tarkasti %5 koneella %4: mitään ei kirjoitettu.</translation>
    </message>
</context>
<context>
    <name>karvio::TDatabase</name>
    <message>
        <source>Export to database</source>
        <translation>Vienti tietokantaan</translation>
    </message>
    <message>
        <source>Connnect</source>
        <translation>Yhdistä</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Katkaise yhteys</translation>
    </message>
    <message>
        <source>Send Results</source>
        <translation>Lähetä tulokset</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>%v / %m rows</source>
        <translation>%v / %m riviä</translation>
    </message>
    <message>
        <source>Replace this match&apos;s earlier rows</source>
        <translation>Korvaa tämän kilpailun aiemmat rivit</translation>
    </message>
    <message>
        <source>Publish automatically</source>
        <translation>Julkaise automaattisesti</translation>
    </message>
    <message>
        <source>This module is at experimental state, its used to send results to online database to show live statistics at Vareka pages.</source>
        <translation>Tämä osa on kokeiluvaiheessa. Sillä lähetetään tulokset verkkotietokantaan, josta Varekan sivut näyttävät ajantasaiset tilastot.</translation>
    </message>
    <message>
        <source>Ohjeet: Paina ensin &quot;Connect&quot; nappia ja odota että ylempään ruutuun tupsahtaa jotain tuloksia (jotain räpellyksiä siihen pitäisi tulla).</source>
        <translation>Ohjeet: Paina ensin &quot;Yhdistä&quot; ja odota, että yläpuolen ruutuun ilmestyy tuloksia.</translation>
    </message>
    <message>
        <source>Sitten ruksaa lajit joiden tulokset haluat lähettää ja paina &quot;Send Results nappia&quot;</source>
        <translation>Rastita sitten lajit, joiden tulokset haluat lähettää, ja paina &quot;Lähetä tulokset&quot;.</translation>
    </message>
    <message>
        <source>Odottele että ylläolevaan kenttään tulee ilmoitus siirron onnistumisesta.</source>
        <translation>Odota, että yläpuolen kenttään tulee ilmoitus siirron onnistumisesta.</translation>
    </message>
    <message>
        <source>Siirron jälkeen paina &quot;Disconnect&quot; ja voit laittaa tämän ruudun kiinni.</source>
        <translation>Paina siirron jälkeen &quot;Katkaise yhteys&quot;, minkä jälkeen voit sulkea tämän ikkunan.</translation>
    </message>
    <message>
        <source>Jos siirron aikana tulee virheilmoitus niin lähetä tulostiedostot(4kpl) s.postilla %1</source>
        <translation>Jos siirron aikana tulee virheilmoitus, lähetä kilpailun neljä tulostiedostoa sähköpostilla osoitteeseen %1</translation>
    </message>
    <message>
        <source>The results are still being sent. Wait until the upload has finished, or press &quot;Cancel&quot; to stop it.</source>
        <translation>Tuloksia lähetetään vielä. Odota, kunnes lähetys on valmis, tai keskeytä se painamalla &quot;Peruuta&quot;.</translation>
    </message>
    <message>
        <source>The results are being published automatically just now. Press &quot;Send Results&quot; again when that has finished.</source>
        <translation>Tuloksia julkaistaan juuri nyt automaattisesti. Paina &quot;Lähetä tulokset&quot; uudelleen, kun se on valmis.</translation>
    </message>
    <message>
        <source>Automatic publishing failed at %1: %2</source>
        <translation>Automaattinen julkaisu epäonnistui klo %1: %2</translation>
    </message>
    <message>
        <source>Published automatically: %1</source>
        <translation>Julkaistu automaattisesti: %1</translation>
    </message>
    <message>
        <source>Siirto valmis!</source>
        <translation>Siirto valmis!</translation>
    </message>
    <message>
        <source>Upload cancelled; nothing of it was saved in the results database.</source>
        <translation>Lähetys peruttu; tulostietokantaan ei tallennettu siitä mitään.</translation>
    </message>
</context>
<context>
    <name>karvio::TForm1</name>
    <message>
        <source>Report written to %1</source>
        <translation>Tuloste kirjoitettu tiedostoon %1</translation>
    </message>
    <message>
        <source>Siluetti Tiedostot (*.krv);;Kaikki Tiedostot (*.*)</source>
        <translation>Siluettikilpailut (*.krv);;Kaikki tiedostot (*.*)</translation>
    </message>
    <message>
        <source>Karvio</source>
        <translation>Karvio</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Kilpailijat</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Tulokset</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tulosta</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Avaa tiedosto</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Tallenna tiedosto</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Kilpailu</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Joukkueet</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>&amp;Tiedosto</translation>
    </message>
    <message>
        <source>New match</source>
        <translation>&amp;Uusi kilpailu</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>&amp;Avaa…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>&amp;Tallenna</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Tallenna &amp;nimellä…</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>&amp;Vie CSV-tiedostoiksi…</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>T&amp;ietoja</translation>
    </message>
    <message>
        <source>Recent matches</source>
        <translation>&amp;Edelliset kilpailut</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>&amp;Muokkaa</translation>
    </message>
    <message>
        <source>Add/Modify</source>
        <translation>&amp;Lisää/muokkaa</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>&amp;Historia…</translation>
    </message>
    <message>
        <source>Import registrations…</source>
        <translation>&amp;Tuo ilmoittautumiset…</translation>
    </message>
    <message>
        <source>Export registrations…</source>
        <translation>&amp;Vie ilmoittautumiset…</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>&amp;Asetukset</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>&amp;Kieli</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>&amp;Järjestelmän kieli</translation>
    </message>
    <message>
        <source>Suomi</source>
        <translation>&amp;Suomi</translation>
    </message>
    <message>
        <source>English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>The new language is used when Karvio is started again.</source>
        <translation>Uusi kieli otetaan käyttöön, kun Karvio käynnistetään uudelleen.</translation>
    </message>
    <message>
        <source>Load old version files</source>
        <translation>Lue vanhan version tiedostoja</translation>
    </message>
    <message>
        <source>Tick only if you read files created with old version</source>
        <translation>Rastita vain, kun luet ohjelman vanhalla versiolla tehtyjä tiedostoja</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Tietokanta</translation>
    </message>
    <message>
        <source>Talletitko tiedot?</source>
        <translation>Kilpailussa on tallentamattomia muutoksia. Tallennetaanko ne?</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>Avattu %1</translation>
    </message>
    <message>
        <source>%1[*] - Karvio</source>
        <translation>%1[*] - Karvio</translation>
    </message>
    <message>
        <source>Karvio[*]</source>
        <translation>Karvio[*]</translation>
    </message>
    <message>
        <source>Lataa tiedosto</source>
        <translation>Avaa kilpailu</translation>
    </message>
    <message>
        <source>Eipä ole montaa tulosta tallennettavana.</source>
        <translation>Tallennettavana ei ole juuri tuloksia.</translation>
    </message>
    <message>
        <source>Talleta tiedosto</source>
        <translation>Tallenna kilpailu</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Tallennettu %1</translation>
    </message>
    <message>
        <source>There is nothing much to save.</source>
        <translation>Vietävänä ei ole juuri mitään.</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>Vie CSV-tiedostoiksi</translation>
    </message>
    <message>
        <source>csv files (*.csv)</source>
        <translation>CSV-tiedostot (*.csv)</translation>
    </message>
    <message>
        <source>Exported %1 CSV files to %2</source>
        <translation>%1 CSV-tiedostoa viety kansioon %2</translation>
    </message>
    <message>
        <source>This version is early beta. If you find any bugs please report to: </source>
        <translation>Tämä versio on varhainen beta. Jos löydät virheitä, ilmoita niistä osoitteeseen: </translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>menu</comment>
        <translation>&amp;Lopeta</translation>
    </message>
    <message>
        <source>Competitors</source>
        <comment>menu</comment>
        <translation>&amp;Kilpailijat</translation>
    </message>
    <message>
        <source>Results</source>
        <comment>menu</comment>
        <translation>T&amp;ulokset</translation>
    </message>
    <message>
        <source>Exporting the results to %1…</source>
        <translation>Viedään tuloksia tiedostoon %1…</translation>
    </message>
    <message>
        <source>Export cancelled: no file was written.</source>
        <translation>Vienti peruttiin: yhtään tiedostoa ei kirjoitettu.</translation>
    </message>
    <message>
        <source>Score cards not yet checked: %1 of %2</source>
        <translation>Tarkastamattomia tuloskortteja: %1 / %2</translation>
    </message>
</context>
<context>
    <name>karvio::TJoukkueenKorjaus</name>
    <message>
        <source>Edit Team</source>
        <translation>Muokkaa joukkuetta</translation>
    </message>
    <message>
        <source>To remove team: Clear team name and press OK</source>
        <translation>Joukkueen poisto: tyhjennä joukkueen nimi ja paina OK</translation>
    </message>
</context>
<context>
    <name>karvio::TJoukkueet</name>
    <message>
        <source>Teams</source>
        <translation>Joukkueet</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Joukkue</translation>
    </message>
    <message>
        <source>Team Name</source>
        <translation>Joukkueen nimi</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Laji</translation>
    </message>
    <message>
        <source>New Team</source>
        <translation>Uusi joukkue</translation>
    </message>
    <message>
        <source>Edit Team</source>
        <translation>Muokkaa joukkuetta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpKorjaus</name>
    <message>
        <source>Nimi ei ole kelvollinen.</source>
        <translation>Nimi ei ole kelvollinen.</translation>
    </message>
    <message>
        <source>Edit Competitor</source>
        <translation>Muokkaa kilpailijaa</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Kansallisuus</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Poista</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Tällä nimellä on jo kilpailija.</source>
        <translation>Tällä nimellä on jo kilpailija.</translation>
    </message>
    <message>
        <source>Poistetaanko kilpailija %1?</source>
        <translation>Poistetaanko kilpailija %1?</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpPerustiedot</name>
    <message>
        <source>Match Info</source>
        <translation>Kilpailun tiedot</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Paikka</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Päivämäärä</translation>
    </message>
    <message>
        <source>Match Director</source>
        <translation>Kilpailunjohtaja</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Taso</translation>
    </message>
    <message>
        <source>Disciplines and shots</source>
        <translation>Lajit ja laukaukset</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>The match cannot start on %1: its last day, %2, is before it.</source>
        <translation>Kilpailu ei voi alkaa %1, koska sen viimeinen päivä %2 on ennen sitä.</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpSyotto</name>
    <message>
        <source>No Class</source>
        <translation>Ei luokkaa</translation>
    </message>
    <message>
        <source>Add/Edit Competitor</source>
        <translation>Kilpailijoiden lisäys ja muokkaus</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Uusi</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Muokkaa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Kansallisuus</translation>
    </message>
    <message>
        <source>Gun</source>
        <translation>Ase</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Malli</translation>
    </message>
    <message>
        <source>Caliber</source>
        <translation>Kaliiperi</translation>
    </message>
    <message>
        <source>Aggr.</source>
        <translation>Yhd.</translation>
    </message>
    <message>
        <source>FPPASbox</source>
        <translation>FPPAS</translation>
    </message>
</context>
<context>
    <name>karvio::TTulostenLisays</name>
    <message>
        <source>Add/Edit Results</source>
        <translation>Tulosten lisäys ja muokkaus</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Kilpailija</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nro</translation>
    </message>
    <message>
        <source>Competitor number</source>
        <translation>Kilpailijanumero</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Muokkaa</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Viesti</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Yhteensä</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Uusinnat</translation>
    </message>
    <message>
        <source>Clear Finals</source>
        <translation>Tyhjennä uusinnat</translation>
    </message>
    <message>
        <source>No competitor has the number %1.</source>
        <translation>Kenelläkään kilpailijalla ei ole numeroa %1.</translation>
    </message>
    <message>
        <source>%1. Leave without storing it?</source>
        <translation>%1. Poistutaanko tallentamatta sitä?</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Tarkastettu</translation>
    </message>
    <message>
        <source>%1 card checked</source>
        <translation>%1-kortti tarkastettu</translation>
    </message>
    <message>
        <source>Checked against the paper card (Ctrl+K)</source>
        <translation>Tarkastettu paperikorttia vasten (Ctrl+K)</translation>
    </message>
    <message>
        <source>Checked against the paper card: take the tick off (Ctrl+K) to change the scores.</source>
        <translation>Tarkastettu paperikorttia vasten: poista merkintä (Ctrl+K), jos haluat muuttaa tuloksia.</translation>
    </message>
    <message>
        <source>the %1 card of No. %2 %3</source>
        <translation>kilpailijan nro %2 %3 %1-kortti</translation>
    </message>
    <message>
        <source>Take the tick off %1? Its scores can then be changed.</source>
        <translation>Poistetaanko tarkastusmerkintä: %1? Sen tuloksia voi sen jälkeen muuttaa.</translation>
    </message>
    <message>
        <source>Checked: %1.</source>
        <translation>Tarkastettu: %1.</translation>
    </message>
    <message>
        <source>Tick taken off: %1.</source>
        <translation>Tarkastusmerkintä poistettu: %1.</translation>
    </message>
    <message>
        <source>Ctrl+K ticks the card of the row being typed in.</source>
        <translation>Ctrl+K merkitsee tarkastetuksi sen rivin kortin, jolla kirjoituskohdistin on.</translation>
    </message>
</context>
<context>
    <name>karvio::TTulostus</name>
    <message>
        <source>Standing</source>
        <translation>Standing</translation>
    </message>
    <message>
        <source>Air Guns</source>
        <translation>Ilma-aseet</translation>
    </message>
    <message>
        <source>BBP Team</source>
        <translation>BBP-joukkue</translation>
    </message>
    <message>
        <source>SBP Team</source>
        <translation>SBP-joukkue</translation>
    </message>
    <message>
        <source>FP Team</source>
        <translation>FP-joukkue</translation>
    </message>
    <message>
        <source>SBR Team</source>
        <translation>SBR-joukkue</translation>
    </message>
    <message>
        <source>BBR Team</source>
        <translation>BBR-joukkue</translation>
    </message>
    <message>
        <source>Standing Team</source>
        <translation>Standing-joukkue</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tulosta</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Valitse kaikki</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Poista valinnat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Save Report As</source>
        <translation>Tallenna tuloste nimellä</translation>
    </message>
    <message numerus="yes">
        <source>Printing %n pages…</source>
        <translation>
            <numerusform>Tulostetaan %n sivu…</numerusform>
            <numerusform>Tulostetaan %n sivua…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Writing %n pages to %1…</source>
        <translation>
            <numerusform>Kirjoitetaan %n sivu tiedostoon %1…</numerusform>
            <numerusform>Kirjoitetaan %n sivua tiedostoon %1…</numerusform>
        </translation>
    </message>
    <message>
        <source>Printing cancelled: nothing was sent to the printer.</source>
        <translation>Tulostus peruttiin: tulostimelle ei lähetetty mitään.</translation>
    </message>
    <message>
        <source>Report cancelled: %1 was not written.</source>
        <translation>Raportti peruttiin: tiedostoa %1 ei kirjoitettu.</translation>
    </message>
    <message>
        <source>Score cards not yet checked: %1 of %2</source>
        <translation>Tarkastamattomia tuloskortteja: %1 / %2</translation>
    </message>
    <message>
        <source>%1 of the %2 score cards are not yet checked against the paper cards. Print the lists all the same?</source>
        <translation>%1 tuloskorttia %2:sta on vielä tarkastamatta paperikortteja vasten. Tulostetaanko listat silti?</translation>
    </message>
</context>
<context>
    <name>karvio::TUusiJoukkue</name>
    <message>
        <source>New Team</source>
        <translation>Uusi joukkue</translation>
    </message>
    <message>
        <source>Joukkuerekisteri täynnä!?! (Max. 100).</source>
        <translation>Joukkuerekisteri on täynnä (enintään 100 joukkuetta).</translation>
    </message>
    <message>
        <source>This name is already in use.</source>
        <translation>Tämä nimi on jo käytössä.</translation>
    </message>
    <message>
        <source>Name is not valid.</source>
        <translation>Nimi ei ole kelvollinen.</translation>
    </message>
</context>
<context>
    <name>karvio::TUusiKilpailija</name>
    <message>
        <source>New Competitor</source>
        <translation>Uusi kilpailija</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Muodossa: Sukunimi Etunimi</source>
        <translation>Muodossa: Sukunimi Etunimi</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Seura</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Kansallisuus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Kilpailijarekisteri täynnä!?! (Max. 500).</source>
        <translation>Kilpailijarekisteri on täynnä (enintään 500 kilpailijaa).</translation>
    </message>
    <message>
        <source>No competitor number is left: numbers go up to %1.</source>
        <translation>Kilpailijanumerot ovat loppuneet: numerot ulottuvat lukuun %1 asti.</translation>
    </message>
    <message>
        <source>Name is not valid.</source>
        <translation>Nimi ei ole kelvollinen.</translation>
    </message>
    <message>
        <source>This name is already in use</source>
        <translation>Tämä nimi on jo käytössä.</translation>
    </message>
</context>
<context>
    <name>karvio::Targets</name>
    <message>
        <source>Chicken</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Sika</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Kalkkuna</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Pässi</translation>
    </message>
</context>
<context>
    <name>karvio::TeamFields</name>
    <message>
        <source>Team Name</source>
        <translation>Joukkueen nimi</translation>
    </message>
    <message>
        <source>Competitor %1</source>
        <translation>Kilpailija %1</translation>
    </message>
    <message>
        <source>Not a registered competitor</source>
        <translation>Ei rekisteröity kilpailija</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a registered competitor, so the team scores nothing for this member.
Store the team anyway?</source>
        <translation>&quot;%1&quot; ei ole rekisteröity kilpailija, joten joukkue ei saa tästä jäsenestä pisteitä.
Tallennetaanko joukkue silti?</translation>
    </message>
    <message>
        <source>These are not registered competitors, so the team scores nothing for them: %1.
Store the team anyway?</source>
        <translation>Nämä eivät ole rekisteröityjä kilpailijoita, joten joukkue ei saa heistä pisteitä: %1.
Tallennetaanko joukkue silti?</translation>
    </message>
    <message>
        <source>Standing</source>
        <translation>Standing</translation>
    </message>
    <message>
        <source>Team Discipline</source>
        <translation>Joukkueen laji</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Laji</translation>
    </message>
</context>
<context>
    <name>karvio::UploadRows</name>
    <message>
        <source>Unknown discipline group &quot;%1&quot;; the groups are FP, BBP, SBP, SBR and BBR.</source>
        <translation>Tuntematon lajiryhmä &quot;%1&quot;; ryhmät ovat FP, BBP, SBP, SBR ja BBR.</translation>
    </message>
</context>
<context>
    <name>karvio::Uploader</name>
    <message>
        <source>the connection settings of the &quot;Export to database&quot; window (stored in %1; KARVIO_DB_HOST, KARVIO_DB_PORT, KARVIO_DB_NAME, KARVIO_DB_USER and KARVIO_DB_PASSWORD override them)</source>
        <translation>&quot;Vienti tietokantaan&quot; -ikkunan yhteysasetukset (tallennettu tiedostoon %1; KARVIO_DB_HOST, KARVIO_DB_PORT, KARVIO_DB_NAME, KARVIO_DB_USER ja KARVIO_DB_PASSWORD ohittavat ne)</translation>
    </message>
    <message>
        <source>Published %1 rows at %2; the rows of this match in the results database could not be counted: %3</source>
        <translation>%1 riviä julkaistu klo %2; tämän kilpailun rivejä tulostietokannassa ei voitu laskea: %3</translation>
    </message>
    <message>
        <source>Published %1 rows at %2; the results database holds %3 rows of this match.</source>
        <translation>%1 riviä julkaistu klo %2; tulostietokannassa on tämän kilpailun rivejä %3.</translation>
    </message>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>Qt:n MySQL-ajuria (QMYSQL) ei ole saatavilla; asenna libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The results database server %1 could not be reached. Check the network connection, and check %2.

%3</source>
        <translation>Tulostietokannan palvelimeen %1 ei saatu yhteyttä. Tarkista verkkoyhteys ja %2.

%3</translation>
    </message>
    <message>
        <source>The results database server %1 did not accept the connection. Check %2.

%3</source>
        <translation>Tulostietokannan palvelin %1 ei hyväksynyt yhteyttä. Tarkista %2.

%3</translation>
    </message>
    <message>
        <source>Not connected to the results database.</source>
        <translation>Yhteyttä tulostietokantaan ei ole.</translation>
    </message>
    <message>
        <source>Do not send the results again before someone has checked the results database: if the rows arrived, sending again would store every row twice.</source>
        <translation>Älä lähetä tuloksia uudelleen ennen kuin joku on tarkistanut tulostietokannan: jos rivit menivät perille, uusi lähetys tallentaisi jokaisen rivin kahdesti.</translation>
    </message>
    <message>
        <source>The upload of %1 rows was sent, but the results database did not answer whether it saved them, and the rows could not be counted afterwards. </source>
        <translation>%1 rivin lähetys lähti, mutta tulostietokanta ei vastannut, tallensiko se ne, eikä rivejä voitu jälkeenpäin laskea. </translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, but after reconnecting all %1 rows were found there: the upload arrived. Do not send it again.</source>
        <translation>Tulostietokanta ei vahvistanut lähetystä, mutta uudelleen yhdistettäessä kaikki %1 riviä löytyivät sieltä: lähetys meni perille. Älä lähetä sitä uudelleen.</translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, and after reconnecting none of its rows were found there: nothing was saved, and the results can be sent again.

</source>
        <translation>Tulostietokanta ei vahvistanut lähetystä, eikä uudelleen yhdistettäessä sieltä löytynyt yhtään sen riviä: mitään ei tallennettu, ja tulokset voi lähettää uudelleen.

</translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, and after reconnecting %1 of its %2 rows were found there (%3). </source>
        <translation>Tulostietokanta ei vahvistanut lähetystä, ja uudelleen yhdistettäessä sieltä löytyi %1 sen %2 rivistä (%3). </translation>
    </message>
</context>
<context>
    <name>karvio::WorkProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
</TS>
