// The launcher's pictures, drawn as lines so that they are crisp at every screen density.
#pragma once

#include <QIcon>

namespace zun::LauncherIcons {

inline constexpr QSize ON_BUTTON{21, 16};

QIcon online(const QColor& ink);
QIcon offline(const QColor& ink);
QIcon exit(const QColor& ink);
QIcon logo();

} // namespace zun::LauncherIcons
