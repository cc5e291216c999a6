// What the parser reports and where it goes on. Nothing is analysed here unless a test says so, so each expected line
// is the parser's own.

#include "parse/Parser.h"

#include "core/ScriptTest.h"
#include "parse/Scope.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/message/ResponseNode.h"
#include "parse/node/type/TypeNode.h"

namespace zun {
namespace {

using testing::HasSubstr;

// An empty errors string means that the text must parse without any message.
struct Case {
    const char* text;
    const char* errors; // separated by " | "
};

// Shares one buffer and one parser among the cases of a test. over() loads the next text, the test
// parses it, and takeMessages() takes what was reported, so each case has to leave the error
// output empty for the next.
class ParserTest : public test::ScriptTest {
protected:
    Parser& over(const QString& text)
    {
        m_text.setString(text);
        // A parse that was given up inside a class or method can leave scopes open; they must not
        // affect how the next text is judged.
        Scope::clear(m_parser);
        m_parser.reset();
        return m_parser;
    }

    // Keeps only what follows the first "ERROR: " in each line, which removes the script name and
    // line number, and joins the rest in the order reported. A line without that marker would show
    // up as an empty part.
    QString takeMessages()
    {
        QStringList messages;
        for (const QString& line : takeErr().split(u'\n', Qt::SkipEmptyParts))
            messages += line.section("ERROR: ", 1);
        return messages.join(" | ");
    }

    // Puts each text in place of %1 in the frame and parses the result as a whole script. All
    // messages are compared, in order, so a needless follow-up error fails the test just as a
    // missing one does.
    void expectErrors(const QString& frame, std::initializer_list<Case> cases)
    {
        for (const auto& [text, errors] : cases) {
            over(frame.arg(text)).parseScript("Case.zun");
            EXPECT_EQ(takeMessages(), errors) << text;
        }
    }

