// Opens a web address: through the hosting page where its browser needs that, and otherwise through the desktop.
#pragma once

#include <QString>

#include <optional>

namespace zun::Browser {

void browse(const QString& address, const std::optional<QString>& windowName = {});

} // namespace zun::Browser
