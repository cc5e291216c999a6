# The defaults of the deployment settings that src/Settings.h describes.

set(setting_defaults "#pragma once\n")

macro(zunari_setting name default description)
    set(${name} "${default}" CACHE STRING "${description}")
    string(APPEND setting_defaults "#define ${name}_DEFAULT R\"--(${${name}})--\"\n")
endmacro()

zunari_setting(ZUNARI_STORAGE "" "Storage folder; empty for the user's application data folder")

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/SettingDefaults.h CONTENT "${setting_defaults}" @ONLY)
