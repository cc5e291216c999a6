/*
 * Registers the numeric field tags, tying each tag name that a script writes to the class that
 * implements it.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/numeric/GuiField_date.h"
#include "gui/tags/numeric/GuiField_number.h"

namespace zun {

void addNumericTags(TagTable& tags)
{
    tags.add<GuiField_number>("Field.number");
    tags.add<GuiField_currency>("Field.currency");
    tags.add<GuiField_percent>("Field.percent");
    tags.add<GuiField_time>("Field.time");
    tags.add<GuiField_date>("Field.date");
}

} // namespace zun
