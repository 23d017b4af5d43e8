-- The results table that Karvio's upload writes to: one row per competitor
-- and discipline, inserted by "Send Results" or `karvio-cli upload`. An
-- association's results server can create it with
--   mariadb Tulokset < results-schema.sql
-- Karvio names the 24 columns below in every INSERT and sends a value for
-- each; `id` only keeps the order in which the rows arrived. InnoDB is
-- required: one upload is one transaction, rolled back as a whole on error.
CREATE TABLE IF NOT EXISTS Kilpailut (
    id           BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Alkupvm      DATE         NOT NULL, -- first day of the match
    Loppupvm     DATE         NOT NULL, -- last day of the match
    Paikka       VARCHAR(255) NOT NULL, -- place
    JSeura       VARCHAR(255) NOT NULL, -- organising club
    Level        VARCHAR(255) NOT NULL, -- "Kans.", "Enk.", "SM", "PM", "EM", "MM"
    Shots        INT          NOT NULL, -- shots per discipline in the group: 40, 60 or 80
    Laji         VARCHAR(6)   NOT NULL, -- discipline code, e.g. FPP
    Luokka       VARCHAR(6)   NOT NULL, -- ' ' for the three best, else the class
    Positio      INT          NOT NULL, -- position shown in the list
    Nimi         VARCHAR(25)  NOT NULL,
    Seura        VARCHAR(10)  NOT NULL,
    Kansallisuus VARCHAR(3)   NOT NULL,
    Kana         INT          NOT NULL, -- chicken hits
    Sika         INT          NOT NULL, -- pig hits
    Kalkkuna     INT          NOT NULL, -- turkey hits
    `Pässi`      INT          NOT NULL, -- ram hits
    `Yhteensä`   INT          NOT NULL, -- total hits
    f1           VARCHAR(2)   NOT NULL, -- shoot-off results as entered
    f2           VARCHAR(2)   NOT NULL,
    f3           VARCHAR(2)   NOT NULL,
    f4           VARCHAR(2)   NOT NULL,
    f5           VARCHAR(2)   NOT NULL,
    Kaliiperi    VARCHAR(10)  NOT NULL, -- caliber, empty where the discipline has none
    Malli        VARCHAR(10)  NOT NULL, -- the gun
    KEY laji_nimi (Laji, Nimi),
    KEY nimi (Nimi)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_unicode_ci;
