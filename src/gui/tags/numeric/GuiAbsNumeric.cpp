#include "gui/tags/numeric/GuiAbsNumeric.h"

#include "gui/GuiUtil.h"
#include "gui/tags/text/GuiField_text.h"
#include "gui/text/TextWidgets.h"

namespace zun {

namespace {

class NumericPeer final : public Peer {
public:
    explicit NumericPeer(ZunNumericField* field) : Peer(field) {}

    // The button goes first: the focus that a disabled field loses commits nothing.
    void setEnabled(bool enabled) override
    {
        field().resetButton(enabled);
        Peer::setEnabled(enabled);
    }

    void setToolTip(const QString& text) override { field().setToolTipText(text); }
    void passFocusOn() override { field().transferFocus(); }

private:
    ZunNumericField& field() const { return static_cast<ZunNumericField&>(widget()); }
};

// The setter of a property of which only the reading differs here.
auto writtenAsUsual(const QString& name)
{
    return [name](GuiAbsNumeric& tag, const PropWrite& write) { GuiComp::props().write(tag, name, write); };
}

} // namespace

const PropTable& GuiAbsNumeric::props()
{
    using namespace Globals;
    using Tag = GuiAbsNumeric;
    const auto setFormat = [](Tag& tag, const PropWrite& write) {
        tag.getNumericField().setFormat(write.isNull() ? std::nullopt : std::optional(write.text()));
    };
    // clang-format off
    static const auto table = extend<Tag>(GuiComp::props(), {
        {READ_ONLY, Kind::Boolean, [](Tag& tag) { return tag.getNumericField().isReadOnly(); },
                                   [](Tag& tag, bool readOnly) { tag.getNumericField().setReadOnly(readOnly); }},
        {ALIGN, Kind::Symbol, [](Tag& tag) { return GuiField_text::alignments().nameOf(tag.getNumericField().alignment()); },
                              [](Tag& tag, const PropWrite& write) { tag.setAlign(write.location, write.text()); }},
        {FORMAT, Kind::String, [](Tag& tag) { return tag.getNumericField().rules().format; }, setFormat},
        {LIMIT, Kind::Vector},
        {AUTO, Kind::Boolean, [](Tag& tag) { return tag.getNumericField().getAuto(); },
                              [](Tag& tag, bool automatic) { tag.getNumericField().setAuto(automatic); }},
        {TOOLTIP, Kind::String, [](Tag& tag) { return tag.getNumericField().getToolTipText(); }, writtenAsUsual(TOOLTIP)},
        {BG_COLOR, Kind::String, &Tag::getBackground, writtenAsUsual(BG_COLOR)},
    });
    // clang-format on
    return table;
}

void GuiAbsNumeric::setAlign(Location location, const QString& name)
{
    if (const std::optional<Qt::Alignment> alignment = GuiField_text::alignments().find(name))
        getNumericField().setAlignment(*alignment);
    else
        env().error(location, "invalid alignment: " + name);
}

void GuiAbsNumeric::selectAll()
{
    if (!peer()->hasFocus() && !getNumericField().isReadOnly())
        peer()->requestFocus();
    getNumericField().selectAll();
}

bool GuiAbsNumeric::privateEvent(const QKeyEvent& event)
{
    return privateTextEvent(getNumericField(), event);
}

void GuiAbsNumeric::init(Env&)
{
    own(std::make_unique<NumericPeer>(new ZunNumericField(*this)));
    peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
}

QColor GuiAbsNumeric::getBackground() const
{
    const GuiComp* around = getNumericField().isUsable() ? nullptr : GuiComp::of(widget().parentWidget());
    return (around ? around : this)->peer()->background();
}

} // namespace zun
