/*
 * Gathers the parts of a message box from properties, and opens the box when a script reads
 * `show`. That read gives null; the answer goes as a number to the method named by `result`.
 * Title, message and kind may stay unset, and showDialog() then puts in empty text and the plain
 * kind. GuiAlert_ync is the same alert, preset as a question with three answers.
 */
#include "gui/tags/window/GuiAlert.h"

#include "gui/util/ML.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {

namespace {

// A box has at most the buttons yes, no and cancel, so further options get no label.
constexpr qsizetype MOST_LABELS = 3;

// The number is the position of the label: with the options Save, Discard, Back, the third button
// answers Cancel and gives 2. Any other answer gives null.
Value numberOf(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Yes: return IntNode::create(0);
    case MessageBox::Answer::No: return IntNode::create(1);
    case MessageBox::Answer::Cancel: return IntNode::create(2);
    default: return NullNode::self;
    }
}

} // namespace

const PropTable& GuiAlert::props()
{
    const auto setTitle = [](GuiAlert& self, const Value& value) { self.m_title = value->getName(); };
    const auto setMessage = [](GuiAlert& self, const Value& value) { self.m_message = value->getName(); };
    // An unset kind reads as nothing, although showDialog() treats it as plain.
    const auto kind = [](GuiAlert& self) { return self.m_kind ? messageKinds().nameOf(*self.m_kind) : std::nullopt; };
    // clang-format off
    static const auto table = extend<GuiAlert>(GuiAbsComp::props(), {
        {Globals::TITLE, Kind::String, &GuiAlert::m_title, setTitle},
        {Globals::MESSAGE, Kind::String, &GuiAlert::m_message, setMessage},
        {Globals::OWNER, Kind::Native, &GuiAlert::m_owner, &GuiAlert::setOwner},
        {Globals::KIND, Kind::Symbol, kind, &GuiAlert::setKind},
        {Globals::OPTIONS, Kind::Vector, &GuiAlert::m_options, &GuiAlert::setOptions},
        {Globals::ENTER, Kind::Int, &GuiAlert::m_enter, &GuiAlert::setEnter},
        {Globals::RESULT, Kind::Identifier, &GuiAlert::m_result},
        {Globals::SHOW, Kind::Int, &GuiAlert::showDialog, Refuse{"can't set Alert show property"}},
    });
    // clang-format on
    return table;
}

// Serves both directions: setKind() finds the kind by its name, and reading `kind` turns it back
// into the name.
const Choices<MessageKind>& GuiAlert::messageKinds()
{
    static const Choices<MessageKind> names{{Globals::ERROR, MessageKind::Error},
                                            {Globals::INFO, MessageKind::Information},
                                            {Globals::WARNING, MessageKind::Warning},
                                            {Globals::QUESTION, MessageKind::Question},
                                            {Globals::PLAIN, MessageKind::Plain}};
    return names;
}

void GuiAlert::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_owner, m_options);
    m_result.trace(tracer);
}

// Fills both m_labels, which the box uses, and m_options, which scripts read. The number of labels
// is not limited here, so callers must pass no more than MOST_LABELS.
void GuiAlert::preset(MessageKind kind, const QStringList& labels)
{
    m_kind = kind;
    m_labels = labels;
    m_options = make<VectorNode>(NodeList(), VectorTypeNode::strVecType());
    for (const QString& label : labels)
        m_options->add(make<StrNode>(label));
}

Value GuiAlert::showDialog()
{
    Message message{.title = m_title.value_or(""),
                    .text = m_message.value_or(""),
                    .kind = m_kind.value_or(MessageKind::Plain),
                    .owner = m_owner ? m_owner->getComp() : nullptr};
    // Two labels make a yes/no box and three add cancel. With fewer, the message keeps its default
    // buttons, and neither the label nor m_enter is used.
    if (m_labels.size() > 1) {
        message.buttons = m_labels.size() == 2 ? Message::Buttons::YesNo : Message::Buttons::YesNoCancel;
        message.labels = m_labels;
        message.defaultButton = m_enter;
    }
    // The open box is a root: the script need not keep the alert until it is answered.
    MessageBox::open(message, [self = Ref(this)](MessageBox::Answer answer) { self->fireResult(answer); });
    return NullNode::self;
}

void GuiAlert::fireResult(MessageBox::Answer answer)
{
    // The answer comes from the box, not from a script statement that could take an error, so the
    // call runs under a guard.
    guarded([&] { m_result.call(*this, {numberOf(answer)}); });
}

void GuiAlert::setOwner(const PropWrite& write)
{
    // Null passes silently and keeps the former owner; any other value that is no component is
    // reported and keeps it too.
    AbsNode& owner = derefVal(write.value);
    if (auto* component = owner.as<GuiComp>())
        m_owner = component;
    else if (!owner.isNull())
        write.env.error(write.location, "owner is not a GUI component: ", &owner);
}

void GuiAlert::setKind(const PropWrite& write)
{
    // An unknown name is refused, while null leaves the kind as it was.
    if (const std::optional<MessageKind> kind = messageKinds().find(write.value.getName()))
        m_kind = kind;
    else if (!write.isNull())
        write.refuse("invalid alert kind: ");
}

void GuiAlert::setOptions(const PropWrite& write)
{
    if (write.isNull())
        return;
    VectorNode& options = write.env.checkVector(write.location, write.value);
    // The labels are collected apart and both fields set at the end, so an option that fails to
    // convert leaves the old pair together. Of five options, three become labels, but `options`
    // still reads back all five.
    QStringList labels;
    for (qsizetype i = 0; i < std::min(options.size(), MOST_LABELS); ++i)
        labels += options.get(i)->strValue(write.env, write.location);
    m_options = &options;
    m_labels = labels;
}

void GuiAlert::setEnter(const PropWrite& write)
{
    // Anything but an integer falls back to the first button.
    m_enter = write.value.is<IntNode>() ? write.toInt() : 0;
}

const PropTable& GuiAlert_ync::props()
{
    static const auto table = GuiAlert::props().unlisting({Globals::KIND, Globals::OPTIONS});
    return table;
}

void GuiAlert_ync::init(Env&)
{
    // Goes through preset() because this tag's table no longer lists `kind` and `options`. The
    // order must match numberOf(): yes is 0, no is 1, cancel is 2.
    preset(MessageKind::Question, {ML::get("Yes"), ML::get("No"), ML::get("Cancel")});
}

} // namespace zun
