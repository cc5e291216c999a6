/*
 * Creates the object of a `new` expression and prints the expression. The class id first serves as
 * both receiver and method of the inherited call, and analysis then supplies the class and the
 * constructor that eval() works with. Printing may come before analysis and then starts it itself.
 */
#include "parse/node/expr/NewExprNode.h"

#include "io/IOUtil.h"
#include "parse/Scope.h"
#include "parse/node/expr/Checks.h"
#include "run/obj/ActualObj.h"

namespace zun {

void NewExprNode::setClassId(Ref<IdNode> id)
{
    // An id written without a backslash is printed without one: `new Order` stays so even if the
    // class found is named `shop\Order`.
    m_useShortName = !id->toString().contains('\\');
    setOrigPrimary(id);
    setOrigMethod(std::move(id));
}

ClassNode* NewExprNode::getKlass() const
{
    return getPrimary() ? getPrimary()->as<ClassNode>() : nullptr;
}

void NewExprNode::analyze(Parser& parser)
{
    // Set before the work starts, so that pp() neither re-enters a running analysis nor repeats
    // one that failed.
    m_analyzed = true;
    m_defaultOf = parser.getScope().defaultsOf();
    MethodCallExprNode::analyze(parser);
    if (ClassNode* klass = getKlass(); klass && klass->isAnonymous())
        klass->analyze(parser);
}

// The type is that of the class, not of the constructor, which for an anonymous class belongs to
// the base.
TypeNode* NewExprNode::getType() const
{
    return getPrimary() ? getPrimary()->getType() : TypeNode::unknownType;
}

Value NewExprNode::eval(Env& env)
{
    ClassNode* klass = getKlass();
    if (!klass)
        return NullNode::self;
    if (klass->isSingleton() && klass->getSingleton()) {
        env.error(this, "instance already exists for singleton class " + klass->getName());
        return NullNode::self;
    }

    MethodNode* constructor = getResolvedMethod();
    DelayedList delayed;
    // An anonymous class written in a default is written in the method's parameters: the frame that they fill made it.
    StackFrame* creator = m_defaultOf ? m_defaultOf->frameBeingFilled(env) : nullptr;
    // Without a constructor no list is passed, so nothing is put off and the step after the
    // constructor is skipped.
    Ref<ActualObj> obj = klass->createInstance(env, constructor ? &delayed : nullptr, creator);
    if (constructor)
        constructor->evalForObj(env, obj.get(), *this);
    // After an exception the delayed fields stay unset. The object is still returned, so the
    // caller has to look at env.throwing().
    if (!delayed.empty() && !env.throwing())
        ClassNode::initDelayedObjFields(env, *obj, delayed);
    return obj;
}

// An anonymous class can be printed only once it has been found.
void NewExprNode::analyzeForPrinting() const
{
    try {
        const_cast<NewExprNode*>(this)->analyze(Env::getDefaultEnv().getDefaultParser());
    } catch (const std::exception& caught) {
        IOUtil::logErrGen(caught, "ERROR: ");
    }
}

void NewExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    if (!m_analyzed && !getKlass())
        analyzeForPrinting();
    const ClassNode* klass = getKlass();
    const bool anonymous = klass && klass->isAnonymous();
    const QString name = klass && !anonymous ? klass->getName() : getMethodId(false);

    indent(margin, buffer);
    buffer.append("new ").append(m_useShortName ? name.section('\\', -1) : name);
    ppExprList(env, getArgs(), buffer, flags);
    if (anonymous)
        klass->ppBody(env, lastNonZeroIndent, buffer, flags);
}

} // namespace zun
