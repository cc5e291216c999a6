// The application object of the runner, the tests and the benchmarks: real widgets, but no display is needed.
#pragma once

#include <QApplication>

#include <memory>

namespace zun {

inline constexpr QSize HEADLESS_SCREEN{1280, 900};

// Off-screen, on a screen of that size, unless QT_QPA_PLATFORM names another platform.
std::unique_ptr<QApplication> makeHeadlessApplication(int& argc, char** argv);

// Shows the program window at that size and lets it become the active one, so that the focus works from the start.
void showHeadlessScreen();

} // namespace zun
