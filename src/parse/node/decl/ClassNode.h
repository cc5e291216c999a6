// A class: at once a declaration, a type and a value. It is pinned as it is made.
//
// A class is analysed in two steps, so that classes may use one another in any order: it is prepared (bases, slots,
// generated methods), which looks at no code; then its members are analysed. After a reported error the bases may form
// a ring, which every walk over them has to survive.
#pragma once

#include "parse/node/decl/MethodNode.h"
#include "parse/node/type/NamedTypeNode.h"

#include <QHash>

#include <map>
#include <set>

namespace zun {

class ActualObj;
class FieldNode;
class GuiDefNode;
class ScriptNode;
class ZunStream;

// The `delayed` members of an object under construction, which wait for its constructor.
using DelayedList = std::vector<FieldLike*>;

class ClassNode final : public NamedTypeNode {
public:
    static constexpr Kinds<ClassNode> kinds{NodeKind::Class};

    // Declaration (ClassNode.cpp)

    // The script is null for the runtime's own placeholder classes.
    ClassNode(Location location, ScriptNode* script, Qualifiers qualifiers, Ref<IdNode> classId);

    void addBase(Ref<NamedTypeNode> base);
    void addMember(Parser& parser, MemberNode& member);
    void addStaticInit(StaticInitNode& block);

    // The ordinal of the next field or named GUI definition.
    int incClassFieldCount() { return m_classFieldCount++; }

    void setAnonymous() { m_qualifiers |= QUAL_ANONYMOUS; }
    void setParentIfAnonym(ClassNode* parent) { m_parentIfAnonym = parent; }
    ClassNode* getParentIfAnonym() const { return m_parentIfAnonym; }

    // Makes the class visible in every script, and proof against redefinition.
    void setBuiltIn();
    static const std::vector<ClassNode*>& builtInClasses();

    ScriptNode* getScript() const { return m_script; }
    ZunStream* getSource() const;

    Qualifiers getQualifiers() const { return m_qualifiers; }
    bool isAbstract() const { return m_qualifiers & QUAL_ABSTRACT; }
    bool isRemote() const { return m_qualifiers & QUAL_REMOTE; }
    bool isSingleton() const { return m_qualifiers & QUAL_SINGLETON; }
    bool isMutual() const { return m_qualifiers & QUAL_MUTUAL; }
    bool isAnonymous() const { return m_qualifiers & QUAL_ANONYMOUS; }

    // Once the class is prepared these are the bases that resolved. An undefined one is reported and gives null.
    int countBases() const { return static_cast<int>(m_bases.size()); }
    ClassNode* getBaseClass(Parser& parser, int index);
    ClassNode& resolveAnonymousClassBase(Parser& parser, Location location);

    // One entry a name, in source order: a field, a GUI definition or the newest method of a chain.
    const std::vector<MemberNode*>& getMembers() const { return m_members; }

    // Known once the class is prepared. The inserted constructor does not count as a declared one.
    bool hasConstructor() const { return m_hasConstructor; }
    MethodNode* getDefaultConstructor() const { return m_defaultConstructor; }
    MethodNode* getInsertedConstructor() const { return m_insertedConstructor; }

    // The class of that name in the parser's scope, or null.
    static ClassNode* findClass(Parser& parser, Location location, const QString& name);

    // isSubclassOf() for run time. Classes of one full name count as the same.
    bool derivesFrom(const ClassNode& other) const
    {
        return m_identity == other.m_identity || knownBaseEntry(other) == &other || inheritsFrom(other);
    }

    bool isSubclassOf(Parser& parser, ClassNode* other) override;
    bool canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target) override;
    bool equivalent(Parser& parser, TypeNode* other) override;
    Value eval(Env&) override { return this; }

    // Analysis (ClassAnalysis.cpp, ClassGeneration.cpp)

