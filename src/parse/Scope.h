// What names mean at the current point of an analysis. Each parser has one scope.
//
// Classes are looked up in the tables of the scripts that are being analysed or, when there is none, in one table that
// all parsers share and that every class enters as soon as it has been parsed.
#pragma once

#include "parse/node/AbsNode.h"

#include <QHash>

namespace zun {

class ClassNode;
class MemberNode;
class MethodNode;
class ScriptNode;

// What declaring a name a second time at one level draws. The first declaration stays in any case.
enum DuplicateMode { DUPLICATE_IS_OK, DUPLICATE_IS_ERR, DUPLICATE_IS_WARN };

// Classes by full name and by short name.
class ClassTable {
public:
    // A class of the same full name is redefined from this one instead, which throws when the two differ.
    void add(Parser& parser, ClassNode& klass);
    ClassNode* findByFullName(const QString& name) const { return m_byFullName.value(name); }

    // A full name wins. Of several classes with that short name the newest does, after a report.
    ClassNode* find(Parser& parser, Location location, const QString& name) const;

private:
    QHash<QString, ClassNode*> m_byFullName;
    QHash<QString, QList<ClassNode*>> m_byShortName; // newest first
};

class Scope final {
public:
    explicit Scope(Parser& parser) : m_parser(parser) {}
    Scope(const Scope&) = delete;

    // The innermost one under analysis, or null. A field is the current member while its initialiser is analysed.
    ClassNode* getCurrClassScope() const;
    MethodNode* getCurrMethodScope() const;
    MemberNode* getCurrMemberScope() const;

    // The method whose parameters are under analysis, or null. Their defaults run before the method's frame is on
    // the stack, so the names in them that mean its parameters, fields or methods are marked for another road.
    MethodNode* parametersOf = nullptr;

    // That method while the code under analysis stands right in one of its defaults, and not in the body of a class
    // written there, whose code runs in frames of its own; else null.
    MethodNode* defaultsOf() const;

    void addSym(Location location, const QString& name, AbsNode& node, DuplicateMode mode);

    // A class wins over every other declaration. Null when the name means nothing here.
    AbsNode* findSym(Location location, const QString& name, bool methodsAllowed);

    ClassNode* findClass(Location location, const QString& name);

    // A class outside the open scripts' tables that the current class's script declares or loads.
    ClassNode* findBypassScopeClass(Location location, const QString& name);

    // Enters a class that has just been parsed in the shared table.
    void addClass(ClassNode& klass);

    // Forgets all but the built-in classes, so that a benchmark or a fuzzer can parse the same names again.
    static void clear(Parser& parser);

private:
    friend class AdhocScope;
    friend class NestedScope;
    friend class ScriptScope;

    struct Declaration {
        Ref<AbsNode> node;
        size_t level;
    };
    struct Level {
        AbsNode* node;
        ClassNode* klass;
        MethodNode* method;
        MemberNode* member;
        std::vector<QString> names;
    };
    struct OpenScript {
        const ScriptNode* script;
        ClassTable classes;
    };
    struct Overlay {
        MemberNode* pivot;
        ClassNode* withinClass;
        QHash<QString, Ref<AbsNode>> symbols;
    };

    void enterScope(AbsNode& node);
    void exitScope();
    Overlay* activeOverlay() const;
    bool isSkipped(const Declaration& declaration) const;

    Parser& m_parser;
    std::vector<Level> m_levels{1};
    QHash<QString, std::vector<Declaration>> m_symbols; // innermost last
    std::vector<OpenScript*> m_scripts;
    std::vector<OpenScript*> m_extraScripts;
    Overlay* m_overlay = nullptr;
};

// One level of names, for the analysis of a class, a member, a block, a loop or a catch clause.
class [[nodiscard]] NestedScope {
public:
    NestedScope(Scope& scope, AbsNode& node) : m_scope(scope) { scope.enterScope(node); }
    NestedScope(const NestedScope&) = delete;
    ~NestedScope() { m_scope.exitScope(); }

private:
    Scope& m_scope;
};

// A script's own class table. An extra one serves a class that is analysed apart from its script, and is searched last.
class [[nodiscard]] ScriptScope {
public:
    ScriptScope(Scope& scope, const ScriptNode& script, bool extra);
    ScriptScope(const ScriptScope&) = delete;
    ~ScriptScope();

    // False when the script's table was open already.
    bool isNew() const { return m_stack != nullptr; }

    ClassTable& classes() { return m_open.classes; }

private:
    Scope::OpenScript m_open;
    std::vector<Scope::OpenScript*>* m_stack = nullptr;
};

// While it lives, code is analysed as if it stood in the pivot, which may be null. The names declared meanwhile are
// kept apart: they win over classes, replace one another and go when it goes.
class [[nodiscard]] AdhocScope {
public:
    AdhocScope(Scope& scope, MemberNode* pivot);
    AdhocScope(const AdhocScope&) = delete;
    ~AdhocScope() { m_scope.m_overlay = m_previous; }

private:
    Scope& m_scope;
    Scope::Overlay m_overlay;
    Scope::Overlay* m_previous;
};

} // namespace zun
