// The base of every tag that holds components: its members, its layout, and the way down for the maintain pass, for
// records and for reports.
//
// Any event or expression may change the members, so every walk goes over members(), which is a copy. A component
// that is added elsewhere without being removed stays a member, so there can be very many ways down to one container.
#pragma once

#include "gui/tags/GuiComp.h"

#include <QSet>

namespace zun {

class GuiLayout;
class ManagedLayout;

class GuiContainer : public GuiComp {
public:
    static constexpr char LAY_NEEDS_PANEL[] = "lay expects a parent panel";

    static const PropTable& props();

    // The members, in the order of adding.
    std::vector<Ref<GuiComp>> members() const;
    int countMembers() const { return static_cast<int>(m_members.size()); }

    // Null, and -1, for what is not there.
    GuiComp* getMember(int index) const;
    int indexOfMem(const GuiComp& member) const;

    // The member, or the member of a member, whose widget this is.
    GuiComp* findComp(const QWidget* widget) const;

    // The first member on that side that takes part in reports. One that has no place is in the centre.
    GuiComp* findCompWithConstraint(BorderSide side) const;

    // The widget that shows the members, and what places them there: a flow, until a layout tag is installed.
    virtual QWidget& getCont() const { return widget(); }
    ManagedLayout& getManagedLayout() const;
    GuiLayout* getLayout() const;

    bool getReport() const { return m_report; }

    // The side that a member's `lay` stands for here; nothing after a report.
    virtual std::optional<BorderSide> sideOfLay(const PropWrite& write) const;

    void maintainDown(bool force) override;
    bool bind(Location location, const Value& record) override;
    bool save(Location location, const Value& record) override;
    TypeNode* getValueType() const override;

    // The layout's report of the members.
    void toHtml(StrBuffer& buffer, int indent) override;

    // The members' reports in one line: that of a flow layout, and of a container without a layout.
    void toHtmlFlow(StrBuffer& buffer, int indent) const;

    const std::vector<Ref<Component>>* getMembers() const final { return &m_members; }
    void trace(Tracer& tracer) override;

protected:
    bool isIndexed() const { return m_indexed; }
    void setReport(bool report) { m_report = report; }
    virtual void setLayout(GuiLayout& layout);

    // Shows the component in getCont(), by its own placement or by the given one, and makes it a member.
    void add(Location location, GuiComp& member) { addConstrained(location, member, getWhereComp(member)); }
    virtual void addConstrained(Location location, GuiComp& member, const Constraint& constraint);
    virtual void remove(GuiComp& member);

    // The member list alone; each tells whether it changed. A container that shows its members in its own way calls
    // these, and asks member.mayLinkTo() before it adds one.
    virtual bool addMem(GuiComp& member);
    virtual bool removeMem(GuiComp& member);

    // Takes the component's widget out of getCont(), unless it has gone elsewhere since.
    void takeWidgetOf(const GuiComp& member);

    // For panels and dialogs: a layout part, which must come first and once; a component or a <Lay> that holds one,
    // and false for any other part; and the sides of a border layout.
    void doLayoutPart(Location location, bool add, GuiLayout& layout, const QString& containerName);
    bool doMemberPart(Location location, bool add, AbsNode& part);
    std::optional<BorderSide> sideInBorderLayout(const PropWrite& write) const;

    // A null record leaves the members as they are, and is never saved into.
    virtual void bindMembers(Location location, const Value& record);
    virtual void saveMembers(Location location, const Value& record);

    bool holds(const GuiComp& component) const override;

    // The number of the maintain pass under way, which the window at its top gives it.
    static inline quint64 s_pass = 0;

private:
    // All that the members' steps of a pass learn from their container.
    struct Descent {
        quint64 pass;
        bool enabled;
        bool shown;

        bool operator==(const Descent&) const = default;
    };

    GuiComp* findInside(const std::function<bool(const GuiComp&)>& isWanted, QSet<const GuiContainer*>& searched) const;

    Constraint getWhereComp(const GuiComp& member) const;
    void addCard(GuiComp& member);

    GuiContainer* indexingParent() const;
    Value checkIndexedBind(const Value& value);
    Value recordToSaveInto(Location location, const Value& record);
    void checkIndexedSave(Location location, const Value& record, Value underKey, const Value& fresh);
    void checkIndexedRemove(GuiComp& member);

    std::vector<Ref<Component>> m_members;
    QHash<const GuiComp*, int> m_positions;
    Ref<GuiLayout> m_layout;
    Ref<VectorNode> m_indexedTo; // the vector of which this sub-form last stood for one element
    Descent m_lastDescent{};
    bool m_report = true;
    bool m_indexed = false;
};

} // namespace zun