    // Gives a word for a null node, so a parse without a result shows in a comparison instead of
    // crashing the test.
    QString printed(const Ref<AbsNode>& node) { return node ? env().exprToStr(*node) : "nothing"; }

private:
    // Declared before m_parser, which is built on it.
    StrBuffer m_text;
    Parser m_parser{env(), m_text};
};

TEST_F(ParserTest, RecoversInScriptsAndClassHeads)
{
    // The second row is accepted: neither a missing </zun> nor an empty extends list is an error,
    // and literals may stand between classes. After an explicit </zun> nothing may follow, while
    // an end tag without its begin tag is reported by name. The text (1, 2) gives two messages,
    // because after refusing the literal the parser still requires the end of the file.
    expectErrors("%1", {
                           {"", ""},
                           {"<zun> class A extends {} [1] \"x\" class B {}", ""},
                           {"[1, 2] 3", "end of file expected"},
                           {"(1, 2)", "literal expected | end of file expected"},
                           {"<zun></zun> class A {}", "end of file expected"},
                           {"class A {} </zun> class", "unexpected end tag: </zun>"},
                           {"<zun> <lode class A {}", "unexpected begin tag: <lode"},
                           {"final x y class A {}", "'class' expected | <load> or 'class' expected"},
                           {"<zun a></zun>", "'=' expected"},
                           {"<zun int=1 b=2></zun>", "property name expected"},
                           {"<load> \"a\" b \"c\" </load>", "relative file path expected"},
                           {"<zun><load/></zun>", "'>' expected | relative file path expected | '</load>' expected"},
                           {"<load> \"a\"", "'</load>' expected"},
                           {"class int x {}", "class name expected"},
                           {"class A extends B C { int x; }", "',' or '{' expected"},
                           {"class A extends B, { int x; }", "base class identifier expected"},
                           {"class A extends a\\ { int x; }", "identifier expected after '\\'"},
                           {"class A implements I { int x; }", "implementation of interfaces is not supported"},
                           {"class A int x;", "'{' expected | '}' expected"},
                       });
}

// Where a row ends in a sound member such as int x; that member must add no message, which shows
// that the parser found its place again after the error.
TEST_F(ParserTest, RecoversInMembers)
{
    // The first row needs >>> to close three type argument lists, although the lexer delivers it
    // as >> and >. Every final field needs its own value, wherever it stands in the list: one row
    // names a, the next names b. Several super() calls may open a constructor and this() may
    // follow them, but super() after this() is refused, and so is this() after an assignment.
    expectErrors(
        "class A { %1 }",
        {
            {"static {} A(...) {} void f(int a int b) {} map<int, vector<map<int, A>>> m;", ""},
            {"private static { int x;", "class member expected | class member identifier expected"},
            {"B ; int x;", "class member identifier expected"},
            {"a\\A ; int x;", "class member identifier expected"},
            {"int x y; int z;", "',', ';', or '(' expected"},
            {"int x = 1 y; int z;", "',', ';', or '=' expected"},
            {"final int a, b = 2;", "final class field 'A.a' must be initialized"},
            {"final int a = 1, b;", "final class field 'A.b' must be initialized"},
            {"vector<int x; map<int int> y;", "'>' expected | ',' expected"},
            {"void f(); int x;", "unexpected ';' after non-method signature"},
            {"abstract void f() { g(); } int x;", "';' expected after method signature"},
            {"abstract void f() x; int y;", "';' expected | class member expected | class member identifier expected"},
            {"void f(void a) {}", "method parameter type can't be of type 'void'"},
            {"void f(int 1) {}", "parameter identifier expected"},
            {"void f(int a, ... b) {}", "type expected"},
            {"void f(int a,) {}", "unexpcted ')' after ','"},
            {"void f(int a = 1, int b) {}",
             "parameter with no default value (b) appearing after one with default value (a)"},
            {"A() { super(1); super@B(2); this(3); }", ""},
            {"A() { this(1); super(2); }", "super() call only allowed at the beginning of a constructor"},
            {"A() { this.x = 1; this(); }", "this() call only allowed at the beginning of a constructor"},
            {"A() { super(); } int x = super();",
             "'super' appearing outside a method | super() call only allowed at the beginning of a constructor"},
            {"static { return; }", "'return' appearing outside a method"},
            {"static A f() { return this; }", "'this' not allowed in a static member: A.f"},
            {"A() { return 1; }", "return value not expected for method: A.A"},
            {"int f() { return; }", "no return value specified for method: A.f"},
        });
}

// Markup and code alternate here, and with them the meaning of <. Inside braces, as in a={1<b}, it
// compares; between the parts of an element it begins a tag.
TEST_F(ParserTest, RecoversInMarkup)
{
    // In t=vector<A>> the first > closes the type and the second the tag. An end tag leaves out
    // the prefix of its begin tag, so <f:B b> is closed by </B>. It may repeat just the leading
    // qualifiers, as </Pane.scroll> does for Pane.scroll.v, but not name one that the begin tag
    // lacks, as </P.x> does.
    expectErrors(
        "class A { %1 }",
        {
            {"int x; <p:Pane.scroll.v p a={1<b} t=vector<A>> private <B c={this}/> </Pane.scroll> int y;", ""},
            {"<B y a=1 b /> int x;", "'=' expected"},
            {"<B x a=void />", "literal expected"},
            {"<B x a={1 />", "'}' expected"},
            {"<P p></P.x>", "mismatching end tag qualifier(s): x"},
            {"<f:B b></f:B>", "</B> expected"},
            {"<P p><B/> private <C c/>", "'</P>' expected"},
            {"static <P p><B a={this}/></P>", "'this' not allowed in a static member: A."},
            {"<text string f(vector<int> v) trim=true>{?1}{`2}{=3}</b></text> int x;", ""},
            {"<text string>a</text>", "text method id expected | class member must have an indentifier"},
            {"<text string f>a</text>", "'(' expected"},
            {"<text string f()>a</text.b>", "mismatching end tag qualifier(s): b"},
            {"<text string f()>{1 ;a</text>", "'}' expected"},
            {"<text string f()>a} int x;",
             "unexpected text content | class member expected | class member identifier expected"},
            {"<text string f()></b. int x;",
             "Error: identifier expected after '.' | class member expected | class member identifier expected"},
        });
    // This frame leaves the class open, so the input ends inside the unclosed text or string.
    // Every construct still open then reports its missing end: for the string, the statement's
    // semicolon, the method's brace and the class's brace.
    expectErrors("class A { %1", {
                                     {"<text string f()>never closed", "'}' expected"},
                                     {"void f() { $\"never closed", "';' expected | '}' expected | '}' expected"},
                                 });
}

// Each text stands in a method body. Rows with g(); after the faulty statement check that the
// parser goes on there without further messages.
TEST_F(ParserTest, RecoversInStatements)
{
    // A switch is enough for break, but continue needs a loop around it, so the first row may use
    // it and a bare switch may not. A declaration cannot be the body of an if. The arrow forms
    // need a plain method call on their left, which rules out x += g() and sys.g(). The backslash
    // in '?\?' keeps the question marks and the quote from being read as a trigraph.
    expectErrors(
        "class A { void f() { %1 } }",
        {
            {"; try {} for (;;) switch (x) { case A.b: continue; default: break; } query () {} transaction (1) {}", ""},
            {"int a = g() ?> ok -> {} -> h(); x @= new A() -> h;", ""},
            {"while (x) new A() { void g() { break; } };", ""},
            {"list(1, 2); g();", "unexpected '('"},
            {"final x = 1; g();", "type expected after 'final'"},
            {"final int a = 1, b;", "final variable 'b' must be initialized"},
            {"int a b; g();", "',' or ';' expected"},
            {"int = 5; g();", "identifier expected"},
            {"if (c) int x = 1;", "primary expression expected | ';' expected"},
            {"for (x in y) ;", "';' expected | primary expression expected | ';' expected"},
            {"do ; (x);", "'while' expected"},
            {"break;", "'break' appearing outside a loop or switch"},
            {"switch (x) { default: continue; }", "'continue' appearing outside a loop"},
            {"switch (x) { g(); } g();", "'case' or 'default' expected"},
            {"switch (x) { case \"a\"; }",
             "invalid case constant (must be int, char, symbol, or identifier) | ':' expected"},
            {"switch (x) { case A.int: }", "identifier expected after '.'"},
            {"try {} catch (e) {} catch (int e) {}", "identifier expected | Exception type expected"},
            {"throw e x y; g();", "';' expected"},
            {"x += g() -> h; sys.g() ?> ok -> h;",
             "method call expected before '->' | method call expected before '?\?'"},
            {"g() ?? ok;", "'->' expected"},
        });
}

TEST_F(ParserTest, RecoversInExpressions)
{
    // Some forms give three messages for one mistake. In c ? a : b = 1 the conditional cannot be
    // assigned to, so the statement ends before the = and lacks its semicolon; the = then starts a
    // new statement that has neither an expression nor a semicolon. The same happens with
    // gui.screen = 1 and with a < after instanceof.
    expectErrors("class A { void f() { %1; } }",
                 {
                     {"sys.date@A = s :: a?.b(c@<Field.date>.class, m?.$k, A.singleton)", ""},
                     {"c ? a : b = 1", "';' expected | primary expression expected | ';' expected"},
                     {"gui.screen = 1", "';' expected | primary expression expected | ';' expected"},
                     {"a == b instanceof int < c", "';' expected | primary expression expected | ';' expected"},
                     {"x = c ? a b", "':' expected"},
                     {"x = a[1", "']' expected"},
                     {"(a + 1).symbol", "class identifier expected before '.symbol': (a + 1)"},
                     {"a?.symbol", "identifier expected"},
                     {"s :: a", "method call expected after '::'"},
                     {"a@vague", "cast to 'vague' no allowed"},
                     {"A@@", "@@ is only allowed in client-server messages"},
                     {"super@ + 1", "class name expected after '@'"},
                     {"sys,out", "'.' expected"},
                     {"sys. + 1", "identifier expected after '.'"},
                     {"new int() { void g() {} }", "class identifier expected after 'new'"},
                     {"x = object(int)", "class name expected: int"},
                     {"x = object(A, a 1, 2)", "'=>' expected | object field identifier expected"},
                     {"x = map(1 2)", "'=>' expected"},
                 });
}

TEST_F(ParserTest, RecoversInLiterals)
{
    // Class A comes first so that the literals after it can name it. A trailing comma is accepted
    // after the fields of an object literal, as in the first row, but not in [1,]. Map keys must
    // be atomic, signed numbers included, and [=>] is the empty map.
    expectErrors(
        "class A {} %1",
        {
            {"[@A a => (1, -2.5), b => [+1 => [=>]],]", ""},
            {"[x]", "literal expected"},
            {"[1,]", "literal expected | ']' expected"},
            {"$()", "literal expected | ')' expected"},
            {"[-x]", "number expected after + or - sign"},
            {"[[1] => 2, 3 4]", "invalid map key (atomic literal expected) | '=>' expected"},
            {"[@A 1, 2]", "object-literal field identifier expected | object-literal field identifier expected"},
            {"[@a\\A#7]", "proxy object literal not allowed outside client-server messages: [@a\\A#7]"},
            {"[@@", "literal expected"},
            {"[[@Missing]]", "undefined class: Missing"},
        });
    expectErrors("class A { vague x = %1; }", {{"<#a#> 1", "literal expected"}});
    // The payload has 65,536 characters, which must be refused with a message of its own.
    over("[##" + QString(0x10000, u'a') + "]").parseOneExpr();
    EXPECT_EQ(takeMessages(), "binary literal too long");
    // parseOneExpr() reads a lone expression with no script around it, and an anonymous class is
    // not allowed there.
    over("new A() { void f() { {} } } + 1").parseOneExpr();
    EXPECT_EQ(takeMessages(), "anonymous class not allowed outside a script");
}

TEST_F(ParserTest, WarnsOfQualifiersAndCasesOnlyWhenAsked)
{
    const QString script = R"(class A {
        private public static static setable getable int x;
        void f() { switch (x) { default: case 1: f();
                                case 2: f(); } } })";
    // The first parse runs with warnings off and must print nothing, although the same text gives
    // four warnings below.
    over(script).parseScript("W.zun");
    EXPECT_EQ(takeOut(), "");

