/*
 * Holds the parts of one script and takes them through analysis, running and printing. Parts are
 * added in source order, with classes and loads also indexed for lookup. Analysis checks the root
 * properties against a table of rules, then analyzes the loads, whose classes must be known before
 * the remaining parts can be analyzed. Another script may ask for a class while this is going on,
 * so a stage field records how far the loads have come. Running goes through the parts in order
 * and yields the value of the last one that isn't a class.
 */
#include "parse/node/decl/ScriptNode.h"

#include "Globals.h"
#include "io/ZunStream.h"
#include "misc/Ascii.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/LoadNode.h"
#include "parse/node/value/Values.h"
#include "run/Env.h"

#include <QScopeGuard>

namespace zun {
namespace {

// One property of the root element, under check.
struct RootProperty {
    void refuse(const QString& fault) const { parser.error(location, "<zun> '" + name + "' " + fault + ": ", &value); }

    // The parser and the value are held by reference, so this object must not outlive the check of
    // its property.
    Parser& parser;
    Location location;
    QString name;
    AbsNode& value;
};

// Expects the backslash form that translateDomain() produces.
void checkDomain(const RootProperty& property, const QString& domain)
{
    if (domain.startsWith('\\'))
        return property.refuse("can't begin with / or \\");
    QStringList words = domain.split('\\');
    // A trailing separator leaves an empty last word. It is dropped so that "a\b\" gets the
    // message about its ending rather than the one about identifiers. An empty domain leaves no
    // words and passes.
    if (words.last().isEmpty())
        words.removeLast();
    if (!std::ranges::all_of(words, Ascii::validIdName))
        property.refuse("expects / or \\ separated identifiers");
    else if (domain.endsWith('\\'))
        property.refuse("can't end with / or \\");
}

// Reads ASCII digits up to the first other character: "12b" gives 12, and text without a leading
// digit gives 0. A double takes long digit runs that would overflow an int, at the price of
// exactness.
double leadingInteger(QStringView text)
{
    double number = 0;
    for (qsizetype i = 0; i < text.size() && Ascii::isDigit(text[i].unicode()); ++i)
        number = number * 10 + text[i].digitValue();
    return number;
}

void checkVersion(const RootProperty& property, const QString& version)
{
    const qsizetype point = version.indexOf('.');
    // No point gives -1 and a leading one gives 0, so one test refuses both. The other catches a
    // point at the end, as in "5.".
    if (point <= 0 || point == version.size() - 1)
        return property.refuse("must be in the format MajorVersion.MinorVersion");
    const std::pair required{leadingInteger(version), leadingInteger(QStringView(version).sliced(point + 1))};
    // Pairs compare the major number first and the minor one only on a tie. Minor numbers are
    // whole numbers, not fractions, so 5.13 is newer than 5.4. Anything after the minor digits is
    // ignored: "5.13.2" counts as 5.13.
    if (required > std::pair<double, double>(Globals::ZUN_MAJOR_VERSION, Globals::ZUN_MINOR_VERSION)) {
        property.parser.error(property.location, "you're running Zunari " + Globals::getZunVersion()
                                                     + ", which falls short of the minimum ("
                                                     + numberText(required.first) + '.' + numberText(required.second)
                                                     + ") required by this script");
    }
}

// This client's own stage is "dev", which every script is fit for.
void checkStage(const RootProperty& property, const QString& stage)
{
    if (stage != Globals::DEV && stage != Globals::TEST && stage != Globals::PROD)
        property.refuse("must be $dev, $test, or $prod");
}

// The server side is a valid value here; it is eval() that declines to run such a script.
void checkSide(const RootProperty& property, const QString& side)
{
    if (side != Globals::CLIENT && side != Globals::SERVER && side != Globals::BOTH)
        property.refuse("must be '$client', '$server', or '$both'");
}

struct RootRule {
    // A reference, because the table is constexpr and can refer to the global strings but not hold
    // copies of them.
    const QString& name;
    // The kind of literal the value must be. It is tested before the check is called, so a check
    // can rely on getting the text of such a literal.
    NodeKind literal;
    void (*check)(const RootProperty&, const QString& text);
};

// A root property without a row here is reported as invalid.
constexpr RootRule ROOT_RULES[] = {
    {Globals::DOMAIN, NodeKind::Str, checkDomain},
    {Globals::MJV, NodeKind::Str, checkVersion},
    {Globals::STAGE, NodeKind::Sym, checkStage},
    {Globals::SIDE, NodeKind::Sym, checkSide},
};

} // namespace

ScriptNode::ScriptNode(Location location, std::optional<QString> path) : TagNode(location), m_path(std::move(path))
{
    pin();
}

QString ScriptNode::getDomain() const
{
    // A value that isn't a literal string gives an empty domain instead of an error; analyzeProp()
    // reports it.
    const auto* domain = getProp(Globals::DOMAIN)->as<StrNode>();
    return domain ? domain->getValue() : QString();
}

// Turns "a/b" into "a\b", the form in which domains are checked and classes are looked up. It
// therefore has to run before analyze(). A domain without a slash keeps its node.
void ScriptNode::translateDomain()
{
    if (QString domain = getDomain(); domain.contains('/'))
        putProp(Globals::DOMAIN, make<StrNode>(domain.replace('/', '\\')));
}

void ScriptNode::addPart(Ref<AbsNode> part)
{
    // The first class of a name is the one that findClass() returns. A later one still joins the
    // parts, so analysis gets to see the clash.
    if (auto* klass = part->as<ClassNode>(); klass && !m_classesByName.contains(klass->getName()))
        m_classesByName.insert(klass->getName(), klass);
    else if (auto* load = part->as<LoadNode>())
        m_loads.push_back(load);
    // This Ref keeps the node alive for the raw pointers stored above.
    m_parts.push_back(std::move(part));
}

ClassNode* ScriptNode::findClass(QString name) const
{
    // The name is taken by value because replace() changes it in place. An unknown name gives
    // null.
    return m_classesByName.value(name.replace('/', '\\'));
}

ZunStream* ScriptNode::getSource() const
{
    return m_source.get();
}

void ScriptNode::setSource(ZunStream* source)
{
    m_source = source;
}

bool ScriptNode::classVisibleInScript(const ClassNode& klass) const
{
    return klass.getScript() == this || std::ranges::any_of(m_loads, [&](const LoadNode* load) {
               return std::ranges::count(load->getLoadedScripts(), klass.getScript()) > 0;
           });
}

// Analysis

void ScriptNode::analyze(Parser& parser)
{
    // Without a root element there are no properties to check, and the parts aren't analyzed here
    // either.
    if (m_tagless)
        return;
    m_stage = Stage::Loading;
    // Also runs when an exception leaves this function, so the script can't be stuck in the
    // loading stage.
    const auto finish = qScopeGuard([this] { m_stage = Stage::Loaded; });
    for (const NamedValue& property : getProps())
        analyzeProp(parser, property);
    if (hasQualifiers())
        parser.error(this, "unexpected <zun> qualifier(s): " + getQualifiers().toString());
    analyzeLoads(parser);
    analyzeOtherParts(parser);
}

void ScriptNode::analyzeProp(Parser& parser, const NamedValue& property)
{
    AbsNode& value = *property.value;
    // A type is turned down before it is analyzed as a value.
    if (value.is<TypeNode>()) {
        parser.error(this, "invalid <zun> property value: ", &value);
        return;
    }
    value.analyze(parser);
    const RootProperty checked{parser, this, property.name, value};
    const auto* rule = std::ranges::find_if(ROOT_RULES, [&](const RootRule& r) { return r.name == property.name; });
    if (rule == std::end(ROOT_RULES))
        parser.error(this, "invalid <zun> property: " + property.name);
    else if (value.kind() == rule->literal)
        rule->check(checked, value.getName());
    else if (rule->literal == NodeKind::Str)
        checked.refuse("property must have a literal string value");
    else
        checked.refuse("property must have a literal symbol value");
}

void ScriptNode::analyzeLoads(Parser& parser)
{
    for (LoadNode* load : m_loads)
        load->analyze(parser);
    // Set here and not left to the guard in analyze(), so that a class requested while the other
    // parts are analyzed doesn't start the loads again.
    m_stage = Stage::Loaded;
}

void ScriptNode::analyzeOtherParts(Parser& parser)
{
    // The order of adding settles name clashes, since the earlier class stays: built-in classes
    // come before loaded ones, and those before the script's own.
    ScriptScope scope(parser.getScope(), *this, false);
    for (ClassNode* builtIn : ClassNode::builtInClasses())
        scope.classes().add(parser, *builtIn);
    addLoadedClasses(parser, scope.classes(), false);
    addAllClasses(parser, scope.classes(), false);

    for (const Ref<AbsNode>& part : m_parts) {
        // An anonymous class is analysed inside the code that creates it.
        const auto* klass = part->as<ClassNode>();
        // Loads were analyzed before this and are passed over.
        if (!part->is<LoadNode>() && !(klass && klass->isAnonymous()))
            part->analyze(parser);
    }
}

// Entry point for a class that is needed from outside the normal pass. What has to happen first
// depends on the stage; once the loads are done, only the scope is needed.
void ScriptNode::analyzeClass(Parser& parser, ClassNode& klass)
{
    if (m_stage == Stage::NotAnalyzed)
        analyze(parser);
    else if (m_stage == Stage::Loading)
        analyzeLoads(parser); // one of them needs the class, and the class may need the others

    ScriptScope scope(parser.getScope(), *this, true);
    // A scope that already existed has its classes. For a new one, names already in the table are
    // skipped quietly.
    if (scope.isNew())
        addLoadedClasses(parser, scope.classes(), true);
    klass.analyze(parser);
}

void ScriptNode::addLoadedClasses(Parser& parser, ClassTable& table, bool onlyIfNew) const
{
    // Goes one level deep: each loaded script adds the classes among its own parts, not those of
    // its loads.
    for (const LoadNode* load : m_loads) {
        for (const ScriptNode* script : load->getLoadedScripts())
            script->addAllClasses(parser, table, onlyIfNew);
    }
}

void ScriptNode::addAllClasses(Parser& parser, ClassTable& table, bool onlyIfNew) const
{
    for (const Ref<AbsNode>& part : m_parts) {
        auto* klass = part->as<ClassNode>();
        if (!klass || (onlyIfNew && table.findByFullName(klass->getName())))
            continue;
        // The try stands inside the loop so that one clash doesn't keep the remaining classes out.
        try {
            table.add(parser, *klass);
        } catch (const ZunThrow&) {
            // The class that was there first stays.
        }
    }
}

Value ScriptNode::eval(Env& env)
{
    if (getProp(Globals::SIDE)->getName() == Globals::SERVER)
        return env.error(this, "attempt to run a script intended for server-side only, on client-side");
    // Stays null if the script has only classes. With the parts class, 1 + 2, class the result is
    // 3, as classes leave it alone.
    Value result = NullNode::self;
    for (const Ref<AbsNode>& part : m_parts) {
        // Static parts run at the class's place in the script, so they see the effects of earlier
        // parts but not of later ones.
        if (auto* klass = part->as<ClassNode>())
            klass->evalStatics(env, m_autoCallMain);
        else
            result = env.evalForHost(*part);
    }
    return result;
}

// Text

QString ScriptNode::toString() const
{
    return "<script at " + m_path.value_or("null") + '>';
}

void ScriptNode::ppPropValue(Env& env, const NamedValue& property, StrBuffer& buffer, PrintFlags flags) const
{
    // Undoes translateDomain() for the reader: a stored "a\b" is printed as "a/b".
    if (property.name == Globals::DOMAIN && property.value->is<StrNode>())
        buffer.append('"').append(getDomain().replace('\\', '/')).append('"');
    else
        TagNode::ppPropValue(env, property, buffer, flags);
}

void ScriptNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    // A script without the root element prints just its parts, so the opening and closing tags
    // depend on the same flag.
    if (!m_tagless) {
        ppPropertiesAfter(env, buffer.append('<').append(getQualifiedName(Globals::ZUN)), flags);
        buffer.append(">\n");
    }
    for (const Ref<AbsNode>& part : m_parts) {
        part->pp(env, margin, buffer, flags);
        if (!part->is<LoadNode>() && !part->is<ClassNode>())
            buffer.append('\n');
    }
    if (!m_tagless) {
        indent(margin, buffer);
        buffer.append("</zun>\n");
    }
}

} // namespace zun
