// What scripts alone cannot show of the system library: the table as a whole, and the routines that the GUI and the
// server session call.
#include "core/ScriptTest.h"

#include "parse/node/value/Values.h"
#include "platform/archive/Zip.h"
#include "run/Callback.h"
#include "run/GuiServices.h"
#include "run/Records.h"
#include "run/Runtime.h"
#include "run/Util.h"
#include "run/obj/ProxyObj.h"
#include "run/sys/SysDefs.h"
#include "support/FakePage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zun::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Registers itself as the Desktop service while it is in scope, so a test needs only a local
// variable to get one.
class FakeDesktop final : public Desktop {
public:
    FakeDesktop() { Service<Desktop>::install(this); }
    // Takes the service away before the object dies, or later code would reach a dead desktop.
    ~FakeDesktop() { Service<Desktop>::install(nullptr); }

    std::optional<QString> clipboardText() override { return m_clipboard; }
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    // Counts the call first and then fails on purpose, so a test can see both that the step was
    // tried and that its caller went on after the error.
    void disposeLastFrame() override
    {
        ++disposals;
        throw Error("the frame is gone");
    }

    int disposals = 0;

private:
    // Holds no value until a text is set, which a script sees as null.
    std::optional<QString> m_clipboard;
};

class SysTest : public ScriptTest {
protected:
    // An object of a class with a real field, a static field and a private callback.
    Ref<ClassObj> makeOrder()
    {
        // The script's main method hands the object over through sys.handy, one of the writable
        // attributes of the table.
        runScript(R"(<zun> class Order {
            real total = 1.5;
            static int count = 3;
            private string note(int n, string extra) { return extra + n; }
            static void main() { sys.handy = new Order(); }
        } </zun>)");
        return SysDefs::table().findAttr("handy")->getValue()->as<ClassObj>();
    }

    // An empty Value prints as "nothing", which keeps it apart from a NullNode, printed as "null".
    QString printed(const Value& value) const { return value ? env().exprToStr(*value) : "nothing"; }
};

// Pins names and counts, so an entry added to or removed from the table must be matched here. The
// writable names are compared in the order in which the table yields them.
TEST_F(SysTest, TableIsWhole)
{
    QStringList writable;
    for (const auto& [name, attr] : SysDefs::table().attrs()) {
        if (!attr.isReadOnly())
            writable.append(name);
    }
    const auto& funs = SysDefs::table().funs();
    EXPECT_EQ(SysDefs::table().attrs().size(), 21u);
    EXPECT_THAT(writable, ElementsAre("config", "handy", "verbose", "warning"));
    EXPECT_EQ(funs.size(), 117u);
    // A function may be in the table without a body, but one more or fewer of these fails the
    // test.
    EXPECT_EQ(std::ranges::count_if(funs, [](const auto& entry) { return !entry.second.getBody(); }), 11);
}

// The null index makes the built-in fail. Its own frame must head the trace, above that of the
// script's main method, whose class number depends on the scripts run before.
TEST_F(SysTest, ErrorDialogListsTheBuiltInCall)
{
    struct Display final : ErrorDisplay {
        void showError(const QString&, const QString&, const QString& trace) override { stackTrace = trace; }
        void showErrorAlert(const QString&, const QString&, std::function<void()>) override {}
        void alert(const QString&) override {}
        QString stackTrace;
    } display;
    // The display is a local object, so it is uninstalled right after the script and read only
    // then.
    Service<ErrorDisplay>::install(&display);
    runMain(R"(sys.nthChar("abc", null);)");
    Service<ErrorDisplay>::install(nullptr);
    EXPECT_THAT(display.stackTrace.toStdString(),
                testing::ContainsRegex("^\\[1\\] sys.nthChar.*\n\\[0\\] Test[0-9]+.main"));
}

TEST_F(SysTest, ClipboardIsReadUnlessGivenText)
{
    FakeDesktop desktop;
    // The arguments run from left to right: the clipboard is empty at first, the call that sets it
    // still gives null, and a null argument reads the text instead of clearing it.
    runMain(R"(sys.pp(list(sys.clipboard(), sys.clipboard("copied"), sys.clipboard(), sys.clipboard(null)));)");
    EXPECT_EQ(takeOut(), R"($(null, null, "copied", "copied"))");
}

TEST_F(SysTest, ExitReturnsToTheScriptAndEndsALoopThatStartsLater)
{
    FakeDesktop desktop;
    // Both calls return, so the print is reached. The error that FakeDesktop throws must not show
    // up in the output, and the second exit must not dispose of the frame again.
    runMain(R"(sys.exit(3); sys.exit(); sys.print("after");)");
    EXPECT_EQ(takeOut() + takeErr(), "after");
    EXPECT_EQ(desktop.disposals, 1);
    // No loop was running when exit was called, so the request has to be kept until this one
    // starts. It ends with 0, although the first call gave 3.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(SysTest, ReleaseWantsAProxyOnlyOnline)
{
    runMain("sys.release(null);");
    EXPECT_EQ(takeErr(), "");
    // A stream in the loader attribute is what makes the session count as online.
    SysDefs::loaderAttr().setValue(&bootStream());
    runMain("sys.release(null);");
    // The table is shared by the whole process, so the attribute is put back before anything is
    // checked.
    SysDefs::loaderAttr().setValue(NullNode::self);
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("ERROR: proxy-object expected: null\n"));
}

