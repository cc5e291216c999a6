// The beginning and the end of the runtime's life.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace zun {

// What the built-in functions ask of the GUI; see Service.
class Desktop {
public:
    // Nothing when the clipboard holds no text.
    virtual std::optional<QString> clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // Disposes of the most recently created frame, if it is shown.
    virtual void disposeLastFrame() = 0;

    struct Equipment {
        QSize screen{0, 0};
        bool hasMouse = false;
        bool hasTouchScreen = false;
    };
    virtual Equipment equipment() { return {}; }

protected:
    ~Desktop() = default;
};

namespace Runtime {

// Makes the core ready to load scripts: the stack guard, the tables of built-ins and the class Exception. The storage
// folder is created when it is missing. A second call only changes that folder.
void start(const QString& storageFolder);

// Disposes of the last frame and ends the event loop, as soon as it runs. It returns, and acts only once.
void exit();
bool hasExited();

} // namespace Runtime

namespace Util {

// Disposes of the last frame and asks the hosting page, if there is one, to close its window. Never fails.
void closeApp();

} // namespace Util

} // namespace zun
