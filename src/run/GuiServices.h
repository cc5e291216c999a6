// How the core reaches the GUI without knowing it: the core declares a small interface, and the GUI installs its
// implementation at start-up. While none is installed, Service<T>::get() is null and the core does without.
#pragma once

#include <QString>

#include <functional>

namespace zun {

template <class Interface>
class Service {
public:
    static Interface* get() { return s_installed; }

    // The implementation is not owned; install null before it goes.
    static void install(Interface* implementation) { s_installed = implementation; }

private:
    static inline Interface* s_installed = nullptr;
};

// The runtime's own boxes. Each is modal, and showing it returns at once. All texts are plain text.
class ErrorDisplay {
public:
    // There is one error dialog: a later report replaces what it shows.
    virtual void showError(const QString& title, const QString& message, const QString& stackTrace) = 0;

    // A message box with the error icon.
    virtual void showErrorAlert(const QString& title, const QString& text, std::function<void()> closed) = 0;

    // A message box titled "Alert".
    virtual void alert(const QString& text) = 0;

protected:
    ~ErrorDisplay() = default;
};

} // namespace zun