    // The switch is set by script code and applies to the parser of this test too, as both use the
    // same env().
    runMain("sys.warning = true;");
    const Ref<ScriptNode> parsed = over(script).parseScript("W.zun");
    // Only case 2 brings the last warning. Case 1 shares the body of default, so it is still
    // reached.
    EXPECT_EQ(takeOut(), "W.zun (line 2) WARNING: too many access qualifiers\n"
                         "W.zun (line 2) WARNING: too many static qualifiers\n"
                         "W.zun (line 2) WARNING: unnecessary getable qualifier (implied by setable)\n"
                         "W.zun (line 4) WARNING: case after default in switch will never be exercised\n");
    // Repeated qualifiers are reduced to one, and of private and public the later one remains.
    EXPECT_THAT(printed(parsed).toStdString(), HasSubstr("\tpublic static getable setable int x;"));
}

TEST_F(ParserTest, LineEndsMakeNoDifference)
{
    const QString script = "class %1 { // one\nstatic <text string t()>\na\nb</text>\n"
                           "public static void main() { sys.print(t(), $\"\nc\"); /*\n*/ x; } }\n";
    // The second round uses the same text with \r\n. It names the class B, so the two scripts do
    // not define the same class.
    for (const QString& text : {script.arg("A"), script.arg("B").replace("\n", "\r\n")}) {
        runScript(text);
        // The line break directly after the opening text tag is not part of the text, while the
        // one inside the string is.
        EXPECT_EQ(takeOut(), "a\nb\nc");
        EXPECT_THAT(takeErr().toStdString(), HasSubstr("(line 7) ERROR: identifier not defined: x"));
    }
}

