// The methods that a class writes for itself: the accessors of `getable` and `setable` fields, and a constructor that
// calls those of its bases.

#include "Globals.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassWalk.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/expr/AssignExprNode.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/expr/ObjFieldExprNode.h"
#include "parse/node/expr/ReceiverNodes.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/JumpNodes.h"
#include "parse/node/stmt/VarNode.h"

namespace zun {
namespace {

constexpr Qualifiers GENERATED_METHOD = QUAL_PUBLIC | QUAL_INTERNAL;

QString accessorName(const QString& verb, const FieldNode& field)
{
    // With the verb get, a field total gives getTotal, and a field x gives getX. The name must
    // have at least one character.
    return verb + field.getId().first(1).toUpper() + field.getId().sliced(1);
}

MethodNode* makeAccessor(FieldNode& field, const QString& name, TypeNode* type)
{
    // Only static is taken over from the field, so that the accessor of a static field needs no
    // object.
    const Qualifiers qualifiers = GENERATED_METHOD | (field.getQualifiers() & QUAL_STATIC);
    return make<MethodNode>(&field, field.getKlass(), qualifiers, type, name, false).get();
}

// Bound from the start, or a class that has the field's name would win.
Ref<IdNode> nameFor(const FieldNode& field, AbsNode& declaration)
{
    auto id = make<IdNode>(&field, field.getId());
    id->setNode(&declaration);
    return id;
}

// T getName() { return name; }
MethodNode* makeGetter(FieldNode& field, const QString& name)
{
    MethodNode* getter = makeAccessor(field, name, field.getType());
    getter->getBody()->addStmt(make<ReturnStmtNode>(&field, nameFor(field, field), getter));
    return getter;
}

// void setName(T name) { this.name = name; }
MethodNode* makeSetter(Parser& parser, FieldNode& field, const QString& name)
{
    MethodNode* setter = makeAccessor(field, name, TypeNode::voidType);
    const auto param = make<ParamNode>(&field, false, field.getType(), field.getId());
    // The parameter has the field's own name, which is why the target below is reached through
    // this, and the value is bound to the parameter in advance.
    setter->addParam(parser, param);

    auto self = make<ThisNode>(&field, field.getKlass()->getClassId(), field.getKlass());
    auto target = make<ObjFieldExprNode>(&field, self, make<IdNode>(&field, field.getId()), false);
    auto assignment = make<AssignExprNode>(&field, target, nameFor(field, *param), false);
    setter->getBody()->addStmt(make<ExprStmtNode>(&field, assignment));
    return setter;
}

} // namespace

void ClassNode::addImplicitAccessors(Parser& parser, FieldNode& field, std::vector<MethodNode*>& accessors)
{
    if (!(field.getQualifiers() & (QUAL_GETABLE | QUAL_SETABLE)))
        return;
    // QUAL_SETABLE alone brings a getter as well. A method that already matches exactly takes its
    // place.
    if (const QString name = accessorName(Globals::GET, field); !findExactMethod(parser, name, {}))
        accessors.push_back(makeGetter(field, name));
    if (!(field.getQualifiers() & QUAL_SETABLE))
        return;
    // The match includes the parameter type: beside an int field total, a method setTotal(String)
    // does not stop setTotal(int) from being made.
    if (const QString name = accessorName(Globals::SET, field); !findExactMethod(parser, name, {field.getType()}))
        accessors.push_back(makeSetter(parser, field, name));
}

void ClassNode::insertConstructor(Parser& parser)
{
    // If no base has a constructor, none is inserted. Otherwise the first such base creates it and
    // each one adds a call: with bases A, B and C, of which B and C have default constructors, the
    // body calls B's and then C's.
    for (ClassNode* base : resolvedBases()) {
        if (!base->hasConstructor())
            continue;
        if (!m_insertedConstructor) {
            m_insertedConstructor = make<MethodNode>(this, this, GENERATED_METHOD, this, getShortName(), true).get();
            addMember(parser, *m_insertedConstructor);
        }
        // A base whose constructors all take parameters can't be called from here, as there are no
        // arguments to give it.
        if (!base->getDefaultConstructor()) {
            parser.error(this, "constructor expected for '" + getName() + "', which must call '" + base->getName()
                                   + "' constructor");
            return;
        }
        m_insertedConstructor->getBody()->addStmt(createCallToDefaultBaseConstructor(this, *base));
    }
}

Ref<AbsNode> ClassNode::createCallToDefaultBaseConstructor(Location location, ClassNode& base)
{
    auto super = make<SuperNode>(location, getClassId(), this);
    // A class may have several bases, so super has to be told which one is meant.
    // insertConstructor checks beforehand that this base has a default constructor.
    super->setOrigBase(&base);
    return make<ExprStmtNode>(location, make<MethodCallExprNode>(location, super, base.getDefaultConstructor()));
}

} // namespace zun
