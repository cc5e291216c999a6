// The base of every tag. A tag is a value of the language, holds the properties of its table, and may take parts.
//
// Script code can drop the last reference to a tag at any time, and nothing that it throws may cross Qt. So whatever Qt
// calls (a slot, an event handler, a model) reaches script code only through guarded(), or through listen(), watch()
// and later(), which use it. A widget or lambda never holds a Ref to its tag, which the collector could not see: it
// holds a TagPointer.
#pragma once

#include "gui/Gui.h"
#include "gui/tags/PropTable.h"
#include "gui/tags/ScriptMethod.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <memory>

namespace zun {

class GuiComp;
class TagClass;

class GuiAbsComp : public Component {
public:
    // The report text of an empty value.
    static constexpr char HTML_BLANK[] = "&#x25A1";

    // Where the report under way keeps the files that it refers to.
    static inline QString commonHtmlDir;

    static const PropTable& props();
    static Env& env() { return Gui::env(); }

    // Makes a tag that no markup defines, such as a grid's editor: create<GuiField_text>("Field.text", this, getDis()).
    // A failure is reported and gives null.
    template <class Tag = GuiAbsComp>
    static Ref<Tag> create(const QString& tagName, Location location, ClassObj* owner = nullptr)
    {
        const Ref<Component> made = createByName(tagName, location, owner);
        return made ? made->as<Tag>() : nullptr;
    }

    // "Pane.scroll"
    const QString& tagName() const;

    // The definition's identifier; empty when it has none.
    const QString& getId() const;

    // A property as the tag's own markup gives it, unevaluated; the null value when it does not.
    AbsNode& getProperty(const QString& name) const;

    // What an <Indirect> stands for (the null value while that is nothing); every other value itself.
    static AbsNode& derefVal(AbsNode& value);

    Value doProp(Env& env, Location location, const QString& name, AbsNode* value) override;
    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;

    virtual Value getValue() { return NullNode::self; }
    virtual void setValue(Location, const Value&) {}
    void setValueAndCatch(Location location, const Value& value);

    virtual void toHtml(StrBuffer& /*buffer*/, int /*indent*/) {}
    static void htmlIndent(StrBuffer& buffer, int tabs);

    // Evaluates a stored expression, such as an `action`, in the owner's frame. A failure is reported and, like a null
    // pointer, gives the null value.
    Value evalDelayedExpr(Location location, const Value& expression);

    // Runs the action with the tag held, and reports whatever it throws. False when it failed, and also when it was
    // not run since the tag or the program is on its way out.
    template <class Action>
    bool guarded(Action&& action)
    {
        if (isDying())
            return false;
        const Ref<GuiAbsComp> held(this);
        return Gui::guarded(this, action);
    }

    QString hostClassName() const override;
    void trace(Tracer& tracer) override;

protected:
    // Keeps the owner's frame on top of the stack, so that the definition's expressions find its members.
    class [[nodiscard]] DisFrame {
    public:
        explicit DisFrame(const GuiAbsComp& tag);

    private:
        std::optional<FrameScope> m_frame;
    };

    void init(Env&) override {}
    void initializeComp(Env& env, Component* parent) override;

    // The tag whose markup holds this one, told before any property is applied. It may be null.
    virtual void setLogicalParent(GuiAbsComp*) {}
    virtual AbsNode& dereference() { return *this; }

    // Adds the parts that the markup holds. makeParts() hands over each as soon as it is complete.
    virtual void doParts();
    void makeParts(const std::function<void(AbsNode& part)>& take);

    // An access to a name that the table does not serve.
    virtual Value doUnknownProp(Location location, const QString& name, AbsNode* value);

    // Connects a guarded handler, which takes the signal's arguments or none, for as long as the tag lives.
    template <class Sender, class Owner, class... Args, class Handler>
    QMetaObject::Connection listen(const Sender* sender, void (Owner::*signal)(Args...), Handler handler)
    {
        if constexpr (std::invocable<Handler>)
            return QObject::connect(sender, signal, &lifeline(), [this, handler] { guarded(handler); });
        else
            return QObject::connect(sender, signal, &lifeline(),
                                    [this, handler](Args... args) { guarded([&] { handler(args...); }); });
    }

    // Shows a guarded handler the events of these types before the target gets them. It answers true to swallow one.
    void watch(QObject& target, QList<QEvent::Type> types, std::function<bool(QEvent&)> handler);

    // Runs a guarded action from the event loop, if the tag still lives by then.
    void later(std::function<void()> action);

    // A shown window, a running timer and the like live on although no script refers to them.
    void keepAlive(bool keep) { m_self = keep ? this : nullptr; }

private:
    template <class>
    friend class TagPointer;

    static Ref<Component> createByName(const QString& tagName, Location location, ClassObj* owner);

    const TagClass& tagClass() const;
    void doPropsOf(const GuiDefNode& definition);
    Value evalMarkup(const NamedValue& property);

    // Ends with the tag, and takes its connections and filters along.
    QObject& lifeline();

    Value m_handy;
    Ref<GuiAbsComp> m_self; // not traced: that makes it a root
    std::unique_ptr<QObject> m_lifeline;
};

// The way back from a widget, a model or a pending callback to its tag, which may have gone before them.
template <class Tag>
class TagPointer {
public:
    TagPointer() = default;
    TagPointer(Tag* tag) : m_tag(tag), m_lifeline(tag ? &tag->lifeline() : nullptr) {}

    // Null once the tag has gone.
    Ref<Tag> lock() const { return m_lifeline && !m_tag->isDying() ? m_tag : nullptr; }

    // Calls action(tag) under the tag's guard; false when that failed or the tag has gone.
    template <class Action>
    bool guarded(Action&& action) const
    {
        const Ref<Tag> tag = lock();
        return tag && tag->guarded([&] { std::invoke(action, *tag); });
    }

private:
    Tag* m_tag = nullptr;
    QPointer<QObject> m_lifeline;
};

} // namespace zun
