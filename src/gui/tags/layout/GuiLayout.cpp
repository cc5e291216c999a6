#include "gui/tags/layout/GuiLayout.h"

namespace zun {

void GuiLayout::installOn(ManagedLayout& user)
{
    m_users.removeIf([&](const QPointer<ManagedLayout>& known) { return !known || known == &user; });
    m_users.append(&user);
    user.setManager(getLayout());
}

void GuiLayout::managerChanged()
{
    for (const QPointer<ManagedLayout>& user : std::as_const(m_users)) {
        if (user)
            user->invalidate();
    }
}

} // namespace zun
