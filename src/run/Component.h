// What the core knows of the GUI's tags: a live component, which is a value, and the tag class that makes it.
#pragma once

#include "parse/node/value/NativeNode.h"
#include "run/GuiServices.h"

#include <optional>

namespace zun {

class ClassObj;
class Component;
class GuiDefNode;

// What a property takes in markup.
struct PropKind {
    enum Sort {
        TypedValue, // null, or a value that converts to `type`
        Identifier, // a bare name, which may be a method's
        Type,       // a type
    };

    Sort sort = TypedValue;
    TypeNode* type = nullptr; // lives for the whole run
};

// A tag class. It lives for the whole run.
class ComponentClass {
public:
    virtual Ref<Component> create() const = 0;
    virtual std::optional<PropKind> findPropKind(const QString& name) const = 0;

    // True for <Indirect>, whose markup may set any property to any value.
    virtual bool acceptsAnyProperty() const { return false; }

protected:
    ~ComponentClass() = default;
};

// The GUI installs this as a Service.
class ComponentClasses {
public:
    // By the tag's name and qualifiers, as in "Pane_scroll"; null when there is none. "Null" serves unknown tags.
    virtual const ComponentClass* find(const QString& qualifiedTagId) const = 0;

protected:
    ~ComponentClasses() = default;
};

// GuiDefNode::createComp() gives a new component its class, definition and owner, and then calls init() and
// initializeComp(). The component's source position is that of its definition.
class Component : public NativeNode {
public:
    static constexpr Kinds<Component> kinds{NodeKind::Component};

    const ComponentClass& getComponentClass() const { return *m_class; }
    GuiDefNode& getDef() const { return *m_def; }

    // The owning object; null for a static definition.
    ClassObj* getDis() const;

    // The receiver of script callbacks: the owner, else the class of the definition.
    AbsNode& disOrClass() const;

    // Reads the property when `value` is a null pointer; else sets it and gives the value of the assignment.
    virtual Value doProp(Env& env, Location location, const QString& name, AbsNode* value) = 0;

    // `component += part` and `component -= part`.
    virtual Value doPart(Env& env, Location location, bool add, AbsNode& part) = 0;

    // What a loop over a container visits, in the order of adding. Null for every other component.
    virtual const std::vector<Ref<Component>>* getMembers() const { return nullptr; }

    std::vector<NamedValue> printedProperties() const override;

    // A subclass that holds values of its own adds them.
    void trace(Tracer& tracer) override;

protected:
    Component();

    // Makes what the component wraps. It runs no script code.
    virtual void init(Env& env) = 0;

    // Binds the component to its parent (which may be null), calls storeInOwner(), applies the plate's and its own
    // properties and creates its parts.
    virtual void initializeComp(Env& env, Component* parent) = 0;

    // Puts the component into its owner's slot, when the definition has one and this is no copy.
    void storeInOwner(Env& env);

    // Has a markup property whose expression failed applied again when the owner's other members exist.
    void parkProperty(const QString& name);

private:
    friend class GuiDefNode;

    const ComponentClass* m_class = nullptr;
    GuiDefNode* m_def = nullptr;
    Ref<ClassObj> m_dis;
    bool m_isCopy = false;
};

// Collects the properties that are parked while it is the innermost such list. Without one they are dropped.
class [[nodiscard]] ParkedProperties {
public:
    ParkedProperties() : m_outer(std::exchange(s_innermost, this)) {}
    ParkedProperties(const ParkedProperties&) = delete;
    ~ParkedProperties() { s_innermost = m_outer; }

    // Evaluates each again in the frame on top, and applies it.
    void retry(Env& env);

private:
    friend class Component;

    struct Entry {
        Ref<Component> component;
        QString name;
    };

    static inline ParkedProperties* s_innermost = nullptr;

    ParkedProperties* m_outer;
    std::vector<Entry> m_entries;
};

} // namespace zun
