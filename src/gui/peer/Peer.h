// What stands for a component on the screen: it owns the widget and keeps the state that scripts read back.
//
// A Qt parent only shows a widget. One that no container shows has no parent at all, which makes moving it cheap; so
// never call show() on a component's widget, which would open it as a real window, but setVisible() here.
//
// The setters are virtual for components that show in a second place as well, such as a menu item in its QAction.
#pragma once

#include "gui/border/Border.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace zun {

class GuiComp;

class Peer {
public:
    // Takes over a new widget without a parent. From here on it inherits neither font nor colours.
    explicit Peer(QWidget* widget);
    Peer(const Peer&) = delete;
    virtual ~Peer();

    // The peer that owns this very widget, if any.
    static Peer* of(const QWidget* widget);

    QWidget& widget() const { return *m_widget; }
    GuiComp* component() const { return m_component; }

    // Takes the widget out of whatever shows it. Its state stays.
    void detach();

    // Both are the component's own flag, whatever its containers' are, and hold before the window shows.
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    // The own flag of the component that shows this one; true when there is none.
    bool isInEnabledContainer() const;

    QFont font() const { return face().font(); }
    virtual void setFont(const QFont& font);

    // A disabled component keeps the theme's greyed text.
    QColor foreground() const;
    virtual void setForeground(const QColor& colour);
    QColor background() const;
    virtual void setBackground(const QColor& colour);

    // Takes the container's background, and lets whatever the container paints show through where it can.
    void blendInto(const Peer& container);

    // Always shown as plain text.
    const std::optional<QString>& toolTip() const { return m_toolTip; }
    virtual void setToolTip(const QString& text);
    void clearToolTip();

    // Nothing while the widget has only what its style draws.
    const std::optional<Border>& border() const { return m_border; }
    void setBorder(const Border& border);

    // Any numbers will do. A length also becomes the preferred one, and the layout may change it again.
    virtual void moveTo(int x, int y);
    void setWidth(int width);
    void setHeight(int height);

    // Centres the widget over another, wherever the two are, but keeps it from leaving the host at the top or left.
    void centreOver(const QWidget& other);

    bool isLayoutValid() const;
    void invalidateLayout();

    // True also for a part of the widget, and also while the program window is not the active one.
    bool hasFocus() const;
    void requestFocus();
    virtual void passFocusOn();
    bool isFocusable() const;
    void setFocusable(bool focusable);

protected:
    // The widget that takes the font, the colours and the border: for a window its content.
    virtual QWidget& face() const { return widget(); }

private:
    friend class GuiComp;

    QPointer<QWidget> m_widget; // Qt deletes it first only at exit
    const QWidget* m_key;
    GuiComp* m_component = nullptr;
    std::optional<QString> m_toolTip;
    std::optional<Border> m_border;
    bool m_invalidated = false;
};

// Lays a widget and all inside it out now. Qt leaves that to the event loop and, while it is hidden, undone.
void layOutNow(QWidget& widget);

// The tooltip that shows this text as it stands; Qt would take some texts for HTML.
QString plainToolTip(const QString& text);

} // namespace zun
