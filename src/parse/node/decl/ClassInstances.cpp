// Running a class's initialisers: those of a new object, and the static ones.

#include "parse/node/decl/ClassWalk.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "run/Component.h"
#include "run/Env.h"
#include "run/obj/ActualObj.h"

#include <QScopeGuard>

namespace zun {
namespace {

// The static initialisation is the outermost code of a script. A jump that analysis refused for want of a loop or a
// method, and that none took on its way, ends the step that it is in; the script goes on.
void runStatic(const auto& step)
{
    try {
        step();
    } catch (const BreakThrow&) {
    } catch (const ContinueThrow&) {
    } catch (const ReturnThrow&) {
    }
}

// Counts the redefinitions of classes, each of which may give a field an initialiser or take it away.
unsigned planGeneration = 0;

// A markup property that names a member further down is applied when all the members exist. An initialiser that
// throws ends the object's making.
void initMembers(Env& env, ActualObj& obj, const std::vector<FieldLike*>& members, DelayedList* delayed)
{
    ParkedProperties parked;
    for (FieldLike* member : members) {
        if (env.throwing()) [[unlikely]]
            return;
        if (delayed && member->isDelayed())
            delayed->push_back(member);
        else
            member->initIn(env, obj);
    }
    parked.retry(env);
}

} // namespace

// What a new object needs done, worked out once. It leaves out the bases that need nothing, and never forms a ring.
struct ClassNode::InitPlan final : Counted {
    bool isEmpty() const { return bases.empty() && members.empty(); }

    void run(Env& env, ActualObj& obj, DelayedList* delayed) const
    {
        StackGuard::check();
        for (const Ref<InitPlan>& base : bases)
            base->run(env, obj, delayed);
        initMembers(env, obj, members, delayed);
    }

    unsigned generation = planGeneration;
    std::vector<Ref<InitPlan>> bases;
    std::vector<FieldLike*> members;
};

Ref<ClassNode::InitPlan> ClassNode::initPlan(Env& env)
{
    if (m_initPlan && m_initPlan->generation == planGeneration) [[likely]]
        return m_initPlan;
    StackGuard::check();
    ensureAnalyzed(env);

    // A ring of bases comes back to this empty plan, and ends there.
    m_initPlan = make<InitPlan>();
    auto forgetEmptyPlan = qScopeGuard([this] { m_initPlan = nullptr; });
    auto plan = make<InitPlan>();
    for (ClassNode* base : resolvedBases()) {
        if (Ref<InitPlan> inherited = base->initPlan(env); !inherited->isEmpty())
            plan->bases.push_back(std::move(inherited));
    }
    for (MemberNode* member : m_members) {
        if (auto* field = member->as<FieldLike>(); field && field->needsInit())
            plan->members.push_back(field);
    }
    forgetEmptyPlan.dismiss();
    return m_initPlan = plan;
}

void ClassNode::forgetInitPlans()
{
    ++planGeneration;
}

Ref<ActualObj> ClassNode::createInstance(Env& env, DelayedList* delayed, StackFrame* creator)
{
    if (m_singleton)
        return m_singleton;
    Ref<ActualObj> obj = ActualObj::create(env, *this);
    if (isAnonymous()) {
        if (StackFrame* frame = creator ? creator : env.safePeekStackFrame())
            obj->setAnonymCreator(*frame);
    }
    if (isSingleton())
        m_singleton = obj;

    if (const Ref<InitPlan> plan = initPlan(env); !plan->isEmpty()) {
        const FrameScope frame(env, make<StackFrame>(obj, nullptr, nullptr));
        plan->run(env, *obj, delayed);
    }
    return obj;
}

void ClassNode::initDelayedObjFields(Env& env, ActualObj& obj, const DelayedList& delayed)
{
    if (delayed.empty())
        return;
    const FrameScope frame(env, make<StackFrame>(&obj, nullptr, nullptr));
    initMembers(env, obj, delayed, nullptr);
}

ActualObj* ClassNode::getSingleton() const
{
    return m_singleton.get();
}

void ClassNode::evalStatics(Env& env, bool autoCallMain)
{
    // A copy, since reading a field may analyse the class, which adds members.
    for (MemberNode* member : std::vector(m_members)) {
        if (auto* field = member->as<FieldLike>(); field && field->isNonallocableField())
            runStatic([&] { field->getStaticForHost(env); });
    }
    for (StaticInitNode* block : m_staticInits)
        runStatic([&] { block->run(env); });
    if (autoCallMain)
        runStatic([&] { callMainMethod(env); });
}

void ClassNode::callMainMethod(Env& env)
{
    if (MethodNode* main = findOwnMethods("main"); main && main->isStatic())
        env.evalForHost(*make<MethodCallExprNode>(this, this, main));
}

} // namespace zun
