// Every deployment setting. There are no configuration files: a setting has a default fixed by the CMake option of
// its name, and the environment variable of the same name overrides it.
#pragma once

#include <QString>

namespace zun::Settings {

// The folder that holds saved partitions and the application's own files. Empty: the user's application data folder.
QString storageFolder(); // ZUNARI_STORAGE

} // namespace zun::Settings