    void analyze(Parser& parser) override;
    bool notAnalyzed() const { return m_stage == Stage::NotAnalyzed; }
    bool okToReanalyze() const { return m_stage != Stage::Preparing && m_stage != Stage::AnalyzingMembers; }

    // Analyses the class in the scope of its script, unless that has begun already.
    void baseClassesAnalyzed(Parser& parser);
    void ensureAnalyzed(Env& env)
    {
        if (m_stage < Stage::AnalyzingMembers) [[unlikely]]
            analyzeAtRunTime(env);
    }

    void checkInstantiable(Parser& parser, Location location) const;

    // The statement `super@Base();`, for a base that has such a constructor.
    Ref<AbsNode> createCallToDefaultBaseConstructor(Location location, ClassNode& base);

    // Finding members (ClassLookup.cpp). None of these reports that it found nothing.

    // A field or a top-level GUI definition, here or in a base.
    FieldLike* findFieldLike(Parser& parser, const QString& name);

    // Those of the bases come first.
    std::vector<FieldNode*> getAllFields(bool withBases) const;

    // The candidates of a call, best first.
    std::vector<MethodNode*> findMethods(Parser& parser, const QString& name, const NodeList& args);
    MethodNode* findExactMethod(Parser& parser, const QString& name, const NodeList& args);
    std::vector<MethodNode*> findOverridensBy(const MethodNode& method) const;

    // What objects of this class run for the method, or null.
    MethodNode* findOverridingOf(MethodNode& method) const
    {
        const MethodNode::Dispatch& known = method.m_dispatch[m_identity % method.m_dispatch.size()];
        return known.klass == this ? known.method : lookUpOverridingOf(method);
    }

    // Slots and objects (ClassLayout.cpp, ClassInstances.cpp)

    int getTotalFieldCount(bool withDeferred = true) const
    {
        return m_classFieldCount + m_basesFieldCount + (withDeferred ? static_cast<int>(m_deferred.size()) : 0);
    }

    // The slot that this class gives a member of a mutual class. When it has none, that is reported: NO_SLOT.
    int getDeferredOrd(Env& env, Location location, const FieldLike& field) const;

    // The owner of a slot, or null.
    FieldLike* getFieldByOrd(int ord) const;

    // Every owner of a slot, in the order in which an object prints them by name.
    std::vector<FieldLike*> getFieldsAsPrinted() const;

    // Runs the initialisers and creates the components, but no constructor. With a list, `delayed` members go there.
    // An object of an anonymous class keeps its creator: the frame given, else the one on top.
    Ref<ActualObj> createInstance(Env& env, DelayedList* delayed, StackFrame* creator = nullptr);
    static void initDelayedObjFields(Env& env, ActualObj& obj, const DelayedList& delayed);

    // Null until the one object of a singleton class has been created.
    ActualObj* getSingleton() const;

    // Static fields and components, then static blocks, then main.
    void evalStatics(Env& env, bool autoCallMain);

    // Source text (ClassRedefinition.cpp, ClassPrinting.cpp)

