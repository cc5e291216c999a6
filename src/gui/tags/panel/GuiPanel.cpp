/*
 * Gives a container a titled border, a gradient fill and a link text in its top right corner. The
 * link is a QLabel over the panel's widget: setLink creates it without text or size, and
 * refreshLinkField later gives it both and opens the border behind it. Mouse notices come through
 * mouseInside, where a press within the label's rectangle becomes an event. The fill is not stored
 * as colours but read from its list whenever the widget asks for it.
 */
#include "gui/tags/panel/GuiPanel.h"

#include "gui/GuiImages.h"
#include "gui/GuiUtil.h"
#include "gui/panel/ZunPanel.h"
#include "gui/tags/base/GuiLay.h"
#include "gui/tags/layout/GuiLayout.h"

#include <QEvent>
#include <QLabel>

namespace zun {

namespace {

constexpr QColor LINK_COLOUR{0x00, 0x00, 0xff};
// Margins in pixels between the link and the panel's top and right edges.
constexpr int LINK_TOP = 2;
constexpr int LINK_RIGHT = 4;

const Choices<GradientFill::Kind>& fillKinds()
{
    using enum GradientFill::Kind;
    static const Choices<GradientFill::Kind> kinds{
        {Globals::HORIZONTAL, Horizontal}, {Globals::VERTICAL, Vertical}, {Globals::RADIAL, Radial}};
    return kinds;
}

} // namespace

const PropTable& GuiPanel::props()
{
    // clang-format off
    static const auto table = extend<GuiPanel>(GuiContainer::props(), {
        {Globals::TITLE, Kind::String, &GuiPanel::m_title, &GuiPanel::setTitle},
        {Globals::LINK, Kind::String, &GuiPanel::m_link, &GuiPanel::setLink},
        {Globals::FILL, Kind::List, &GuiPanel::m_gradientFill, &GuiPanel::setFill},
    });
    // clang-format on
    return table;
}

Value GuiPanel::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // The order decides the message: a lay without content is caught before doMemberPart, so that
    // its error names what is missing and not just an invalid part.
    if (auto* layout = part.as<GuiLayout>())
        doLayoutPart(location, add, *layout, "panel");
    else if (const auto* cell = part.as<GuiLay>(); cell && !cell->getInner())
        env.error(location, "lay expects a component with content: ", &part);
    else if (!doMemberPart(location, add, part))
        env.error(location, "invalid panel part: ", &part);
    return this;
}

void GuiPanel::mouseInside(const MouseNotice& notice)
{
    switch (notice.kind) {
    case MouseNotice::Press:
        if (ptHitsLink(notice.globalPosition))
            followLink();
        break;
    case MouseNotice::Move: showCursorAt(notice); break;
    // The pointer is crossing an edge, so a cursor set by an earlier move no longer holds.
    case MouseNotice::Crossing: GuiUtil::setCompCursor({}); break;
    // Later, so that a graph in the panel can offer its own preview first.
    case MouseNotice::DoubleClick: later([this] { GuiDefs::onPreview(*this); }); break;
    }
}

void GuiPanel::toHtml(StrBuffer& buffer, int indent)
{
    if (getReport() && m_title)
        toHtmlHeading(buffer, *m_title);
    GuiContainer::toHtml(buffer, indent);
}

void GuiPanel::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_gradientFill, m_link);
}

void GuiPanel::init(Env&)
{
    own(new ZunPanel);
}

void GuiPanel::registerEvent()
{
    // The watch is installed once only; a second one would fire the event twice for each resize.
    if (std::exchange(m_watchesSize, true))
        return;
    watch(widget(), {QEvent::Resize}, [this](QEvent&) {
        // The link is moved first, so that the event's method finds it in its new place.
        refreshLinkField();
        fireEvent(Globals::RESIZE);
        return false;
    });
}

void GuiPanel::setLayout(GuiLayout& layout)
{
    GuiContainer::setLayout(layout);
    layout.setPanel(*this);
}

bool GuiPanel::addMem(GuiComp& member)
{
    const bool added = GuiContainer::addMem(member);
    // The event waits for the base class to succeed, so its method finds the member in place and a
    // refused one fires nothing.
    if (added)
        fireEvent(Globals::ADD);
    return added;
}

bool GuiPanel::removeMem(GuiComp& member)
{
    const bool removed = GuiContainer::removeMem(member);
    if (removed)
        fireEvent(Globals::REMOVE);
    return removed;
}

void GuiPanel::setTitle(const PropWrite& write)
{
    m_title = write.env.checkStr(write.location, write.value).getValue();
    peer()->setBorder({Border::Kind::Titled, *m_title});
    getManagedLayout(); // even without members the panel wants room for its border
    // The border just set has no opening, so a link that already shows needs its gap cut again. A
    // label still without text has not been placed yet and has no gap to restore.
    if (m_linkLabel && !m_linkLabel->text().isEmpty())
        refreshLinkField();
}

