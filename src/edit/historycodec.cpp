// The history's byte form: a versioned QDataStream of tagged edits; whole
// records in the layout of the match files.
#include "edit/historycodec.h"

#include "edit/overloaded.h"
#include "model/recordcodec.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <array>

namespace karvio::historycodec {

namespace {

// Gives the codec's messages their own translation context, so that tr() can be called from these
// free functions.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::HistoryCodec)
};

constexpr quint32 Magic = 0x4B525648; // "KRVH"
// Written after the magic in a whole history, and first in a single edit or in match information.
// A reader refuses any other value, so a change of layout needs a new number.
constexpr quint16 Version = 1;
// Far above any match day's typing; a larger count comes from damage.
constexpr quint32 MaxEntries = 10'000'000;

// Each edit is written as one of these bytes and then its fields. The values run 1 to 6 in the
// order listed, so a new kind of edit has to go at the end or the stored tags would name other
// kinds.
enum class Tag : quint8 { Score = 1, Registration, Competitor, Team, MatchInformation, CardCheck };

// A competitor reference is written as slot, number and the raw bytes of the name, and get reads
// them back in that order.
void put(QDataStream &out, const CompetitorRef &ref)
{
    out << qint32(ref.slot) << ref.number << ref.name.bytes();
}

// The slot is read into a qint32 because that is the width it was written with, and only then
// assigned to the reference.
void get(QDataStream &in, CompetitorRef &ref)
{
    qint32 slot = 0;
    QByteArray name;
    in >> slot >> ref.number >> name;
    ref.slot = slot;
    ref.name.setBytes(name);
}

// Every count, then the total, then each shoot-off score, with no lengths written. The reader
// walks arrays of the same sizes, so changing an array size changes the byte form.
void put(QDataStream &out, const DisciplineScores &s)
{
    for (const qint32 count : s.counts)
        out << count;
    out << s.total;
    for (const auto &score : s.shootOffs)
        out << score.bytes();
}

void get(QDataStream &in, DisciplineScores &s)
{
    for (qint32 &count : s.counts)
        in >> count;
    in >> s.total;
    for (auto &score : s.shootOffs) {
        QByteArray bytes;
        in >> bytes;
        score.setBytes(bytes);
    }
}

// Writes the competitor as its fixed-size record bytes, raw and without a length, through the same
// codec that the match files use.
void put(QDataStream &out, const TKilpailija &record)
{
    std::array<char, TKilpailija::RecordSize> bytes{};
    recordcodec::write(record, bytes);
    out.writeRawData(bytes.data(), bytes.size());
}

// Returns a shared record so that it can go straight into a CompetitorEdit. On a short read it
// sets ReadPastEnd, which the callers' status checks turn into a refusal, and it still returns an
// empty record rather than a null pointer.
std::shared_ptr<const TKilpailija> getCompetitor(QDataStream &in)
{
    std::array<char, TKilpailija::RecordSize> bytes{};
    if (in.readRawData(bytes.data(), bytes.size()) != int(bytes.size())) {
        in.setStatus(QDataStream::ReadPastEnd);
        return std::make_shared<const TKilpailija>();
    }
    return std::make_shared<const TKilpailija>(recordcodec::readCompetitor(bytes));
}

void put(QDataStream &out, const TJoukkue &record)
{
    std::array<char, TJoukkue::RecordSize> bytes{};
    recordcodec::write(record, bytes);
    out.writeRawData(bytes.data(), bytes.size());
}

// Does what getCompetitor does, for a team record, and returns the record by value.
TJoukkue getTeam(QDataStream &in)
{
    std::array<char, TJoukkue::RecordSize> bytes{};
    if (in.readRawData(bytes.data(), bytes.size()) != int(bytes.size())) {
        in.setStatus(QDataStream::ReadPastEnd);
        return {};
    }
    return recordcodec::readTeam(bytes);
}

// Writes the text and date fields first, then the enabled flag and shot count of each group in
// turn. get must read them in exactly this order.
void put(QDataStream &out, const MatchInfo &info)
{
    out << info.KilpSeura << info.KilpPaikka << info.Alkupvm << info.LoppuPvm << info.KilpPvm
        << info.KilpJohtaja << info.Taso << info.Ennatyskelpoinen;
    for (std::size_t g = 0; g < info.Kaytossa.size(); ++g)
        out << info.Kaytossa[g] << info.Laukaukset[g];
}

void get(QDataStream &in, MatchInfo &info)
{
    in >> info.KilpSeura >> info.KilpPaikka >> info.Alkupvm >> info.LoppuPvm >> info.KilpPvm >>
        info.KilpJohtaja >> info.Taso >> info.Ennatyskelpoinen;
    for (std::size_t g = 0; g < info.Kaytossa.size(); ++g)
        in >> info.Kaytossa[g] >> info.Laukaukset[g];
}

// Writes the tag byte and then the fields of whichever alternative the edit holds. Each branch has
// a matching case in get below, and the two must keep the same field order.
void put(QDataStream &out, const MatchEdit &edit)
{
    std::visit(Overloaded{
                   [&out](const ScoreEdit &e) {
                       out << quint8(Tag::Score);
                       put(out, e.competitor);
                       out << qint32(e.discipline);
                       put(out, e.before);
                       put(out, e.after);
                   },
                   [&out](const RegistrationEdit &e) {
                       out << quint8(Tag::Registration);
                       put(out, e.competitor);
                       // The count goes before the changes so that the reader knows how many
                       // follow.
                       out << quint32(e.changes.size());
                       for (const RegistrationChange &c : e.changes)
                           out << quint8(c.field) << qint32(c.discipline) << c.before << c.after;
                   },
                   [&out](const CompetitorEdit &e) {
                       out << quint8(Tag::Competitor) << qint32(e.slot);
                       // The records are dereferenced, so a CompetitorEdit reaching this point
                       // must hold both of its pointers.
                       put(out, *e.before);
                       put(out, *e.after);
                       out << e.counterBefore << e.counterAfter;
                   },
                   [&out](const TeamEdit &e) {
                       out << quint8(Tag::Team) << qint32(e.slot);
                       put(out, e.before);
                       put(out, e.after);
                       out << e.counterBefore << e.counterAfter;
                   },
                   [&out](const MatchInfoEdit &e) {
                       out << quint8(Tag::MatchInformation);
                       put(out, e.before);
                       put(out, e.after);
                   },
                   [&out](const CardCheckEdit &e) {
                       out << quint8(Tag::CardCheck);
                       put(out, e.competitor);
                       out << qint32(e.discipline) << e.before << e.after;
                       put(out, e.scores);
                   },
               },
               edit);
}

// Returns false for an unknown tag or for a registration change that cannot be valid. A short read
// is not caught here: it is left in the stream status for the caller to test.
bool get(QDataStream &in, MatchEdit *edit)
{
    quint8 tag = 0;
    in >> tag;
    switch (Tag(tag)) {
    case Tag::Score: {
        ScoreEdit e;
        get(in, e.competitor);
        // Read at the written width and then assigned to the edit's discipline.
        qint32 d = 0;
        in >> d;
        e.discipline = d;
        get(in, e.before);
        get(in, e.after);
        *edit = std::move(e);
        return true;
    }
    case Tag::Registration: {
        RegistrationEdit e;
        get(in, e.competitor);
        quint32 count = 0;
        in >> count;
        // A competitor has fewer fields than this.
        if (count > 100)
            return false;
        // The loop stops once the stream has failed, so a truncated change list ends early. The
        // failed status then reaches the caller.
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            quint8 field = 0;
            qint32 d = 0;
            RegistrationChange c;
            in >> field >> d >> c.before >> c.after;
            // A field byte beyond the last RegistrationField value does not name any field and is
            // refused.
            if (field > quint8(RegistrationField::SBPProduction))
                return false;
            c.field = RegistrationField(field);
            c.discipline = d;
            e.changes.push_back(std::move(c));
        }
        *edit = std::move(e);
        return true;
    }
    case Tag::Competitor: {
        CompetitorEdit e;
        qint32 slot = 0;
        in >> slot;
        e.slot = slot;
        e.before = getCompetitor(in);
        e.after = getCompetitor(in);
        in >> e.counterBefore >> e.counterAfter;
        *edit = std::move(e);
        return true;
    }
    case Tag::Team: {
        TeamEdit e;
        qint32 slot = 0;
        in >> slot;
        e.slot = slot;
        e.before = getTeam(in);
        e.after = getTeam(in);
        in >> e.counterBefore >> e.counterAfter;
        *edit = std::move(e);
        return true;
    }
    case Tag::MatchInformation: {
        MatchInfoEdit e;
        get(in, e.before);
        get(in, e.after);
        *edit = std::move(e);
        return true;
    }
    case Tag::CardCheck: {
        CardCheckEdit e;
        get(in, e.competitor);
        qint32 d = 0;
        in >> d >> e.before >> e.after;
        e.discipline = d;
        get(in, e.scores);
        *edit = std::move(e);
        return true;
    }
    }
    // Reached for any tag outside 1 to 6, a zero byte included.
    return false;
}