// Each form nests either through the parser's recursion or through one of its loops.
TEST_F(ParserTest, RefusesTreesThatAreTooDeepAndRunsThoseThatAreNot)
{
    // A text consists of head, open repeated, core, and close repeated. The first form at depth 2
    // gives n = ((n)), and the second gives n = n + 1 + 1, which grows to the left.
    struct Form {
        const char* head;
        const char* open;
        const char* core;
        const char* close;
    };
    const Form forms[] = {
        {"n = ", "(", "n", ")"},
        {"n = ", "", "n", " + 1"},
        {"n = ", "- ", "n", ""},
        {"", "n = ", "n", ""},
        {"n = ", "true ? 1 : ", "n", ""},
        {"", "", "n", "@int"},
        {"", "", "m", ".$k@map"},
        {"v = ", "[", "1", "]"},
        {"v = ", "$(", "1", ")"},
        {"v = ", "$\"{", "1", "}\""},
        {"", "{", "", "}"},
        {"", "if (n > 0) ; else ", "", ""},
        {"v = m@", "map<int, ", "int", " >"},
        {"", "switch (n) { default: ", "", "}"},
    };
    for (const auto& [head, open, core, close] : forms) {
        // The map m contains itself under $k, so the chain of .$k@map lookups can be run to any
        // depth. The print at the end shows whether the code ran at all.
        const auto run = [&](int depth) {
            runMain(QString("int n = 0; vague v; map m = [=>]; m[$k] = m; ") + head + QString(open).repeated(depth)
                    + core + QString(close).repeated(depth) + "; sys.print(\"ran\");");
        };
        // Half the limit less ten has to run and ten times the limit has to be refused. The exact
        // point between them is left open, as the forms need not use the same number of levels per
        // nesting.
        run(StackGuard::MAX_TREE_DEPTH / 2 - 10);
        EXPECT_EQ(takeErr() + takeOut(), "ran") << open << close;
        run(StackGuard::MAX_TREE_DEPTH * 10);
        // Cuts off the first word, the script name. Nothing may follow the message, since a
        // refused script must not run even in part.
        EXPECT_EQ(takeErr().section(' ', 1) + takeOut(), "(line 1) ERROR: Error: nesting too deep\n") << open << close;
    }

    // No chain is too long by itself, and no parenthesis too deep.
    const QString chain = QString("+1").repeated(100) + ")";
    // Each of the 100 closing parentheses makes everything before it the left operand of the next
    // 100 additions. The depths add up to about 10,000, although no chain is longer than 100.
    EXPECT_THROW(over(QString("(").repeated(100) + "1" + chain.repeated(100)).parseOneExpr(), ZunThrow);

    // Breadth is not depth.
    EXPECT_TRUE(over("list(" + QString("a.b + 1, ").repeated(StackGuard::MAX_TREE_DEPTH * 2) + "0)").parseOneExpr());
}

