<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>ReportSelection</name>
    <message>
        <source>The list number %1 is not one of 1 to %2.</source>
        <translation>The list number %1 is not one of 1 to %2.</translation>
    </message>
    <message>
        <source>No list is named in &quot;%1&quot;.</source>
        <translation>No list is named in &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>karvio</name>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The shared matches on %1 cannot be read: %2</source>
        <translation>The shared matches on %1 cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>karvio::AtomicFileSet</name>
    <message>
        <source>it could not be synced to the disk: %1</source>
        <translation>it could not be synced to the disk: %1</translation>
    </message>
    <message>
        <source>The save of %1 was stopped</source>
        <translation>The save of %1 was stopped</translation>
    </message>
    <message>
        <source>Filename refers to a directory</source>
        <translation>The file name names a folder</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>The save of %1 is half done: %2 could not be put in place (%3). %4 are new, %5 still old. Opening the match again finishes the save.</source>
        <translation>The save of %1 is half done: %2 could not be put in place (%3). %4 are new, %5 still old. Opening the match again finishes the save.</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted and cannot be finished: %2 are new, %3 old. The files have been left as they are.</source>
        <translation>The last save of %1 was interrupted and cannot be finished: %2 are new, %3 old. The files have been left as they are.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>The last save of %1 was interrupted and cannot be finished: %2 could not be put in place (%3).</source>
        <translation>The last save of %1 was interrupted and cannot be finished: %2 could not be put in place (%3).</translation>
    </message>
</context>
<context>
    <name>karvio::BoundedFile</name>
    <message>
        <source>Cannot open %1: not a regular file</source>
        <translation>Cannot open %1: not a regular file</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>karvio::CardChecks</name>
    <message>
        <source>The checked marks of the score cards cannot be read.</source>
        <translation>The checked marks of the score cards cannot be read.</translation>
    </message>
</context>
<context>
    <name>karvio::ConflictDialog</name>
    <message>
        <source>Changed on two PCs</source>
        <translation>Changed on two PCs</translation>
    </message>
    <message>
        <source>%1 was changed on another PC while this PC changed it too.</source>
        <translation>%1 was changed on another PC while this PC changed it too.</translation>
    </message>
    <message>
        <source>This PC:</source>
        <translation>This PC:</translation>
    </message>
    <message>
        <source>The other PC:</source>
        <translation>The other PC:</translation>
    </message>
    <message>
        <source>The server holds the other PC&apos;s value. Nothing is written over until you choose.</source>
        <translation>The server holds the other PC&apos;s value. Nothing is written over until you choose.</translation>
    </message>
    <message>
        <source>Keep theirs</source>
        <translation>Keep theirs</translation>
    </message>
    <message>
        <source>Save mine over it</source>
        <translation>Save mine over it</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>changed on PC &apos;%1&apos; by %2 at %3</source>
        <translation>changed on PC &apos;%1&apos; by %2 at %3</translation>
    </message>
</context>
<context>
    <name>karvio::CsvExport</name>
    <message>
        <source>Stopped before the export was complete.</source>
        <translation>Stopped before the export was complete.</translation>
    </message>
</context>
<context>
    <name>karvio::DateLines</name>
    <message>
        <source>C</source>
        <comment>the language of month names in the date-order question</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>date format of the date-order question</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>The match date in %1 is written %2, which can be read two ways. Which date is meant?</source>
        <translation>The match date in %1 is written %2, which can be read two ways. Which date is meant?</translation>
    </message>
    <message>
        <source>The match dates in %1 are written %2, which can be read two ways. Which dates are meant?</source>
        <translation>The match dates in %1 are written %2, which can be read two ways. Which dates are meant?</translation>
    </message>
    <message>
        <source> and </source>
        <translation> and </translation>
    </message>
</context>
<context>
    <name>karvio::DbSettings</name>
    <message>
        <source>Cannot make %1 readable by its owner only: %2</source>
        <translation>Cannot make %1 readable by its owner only: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1 reachable by its owner only: %2</source>
        <translation>Cannot make the folder %1 reachable by its owner only: %2</translation>
    </message>
    <message>
        <source>The database settings file %1 does not exist, and no default %2 was found to make it from (looked in: %3).</source>
        <translation>The database settings file %1 does not exist, and no default %2 was found to make it from (looked in: %3).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot read the database settings file %1.</source>
        <translation>Cannot read the database settings file %1.</translation>
    </message>
    <message>
        <source>The database settings file %1 is not a valid settings file.</source>
        <translation>The database settings file %1 is not a valid settings file.</translation>
    </message>
    <message>
        <source>The port &quot;%1&quot; in %2 is not a port number (1 to 65535).</source>
        <translation>The port &quot;%1&quot; in %2 is not a port number (1 to 65535).</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>KARVIO_DB_PORT=&quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>KARVIO_DB_PORT=&quot;%1&quot; is not a port number (1 to 65535).</translation>
    </message>
</context>
<context>
    <name>karvio::DbSettingsPanel</name>
    <message>
        <source>(unchanged)</source>
        <translation>(unchanged)</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Stored in %1.</source>
        <translation>Stored in %1.</translation>
    </message>
    <message>
        <source>Stored in %1. Set in the environment, %2 override these settings.</source>
        <translation>Stored in %1. Set in the environment, %2 override these settings.</translation>
    </message>
    <message>
        <source>(none: the connection is not encrypted)</source>
        <translation>(none: the connection is not encrypted)</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Certificate authority (TLS)</source>
        <translation>Certificate authority (TLS)</translation>
    </message>
    <message>
        <source>Certificate Authority of the Database Server</source>
        <translation>Certificate Authority of the Database Server</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Certificates (*.pem *.crt *.cer);;All files (*)</translation>
    </message>
</context>
<context>
    <name>karvio::EditActions</name>
    <message>
        <source>Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cannot undo: %1</source>
        <translation>Cannot undo: %1</translation>
    </message>
    <message>
        <source>Cannot redo: %1</source>
        <translation>Cannot redo: %1</translation>
    </message>
