// Every tag, by its name. Each folder below tags/ has one function that enters its tags, listed in Families.inc.
#pragma once

#include "gui/tags/GuiAbsComp.h"

#include <map>

namespace zun {

class TagClass final : public ComponentClass {
public:
    using Factory = Ref<Component> (*)();

    TagClass(QString name, Factory factory, const PropTable& (*props)(), bool acceptsAnyProperty)
        : m_name(std::move(name)), m_factory(factory), m_props(props), m_acceptsAnyProperty(acceptsAnyProperty)
    {}

    // As a script writes it: "Pane.scroll".
    const QString& name() const { return m_name; }
    const PropTable& props() const { return m_props(); }

    Ref<Component> create() const override { return m_factory(); }
    std::optional<PropKind> findPropKind(const QString& name) const override;
    bool acceptsAnyProperty() const override { return m_acceptsAnyProperty; }

private:
    QString m_name;
    Factory m_factory;
    const PropTable& (*m_props)(); // built on first use, so a run pays only for its own tags
    bool m_acceptsAnyProperty;
};

class TagTable final : public ComponentClasses {
public:
    // Holds the tags of all families.
    TagTable();

    // The class needs a constructor without arguments; its properties are those of its static props().
    template <std::derived_from<GuiAbsComp> Tag>
    void add(const char* name, bool acceptsAnyProperty = false)
    {
        enter({name, []() -> Ref<Component> { return make<Tag>(); }, &Tag::props, acceptsAnyProperty});
    }

    const ComponentClass* find(const QString& qualifiedTagId) const override;
    const std::map<QString, TagClass>& all() const { return m_tags; }

private:
    void enter(const TagClass& tag);

    std::map<QString, TagClass> m_tags;
};

#define FAMILY(addTags) void addTags(TagTable& tags);
#include "gui/tags/Families.inc"
#undef FAMILY

} // namespace zun
