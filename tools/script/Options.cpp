#include "Options.h"

#include <QFileInfo>

namespace zun::runner {
namespace {

bool take(Options& options, const QString& name, const QString& value)
{
    if (name == u"--wait") {
        bool isNumber = false;
        options.waitMilliseconds = value.toInt(&isNumber);
        return isNumber && options.waitMilliseconds >= 0;
    }
    if (name == u"--shot") {
        options.shotFile = value;
        return !value.isEmpty();
    }
    if (name == u"--online") {
        options.onlineAddress = value;
        return true;
    }
    return false;
}

} // namespace

std::optional<Options> Options::parse(QStringList arguments)
{
    Options options;
    QStringList operands;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (!argument.startsWith(u"--"))
            operands.append(argument);
        else if (arguments.isEmpty() || !take(options, argument, arguments.takeFirst()))
            return std::nullopt;
    }
    if (operands.size() != (options.onlineAddress ? 1 : 2) || !QFileInfo(operands[0]).isDir())
        return std::nullopt;
    options.folder = operands[0];
    options.script = operands.value(1);
    return options;
}

} // namespace zun::runner
