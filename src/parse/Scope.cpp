/*
 * Keeps a stack of levels and, beside it, a stack of declarations under a name, so that the
 * innermost meaning comes last and leaving a level uncovers the one before. NestedScope pushes and
 * pops levels, ScriptScope pushes and pops class tables, and AdhocScope swaps in an overlay that
 * takes declarations and answers lookups while its class is the current one. A lookup asks the
 * overlay, then the classes, then the declarations. These guards undo on destruction what they did
 * on construction, so they must end in the reverse order of their making.
 */
#include "parse/Scope.h"

#include "io/IOUtil.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/ScriptNode.h"

#include <ranges>

namespace zun {
namespace {

ClassTable& sharedClasses()
{
    static ClassTable table;
    return table;
}

} // namespace

void ClassTable::add(Parser& parser, ClassNode& klass)
{
    const QString fullName = klass.getName();
    // The node registered first keeps its place and is redefined; the new node enters neither
    // hash.
    if (ClassNode* registered = findByFullName(fullName)) {
        const Location position = parser.getLexer().getDebugLine();
        IOUtil::logErr(IOUtil::composeErrMessage(position, "redefining class: " + fullName, false));
        return registered->redefine(parser, klass);
    }
    m_byFullName.insert(fullName, &klass);
    // Equal names need no second entry, since find() asks the full names first.
    if (klass.getShortName() != fullName)
        m_byShortName[klass.getShortName()].prepend(&klass);
}

ClassNode* ClassTable::find(Parser& parser, Location location, const QString& name) const
{
    if (ClassNode* klass = findByFullName(name))
        return klass;
    const QList<ClassNode*> matches = m_byShortName.value(name);
    if (matches.size() > 1) {
        QStringList names;
        for (const ClassNode* match : matches)
            names << match->getName();
        parser.error(location, "ambiguous class reference '" + name + "' (matches: " + names.join(", ") + ")");
    }
    // An unknown name gave an empty list, for which value(0) is null.
    return matches.value(0);
}

// Levels

void Scope::enterScope(AbsNode& node)
{
    const Level& outer = m_levels.back();
    const auto innermost = [&]<class T>(T* around) { return node.is<T>() ? node.as<T>() : around; };
    // The new level is complete before push_back() can move the vector, so outer is still valid
    // while it is read. Entering a class leaves the outer method and member current until a member
    // of its own is entered.
    m_levels.push_back({&node, innermost(outer.klass), innermost(outer.method), innermost(outer.member)});
}

void Scope::exitScope()
{
    // addSym() notes a name here once for each declaration it pushes, so one pop per name removes
    // just this level's. An emptied vector stays in the hash, hence the empty() tests.
    for (const QString& name : m_levels.back().names)
        m_symbols[name].pop_back();
    m_levels.pop_back();
}

// Ad-hoc code can set off the analysis of a class, and that is no part of the ad-hoc code.
Scope::Overlay* Scope::activeOverlay() const
{
    return m_overlay && m_overlay->withinClass == getCurrClassScope() ? m_overlay : nullptr;
}

ClassNode* Scope::getCurrClassScope() const
{
    return m_levels.back().klass;
}

MethodNode* Scope::getCurrMethodScope() const
{
    // A pivot that is null or a field yields no method, and then the level's own counts.
    MemberNode* member = activeOverlay() ? m_overlay->pivot : nullptr;
    return member && member->is<MethodNode>() ? member->as<MethodNode>() : m_levels.back().method;
}

MemberNode* Scope::getCurrMemberScope() const
{
    return activeOverlay() && m_overlay->pivot ? m_overlay->pivot : m_levels.back().member;
}

MethodNode* Scope::defaultsOf() const
{
    return parametersOf && parametersOf == getCurrMemberScope() ? parametersOf : nullptr;
}

// Names

void Scope::addSym(Location location, const QString& name, AbsNode& node, DuplicateMode mode)
{
    if (Overlay* overlay = activeOverlay()) {
        overlay->symbols.insert(name, &node);
        return;
    }
    const size_t level = m_levels.size() - 1;
    std::vector<Declaration>& declarations = m_symbols[name];
    // Levels are compared by index. A name declared at level 1 and again at level 3 gets two
    // entries, the inner hiding the outer; one more at level 3 is a clash and adds no entry.
    if (declarations.empty() || declarations.back().level != level) {
        declarations.push_back({&node, level});
        m_levels.back().names.push_back(name);
    } else if (mode != DUPLICATE_IS_OK) {
        const QString message = "identifier '" + name + "' clashes with another in the same scope";
        for (const Location position : {location, Location(declarations.back().node.get())})
            mode == DUPLICATE_IS_ERR ? m_parser.error(position, message) : m_parser.warning(position, message);
    }
}

bool Scope::isSkipped(const Declaration& declaration) const
{
    // The level must be the one that the member itself opened; a block inside the member has
    // another node and is not skipped.
    const Level& level = m_levels[declaration.level];
    return level.member && level.member == level.node && level.member->skipScope;
}

AbsNode* Scope::findSym(Location location, const QString& name, bool methodsAllowed)
{
    if (const Overlay* overlay = activeOverlay(); overlay && overlay->symbols.contains(name))
        return overlay->symbols.value(name).get();
    if (ClassNode* klass = findClass(location, name))
        return klass;

    const auto found = m_symbols.constFind(name);
    // Only the innermost declaration is tested for skipping. If it is skipped the search ends,
    // even when an outer level declares the name too.
    if (found == m_symbols.cend() || found->empty() || isSkipped(found->back()))
        return nullptr;
    for (const Declaration& declaration : *found | std::views::reverse) {
        if (methodsAllowed || !declaration.node->is<MethodNode>())
            return declaration.node.get();
    }
    return nullptr;
}

// Classes

ClassNode* Scope::findClass(Location location, const QString& name)
{
    const auto findIn = [&](const std::vector<OpenScript*>& scripts) -> ClassNode* {
        for (const OpenScript* open : scripts | std::views::reverse) {
            if (ClassNode* klass = open->classes.find(m_parser, location, name))
                return klass;
        }
        return nullptr;
    };
    // The shared table is asked only while no script is open.
    ClassNode* klass = m_scripts.empty() ? sharedClasses().find(m_parser, location, name) : findIn(m_scripts);
    return klass ? klass : findIn(m_extraScripts);
}

ClassNode* Scope::findBypassScopeClass(Location location, const QString& name)
{
    ClassNode* klass = sharedClasses().find(m_parser, location, name);
    const ScriptNode* script = getCurrClassScope() ? getCurrClassScope()->getScript() : nullptr;
    return klass && script && script->classVisibleInScript(*klass) ? klass : nullptr;
}

void Scope::addClass(ClassNode& klass)
{
    sharedClasses().add(m_parser, klass);
}

void Scope::clear(Parser& parser)
{
    // Emptying comes first, since a built-in class still in the table would count as a
    // redefinition.
    sharedClasses() = {};
    for (ClassNode* builtIn : ClassNode::builtInClasses())
        sharedClasses().add(parser, *builtIn);
}

ScriptScope::ScriptScope(Scope& scope, const ScriptNode& script, bool extra) : m_open{&script}
{
    const auto isOwn = [&](const Scope::OpenScript* open) { return open->script == &script; };
    // A script open further out does not count: with A and then B open, A opened again as a normal
    // one gets a second, empty table.
    const bool isInnermost = !scope.m_scripts.empty() && isOwn(scope.m_scripts.back());
    if (isInnermost || (extra && std::ranges::any_of(scope.m_extraScripts, isOwn)))
        return;
    // Left null by the return above, m_stack tells the destructor that there is nothing to pop.
    // The stack holds the address of m_open, so this object must stay where it is.
    m_stack = extra ? &scope.m_extraScripts : &scope.m_scripts;
    m_stack->push_back(&m_open);
}

ScriptScope::~ScriptScope()
{
    if (m_stack)
        m_stack->pop_back();
}

// An inner overlay hides an outer one entirely, because activeOverlay() looks at the latest alone.
// The exchange keeps the outer one for the destructor to put back.
AdhocScope::AdhocScope(Scope& scope, MemberNode* pivot)
    : m_scope(scope), m_overlay{pivot, scope.getCurrClassScope()},
      m_previous(std::exchange(scope.m_overlay, &m_overlay))
{}

} // namespace zun
