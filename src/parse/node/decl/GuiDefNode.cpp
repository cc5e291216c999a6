#include "parse/node/decl/GuiDefNode.h"

#include "Globals.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/expr/IdNode.h"
#include "run/Component.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

const ComponentClass* findGuiClass(const QString& qualifiedTagId)
{
    const ComponentClasses* classes = Service<ComponentClasses>::get();
    return classes ? classes->find(qualifiedTagId) : nullptr;
}

ClassNode* stdDefsClass()
{
    static ClassNode* const klass = make<ClassNode>(nullptr, nullptr, 0, make<IdNode>(nullptr, "StdGuiDefs")).get();
    return klass;
}

bool fitsKind(Parser& parser, AbsNode& value, const PropKind& kind)
{
    if (value.is<TypeNode>() || kind.sort == PropKind::Type)
        return value.is<TypeNode>() && kind.sort == PropKind::Type;
    if (kind.sort == PropKind::Identifier)
        return typeid(value) == typeid(IdNode);
    TypeNode* type = value.getType()->resolve(parser);
    return value.isNull() || (type && type->canConvertTo(parser, &value, kind.type));
}

QString nameOf(const PropKind& kind)
{
    if (kind.sort == PropKind::TypedValue)
        return kind.type->toString();
    return kind.sort == PropKind::Identifier ? "IdNode" : "TypeNode";
}

void collectParts(GuiDefNode& definition, std::vector<GuiDefNode*>& all)
{
    all.push_back(&definition);
    for (GuiDefNode* part : definition.getParts())
        collectParts(*part, all);
}

} // namespace

GuiDefNode::GuiDefNode(Location location, ClassNode* klass, Qualifiers qualifiers, const QString& tagText,
                       GuiDefNode* parent)
    : FieldLike(location, NodeKind::GuiDef, klass, qualifiers, TypeNode::nativeType, {}),
      m_tag(make<TagNode>(location)), m_tagName(tagText), m_parent(parent)
{
    if (const qsizetype colon = tagText.indexOf(':'); colon > 0) {
        m_plateName = tagText.first(colon);
        m_tagName = tagText.sliced(colon + 1);
    }
}

GuiDefNode& GuiDefNode::createStdDef(Location location, QString tagText, ClassNode* klass)
{
    // Definitions are never freed, so each class keeps its own. Without a class the one used last will do.
    static QHash<std::pair<QString, ClassNode*>, GuiDefNode*> byClass;
    static QHash<QString, GuiDefNode*> latest;

    tagText.replace('.', '_').replace('/', '_').replace('\\', '_');
    if (!klass && latest.contains(tagText))
        return *latest[tagText];
    GuiDefNode*& definition = byClass[{tagText, klass}];
    if (!definition)
        definition = make<GuiDefNode>(location, klass ? klass : stdDefsClass(), 0, tagText, nullptr).get();
    return *(latest[tagText] = definition);
}

std::vector<GuiDefNode*> GuiDefNode::withAllParts()
{
    std::vector<GuiDefNode*> all;
    collectParts(*this, all);
    return all;
}

// Tag classes

const ComponentClass* GuiDefNode::getGuiClass(Parser& parser, Location location, const QString& qualifiedTagId)
{
    if (const ComponentClass* guiClass = findGuiClass(qualifiedTagId))
        return guiClass;
    parser.error(location, "invalid gui tag: " + qualifiedTagId);
    return findGuiClass("Null");
}

const ComponentClass* GuiDefNode::getGuiClass(Parser& parser)
{
    if (!m_guiClass)
        m_guiClass = getGuiClass(parser, this, m_tag->getQualifiedId(m_tagName));
    return m_guiClass;
}

TypeNode* GuiDefNode::getPropertyType(const ComponentClass* guiClass, const QString& property)
{
    const std::optional<PropKind> kind = guiClass ? guiClass->findPropKind(property) : std::nullopt;
    if (!kind)
        return nullptr;
    return kind->sort == PropKind::TypedValue ? kind->type : TypeNode::vagueType;
}

// Analysis

void GuiDefNode::addIdToScope(Scope& scope)
{
    for (GuiDefNode* definition : withAllParts()) {
        if (definition->hasId())
            scope.addSym(definition, definition->getId(), *definition, DUPLICATE_IS_WARN);
    }
}

void GuiDefNode::analyzeTypes(Parser& parser)
{
    if (auto* className = m_tag->getProp(Globals::TYPE)->as<IdNode>()) {
        const auto written = make<NamedTypeNode>(className, className);
        written->analyze(parser);
        m_tag->putProp(Globals::TYPE, written->getType());
    }
    for (GuiDefNode* part : getParts())
        part->analyzeTypes(parser);
}

