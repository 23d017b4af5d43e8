#include "model/textlinereader.h"

#include "model/codepage.h"

namespace karvio {

namespace {
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

void TextLineReader::skipLineEnd()
{
    // Past the end every read still takes one (empty) line, so that an error
    // names the line that is missing rather than the last one present.
    if (!atEnd()) {
        const char c = m_bytes[m_pos++];
        if (c == '\r' && !atEnd() && m_bytes[m_pos] == '\n')
            ++m_pos;
    }
    ++m_line;
}

void TextLineReader::noteMissing(int line)
{
    if (m_firstMissingLine == 0)
        m_firstMissingLine = line;
}

QString TextLineReader::readLine()
{
    if (atEnd())
        noteMissing(m_line);
    const qsizetype start = m_pos;
    while (!atEnd() && !isLineEnd(m_bytes[m_pos]))
        ++m_pos;
    const QString text = codepage::decode(QByteArrayView(m_bytes).sliced(start, m_pos - start));
    skipLineEnd();
    return text;
}

std::optional<qint32> TextLineReader::readInt()
{
    const int firstLine = m_line;
    while (!atEnd() && isBlank(m_bytes[m_pos])) {
        if (isLineEnd(m_bytes[m_pos]))
            skipLineEnd();
        else
            ++m_pos;
    }
    if (atEnd()) {
        noteMissing(firstLine);
        skipLineEnd();
        return 0;
    }
    const qsizetype start = m_pos;
    while (!atEnd() && !isBlank(m_bytes[m_pos]))
        ++m_pos;
    const QByteArrayView token = QByteArrayView(m_bytes).sliced(start, m_pos - start);
    bool ok = false;
    const int value = token.toInt(&ok, 10);
    // The rest of the line is not read.
    while (!atEnd() && !isLineEnd(m_bytes[m_pos]))
        ++m_pos;
    skipLineEnd();
    if (!ok)
        return std::nullopt;
    return value;
}

QString TextLineReader::excerpt(const QString &line, qsizetype maxLength)
{
    QString out = line.left(maxLength);
    // Keep a surrogate pair whole or drop it.
    if (out.size() < line.size() && !out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    for (QChar &c : out) {
        // Terminal escapes, line breaks and the C1 controls of Unicode alike.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    if (out.size() < line.size())
        out += QLatin1StringView("...");
    return out;
}

} // namespace karvio
