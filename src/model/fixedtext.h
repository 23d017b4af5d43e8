// FixedText<Capacity>: a record text as the match files keep it, a length and
// at most Capacity Windows-1252 bytes. Storing cuts to the capacity; bytes past
// the length are always zero so that equal texts compare and write equal.
#pragma once

#include "model/codepage.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace karvio {

template <int Capacity> class FixedText
{
    static_assert(Capacity > 0 && Capacity < 256);

public:
    static constexpr int capacity() { return Capacity; }

    FixedText() = default;
    explicit FixedText(std::string_view bytes) { setBytes(bytes); }

    static FixedText fromText(QStringView text)
    {
        FixedText t;
        t.setText(text);
        return t;
    }

    int size() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    const char *data() const { return m_bytes.data(); }
    std::string_view view() const { return {m_bytes.data(), m_length}; }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), m_length); }

    // Stores the bytes, cut to the capacity.
    void setBytes(std::string_view bytes)
    {
        m_length = static_cast<unsigned char>(std::min<std::size_t>(bytes.size(), Capacity));
        // An empty view may hold a null pointer, which memcpy must not be given
        // even for no bytes.
        if (m_length > 0)
            std::memcpy(m_bytes.data(), bytes.data(), m_length);
        std::fill(m_bytes.begin() + m_length, m_bytes.end(), '\0');
    }
    void setBytes(const QByteArray &bytes)
    {
        setBytes(std::string_view(bytes.data(), bytes.size()));
    }
    template <int Other> void set(const FixedText<Other> &other) { setBytes(other.view()); }

    QString text() const { return codepage::decode(QByteArrayView(m_bytes.data(), m_length)); }
    void setText(QStringView text) { setBytes(codepage::encode(text)); }

    void clear() { setBytes(std::string_view()); }

    template <int Other> bool operator==(const FixedText<Other> &other) const
    {
        return view() == other.view();
    }
    bool operator==(std::string_view bytes) const { return view() == bytes; }

private:
    unsigned char m_length = 0;
    std::array<char, Capacity> m_bytes{};
};

} // namespace karvio
