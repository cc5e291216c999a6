#include "gui/pane/TabStack.h"

#include "gui/layout/BorderLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"

namespace zun {

TabStack::TabStack(int selected) : m_selected(selected)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TabStack::setContent(int index, QWidget* content)
{
    ManagedLayout::of(*m_pages[index])->replace(BorderSide::Center, content);
}

QWidget& TabStack::appendPage(QWidget* content)
{
    auto* page = new QWidget;
    page->setSizePolicy(sizePolicy());
    page->hide();
    new ManagedLayout(*page, std::make_shared<BorderLayout>());
    m_pages.append(page);
    setContent(count() - 1, content);
    return *page;
}

void TabStack::removePage(int index)
{
    QWidget& page = *m_pages.takeAt(index);
    ManagedLayout::of(page)->replace(BorderSide::Center, nullptr);
    discard(page);
}

void TabStack::turnTo(int index)
{
    m_selected = index;
    // Hiding and showing move the focus and resize members, and the scripts that hear of it may turn the page again.
    for (int i = 0; i < count(); ++i)
        if (i != m_selected && isShown(*m_pages[i]))
            setShown(*m_pages[i], false);
    if (QWidget* page = m_pages.value(m_selected))
        page->show();
}

void TabStack::discard(QWidget& part)
{
    ManagedLayout::of(*part.parentWidget())->remove(part);
    part.hide();
    part.deleteLater();
}

} // namespace zun
