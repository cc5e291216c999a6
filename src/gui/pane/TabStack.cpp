/*
 * Wraps each content in a page of its own and keeps one page showing. Subclasses decide where the
 * pages lie and call turnTo() when the selection changes.
 */
#include "gui/pane/TabStack.h"

#include "gui/layout/BorderLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"

namespace zun {

namespace {

class Page final : public QWidget {
public:
    Page() { new ManagedLayout(*this, std::make_shared<BorderLayout>()); }
    // A QWidget deletes its children, so the content has to leave the page first.
    ~Page() override { display(nullptr); }

    void display(QWidget* content) { ManagedLayout::of(*this)->replace(BorderSide::Center, content); }
};

} // namespace

TabStack::TabStack(int selected) : m_selected(selected)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TabStack::setContent(int index, QWidget* content)
{
    // The cast holds because appendPage() alone fills the list, and only with Page objects.
    static_cast<Page*>(m_pages[index])->display(content);
}

QWidget& TabStack::appendPage()
{
    auto* page = new Page;
    page->setSizePolicy(sizePolicy());
    page->hide();
    m_pages.append(page);
    return *page;
}

void TabStack::removePage(int index)
{
    auto& page = static_cast<Page&>(*m_pages.takeAt(index));
    page.display(nullptr);
    discard(page);
}

void TabStack::turnTo(int index)
{
    // Set first, so that code run by the changes below already reads the new index.
    m_selected = index;
    // Hiding and showing move the focus and resize members, and the scripts that hear of it may turn the page again.
    for (int i = 0; i < count(); ++i)
        if (i != m_selected && isShown(*m_pages[i]))
            setShown(*m_pages[i], false);
    // With no tab left the index is -1, for which value() gives null.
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
