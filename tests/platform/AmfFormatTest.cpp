/*
 * Pins the AMF3 encoding byte by byte and checks how the reader treats foreign, damaged and
 * hostile input. Single values go through two hex helpers, each call with a new reader or writer,
 * so reference tables start empty. Whole envelopes come from fixture files. Whatever the reader
 * rejects must surface as a FormatError.
 */
#include "platform/amf/Envelope.h"
#include "platform/amf/Messages.h"
#include "platform/amf/Writer.h"

#include "support/TestSupport.h"

#include <gmock/gmock.h>

namespace zun::amf {

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

QString hexOf(const Value& value)
{
    QByteArray bytes;
    Writer(bytes).writeValue(value);
    return bytes.toHex(' ');
}

// Spaces in the hex are skipped. The map makes "R" an externalizable class whose body is read as
// two values, such as "t" and null in the table below.
Value fromHex(const QByteArray& hex)
{
    return Reader(QByteArray::fromHex(hex), {{"R", 2}}).readValue();
}

QByteArray fixture(const QString& name)
{
    return test::readFile(test::sourcePath("tests/fixtures/amf/" + name));
}

} // namespace

TEST(AmfFormat, ValuesHaveTheirStandardBytes)
{
    const Value shared = Array{true};
    // Integers go out in groups of seven bits, so 0x80 becomes 81 00; a fourth byte carries eight
    // bits, and beyond 29 signed bits a double takes over. Repeats become references: in the array
    // with the shared element, the outer array is 0, the byte array 1 and the shared array 2, so
    // its second use is 09 04, the index shifted left by one. The empty string is always 01 and
    // takes no place in the table.
    const std::pair<Value, const char*> cases[]{
        {{}, "01"},
        {false, "02"},
        {0x7F, "04 7f"},
        {0x80, "04 81 00"},
        {0x4000, "04 81 80 00"},
        {0x1F'FFFF, "04 ff ff 7f"},
        {0x20'0000, "04 80 c0 80 00"},
        {0x0FFF'FFFF, "04 bf ff ff ff"},
        {-1, "04 ff ff ff ff"},
        {-0x1000'0000, "04 c0 80 80 00"},
        {0x1000'0000, "05 41 b0 00 00 00 00 00 00"},
        {0.5, "05 3f e0 00 00 00 00 00 00"},
        {"é", "06 05 c3 a9"},
        {QDateTime::fromMSecsSinceEpoch(2), "08 01 40 00 00 00 00 00 00 00"},
        {Array{"", "a", "", "a"}, "09 09 01 06 01 06 03 61 06 01 06 00"},
        {Array{QByteArray("x"), shared, shared}, "09 07 01 0c 03 78 09 03 01 03 09 04"},
        {Object{.members = {{"a", 1}}}, "0a 0b 01 03 61 04 01 01"},
        {Array{Object{"P", {{"x", 1}}}, Object{"P", {{"x", "x"}}}}, "09 05 01 0a 13 03 50 03 78 04 01 0a 01 06 02"},
        {Object{.className = "R", .externalForm = {"t", {}}}, "0a 07 03 52 06 03 74 01"},
    };
    for (const auto& [value, hex] : cases) {
        EXPECT_EQ(hexOf(value), hex);
        // Reading and writing again has to give the same bytes, which tests the reader without
        // comparing values directly.
        EXPECT_EQ(hexOf(fromHex(hex)), hex);
    }
}

TEST(AmfFormat, ReadsFormsThatOnlyServersWrite)
{
    // The emoji arrives as two surrogates of three bytes each, which strict UTF-8 forbids; they
    // must be joined into one character.
    EXPECT_EQ(fromHex("06 11 61 eda0bd edb880 62").toString(), "a😀b");
    // This array has a named entry "k" before its one dense element, which is then found under the
    // name "0".
    EXPECT_EQ(fromHex("09 03 03 6b 03 01 04 07")[u"0"].toNumber(), 7);
    const QByteArray wrapper = QByteArray("flex.messaging.io.ArrayCollection").toHex();
    // The collection wrapper is dropped and only the array inside it remains.
    EXPECT_EQ(hexOf(fromHex("0a 07 43" + wrapper + "09 03 01 03")), "09 03 01 03");
}

TEST(AmfFormat, ReadsAShortAcknowledgement)
{
    const std::vector<Body> bodies = readEnvelope(fixture("short-ack.amf"), {});
    ASSERT_EQ(bodies.size(), 1u);
    const Value& message = bodies[0].value;
    EXPECT_EQ(bodies[0].target, "/1/onResult");
    EXPECT_EQ(message.toObject().className, ACKNOWLEDGE_MESSAGE);
    EXPECT_EQ(message[u"headers"][u"DSId"].toString(), "5E0A-CLIENT");
    EXPECT_EQ(message[u"clientId"].toString(), "A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF");
    EXPECT_EQ(message[u"correlationId"].toString(), "20212223-2425-2627-2829-2A2B2C2D2E2F");
}

TEST(AmfFormat, ReadsAFaultWhoseCauseIsItself)
{
    const Value message = readEnvelope(fixture("fault.amf"), {}).at(0).value;
    EXPECT_EQ(message[u"faultString"].toString(), "No such session");
    // The cause refers back to the object that holds it. It is read as null, so the value does not
    // contain itself.
    EXPECT_TRUE(message[u"rootCause"][u"cause"].isNull());
}

TEST(AmfFormat, RefusesHostileValues)
{
    QByteArray chain = "09 83 7f 01 09 01 01"; // flat on the wire, but each array holds the one before
    // Each pass adds an array whose one element refers to the array before it. The outer array is
    // object 0 and the empty one object 1, so pass 1 writes 80 02, which is index 1. The two bytes
    // hold the index shifted left by one: pass 64 writes 81 00.
    for (int index = 1; index < 255; ++index)
        chain += QString::asprintf("09 03 01 09 %02x %02x", 0x80 | index >> 6, index << 1 & 0x7F).toLatin1();

    // The huge length and count must fail for lack of data, and the last case supplies enough real
    // values to reach the limit on their number.
    const std::pair<QByteArray, const char*> cases[]{
        {"06 ff ff ff ff 61", "ends too early"},
        {"09 ff ff ff ff 01 01", "ends too early"},
        {"06 00", "invalid AMF string reference"},
        {"0a 00", "invalid AMF object reference"},
        {"0a 01", "invalid AMF traits reference"},
        {"0a 07 03 58", "unknown externalizable AMF class: X"},
        {"20", "unsupported AMF3 type 32"},
        {QByteArray("09 03 01").repeated(100'000), "nested too deeply"},
        {chain, "nested too deeply"},
        {"09 ff ff ff ff 01" + QByteArray("01").repeated(1'100'000), "too many values"},
    };
    for (const auto& [hex, complaint] : cases)
        EXPECT_THAT([&] { fromHex(hex); }, ThrowsMessage<FormatError>(HasSubstr(complaint)));
}

TEST(AmfFormat, SurvivesEveryCutAndEveryChangedByte)
{
    for (const char* name : {"hello.amf", "short-ack.amf", "fault.amf"}) {
        const QByteArray envelope = fixture(name);
        const ExternalClasses records{{"zun.io.BlazeRequest", 2}};
        EXPECT_EQ(readEnvelope(envelope, records).size(), 1u);
        for (qsizetype at = 0; at < envelope.size(); ++at) {
            EXPECT_THROW(readEnvelope(envelope.first(at), records), FormatError);
            for (const char byte : {'\x00', '\x08', '\x0A', '\x7F', '\xFF'}) {
                // A changed byte may still leave a valid envelope, so both outcomes are fine;
                // another kind of exception would fail the test.
                try {
                    // The copy keeps changes from adding up, and the explicit length lets a zero
                    // byte through.
                    readEnvelope(QByteArray(envelope).replace(at, 1, &byte, 1), records);
                } catch (const FormatError&) {
                }
            }
        }
    }
}

} // namespace zun::amf
