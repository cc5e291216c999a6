// What a script cannot see of scripts, classes and objects.

#include "core/ScriptTest.h"
#include "misc/Collector.h"
#include "parse/Parser.h"
#include "parse/node/decl/ScriptNode.h"
#include "run/Env.h"

namespace zun::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

using ClassModelTest = ScriptTest;

TEST_F(ClassModelTest, ChecksTheRootElement)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(domain="" mjv="4.9" stage=$test side=$both)", nullptr},
        {R"(domain="a/b_1" mjv="x.y")", nullptr},
        {R"(domain=$a)", "<zun> 'domain' property must have a literal string value: $a"},
        {R"(domain="/a")", R"(<zun> 'domain' can't begin with / or \: "\a")"},
        {R"(domain="a/")", R"(<zun> 'domain' can't end with / or \: "a\")"},
        {R"(domain="a/1b")", R"(<zun> 'domain' expects / or \ separated identifiers: "a\1b")"},
        {R"(domain="a//")", R"(<zun> 'domain' expects / or \ separated identifiers: "a\\")"},
        {R"(mjv="4.")", R"(<zun> 'mjv' must be in the format MajorVersion.MinorVersion: "4.")"},
        {R"(mjv="4.170")",
         "you're running Zunari 4.17, which falls short of the minimum (4.170) required by this script"},
        {R"(mjv="5.0")", "you're running Zunari 4.17, which falls short of the minimum (5.0) required by this script"},
        {R"(stage="dev")", R"(<zun> 'stage' property must have a literal symbol value: "dev")"},
        {R"(stage=$qa)", "<zun> 'stage' must be $dev, $test, or $prod: $qa"},
        {R"(side=$left)", "<zun> 'side' must be '$client', '$server', or '$both': $left"},
        {R"(side=int)", "invalid <zun> property value: int"},
        {R"(colour=1)", "invalid <zun> property: colour"},
    };
    for (const auto& [properties, error] : cases) {
        runScript(QString("<zun %1></zun>").arg(properties));
        if (error)
            EXPECT_THAT(takeErr().toStdString(), EndsWith(std::string("(line 1) ERROR: ") + error + '\n'));
        else
            EXPECT_EQ(takeErr(), "") << properties;
    }
}

TEST_F(ClassModelTest, AServerScriptDoesNotRunButATooNewOneDoes)
{
    runScript("<zun side=$server> class Server { static { sys.println(1); } } </zun>");
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("attempt to run a script intended for server-side only"));
    runScript(R"(<zun mjv="9.0"> class TooNew { static { sys.println(2); } } </zun>)");
    EXPECT_EQ(takeOut(), "2\n");
}

TEST_F(ClassModelTest, AScriptPrintsAsItsSource)
{
    const QString source = "<zun domain=\"a/b\" stage=$test>\n"
                           "<load autoCallMain=false>\n"
                           "\t\"Library\"\n"
                           "</load>\n"
                           "abstract class Item extends Base, Named {\n"
                           "\tprivate setable int a = 1, b, c @= 3.5;\n"
                           "\tstatic {\n"
                           "\t\tcount = 1;\n"
                           "\t} \n"
                           "\tItem (int n, real r = 1.5) {\n"
                           "\t} \n"
                           "\tabstract vector<Item> find (string key);\n"
                           "\tstatic int count;\n"
                           "\tabstract vector<Item> find ();\n"
                           "\tstatic <Panel.x outer title=\"t\">\n"
                           "\t\t<outer:Label text={count}/>\n"
                           "\t</Panel>\n"
                           "\tpublic <text string greet (string name) trim=true>\n"
                           "\\{Hello {name}\n"
                           "\t</text>\n"
                           "}\n"
                           "[1, 2]\n"
                           "</zun>\n";
    writeFile("Library.zun", "class Base {} mutual class Named {}");
    StrBuffer text(source);
    const Ref<ScriptNode> script = Parser(env(), text).parseScript("Printed.zun");
    script->analyze(env().getDefaultParser()); // adds accessors, which do not print
    EXPECT_EQ(env().exprToStr(*script).toStdString(), source.toStdString());
}

TEST_F(ClassModelTest, ALadderOfSharedBasesIsAnalysedOnceAClass)
{
    QString source = "abstract mutual class L0 { int n = 1; abstract void f(); } mutual class R0 {}\n";
    for (int i = 1; i <= 60; ++i) {
        for (const char* side : {"L", "R"})
            source += QString("abstract mutual class %1%2 extends L%3, R%3 {}\n").arg(side).arg(i).arg(i - 1);
    }
    runScript(source + "class Top extends L60 { void f() { absent(); } }");
    EXPECT_THAT(takeErr().toStdString(), EndsWith("undefined method: Top.absent()\n"));
}

TEST_F(ClassModelTest, CyclesOfObjectsAndCreatorFramesAreFreed)
{
    Collector::collect();
    const size_t before = Collector::holderCount();
    runScript(R"(class Link { Link next; }
        class Main {
            static void tie() { Link ring = new Link(); ring.next = ring; Link inner = new Link() { int n; }; }
            static void main() { for (int i = 0; i < 100; i++) tie(); }
        })");
    EXPECT_GE(Collector::holderCount(), before + 300);
    Collector::collect();
    EXPECT_LT(Collector::holderCount(), before + 10);
}

} // namespace
} // namespace zun::test
