#include "Settings.h"

#include "SettingDefaults.h"

#include <QStandardPaths>

#define ZUNARI_SETTING(name) qEnvironmentVariable(#name, QString::fromUtf8(name##_DEFAULT))

namespace zun::Settings {

QString storageFolder()
{
    const QString folder = ZUNARI_SETTING(ZUNARI_STORAGE);
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder;
}

} // namespace zun::Settings
