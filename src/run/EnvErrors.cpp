// Error reporting: every report either shows the dialog and lets the script go on, or is refused and thrown; inside a
// script's try only the evaluator's own faults start an exception on its way instead. And the exceptions on their way.

#include "run/Env.h"

#include "io/IOUtil.h"
#include "io/ZunStream.h"
#include "run/GuiServices.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

QString scriptMessage(Env& env, Location location, ClassObj& exception)
{
    try {
        const Value message = exception.getNamedField(env, location, "message", false);
        return message->isNull() ? exception.getKlass()->getName() : message->toString();
    } catch (const std::exception&) {
        IOUtil::logErr("problem with composing runtime error: ");
        return {};
    }
}

QString withNode(Env& env, const QString& message, const AbsNode* node)
{
    return !node ? message : message + (node->is<ClassNode>() ? node->getName() : env.exprToStr(*node));
}

} // namespace

bool Env::alertIfServerGone()
{
    const ZunStream* loader = SysDefs::getLoaderStream();
    if (!loader || !loader->isClosedSocket())
        return false;
    showTimeoutAlert();
    return true;
}

bool Env::showErrorDialog(Location location, const QString& message)
{
    if (!showErrDlg || alertIfServerGone() || inTryBlock)
        return false;

    const QString text = IOUtil::composeErrMessage(location, message, true);
    IOUtil::logErr(text);
    if (ErrorDisplay* display = Service<ErrorDisplay>::get())
        display->showError("Application Error", text, getZunStackTrace());
    return true;
}

// Made apart from the throw, so that the frame that throws has nothing left to clean up on the way out. While an
// exception is on its way nothing is composed, and the Refused only ends the code that reported.
Refused Env::refusal(Location location, const QString& message, const AbsNode* node)
{
    if (m_throwing)
        return Refused(location, QString());
    alertIfServerGone();
    return Refused(location, withNode(*this, message, node));
}

// Inside a try nothing goes on after a report: what is refused is thrown.
Value Env::error(Location location, const QString& message, const AbsNode* node)
{
    if (refusesReports())
        throw refusal(location, message, node);
    if (m_throwing) [[unlikely]]
        return VoidNode::self;
    const QString text = withNode(*this, message, node);
    if (showErrorDialog(location, text))
        return VoidNode::self;
    throw ZunThrow(location, text);
}

Value Env::errorWrap(Location location, const std::exception& caught)
{
    if (dynamic_cast<const Abandoned*>(&caught))
        return VoidNode::self;
    if (m_throwing) [[unlikely]] {
        if (inTryBlock)
            throw;
        return VoidNode::self;
    }
    if (showErrorDialog(location, textOf(caught)))
        return VoidNode::self;
    if (dynamic_cast<const ZunThrow*>(&caught))
        throw;
    if (inTryBlock && showErrDlg)
        throw Refused(location, caught);
    throw ZunThrow(location, caught);
}

// While an exception is on its way, the expression that goes on until its statement ends has nothing more to report.
Value Env::fault(Location location, const QString& message, const AbsNode* node)
{
    if (m_throwing)
        return VoidNode::self;
    const QString text = withNode(*this, message, node);
    if (showErrorDialog(location, text))
        return VoidNode::self;
    if (!inTryBlock || !showErrDlg)
        throw ZunThrow(location, text);
    throwError(location, text);
    return VoidNode::self;
}

void Env::throwException(Location location, Ref<ClassObj> exception)
{
    ZunException::noteLocation(*exception, location);
    m_thrown.exception = std::move(exception);
    m_thrown.location = location;
    m_throwing = true;
}

void Env::throwError(Location location, const QString& message)
{
    m_thrown.message = message;
    m_thrown.location = location;
    m_throwing = true;
}

void Env::throwCaught(const std::exception& caught, Location location)
{
    if (const auto* scripted = dynamic_cast<const ZunException*>(&caught))
        return throwException(scripted->getLocation(), scripted->getException());
    const auto* thrown = dynamic_cast<const ZunThrow*>(&caught);
    throwError(thrown ? thrown->getLocation() : location, messageOf(caught));
}

void Env::throwAgain(ThrownException thrown)
{
    m_thrown = std::move(thrown);
    m_throwing = true;
}

ThrownException Env::takeThrown()
{
    m_throwing = false;
    return std::exchange(m_thrown, {});
}

void Env::raiseThrownNow()
{
    ThrownException thrown = takeThrown();
    if (thrown.exception)
        throw ZunException(*this, thrown.location, std::move(thrown.exception));
    throw ZunThrow(thrown.location, thrown.message);
}

void Env::reportThrown(Location location) noexcept
{
    ThrownException thrown = takeThrown();
    if (thrown.exception)
        runtimeError(location, ZunException(*this, thrown.location, std::move(thrown.exception)));
    else
        runtimeError(location, ZunThrow(thrown.location, thrown.message));
}

void Env::runtimeError(Location location, const std::exception& caught) noexcept
{
    // A jump that analysis refused, for want of a loop or a method, and that nothing took on its way, ends what the
    // event loop started. Analysis has reported it already.
    if (dynamic_cast<const Abandoned*>(&caught) || dynamic_cast<const ReturnThrow*>(&caught)
        || dynamic_cast<const BreakThrow*>(&caught) || dynamic_cast<const ContinueThrow*>(&caught))
        return;
    if (const auto* thrown = dynamic_cast<const ZunThrow*>(&caught); thrown && thrown->getLocation().isGiven())
        location = thrown->getLocation();

    const auto* scripted = dynamic_cast<const ZunException*>(&caught);
    QString message = scripted ? scriptMessage(*this, location, *scripted->getException()) : messageOf(caught);
    if (message.isEmpty())
        message = textOf(caught);

    try {
        if (!showErrorDialog(location, message))
            IOUtil::logErr(IOUtil::composeErrMessage(location, message, true));
    } catch (const std::exception&) {
        // A script has made the error stream one that cannot be written to. There is nowhere left to report to.
    }
}

Value Env::catchAllEval(AbsNode& node) noexcept
{
    Value result;
    return catchAll(&node, [&] { result = node.eval(*this); }) ? result : NullNode::self;
}

void Env::abandon(Location location, const QString& message)
{
    if (refusesReports())
        throw refusal(location, message);
    error(location, message);
    throw Abandoned(location, message);
}

void Env::showTimeoutAlert()
{
    static bool showing = false;
    ErrorDisplay* display = Service<ErrorDisplay>::get();
    if (!display || std::exchange(showing, true))
        return;
    display->showErrorAlert("Server not responding!",
                            "Either your session has timed out, or current operation needs more time to complete.",
                            [] { showing = false; });
}

} // namespace zun
