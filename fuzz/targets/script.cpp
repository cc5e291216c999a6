// Script text: parsed, analysed and printed, as a file and as a piece of ad-hoc code. Nothing is ever evaluated.

#include "FuzzTarget.h"
#include "gui/GuiDefs.h"
#include "gui/tags/TagTable.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/LoadNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/ChoiceNodes.h"
#include "parse/node/value/Constants.h"
#include "run/Boot.h"

#include <QTemporaryDir>

namespace zun::fuzz {
namespace {

// Analysis needs the GUI's tables of tags and functions, but no window.
Env& start()
{
    static const QTemporaryDir storage;
    static Immortal<Boot> boot(storage.path());
    static Immortal<TagTable> tags;
    Service<ComponentClasses>::install(&*tags);
    GuiDefs::start();
    return boot->env();
}

// The one place where analysis runs code is a braced property of <load>. The storage folder has nothing to load.
void dropLoadExpressions(const ScriptNode& script)
{
    for (const Ref<AbsNode>& part : script.getParts()) {
        auto* load = part->as<LoadNode>();
        for (const NamedValue& property : load ? load->getProps() : std::vector<NamedValue>()) {
            if (property.value->is<EnclosedExprNode>())
                load->putProp(property.name, NullNode::self);
        }
    }
}

Ref<AbsNode> readScript(Parser& parser)
{
    const Ref<ScriptNode> script = parser.parseScript("Fuzzed.zun");
    dropLoadExpressions(*script);
    script->analyze(parser);
    return script;
}

Ref<AbsNode> readStatement(Parser& parser)
{
    return parser.parseAndAnalyzeStmt();
}

} // namespace

void run(const QByteArray& input)
{
    static Env& env = start();
    for (const auto read : {readScript, readStatement}) {
        StrBuffer text(QString::fromUtf8(input));
        Parser parser(env, text);
        Scope::clear(parser);
        try {
            if (const Ref<AbsNode> node = read(parser))
                env.exprToStr(*node, PP_RELEVANT_FLAGS);
        } catch (const Error&) {
        }
    }
    Collector::collectIfDue();
}

} // namespace zun::fuzz