TEST_F(ParserTest, InfersTheTypesOfCollectionLiterals)
{
    // D derives from B while U is unrelated, so the cases can tell a common base from none.
    runScript("class B {} class D extends B {} class U {}");
    // Elements of one class and its base give the base, whichever comes first: D and B make
    // vector<B>. Unrelated elements leave the vector without an element type. For maps, keys and
    // values are judged apart, so mixed keys become vague while the value type int remains.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "vector<int>"},
        {"[1, \"a\", 1]", "vector"},
        {"[[1], [2]]", "vector<vector<int>>"},
        {"[[@D], [@B], [@D]]", "vector<B>"},
        {"[[@B], [@D]]", "vector<B>"},
        {"[[@B], [@U]]", "vector"},
        {"[$a => 1]", "map<symbol,int>"},
        {"[1 => 1, $a => 2]", "map<vague,int>"},
        {"[=>]", "map"},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(env().strToExpr(text)->getType()->toString(), type) << text;
    EXPECT_EQ(takeErr(), "");
}

// Tests what the parser accepts in client-server messages. reply() parses a whole server response
// and body() a bare message body; both hand the content and the object they get to describe(),
// which turns them into one line of text.
class MessageTest : public test::ScriptTest {
protected:
    // The classes must exist before any message is parsed. Values without names fill the fields in
    // declared order, so [@Item 7, "a"] sets id to 7 and name to "a".
    MessageTest() { runScript("class Item { int id; string name; } remote class Far {}"); }