// Writes a count, then the time and the tagged edit of each entry.
void putEntries(QDataStream &out, const std::vector<HistoryEntry> &entries)
{
    out << quint32(entries.size());
    for (const HistoryEntry &entry : entries) {
        out << entry.time;
        put(out, entry.edit);
    }
}

bool getEntries(QDataStream &in, std::vector<HistoryEntry> *entries)
{
    quint32 count = 0;
    in >> count;
    // The count is refused before any entry is read, so that a damaged count in the billions does
    // not start a long loop over garbage.
    if (in.status() != QDataStream::Ok || count > MaxEntries)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        HistoryEntry entry;
        in >> entry.time;
        // Stops at the first entry that fails, leaving the entries read so far in the vector;
        // decode clears both vectors when that happens.
        if (!get(in, &entry.edit) || in.status() != QDataStream::Ok)
            return false;
        entries->push_back(std::move(entry));
    }
    return true;
}

} // namespace

// Writes the magic and version once, then the done list, then the undone list, each as a count
// followed by its entries.
QByteArray encode(const std::vector<HistoryEntry> &done, const std::vector<HistoryEntry> &undone)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the stream format so that the encoders and decoders here agree on how Qt types are
    // written.
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << Version;
    putEntries(out, done);
    putEntries(out, undone);
    return bytes;
}

