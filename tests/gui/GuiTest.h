// The fixture of the GUI's tests: a booted runtime on a shown screen. Mouse, keys and screenshots are in Input.h.
//
//     runForm("<Label hello title=\"Hi\"/>", "int count;", "count = 1;");
//     click(widget("ok"));
//     EXPECT_EQ(get("hello", "title"), "Hi");
//
// A test fails when it leaves something on the err stream that it has not taken with err() or errors().
#pragma once

#include "gui/tags/GuiComp.h"
#include "run/Boot.h"
#include "support/Input.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zun::test {

// Matches a QString against a text in which "..." stands for anything.
testing::Matcher<const QString&> Like(const QString& pattern);

class GuiTest : public testing::Test {
protected:
    GuiTest();
    void TearDown() override;

    static Env& env() { return Gui::env(); }
    ZunStream& bootStream() const { return m_boot.stream(); }

    // Running scripts. Each of these lets the event loop settle afterwards.

    // A whole script, from <zun> on.
    void run(const QString& script);

    // Makes one object of a class with these members (fields, methods and markup), and runs the statements in a method
    // of it. The class also has `onEvent`, which prints "<id> <event>" for `event=onEvent`, and `Self` stands
    // for its name.
    void runObject(const QString& members, const QString& statements = {});

    // The same with the markup in a <Panel form> in the shown, 800 by 600 <Frame frame> of an <App app>.
    void runForm(const QString& markup, const QString& members = {}, const QString& statements = {});

    // Calls a method of that object, and gives the plain text of its result.
    QString call(const QString& method, NodeList args = {});

    // Looking at that object's tags, by their identifiers. An unknown one throws, which fails the test.

    GuiAbsComp& tag(const QString& id) const;

    // The tag's widget or else the first of that class inside it; null when there is none.
    template <class Widget = QWidget>
    Widget* widget(const QString& id) const
    {
        QWidget* whole = dynamic_cast<GuiComp&>(tag(id)).getComp();
        auto* exact = dynamic_cast<Widget*>(whole);
        if (exact || !whole)
            return exact;
        for (QWidget* part : whole->findChildren<QWidget*>()) {
            if ((exact = dynamic_cast<Widget*>(part)))
                break;
        }
        return exact;
    }

    // The property as sys.print would show it.
    QString get(const QString& id, const QString& property);

    // What the tag writes into a report.
    QString report(const QString& id, int indent = 0) const;

    // The value is a literal, such as "$east" or "\"text\"".
    void set(const QString& id, const QString& property, const QString& literal);

    // What has been written since the last time of asking.

    QString out() { return std::exchange(m_logs->out, {}); }
    QString err() { return std::exchange(m_logs->err, {}); }

    // The err stream's messages without their positions. It also dismisses the error dialog.
    QStringList errors();

    // Puts a file into the storage folder, where scripts find it by this relative path.
    void addFile(const QString& path, const QByteArray& bytes);

private:
    struct Logs {
        QString out;
        QString err;
    };

    QTemporaryDir m_storage;
    Boot m_boot;
    std::shared_ptr<Logs> m_logs = std::make_shared<Logs>(); // the streams outlive the test
    Ref<ClassObj> m_object;
};

} // namespace zun::test