    QString describe(const Ref<AbsNode>& content, const Ref<AbsNode>& object)
    {
        const auto text = [this](const Ref<AbsNode>& node) {
            if (!node)
                return QString("-");
            // The nodes come straight from the parser, so they are analysed here before they are
            // printed.
            node->analyze(env().getDefaultParser());
            return env().exprToStr(*node, DETAILED_FLAG | SHORT_CLASS_FLAG);
        };
        // Built before takeErr() is called, since analysing the nodes can report errors as well,
        // and those belong in the result.
        const QString parts = text(content) + " ; " + text(object);
        // Only the first "ERROR:" prefix is cut off. With more than one error the later prefixes
        // stay in the text, which is why the last check on replies uses a pattern.
        return parts + takeErr().section("ERROR:", 1).remove(u'\n');
    }

    QString reply(const QString& text)
    {
        StrBuffer buffer(text);
        const auto response = make<ResponseNode>();
        Parser(env(), buffer).parseServerResponse(*response, bootStream());
        return describe(response->getContent(), response->getObject());
    }

    QString body(const QString& text)
    {
        StrBuffer buffer(text);
        const MessageBody read = Parser(env(), buffer).parseExprForMsg(bootStream());
        return describe(read.content, read.object);
    }
};

TEST_F(MessageTest, RepliesHoldTheFormsThatSourceCodeMayNot)
{
    // The part before the semicolon is the content and the part after it the object; a dash stands
    // for one that is absent. An error does not discard what was read before it: 1 2 still yields
    // the content 1.
    EXPECT_EQ(reply("<res.any sid=1 rid=2 kind=$ok/>"), "- ; -");
    EXPECT_EQ(reply("<res></res>"), "- ; -");
    EXPECT_EQ(reply("<res>-5;[@Item 7, \"a\"]</res>"), "-5 ; [@Item id=>7, name=>\"a\"]");
    EXPECT_EQ(reply("<res>[[@Far#3]]</res>"), "[[@Far#3]] ; -");
    EXPECT_EQ(reply("<res>[@@Font size=>{1 + 2}, size=>4, 5,]</res>"),
              "[@@Font size=>5] ; - native-literal property name expected");
    EXPECT_EQ(reply("<res>[@@A b=>1@@\"c\"]</res>"), "[@@A b=>1] ; - class name expected before '@@'");
    EXPECT_EQ(reply("<res>1 2</res>"), "1 ; - '</res>' expected");
    EXPECT_THAT(
        reply("<req.a.b/>").toStdString(),
        testing::ContainsRegex("unexpected server tag qualifier.s.: a.b.*server response must begin wih <res>"));
}

TEST_F(MessageTest, ReadsNoTokenPastAReply)
{
    for (const QString element : {"<res a=1/>", "<res>[1]</res>", "<res>;[@Item]</res>"}) {
        // A reply can be followed by binary data that is not for the lexer. The space after \x01
        // also ends the escape, which would otherwise take in the b as a hex digit.
        StrBuffer buffer(element + "\n\x01 binary");
        Parser(env(), buffer).parseServerResponse(*make<ResponseNode>(), bootStream());
        // The line feed has been consumed but the byte after it has not. Reading one token ahead
        // would have taken that byte or failed on it.
        EXPECT_EQ(buffer.read(), 1);
    }
}

TEST_F(MessageTest, ACompressedBodyIsNoCode)
{
    // With nothing before the semicolon there is no content, only an object.
    EXPECT_EQ(body(";[@Item 1, null]"), "- ; [@Item id=>1, name=>null]");
    EXPECT_EQ(body("Item@@\"Test1\""), "Item@@\"Test1\" ; -");
    // Anything that would have to be evaluated throws: operators, calls, a bare name, parentheses
    // and strings with embedded expressions. A call is refused even on Item@@"Test1", which is
    // accepted by itself.
    for (const char* code : {"1 + 2", "sys.exit()", "Item", "Item@@\"Test1\".f()", "(1)", "$\"{1}\""})
        EXPECT_THROW(body(code), ZunThrow) << code;
}

} // namespace
} // namespace zun
