// TextLineReader: reads the match information file the way it has always been
// read — whole lines as text, integers after any blanks and line ends, and
// nothing but empty texts and zeros past the end of the file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace karvio {

class TextLineReader
{
public:
    explicit TextLineReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // 1-based number of the line the next read starts on; past the end of
    // the file each read counts one more line.
    int lineNumber() const { return m_line; }
    // The line of the first read that found the end of the file instead of
    // its line (an integer read counts from the line it started on); 0 while
    // every read has found its line.
    int firstMissingLine() const { return m_firstMissingLine; }

    // The rest of the current line (Windows-1252), consuming its line end.
    // Past the end of the file: an empty text.
    QString readLine();
    // Skips blanks and line ends, reads a decimal integer and skips the rest
    // of its line. Past the end of the file: 0. Nothing or a malformed or
    // out-of-range number where the integer should be: nullopt.
    std::optional<qint32> readInt();

    // A line of a file as an error message may quote it: at most maxLength
    // characters, every control character shown as '?', and "..." where the
    // line was cut.
    static QString excerpt(const QString &line, qsizetype maxLength = 40);

private:
    void skipLineEnd();
    void noteMissing(int line);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_firstMissingLine = 0;
};

} // namespace karvio