// A single edit carries the version but no magic and no time.
QByteArray encodeEdit(const MatchEdit &edit)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Version;
    put(out, edit);
    return bytes;
}

bool decodeEdit(const QByteArray &bytes, MatchEdit *edit)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint16 version = 0;
    in >> version;
    MatchEdit read;
    // Accepts only a matching version, an edit read in full and no bytes left over. The caller's
    // edit is written only when all of these hold.
    if (in.status() != QDataStream::Ok || version != Version || !get(in, &read) ||
        in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *edit = std::move(read);
    return true;
}

QByteArray encodeMatchInfo(const MatchInfo &info)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Version;
    put(out, info);
    return bytes;
}

// The fields are read before the version is tested. A wrong version, a failed read or leftover
// bytes all refuse, and the caller's info is left untouched on any refusal.
bool decodeMatchInfo(const QByteArray &bytes, MatchInfo *info)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint16 version = 0;
    in >> version;
    MatchInfo read;
    get(in, read);
    if (in.status() != QDataStream::Ok || version != Version || !in.atEnd())
        return false;
    *info = std::move(read);
    return true;
}

// Both vectors are cleared first, so on return they hold either the whole history or nothing.
bool decode(const QByteArray &bytes, std::vector<HistoryEntry> *done,
            std::vector<HistoryEntry> *undone, QString *error)
{
    done->clear();
    undone->clear();
    if (bytes.isEmpty())
        return true;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // The checks short-circuit: the entries are read only once magic and version have passed, and
    // the undone list only after the done list. The last test refuses trailing bytes.
    const bool read = in.status() == QDataStream::Ok && magic == Magic && version == Version &&
                      getEntries(in, done) && getEntries(in, undone) &&
                      in.status() == QDataStream::Ok && in.atEnd();
    if (!read) {
        done->clear();
        undone->clear();
        // The error is optional and is written only on refusal.
        if (error)
            *error = Texts::tr("The edit history cannot be read.");
        return false;
    }
    return true;
}

} // namespace karvio::historycodec
