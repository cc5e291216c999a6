// A GUI definition: markup in a class body, from which each object gets a live component (a static definition has one
// for its class). A named part is no member of the class, but its name is visible there and it owns a slot.
#pragma once

#include "parse/node/decl/MemberNode.h"
#include "parse/node/decl/TagNode.h"

namespace zun {

class Component;
class ComponentClass;

class GuiDefNode final : public FieldLike {
public:
    static constexpr Kinds<GuiDefNode> kinds{NodeKind::GuiDef};

    // `tagText` is the tag's name, which may follow "plate:".
    GuiDefNode(Location location, ClassNode* klass, Qualifiers qualifiers, const QString& tagText, GuiDefNode* parent);

    // A definition without properties for a tag that is named at run time, such as "Pane.scroll". The class may be
    // null.
    static GuiDefNode& createStdDef(Location location, QString tagText, ClassNode* klass);

    // Reports an unknown tag and gives the class of the placeholder tag. Null only while there is no GUI.
    static const ComponentClass* getGuiClass(Parser& parser, Location location, const QString& qualifiedTagId);
    const ComponentClass* getGuiClass(Parser& parser);

    // Vague for a property that takes a name or a type; null for one that the class lacks, and without a class.
    static TypeNode* getPropertyType(const ComponentClass* guiClass, const QString& property);

    TagNode& getTag() const { return *m_tag; }
    const QString& getTagName() const { return m_tagName; }
    QString getQualifiedTagName() const { return m_tag->getQualifiedName(m_tagName); }
    bool hasId() const { return !getId().isEmpty(); }
    void setUseShorthand(bool shorthand) { m_useShorthand = shorthand; }

    // The definition whose properties are applied first; null until analysis has found it.
    GuiDefNode* getPlate() const { return m_plate; }
    GuiDefNode* getParent() const { return m_parent; }

    // A copy, which stays as it is whatever script code does meanwhile.
    QList<GuiDefNode*> getParts() const { return m_parts; }
    void addPart(GuiDefNode& part) { m_parts.append(&part); }

    // This definition and all below it, in source order.
    std::vector<GuiDefNode*> withAllParts();

    // Owner and parent may be null. A failure is reported and gives null.
    Ref<Component> createComp(Env& env, ClassObj* owner, Component* parent);

    // One more component from the same markup, of the given class. The definition's name does not come to mean it.
    Ref<Component> createCopy(Env& env, const ComponentClass& guiClass, ClassObj* owner, Component* parent);

    void initIn(Env& env, ClassObj& obj) override;
    bool needsInit() const override { return isAllocableField(); }
    Value evalGetStatic(Env& env) override;
    Value evalSetStatic(Env& env, Value value) override;

    void addIdToScope(Scope& scope) override;
    void analyzeTypes(Parser& parser) override;
    void analyze(Parser& parser) override;
    void redefine(MemberNode& other) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<Component> create(Env& env, const ComponentClass* classOfCopy, ClassObj* owner, Component* parent);

    void resolvePlate(Parser& parser);
    void analyzeProps(Parser& parser);
    void analyzeProp(Parser& parser, const ComponentClass& guiClass, const NamedValue& property);

    Ref<TagNode> m_tag;
    QString m_tagName;
    QString m_plateName;
    GuiDefNode* m_plate = nullptr;
    GuiDefNode* m_parent;
    QList<GuiDefNode*> m_parts;
    const ComponentClass* m_guiClass = nullptr;
    Value m_staticValue;
    bool m_useShorthand = true;
    bool m_analyzed = false;
};

} // namespace zun
