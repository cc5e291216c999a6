/*
 * Reads each setting from the environment at every call, with nothing cached, so a change to a
 * variable shows in the next call. The map settings also depend on a flag that starts false and
 * that nothing here turns off again.
 */
#include "Settings.h"

#include "SettingDefaults.h"

#include <QStandardPaths>

// The name serves both as the variable's text and, with _DEFAULT appended, as the fallback. A
// variable that is set but empty counts as set.
#define ZUNARI_SETTING(name) qEnvironmentVariable(#name, QString::fromUtf8(name##_DEFAULT))
#define ZUNARI_MAP_SETTING(name) (defaultMapServices ? ZUNARI_SETTING(name) : qEnvironmentVariable(#name))

namespace zun::Settings {
namespace {

bool defaultMapServices = false;

} // namespace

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
    // Text that is no number reads as 0, so it ends up here along with zero and negative values.
    return bytes > 0 ? bytes : QByteArray(ZUNARI_INFLATION_CEILING_DEFAULT).toLongLong();
}

void allowDefaultMapServices()
{
    defaultMapServices = true;
}

QString mapTiles()
{
    return ZUNARI_MAP_SETTING(ZUNARI_MAP_TILES);
}

QString mapGeocoder()
{
    return ZUNARI_MAP_SETTING(ZUNARI_MAP_GEOCODER);
}

QString mapAttribution()
{
    return ZUNARI_MAP_SETTING(ZUNARI_MAP_ATTRIBUTION);
}

} // namespace zun::Settings
