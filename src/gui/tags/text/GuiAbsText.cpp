/*
 * Gives scripts access to the text, selection and keys of a text component, and turns Qt's events
 * into script events. The property table adds to that of GuiComp; its entries act on m_text
 * directly or go through the getters and setters below. registerEvent() installs the watchers,
 * which lead to keyReleased() and focusChanged(), and these remember the last key, the focus and a
 * hash of the text from one event to the next. ownText() must have set m_text before any of this
 * is used.
 */
#include "gui/tags/text/GuiAbsText.h"

#include "gui/dialog/TextDialog.h"
#include "misc/ScopedValue.h"

#include <QGuiApplication>

namespace zun {

const PropTable& GuiAbsText::props()
{
    using namespace Globals;
    using Self = GuiAbsText;
    const auto isReadOnly = [](Self& self) { return !self.m_text->isEditable(); };
    const auto setReadOnly = [](Self& self, bool readOnly) { self.m_text->setEditable(!readOnly); };
    const auto insert = [](Self& self, const Value& value) { self.m_text->replaceSelection(value->toString()); };
    constexpr Refuse noHilite{"'hilite' property is not supported on this platform"};
    constexpr Refuse noHiliteHit{"'hiliteHit' property is not supported on this platform"};
    // clang-format off
    static const auto table = extend<Self>(GuiComp::props(), {
        {READ_ONLY, Kind::Boolean, isReadOnly, setReadOnly},
        {LINE_WRAP, Kind::Boolean, &Self::getLineWrap, &Self::setLineWrap},
        {INSERT, Kind::String, Refuse{"'insert' property is not getable!"}, insert},
        {IME, Kind::Boolean, Refuse{"'ime' property is not getable!"}, &Self::setIme},
        {SELECT, Kind::List, &Self::getSelection, &Self::setSelection},
        {HILITE, Kind::Vector, noHilite, noHilite},
        {HILITE_HIT, Kind::Int, noHiliteHit, noHiliteHit},
        {KEY_PRESS, Kind::Char, &Self::getKeyPress, Refuse{"'keyPress' property is not setable!"}},
    });
    // clang-format on
    return table;
}

// A script that tidies the text while the user types must not throw the caret about. Otherwise the start is shown.
void GuiAbsText::setText(const QString& text)
{
    int caret = peer()->hasFocus() ? m_text->getSelection().end : 0;
    // A caret at the end stays at the end even if the new text is longer. With "abc" and the caret
    // at 3, it becomes the largest int, and select() has to limit that to the text, as it does for
    // selectAll(). A caret at 1 stays at 1.
    if (caret > 0 && caret == getText().size())
        caret = std::numeric_limits<int>::max();
    m_text->replaceText(text);
    m_text->select(caret, caret);
}

void GuiAbsText::registerEvent()
{
    // A second call finds the flag set and returns, so no event is reported twice.
    if (std::exchange(m_listens, true))
        return;
    watch(widget(), {QEvent::KeyRelease}, [this](QEvent& event) {
        keyReleased(static_cast<QKeyEvent&>(event));
        return false;
    });
    // focusChanged() has already handed the event to the widget, so true keeps it from being
    // delivered again. The key and hide watchers return false and let the widget have theirs.
    watch(widget(), {QEvent::FocusIn, QEvent::FocusOut}, [this](QEvent& event) {
        focusChanged(static_cast<QFocusEvent&>(event));
        return true;
    });
    watch(widget(), {QEvent::Hide}, [this](QEvent& event) {
        // A hide that comes from the window system, such as minimising, is spontaneous and leaves
        // the focus state alone.
        if (!event.spontaneous())
            m_focus.forget();
        return false;
    });
    // The input method is shared by the whole application, so each text component hears the signal
    // and has to check that the focus is its own.
    listen(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, [this] {
        if (QGuiApplication::inputMethod()->isVisible() && peer()->hasFocus())
            fireEvent(Globals::SOFT);
    });
}

Value GuiAbsText::getLineWrap(Location location)
{
    // For a component of one line the property counts as unknown. The null pointer marks a read,
    // where setLineWrap() passes the value to be written.
    return multiLine() ? asTrueFalse(multiLine()->wrapsWords()) : doUnknownProp(location, Globals::LINE_WRAP, nullptr);
}

Value GuiAbsText::setLineWrap(const PropWrite& write)
{
    if (!multiLine())
        return doUnknownProp(write.location, Globals::LINE_WRAP, &write.value);
    multiLine()->setWrapsWords(write.isTrue());
    return TrueNode::self;
}

Value GuiAbsText::getSelection() const
{
    const auto [start, end] = m_text->getSelection();
    return PairNode::createIntList2(start, end);
}

void GuiAbsText::setSelection(const Value& value)
{
    const auto* list = value->as<PairNode>();
    // Anything but a list that begins with two integers is ignored without an error. A list of 2
    // and 5 selects from 2 to 5, and further elements are not looked at.
    if (!list || !list->getTail() || !list->getHead()->is<IntNode>() || !list->getTail()->getHead()->is<IntNode>())
        return;
    const int from = list->getHead()->intValue(env(), this);
    const int to = list->getTail()->getHead()->intValue(env(), this);
    peer()->requestFocus();
    // Selecting comes after the request for the focus, so that it replaces whatever selection the
    // arriving focus has made by then.
    m_text->select(from, to);
}

Value GuiAbsText::getKeyPress() const
{
    // Zero stands for no key so far, or for one that gives no text, such as Shift; both read as
    // null.
    return m_lastPressedKey ? Value(CharNode::create(m_lastPressedKey)) : NullNode::self;
}

void GuiAbsText::setIme(bool open)
{
    if (open)
        TextDialog::showFor(*this);
    else
        TextDialog::commit();
}

// A key that is held down is released only once.
void GuiAbsText::keyReleased(const QKeyEvent& event)
{
    // A release that arrives while the script still handles an earlier one, as in a nested event
    // loop, is dropped. The stored key therefore stays that of the event being handled.
    if (m_inKeyEvent || event.isAutoRepeat())
        return;
    const ScopedValue busy(m_inKeyEvent, true);
    m_lastPressedKey = event.text().isEmpty() ? u'\0' : event.text().front().unicode();
    // A line feed released in a component of one line is stored but fires no event. In a
    // multi-line one it fires like other keys.
    const bool isPhantom = m_lastPressedKey == u'\n' && !multiLine();
    if (!isPhantom)
        fireEvent(Globals::KEY);
}

// The widget gets the event first, or it would undo what the script does to the selection or the focus.
void GuiAbsText::focusChanged(QFocusEvent& event)
{
    // QWidget makes event() protected, so the call goes through QObject, where it is public. Being
    // virtual, it still reaches the widget's own handler.
    static_cast<QObject&>(widget()).event(&event);
    const size_t hash = qHash(getText());
    if (event.gotFocus() ? !m_focus.begins(event) : !m_focus.ends(event, widget(), hash != m_hashAtFocus))
        return;
    // Stored only when m_focus has accepted the change. After a rejected loss of focus, the next
    // one is still compared with the text as it was before.
    m_hashAtFocus = hash;
    // A read-only or disabled component keeps track of the focus and the hash but fires nothing.
    if (m_text->isEditable() && widget().isEnabled())
        guarded([&] { fireEvent(event.gotFocus() ? Globals::ACTIVE : Globals::FOCUS); });
}

} // namespace zun