    // Takes over the bodies and initialisers of a second declaration, or throws when the two differ in more.
    void redefine(Parser& parser, ClassNode& other);

    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppBody(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

private:
    enum class Stage : uint8_t { NotAnalyzed, Preparing, Prepared, AnalyzingMembers, Done };

    enum class Order { BasesFirst, BasesLast };

    class Walk;
    using Searched = std::set<const ClassNode*>;
    struct BaseSummary;
    struct InitPlan;

    // Orders fields before GUI definitions, and each by name. Members that agree in both share a slot.
    using DeferredKey = std::pair<NodeKind, QString>;
    struct DeferredSlot {
        FieldLike* field;
        int ord;
    };

    MemberNode* findOwnMember(const QString& name) const;
    MethodNode* findOwnMethods(const QString& name) const;
    std::vector<MemberNode*> membersWithOverloads() const;
    void link(MemberNode& member);
    auto resolvedBases() const;
    std::vector<const ClassNode*> withAllBases(Order order) const;
    void collectClasses(Order order, std::vector<const ClassNode*>& classes, Walk& walk) const;
    bool inheritsFrom(const ClassNode& other) const;
    const ClassNode*& knownBaseEntry(const ClassNode& base) const
    {
        return m_knownBases[base.m_identity % m_knownBases.size()];
    }
    bool inheritsFrom(const ClassNode& other, Walk& walk) const;
    bool isSubclassOf(Parser& parser, const ClassNode& other, Walk& walk);

    void analyzeAtRunTime(Env& env);
    void prepare(Parser& parser);
    void prepareBases(Parser& parser);
    void takeBase(Parser& parser, NamedTypeNode& written, ClassNode& base, BaseSummary& summary);
    void checkBaseKinds(Parser& parser, const BaseSummary& summary) const;
    void checkForCircularInheritance(Parser& parser, const ClassNode& subclass, Walk& walk) const;
    void prepareMembers(Parser& parser);
    void analyzeMembers(Parser& parser);
    void checkAbstractMethods(Parser& parser) const;
    QString quotedName() const { return "class '" + getName() + "'"; }

    void addImplicitAccessors(Parser& parser, FieldNode& field, std::vector<MethodNode*>& accessors);
    void insertConstructor(Parser& parser);

    FieldLike* findFieldLike(Parser& parser, const QString& name, Walk& walk);
    void collectFields(std::vector<FieldNode*>& fields, std::vector<const ClassNode*>& path) const;
    void collectMethods(Parser& parser, const QString& name, const NodeList& args, std::vector<MethodNode*>& found,
                        Searched& searched);
    MethodNode* findExactMethod(Parser& parser, const QString& name, const NodeList& args, Searched& searched);
    MethodNode* findOwnWithPars(const MethodNode& method) const;
    MethodNode* findImplementationOf(const MethodNode& method, Walk& walk) const;
    void collectOverridden(const MethodNode& method, std::vector<MethodNode*>& found, Walk& walk) const;
    MethodNode* lookUpOverridingOf(MethodNode& method) const;
    MethodNode* searchOverridingOf(MethodNode& method, Walk& walk) const;

    void inheritSlots();
    void allotSlots(FieldLike& member);
    void addDeferred(FieldLike& field);
    void populateFieldOrdMap();

    Ref<InitPlan> initPlan(Env& env);
    static void forgetInitPlans();
    void callMainMethod(Env& env);

    QString matchBases(const ClassNode& other) const;
    QString matchMembers(const ClassNode& other) const;

    uint32_t m_identity; // the same for all classes of one full name
    Qualifiers m_qualifiers;
    Stage m_stage = Stage::NotAnalyzed;
    bool m_hasConstructor = false;
    mutable uint64_t m_lastWalk = 0;
    ScriptNode* m_script;
    ClassNode* m_parentIfAnonym = nullptr;
    std::vector<Ref<NamedTypeNode>> m_origBases;
    std::vector<Ref<NamedTypeNode>> m_bases;
    mutable std::array<const ClassNode*, 8> m_knownBases{}; // those that inheritsFrom() has found lately

    std::vector<MemberNode*> m_members;
    QHash<QString, size_t> m_memberPositions;
    std::vector<StaticInitNode*> m_staticInits;
    int m_nextSeq = 0;
    MethodNode* m_defaultConstructor = nullptr;
    MethodNode* m_insertedConstructor = nullptr;
    mutable QHash<const MethodNode*, MethodNode*> m_methodCache;

    int m_classFieldCount = 0;
    int m_basesFieldCount = 0;
    std::map<DeferredKey, DeferredSlot> m_deferred;
    mutable QHash<const FieldLike*, int> m_deferredOrds;
    std::vector<FieldLike*> m_fieldsByOrd;
    Ref<InitPlan> m_initPlan;
    Ref<ActualObj> m_singleton;
};

} // namespace zun