</context>
<context>
    <name>karvio::EditDescription</name>
    <message>
        <source>(empty)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>No. %1 %2</source>
        <translation>No. %1 %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>club</source>
        <translation>club</translation>
    </message>
    <message>
        <source>nationality</source>
        <translation>nationality</translation>
    </message>
    <message>
        <source>shoots</source>
        <translation>shoots</translation>
    </message>
    <message>
        <source>class</source>
        <translation>class</translation>
    </message>
    <message>
        <source>gun</source>
        <translation>gun</translation>
    </message>
    <message>
        <source>model</source>
        <translation>model</translation>
    </message>
    <message>
        <source>caliber</source>
        <translation>caliber</translation>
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
        <translation>created</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>record replaced</source>
        <translation>record replaced</translation>
    </message>
    <message>
        <source>Team %1</source>
        <translation>Team %1</translation>
    </message>
    <message>
        <source>group</source>
        <translation>group</translation>
    </message>
    <message>
        <source>member %1</source>
        <translation>member %1</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>place</source>
        <translation>place</translation>
    </message>
    <message>
        <source>date</source>
        <translation>date</translation>
    </message>
    <message>
        <source>first day</source>
        <translation>first day</translation>
    </message>
    <message>
        <source>last day</source>
        <translation>last day</translation>
    </message>
    <message>
        <source>director</source>
        <translation>director</translation>
    </message>
    <message>
        <source>level</source>
        <translation>level</translation>
    </message>
    <message>
        <source>shot</source>
        <translation>shot</translation>
    </message>
    <message>
        <source>not shot</source>
        <translation>not shot</translation>
    </message>
    <message>
        <source>%1 shots</source>
        <translation>%1 shots</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>confirmed</translation>
    </message>
    <message>
        <source>Match information</source>
        <translation>Match information</translation>
    </message>
    <message>
        <source>%1 card checked</source>
        <translation>%1 card checked</translation>
    </message>
    <message>
        <source>%1 card unchecked</source>
        <translation>%1 card unchecked</translation>
    </message>
</context>
<context>
    <name>karvio::FileSetWriter</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>the file cannot be created</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>its bytes could not all be written</source>
        <translation>its bytes could not all be written</translation>
    </message>
    <message>
        <source>it could not be put in place</source>
        <translation>it could not be put in place</translation>
    </message>
    <message>
        <source>only %1 of its %2 bytes could be written</source>
        <translation>only %1 of its %2 bytes could be written</translation>
    </message>
    <message>
        <source>it could not be drawn</source>
        <translation>it could not be drawn</translation>
    </message>
    <message>
        <source>Stopped before %1 was written.</source>
        <translation>Stopped before %1 was written.</translation>
    </message>
</context>
<context>
    <name>karvio::FileSync</name>
    <message>
        <source>Cannot open the folder %1: %2</source>
        <translation>Cannot open the folder %1: %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder %1: %2</source>
        <translation>Cannot sync the folder %1: %2</translation>
    </message>
    <message>
        <source>it could not be synced to the disk: %1</source>
        <translation>it could not be synced to the disk: %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryCodec</name>
    <message>
        <source>The edit history cannot be read.</source>
        <translation>The edit history cannot be read.</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryModel</name>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Competitor</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>this PC</source>
        <translation>this PC</translation>
    </message>
    <message>
        <source>By</source>
        <translation>By</translation>
    </message>
</context>
<context>
    <name>karvio::HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Competitor</translation>
    </message>
    <message>
        <source>Undo to here</source>
        <translation>Undo to here</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Cannot undo: %1</source>
        <translation>Cannot undo: %1</translation>
    </message>
</context>
<context>
    <name>karvio::ListColumn</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Chicken</source>
        <translation>Chicken</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Pig</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Turkey</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Ram</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Gun</source>
        <translation>Gun</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Caliber</source>
        <translation>Caliber</translation>
    </message>
</context>
<context>
    <name>karvio::MariaDbClient</name>
    <message>
        <source>Unknown database error.</source>
        <translation>Unknown database error.</translation>
    </message>
    <message>
        <source>The path of the certificate authority file %1 cannot be passed to the database driver: it contains a semicolon or begins or ends with a space. Move the file to a folder whose path has neither.</source>
        <translation>The path of the certificate authority file %1 cannot be passed to the database driver: it contains a semicolon or begins or ends with a space. Move the file to a folder whose path has neither.</translation>
    </message>
    <message>
        <source>The certificate authority file %1 (SslCa in the database settings, or KARVIO_DB_SSL_CA) cannot be read.</source>
        <translation>The certificate authority file %1 (SslCa in the database settings, or KARVIO_DB_SSL_CA) cannot be read.</translation>
    </message>
    <message>
        <source>The server offers no encrypted connection, but the database settings require one checked with the certificate authority %1. The connection was refused.</source>
        <translation>The server offers no encrypted connection, but the database settings require one checked with the certificate authority %1. The connection was refused.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be checked with the certificate authority %1: it was not signed by that authority, or the encrypted connection failed. The connection was refused. (%2)</source>
        <translation>The server&apos;s certificate could not be checked with the certificate authority %1: it was not signed by that authority, or the encrypted connection failed. The connection was refused. (%2)</translation>
    </message>
</context>
<context>
    <name>karvio::MatchEdit</name>
    <message>
        <source>There is no competitor slot %1.</source>
        <translation>There is no competitor slot %1.</translation>
    </message>
    <message>
        <source>No. %1 %2 is no longer in slot %3.</source>
        <translation>No. %1 %2 is no longer in slot %3.</translation>
    </message>
    <message>
        <source>There is no discipline %1.</source>
        <translation>There is no discipline %1.</translation>
    </message>
    <message>
        <source>The %1 results of No. %2 %3 have changed since.</source>
        <translation>The %1 results of No. %2 %3 have changed since.</translation>
    </message>
    <message>
        <source>The registration of No. %1 %2 has changed since.</source>
        <translation>The registration of No. %1 %2 has changed since.</translation>
    </message>
    <message>
        <source>Competitor slot %1 has changed since.</source>
        <translation>Competitor slot %1 has changed since.</translation>
    </message>
    <message>
        <source>Competitor numbers have been given since.</source>
        <translation>Competitor numbers have been given since.</translation>
    </message>
    <message>
        <source>There is no team slot %1.</source>
        <translation>There is no team slot %1.</translation>
    </message>
    <message>
        <source>Team slot %1 has changed since.</source>
        <translation>Team slot %1 has changed since.</translation>
    </message>
    <message>
        <source>The match information has changed since.</source>
        <translation>The match information has changed since.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 is checked: uncheck it to change its scores.</source>
        <translation>The %1 card of No. %2 %3 is checked: uncheck it to change its scores.</translation>
    </message>
    <message>
        <source>No. %1 %2 has checked score cards: uncheck them first.</source>
        <translation>No. %1 %2 has checked score cards: uncheck them first.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 has been unchecked since.</source>
        <translation>The %1 card of No. %2 %3 has been unchecked since.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 has been checked since.</source>
        <translation>The %1 card of No. %2 %3 has been checked since.</translation>
    </message>
