// Finding a class's members: by name while code is analysed, and the overriding method while it runs. Each search goes
// through the bases depth first, in the order in which they are written.

#include "parse/node/decl/ClassWalk.h"
#include "parse/node/decl/FieldNode.h"

namespace zun {

// Fields

FieldLike* ClassNode::findFieldLike(Parser& parser, const QString& name)
{
    Walk walk;
    return findFieldLike(parser, name, walk);
}

FieldLike* ClassNode::findFieldLike(Parser& parser, const QString& name, Walk& walk)
{
    // A class that this walk has already entered yields nothing, so a ring of bases ends here and
    // a base shared by two classes is searched once.
    if (!walk.enter(*this))
        return nullptr;
    if (MemberNode* member = findOwnMember(name); member && member->is<FieldLike>())
        return member->as<FieldLike>();
    // Each base is resolved through the parser, so this also works before the class is prepared.
    // An undefined one comes back as null and is passed over.
    for (int i = 0; i < countBases(); ++i) {
        ClassNode* base = getBaseClass(parser, i);
        if (FieldLike* field = base ? base->findFieldLike(parser, name, walk) : nullptr)
            return field;
    }
    return nullptr;
}

std::vector<FieldNode*> ClassNode::getAllFields(bool withBases) const
{
    std::vector<FieldNode*> fields;
    std::vector<const ClassNode*> path;
    collectFields(fields, path);
    if (!withBases)
        std::erase_if(fields, [this](const FieldNode* field) { return field->getKlass() != this; });
    return fields;
}

// A base that is reached along two paths is listed twice, so only the path itself is kept from turning into a ring.
void ClassNode::collectFields(std::vector<FieldNode*>& fields, std::vector<const ClassNode*>& path) const
{
    if (std::ranges::find(path, this) != path.end())
        return;
    StackGuard::check();
    path.push_back(this);
    for (const ClassNode* base : resolvedBases())
        base->collectFields(fields, path);
    // Leaving the path again lets another branch list the same class: if D extends B and C, and
    // both extend A, the fields come in the order A, B, A, C, D.
    path.pop_back();
    for (MemberNode* member : m_members) {
        if (auto* field = member->as<FieldNode>())
            fields.push_back(field);
    }
}

// Overloads

namespace {

// A Walk will not do here: matching arguments and analysing a class start walks of their own, which wipe out its marks.
bool isFirstVisit(const ClassNode& klass, std::set<const ClassNode*>& searched)
{
    StackGuard::check();
    return searched.insert(&klass).second;
}

} // namespace

std::vector<MethodNode*> ClassNode::findMethods(Parser& parser, const QString& name, const NodeList& args)
{
    std::vector<MethodNode*> loose;
    Searched searched;
    collectMethods(parser, name, args, loose, searched);
    if (loose.size() < 2)
        return loose;

    // With two or more candidates the strict matches displace the rest. If three match loosely and
    // one of them strictly, the call gets that one; if none does, it gets all three.
    std::vector<MethodNode*> strict;
    std::ranges::copy_if(loose, std::back_inserter(strict),
                         [&](const MethodNode* method) { return method->argsMatch(parser, args, true); });
    return strict.empty() ? loose : strict;
}

// Once anything is found the search goes no deeper, but the bases beside those searched still add their own methods.
void ClassNode::collectMethods(Parser& parser, const QString& name, const NodeList& args,
                               std::vector<MethodNode*>& found, Searched& searched)
{
    for (MethodNode* method = findOwnMethods(name); method; method = method->getNext()) {
        if (method->argsMatch(parser, args, false))
            found.push_back(method);
    }
    if (!found.empty())
        return;
    // The class has to be prepared first, because only then does its list of bases hold the
    // resolved ones.
    baseClassesAnalyzed(parser);
    if (!isFirstVisit(*this, searched))
        return;
    for (ClassNode* base : resolvedBases())
        base->collectMethods(parser, name, args, found, searched);
}

MethodNode* ClassNode::findExactMethod(Parser& parser, const QString& name, const NodeList& args)
{
    Searched searched;
    return findExactMethod(parser, name, args, searched);
}

MethodNode* ClassNode::findExactMethod(Parser& parser, const QString& name, const NodeList& args, Searched& searched)
{
    for (MethodNode* method = findOwnMethods(name); method; method = method->getNext()) {
        if (method->argsMatch(parser, args, true))
            return method;
    }
    baseClassesAnalyzed(parser);
    if (!isFirstVisit(*this, searched))
        return nullptr;
    for (ClassNode* base : resolvedBases()) {
        if (MethodNode* method = base->findExactMethod(parser, name, args, searched))
            return method;
    }
    return nullptr;
}

// Overriding

MethodNode* ClassNode::findOwnWithPars(const MethodNode& method) const
{
    MethodNode* own = findOwnMethods(method.getId());
    while (own && !own->parsMatch(method))
        own = own->getNext();
    return own;
}

MethodNode* ClassNode::findImplementationOf(const MethodNode& method, Walk& walk) const
{
    if (!walk.enter(*this))
        return nullptr;
    for (MethodNode* own = findOwnMethods(method.getId()); own; own = own->getNext()) {
        // Meeting the method itself means that nothing ahead of it in the chain implements it. The
        // search gives up on this class and its bases, while the caller goes on with the next
        // base.
        if (own == &method)
            return nullptr;
        // Leaving QUAL_ABSTRACT out of the mask lets a concrete method answer for an abstract one,
        // though the two differ in that qualifier.
        if (own->signatureMatch(method, ~QUAL_ABSTRACT))
            return own;
    }
    for (const ClassNode* base : resolvedBases()) {
        if (MethodNode* implementation = base->findImplementationOf(method, walk))
            return implementation;
    }
    return nullptr;
}

std::vector<MethodNode*> ClassNode::findOverridensBy(const MethodNode& method) const
{
    std::vector<MethodNode*> found;
    Walk walk;
    // Entering the class itself first keeps a ring of bases from listing its own methods as
    // overridden.
    walk.enter(*this);
    collectOverridden(method, found, walk);
    return found;
}

void ClassNode::collectOverridden(const MethodNode& method, std::vector<MethodNode*>& found, Walk& walk) const
{
    for (const ClassNode* base : resolvedBases()) {
        if (!walk.enter(*base))
            continue;
        // Where a base has the method, that base's own bases are not searched, so a path
        // contributes its nearest match.
        if (MethodNode* overridden = base->findOwnWithPars(method))
            found.push_back(overridden);
        else
            base->collectOverridden(method, found, walk);
    }
}

MethodNode* ClassNode::lookUpOverridingOf(MethodNode& method) const
{
    Walk walk;
    // Until the class is prepared its bases are not settled, so the answer is neither cached nor
    // entered in the dispatch table.
    if (m_stage < Stage::Prepared)
        return searchOverridingOf(method, walk);

    auto known = m_methodCache.constFind(&method);
    if (known == m_methodCache.cend())
        known = m_methodCache.insert(&method, searchOverridingOf(method, walk));
    // Classes whose identities leave the same remainder share an entry, and the latest overwrites
    // it. findOverridingOf() compares the class before it uses the entry, so a clash costs another
    // lookup and no more.
    method.m_dispatch[m_identity % method.m_dispatch.size()] = {this, *known};
    return *known;
}

MethodNode* ClassNode::searchOverridingOf(MethodNode& method, Walk& walk) const
{
    if (!walk.enter(*this))
        return nullptr;
    if (MethodNode* own = findOwnWithPars(method))
        return own;
    MethodNode* firstAbstract = nullptr;
    for (const ClassNode* base : resolvedBases()) {
        // Reaching the class that declares the method, with no override on the way, leaves the
        // method itself as the answer, abstract or not.
        if (base == method.getKlass())
            return &method;
        MethodNode* inherited = base->searchOverridingOf(method, walk);
        if (inherited && !inherited->isAbstract())
            return inherited;
        // An abstract answer is only a fallback. If D extends A and B, A redeclares the method as
        // abstract and B implements it, A's is remembered here and B's is returned in the next
        // round.
        if (!firstAbstract)
            firstAbstract = inherited;
    }
    return firstAbstract;
}

} // namespace zun
