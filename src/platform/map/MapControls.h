// The two groups of buttons that can lie on a map.
#pragma once

#include <QWidget>

#include <functional>

namespace zun::map {

// Four arrows, and zoom in and out. The buttons have the object names "north" to "west", "in" and "out".
QWidget* createNavigationControl(QWidget* parent, const std::function<void(QPoint direction)>& pan,
                                 const std::function<void(int levels)>& zoom);

// One button for each map type.
QWidget* createTypeControl(QWidget* parent, const QStringList& names, const std::function<void(int type)>& choose);

} // namespace zun::map
