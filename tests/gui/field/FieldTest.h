// The fixture of the numeric fields' tests.
#pragma once

#include "gui/GuiTest.h"
#include "gui/field/GlyphButton.h"
#include "gui/field/ZunNumericField.h"
#include "platform/window/MessageBox.h"

namespace zun::test {

class FieldTest : public GuiTest {
protected:
    // The markup between the fields `first`, which gets the focus, and `last`.
    void runFields(const QString& markup, const QString& members = {}, const QString& statements = {})
    {
        runForm("<Layout.flow/> <Field.number first/>" + markup + "<Field.number last/>", members, statements);
    }

    ZunNumericField* field(const QString& id) const { return widget<ZunNumericField>(id); }
    GlyphButton* button(const QString& id) const { return widget<GlyphButton>(id); }
    QString shown(const QString& id) const { return field(id)->text(); }

    // Clicks into the field, types over its text and leaves with Tab.
    void enter(const QString& id, const QString& text)
    {
        click(field(id));
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
        press(Qt::Key_Tab);
    }

    // The text of the warning on top, which is then dismissed; empty when there is none.
    static QString warning()
    {
        auto* box = qobject_cast<MessageBox*>(topWindow());
        if (!box || box->title() != "Warning" || box->message().kind != MessageKind::Warning)
            return {};
        const QString text = box->message().text;
        click(buttonOf(box, "OK"));
        return text;
    }
};

} // namespace zun::test
