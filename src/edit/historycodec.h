// The edit history as bytes, for the recovery copy: what a restored match
// can still undo and redo, with each edit's time. Never part of the match
// files. A history that cannot be read is refused whole, with a reason.
#pragma once

#include "edit/matcheditor.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvio::historycodec {

QByteArray encode(const std::vector<HistoryEntry> &done, const std::vector<HistoryEntry> &undone);
// Empty bytes are an empty history.
bool decode(const QByteArray &bytes, std::vector<HistoryEntry> *done,
            std::vector<HistoryEntry> *undone, QString *error);

// One edit on its own, in the same form: the journal of a shared match keeps
// the edits waiting for the server this way.
QByteArray encodeEdit(const MatchEdit &edit);
bool decodeEdit(const QByteArray &bytes, MatchEdit *edit);

// The match information in the same form; a shared match keeps it so on the server.
QByteArray encodeMatchInfo(const MatchInfo &info);
bool decodeMatchInfo(const QByteArray &bytes, MatchInfo *info);

} // namespace karvio::historycodec
