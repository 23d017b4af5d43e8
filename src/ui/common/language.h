// The language the windows speak: which one is chosen, and the translators
// that make the windows speak it. The texts written in the code are the
// untranslated source texts; Finnish and English come from the translation
// files built into the program (translations/karvio_*.ts).
#pragma once

#include <QString>
#include <QStringList>

namespace karvio {

namespace language {

// The codes the program knows: "fi" and "en" have a translation; "C" shows
// the source texts as the code writes them.
inline const QString Finnish = QStringLiteral("fi");
inline const QString English = QStringLiteral("en");
inline const QString Untranslated = QStringLiteral("C");

// The translated languages, in the order the settings menu offers them.
QStringList translated();

// The choice kept in the program settings: "fi", "en", or empty for the
// system's language.
QString storedChoice();
void storeChoice(const QString &code);

// The system's language as far as the program speaks it: Finnish when the
// user's languages name Finnish before English, otherwise English.
QString systemLanguage(const QStringList &uiLanguages);

// The language of this run: KARVIO_LANG when set (fi, en or C; for tests and
// screenshots), else the stored choice, else the system's.
QString current();

// Makes the application speak `code` ("fi", "en" or "C"): the program's
// translation and Qt's own for its standard dialogs, replacing any installed
// before. False when a translation of a known language cannot be loaded (the
// source texts show then).
bool install(const QString &code);

// The language `install` last put in place ("C" before any).
QString installed();

} // namespace language

} // namespace karvio
