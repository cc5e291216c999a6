// The command line of the script runner.
#pragma once

#include <QStringList>

#include <optional>

namespace zun::runner {

struct Options {
    static constexpr char USAGE[] =
        "usage: zunari-script [--wait MS] [--shot FILE.png] FOLDER SCRIPT\n"
        "       zunari-script [--wait MS] [--shot FILE.png] --online ADDRESS FOLDER\n"
        "\n"
        "Runs SCRIPT, or boots host:port/Partition:Script, with FOLDER as the storage folder.\n"
        "  --wait MS        then run the event loop this long, or until sys.exit\n"
        "  --shot FILE.png  then save a picture of the program window\n";

    // Nothing when the arguments are wrong. They do not include the program's name.
    static std::optional<Options> parse(QStringList arguments);

    int waitMilliseconds = 0;
    QString shotFile;
    std::optional<QString> onlineAddress;
    QString folder;
    QString script;
};

} // namespace zun::runner
