/*
 * Describes errors as text and fills in script exception objects. messageOf() tells the runtime's
 * own errors from foreign ones, and both textOf() and the wrapping ZunThrow constructor build on
 * it. A script exception keeps its message and location in the leading slots of its ClassObj,
 * written through store().
 */
#include "misc/Errors.h"

#include "parse/node/value/NativeNode.h"
#include "parse/node/value/StrNode.h"
#include "run/obj/ActualObj.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

// These values index slots(), so their order must match the slots of the exception's class.
enum ExceptionSlot { MESSAGE_SLOT, LOCATION_SLOT };

void store(ClassObj& exception, ExceptionSlot slot, Value value)
{
    // An object with too few slots is left unchanged.
    if (slot < std::ssize(exception.slots()))
        exception.slots()[slot] = std::move(value);
}

} // namespace

void ZunException::noteLocation(ClassObj& exception, Location location)
{
    if (location.isGiven() && exception.getKlass()->getName() == u"Exception")
        store(exception, LOCATION_SLOT, make<HostValue<Location>>("Location", location));
}

const char* Error::what() const noexcept
{
    // The member owns the bytes: the pointer lasts until the next what() or the end of this error.
    m_utf8 = m_message.toUtf8();
    return m_utf8.constData();
}

QString messageOf(const std::exception& error)
{
    const auto* own = dynamic_cast<const Error*>(&error);
    return own ? own->getMessage() : QString::fromUtf8(error.what());
}

QString textOf(const std::exception& error)
{
    const QString message = messageOf(error);
    return message.isEmpty() ? "Error" : "Error: " + message;
}

ZunThrow::ZunThrow(Location location, const std::exception& cause) : ZunThrow(location, messageOf(cause))
{
    if (const auto* thrown = dynamic_cast<const ZunThrow*>(&cause); thrown && !location.isGiven())
        m_location = thrown->m_location;
}

ZunThrow ZunThrow::warning(Location location, QString message)
{
    ZunThrow warning(location, std::move(message));
    warning.m_warning = true;
    return warning;
}

ZunException::ZunException(Env&, Location location, Ref<ClassObj> exception)
    : ZunThrow(location, QString()), m_exception(std::move(exception))
{
    // Reads the member because the parameter has been moved from; the exception must not be null.
    noteLocation(*m_exception, location);
}

Ref<ClassObj> ZunException::createClassObj(Env& env, Location location, const QString& message)
{
    Ref<ClassObj> exception = ActualObj::create(env, *SysDefs::exceptionClass());
    store(*exception, MESSAGE_SLOT, make<StrNode>(message));
    noteLocation(*exception, location);
    return exception;
}

} // namespace zun
