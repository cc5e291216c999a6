// Error reporting: every report either shows the dialog and lets the script go on, or is refused and thrown.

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

} // namespace

bool Env::showErrorDialog(Location location, const QString& message)
{
    if (!showErrDlg)
        return false;
    if (const ZunStream* loader = SysDefs::getLoaderStream(); loader && loader->isClosedSocket()) {
        showTimeoutAlert();
        return false;
    }
    if (inTryBlock)
        return false;

    const QString text = IOUtil::composeErrMessage(location, message, true);
    IOUtil::logErr(text);
    if (ErrorDisplay* display = Service<ErrorDisplay>::get())
        display->showError("Application Error", text, getZunStackTrace());
    return true;
}

Value Env::error(Location location, const QString& message, const AbsNode* node)
{
    const QString text = !node ? message : message + (node->is<ClassNode>() ? node->getName() : exprToStr(*node));
    if (!showErrorDialog(location, text))
        throw ZunThrow(location, text);
    return VoidNode::self;
}

Value Env::errorWrap(Location location, const std::exception& caught)
{
    if (dynamic_cast<const Abandoned*>(&caught) || showErrorDialog(location, textOf(caught)))
        return VoidNode::self;
    if (dynamic_cast<const ZunThrow*>(&caught))
        throw;
    throw ZunThrow(location, caught);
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
    Value result = NullNode::self;
    catchAll(&node, [&] { result = node.eval(*this); });
    return result;
}

void Env::abandon(Location location, const QString& message)
{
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
