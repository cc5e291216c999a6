// What the tabbed pane and the accordion share: a page for each tab, of which the selected one shows.
//
// A content lies on a page rather than in the pane itself. So turning pages never touches the content's own `visible`.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zun {

struct TabLabel {
    QString title;
    QString toolTip;
    QPixmap icon;
};

// An index is always that of an existing tab, unless a function says otherwise.
class TabStack : public QWidget {
public:
    int count() const { return int(m_pages.size()); }
    int selectedIndex() const { return m_selected; }

    // The content may be none. It is only shown here, never deleted.
    virtual void appendTab(QWidget* content, const TabLabel& label) = 0;
    virtual void removeTab(int index) = 0;
    virtual void setLabel(int index, const TabLabel& label) = 0;

    // Any other index is ignored.
    virtual void select(int index) = 0;

    void setContent(int index, QWidget* content);

protected:
    explicit TabStack(int selected);

    // The new page is empty and hidden. Showing or moving any widget can run a script that adds or removes tabs, so a
    // subclass has its lists in order before it does either.
    QWidget& appendPage();
    void removePage(int index);
    void turnTo(int index);

    // Takes a part of the pane away that may be busy with the very click that led here.
    static void discard(QWidget& part);

private:
    QList<QWidget*> m_pages;
    int m_selected;
};

} // namespace zun
