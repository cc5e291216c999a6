#include "parse/node/expr/ClassDotExprNode.h"

#include "parse/Parser.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/value/SymNode.h"
#include "run/obj/ActualObj.h"

namespace zun {

void ClassDotExprNode::analyze(Parser& parser)
{
    m_class = m_origType->resolveClass(parser);
    if (m_class && m_dotWhat == DOT_SINGLETON && !m_class->isSingleton())
        parser.error(this, m_class->getName() + " is not a singleton class");
}

TypeNode* ClassDotExprNode::getType() const
{
    if (!m_class)
        return TypeNode::unknownType;
    return m_dotWhat == DOT_SYMBOL ? TypeNode::symbolType : m_class;
}

Value ClassDotExprNode::eval(Env& env)
{
    if (!m_class)
        return NullNode::self;
    if (m_dotWhat == DOT_SINGLETON)
        return m_class->getSingleton() ? m_class->getSingleton() : createSingleton(env);
    if (!m_symbol)
        m_symbol = SymNode::defineAndValidate(m_class->getName());
    return m_symbol;
}

Value ClassDotExprNode::createSingleton(Env& env)
{
    m_class->ensureAnalyzed(env);
    MethodNode* constructor =
        m_class->hasConstructor() ? m_class->getDefaultConstructor() : m_class->getInsertedConstructor();
    if (!constructor && m_class->hasConstructor()) {
        env.error(this,
                  "no singleton created for class " + m_class->getName() + " (which has non-default constructor)");
        return NullNode::self;
    }

    DelayedList delayed;
    const Ref<ActualObj> obj = m_class->createInstance(env, constructor ? &delayed : nullptr);
    if (constructor) {
        make<MethodCallExprNode>(this, obj, constructor)->eval(env);
        ClassNode::initDelayedObjFields(env, *obj, delayed);
    }
    return obj;
}

void ClassDotExprNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(m_origType->getName()).append(m_dotWhat == DOT_SYMBOL ? ".symbol" : ".singleton");
}

} // namespace zun
