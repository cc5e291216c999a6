/*
 * Joins a QTabBar to a deck of pages, where a tab and its page share one index. User clicks arrive
 * through currentChanged at select(), and changes made by code reach the bar with its signals
 * blocked, so they do not come back as clicks. selectedIndex() is what counts; the bar is made to
 * follow it.
 */
#include "gui/pane/TabbedPane.h"

#include "gui/layout/BorderLayout.h"
#include "gui/layout/CardLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "platform/window/ButtonRow.h"

#include <QLabel>
#include <QTabBar>

namespace zun {

namespace {

QTabBar::Shape shapeAt(BorderSide side)
{
    switch (side) {
    case BorderSide::South: return QTabBar::RoundedSouth;
    case BorderSide::East: return QTabBar::RoundedEast;
    case BorderSide::West: return QTabBar::RoundedWest;
    default: return QTabBar::RoundedNorth;
    }
}

} // namespace

TabbedPane::TabbedPane() : TabStack(-1), m_bar(new QTabBar), m_deck(new QWidget)
{
    m_bar->setExpanding(false);
    m_bar->setElideMode(Qt::ElideNone);
    m_bar->setFocusPolicy(Qt::StrongFocus); // a click ends an edit elsewhere before the tab's action runs
    setFocusProxy(m_bar);
    new ManagedLayout(*m_deck, std::make_shared<CardLayout>());
    auto* layout = new ManagedLayout(*this, std::make_shared<BorderLayout>());
    layout->add(*m_bar, m_tabSide);
    layout->add(*m_deck);
    connect(m_bar, &QTabBar::currentChanged, this, &TabbedPane::select);
    connect(m_bar, &QTabBar::tabCloseRequested, this, [this](int index) { onCloseClick(index); });
}

void TabbedPane::appendTab(QWidget* content, const TabLabel& label)
{
    QWidget& page = appendPage();
    if (!content) {
        auto* notice = new QLabel("Tab content not defined.");
        notice->setAlignment(Qt::AlignCenter);
        ManagedLayout::of(page)->add(*notice);
    }
    ManagedLayout::of(*m_deck)->add(page);
    {
        // QTabBar makes its first tab current by itself, and the signal would select the page
        // before its content is in place.
        const QSignalBlocker quiet(m_bar);
        setLabel(m_bar->addTab({}), label);
    }
    setContent(count() - 1, content);
    // Going through select() reports the first tab as a change of selection from -1.
    if (selectedIndex() < 0)
        select(0);
}

void TabbedPane::removeTab(int index)
{
    const int selected = selectedIndex();
    {
        const QSignalBlocker quiet(m_bar);
        m_bar->removeTab(index);
    }
    removePage(index);
    // With tab 2 of four selected, removing tab 0 leaves 1 selected, and removing tab 2 keeps the
    // number 2, now the next tab. Removing the selected last tab falls back to the one before it,
    // and removing the only tab gives -1.
    settleOn(std::min(index < selected ? selected - 1 : selected, count() - 1));
    if (index == selected)
        onSelectionChange();
}

void TabbedPane::setLabel(int index, const TabLabel& label)
{
    m_bar->setTabText(index, withoutMnemonic(label.title));
    m_bar->setTabToolTip(index, label.toolTip);
    // Clearing an existing icon must go on, since the common icon size may shrink with it.
    if (label.icon.isNull() && m_bar->tabIcon(index).isNull())
        return;
    m_bar->setTabIcon(index, label.icon);
    fitIcons();
}

void TabbedPane::select(int index)
{
    if (index < 0 || index >= count() || index == selectedIndex())
        return;
    settleOn(index);
    onSelectionChange();
}

bool TabbedPane::isTabEnabled(int index) const
{
    return m_bar->isTabEnabled(index);
}

void TabbedPane::setTabEnabled(int index, bool enabled)
{
    if (enabled == m_bar->isTabEnabled(index))
        return;
    // QTabBar leaves a current tab that gets disabled. Here such a tab stays selected, so the bar
    // is put back without a signal.
    const QSignalBlocker quiet(m_bar);
    m_bar->setTabEnabled(index, enabled);
    m_bar->setCurrentIndex(selectedIndex());
}

void TabbedPane::setTabSide(BorderSide side)
{
    m_tabSide = side;
    m_bar->setShape(shapeAt(side));
    ManagedLayout::of(*this)->add(*m_bar, side);
}

bool TabbedPane::isClosable() const
{
    return m_bar->tabsClosable();
}

void TabbedPane::setClosable(bool closable)
{
    m_bar->setTabsClosable(closable);
}

// Does not call onSelectionChange; the callers do that once bar and page agree.
void TabbedPane::settleOn(int index)
{
    {
        const QSignalBlocker quiet(m_bar);
        m_bar->setCurrentIndex(index);
    }
    turnTo(index);
}

// Pictures show at their own size; the bar would shrink them to the style's.
void TabbedPane::fitIcons()
{
    QSize largest(0, 0);
    for (int i = 0; i < m_bar->count(); ++i)
        largest = largest.expandedTo(m_bar->tabIcon(i).availableSizes().value(0));
    // Width and height are taken separately: icons of 16 by 32 and 48 by 24 give 48 by 32. Without
    // icons, the invalid size restores the style's own.
    m_bar->setIconSize(largest.isEmpty() ? QSize() : largest);
}

} // namespace zun
