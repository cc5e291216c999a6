// Cuts the server's bytes, however they arrive, into whole elements and binary parts.
//
//     #0000N <res ... />\n  \n  binary part
//
// The prefix counts the element's UTF-16 units, but only modulo 36^5. So it is taken as the least length, and from
// there the element runs to the first line that can end one. Each byte is looked at once.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zun {

class ReplyFramer {
public:
    ReplyFramer();

    void append(QByteArray bytes);

    // Whether a message has begun. The blanks between messages are dropped.
    bool hasMessage();

    // The next element without its prefix; nothing while its end has yet to arrive, unless no more is to come. Raises
    // an Error, and drops the bytes, when there is no prefix, when the input ends inside it (the end of a result
    // record's text, which only the AMF channel has), or when the element passes the ceiling.
    std::optional<QString> takeElement(bool inputEnded);

    // For the part that follows the element just taken.
    std::optional<QByteArray> takeBinaryPart(qint64 size);
    void skipBinaryPart(qint64 size);

private:
    // Fewer units than the prefix holds: "#" and five digits.
    bool endsInPrefix() const;
    std::optional<qsizetype> findElementEnd();
    void drop(qsizetype count);

    QByteArray m_bytes;
    qint64 m_ceiling;
    qsizetype m_scanned = 0; // of the element at the front: the bytes looked at, and the units that they hold
    qint64 m_units = 0;
    qint64 m_toSkip = 0;
};

} // namespace zun
