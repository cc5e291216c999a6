#include "parse/node/decl/TextDefNode.h"

#include "Globals.h"
#include "parse/Parser.h"
#include "run/Env.h"
#include "text/handlers/HandlerText.h"

namespace zun {

TextDefNode::TextDefNode(Location location, ClassNode* klass, Qualifiers qualifiers)
    : MethodNode(location, klass, qualifiers, TypeNode::stringType), m_tag(make<TagNode>(location))
{}

void TextDefNode::setupHandler(Parser& parser) const
{
    if (m_tag->hasQualifiers())
        parser.error(this, "invalid text handler: " + m_tag->getQualifiedId("Text"));
}

void TextDefNode::addPart(Ref<AbsNode> part)
{
    if (!isAbstract())
        m_parts.push_back(std::move(part));
}

void TextDefNode::analyze(Parser& parser)
{
    HandlerText::analyzeReturnType(parser, this, *getType());
    for (const NamedValue& property : m_tag->getProps()) {
        property.value->analyze(parser);
        HandlerText::analyzeProp(parser, this, property);
    }
    MethodNode::analyze(parser);
}

void TextDefNode::analyzeBody(Parser& parser)
{
    for (const Ref<AbsNode>& part : m_parts)
        part->analyze(parser);
}

Completion TextDefNode::execBody(Env& env)
{
    env.returnValue = Value(HandlerText::evalText(env, *m_tag, m_parts));
    return Completion::Return;
}

void TextDefNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(qualifiersToStr(m_qualifiers)).append('<').append(m_tag->getQualifiedName(Globals::TEXT));
    buffer.append(' ').append(getOrigType()->toString()).append(' ');
    ppPars(env, buffer, flags);
    m_tag->ppPropertiesAfter(env, buffer, flags);
    buffer.append(">\n");
    for (const Ref<AbsNode>& part : definition().as<TextDefNode>()->m_parts) {
        if (HandlerText::isPiece(*part)) {
            part->pp(env, 0, buffer, (flags | NO_QUOTE_FLAG) & ~ESCAPE_BACKSLASH_FLAG);
        } else {
            part->pp(env, 0, buffer.append('{'), flags);
            buffer.append('}');
        }
    }
    indent(margin, buffer);
    buffer.append("</text>\n");
}

} // namespace zun