void GuiDefNode::analyze(Parser& parser)
{
    // Two declarations of a class share their parts.
    if (std::exchange(m_analyzed, true))
        return;
    resolvePlate(parser);
    const QString subject = "gui '" + getQualifiedId() + "'";
    checkQualifiers(parser, m_parent ? GUI_QUALIFIERS & ~QUAL_STATIC : GUI_QUALIFIERS, subject);
    if (isStatic() && isDelayed())
        parser.error(this, subject + " can't be static and delayed at the same time");
    analyzeProps(parser);
    for (GuiDefNode* part : getParts())
        part->analyze(parser);
}

void GuiDefNode::resolvePlate(Parser& parser)
{
    if (m_plateName.isEmpty())
        return;
    FieldLike* found = getKlass()->findFieldLike(parser, m_plateName);
    m_plate = found ? found->as<GuiDefNode>() : nullptr;
    if (!m_plate) {
        const char* fault = found ? "GUI plate expected: " : "undefined GUI plate: ";
        parser.error(this, fault + getKlass()->getName() + '.' + m_plateName);
    }
}

void GuiDefNode::analyzeProps(Parser& parser)
{
    const NestedScope scope(parser.getScope(), *this);
    try {
        if (const ComponentClass* guiClass = getGuiClass(parser)) {
            for (const NamedValue& property : m_tag->getProps())
                analyzeProp(parser, *guiClass, property);
        }
    } catch (const std::exception& caught) {
        parser.errorWrap(this, caught);
    }
}

void GuiDefNode::analyzeProp(Parser& parser, const ComponentClass& guiClass, const NamedValue& property)
{
    const std::optional<PropKind> kind = guiClass.findPropKind(property.name);
    if (!kind && !guiClass.acceptsAnyProperty()) {
        parser.error(this, "invalid property: " + property.name);
        return;
    }
    AbsNode& value = *property.value;
    if (auto* id = value.as<IdNode>())
        id->analyzeName(parser, true);
    else if (!value.is<TypeNode>())
        value.analyze(parser);
    else if (guiClass.acceptsAnyProperty())
        return;

    if (kind && !fitsKind(parser, value, *kind)) {
        parser.error(this,
                     "property '" + property.name + "' expects " + nameOf(*kind) + " value but was given: ", &value);
    }
}

void GuiDefNode::redefine(MemberNode& other)
{
    m_parts = other.as<GuiDefNode>()->m_parts;
}

// Components

Ref<Component> GuiDefNode::createComp(Env& env, ClassObj* owner, Component* parent)
{
    return create(env, nullptr, owner, parent);
}

Ref<Component> GuiDefNode::createCopy(Env& env, const ComponentClass& guiClass, ClassObj* owner, Component* parent)
{
    return create(env, &guiClass, owner, parent);
}

Ref<Component> GuiDefNode::create(Env& env, const ComponentClass* classOfCopy, ClassObj* owner, Component* parent)
{
    try {
        StackGuard::check();
        getKlass()->ensureAnalyzed(env);
        const ComponentClass* guiClass = classOfCopy ? classOfCopy : getGuiClass(env.getDefaultParser());
        if (!guiClass)
            return nullptr;
        Ref<Component> component = guiClass->create();
        component->setDebugLine(this);
        component->m_class = guiClass;
        component->m_def = this;
        component->m_dis = owner;
        component->m_isCopy = classOfCopy != nullptr;
        component->init(env);

        // Already now, since the properties and parts may name the component.
        if (isStatic() && !classOfCopy)
            m_staticValue = component;
        component->initializeComp(env, parent);
        Collector::collectIfDue();
        return component;
    } catch (const std::exception& caught) {
        env.errorWrap(this, caught);
        return nullptr;
    }
}

void GuiDefNode::initIn(Env& env, ClassObj& obj)
{
    createComp(env, &obj, nullptr);
}

Value GuiDefNode::evalGetStatic(Env& env)
{
    if (m_staticValue && m_staticValue->is<Component>())
        return m_staticValue;
    const Value component = createComp(env, nullptr, nullptr);
    return component ? component : NullNode::self;
}

Value GuiDefNode::evalSetStatic(Env&, Value value)
{
    return m_staticValue = std::move(value);
}

void GuiDefNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(qualifiersToStr(m_qualifiers)).append('<');
    if (!m_plateName.isEmpty())
        buffer.append(m_plateName).append(':');
    buffer.append(getQualifiedTagName());
    if (hasId())
        buffer.append(' ').append(getId());
    m_tag->ppPropertiesAfter(env, buffer, flags);
    if (m_parts.isEmpty() && m_useShorthand) {
        buffer.append("/>\n");
        return;
    }
    buffer.append(">\n");
    for (const GuiDefNode* part : m_parts)
        part->pp(env, margin + 1, buffer, flags);
    indent(margin, buffer);
    buffer.append("</").append(m_tagName).append(">\n");
}

} // namespace zun