// The list is read anew for each paint, but a bad colour is reported here: closing the error dialog would paint again.
void GuiPanel::setFill(const Value& fill)
{
    // A value that is no list becomes null here, and readFill then gives no gradient.
    m_gradientFill = fill->as<PairNode>();
    widget<ZunPanel>().fill = [tag = TagPointer(this)] {
        // The widget may ask after the tag has gone; it then gets no gradient.
        const Ref<GuiPanel> panel = tag.lock();
        return panel ? panel->readFill(nullptr) : std::nullopt;
    };
    widget().update();
    // The result is dropped: this reading is only for its error messages.
    env().catchAll(this, [this] { readFill(&env()); });
}

// The list is a kind and two colours. Two words or an unknown kind give no gradient, and words
// after the third are not looked at.
std::optional<GradientFill> GuiPanel::readFill(Env* reporter) const
{
    const NodeList words = m_gradientFill ? m_gradientFill->elements() : NodeList();
    const std::optional<GradientFill::Kind> kind =
        words.size() < 3 ? std::nullopt : fillKinds().find(words[0]->getName());
    if (!kind)
        return std::nullopt;
    return GradientFill{*kind, GuiUtil::parseColor(reporter, this, *words[1]),
                        GuiUtil::parseColor(reporter, this, *words[2])};
}

void GuiPanel::setLink(const Value& link)
{
    // A link that was never set compares as null, so writing null to a fresh panel creates no
    // label.
    if (link->equals(m_link ? *m_link : *NullNode::self))
        return;
    m_link = link;
    if (!m_linkLabel) {
        m_linkLabel = new QLabel(&widget());
        // QLabel would otherwise guess whether the text is rich text and could show a link as
        // markup.
        m_linkLabel->setTextFormat(Qt::PlainText);
        // With no size the label neither shows nor can be hit until refreshLinkField places it.
        m_linkLabel->resize(0, 0);
        // Qt keeps a child hidden that is added to a parent already visible, unless it is shown
        // explicitly.
        m_linkLabel->show();
    }
    peer()->invalidateLayout();
}

void GuiPanel::refreshLinkField()
{
    if (!m_linkLabel)
        return;
    // Font and colours are taken from the panel at each refresh, so later changes to them reach
    // the link.
    QFont font = widget().font();
    font.setUnderline(true);
    QPalette colours = widget().palette();
    // The disabled group keeps the panel's own colour, so a disabled link does not look like one
    // to press.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::WindowText, LINK_COLOUR);
    m_linkLabel->setFont(font);
    m_linkLabel->setPalette(colours);
    // The label exists only after setLink has stored a link, so m_link can be used without a test.
    m_linkLabel->setText(m_link->toString());
    const QSize size = QFontMetrics(font).size(0, m_linkLabel->text());
    // In a panel 200 wide, a text 50 wide starts at 200 - 50 - 4 = 146.
    m_linkLabel->setGeometry({QPoint(widget().width() - size.width() - LINK_RIGHT, LINK_TOP), size});
    // Members added after the label lie above it in Qt's stacking order and could cover it.
    m_linkLabel->raise();

    if (std::optional<Border> border = peer()->border()) {
        // The gap begins one margin left of the text. For a text from 146 that is 50 wide, it
        // starts at 142 and is 54 wide.
        border->opening = m_linkLabel->geometry().adjusted(-LINK_RIGHT, 0, 0, 0);
        peer()->setBorder(*border);
    }
}

bool GuiPanel::ptHitsLink(const QPoint& globalPosition) const
{
    // The label's geometry is in the panel's coordinates, so the global point is mapped to the
    // panel and not to the label.
    return m_linkLabel && m_linkLabel->isEnabled()
           && m_linkLabel->geometry().contains(widget().mapFromGlobal(globalPosition));
}

void GuiPanel::followLink()
{
    try {
        fireEvent(Globals::LINK);
    } catch (const std::exception&) {
        // Nobody hears of an exception that leaves the method.
    }
}

void GuiPanel::showCursorAt(const MouseNotice& notice)
{
    for (int i = 0; i < countMembers(); ++i) {
        // The first member that both holds the target and takes the cursor ends the search.
        if (getMember(i)->getComp()->isAncestorOf(&notice.target) && getMember(i)->showCursor(false))
            break;
    }
    // The link comes after the members, so its cursor has the last word. Without an event method,
    // a title and a link, the cursor stays as the members left it.
    if (hasEventMethod() && m_title && m_link)
        GuiUtil::setCompCursor(ptHitsLink(notice.globalPosition) ? std::optional(Qt::PointingHandCursor)
                                                                 : std::nullopt);
}

} // namespace zun
