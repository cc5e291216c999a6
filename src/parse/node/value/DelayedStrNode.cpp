/*
 * Builds the string of a template each time it is evaluated, by joining its literal text with the
 * values of its expressions. analyze() goes over the parts beforehand, and pp() writes the
 * template back in source form.
 */
#include "parse/node/value/DelayedStrNode.h"

#include "misc/Errors.h"
#include "parse/node/Printing.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/value/TextJoiner.h"

namespace zun {

void DelayedStrNode::analyze(Parser& parser)
{
    for (const Ref<AbsNode>& part : m_parts) {
        // `arg` fills every %1, so for {x} the message suggests {`x} or {=x}.
        if (m_strict && part->is<IdNode>()) {
            const QString text = "substitution of {%1} not allowed in this context, use {`%1} or {=%1}";
            throw ZunThrow::warning(part.get(), text.arg(part->toString()));
        }
        part->analyze(parser);
    }
}

Value DelayedStrNode::eval(Env& env)
{
    TextJoiner text;
    for (const Ref<AbsNode>& part : m_parts) {
        // The exact kind matters: a nested template is a StrNode by class, but has its own kind
        // and must be evaluated.
        Value value = part->kind() == NodeKind::Str ? part : part->eval(env);
        // Composite values enter the text in their printed form, wrapped as a string for the
        // joiner.
        if (value->isComposite()) {
            StrBuffer literal;
            printOne(env, *value, literal, 0);
            value = make<StrNode>(literal.getString());
        }
        text.add(std::move(value));
    }
    return text.toNode();
}

void DelayedStrNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("$\"");
    for (const Ref<AbsNode>& part : m_parts) {
        if (part->kind() == NodeKind::Str) {
            // No quotes here, as the template's own stand around the whole.
            part->pp(env, 0, buffer, flags | NO_QUOTE_FLAG | ESCAPE_BACKSLASH_FLAG);
        } else {
            buffer.append('{');
            part->pp(env, 0, buffer, flags);
            buffer.append('}');
        }
    }
    buffer.append('"');
}

} // namespace zun
