// A window inside the window host: title bar, border, optional menu bar and one content widget.
//
// Unlike a real window it is placed at once and exactly, so bounds read back as written, shown or not. They are in the
// host's coordinates and include the title bar. The window has no Qt parent until it is first shown: whoever makes it
// owns it, and the host deletes only those that are left at exit.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace zun {

class ResizeBorder;
class TitleBar;

class InnerWindow : public QWidget {
    Q_OBJECT

public:
    // A new window is hidden, modeless, resizable, decorated and closable, and has no size.
    InnerWindow();
    ~InnerWindow() override;

    // The inner window that is or holds this widget, if any.
    static InnerWindow* containing(const QWidget* widget);

    // Gives a widget the focus within its window. It gets the keyboard now or when that window can next be used.
    static void requestFocus(QWidget& widget);

    // The same for the next widget in the window's Tab order.
    static void passFocusOn(QWidget& widget);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const QPixmap& icon() const { return m_icon; }
    void setIcon(const QPixmap& icon);

    // The window becomes the Qt parent of both. A replaced one is left without a parent, not deleted.
    QWidget* content() const { return m_content; }
    void setContent(QWidget* content);
    QWidget* menuBar() const;
    void setMenuBar(QWidget* menuBar);

    // The button that the Enter key presses.
    QPushButton* defaultButton() const;
    void setDefaultButton(QPushButton* button);

    // A window stays above its owner.
    void setOwner(InnerWindow* owner);
    bool isOwnedBy(const InnerWindow& window) const;

    bool isModal() const { return m_modal; }
    void setModal(bool modal);
    bool isResizable() const { return m_resizable; }
    void setResizable(bool resizable);
    bool isDecorated() const { return m_decorated; }
    void setDecorated(bool decorated);
    bool isClosable() const { return m_closable; }
    void setClosable(bool closable);

    // What the close box does in place of hiding the window.
    void setCloseAction(std::function<void()> action) { m_closeAction = std::move(action); }
    void requestClose();

    // A maximised window covers the screen; an iconified one is rolled up into its title bar. It can be both.
    bool isMaximised() const { return m_maximised; }
    void setMaximised(bool maximised);
    bool isIconified() const { return m_iconified; }
    void setIconified(bool iconified);

    // Showing returns at once, also when modal. It puts the window on top and makes it the active one.
    void setVisible(bool visible) override;
    bool isShown() const { return m_shown; }
    bool isActive() const;
    void bringToFront();

    // Gives a side that has no length yet its preferred one, and places the window's own parts. Showing does it too.
    void validate();

    // Centres the window over a shown widget, or else over what can be seen of the host, and keeps it in sight.
    void centreOver(const QWidget* reference = nullptr);

    // The room that title bar and border take.
    QMargins decoration() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void shownChanged(bool shown);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class WindowHost;

    void enterHost();
    void leaveHost();
    void makeChrome();
    void updateChrome();
    void arrange();
    void adopt(QPointer<QWidget>& place, QWidget* widget);
    int menuBarHeight() const;
    void applyState(bool wasNormal);

    void takeFocus();
    QWidget* nextTabStop(QWidget* from, bool forward) const;

    QString m_title;
    QPixmap m_icon;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_menuBar;
    QPointer<QPushButton> m_defaultButton;
    QPointer<InnerWindow> m_owner;
    QPointer<QWidget> m_lastFocus;
    std::function<void()> m_closeAction;

    // Made at the first showing; most dialogs of an application are never opened.
    TitleBar* m_titleBar = nullptr;
    ResizeBorder* m_resizeBorder = nullptr;
    QPointer<QWidget> m_shadow; // a sibling, since it lies outside the bounds

    QRect m_normalBounds;
    bool m_modal = false;
    bool m_resizable = true;
    bool m_decorated = true;
    bool m_closable = true;
    bool m_maximised = false;
    bool m_iconified = false;
    bool m_shown = false;
};

} // namespace zun
