/*
 * Ties the core to the windows: a single object answers its requests for error boxes, alerts, the
 * clipboard and the input equipment, and start() installs it next to the tag table and the
 * transfer dialogs. The flag s_scriptsHeldBack runs through all of this. It is raised while a box
 * is being put up and for good at exit, and Gui::guarded() then refuses to run script code.
 * start() has to come before prepareBoot(), which needs the environment.
 */
#include "gui/Gui.h"

#include "gui/GuiDefs.h"
#include "gui/GuiDefsAir.h"
#include "gui/dialog/ErrorDlg.h"
#include "gui/dialog/OutputFrame.h"
#include "gui/dialog/TransferDialogs.h"
#include "gui/tags/TagTable.h"
#include "gui/tags/window/GuiFrame.h"
#include "gui/util/ML.h"
#include "misc/ScopedValue.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/Theme.h"
#include "run/Runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDevice>
#include <QMimeData>
#include <QScreen>

namespace zun {

// The core counts on it that reporting an error runs no script code.
class Gui::Services final : public ErrorDisplay, public Desktop {
public:
    void showError(const QString& title, const QString& message, const QString& stackTrace) override
    {
        // An error that arrives while the flag is up is dropped, not queued, so a fault met during
        // the showing of an error can't start a second round.
        if (s_scriptsHeldBack)
            return;
        const ScopedValue heldBack(s_scriptsHeldBack, true);
        ErrorDlg::showError(title, message, stackTrace);
    }

    void showErrorAlert(const QString& title, const QString& text, std::function<void()> closed) override
    {
        const ScopedValue heldBack(s_scriptsHeldBack, true);
        // The closing action goes through guarded() with an empty location: it is skipped if
        // scripts are held back at that moment, and whatever it throws is reported.
        MessageBox::open({ML::get(title), text, MessageKind::Error}, [closed = std::move(closed)](MessageBox::Answer) {
            if (closed)
                guarded({}, closed);
        });
    }

    void alert(const QString& text) override
    {
        const ScopedValue heldBack(s_scriptsHeldBack, true);
        MessageBox::open({ML::get("Alert"), text});
    }

    std::optional<QString> clipboardText() override
    {
        const QMimeData* content = QGuiApplication::clipboard()->mimeData();
        // Empty text on the clipboard still counts as text; no value means that the content has no
        // text form.
        return content && content->hasText() ? std::optional(content->text()) : std::nullopt;
    }

    void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

    void disposeLastFrame() override
    {
        if (InnerWindow* frame = GuiFrame::getLastFrame())
            frame->hide();
    }

    // Qt may list a mouse only once it has moved, so a machine without a touch screen is taken to have one.
    Equipment equipment() override
    {
        using enum QInputDevice::DeviceType;
        const auto has = [devices = QInputDevice::devices()](QInputDevice::DeviceType type) {
            return std::ranges::find(devices, type, &QInputDevice::type) != devices.end();
        };
        const QScreen* screen = QGuiApplication::primaryScreen();
        // An empty device list gives a mouse and no touch screen, and a list with a touch screen
        // alone gives no mouse. Without a screen the size is 0 x 0.
        return {screen ? screen->size() : QSize(0, 0), has(Mouse) || has(TouchPad) || !has(TouchScreen),
                has(TouchScreen)};
    }
};

void Gui::start(Env& env)
{
    // The new environment is stored before the test, so a second call changes it and still leaves
    // before anything is installed twice.
    if (std::exchange(s_env, &env))
        return;
    // These routines run last to first, so this one runs before the program window's own deletes all widgets.
    ProgramWindow::instance();
    qAddPostRoutine([] { s_scriptsHeldBack = true; });

    static Immortal<Services> services;
    static Immortal<TagTable> tags;
    static TransferDialogs transferDialogs;
    Service<ErrorDisplay>::install(&*services);
    Service<Desktop>::install(&*services);
    Service<ComponentClasses>::install(&*tags);
    Service<TransferGui>::install(&transferDialogs);
    GuiDefs::start();
    GuiDefsAir::start();
}

void Gui::prepareBoot(bool largeFont, bool showLog)
{
    Theme::setLargeFont(largeFont);
    GuiDefs::settleScreen();
    OutputFrame::create(env()).setText({});
    if (showLog)
        OutputFrame::get()->show();
}

} // namespace zun
