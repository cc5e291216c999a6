#include "platform/amf/Envelope.h"

#include "platform/amf/Writer.h"

#include <QtEndian>

namespace zun::amf {

namespace {

constexpr quint16 VERSION = 3;

template <class Number>
void append(QByteArray& bytes, qsizetype number)
{
    const Number ordered = qToBigEndian(Number(number));
    bytes.append(reinterpret_cast<const char*>(&ordered), sizeof ordered);
}

void appendShortText(QByteArray& bytes, const QString& text)
{
    const QByteArray encoded = text.toUtf8();
    append<quint16>(bytes, encoded.size());
    bytes += encoded;
}

// The argument list of a call stays AMF0; only its elements switch.
void appendValue(QByteArray& bytes, const Value& value)
{
    Writer writer(bytes);
    const auto appendAmf3 = [&](const Value& element) {
        bytes += char(Marker0::SwitchToAmf3);
        writer.writeValue(element);
    };
    const Array& arguments = value.toArray();
    if (arguments.empty())
        return appendAmf3(value);
    bytes += char(Marker0::StrictArray);
    append<quint32>(bytes, std::ssize(arguments));
    std::ranges::for_each(arguments, appendAmf3);
}

void appendBody(QByteArray& bytes, const Body& body)
{
    appendShortText(bytes, body.target);
    appendShortText(bytes, body.response);
    append<quint32>(bytes, 0);
    const qsizetype start = bytes.size();
    appendValue(bytes, body.value);
    qToBigEndian(quint32(bytes.size() - start), bytes.data() + start - sizeof(quint32));
}

// Writers may leave the length before a value unknown, so it is never used.
Value readSizedValue(Reader& reader)
{
    reader.readLong();
    return reader.readEnvelopeValue();
}

void skipHeader(Reader& reader)
{
    reader.readShortText(); // its name
    reader.readByte();      // whether it must be understood
    readSizedValue(reader);
}

} // namespace

QByteArray writeEnvelope(const std::vector<Body>& bodies)
{
    QByteArray bytes;
    append<quint16>(bytes, VERSION);
    append<quint16>(bytes, 0); // headers
    append<quint16>(bytes, std::ssize(bodies));
    for (const Body& body : bodies)
        appendBody(bytes, body);
    return bytes;
}

std::vector<Body> readEnvelope(QByteArrayView bytes, const ExternalClasses& externalClasses)
{
    Reader reader(bytes, externalClasses);
    if (reader.readShort() > VERSION)
        throw FormatError("not an AMF envelope");
    for (int left = reader.readShort(); left > 0; --left)
        skipHeader(reader);
    std::vector<Body> bodies;
    for (int left = reader.readShort(); left > 0; --left)
        bodies.push_back({reader.readShortText(), reader.readShortText(), readSizedValue(reader)});
    return bodies;
}

} // namespace zun::amf