TEST_F(SysTest, RecordsAreReadAndWrittenByKey)
{
    const Ref<ClassObj> order = makeOrder();
    const auto get = [&](AbsNode& record, const char* key) {
        return printed(Util::getKeyVal(env(), {}, record, *SymNode::define(key)));
    };
    const auto put = [&](AbsNode& record, const char* key, int number) {
        Util::putKeyVal(env(), {}, record, SymNode::define(key), IntNode::create(number));
    };

    // The int 2 comes back from the real field as 2.0, while the map below keeps it as 2. The
    // static field can be written through an object too.
    put(*order, "total", 2);
    put(*order, "count", 4);
    EXPECT_EQ(get(*order, "total") + ' ' + get(*order, "count"), "2.0 4");
    const auto map = make<MapNode>();
    put(*map, "total", 2);
    // A key that the map lacks and a null record both read as null, without an error.
    EXPECT_EQ(get(*map, "total") + ' ' + get(*map, "other") + ' ' + get(*NullNode::self, "total"), "2 null null");
    EXPECT_EQ(takeErr(), "");

    // A class object is stricter than a map: a missing field still reads as null but is reported.
    // A null record can be read quietly but not written.
    EXPECT_EQ(get(*order, "other"), "null");
    put(*NullNode::self, "total", 2);
    EXPECT_EQ(takeErr(), "ERROR: field Order.other doesn't exist\nERROR: class object or map expected: null\n");

    const auto proxy = make<ProxyObj>(order->getKlass(), 1, nullptr);
    proxy->analyze(env().getDefaultParser());
    // Reading a field of a proxy throws to the C++ caller instead of printing an error and giving
    // null.
    EXPECT_THROW(get(*proxy, "total"), ZunThrow);
}

TEST_F(SysTest, NewRecordsAreEmpty)
{
    const auto create = [&](TypeNode* type) { return printed(Util::createRecord(env(), {}, *type)); };
    // The field total is null here and not 1.5, so a new record does not get the initial values of
    // its class. The static field is not part of it.
    EXPECT_EQ(create(makeOrder()->getKlass()), "[@Order null]");
    EXPECT_EQ(create(MapTypeNode::defaultType()) + create(VectorTypeNode::strVecType()), "[=>][]");
    // An unsuitable type gives an empty Value, not a NullNode, besides the reported error.
    EXPECT_EQ(create(TypeNode::intType), "nothing");
    EXPECT_EQ(takeErr(), "ERROR: invalid record type: int\n");
}

TEST_F(SysTest, CallbacksReachPrivateMethodsAndReportWhatTheyCannotCall)
{
    const Ref<ClassObj> order = makeOrder();
    const auto call = [&](Value receiver, const char* method) {
        // The argument fixed in the Callback follows those given at the call, so this runs note(5,
        // "no. ") and yields "no. 5".
        return Callback({}, std::move(receiver), method, {make<StrNode>("no. ")})(env(), {IntNode::create(5)});
    };
    EXPECT_EQ(call(order, "note")->toString(), "no. 5");
    // A failed call gives void and a report instead of an exception. The report names the types of
    // all arguments, fixed ones included.
    EXPECT_EQ(call(order, "missing"), VoidNode::self);
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("undefined method: Order.missing(int, string)"));
    // With the class itself as receiver there is no object for the method to run on.
    EXPECT_EQ(call(order->getKlass(), "note"), VoidNode::self);
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("non-static method Order.note() called statically"));
}

// An archive made elsewhere may name entries that would land outside the folder it is unpacked into, or a file where
// it holds a folder: such an archive is listed, but nothing of it is unpacked.
TEST_F(SysTest, UnzipUnpacksOnlyWhatStaysInsideItsFolder)
{
    for (const QString unsafe : {"../out.txt", "sub/../../out.txt", "/tmp/out.txt", "C:/out.txt", "..\\out.txt", ""}) {
        SCOPED_TRACE(unsafe.toStdString());
        writeFile("made.zip", archive::writeZip({{"inside.txt", "in"}, {unsafe, "out"}}));
        // Element 1 of the listing is the odd name, and the refused unpacking prints null right
        // after it.
        runMain(R"(sys.println(sys.unzip("made.zip")[1], sys.unzip("made.zip", "into"));)");
        EXPECT_EQ(takeOut(), unsafe + "null\n");
        EXPECT_THAT(takeErr().toStdString(), HasSubstr(("unsafe entry in zip file: " + unsafe).toStdString()));
        // Even the harmless inside.txt, which comes first in the archive, must leave no trace.
        EXPECT_FALSE(QFileInfo::exists(storagePath("into")));
        EXPECT_FALSE(QFileInfo::exists(storagePath("out.txt")));
    }
    // Blanks are part of a name: this one is a folder " .." inside.
    writeFile("made.zip", archive::writeZip({{"inside.txt", "in"}, {" ../out.txt", "out"}}));
    runMain(R"(sys.unzip("made.zip", "into");)");
    EXPECT_EQ(takeErr(), "");
    EXPECT_TRUE(QFileInfo::exists(storagePath("into/ ../out.txt")));
    EXPECT_FALSE(QFileInfo::exists(storagePath("out.txt")));
    // Nor is an archive that holds a file where it holds a folder.
    writeFile("made.zip", archive::writeZip({{"first.txt", "in"}, {"a", "file"}, {"a/b", "in a folder"}}));
    // The entry first.txt could be unpacked before the clash between "a" and "a/b" is met, yet the
    // target folder must not be left behind.
    runMain(R"(sys.unzip("made.zip", "other");)");
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("can't unzip file: made.zip to: other"));
    EXPECT_FALSE(QFileInfo::exists(storagePath("other")));
}

TEST_F(SysTest, ClosingGoesOnAfterAFailedStep)
{
    FakeDesktop desktop;
    FakePage page;
    // The disposal throws in FakeDesktop, and the window must be closed all the same.
    Util::closeApp();
    EXPECT_EQ(desktop.disposals, 1);
    EXPECT_THAT(page.calls, ElementsAre("window.close()"));
}

} // namespace
} // namespace zun::test
