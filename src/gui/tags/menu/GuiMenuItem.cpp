#include "gui/tags/menu/GuiMenuItem.h"

#include "platform/window/ButtonRow.h"

namespace zun {

namespace {

// Passes what a script does to the button on to the action.
class ItemPeer final : public Peer {
public:
    ItemPeer(ZunButton* button, ItemAction& action) : Peer(button), m_action(action) { m_action.setFont(font()); }

    void setVisible(bool visible) override
    {
        Peer::setVisible(visible);
        m_action.setVisible(visible);
    }

    void setEnabled(bool enabled) override
    {
        Peer::setEnabled(enabled);
        m_action.setEnabled(enabled);
    }

    void setFont(const QFont& font) override
    {
        Peer::setFont(font);
        m_action.setFont(font);
    }

    void setForeground(const QColor& colour) override
    {
        Peer::setForeground(colour);
        m_action.foreground = colour;
        m_action.lookChanged();
    }

    void setBackground(const QColor& colour) override
    {
        Peer::setBackground(colour);
        m_action.background = colour;
        m_action.lookChanged();
    }

    void setToolTip(const QString& text) override
    {
        Peer::setToolTip(text);
        m_action.setToolTip(plainToolTip(text));
    }

private:
    ItemAction& m_action;
};

} // namespace

const PropTable& GuiMenuItem::props()
{
    const auto accepted = [](GuiMenuItem&) { return true; };
    // clang-format off
    static const auto table = extend<GuiMenuItem>(GuiAbsButton::props(), {
        {Globals::ACCELERATOR, Kind::String, accepted, Ignore{}},
        {Globals::MNEMONIC, Kind::String, accepted, Ignore{}},
    });
    // clang-format on
    return table;
}

void GuiMenuItem::makeItem(bool tickable)
{
    auto* button = new ZunButton;
    m_item = new ItemAction(button);
    own(std::make_unique<ItemPeer>(button, *m_item));
    setUp(*button, tickable);
    setAlign(Qt::AlignLeft | Qt::AlignVCenter);
    button->setBorderKind(Border::Kind::Empty);

    m_item->setCheckable(tickable);
    QObject::connect(button, &ZunButton::toggled, m_item, &QAction::setChecked);
    // Queued, so that the script runs when the menus have closed and it may do anything to them.
    QObject::connect(
        m_item, &QAction::triggered, button,
        [button, item = m_item] {
            item->setChecked(button->isChecked());
            button->click();
        },
        Qt::QueuedConnection);
}

void GuiMenuItem::captionChanged()
{
    m_item->setText(withoutMnemonic(caption().text));
    m_item->setIcon(caption().picture);
}

void GuiMenuItem_radio::init(Env&)
{
    makeItem(true);
    getMenuItem().isRadio = true;
}

} // namespace zun
