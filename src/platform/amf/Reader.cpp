#include "platform/amf/Reader.h"

#include "platform/amf/Markers.h"
#include "platform/amf/Messages.h"

#include <QtEndian>

#include <bit>
#include <cmath>

namespace zun::amf {

namespace {

constexpr int MAX_DEPTH = 100;
constexpr int MAX_ITEMS = 1'000'000; // one byte on the wire can cost fifty in memory

template <class Table>
const auto& referenced(const Table& table, quint32 index, const char* what)
{
    if (index >= quint64(table.size()))
        throw FormatError(std::string("invalid AMF ") + what + " reference");
    return table[index];
}

// Servers that hold text as UTF-16 encode each half of a surrogate pair by itself, which strict UTF-8 refuses.
QString decodeText(QByteArrayView bytes)
{
    QString text;
    qsizetype decoded = 0;
    for (qsizetype at = bytes.indexOf('\xED'); at >= 0 && at + 2 < bytes.size(); at = bytes.indexOf('\xED', at + 1)) {
        if ((bytes[at + 1] & 0xE0) != 0xA0 || (bytes[at + 2] & 0xC0) != 0x80)
            continue;
        text += QString::fromUtf8(bytes.sliced(decoded, at - decoded));
        text += QChar(0xD000 | (bytes[at + 1] & 0x3F) << 6 | (bytes[at + 2] & 0x3F));
        decoded = at + 3;
    }
    return text + QString::fromUtf8(bytes.sliced(decoded));
}

} // namespace

class Reader::Level {
public:
    explicit Level(Reader& reader) : m_reader(reader)
    {
        reader.countItem();
        reader.reachDepth(++reader.m_depth);
    }
    ~Level() { --m_reader.m_depth; }

private:
    Reader& m_reader;
};

Reader::Reader(QByteArrayView bytes, ExternalClasses externalClasses)
    : m_rest(bytes), m_externalClasses(std::move(externalClasses))
{}

void Reader::countItem()
{
    if (++m_items > MAX_ITEMS)
        throw FormatError("AMF data holds too many values");
}

void Reader::reachDepth(int depth)
{
    if (depth > MAX_DEPTH)
        throw FormatError("AMF data is nested too deeply");
    m_deepest = std::max(m_deepest, depth);
}

QByteArrayView Reader::take(qsizetype count)
{
    if (count > m_rest.size())
        throw FormatError("AMF data ends too early");
    return std::exchange(m_rest, m_rest.sliced(count)).first(count);
}

quint8 Reader::readByte()
{
    return take(1).front();
}

quint16 Reader::readShort()
{
    return qFromBigEndian<quint16>(take(2).data());
}

quint32 Reader::readLong()
{
    return qFromBigEndian<quint32>(take(4).data());
}

double Reader::readDouble()
{
    return std::bit_cast<double>(qFromBigEndian<quint64>(take(8).data()));
}

// Seven bits from each of up to three bytes, the high bit saying that more follow, then all eight of a fourth.
quint32 Reader::readU29()
{
    quint32 number = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 byte = readByte();
        number = number << 7 | (byte & 0x7F);
        if (byte < 0x80)
            return number;
    }
    return number << 8 | readByte();
}

QString Reader::readText(qsizetype byteCount)
{
    return decodeText(take(byteCount));
}

QString Reader::readShortText()
{
    return readText(readShort());
}

QString Reader::readString()
{
    countItem();
    const quint32 info = readU29();
    if (!(info & 1))
        return referenced(m_strings, info >> 1, "string");
    const QString text = readText(info >> 1);
    if (info >> 1)
        m_strings << text;
    return text;
}

Value Reader::readValue()
{
    const Level level(*this);
    const quint8 marker = readByte();
    switch (Marker(marker)) {
    case Marker::Undefined:
    case Marker::Null: return {};
    case Marker::False: return false;
    case Marker::True: return true;
    case Marker::Integer: return qint32(readU29() << 3) >> 3;
    case Marker::Double: return readDouble();
    case Marker::String: return readString();
    case Marker::XmlDocument:
    case Marker::Xml: return readReferable(&Reader::readXml);
    case Marker::Date: return readReferable(&Reader::readDate);
    case Marker::Array: return readReferable(&Reader::readArray);
    case Marker::Object: return readReferable(&Reader::readObject);
    case Marker::ByteArray: return readReferable(&Reader::readByteArray);
    }
    throw FormatError("unsupported AMF3 type " + std::to_string(marker));
}