</context>
<context>
    <name>karvio::MatchFiles</name>
    <message>
        <source>%1 is too large (%2 bytes) for a match file; it may hold at most %3 bytes</source>
        <translation>%1 is too large (%2 bytes) for a match file; it may hold at most %3 bytes</translation>
    </message>
    <message>
        <source>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte competitor records</source>
        <translation>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte competitor records</translation>
    </message>
    <message>
        <source>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte team records</source>
        <translation>%1 is damaged: its size (%2 bytes) is not a whole number of %3-byte team records</translation>
    </message>
    <message>
        <source>%1 holds %2 competitors; a match holds at most %3</source>
        <translation>%1 holds %2 competitors; a match holds at most %3</translation>
    </message>
    <message>
        <source>%1 holds %2 teams; a match holds at most %3</source>
        <translation>%1 holds %2 teams; a match holds at most %3</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>missing, the file ends before it</source>
        <translation>missing, the file ends before it</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>not a whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>%1: the order of day and month in its dates was not chosen</source>
        <translation>%1: the order of day and month in its dates was not chosen</translation>
    </message>
    <message>
        <source>the competitor number counter %1 is not between 0 and %2</source>
        <translation>the competitor number counter %1 is not between 0 and %2</translation>
    </message>
</context>
<context>
    <name>karvio::OverviewModel</name>
    <message>
        <source>Competitor Name</source>
        <translation>Competitor Name</translation>
    </message>
    <message>
        <source>Nro</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Nat.</source>
        <translation>Nat.</translation>
    </message>
    <message>
        <source>Disciplines</source>
        <translation>Disciplines</translation>
    </message>
</context>
<context>
    <name>karvio::PrintOutput</name>
    <message>
        <source>Esikatselu</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Printing was stopped, but the printer could not take back the job: the pages drawn before the stop are printed.</source>
        <translation>Printing was stopped, but the printer could not take back the job: the pages drawn before the stop are printed.</translation>
    </message>
</context>
<context>
    <name>karvio::PrintSetupDialog</name>
    <message>
        <source>Tulostusvalinnat</source>
        <translation>Print options</translation>
    </message>
    <message>
        <source>Report Destination</source>
        <translation>Report Destination</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Adobe Acrobat (PDF)</source>
        <translation>Adobe Acrobat (PDF)</translation>
    </message>
    <message>
        <source>Web Page (HTML)</source>
        <translation>Web Page (HTML)</translation>
    </message>
    <message>
        <source>Adobe Acrobat (PDF) (*.pdf)</source>
        <translation>Adobe Acrobat (PDF) (*.pdf)</translation>
    </message>
    <message>
        <source>Web Page (HTML) (*.html *.htm)</source>
        <translation>Web Page (HTML) (*.html *.htm)</translation>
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
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Discard changes</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karvio::RecordMerge</name>
    <message>
        <source>No. %1 %2 is no longer in the match.</source>
        <translation>No. %1 %2 is no longer in the match.</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 was changed on another PC: compare it with the paper card again, then tick it.</source>
        <translation>The %1 card of No. %2 %3 was changed on another PC: compare it with the paper card again, then tick it.</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryDialog</name>
    <message>
        <source>(a match not yet saved)</source>
        <translation>(a match not yet saved)</translation>
    </message>
    <message>
        <source>Recovery copies</source>
        <translation>Recovery copies</translation>
    </message>
    <message>
        <source>Karvio kept these matches with changes that were not saved. Restore one to go on with it, or keep them for later.</source>
        <translation>Karvio kept these matches with changes that were not saved. Restore one to go on with it, or keep them for later.</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Competitors</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Cannot be read: %1</translation>
    </message>
    <message>
        <source>Discard the recovery copy of %1 written %2? Its changes are lost for good.</source>
        <translation>Discard the recovery copy of %1 written %2? Its changes are lost for good.</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryKeeper</name>
    <message>
        <source>The recovery copy of the match cannot be written: %1
Save the match to keep your changes safe.</source>
        <translation>The recovery copy of the match cannot be written: %1
Save the match to keep your changes safe.</translation>
    </message>
    <message>
        <source>Restored %1 as it was written %2, with %3 competitors; not saved yet</source>
        <translation>Restored %1 as it was written %2, with %3 competitors; not saved yet</translation>
    </message>
</context>
<context>
    <name>karvio::RecoveryStore</name>
    <message>
        <source>Cannot create the recovery folder %1</source>
        <translation>Cannot create the recovery folder %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery copy %1</source>
        <translation>Cannot remove the recovery copy %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>%1 is too large to be an edit history</source>
        <translation>%1 is too large to be an edit history</translation>
    </message>
    <message>
        <source>%1 is too large to hold checked marks</source>
        <translation>%1 is too large to hold checked marks</translation>
    </message>
