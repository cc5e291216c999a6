/*
 * Shows one tag in a small scripted scene, feeds it extreme and ill-typed values, and checks after
 * each step that the interpreter is still in order. SetUp compiles a class of sample values and a
 * class for the scene, in that order, and renewScene then makes the scene object that m_scene
 * holds and the helpers share. Writes, reads, changes of parts and function calls go through
 * attempt, which catches script errors, empties the error output and checks memory and the stack.
 * The helpers that look up tags or set fields need an open scene.
 */
#include "gui/HostileTest.h"

#include "gui/tags/map/GuiGoogleMap.h"
#include "gui/tags/window/GuiWindow.h"
#include "io/IOUtil.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/SysExprNode.h"
#include "parse/node/type/CollectionTypes.h"
#include "platform/map/MapView.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/ProgramWindow.h"
#include "run/Callback.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysDefs.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QNetworkProxy>
#include <QRegularExpression>

#include <sys/resource.h>

namespace zun::test {

namespace {

// Compared with ru_maxrss, which Linux counts in kilobytes, so the limit is about one gigabyte.
constexpr long MOST_KILOBYTES = 1'000'000;

// The two long whole parts make 1.7e308 and its negative, just inside the range of a double, and
// the long fraction is 1e-320, below the smallest normal one. The symbol $answer names methods
// that the scene really has, so a property that takes a method's name can go on to call it.
const QStringList GUI_EXPRESSIONS = {
    "1",
    "2000000000",
    "17" + QString(307, '0') + ".0",
    "-17" + QString(307, '0') + ".0",
    "0." + QString(319, '0') + '1',
    R"("a.png")",
    R"("#ff8000")",
    R"("<html><table width=2147483647><td colspan=99999><img src=a.png height=-1><font size=1e99>&#xd800;<a href=a>a")",
    R"("#,##0.00%;\n'E")",
    "$answer",
    "$east",
    "$vertical",
    R"(gui.create($Font, map($size=>2147483647)))",
    R"(gui.create($Icon, map($image=>"a.png")))",
    "gui.create($Panel)",
    "gui.create($Node)",
};

// What a tag needs to show something. In the markup "<>" stands for its name and identifier, and "</>" closes it.
struct Habitat {
    const char* tags;       // a pattern; the first row that fits holds, and the last fits every tag
    // Takes the place of %3 in the scene script, in the grid of one cell in holder. It is empty
    // for tags that stand beside the app instead.
    const char* shown;      // inside the frame
    const char* apart = ""; // beside it. When there is a `home`, it is added to that
};

// clang-format off
const Habitat HABITATS[] = {
    {"App", "", "<>><Frame/></>"},
    {"Frame|Dialog", "", "<>><Panel><Field.text key=$a/></Panel></>"},
    {"Alert.*|.*Chooser|Font|Icon|Timer|Worker|Plate", "", "<>/>"},
    {"Cell.*", R"(<Grid><Column/><Column/><Row><> value=1/><Cell value=2/></Row></Grid>)"},
    {"Column", R"(<Grid><> title="a" kind=$number/><Column/><Row><Cell value=1/><Cell/></Row></Grid>)"},
    {"Row", R"(<Grid><Column/><Column/><>><Cell value=1/><Cell/></Row><Row><Cell/></Row></Grid>)"},
    {"Row.default", R"(<Grid><Column/><>/><Row><Cell value=1/></Row></Grid>)"},
    {"Grid", R"(<>><Column/><Column kind=$combo data=["a"]/><Row><Cell value=1/><Cell/></Row></Grid>)"},
    {"Table", R"(<Pane.scroll><> editable=true data={vector(map($a=>1), map($a=>2))}
                 format={vector(map($key=>$a, $editor=>spare), map($key=>$b))}/></Pane.scroll>)"},
    {"List.*|Combo", R"(<> data={vector("a", "b")}/>)"},
    {"Tree", R"(<Pane.scroll><>><Node title="a"><Node title="b"/></Node></Tree></Pane.scroll>)"},
    {"Node", R"(<Tree><> title="a"><Node title="b"/></Node></Tree>)"},
    {"Graph.pie", R"(<> data={vector(map($title=>"a", $value=>1), map($title=>"b", $value=>2))}/>)"},
    {"Graph.(line|bar|stack)", R"(<> grid=true data={vector(vector(1, 2), vector(-3, 4))}/>)"},
    {"Graph.*|Gauge", R"(<> model=answer/>)"},
    {"Layout.*", R"(<Panel><>/><Panel one><Label title="a"/></Panel><Panel two/></Panel>)"},
    {"Lay", R"(<Panel><Layout.gridBag/><>><Label title="a"/></Lay><Lay row=1><Label title="b"/></Lay></Panel>)"},
    {"Tab", R"(<Pane.tabbed><> title="a"><Panel/></Tab><Tab title="b"><Panel/></Tab></Pane.tabbed>)"},
    {"Pane.(tabbed|accordion)", R"(<>><Tab title="a"><Panel/></Tab><Tab title="b"><Panel/></Tab></>)"},
    {"Pane.split", R"(<>><Label title="a"/><Label title="b"/></>)"},
    {"Pane.scroll|Panel.*|ToolBar", R"(<>><Field.text key=$a/></>)"},
    {"MenuBar", R"(<>><Menu title="a"><MenuItem title="b"/></Menu></>)"},
    {"Menu", R"(<MenuBar><> title="a"><MenuItem title="b"/></></MenuBar>)"},
    {"Menu.popup", "", "<>><MenuItem/></>"},
    {"MenuItem.*", R"(<MenuBar><Menu title="a"><> title="b"/></Menu></MenuBar>)"},
    {"MapMarker.*", R"(<GoogleMap home key="a"/>)", "<> at={list(1.0, 2.0)}/>"},
    {"GoogleMap", R"(<> key="a"/>)"},
    {"Image", R"(<> image="a.png"/>)"},
    {"Field.*|Area.text|Option.*|Slider", R"(<> key=$a/>)"},
    {".*", R"(<>/>)"},
};
// clang-format on

// `asked` collects the second arguments, which are a model's commands. The answer to the command `poisoned` is
// `poison`. The method `meddle` makes one change from inside whichever call comes when the countdown ends.
constexpr char SCENE[] = R"(<zun> class %1 {
    vector asked;
    vague poisoned, poison;
    int countdown = 0;
    native victim;
    vague change, operand;
    <Field.number spare/>
    %2
    <App app><Frame frame width=320 height=240><Panel form><Layout.border/>
        <Panel holder><Layout.grid rows=1 cols=1/>%3</Panel><Field.text other lay=$south key=$b/>
    </Panel></Frame></App>

