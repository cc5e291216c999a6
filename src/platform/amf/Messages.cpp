#include "platform/amf/Messages.h"

#include "platform/amf/Reader.h"

#include <QUuid>

namespace zun::amf {

namespace {

// A short form has one section for each class in the message's ancestry. A section opens with flag bytes, of which the
// high bit announces another; each other bit that is set stands for one value. This names the values, byte by byte.
using Section = QList<QStringList>;

const Section COMMON_SECTION{{"body", "clientId", "destination", "headers", "messageId", "timestamp", "timeToLive"},
                             {"clientIdBytes", "messageIdBytes"}};
const Section ASYNC_SECTION{{"correlationId", "correlationIdBytes"}};

struct ShortForm {
    QString className;
    QList<Section> sections;
};

const QHash<QString, ShortForm> SHORT_FORMS{
    {"DSA", {"flex.messaging.messages.AsyncMessage", {COMMON_SECTION, ASYNC_SECTION}}},
    {"DSK", {ACKNOWLEDGE_MESSAGE, {COMMON_SECTION, ASYNC_SECTION, Section()}}},
    {"DSC", {COMMAND_MESSAGE, {COMMON_SECTION, ASYNC_SECTION, Section{{"operation"}}}}},
};

const QStringList WRAPPERS{"flex.messaging.io.ArrayCollection", "flex.messaging.io.ArrayList",
                           "flex.messaging.io.ObjectProxy"};

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// An id may travel as its sixteen bytes.
Member expanded(const QString& name, const Value& value)
{
    constexpr QStringView SUFFIX = u"Bytes";
    if (!name.endsWith(SUFFIX))
        return {name, value};
    return {name.chopped(SUFFIX.size()), idText(QUuid::fromRfc4122(value.toBytes()))};
}

// Values that a later version of the standard added are read and dropped.
void readSection(Reader& reader, const Section& section, Object& message)
{
    QByteArray flags;
    do {
        flags += char(reader.readByte());
    } while (flags.back() & 0x80);

    for (qsizetype byte = 0; byte < flags.size(); ++byte) {
        for (int bit = 0; bit < 7; ++bit) {
            if (!(flags.at(byte) >> bit & 1))
                continue;
            const Value value = reader.readValue();
            if (const QString name = section.value(byte).value(bit); !name.isEmpty())
                message.members.push_back(expanded(name, value));
        }
    }
}

} // namespace

QString newId()
{
    return idText(QUuid::createUuid());
}

Value makeMessage(const QString& className, std::vector<Member> members, const QString& destination,
                  const Value& clientId, Object headers, const Value& body)
{
    members.insert(members.end(), {{QStringLiteral("destination"), destination},
                                   {QStringLiteral("clientId"), clientId},
                                   {QStringLiteral("messageId"), newId()},
                                   {QStringLiteral("timestamp"), 0},
                                   {QStringLiteral("timeToLive"), 0},
                                   {QStringLiteral("headers"), std::move(headers)},
                                   {QStringLiteral("body"), body}});
    return Object{className, std::move(members)};
}

std::optional<Value> readStandardExternal(Reader& reader, const QString& className)
{
    if (WRAPPERS.contains(className))
        return reader.readValue();
    const auto form = SHORT_FORMS.constFind(className);
    if (form == SHORT_FORMS.cend())
        return std::nullopt;
    Object message{form->className};
    for (const Section& section : form->sections)
        readSection(reader, section, message);
    return Value(std::move(message));
}

} // namespace zun::amf