</context>
<context>
    <name>karvio::RegistrationFile</name>
    <message>
        <source>row %1: a quoted cell is not closed</source>
        <translation>row %1: a quoted cell is not closed</translation>
    </message>
    <message>
        <source>the read was cancelled</source>
        <translation>the read was cancelled</translation>
    </message>
    <message>
        <source>the file has no header row</source>
        <translation>the file has no header row</translation>
    </message>
    <message>
        <source>row %1: the column %2 appears twice in the header</source>
        <translation>row %1: the column %2 appears twice in the header</translation>
    </message>
    <message>
        <source>row %1: the header has no Name (Nimi) column</source>
        <translation>row %1: the header has no Name (Nimi) column</translation>
    </message>
    <message>
        <source>%1 is too large (%2 bytes) for a registration file; it may hold at most %3 bytes</source>
        <translation>%1 is too large (%2 bytes) for a registration file; it may hold at most %3 bytes</translation>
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
        <translation>tabs</translation>
    </message>
    <message>
        <source>%1: %2 rows, read as %3 with %4 between cells</source>
        <translation>%1: %2 rows, read as %3 with %4 between cells</translation>
    </message>
    <message>
        <source>Import registrations</source>
        <translation>Import registrations</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>What will happen</source>
        <translation>What will happen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> (rows with errors are left out)</source>
        <translation> (rows with errors are left out)</translation>
    </message>
    <message>
        <source>Cannot be imported: %1</source>
        <translation>Cannot be imported: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Registrations (*.csv *.txt);;All files (*)</source>
        <translation>Registrations (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>Checking %1 rows…</source>
        <translation>Checking %1 rows…</translation>
    </message>
    <message>
        <source>Imported registrations from %1: %2</source>
        <translation>Imported registrations from %1: %2</translation>
    </message>
    <message>
        <source>Export registrations</source>
        <translation>Export registrations</translation>
    </message>
    <message>
        <source>Registrations (*.csv)</source>
        <translation>Registrations (*.csv)</translation>
    </message>
    <message>
        <source>Exported %1 competitors&apos; registrations to %2</source>
        <translation>Exported %1 competitors&apos; registrations to %2</translation>
    </message>
</context>
<context>
    <name>karvio::RegistrationPlan</name>
    <message>
        <source>Kilpailijarekisteri täynnä!?! (Max. 500).</source>
        <translation>The competitor registry is full (at most 500 competitors).</translation>
    </message>
    <message>
        <source>no competitor number is left: numbers go up to %1</source>
        <translation>no competitor number is left: numbers go up to %1</translation>
    </message>
    <message>
        <source>%1 %2 has characters that cannot be stored; stored as %3</source>
        <translation>%1 %2 has characters that cannot be stored; stored as %3</translation>
    </message>
    <message>
        <source>%1 %2 is longer than %3 characters; stored as %4</source>
        <translation>%1 %2 is longer than %3 characters; stored as %4</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Nationality</translation>
    </message>
    <message>
        <source>%1 %2 ignored: the row names no discipline</source>
        <translation>%1 %2 ignored: the row names no discipline</translation>
    </message>
    <message>
        <source>unknown discipline %1</source>
        <translation>unknown discipline %1</translation>
    </message>
    <message>
        <source>unknown class %1</source>
        <translation>unknown class %1</translation>
    </message>
    <message>
        <source>%1 has no class %2</source>
        <translation>%1 has no class %2</translation>
    </message>
    <message>
        <source>unknown aggregate choice %1 (P or C)</source>
        <translation>unknown aggregate choice %1 (P or C)</translation>
    </message>
    <message>
        <source>aggregate choice ignored: %1 is in no pistol aggregate</source>
        <translation>aggregate choice ignored: %1 is in no pistol aggregate</translation>
    </message>
    <message>
        <source>gun</source>
        <translation>gun</translation>
    </message>
    <message>
        <source>model</source>
        <translation>model</translation>
    </message>
    <message>
        <source>caliber</source>
        <translation>caliber</translation>
    </message>
    <message>
        <source>caliber %1 ignored: %2 has no caliber</source>
        <translation>caliber %1 ignored: %2 has no caliber</translation>
    </message>
    <message>
        <source>club %1 differs from %2 on row %3</source>
        <translation>club %1 differs from %2 on row %3</translation>
    </message>
    <message>
        <source>nationality %1 differs from %2 on row %3</source>
        <translation>nationality %1 differs from %2 on row %3</translation>
    </message>
    <message>
        <source>%1 is given twice with different values (first on row %2)</source>
        <translation>%1 is given twice with different values (first on row %2)</translation>
    </message>
    <message>
        <source>aggregate choice %1 differs from %2 on row %3</source>
        <translation>aggregate choice %1 differs from %2 on row %3</translation>
    </message>
    <message>
        <source>%1 is given again (first on row %2)</source>
        <translation>%1 is given again (first on row %2)</translation>
    </message>
    <message>
        <source>club %1</source>
        <translation>club %1</translation>
    </message>
    <message>
        <source>nationality %1</source>
        <translation>nationality %1</translation>
    </message>
    <message>
        <source>gains %1</source>
        <translation>gains %1</translation>
    </message>
    <message>
        <source>%1 class %2</source>
        <translation>%1 class %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>%1 aggregate %2</source>
        <translation>%1 aggregate %2</translation>
    </message>
    <message>
        <source>New competitor</source>
        <translation>New competitor</translation>
    </message>
    <message>
        <source>New competitor: %1</source>
        <translation>New competitor: %1</translation>
    </message>
    <message>
        <source>Update: %1</source>
        <translation>Update: %1</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>No change</translation>
    </message>
    <message>
        <source>1 row with errors</source>
        <translation>1 row with errors</translation>
    </message>
    <message>
        <source>%1 rows with errors</source>
        <translation>%1 rows with errors</translation>
    </message>
    <message>
        <source>%1 new, %2 updated, %3</source>
        <translation>%1 new, %2 updated, %3</translation>
    </message>
    <message>
        <source>The competitors have changed since the registrations were read; read the file again.</source>
        <translation>The competitors have changed since the registrations were read; read the file again.</translation>
    </message>
</context>
<context>
    <name>karvio::ReportHtml</name>
    <message>
        <source>Stopped before the report was complete.</source>
        <translation>Stopped before the report was complete.</translation>
    </message>
</context>
<context>
    <name>karvio::ReportPainter</name>
    <message>
        <source>The report cannot be drawn on this device.</source>
        <translation>The report cannot be drawn on this device.</translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation>A new page could not be started.</translation>
    </message>
    <message>
        <source>Stopped before the report was complete.</source>
        <translation>Stopped before the report was complete.</translation>
    </message>
</context>
<context>
    <name>karvio::ResultEntry</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>karvio::SharedAccounts</name>
    <message>
        <source>The shared-match database name &quot;%1&quot; is not usable: use 1 to 64 letters A-Z, digits, &apos;_&apos; and &apos;$&apos;.</source>
        <translation>The shared-match database name &quot;%1&quot; is not usable: use 1 to 64 letters A-Z, digits, &apos;_&apos; and &apos;$&apos;.</translation>
    </message>
    <message>
        <source>The account name &quot;%1&quot; is not usable: use 1 to 32 letters A-Z, digits, &apos;_&apos;, &apos;.&apos; and &apos;-&apos;, beginning with a letter, a digit or &apos;_&apos;.</source>
        <translation>The account name &quot;%1&quot; is not usable: use 1 to 32 letters A-Z, digits, &apos;_&apos;, &apos;.&apos; and &apos;-&apos;, beginning with a letter, a digit or &apos;_&apos;.</translation>
    </message>
    <message>
        <source>No host was given for the account %1.</source>
        <translation>No host was given for the account %1.</translation>
    </message>
    <message>
        <source>The host &quot;%1&quot; is not usable: use 1 to 60 letters A-Z, digits and the characters . % _ : / -</source>
        <translation>The host &quot;%1&quot; is not usable: use 1 to 60 letters A-Z, digits and the characters . % _ : / -</translation>
    </message>
    <message>
        <source>The account %1 needs a password; an empty one is refused.</source>
        <translation>The account %1 needs a password; an empty one is refused.</translation>
    </message>
    <message>
        <source>The account %1 is the one logged in with to set up; choose another name for the official&apos;s account.</source>
        <translation>The account %1 is the one logged in with to set up; choose another name for the official&apos;s account.</translation>
    </message>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>Cannot log in to %1 to set up shared matches: %2</source>
        <translation>Cannot log in to %1 to set up shared matches: %2</translation>
    </message>
    <message>
        <source>Cannot make the database %1 on %2: %3</source>
        <translation>Cannot make the database %1 on %2: %3</translation>
    </message>
    <message>
        <source>The account %1 already exists with rights beyond the shared matches in %2; it is left as it is. Choose another name, or take those rights away first.</source>
        <translation>The account %1 already exists with rights beyond the shared matches in %2; it is left as it is. Choose another name, or take those rights away first.</translation>
    </message>
    <message>
        <source>Setting up the account %1 on %2 failed: %3</source>
        <translation>Setting up the account %1 on %2 failed: %3</translation>
    </message>
</context>
<context>
    <name>karvio::SharedJournal</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a journal of shared-match edits.</source>
        <translation>%1 is not a journal of shared-match edits.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>karvio::SharedMatchController</name>
    <message>
        <source>Share match on server…</source>
        <translation>S&amp;hare match on server…</translation>
    </message>
    <message>
        <source>Open shared match…</source>
        <translation>Open shared &amp;match…</translation>
    </message>
    <message>
        <source>Sharing the match on %1…</source>
        <translation>Sharing the match on %1…</translation>
    </message>
    <message>
        <source>The match is shared on %1 as %2.</source>
        <translation>The match is shared on %1 as %2.</translation>
    </message>
    <message>
        <source>The server %1 cannot be reached now, and a new competitor&apos;s number is given by the server, so that two PCs never give the same one. Registering has to wait until the status bar says &quot;Connected&quot; again (or be done on a PC that is connected). Score cards and other changes can be typed meanwhile: they are kept on this PC and sent when the server is back.</source>
        <translation>The server %1 cannot be reached now, and a new competitor&apos;s number is given by the server, so that two PCs never give the same one. Registering has to wait until the status bar says &quot;Connected&quot; again (or be done on a PC that is connected). Score cards and other changes can be typed meanwhile: they are kept on this PC and sent when the server is back.</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>Offline since %1 — 1 edit waiting</source>
        <translation>Offline since %1 — 1 edit waiting</translation>
    </message>
    <message>
        <source>Offline since %1 — %2 edits waiting</source>
        <translation>Offline since %1 — %2 edits waiting</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connected to %1</translation>
    </message>
    <message>
        <source> — 1 edit on its way</source>
        <translation> — 1 edit on its way</translation>
    </message>
    <message>
        <source> — %1 edits on their way</source>
        <translation> — %1 edits on their way</translation>
    </message>
    <message>
        <source> — 1 conflict waiting</source>
        <translation> — 1 conflict waiting</translation>
    </message>
    <message>
        <source> — %1 conflicts waiting</source>
        <translation> — %1 conflicts waiting</translation>
    </message>
    <message>
        <source>PCs on this match…</source>
        <translation>&amp;PCs on this match…</translation>
    </message>
    <message>
        <source>1 edit made on this PC in the shared match %1 on %2 had not reached the server when Karvio stopped.</source>
        <translation>1 edit made on this PC in the shared match %1 on %2 had not reached the server when Karvio stopped.</translation>
    </message>
    <message>
        <source>%1 edits made on this PC in the shared match %2 on %3 had not reached the server when Karvio stopped.</source>
        <translation>%1 edits made on this PC in the shared match %2 on %3 had not reached the server when Karvio stopped.</translation>
    </message>
    <message>
        <source>They are kept on this PC. Open the shared match now and send them? (No keeps them for later: they are sent whenever this shared match is opened.)</source>
        <translation>They are kept on this PC. Open the shared match now and send them? (No keeps them for later: they are sent whenever this shared match is opened.)</translation>
    </message>
    <message>
        <source> — 1 PC</source>
        <translation> — 1 PC</translation>
    </message>
    <message>
        <source> — %1 PCs</source>
        <translation> — %1 PCs</translation>
    </message>
    <message>
        <source> — last change seen %1</source>
        <translation> — last change seen %1</translation>
    </message>
</context>
<context>
    <name>karvio::SharedMatchDialog</name>
    <message>
        <source>Share match on server</source>
        <translation>Share match on server</translation>
    </message>
    <message>
        <source>Open shared match</source>
        <translation>Open shared match</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Shared-match database:</source>
        <translation>Shared-match database:</translation>
    </message>
    <message>
        <source>(as before)</source>
        <translation>(as before)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Remember the password on this PC</source>
        <translation>Remember the password on this PC</translation>
    </message>
    <message>
        <source>Name on the server:</source>
        <translation>Name on the server:</translation>
    </message>
    <message>
        <source>List the shared matches</source>
        <translation>List the shared matches</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Competitors</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Last change</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Reading the shared matches on %1…</source>
        <translation>Reading the shared matches on %1…</translation>
    </message>
    <message>
        <source>No match is shared on this server yet.</source>
        <translation>No match is shared on this server yet.</translation>
    </message>
    <message numerus="yes">
        <source>%n shared match(es).</source>
        <translation>
            <numerusform>%n shared match.</numerusform>
            <numerusform>%n shared matches.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karvio::SharedPcsDialog</name>
    <message>
        <source>PCs on this match</source>
        <translation>PCs on this match</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Official</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Last seen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>away</source>
        <translation>away</translation>
    </message>
</context>
<context>
    <name>karvio::SharedSession</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>The shared match %1 is already open in another Karvio on this computer (process %2). Work on it there, or close that one first.</source>
        <translation>The shared match %1 is already open in another Karvio on this computer (process %2). Work on it there, or close that one first.</translation>
    </message>
</context>
<context>
    <name>karvio::SharedStore</name>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The shared-match database %1 cannot be opened: %2</source>
        <translation>The shared-match database %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>The shared-match database %1 refused the session settings: %2</source>
        <translation>The shared-match database %1 refused the session settings: %2</translation>
    </message>
    <message>
        <source>The shared-match database %1: %2</source>
        <translation>The shared-match database %1: %2</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches in %2 uses the %3 engine; a shared match needs InnoDB (transactions and row locks). Convert it with ALTER TABLE %1 ENGINE=InnoDB.</source>
        <translation>The table %1 of the shared matches in %2 uses the %3 engine; a shared match needs InnoDB (transactions and row locks). Convert it with ALTER TABLE %1 ENGINE=InnoDB.</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches cannot be made in %2: %3</source>
        <translation>The table %1 of the shared matches cannot be made in %2: %3</translation>
    </message>
    <message>
        <source>Not connected to the shared-match database.</source>
        <translation>Not connected to the shared-match database.</translation>
    </message>
    <message>
        <source>The match cannot be published in %1: %2</source>
        <translation>The match cannot be published in %1: %2</translation>
    </message>
    <message>
        <source>There is no shared match %1 in %2.</source>
        <translation>There is no shared match %1 in %2.</translation>
    </message>
    <message>
        <source>The shared match is no longer in %1.</source>
        <translation>The shared match is no longer in %1.</translation>
    </message>
    <message>
        <source>The row kept changing while the edit was written.</source>
        <translation>The row kept changing while the edit was written.</translation>
    </message>
    <message>
        <source>All %1 competitor places of the match are used.</source>
        <translation>All %1 competitor places of the match are used.</translation>
    </message>
    <message>
        <source>No competitor numbers are left.</source>
        <translation>No competitor numbers are left.</translation>
    </message>
    <message>
        <source>The free slot changed while it was taken.</source>
        <translation>The free slot changed while it was taken.</translation>
    </message>
    <message>
        <source>All %1 team places of the match are used.</source>
        <translation>All %1 team places of the match are used.</translation>
    </message>
    <message>
        <source>The shared match is no longer on the server.</source>
        <translation>The shared match is no longer on the server.</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches is missing in %2, and this account may not make it. Ask the server&apos;s administrator to run karvio-cli shared-setup (it makes the missing tables).</source>
        <translation>The table %1 of the shared matches is missing in %2, and this account may not make it. Ask the server&apos;s administrator to run karvio-cli shared-setup (it makes the missing tables).</translation>
    </message>
    <message>
        <source>The table %1 of the shared matches cannot be changed in %2: %3</source>
        <translation>The table %1 of the shared matches cannot be changed in %2: %3</translation>
    </message>
    <message>
        <source>The %1 card of No. %2 %3 was checked on PC %4 by %5: nothing was written.</source>
        <translation>The %1 card of No. %2 %3 was checked on PC %4 by %5: nothing was written.</translation>
    </message>
</context>
<context>
    <name>karvio::TDatabase</name>
    <message>
        <source>Export to database</source>
        <translation>Export to database</translation>
    </message>
    <message>
        <source>Connnect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Send Results</source>
        <translation>Send Results</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%v / %m rows</source>
        <translation>%v / %m rows</translation>
    </message>
    <message>
        <source>Replace this match&apos;s earlier rows</source>
        <translation>Replace this match&apos;s earlier rows</translation>
    </message>
    <message>
        <source>Publish automatically</source>
        <translation>Publish automatically</translation>
    </message>
    <message>
        <source>This module is at experimental state, its used to send results to online database to show live statistics at Vareka pages.</source>
        <translation>This part is experimental. It sends the results to an online database, from which the Vareka pages show live statistics.</translation>
    </message>
    <message>
        <source>Ohjeet: Paina ensin &quot;Connect&quot; nappia ja odota että ylempään ruutuun tupsahtaa jotain tuloksia (jotain räpellyksiä siihen pitäisi tulla).</source>
        <translation>How to: first press &quot;Connect&quot; and wait until some results show in the box above.</translation>
    </message>
    <message>
        <source>Sitten ruksaa lajit joiden tulokset haluat lähettää ja paina &quot;Send Results nappia&quot;</source>
        <translation>Then tick the disciplines whose results you want to send, and press &quot;Send Results&quot;.</translation>
    </message>
    <message>
        <source>Odottele että ylläolevaan kenttään tulee ilmoitus siirron onnistumisesta.</source>
        <translation>Wait until the box above says that the transfer succeeded.</translation>
    </message>
    <message>
        <source>Siirron jälkeen paina &quot;Disconnect&quot; ja voit laittaa tämän ruudun kiinni.</source>
        <translation>After the transfer, press &quot;Disconnect&quot;; then you can close this window.</translation>
    </message>
    <message>
        <source>Jos siirron aikana tulee virheilmoitus niin lähetä tulostiedostot(4kpl) s.postilla %1</source>
        <translation>If the transfer reports an error, send the four files of the match by e-mail to %1</translation>
    </message>
    <message>
        <source>The results are still being sent. Wait until the upload has finished, or press &quot;Cancel&quot; to stop it.</source>
        <translation>The results are still being sent. Wait until the upload has finished, or press &quot;Cancel&quot; to stop it.</translation>
    </message>
    <message>
        <source>The results are being published automatically just now. Press &quot;Send Results&quot; again when that has finished.</source>
        <translation>The results are being published automatically just now. Press &quot;Send Results&quot; again when that has finished.</translation>
    </message>
    <message>
        <source>Automatic publishing failed at %1: %2</source>
        <translation>Automatic publishing failed at %1: %2</translation>
    </message>
    <message>
        <source>Published automatically: %1</source>
        <translation>Published automatically: %1</translation>
    </message>
    <message>
        <source>Siirto valmis!</source>
        <translation>Transfer complete!</translation>
    </message>
    <message>
        <source>Upload cancelled; nothing of it was saved in the results database.</source>
        <translation>Upload cancelled; nothing of it was saved in the results database.</translation>
    </message>
</context>
<context>
    <name>karvio::TForm1</name>
    <message>
        <source>Report written to %1</source>
        <translation>Report written to %1</translation>
    </message>
    <message>
        <source>Siluetti Tiedostot (*.krv);;Kaikki Tiedostot (*.*)</source>
        <translation>Silhouette matches (*.krv);;All files (*.*)</translation>
    </message>
    <message>
        <source>Karvio</source>
        <translation>Karvio</translation>
    </message>
    <message>
        <source>Competitors</source>
        <translation>Competitors</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>New match</source>
        <translation>&amp;New match</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>&amp;Export CSV files…</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>Recent matches</source>
        <translation>&amp;Recent matches</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Add/Modify</source>
        <translation>&amp;Add/Modify</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>&amp;History…</translation>
    </message>
    <message>
        <source>Import registrations…</source>
        <translation>&amp;Import registrations…</translation>
    </message>
    <message>
        <source>Export registrations…</source>
        <translation>E&amp;xport registrations…</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>&amp;System language</translation>
    </message>
    <message>
        <source>Suomi</source>
        <translation>S&amp;uomi</translation>
    </message>
    <message>
        <source>English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>The new language is used when Karvio is started again.</source>
        <translation>The new language is used when Karvio is started again.</translation>
    </message>
    <message>
        <source>Load old version files</source>
        <translation>Load old version files</translation>
    </message>
    <message>
        <source>Tick only if you read files created with old version</source>
        <translation>Tick only to read files made by an old version of the program</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Talletitko tiedot?</source>
        <translation>The match has changes that are not saved. Save them?</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>Opened %1</translation>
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
        <translation>Open match</translation>
    </message>
    <message>
        <source>Eipä ole montaa tulosta tallennettavana.</source>
        <translation>There are hardly any results to save.</translation>
    </message>
    <message>
        <source>Talleta tiedosto</source>
        <translation>Save match</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>There is nothing much to save.</source>
        <translation>There is hardly anything to export.</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>Export CSV files</translation>
    </message>
    <message>
        <source>csv files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Exported %1 CSV files to %2</source>
        <translation>Exported %1 CSV files to %2</translation>
    </message>
    <message>
        <source>This version is early beta. If you find any bugs please report to: </source>
        <translation>This version is an early beta. If you find any bugs, please report them to: </translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>menu</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Competitors</source>
        <comment>menu</comment>
        <translation>&amp;Competitors</translation>
    </message>
    <message>
        <source>Results</source>
        <comment>menu</comment>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>Exporting the results to %1…</source>
        <translation>Exporting the results to %1…</translation>
    </message>
    <message>
        <source>Export cancelled: no file was written.</source>
        <translation>Export cancelled: no file was written.</translation>
    </message>
    <message>
        <source>Score cards not yet checked: %1 of %2</source>
        <translation>Score cards not yet checked: %1 of %2</translation>
    </message>
</context>
<context>
    <name>karvio::TJoukkueenKorjaus</name>
    <message>
        <source>Edit Team</source>
        <translation>Edit Team</translation>
    </message>
    <message>
        <source>To remove team: Clear team name and press OK</source>
        <translation>To remove the team, clear its name and press OK</translation>
    </message>
</context>
<context>
    <name>karvio::TJoukkueet</name>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Team Name</source>
        <translation>Team Name</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>New Team</source>
        <translation>New Team</translation>
    </message>
    <message>
        <source>Edit Team</source>
        <translation>Edit Team</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpKorjaus</name>
    <message>
        <source>Nimi ei ole kelvollinen.</source>
        <translation>The name is not valid.</translation>
    </message>
    <message>
        <source>Edit Competitor</source>
        <translation>Edit Competitor</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Nationality</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tällä nimellä on jo kilpailija.</source>
        <translation>There is already a competitor with this name.</translation>
    </message>
    <message>
        <source>Poistetaanko kilpailija %1?</source>
        <translation>Remove the competitor %1?</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpPerustiedot</name>
    <message>
        <source>Match Info</source>
        <translation>Match Info</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Match Director</source>
        <translation>Match Director</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Disciplines and shots</source>
        <translation>Disciplines and shots</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The match cannot start on %1: its last day, %2, is before it.</source>
        <translation>The match cannot start on %1: its last day, %2, is before it.</translation>
    </message>
</context>
<context>
    <name>karvio::TKilpSyotto</name>
    <message>
        <source>No Class</source>
        <translation>No Class</translation>
    </message>
    <message>
        <source>Add/Edit Competitor</source>
        <translation>Add/Edit Competitor</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Nationality</translation>
    </message>
    <message>
        <source>Gun</source>
        <translation>Gun</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Caliber</source>
        <translation>Caliber</translation>
    </message>
    <message>
        <source>Aggr.</source>
        <translation>Aggr.</translation>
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
        <translation>Add/Edit Results</translation>
    </message>
    <message>
        <source>Competitor</source>
        <translation>Competitor</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Competitor number</source>
        <translation>Competitor number</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Finals</source>
        <translation>Shoot-offs</translation>
    </message>
    <message>
        <source>Clear Finals</source>
        <translation>Clear shoot-offs</translation>
    </message>
    <message>
        <source>No competitor has the number %1.</source>
        <translation>No competitor has the number %1.</translation>
    </message>
    <message>
        <source>%1. Leave without storing it?</source>
        <translation>%1. Leave without storing it?</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>%1 card checked</source>
        <translation>%1 card checked</translation>
    </message>
    <message>
        <source>Checked against the paper card (Ctrl+K)</source>
        <translation>Checked against the paper card (Ctrl+K)</translation>
    </message>
    <message>
        <source>Checked against the paper card: take the tick off (Ctrl+K) to change the scores.</source>
        <translation>Checked against the paper card: take the tick off (Ctrl+K) to change the scores.</translation>
    </message>
    <message>
        <source>the %1 card of No. %2 %3</source>
        <translation>the %1 card of No. %2 %3</translation>
    </message>
    <message>
        <source>Take the tick off %1? Its scores can then be changed.</source>
        <translation>Take the tick off %1? Its scores can then be changed.</translation>
    </message>
    <message>
        <source>Checked: %1.</source>
        <translation>Checked: %1.</translation>
    </message>
    <message>
        <source>Tick taken off: %1.</source>
        <translation>Tick taken off: %1.</translation>
    </message>
    <message>
        <source>Ctrl+K ticks the card of the row being typed in.</source>
        <translation>Ctrl+K ticks the card of the row being typed in.</translation>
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
        <translation>Air Guns</translation>
    </message>
    <message>
        <source>BBP Team</source>
        <translation>BBP Team</translation>
    </message>
    <message>
        <source>SBP Team</source>
        <translation>SBP Team</translation>
    </message>
    <message>
        <source>FP Team</source>
        <translation>FP Team</translation>
    </message>
    <message>
        <source>SBR Team</source>
        <translation>SBR Team</translation>
    </message>
    <message>
        <source>BBR Team</source>
        <translation>BBR Team</translation>
    </message>
    <message>
        <source>Standing Team</source>
        <translation>Standing Team</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save Report As</source>
        <translation>Save Report As</translation>
    </message>
    <message numerus="yes">
        <source>Printing %n pages…</source>
        <translation>
            <numerusform>Printing %n page…</numerusform>
            <numerusform>Printing %n pages…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Writing %n pages to %1…</source>
        <translation>
            <numerusform>Writing %n page to %1…</numerusform>
            <numerusform>Writing %n pages to %1…</numerusform>
        </translation>
    </message>
    <message>
        <source>Printing cancelled: nothing was sent to the printer.</source>
        <translation>Printing cancelled: nothing was sent to the printer.</translation>
    </message>
    <message>
        <source>Report cancelled: %1 was not written.</source>
        <translation>Report cancelled: %1 was not written.</translation>
    </message>
    <message>
        <source>Score cards not yet checked: %1 of %2</source>
        <translation>Score cards not yet checked: %1 of %2</translation>
    </message>
    <message>
        <source>%1 of the %2 score cards are not yet checked against the paper cards. Print the lists all the same?</source>
        <translation>%1 of the %2 score cards are not yet checked against the paper cards. Print the lists all the same?</translation>
    </message>
</context>
<context>
    <name>karvio::TUusiJoukkue</name>
    <message>
        <source>New Team</source>
        <translation>New Team</translation>
    </message>
    <message>
        <source>Joukkuerekisteri täynnä!?! (Max. 100).</source>
        <translation>The team registry is full (at most 100 teams).</translation>
    </message>
    <message>
        <source>This name is already in use.</source>
        <translation>This name is already in use.</translation>
    </message>
    <message>
        <source>Name is not valid.</source>
        <translation>The name is not valid.</translation>
    </message>
</context>
<context>
    <name>karvio::TUusiKilpailija</name>
    <message>
        <source>New Competitor</source>
        <translation>New Competitor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Muodossa: Sukunimi Etunimi</source>
        <translation>As: Surname Firstname</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation>Nationality</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kilpailijarekisteri täynnä!?! (Max. 500).</source>
        <translation>The competitor registry is full (at most 500 competitors).</translation>
    </message>
    <message>
        <source>No competitor number is left: numbers go up to %1.</source>
        <translation>No competitor number is left: numbers go up to %1.</translation>
    </message>
    <message>
        <source>Name is not valid.</source>
        <translation>The name is not valid.</translation>
    </message>
    <message>
        <source>This name is already in use</source>
        <translation>This name is already in use.</translation>
    </message>
</context>
<context>
    <name>karvio::Targets</name>
    <message>
        <source>Chicken</source>
        <translation>Chicken</translation>
    </message>
    <message>
        <source>Pig</source>
        <translation>Pig</translation>
    </message>
    <message>
        <source>Turkey</source>
        <translation>Turkey</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Ram</translation>
    </message>
</context>
<context>
    <name>karvio::TeamFields</name>
    <message>
        <source>Team Name</source>
        <translation>Team Name</translation>
    </message>
    <message>
        <source>Competitor %1</source>
        <translation>Competitor %1</translation>
    </message>
    <message>
        <source>Not a registered competitor</source>
        <translation>Not a registered competitor</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a registered competitor, so the team scores nothing for this member.
Store the team anyway?</source>
        <translation>&quot;%1&quot; is not a registered competitor, so the team scores nothing for this member.
Store the team anyway?</translation>
    </message>
    <message>
        <source>These are not registered competitors, so the team scores nothing for them: %1.
Store the team anyway?</source>
        <translation>These are not registered competitors, so the team scores nothing for them: %1.
Store the team anyway?</translation>
    </message>
    <message>
        <source>Standing</source>
        <translation>Standing</translation>
    </message>
    <message>
        <source>Team Discipline</source>
        <translation>Team Discipline</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Discipline</translation>
    </message>
</context>
<context>
    <name>karvio::UploadRows</name>
    <message>
        <source>Unknown discipline group &quot;%1&quot;; the groups are FP, BBP, SBP, SBR and BBR.</source>
        <translation>Unknown discipline group &quot;%1&quot;; the groups are FP, BBP, SBP, SBR and BBR.</translation>
    </message>
</context>
<context>
    <name>karvio::Uploader</name>
    <message>
        <source>the connection settings of the &quot;Export to database&quot; window (stored in %1; KARVIO_DB_HOST, KARVIO_DB_PORT, KARVIO_DB_NAME, KARVIO_DB_USER and KARVIO_DB_PASSWORD override them)</source>
        <translation>the connection settings of the &quot;Export to database&quot; window (stored in %1; KARVIO_DB_HOST, KARVIO_DB_PORT, KARVIO_DB_NAME, KARVIO_DB_USER and KARVIO_DB_PASSWORD override them)</translation>
    </message>
    <message>
        <source>Published %1 rows at %2; the rows of this match in the results database could not be counted: %3</source>
        <translation>Published %1 rows at %2; the rows of this match in the results database could not be counted: %3</translation>
    </message>
    <message>
        <source>Published %1 rows at %2; the results database holds %3 rows of this match.</source>
        <translation>Published %1 rows at %2; the results database holds %3 rows of this match.</translation>
    </message>
    <message>
        <source>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</source>
        <translation>The MySQL driver of Qt (QMYSQL) is not available; install libqt6sql6-mysql.</translation>
    </message>
    <message>
        <source>The results database server %1 could not be reached. Check the network connection, and check %2.

%3</source>
        <translation>The results database server %1 could not be reached. Check the network connection, and check %2.

%3</translation>
    </message>
    <message>
        <source>The results database server %1 did not accept the connection. Check %2.

%3</source>
        <translation>The results database server %1 did not accept the connection. Check %2.

%3</translation>
    </message>
    <message>
        <source>Not connected to the results database.</source>
        <translation>Not connected to the results database.</translation>
    </message>
    <message>
        <source>Do not send the results again before someone has checked the results database: if the rows arrived, sending again would store every row twice.</source>
        <translation>Do not send the results again before someone has checked the results database: if the rows arrived, sending again would store every row twice.</translation>
    </message>
    <message>
        <source>The upload of %1 rows was sent, but the results database did not answer whether it saved them, and the rows could not be counted afterwards. </source>
        <translation>The upload of %1 rows was sent, but the results database did not answer whether it saved them, and the rows could not be counted afterwards. </translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, but after reconnecting all %1 rows were found there: the upload arrived. Do not send it again.</source>
        <translation>The results database did not confirm the upload, but after reconnecting all %1 rows were found there: the upload arrived. Do not send it again.</translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, and after reconnecting none of its rows were found there: nothing was saved, and the results can be sent again.

</source>
        <translation>The results database did not confirm the upload, and after reconnecting none of its rows were found there: nothing was saved, and the results can be sent again.

</translation>
    </message>
    <message>
        <source>The results database did not confirm the upload, and after reconnecting %1 of its %2 rows were found there (%3). </source>
        <translation>The results database did not confirm the upload, and after reconnecting %1 of its %2 rows were found there (%3). </translation>
    </message>
</context>
<context>
    <name>karvio::WorkProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
