/*
 * Buffers incoming bytes and cuts elements and binary parts off the front. An element's end is
 * searched for from where the last search stopped, and whatever removes bytes from the front
 * resets that position. Binary parts are taken or skipped by size after their element, and a skip
 * may reach into bytes that have yet to arrive.
 */
#include "io/server/ReplyFramer.h"

#include "Settings.h"
#include "misc/Ascii.h"
#include "misc/Errors.h"
#include "parse/node/message/ReqRespNode.h"

namespace zun {

namespace {

constexpr qsizetype PREFIX_SIZE = ReqRespNode::SIZE_DIM;

// The newline that the sender adds behind each element.
constexpr qsizetype SEPARATOR_SIZE = 1;

// A continuation byte adds none, and the first of four bytes stands for a surrogate pair.
int unitsOf(quint8 byte)
{
    // `a` gives 1. The two bytes C3 A9 give 1 + 0, and the four bytes F0 9F 98 80 give 2 + 0 + 0 +
    // 0.
    return ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
}

} // namespace

ReplyFramer::ReplyFramer() : m_ceiling(Settings::inflationCeiling()) {}

void ReplyFramer::append(QByteArray bytes)
{
    const qint64 skipped = std::min<qint64>(m_toSkip, bytes.size());
    m_toSkip -= skipped;
    m_bytes += bytes.remove(0, skipped);
}

void ReplyFramer::drop(qsizetype count)
{
    if (count >= m_bytes.size())
        m_bytes.clear(); // also gives back the room that a large reply took
    else
        m_bytes.remove(0, count);
    m_scanned = 0;
    m_units = 0;
}

bool ReplyFramer::hasMessage()
{
    // drop() is called only if there are blanks, since even drop(0) would reset the search
    // position.
    if (const qsizetype blanks =
            std::find_if_not(m_bytes.cbegin(), m_bytes.cend(), Ascii::isWhitespace) - m_bytes.cbegin())
        drop(blanks);
    return !m_bytes.isEmpty();
}

std::optional<QString> ReplyFramer::takeElement(bool inputEnded)
{
    if (!hasMessage())
        return std::nullopt;
    if (!m_bytes.startsWith(ReqRespNode::SIZE_PREFIX)) {
        // Skipping to the next prefix lets the following call start on a fresh element after the
        // error.
        const qsizetype nextPrefix = m_bytes.indexOf(ReqRespNode::SIZE_PREFIX);
        drop(nextPrefix < 0 ? m_bytes.size() : nextPrefix);
        throw Error("MESSAGE HAD NO SIZE PREFIX");
    }
    const std::optional found = findElementEnd();
    if (!found && inputEnded && endsInPrefix()) {
        drop(m_bytes.size());
        throw Error("attempt to read beyond end of BlazeResult text part");
    }
    // With no end in sight all the held bytes count, so an element that is too large is refused
    // while it is still arriving.
    const qsizetype end = found.value_or(m_bytes.size());
    if (end > m_ceiling) {
        drop(end);
        throw Error("the server's reply is too large");
    }
    if (!found && !inputEnded)
        return std::nullopt;
    const qsizetype start = std::min(end, PREFIX_SIZE);
    QString element = QString::fromUtf8(m_bytes.constData() + start, end - start);
    drop(end);
    return element;
}

bool ReplyFramer::endsInPrefix() const
{
    qint64 units = 0;
    // Counts units, not bytes: `#00é` has 5 bytes but 4 units, and so ends inside the prefix.
    for (qsizetype at = 0; at < m_bytes.size() && units < PREFIX_SIZE; ++at)
        units += unitsOf(m_bytes[at]);
    return units < PREFIX_SIZE;
}

std::optional<qsizetype> ReplyFramer::findElementEnd()
{
    const QByteArrayView bytes = m_bytes;
    if (bytes.size() < PREFIX_SIZE)
        return std::nullopt;
    const qint64 leastUnits = bytes.sliced(1, PREFIX_SIZE - 1).toLongLong(nullptr, ReqRespNode::SIZE_BASE);

    qint64 units = m_units;
    for (qsizetype at = std::max(m_scanned, PREFIX_SIZE); at < bytes.size(); ++at) {
        units += unitsOf(bytes[at]);
        if (units < leastUnits || bytes[at] != '\n')
            continue;
        const QByteArrayView before = bytes.first(at);
        // For `#00007<res/>` and two newlines, the first newline is unit 7 and follows `/>`, so it
        // ends the element. The second one stays in front as the separator. With `#00005oops` and
        // two newlines, the first ends nothing; at the second, 6 units equal 5 + 1, and the cut
        // falls before it.
        if (before.endsWith("/>") || before.endsWith("</res>"))
            return at + 1;
        if (units == leastUnits + SEPARATOR_SIZE && before.endsWith('\n')) // malformed, but framed as announced
            return at;
    }
    m_units = units;
    m_scanned = bytes.size();
    return std::nullopt;
}

std::optional<QByteArray> ReplyFramer::takeBinaryPart(qint64 size)
{
    if (size == 0)
        return QByteArray();
    if (m_bytes.size() < SEPARATOR_SIZE + size)
        return std::nullopt;
    QByteArray part = m_bytes.sliced(SEPARATOR_SIZE, size);
    drop(SEPARATOR_SIZE + size);
    return part;
}

void ReplyFramer::skipBinaryPart(qint64 size)
{
    if (size <= 0)
        return;
    // Computed before drop() changes the size. For a part of 10 bytes with 4 held, 11 must go, so
    // append() discards the next 7.
    m_toSkip = std::max<qint64>(0, SEPARATOR_SIZE + size - m_bytes.size());
    drop(SEPARATOR_SIZE + size);
}

} // namespace zun
