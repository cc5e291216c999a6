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

QString productionHost()
{
    return ZUNARI_SETTING(ZUNARI_PROD_HOST);
}

QString testHost()
{
    return ZUNARI_SETTING(ZUNARI_TEST_HOST);
}

QString amfRequestClass()
{
    return ZUNARI_SETTING(ZUNARI_AMF_REQUEST_CLASS);
}

QString amfResultClass()
{
    return ZUNARI_SETTING(ZUNARI_AMF_RESULT_CLASS);
}

qint64 inflationCeiling()
{
    const qint64 bytes = ZUNARI_SETTING(ZUNARI_INFLATION_CEILING).toLongLong();
    return bytes > 0 ? bytes : QByteArray(ZUNARI_INFLATION_CEILING_DEFAULT).toLongLong();
}

} // namespace zun::Settings
