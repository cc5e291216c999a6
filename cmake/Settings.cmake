# The defaults of the deployment settings that src/Settings.h describes.

set(setting_defaults "#pragma once\n")

macro(zunari_setting name default description)
    set(${name} "${default}" CACHE STRING "${description}")
    string(APPEND setting_defaults "#define ${name}_DEFAULT R\"--(${${name}})--\"\n")
endmacro()

zunari_setting(ZUNARI_STORAGE "" "Storage folder; empty for the user's application data folder")
zunari_setting(ZUNARI_PROD_HOST "localhost" "Host of the production server; may begin with https://")
zunari_setting(ZUNARI_TEST_HOST "localhost" "Host of the system test server; may begin with https://")
zunari_setting(ZUNARI_AMF_REQUEST_CLASS "zun.io.BlazeRequest" "The server's class name for the request record")
zunari_setting(ZUNARI_AMF_RESULT_CLASS "zun.io.BlazeResult" "The server's class name for the result record")
zunari_setting(ZUNARI_INFLATION_CEILING "536870912" "Most bytes that one reply or archive may hold, also once inflated")
zunari_setting(ZUNARI_MAP_TILES "Map=https://tile.openstreetmap.org/{z}/{x}/{y}.png" "Map types, each as Name=address")
zunari_setting(ZUNARI_MAP_GEOCODER "https://nominatim.openstreetmap.org/search?format=json&q={query}" "Geocoder address")
zunari_setting(ZUNARI_MAP_ATTRIBUTION "© OpenStreetMap contributors" "The line in the map's corner")

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/SettingDefaults.h CONTENT "${setting_defaults}" @ONLY)
