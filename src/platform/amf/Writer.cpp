#include "platform/amf/Writer.h"

#include <QtEndian>

#include <bit>
#include <cmath>

namespace zun::amf {

namespace {

constexpr int U28_LIMIT = 1 << 28;

} // namespace

void Writer::writeValue(const Value& value)
{
    std::visit([this](const auto& held) { write(held); }, value.variant());
}

void Writer::write(std::monostate)
{
    writeMarker(Marker::Null);
}

void Writer::write(bool flag)
{
    writeMarker(flag ? Marker::True : Marker::False);
}

void Writer::write(double number)
{
    if (number >= -U28_LIMIT && number < U28_LIMIT && number == std::trunc(number)) {
        writeMarker(Marker::Integer);
        writeU29(quint32(qint32(number)) & 0x1FFF'FFFF);
    } else {
        writeMarker(Marker::Double);
        writeDouble(number);
    }
}

void Writer::write(const QString& text)
{
    writeMarker(Marker::String);
    writeString(text);
}

void Writer::write(const QDateTime& date)
{
    ++m_referableCount;
    writeMarker(Marker::Date);
    writeInlineCount(0);
    writeDouble(double(date.toMSecsSinceEpoch()));
}

void Writer::write(const QByteArray& bytes)
{
    ++m_referableCount;
    writeMarker(Marker::ByteArray);
    writeInlineCount(bytes.size());
    m_bytes += bytes;
}

void Writer::write(const Value::ArrayPtr& array)
{
    writeMarker(Marker::Array);
    if (writeReference(array.get()))
        return;
    writeInlineCount(std::ssize(*array));
    writeString({}); // no named elements
    for (const Value& element : *array)
        writeValue(element);
}

// An anonymous object is dynamic and names each member; an object of a class is sealed.
void Writer::write(const Value::ObjectPtr& object)
{
    writeMarker(Marker::Object);
    if (writeReference(object.get()))
        return;
    writeTraits(*object);
    const bool dynamic = object->className.isEmpty();
    for (const Value& value : object->externalForm)
        writeValue(value);
    for (const Member& member : object->members) {
        if (dynamic)
            writeString(member.name);
        writeValue(member.value);
    }
    if (dynamic)
        writeString({});
}

void Writer::writeTraits(const Object& object)
{
    constexpr quint32 INLINE_OBJECT = 1, INLINE_TRAITS = 2, EXTERNAL = 4, DYNAMIC = 8;
    const bool dynamic = object.className.isEmpty();
    QStringList names{object.className};
    if (!dynamic) {
        for (const Member& member : object.members)
            names << member.name;
    }
    if (const auto known = m_traits.constFind(names); known != m_traits.cend())
        return writeU29(*known << 2 | INLINE_OBJECT);

    m_traits.insert(names, quint32(m_traits.size()));
    const quint32 kind = dynamic ? DYNAMIC : object.externalForm.empty() ? 0 : EXTERNAL;
    writeU29(quint32(names.size() - 1) << 4 | kind | INLINE_TRAITS | INLINE_OBJECT);
    for (const QString& name : names)
        writeString(name);
}

bool Writer::writeReference(const void* composite)
{
    const auto known = m_composites.constFind(composite);
    if (known == m_composites.cend()) {
        m_composites.insert(composite, m_referableCount++);
        return false;
    }
    writeU29(*known << 1);
    return true;
}

void Writer::writeString(const QString& text)
{
    if (const auto known = m_strings.constFind(text); known != m_strings.cend())
        return writeU29(*known << 1);
    if (!text.isEmpty())
        m_strings.insert(text, quint32(m_strings.size()));
    const QByteArray encoded = text.toUtf8();
    writeInlineCount(encoded.size());
    m_bytes += encoded;
}

void Writer::writeMarker(Marker marker)
{
    m_bytes += char(marker);
}

void Writer::writeInlineCount(qsizetype count)
{
    if (count >= U28_LIMIT)
        throw FormatError("value is too large for AMF");
    writeU29(quint32(count) << 1 | 1);
}

void Writer::writeU29(quint32 number)
{
    const int lastBits = number < 1 << 21 ? 7 : 8;
    for (int shift = lastBits + 14; shift >= lastBits; shift -= 7) {
        if (number >> shift || lastBits == 8)
            m_bytes += char(number >> shift | 0x80);
    }
    m_bytes += char(number & ((1 << lastBits) - 1));
}

void Writer::writeDouble(double number)
{
    const quint64 bits = qToBigEndian(std::bit_cast<quint64>(number));
    m_bytes.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

} // namespace zun::amf
