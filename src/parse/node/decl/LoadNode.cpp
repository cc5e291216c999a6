#include "parse/node/decl/LoadNode.h"

#include "Globals.h"
#include "io/ZunStream.h"
#include "parse/Parser.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/type/TypeNode.h"
#include "parse/node/value/Constants.h"
#include "run/Env.h"
#include "run/sys/SysDefs.h"

namespace zun {
namespace {

QString withoutLeadingSlash(const QString& path)
{
    return path.startsWith('/') ? path.sliced(1) : path;
}

} // namespace

void LoadNode::addFile(Parser& parser, const ScriptNode& script, Ref<NameNode> file)
{
    const QString path = file->getName();
    if (m_paths.contains(path)) {
        parser.error(file.get(), "duplicate load entry: " + path);
    } else if (script.getPath() && withoutLeadingSlash(*script.getPath()) == withoutLeadingSlash(path)) {
        parser.error(file.get(), "script cannot load itself: " + path);
    } else {
        m_paths.insert(path);
        m_files.push_back({std::move(file)});
    }
}

std::vector<ScriptNode*> LoadNode::getLoadedScripts() const
{
    std::vector<ScriptNode*> scripts;
    for (const File& file : m_files) {
        if (file.script)
            scripts.push_back(file.script);
    }
    return scripts;
}

void LoadNode::analyze(Parser& parser)
{
    Env& env = parser.getEnv();
    if (!std::exchange(m_checked, true)) {
        for (const NamedValue& property : getProps())
            analyzeProp(parser, property);
        if (hasQualifiers())
            parser.error(this, "unexpected <load> qualifier(s): " + getQualifiers().toString());
        m_source = evalSource(env);
        evalProp(env, Globals::RELATIVE); // every path counts as relative, whatever this says
    }
    for (File& file : m_files) {
        if (file.tried)
            continue;
        const LoadFlags autoCallMain = evalProp(env, Globals::AUTO_CALL_MAIN)->isTrue() ? LOAD_AUTO_CALL_MAIN : 0u;
        file.script = env.loadOne(file.path.get(), file.path->getName(), m_source.get(), LOAD_RELATIVE | autoCallMain);
        file.tried = true;
    }
}

void LoadNode::analyzeProp(Parser& parser, const NamedValue& property)
{
    const auto& [name, value] = property;
    if (value->is<TypeNode>()) {
        parser.error(this, "invalid <load> property value: ", value.get());
        return;
    }
    value->analyze(parser);
    const TypeNode* type = value->getType();
    const auto expect = [&](bool fits, const char* kinds) {
        if (!fits)
            parser.error(this, "<load> '" + property.name + "' property value must be " + kinds + ": ", type);
    };
    if (name == Globals::RELATIVE || name == Globals::AUTO_CALL_MAIN)
        expect(type == TypeNode::booleanType, "boolean");
    else if (name == Globals::SOURCE)
        expect(type == TypeNode::symbolType || type == TypeNode::streamType, "symbol or stream");
    else
        parser.error(this, "invalid <load> property: " + name);
}

Ref<ZunStream> LoadNode::evalSource(Env& env)
{
    const Value source = evalProp(env, Globals::SOURCE);
    if (source->isNull() || source->getName() == Globals::BOOT)
        return SysDefs::getLoaderStream();
    if (source->getName() != Globals::LOCAL && !source->is<ZunStream>())
        env.error(this, "invalid <load> source value: ", source.get());
    return source->as<ZunStream>();
}

Value LoadNode::eval(Env&)
{
    return VoidNode::self;
}

void LoadNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppPropertiesAfter(env, buffer.append('<').append(getQualifiedName(Globals::LOAD)), flags);
    buffer.append(">\n");
    for (const File& file : m_files) {
        indent(margin + 1, buffer);
        buffer.append('"').append(file.path->getName()).append("\"\n");
    }
    indent(margin, buffer);
    buffer.append("</load>\n");
}

} // namespace zun
