/*
 * Turns the answer to a request into its effects on the script side. A good reply is analyzed,
 * updates the receiver and then reaches either the waiting statement or the completion handler. A
 * compressed body is first unpacked and parsed, and then takes the same path. Failures go to the
 * statement's error handling or to the handlers `refused` and `failed`. The closing steps run even
 * when an earlier one throws.
 */
#include "io/server/Replies.h"

#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "platform/archive/Compression.h"
#include "run/Env.h"
#include "run/Hooks.h"
#include "run/obj/ActualObj.h"
#include "run/sys/SysDefs.h"

namespace zun::Replies {

namespace {

// A guard would not do, since the last step runs script code and may throw as well.
void doFinally(const auto& action, const auto& last)
{
    try {
        action();
    } catch (...) {
        last();
        throw;
    }
    // Outside the try block, because a throw from `last` would otherwise land in the handler and
    // run it a second time.
    last();
}

auto inCallersFrame(Env& env, const RequestNode& request, const auto& action)
{
    // The scope lasts until the action returns or throws. A request without a caller's frame runs
    // in the current one.
    std::optional<FrameScope> frame;
    if (request.getCallerFrame())
        frame.emplace(env, request.getCallerFrame());
    return action();
}

template <class T>
T* ifAny(const Value& value)
{
    return value ? value->as<T>() : nullptr;
}

void updateReceiver(Env& env, const RequestNode& request, const ResponseNode& response)
{
    auto* receiver = ifAny<ActualObj>(request.getObject());
    if (!receiver)
        return;
    if (auto* returned = ifAny<ActualObj>(response.getObject())) {
        returned->analyze(env.getDefaultParser());
        receiver->updateFrom(env, &response, *returned);
    } else {
        // Reported, but the reply is not given up: unless error() throws, succeed() goes on to
        // deliver the content.
        env.error(&response, "implicit object expected in remote call response");
    }
}

void succeed(Env& env, RequestNode& request, const ResponseNode& response)
{
    if (response.getContent())
        response.getContent()->analyze(env.getDefaultParser());
    // The receiver is updated before any callback runs, so the callback sees its new state.
    updateReceiver(env, request, response);
    if (AsyncMethodCallStmtNode* statement = request.getAsyncCall())
        inCallersFrame(env, request, [&] { statement->succeed(env, response.getContent()); });
    else if (request.completion.succeeded)
        request.completion.succeeded(response);
}

// The script exception that the reply carries, if it does.
Ref<ClassObj> exceptionIn(Env& env, const ResponseNode& response)
{
    auto* object = ifAny<ClassObj>(response.getContent());
    if (!object)
        return nullptr;
    object->analyze(env.getDefaultParser());
    // An object of another class does not count as an exception, and applyError() then falls back
    // on the reply's error text.
    return object->getKlass()->derivesFrom(*SysDefs::exceptionClass()) ? object : nullptr;
}

MessageBody parseBody(ZunStream& server, const QByteArray& utf8)
{
    Env& env = server.session().getEnv();
    // Holds for this parse alone; the former setting returns when the function ends.
    const ScopedValue throwAtFirstError(env.showErrDlg, false);
    StrBuffer text(QString::fromUtf8(utf8));
    return Parser(env, text).parseExprForMsg(server);
}

} // namespace

void apply(Env& env, RequestNode& request, ResponseNode& response)
{
    doFinally([&] { succeed(env, request, response); }, [&] { Util::callReadyHook(env); });
}

void applyCompressed(ZunStream& server, RequestNode& request, ResponseNode& response, const QByteArray& bytes)
{
    Env& env = server.session().getEnv();
    MessageBody body;
    try {
        body = parseBody(server, archive::decompress(bytes));
    } catch (const archive::DataError& error) {
        return reject(env, request, textOf(error));
    } catch (const std::exception& error) {
        return reject(env, request, "response parsing failed: " + textOf(error));
    }
    // From here on the code is outside the try block. An error thrown by a callback in apply()
    // must not be taken for a parsing failure, which would reject a request that has already been
    // applied.
    response.setContent(std::move(body.content));
    response.setObject(std::move(body.object));
    apply(env, request, response);
}

void applyError(Env& env, RequestNode& request, ResponseNode& response)
{
    const Location location = response.getErrLocation().isGiven() ? response.getErrLocation() : &request;
    const QString text = response.getError();
    AsyncMethodCallStmtNode* statement = request.getAsyncCall();
    if (!statement) {
        const auto& refused = request.completion.refused;
        // `refused` runs even if error() throws.
        return doFinally([&] { env.error(location, text); }, [&] { refused ? refused() : void(); });
    }
    inCallersFrame(env, request, [&] {
        const Ref<ClassObj> exception = exceptionIn(env, response);
        const bool handled = exception ? statement->fail(env, ZunException(env, location, exception))
                                       : statement->fail(env, ZunThrow(location, text));
        if (!handled)
            env.error(location, text);
    });
}

void fail(Env& env, RequestNode& request, const QString& reason)
{
    const auto tellCaller = [&] {
        // Whether the statement handled the failure is not looked at here, unlike in applyError().
        // A caller that wants the reason reported uses reject().
        if (AsyncMethodCallStmtNode* statement = request.getAsyncCall())
            inCallersFrame(env, request, [&] { statement->fail(env, ZunThrow(&request, reason)); });
        else if (request.completion.failed)
            request.completion.failed(reason);
    };
    doFinally(tellCaller, [&] { Util::callReadyHook(env); });
}

void reject(Env& env, RequestNode& request, const QString& reason)
{
    doFinally([&] { env.error(&request, reason); }, [&] { fail(env, request, reason); });
}

} // namespace zun::Replies
