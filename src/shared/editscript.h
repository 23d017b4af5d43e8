// The edits a headless client of a shared match makes, as lines of text
// (karvio-cli shared --script), each turned into an edit of the match as the
// client holds it at that moment — as an official types what the paper card
// says over what the screen shows. Competitors are named by number.
//
//   score N CODE K S T P       the four counts of a card; the total their sum
//   total N CODE X             the total alone
//   shootoff N CODE I TEXT     shoot-off score I (1..5); "-" empties it
//   club N TEXT                the club (the rest of the line)
//   name N TEXT                the name
//   register NAME | CLUB | NAT a new competitor; the server gives the number
//   team NAME | GROUP | M1 | M2 | M3
//   remove N                   the competitor's slot made free
//   place TEXT                 the place of the match
//   check N CODE               the card ticked as checked
//   uncheck N CODE             the tick taken off
//   wait MS                    a pause before the next line
//   # ...                      a comment; blank lines are skipped
#pragma once

#include "edit/matchedit.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace karvio {

class Match;

struct ScriptLine {
    int lineNumber = 0;
    QString command;
    QStringList words; // after the command, split at white space
    QString rest;      // everything after the command, trimmed
};

// Reads a script; false with "line N: why" for a line it cannot read.
bool readEditScript(const QString &text, std::vector<ScriptLine> *lines, QString *error);

// The edit a line makes of the match as it is; none with why when it makes
// none (no such competitor, an unknown discipline) or for "wait".
std::optional<MatchEdit> scriptEdit(const Match &match, const ScriptLine &line, QString *why);

// An edit in one line of plain words and hex, for logs that tests read:
//   score NUMBER CODE k,s,t,p,total,f1,f2,f3,f4,f5 -> k,s,...
//   reg NUMBER FIELD/D=HEX->HEX;...
//   competitor SLOT NUMBER HEXNAME -> NUMBER HEXNAME
//   team SLOT HEXNAME -> HEXNAME
//   info
//   check NUMBER CODE 0 -> 1
QString editLine(const MatchEdit &edit);

} // namespace karvio
