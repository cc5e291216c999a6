#include "io/BufferBackend.h"

#include "misc/Errors.h"

namespace zun {

void BufferBackend::setString(QString text)
{
    m_text = std::move(text);
    m_readPos = 0;
}

void BufferBackend::skip(qint64 count)
{
    m_readPos = movedBy(m_readPos, count);
}

void BufferBackend::printBin(const QByteArray&)
{
    throw Error("printBin() called on buffer stream");
}

QString TextBuffer::getString() const
{
    return m_area ? m_area->text() : BufferBackend::getString();
}

void TextBuffer::setString(QString text)
{
    if (m_area)
        m_area->setText(std::exchange(text, {}));
    BufferBackend::setString(std::move(text));
}

void TextBuffer::print(const QString& text)
{
    if (m_echo)
        m_echo(text);
    if (m_area)
        m_area->append(text);
    else
        BufferBackend::print(text);
}

} // namespace zun
