/*
 * Fills the tag table from the families in Families.inc and looks tags up by qualified id.
 */
#include "gui/tags/TagTable.h"

namespace zun {

std::optional<PropKind> TagClass::findPropKind(const QString& name) const
{
    const Prop* prop = props().find(name);
    return prop ? prop->kind : std::nullopt;
}

TagTable::TagTable()
{
#define FAMILY(addTags) addTags(*this);
#include "gui/tags/Families.inc"
#undef FAMILY
}

const ComponentClass* TagTable::find(const QString& qualifiedTagId) const
{
    const auto found = m_tags.find(qualifiedTagId);
    return found == m_tags.end() ? nullptr : &found->second;
}

void TagTable::enter(const TagClass& tag)
{
    // "Pane.scroll" is stored as "Pane_scroll", the form that find() must be given. If the key is
    // taken, the first tag stays.
    m_tags.emplace(QString(tag.name()).replace('.', '_'), tag);
}

} // namespace zun
