#include "io/IOUtil.h"

#include "io/BufferBackend.h"
#include "io/ZunStream.h"
#include "run/Env.h"
#include "run/GuiServices.h"
#include "run/obj/ActualObj.h"
#include "run/sys/SysDefs.h"

namespace zun::IOUtil {
namespace {

qint64 loggedErrors = 0;

struct StdStream {
    ZunStream* (*get)();
    void (*set)(ZunStream&);
    ZunStream::Mode mode;

    // Makes the stream when it does not exist yet. Scripts cannot assign these attributes.
    TextBuffer& buffer(Env& env) const
    {
        if (!get())
            set(*make<ZunStream>(env, make<TextBuffer>(), mode));
        return dynamic_cast<TextBuffer&>(*get()->getBuffer());
    }

    void bind(Env& env, Ref<LogArea> area) const
    {
        if (area)
            buffer(env).setArea(std::move(area));
    }

    void println(const QString& text) const
    {
        if (ZunStream* stream = get())
            stream->println(text);
    }
};

constexpr StdStream STD_IN{SysDefs::getInStream, SysDefs::setInStream, ZunStream::IN_MODE};
constexpr StdStream STD_OUT{SysDefs::getOutStream, SysDefs::setOutStream, ZunStream::OUT_MODE};
constexpr StdStream STD_ERR{SysDefs::getErrStream, SysDefs::setErrStream, ZunStream::OUT_MODE};

QString describe(const std::exception& error)
{
    if (const auto* thrown = dynamic_cast<const ZunException*>(&error)) {
        const ClassObj& object = *thrown->getException();
        const QString text = object.is<ActualObj>() ? object.toString() : object.getType()->getName();
        return composeErrMessage(thrown->getLocation(), text, true);
    }
    if (const auto* thrown = dynamic_cast<const ZunThrow*>(&error))
        return composeErrMessage(thrown->getLocation(), thrown->getMessage(), !thrown->isWarning());
    return composeErrMessage({}, "Error: " + messageOf(error), true);
}

} // namespace

void setStdStreamTextAreas(Env& env, Ref<LogArea> in, Ref<LogArea> out, Ref<LogArea> err)
{
    STD_IN.bind(env, std::move(in));
    STD_OUT.bind(env, std::move(out));
    STD_ERR.bind(env, std::move(err));
}

void echoStdStreams(Env& env, Echo out, Echo err)
{
    STD_OUT.buffer(env).setEcho(std::move(out));
    STD_ERR.buffer(env).setEcho(std::move(err));
}

void log(const QString& text)
{
    STD_OUT.println(text);
}

void logErr(const QString& text)
{
    ++loggedErrors;
    STD_ERR.println(text);
}

qint64 countLoggedErrors()
{
    return loggedErrors;
}

void logErrGen(const std::exception& error, const QString& prefix)
{
    logErr(prefix + messageOf(error));
}

void alert(const QString& text)
{
    if (ErrorDisplay* display = Service<ErrorDisplay>::get())
        display->alert(text);
}

QString composeErrMessage(Location location, const QString& message, bool isError)
{
    return location.toString() + (isError ? "ERROR: " : "WARNING: ") + message;
}

void handleError(Env* env, const std::exception& error)
{
    logErr(describe(error));
    if (env)
        logErr(env->getZunStackTrace());
}

} // namespace zun::IOUtil
