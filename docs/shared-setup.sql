-- Readying a MariaDB server for Karvio's shared matches by hand, as
-- `karvio-cli shared-setup` does. Run as the server's administrator, e.g.
--   mariadb -u root < shared-setup.sql
-- after changing the database name, the account, its hosts and its password
-- below. Karvio makes its tables itself on the first `karvio-cli share` by an
-- account that may CREATE; the officials' accounts below may not, so either
-- share the first match as the administrator or run shared-setup once.

CREATE DATABASE IF NOT EXISTS karvio_shared
    CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;

-- One account per official, for each place the official's PC connects from
-- ('%' is anywhere; a pattern such as '192.168.1.%' keeps it to the range's
-- network). Use a long password of the official's own.
CREATE USER IF NOT EXISTS 'anna'@'192.168.1.%' IDENTIFIED BY 'change-this-password';

-- The rights on the shared-match database alone. The '_' in the name is
-- escaped: in a database-level GRANT it would otherwise match any character,
-- and the account would get the same rights on, say, karvioXshared.
GRANT SELECT, INSERT, UPDATE, DELETE ON `karvio\_shared`.* TO 'anna'@'192.168.1.%';

-- To check: the account should have USAGE and the line above, nothing more.
SHOW GRANTS FOR 'anna'@'192.168.1.%';