    static %1 create() { %1 scene = new %1(); gui.run(scene.app); return scene; }
    void meddle() {
        countdown = countdown - 1;
        if (countdown != 0) return;
        if (change == true) victim += operand;
        else if (change == false) victim -= operand;
        else gui.set(victim, change@symbol, operand);
    }
    vague answer() { return answer(null, null); }
    vague answer(vague a) { return answer(a, null); }
    vague answer(vague a, vague b, vague c) { return answer(a, b); }
    vague answer(vague a, vague b, vague c, vague d) { return answer(a, b); }
    vague answer(vague a, vague b, vague c, vague d, vague e) { return answer(a, b); }
    vague answer(vague a, vague command) {
        meddle();
        if (asked != null) sys.append(asked, command);
        if (poisoned === true || poisoned != null && poisoned === command) return poison;
        return 2;
    }
} </zun>)";

// Classes last as long as the process, which may run more than one test.
QString freshName(const char* stem)
{
    // One count serves every stem: if the first fixture makes the first calls, it gets Values1 and
    // then Scene2, as m_values is declared before m_sceneName.
    static int count = 0;
    return stem + QString::number(++count);
}

// Only a tag with an identifier is a field of the scene, where the tests find it.
QString withIdentifiers(QString markup)
{
    // A tag lacks an identifier when its name is followed at once by a slash or a closing bracket,
    // or by a space and an attribute such as value=2. The subject's placeholder has no capital
    // letter after the bracket and is passed over, as it gets its identifier in sceneScript.
    static const QRegularExpression unnamed(R"(<[A-Z][\w.]*+(?=[/>]| \w+=))");
    for (auto match = unnamed.match(markup); match.hasMatch(); match = unnamed.match(markup))
        markup.insert(match.capturedEnd(), ' ' + freshName("tag"));
    // The loop has ended because each insertion leaves one unnamed tag fewer: a Cell with value=2
    // becomes Cell tag7 value=2, which the pattern no longer fits.
    return markup;
}

