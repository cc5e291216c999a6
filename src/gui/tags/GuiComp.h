// The base of every visible tag: the common properties, events, the maintain pass, and binding to records.
//
// A component has two parents that need not agree. The logical one, which the pass and the reports follow, stays when
// the component is removed or when `parent` names another; the Qt parent of its widget only shows it.
#pragma once

#include "gui/layout/Constraints.h"
#include "gui/peer/Peer.h"
#include "gui/tags/GuiAbsComp.h"

class QKeyEvent;

namespace zun {

class GuiComp : public GuiAbsComp {
public:
    static constexpr char INSIDE_ITSELF[] = "a component can't be placed inside itself: ";

    static const PropTable& props();

    // The component that this widget is, or is a part of.
    static GuiComp* of(const QWidget* widget);

    // The value as something that a container can take; null for a window, a plate, a tab and what is no component.
    static GuiComp* allowedCompPart(AbsNode& value);

    // The widget

    // Null only for a tag that borrows its peer and has none yet, as a tab without content.
    virtual Peer* peer() const { return m_peer.get(); }
    QWidget* getComp() const { return peer() ? &peer()->widget() : nullptr; }

    // Parent and placement

    GuiComp* getParent() const { return m_parent.get(); }
    virtual void setParent(GuiComp* parent) { m_parent = parent; }

    // Whether the parent may become that component. A link that would close a circle is reported.
    bool mayLinkTo(Location location, GuiComp& parent);

    // The side that `lay` named, or the constraint with which a container added the component.
    const Constraint& getWhere() const { return m_where; }
    void setWhere(Constraint where) { m_where = std::move(where); }

    // Called by panels and dialogs after they have added or removed the component.
    virtual void doSpecialLayout() {}

    // State

    // The expression as it was written; the true value while there is none.
    Value getEnable() const { return m_enable ? m_enable : TrueNode::self; }

    // Store the expression; true and false also take effect at once.
    void setEnable(const Value& expression);
    void setVisible(const Value& expression);

    // Shows the pointer that `cursor` names, and tells whether it names one. If not, `reset` brings the usual one back.
    bool showCursor(bool reset = true);

    // A pop-up menu lives as long as any of its owners, whether or not a script refers to it.
    void keepPopup(GuiComp& popup) { m_popups.emplace_back(&popup); }

    virtual void selectAll() {}
    virtual void refresh();

    // Events

    // Calls the event method, if there is one. What it throws reaches the caller.
    void fireEvent(const QString& name);
    bool hasEventMethod() const { return bool(m_event); }

    // Offers a key to the grid that the component is an editor of, unless the component needs it. True when it is
    // taken.
    bool onKeyPressed(const QKeyEvent& event);
    virtual bool privateEvent(const QKeyEvent&) { return true; }

    // The maintain pass

    // Has the window that holds the component evaluate the `enable` and `visible` of its members again. `force`
    // includes those in hidden containers.
    virtual void maintainGui(bool force = false);

    // The component's own step of that pass; a container goes on to its members.
    virtual void maintainDown(bool force);

    // Records. Both are false when the component takes no part.

    virtual bool bind(Location location, const Value& record);
    virtual bool save(Location location, const Value& record);

    // The `type` property; null while it is unset.
    virtual TypeNode* getValueType() const { return m_valueType.get(); }

    // Reports

    // Writes the value, formatted.
    void toHtml(StrBuffer& buffer, int indent) override;

    // What layouts write into the opening tag of the component's table cell.
    virtual QString getHtmlTdId() const { return " id=field"; }

    void trace(Tracer& tracer) override;

protected:
    // A tag's init() calls one of the two, once.
    template <std::derived_from<QWidget> Widget>
    Widget& own(Widget* widget)
    {
        own(std::make_unique<Peer>(widget));
        return *widget;
    }
    void own(std::unique_ptr<Peer> peer);

    // The widget that init() gave to own().
    template <class Widget = QWidget>
    Widget& widget() const
    {
        return static_cast<Widget&>(m_peer->widget());
    }

    void setLogicalParent(GuiAbsComp* parent) override;
    virtual bool canBePart() const { return true; }

    // Whether the component is this one or lies inside it.
    virtual bool holds(const GuiComp& component) const { return &component == this; }

    // Runs each time `event` is written, while hasEventMethod() still tells whether it was before. Most tags need not
    // override it: they listen from init() on, since fireEvent() does nothing without a method.
    virtual void registerEvent() {}

    // fireEvent() with another value in place of the event's name.
    void callEventMethod(Value argument);

    // Fires `select` under the guard and then runs the maintain pass; does neither without an event method.
    void fireSelect();

    // The pass's verdict on `enable`. Here `enable=null` leaves the widget alone; text widgets and tabs always obey.
    virtual void applyEnable(bool on);

    // What the pass asks of a member's logical parent.
    virtual bool showsMembers() const { return !peer() || peer()->isVisible(); }
    virtual bool enablesMembers() const { return true; }

    // A null pointer while `key` is unset; the null value keeps the component out of bind and save.
    const Value& getKey() const { return m_key; }
    virtual void afterBind() {}

    void setValueType(TypeNode& type) { m_valueType = &type; }

    // Whether the report must escape the value, since a user typed it.
    virtual bool holdsTypedText() const { return false; }

    // A titled panel and a tab each open a level of headings.
    virtual bool isHtmlSection() const { return false; }
    void toHtmlHeading(StrBuffer& buffer, const QString& title) const;

private:
    friend class GuiContainer;

    void setType(const PropWrite& write);
    std::optional<QString> getLay() const;
    void setLay(const PropWrite& write);
    void setParentProp(const PropWrite& write);
    void setEvent(const PropWrite& write);
    void setCursor(const PropWrite& write);
    void setFocus(const PropWrite& write);

    Peer* inheritedColours() const;
    void setForeground(const PropWrite& write);
    void setBackground(const PropWrite& write);

    bool evaluatesTrue(const Value& expression);

    std::unique_ptr<Peer> m_peer;
    Ref<GuiComp> m_parent;
    Constraint m_where;
    Value m_key;
    Ref<TypeNode> m_valueType;
    Value m_enable;
    Value m_visible;
    ScriptMethod m_event;
    NodeList m_popups;
    std::optional<Qt::CursorShape> m_cursor;
};

// The sides as `lay` names them, and the borders as `border` does.
const Choices<BorderSide>& borderSides();
const Choices<Border::Kind>& borderKinds();

// The `font` property, also for tags that are no components. A value that is no <Font> is reported and gives nothing.
Value fontToValue(const QFont& font, Location location);
std::optional<QFont> fontOf(const PropWrite& write);

} // namespace zun
