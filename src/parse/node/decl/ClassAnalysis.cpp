// The analysis of a class. All its bases are prepared, and then the class itself, before any of their code is looked
// at: that code may well use the class, or derive another from it.

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassWalk.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/decl/ScriptNode.h"
#include "parse/node/expr/IdNode.h"
#include "run/Env.h"

#include <QScopeGuard>

namespace zun {

// Gathered by prepareBases base by base, and judged by checkBaseKinds once the list is complete.
// The names in nonMutual end in a space, since they are joined without a separator.
struct ClassNode::BaseSummary {
    std::vector<Ref<NamedTypeNode>> taken;
    QStringList nonMutual;
    const ClassNode* remote = nullptr;
};

void ClassNode::analyze(Parser& parser)
{
    prepare(parser);
    analyzeMembers(parser);
}

void ClassNode::baseClassesAnalyzed(Parser& parser)
{
    if (notAnalyzed())
        m_script ? m_script->analyzeClass(parser, *this) : analyze(parser);
}

void ClassNode::analyzeAtRunTime(Env& env)
{
    Parser& parser = env.getDefaultParser();
    if (okToReanalyze())
        m_script ? m_script->analyzeClass(parser, *this) : analyze(parser);
}

void ClassNode::checkInstantiable(Parser& parser, Location location) const
{
    if (isAbstract())
        parser.error(location, "can't instantiate class: ", this);
    if (isRemote() && getSource())
        parser.error(location, "can't instantiate remote class on client side: ", this);
}

// Preparing

void ClassNode::prepare(Parser& parser)
{
    // Still Preparing means that work on the bases or member types has led back here before the
    // first call returned.
    if (m_stage == Stage::Preparing)
        parser.error(this, "circular reference to class: ", getClassId());
    if (!notAnalyzed())
        return;
    StackGuard::check();
    if (const QString words = invalidQualifiers(CLASS_QUALIFIERS, m_qualifiers); !words.isEmpty())
        parser.error(this, quotedName() + " has invalid qualifier(s): " + words);

    const NestedScope scope(parser.getScope(), *this);
    m_stage = Stage::Preparing;
    // If an exception leaves this function, the class ends up as Done: a later use doesn't mistake
    // it for a ring, and analyzeMembers(), which wants Prepared, passes over it.
    auto giveUp = qScopeGuard([this] { m_stage = Stage::Done; });
    // Bases come first because allotSlots() shifts the members' slots by the count of inherited
    // fields, which inheritSlots() works out at the end of prepareBases().
    prepareBases(parser);
    prepareMembers(parser);
    giveUp.dismiss();
    m_stage = Stage::Prepared;
}

void ClassNode::prepareBases(Parser& parser)
{
    BaseSummary summary;
    for (int i = 0; i < countBases(); ++i) {
        NamedTypeNode& written = *m_bases[i];
        ClassNode* base = getBaseClass(parser, i);
        if (!base)
            parser.error(&written, quotedName() + " has undefined base class: ", &written);
        else if (std::ranges::any_of(summary.taken, [base](const auto& taken) { return taken == base; }))
            parser.error(&written, quotedName() + " has duplicate base class: ", base);
        else
            takeBase(parser, written, *base, summary);
    }
    checkBaseKinds(parser, summary);
    // Replaced only now, as the loop and its references to the written names still use the old
    // list. Undefined and duplicate bases drop out here.
    m_bases = std::move(summary.taken);
    inheritSlots();
}

void ClassNode::takeBase(Parser& parser, NamedTypeNode& written, ClassNode& base, BaseSummary& summary)
{
    if (base.isRemote())
        summary.remote = &base;
    if (base.m_qualifiers & QUAL_FINAL)
        parser.error(&written, quotedName() + " can't extend final base class: ", &base);
    if (!base.isMutual())
        summary.nonMutual << base.getName() + ' ';
    Walk walk;
    // This has to precede base.prepare(), which would itself follow a ring back to this class. For
    // A extends B and B extends A, preparing A checks B, resolves B's base to A, and reports the
    // ring.
    base.checkForCircularInheritance(parser, *this, walk);
    summary.taken.push_back(&base);
    base.prepare(parser);
}

void ClassNode::checkForCircularInheritance(Parser& parser, const ClassNode& subclass, Walk& walk) const
{
    if (this == &subclass) {
        parser.error(this, quotedName() + " has circular inheritance");
    } else if (walk.enter(*this)) {
        // A base that is a class already has been through this check.
        for (const Ref<NamedTypeNode>& written : m_bases) {
            // An undefined base gives null and is passed over; preparing the class that names it
            // reports it.
            if (const ClassNode* base = written->is<ClassNode>() ? nullptr : written->resolveNoErr(parser))
                base->checkForCircularInheritance(parser, subclass, walk);
        }
    }
}

// A mutual class takes mutual bases only. Another class may have one base that isn't mutual, but
// not two, because inherited regular slots are numbered from the start and those of two bases
// would overlap.
void ClassNode::checkBaseKinds(Parser& parser, const BaseSummary& summary) const
{
    if (summary.remote && !isRemote()) {
        parser.error(this,
                     quotedName() + " must be declared as remote because it has a remote base class: ", summary.remote);
    }
    if (isMutual() && !summary.nonMutual.isEmpty())
        parser.error(this, "mutual " + quotedName() + " has non-mutual base class(es): " + summary.nonMutual.join(""));
    else if (summary.nonMutual.size() > 1)
        parser.error(this, quotedName() + " has multiple non-mutual base classes: " + summary.nonMutual.join(""));
}

void ClassNode::prepareMembers(Parser& parser)
{
    std::vector<MethodNode*> accessors;
    for (MemberNode* member : membersWithOverloads()) {
        // Types come first, since an accessor made below copies the type of its field.
        member->analyzeTypes(parser);
        if (auto* field = member->as<FieldLike>())
            allotSlots(*field);
        if (auto* field = member->as<FieldNode>())
            addImplicitAccessors(parser, *field, accessors);
        if (auto* method = member->as<MethodNode>(); method && method->isConstructor()) {
            m_hasConstructor = true;
            if (method->countPars() == 0)
                m_defaultConstructor = method;
        }
    }
    // The map is sized by the total field count, which is final only when the loop has given all
    // members their slots.
    populateFieldOrdMap();
    if (!m_hasConstructor && !isAnonymous())
        insertConstructor(parser);
    // A getable field total yields getTotal(). Beside an own method getTotal(int) it is linked
    // too, as an overload.
    for (MethodNode* accessor : accessors) {
        // A field or GUI definition of that name keeps it.
        if (!findOwnMember(accessor->getId()) || findOwnMethods(accessor->getId()))
            link(*accessor);
    }
}

// The members' code

void ClassNode::analyzeMembers(Parser& parser)
{
    // This turns away a class whose preparation failed, and one that is reached again while its
    // own members are being analysed.
    if (m_stage != Stage::Prepared)
        return;
    StackGuard::check();
    m_stage = Stage::AnalyzingMembers;
    const auto finish = qScopeGuard([this] { m_stage = Stage::Done; });
    for (ClassNode* base : resolvedBases())
        base->analyzeMembers(parser);

    const NestedScope scope(parser.getScope(), *this);
    // All names go into the scope before any body of this class is analysed, because a method may
    // use a member that is inherited or declared further down.
    for (const ClassNode* klass : withAllBases(Order::BasesLast)) {
        for (MemberNode* member : klass->m_members)
            member->addIdToScope(parser.getScope());
    }
    if (m_insertedConstructor)
        m_insertedConstructor->analyze(parser);
    for (MemberNode* member : membersWithOverloads())
        member->analyze(parser);
    if (!isAbstract())
        checkAbstractMethods(parser);
    for (StaticInitNode* block : m_staticInits)
        block->analyze(parser);
}

void ClassNode::checkAbstractMethods(Parser& parser) const
{
    for (const ClassNode* base : withAllBases(Order::BasesFirst)) {
        if (base == this)
            continue;
        for (const MemberNode* member : base->membersWithOverloads()) {
            const auto* method = member->as<MethodNode>();
            // Each search gets a Walk of its own, so that classes entered for one method are open
            // again for the next.
            if (Walk walk; method && method->isAbstract() && !findImplementationOf(*method, walk)) {
                parser.error(this, "method '" + method->callName() + "' not implemented in concrete subclass: ", this);
            }
        }
    }
}

} // namespace zun