// Gives the script of a scene class in which the tag under test has the identifier subject.
QString sceneScript(const QString& className, const QString& tagName)
{
    // Anchoring makes a pattern cover the whole name, so Row does not take Row.default, which has
    // a row of its own further down. Graph.pie must come before Graph.* for the same search to
    // find it.
    const auto* habitat = std::ranges::find_if(HABITATS, [&](const auto& row) {
        return QRegularExpression(QRegularExpression::anchoredPattern(row.tags)).match(tagName).hasMatch();
    });
    // The subject's placeholders are replaced last, because they stand in the habitat's texts,
    // which are in the script only after arg has put them there.
    return QString(SCENE)
        .arg(className, withIdentifiers(habitat->apart), withIdentifiers(habitat->shown))
        .replace("<>", '<' + tagName + " subject")
        .replace("</>", "</" + tagName + '>');
}

// Keeps nothing, so the text areas that renewScene sets for the standard streams do not grow over
// a long run of steps.
class NoLog final : public LogArea {
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void append(const QString&) override {}
};

// A red PNG of 8 by 8 pixels, used both as the file a.png and as every map tile. The buffer is not
// opened here, since Qt's image writer opens a closed device by itself.
QByteArray smallPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer file;
    picture.save(&file, "png");
    return file.data();
}

} // namespace

QStringList HostileTest::tagNames()
{
    const TagTable tags;
    QStringList names;
    for (const auto& [id, tag] : tags.all())
        names.append(tag.name());
    return names;
}

// The proxy and the error display hold for the whole process, not for this object alone, so
// TearDown has to put both back.
HostileTest::HostileTest() : m_values(freshName("Values"), GUI_EXPRESSIONS), m_sceneName(freshName("Scene"))
{
    // The seed depends on the tag's name alone, so a tag starts from the same random sequence in
    // each run.
    m_random.seed(qHash(GetParam(), 0));
    for (const auto& [name, fun] : GuiExprNode::table().funs())
        m_funs.push_back(&fun);

    // Addresses go to the page instead of a browser, and requests to a closed port.
    m_page.results.insert("function() {return navigator.userAgent;}", "firefox");
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", 1});
    // The tile is contained in its own address and needs no network, which the proxy above has
    // shut off.
    qputenv("ZUNARI_MAP_TILES", "data:image/png;base64," + smallPicture().toBase64());
    Service<ErrorDisplay>::install(this);
}

// The order matters. The values are loaded from the class that the first script defines, a map
// must be ready before a scene with a marker can be made, and renewScene finds the scene class by
// name only after its script has run. A failed assertion returns early; the test's body is then
// skipped, but TearDown still runs.
void HostileTest::SetUp()
{
    addFile("a.png", smallPicture());
    SysDefs::loaderAttr().setValue(&bootStream());
    run(m_values.script("gui", m_funs));
    err(); // analysis objects to the vague arguments
    m_values.load(env());
    runForm("<GoogleMap key=\"a\"/>");
    ASSERT_TRUE(eventually(GuiGoogleMap::anyReady)); // or no marker can be made
    run(sceneScript(m_sceneName, GetParam()));
    ASSERT_EQ(err(), "");
    renewScene();
    ASSERT_TRUE(m_scene);
}

// Runs even after a SetUp that stopped early, so m_scene may still be null here. The scene is
// closed while this object still receives the error messages, and the base class is torn down
// last.
void HostileTest::TearDown()
{
    closeScene();
    err();
    Service<ErrorDisplay>::install(m_realDisplay);
    QNetworkProxy::setApplicationProxy({});
    GuiTest::TearDown();
}

void HostileTest::closeScene()
{
    // A countdown of 0 disarms meddle, which subtracts one before it compares: it goes on to -1
    // and -2 and does not meet 0 again. Otherwise an event sent during the closing could change a
    // tag halfway.
    attempt("close", [&] {
        if (m_scene)
            setSceneField("countdown", IntNode::create(0));
        // Both loops ask anew after each hide, as hiding one window can bring another to the
        // front. They end only when none is left.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->hide();
        while (InnerWindow* window = topWindow())
            window->hide();
        closeFileDialogs();
    });
    // Stands outside the attempt, so that the scene is let go even when an error cuts the closing
    // short.
    m_scene = nullptr;
}

void HostileTest::renewScene()
{
    closeScene();
    IOUtil::setStdStreamTextAreas(env(), nullptr, make<NoLog>(), make<NoLog>());
    // An error in here is caught, and m_scene is then still null if create has not returned, since
    // closeScene has cleared it. SetUp checks for that.
    attempt("new scene", [&] {
        // Comes after closeScene has dropped the old scene and before the new one is made, so the
        // two need not be in memory together.
        Collector::collect();
        ClassNode* scene = ClassNode::findClass(env().getDefaultParser(), {}, m_sceneName);
        m_scene = Callback({}, scene, "create")(env(), {})->as<ClassObj>();
        settle();
        // Only visible maps are waited for; a hidden one counts as done at once.
        for (const auto* view : ProgramWindow::instance().findChildren<map::MapView*>())
            eventually([&] { return !view->isVisible() || view->isReady(); });
        // Only the row for markers has a home, a map. The marker itself is a field beside the app
        // and has to be added to that map to be seen.
        if (const Ref<GuiAbsComp> home = sceneTag("home"))
            home->doPart(env(), {}, true, subject());
        // A window is not part of the app's frame, so showing the app does not show it.
        if (subject().is<GuiWindow>())
            subject().doProp(env(), {}, Globals::VISIBLE, TrueNode::self);
    });
}

