/*
 * Presents a plain text area under the property names of a source editor. Apart from what GuiComp
 * brings, only READ_ONLY acts on the widget; the other entries come from fixed(), which answers
 * reads with a constant and ignores writes. The value passes straight to and from the area.
 */
#include "gui/tags/text/GuiKivo_editor.h"

#include "gui/text/TextWidgets.h"

namespace zun {

namespace {

// The lambda holds its own copy of the answer, since the static table outlives this call. The
// answer's type is deduced and need not match the kind: OPEN and SAVE are of kind String but
// answer true.
template <class Answer>
PropOf<GuiKivo_editor> fixed(const QString& name, Kind kind, Answer answer)
{
    return {name, kind, [answer](GuiKivo_editor&) { return answer; }, Ignore{}};
}

} // namespace

const PropTable& GuiKivo_editor::props()
{
    using namespace Globals;
    using Self = GuiKivo_editor;
    const auto isReadOnly = [](Self& self) { return !self.widget<ZunTextArea>().isEditable(); };
    // The setter takes the value itself and not a boolean, and the area becomes editable only if
    // that value counts as false.
    const auto setReadOnly = [](Self& self, const Value& value) {
        self.widget<ZunTextArea>().setEditable(value->isFalse());
    };
    // clang-format off
    static const auto table = extend<Self>(GuiComp::props(), {
        {READ_ONLY, Kind::Boolean, isReadOnly, setReadOnly},
        fixed(SHOW_GUTTER, Kind::Boolean, false),
        fixed(SHOW_RULER, Kind::Boolean, false),
        fixed(SHOW_MARKERS, Kind::Boolean, false),
        fixed(SHOW_GUIDES, Kind::Boolean, false),
        fixed(COLS, Kind::Int, 0),
        fixed(TAB_SIZE, Kind::Int, 0),
        fixed(VALIDATION, Kind::Symbol, NullNode::self),
        fixed(SELECT, Kind::Vector, NullNode::self),
        fixed(SELECT_VAL, Kind::Vague, NullNode::self),
        fixed(SELECT_ALL, Kind::Boolean, false),
        fixed(OPEN, Kind::String, true),
        fixed(SAVE, Kind::String, true),
        fixed(MODIFIED, Kind::Boolean, false),
        fixed(UNDO, Kind::Int, 0),
        fixed(REDO, Kind::Int, 0),
    });
    // clang-format on
    return table;
}

Value GuiKivo_editor::getValue()
{
    return make<StrNode>(widget<ZunTextArea>().getText());
}

void GuiKivo_editor::setValue(Location, const Value& value)
{
    // Null empties the area.
    widget<ZunTextArea>().replaceText(value->isNull() ? QString() : value->toString());
}

void GuiKivo_editor::selectAll()
{
    widget<ZunTextArea>().selectAll();
}

void GuiKivo_editor::init(Env&)
{
    // own() has to come first, because peer() needs the widget it takes over. Long source lines
    // are left unbroken.
    own(new ZunTextArea).setWrapsWords(false);
    peer()->setBorder({Border::Kind::Bevel});
}

} // namespace zun
