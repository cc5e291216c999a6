// Every deployment setting. There are no configuration files: a setting has a default fixed by the CMake option of
// its name, and the environment variable of the same name overrides it.
#pragma once

#include <QString>

namespace zun::Settings {

// The folder that holds saved partitions and the application's own files. Empty: the user's application data folder.
QString storageFolder(); // ZUNARI_STORAGE

// The hosts in the launcher's Production and Test addresses. With "https://" in front, the channel is a secure one.
QString productionHost(); // ZUNARI_PROD_HOST
QString testHost();       // ZUNARI_TEST_HOST

// The names under which the server's AMF serialiser knows the two records that carry messages.
QString amfRequestClass(); // ZUNARI_AMF_REQUEST_CLASS
QString amfResultClass();  // ZUNARI_AMF_RESULT_CLASS

// The most bytes that one reply or one archive may hold, as it arrives and once inflated. More is invalid data.
qint64 inflationCeiling(); // ZUNARI_INFLATION_CEILING

// The map's services. Their defaults are public servers, so they apply only once the product has allowed them.
void allowDefaultMapServices();

// The map types, separated by blanks, each as Name=address with {z}, {x}, {y} and perhaps {key}.
QString mapTiles(); // ZUNARI_MAP_TILES

// An address with {query} and perhaps {key} that answers in Nominatim's JSON.
QString mapGeocoder(); // ZUNARI_MAP_GEOCODER

// The line in the map's corner.
QString mapAttribution(); // ZUNARI_MAP_ATTRIBUTION

} // namespace zun::Settings
