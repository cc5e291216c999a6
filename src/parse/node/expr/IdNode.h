// A name in a script. Analysis binds it to a variable, a field, a GUI definition or a class; evaluation never looks a
// name up.
//
// Inside an anonymous class the variable or field may belong to the code around it. It is then found by following the
// objects' creator frames outward. In a parameter's default, which runs while the caller's frame is on top, a variable
// is looked for from the frame being filled, and a field is read from the caller's object when that is of the field's
// class, else from the receiver's.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class ClassObj;
class FieldLike;
class MethodNode;
class ScriptNode;
class Slot;
class VarNode;

class IdNode : public DebugNode {
public:
    static constexpr Kinds<IdNode> kinds{NodeKind::Id};

    IdNode(Location location, QString id) : DebugNode(location, NodeKind::Id), m_id(std::move(id)) {}

    // A QualIdNode when there is a prefix.
    static Ref<IdNode> create(Location location, const QString& prefix, const QString& name);

    // The name without its prefix; toString() gives the full name.
    const QString& getId() const { return m_id; }
    virtual QString getPrefix() const { return {}; }
    virtual bool similarTo(const IdNode& other) const { return m_id == other.m_id; }

    // What the name stands for; null until that is known.
    AbsNode* getNode() const { return m_node.get(); }
    void setNode(Ref<AbsNode> node);

    // "Base$title$line" in the script's domain, for an anonymous class whose base has this name. A counter is
    // appended when another class has that id already.
    Ref<IdNode> createAnonymousClassId(const ScriptNode& script, int line) const;

    // A name may stand for a method only as the value of a GUI property.
    virtual void analyzeName(Parser& parser, bool methodOk);
    void analyze(Parser& parser) final { analyzeName(parser, false); }
    TypeNode* getType() const override;
    bool assignable() const override;

    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    Truth evalBool(Env& env) override;
    Value assign(Env& env, Value value) override;
    void assignNumber(Env& env, Number number) override;

    // The slot of a variable of the very method in which the name stands; else NOT_LOCAL, which no frame has.
    static constexpr int NOT_LOCAL = -1;
    int getLocalOrd() const { return m_localOrd; }

    // Where the field's value lies, when finding it takes no search and no report; else null.
    Value* findPlace(Env& env) const;

    bool equals(const AbsNode& other) const override;
    int compareTo(const AbsNode& other) const override;
    QString getName() const override { return m_id; }
    QString toString() const override { return m_id; }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    void checkField(Parser& parser) const;
    ClassObj* findOwner(Env& env) const;
    Slot& findVarSlot(Env& env) const;
    Value evalElsewhere(Env& env);

    QString m_id;
    Ref<AbsNode> m_node;
    VarNode* m_var = nullptr;
    FieldLike* m_field = nullptr;
    FieldLike* m_plainField = nullptr; // the field, unless a default names it: then the current object may not have it
    Value* m_staticPlace = nullptr;
    int m_localOrd = NOT_LOCAL;
    const MethodNode* m_defaultOf = nullptr; // the method in a default of which a variable or instance field is named
};

// a\b\Name: always a class.
class QualIdNode final : public IdNode {
public:
    QualIdNode(Location location, QString prefix, QString name)
        : IdNode(location, std::move(name)), m_prefix(std::move(prefix))
    {}

    QString getPrefix() const override { return m_prefix; }
    bool similarTo(const IdNode& other) const override;

    void analyzeName(Parser& parser, bool methodOk) override;
    bool assignable() const override { return false; }
    Value assign(Env& env, Value value) override;
    bool equals(const AbsNode& other) const override;
    QString toString() const override { return m_prefix + '\\' + getId(); }

private:
    QString m_prefix;
};

// Name@@"path", as which a class travels in a message. Analysis loads the script when the class is not known yet.
class ClassNameAtLocationNode final : public IdNode {
public:
    ClassNameAtLocationNode(Location location, QString fullName, QString path)
        : IdNode(location, std::move(fullName)), m_path(std::move(path))
    {}

    static void ppNameAndPath(const QString& name, const QString& path, StrBuffer& buffer, PrintFlags flags);

    void analyzeName(Parser& parser, bool methodOk) override;
    bool assignable() const override { return false; }
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    QString m_path;
};

} // namespace zun
