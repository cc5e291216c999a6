/*
 * Runs an application by showing its main frame. The frame arrives as a part and is held here
 * until run() is called, which lays the window out, centres it if asked, runs the maintain pass
 * and only then makes it visible. An exception on that way becomes a script error. The two stream
 * properties work apart from this: each hands its text area on as soon as it is written.
 */
#include "gui/tags/window/GuiApp.h"

#include "gui/dialog/ErrorDlg.h"
#include "gui/tags/text/GuiArea_text.h"
#include "io/IOUtil.h"
#include "platform/window/ProgramWindow.h"

namespace zun {

namespace {

// The first frame that is run. It lives on while it is hidden too.
constinit Immortal<Ref<GuiFrame>> mainFrame;

// Makes a written <Area.text> the pane. Gives no area for null, which is ignored, and after a report.
Ref<LogArea> takePane(const PropWrite& write, Value& pane)
{
    if (auto* area = write.value.as<GuiArea_text>()) {
        // The written value is kept as it is, so the property reads back the same area and trace()
        // reaches it.
        pane = &write.value;
        return area->asLog();
    }
    if (!write.isNull())
        write.refuse("Area.text expected: ");
    return nullptr;
}

} // namespace

const PropTable& GuiApp::props()
{
    const auto setLookAndFeel = [](GuiApp& self, const Value& value) { self.m_lookAndFeel = value->getName(); };
    // clang-format off
    static const auto table = extend<GuiApp>(GuiAbsComp::props(), {
        {Globals::TITLE, Kind::String, &GuiApp::m_title},
        {Globals::LOOK_AND_FEEL, Kind::Symbol, &GuiApp::m_lookAndFeel, setLookAndFeel},
        {Globals::VISIBLE, Kind::Boolean, &GuiApp::m_visible, &GuiApp::setVisibleFrame},
        {Globals::CENTER, Kind::Boolean, &GuiApp::m_center},
        {Globals::STD_OUT, Kind::Native, &GuiApp::m_stdOut, &GuiApp::setStdOut},
        {Globals::STD_ERR, Kind::Native, &GuiApp::m_stdErr, &GuiApp::setStdErr},
    });
    // clang-format on
    return table;
}

void GuiApp::run(Env& env)
{
    // This reference of its own keeps the frame alive even if m_frame is replaced while the frame
    // is being shown.
    const Ref<GuiFrame> frame = m_frame;
    if (!frame) {
        env.error(this, "app has no frame");
        return;
    }
    if (!*mainFrame)
        *mainFrame = frame;
    try {
        showFrame(*frame);
    } catch (const std::exception& caught) {
        env.errorWrap(this, caught);
    }
}

Value GuiApp::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // A frame added later takes the place of the earlier one without an error; only taking it out
    // is refused.
    if (auto* frame = part.as<GuiFrame>(); !frame)
        env.error(location, "invalid app part: ", &part);
    else if (add)
        m_frame = frame;
    else
        env.error(location, "can't remove app frame");
    return this;
}

void GuiApp::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_frame, m_stdOut, m_stdErr);
}

void GuiApp::showFrame(GuiFrame& frame) const
{
    InnerWindow& window = frame.window();
    // The layout has to be done first, because the centring below works with the window's size.
    window.validate();
    layOutNow(window);
    if (m_center) {
        // On a screen of 1920 by 1080 a window of 800 by 600 leaves 1120 by 480 and goes to (560,
        // 240). A window larger than the screen is cut to it, leaves nothing and goes to (0, 0),
        // never to a negative place.
        const QSize spare = screenSize() - window.size().boundedTo(screenSize());
        frame.peer()->moveTo(spare.width() / 2, spare.height() / 2);
    }
    frame.maintainBeforeShowing();
    // With `visible` false the frame is laid out and maintained all the same, and can be shown
    // later.
    window.setVisible(m_visible);
    ErrorDlg::bringToTop(); // or the frame would hide what went wrong while it was made
}

void GuiApp::setVisibleFrame(bool visible)
{
    m_visible = visible;
    // Before there is a frame the wish is only remembered, and showFrame() applies it.
    if (const Ref<GuiFrame> frame = m_frame)
        frame->setVisible(asTrueFalse(visible));
}

void GuiApp::setStdOut(const PropWrite& write)
{
    IOUtil::setStdStreamTextAreas(write.env, nullptr, takePane(write, m_stdOut), nullptr);
}

void GuiApp::setStdErr(const PropWrite& write)
{
    IOUtil::setStdStreamTextAreas(write.env, nullptr, nullptr, takePane(write, m_stdErr));
}

} // namespace zun