// Goes through the scene's fields and leaves out the empty ones and those that hold no tag, such
// as countdown.
std::vector<Ref<GuiAbsComp>> HostileTest::sceneTags() const
{
    std::vector<Ref<GuiAbsComp>> tags;
    for (const Value& field : m_scene->slots()) {
        if (auto* tag = field ? field->as<GuiAbsComp>() : nullptr)
            tags.emplace_back(tag);
    }
    return tags;
}

// Gives null for an unknown identifier. The method subject uses the result unchecked, so it may be
// called only while a scene is open.
GuiAbsComp* HostileTest::sceneTag(const QString& id) const
{
    for (const Value& field : m_scene->slots()) {
        if (auto* tag = field ? field->as<GuiAbsComp>() : nullptr; tag && tag->getId() == id)
            return tag;
    }
    return nullptr;
}

// Sets the fields that steer the scene's methods. With countdown at 3, the calls of answer bring
// it to 2, 1 and 0, and the third makes the change: if change is true, operand is added to victim,
// if false it is taken away, and otherwise change names the property of victim to set.
void HostileTest::setSceneField(const QString& name, const Value& value)
{
    m_scene->setNamedField(env(), {}, name, value, true);
}

Ref<GuiAbsComp> HostileTest::makeTag(const QString& name) const
{
    return GuiDefNode::createStdDef({}, name, m_scene->getKlass())
        .createComp(env(), m_scene.get(), nullptr)
        ->as<GuiAbsComp>();
}

// The cast is not checked, so the component's class must be a TagClass.
const PropTable& HostileTest::propsOf(const GuiAbsComp& tag)
{
    return static_cast<const TagClass&>(tag.getComponentClass()).props();
}

// A hash gives another order in each run.
QStringList HostileTest::propNamesOf(const GuiAbsComp& tag)
{
    QStringList names = propsOf(tag).names();
    names.sort();
    return names;
}

// A property with no kind or no type counts as Vague in kindOf, and so gives false here.
bool HostileTest::takesCollections(const Prop& prop)
{
    const TypeKind kind = kindOf(prop);
    return kind == TypeKind::List || kind == TypeKind::Vector || kind == TypeKind::Map;
}

// The name is cut to 80 characters, as it goes into the name of each step, and some expressions
// have over 300 digits.
HostileTest::Sample HostileTest::sample(int position) const
{
    const Value value = m_values.at(position);
    return {m_values.expressionAt(position).left(80), value, value->is<IntNode>() || value->is<RealNode>()};
}

// Each WORD entry of the included list becomes one symbol, and its constant is ignored. The list
// is built on the first call and then kept.
const NodeList& HostileTest::words()
{
    static const NodeList symbols = {
#define WORD(constant, text) SymNode::define(text),
#include "Vocabulary.inc"
#undef WORD
    };
    return symbols;
}

// For a sample of 7 this gives a list of two sevens, a vector of two sevens and a map with 7 under
// each word, then three vectors that hold each of those twice. The flag holdsNumber is carried
// over from the inner sample.
std::vector<HostileTest::Sample> HostileTest::wrapped(const Sample& sample)
{
    const auto record = make<MapNode>(MapTypeNode::defaultType());
    for (const Value& word : words())
        record->put(word, sample.value);
    const auto twice = [](const Value& value) -> Value { return make<VectorNode>(NodeList{value, value}); };
    const Value pair = make<PairNode>(Location(), sample.value, make<PairNode>(Location(), sample.value));
    const auto named = [&](const char* wrapping, const Value& value) {
        return Sample{wrapping + sample.name, value, sample.holdsNumber};
    };
    return {named("a list of ", pair),
            named("a vector of ", twice(sample.value)),
            named("a map of ", record),
            named("lists of ", twice(pair)),
            named("vectors of ", twice(twice(sample.value))),
            named("maps of ", twice(record))};
}

