// The window in which the user takes a still picture. A desktop has no camera application to hand that job to.
#pragma once

#include "platform/window/InnerWindow.h"

namespace zun {

class Viewfinder final : public InnerWindow {
public:
    using Completion = std::function<void(const QByteArray& jpeg)>;

    // Opens a modal window that deletes itself, and returns at once. The completion runs after the window has gone,
    // and only when a picture was taken.
    static void open(Completion completion);

private:
    class Screen;

    explicit Viewfinder(Completion completion);

    void dismiss();
};

} // namespace zun
