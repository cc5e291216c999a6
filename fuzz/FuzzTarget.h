// What each file in targets/ defines.
#pragma once

#include <QByteArray>

namespace zun::fuzz {

// Feeds one input to the reader under test, with a QCoreApplication in place. It catches the errors with which the
// reader may refuse an input; a crash, a hang, a sanitizer report or any other exception is a fault. It is called many
// times in one process, and one input should not change what the next does.
void run(const QByteArray& input);

} // namespace zun::fuzz