// The scene overloads this method for none to five arguments, and each overload ends in the one
// with two.
Value HostileTest::methodName()
{
    return make<IdNode>(Location(), "answer");
}

// Success is judged by the count of logged errors before and after, because catchAll keeps errors
// from reaching the caller.
bool HostileTest::attempt(const QString& step, const std::function<void()>& action)
{
    static const bool traced = qEnvironmentVariableIsSet("ZUNARI_TRACE");
    if (traced)
        std::cerr << step.toStdString() << std::endl;

    const qint64 errorsBefore = IOUtil::countLoggedErrors();
    env().catchAll({}, action);
    // The output is emptied whether or not steps are traced; otherwise this step's errors would be
    // left for the next one.
    if (const QString errors = err(); traced && !errors.isEmpty())
        std::cerr << "    " << errors.left(200).section('\n', 0, 0).toStdString() << std::endl;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Ends the process rather than the test: the figure is a peak that never falls, so later steps
    // would exceed the limit too.
    if (usage.ru_maxrss > MOST_KILOBYTES)
        qFatal("runaway memory: %s", qPrintable(step));
    EXPECT_EQ(env().getStackSize(), 0) << step.toStdString();
    return IOUtil::countLoggedErrors() == errorsBefore;
}

// Passing a value makes doProp write, while read passes null. An error that leaves the action
// early skips the expectation and shows only in the result.
bool HostileTest::write(GuiAbsComp& tag, const QString& property, const Sample& sample)
{
    return attempt(tag.tagName() + ' ' + tag.getId() + '.' + property + " = " + sample.name,
                   [&] { EXPECT_TRUE(tag.doProp(env(), {}, property, sample.value.get())); });
}

bool HostileTest::changePart(GuiAbsComp& container, bool add, const Sample& part)
{
    return attempt(container.tagName() + ' ' + container.getId() + (add ? " += " : " -= ") + part.name,
                   [&] { EXPECT_TRUE(container.doPart(env(), {}, add, *part.value)); });
}

// A read may open a dialog of files, which is closed again: each one scans a folder in threads of its own, and many
// would pile up.
QString HostileTest::read(GuiAbsComp& tag, const QString& property)
{
    // Stays empty also when the read fails, since the action then ends before the text is set.
    QString printed;
    attempt("read " + property, [&] {
        const Value value = tag.doProp(env(), {}, property, nullptr);
        ASSERT_TRUE(value) << property.toStdString();
        if (value->isAtomic())
            printed = env().exprToStr(*value);
    });
    closeFileDialogs();
    return printed;
}

// Deleting a dialog also takes it off its parent's list of children, so the program window will
// not delete it a second time.
void HostileTest::closeFileDialogs()
{
    qDeleteAll(ProgramWindow::instance().findChildren<QFileDialog*>());
}

void HostileTest::callAtRandom(const SysFun& fun, GuiAbsComp& tag)
{
    // Draws one of the argument counts that the function accepts, and then a value for each
    // argument.
    const auto choice = m_values.randomChoice(fun, pick(HostileValues::countsOf(fun)), m_random);
    NodeList args = m_values.at(choice);
    const auto component =
        std::ranges::find(fun.getPars(), TypeKind::Native, [](const SysParam& par) { return par.type->getKind(); });
    // The tag replaces the first native argument four times in five. Without a native parameter
    // the search gives the end, and the size check also rules out a parameter whose argument was
    // left out of this call.
    if (const size_t position = component - fun.getPars().begin(); position < args.size() && !chance(5))
        args[position] = &tag;
    // The description comes from the values drawn and does not show that the tag has replaced one,
    // so the tag is named separately.
    attempt(m_values.describe(fun, choice) + " on " + tag.tagName(), [&] { EXPECT_TRUE(m_values.call(fun, args)); });
}

void HostileTest::exercise(bool withReport)
{
    const Ref<GuiComp> frame = sceneTag("frame")->as<GuiComp>();
    // A subject that is a window is outside the frame, so it is exercised itself.
    const Ref<GuiComp> top = subject().is<GuiWindow>() ? subject().as<GuiComp>() : frame.get();
    const Value record = make<MapNode>(MapTypeNode::defaultType());
    StrBuffer report;
    // Each step has an attempt of its own, so an error in one does not keep the next from running.
    // The map given to save goes on to bind.
    attempt("paint", settle);
    attempt("maintain", [&] { top->maintainGui(true); });
    attempt("save", [&] { top->save({}, record); });
    attempt("bind", [&] { top->bind({}, record); });
    if (withReport)
        attempt("report", [&] { top->toHtml(report, 0); });
}

} // namespace zun::test