// A reference to a value that is still being read gives null. Such cycles are usual in the cause of a server's fault.
Value Reader::readReferable(Value (Reader::*readInline)(quint32))
{
    const quint32 info = readU29();
    if (!(info & 1)) {
        const Referable& earlier = referenced(m_referables, info >> 1, "object");
        reachDepth(m_depth + earlier.height);
        return earlier.value;
    }
    const size_t index = m_referables.size();
    m_referables.emplace_back();
    const int deepestBefore = std::exchange(m_deepest, m_depth);
    Value value = (this->*readInline)(info >> 1);
    m_referables[index] = {value, m_deepest - m_depth};
    m_deepest = std::max(m_deepest, deepestBefore);
    return value;
}

Value Reader::readXml(quint32 byteCount)
{
    return readText(byteCount);
}

Value Reader::readDate(quint32)
{
    constexpr double LATEST_INSTANT = 8.64e15;
    const double instant = readDouble();
    return std::abs(instant) <= LATEST_INSTANT ? QDateTime::fromMSecsSinceEpoch(qint64(instant), Qt::UTC) : QDateTime();
}

Value Reader::readByteArray(quint32 byteCount)
{
    return take(byteCount).toByteArray();
}

// An array with named elements becomes an anonymous object.
Value Reader::readArray(quint32 denseCount)
{
    Object named;
    readNamedMembers(named);
    Array dense;
    for (quint32 i = 0; i < denseCount; ++i)
        dense.push_back(readValue());
    if (named.members.empty())
        return dense;
    for (quint32 i = 0; i < denseCount; ++i)
        named.members.push_back({QString::number(i), dense[i]});
    return named;
}

void Reader::readNamedMembers(Object& object)
{
    for (QString name = readString(); !name.isEmpty(); name = readString())
        object.members.push_back({name, readValue()});
}

Reader::Traits Reader::readTraits(quint32 info)
{
    if (!(info & 1))
        return referenced(m_traits, info >> 1, "traits");
    Traits traits{.className = readString(), .external = bool(info & 2), .dynamic = bool(info & 4)};
    for (quint32 left = traits.external ? 0 : info >> 3; left > 0; --left)
        traits.sealedNames << readString();
    return m_traits.emplace_back(traits);
}

Value Reader::readObject(quint32 traitsInfo)
{
    const Traits traits = readTraits(traitsInfo);
    if (traits.external)
        return readExternal(traits.className);
    Object object{traits.className};
    for (const QString& name : traits.sealedNames)
        object.members.push_back({name, readValue()});
    if (traits.dynamic)
        readNamedMembers(object);
    return object;
}

Value Reader::readExternal(const QString& className)
{
    if (std::optional<Value> standard = readStandardExternal(*this, className))
        return *standard;
    if (!m_externalClasses.contains(className))
        throw FormatError("unknown externalizable AMF class: " + className.toStdString());
    Object object{className};
    for (int left = m_externalClasses.value(className); left > 0; --left)
        object.externalForm.push_back(readValue());
    return object;
}

Value Reader::readEnvelopeValue()
{
    m_strings.clear();
    m_traits.clear();
    m_referables.clear();
    return readValue0();
}

Value Reader::readValue0()
{
    const Level level(*this);
    const quint8 marker = readByte();
    switch (Marker0(marker)) {
    case Marker0::Number: return readDouble();
    case Marker0::Boolean: return readByte() != 0;
    case Marker0::String: return readShortText();
    case Marker0::LongString: return readText(readLong());
    case Marker0::Null:
    case Marker0::Undefined: return {};
    case Marker0::StrictArray: return readArray0();
    case Marker0::EcmaArray: readLong(); return readObject0({});
    case Marker0::Object: return readObject0({});
    case Marker0::TypedObject: return readObject0(readShortText());
    case Marker0::SwitchToAmf3: return readValue();
    case Marker0::ObjectEnd: break;
    }
    throw FormatError("unsupported AMF0 type " + std::to_string(marker));
}

Value Reader::readArray0()
{
    Array elements;
    for (quint32 left = readLong(); left > 0; --left)
        elements.push_back(readValue0());
    return elements;
}

Value Reader::readObject0(const QString& className)
{
    Object object{className};
    for (QString name = readShortText(); !name.isEmpty(); name = readShortText())
        object.members.push_back({name, readValue0()});
    if (Marker0(readByte()) != Marker0::ObjectEnd)
        throw FormatError("AMF0 object has no end marker");
    return object;
}

} // namespace zun::amf
