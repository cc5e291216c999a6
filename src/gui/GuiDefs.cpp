/*
 * Fills the table behind `gui` with native functions, each of which takes its arguments from a
 * SysCall, works on a component, and hands back a script value. Most arguments that name a
 * component pass through firstArg(), which reports a wrong one and gives null, so the functions
 * test its result before use. Answers that come later reach the script through a callback and
 * Gui::env(). start() must run before settleScreen(), which looks up an attribute that start()
 * enters.
 */
#include "gui/GuiDefs.h"

#include "gui/GuiImages.h"
#include "gui/tags/GuiComp.h"
#include "gui/tags/TagRoles.h"
#include "gui/tags/window/GuiAlert.h"
#include "gui/tags/window/GuiApp.h"
#include "gui/util/Fonts.h"
#include "io/Paths.h"
#include "io/ZunStream.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/expr/SysExprNode.h"
#include "parse/node/type/CollectionTypes.h"
#include "platform/window/ProgramWindow.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysCall.h"
#include "run/sys/SysDefs.h"

namespace zun::GuiDefs {

namespace {

constexpr char SCREEN[] = "screen";
constexpr char COMPONENT_EXPECTED[] = "gui component expected: ";

// Casts the first argument to the wanted tag or role. Null comes back after the report, so each
// caller needs a branch for it.
template <class Tag>
Tag* firstArg(SysCall& call, const char* complaint = COMPONENT_EXPECTED)
{
    auto* tag = call[0]->as<Tag>();
    if (!tag)
        call.error(complaint + call.text(0));
    return tag;
}

Value run(SysCall& call)
{
    if (auto* app = firstArg<GuiApp>(call, "App expected: "))
        app->run(call.env());
    return VoidNode::self;
}

Value tag(SysCall& call)
{
    const auto* component = firstArg<GuiAbsComp>(call);
    return component ? SymNode::define(component->tagName()) : NullNode::self;
}

Value create(SysCall& call)
{
    const QString tagName = call.symbol(0).name();
    const MapNode* props = call.optionalMap(1);
    // The third argument may be an object or a class. An object supplies both the owner and its
    // class, a class leaves the owner null, and an omitted argument leaves both null without a
    // complaint.
    auto* owner = call[2]->as<ClassObj>();
    ClassNode* klass = owner ? owner->getKlass() : call[2]->as<ClassNode>();
    if (!klass && call.has(2))
        call.error("object or class context expected: ", call[2].get());

    Env& env = call.env();
    const Ref<Component> made =
        GuiDefNode::createStdDef(call.location(), tagName, klass).createComp(env, owner, nullptr);
    if (!made)
        return NullNode::self;
    // The properties are set after the component exists, one by one through doProp(), the same way
    // that gui.set takes.
    if (props) {
        for (const auto& [name, value] : props->getMap().entries())
            made->doProp(env, call.location(), name->getName(), value.get());
    }
    return made;
}

Value get(SysCall& call)
{
    // The null pointer in place of a value makes doProp() read the property; set() passes a value
    // to write it.
    if (auto* component = call[0]->as<GuiAbsComp>())
        return component->doProp(call.env(), call.location(), call.symbol(1).name(), nullptr);
    // When no component was given, the result is null without a report; a value of another kind is
    // reported first.
    if (call.has(0))
        call.error(COMPONENT_EXPECTED, call[0].get());
    return NullNode::self;
}

Value getCell(SysCall& call)
{
    auto* grid = call[0]->as<GridRole>();
    if (!grid) {
        call.error("Grid component expected: ", call[0].get());
        return NullNode::self;
    }
    const int row = call.integer(1);
    // The grid gets the call's location along with the row and column. A cell that comes back null
    // is turned into the script's null value.
    const Value cell = grid->getCell(call.location(), row, call.integer(2));
    return cell ? cell : NullNode::self;
}

Value set(SysCall& call)
{
    if (auto* component = firstArg<GuiAbsComp>(call))
        component->doProp(call.env(), call.location(), call.symbol(1).name(), call[2].get());
    return VoidNode::self;
}

// gui.bind and gui.save differ just in the member function they call, so that function is the
// template argument. The result is false when the first argument is no component, or when the
// member function says so.
template <bool (GuiComp::*exchange)(Location, const Value&)>
Value bindOrSave(SysCall& call)
{
    call.env(); // the events' stack traces show this call
    GuiComp* component = componentArg(call);
    return AbsNode::asTrueFalse(component && (component->*exchange)(call.location(), call[1]));
}

Value maintain(SysCall& call)
{
    // The result goes unused here too: as in bindOrSave(), the call is made for its effect on
    // stack traces.
    call.env();
    if (GuiComp* component = componentArg(call))
        component->maintainGui(call.flag(1));
    return VoidNode::self;
}

Value toHtml(SysCall& call)
{
    call.env();
    auto* component = firstArg<GuiAbsComp>(call);
    if (!component)
        return VoidNode::self;
    const Ref<ZunStream> out = call.has(1) ? &call.stream(1) : SysDefs::getOutStream();
    // This setting is shared by all components, so it has to be in place before toHtml() runs. It
    // keeps its value after the call, and changes even when there turns out to be no stream to
    // write to.
    GuiAbsComp::commonHtmlDir = IOUtil::normPath(call.optionalText(2).value_or("."));
    if (!out)
        return VoidNode::self;
    StrBuffer report;
    component->toHtml(report, 0);
    out->print(report.getString());
    // A stream that has a buffer is left unflushed, so its text stays there for whoever reads the
    // buffer.
    if (!out->getBuffer())
        out->flush();
    return VoidNode::self;
}

// Any answer other than Yes and No falls to the default: it counts as cancelling a question and as
// an OK to the other kinds of message.
QString nameOfAnswer(MessageBox::Answer answer, bool isQuestion)
{
    switch (answer) {
    case MessageBox::Answer::Yes: return Globals::YES;
    case MessageBox::Answer::No: return Globals::NO;
    default: return isQuestion ? Globals::CANCEL : Globals::OK;
    }
}

Value alert(SysCall& call)
{
    const auto* owner = call[2]->as<GuiComp>();
    if (!owner && call.has(2))
        call.error("invalid owner: ", call[2].get());
    // An unknown kind is reported and has no value, so the comparison below is false and the
    // message falls back to a plain one with an OK button.
    const std::optional<MessageKind> kind = GuiAlert::messageKinds().find(call[3]->getName());
    if (!kind)
        call.error("invalid alert kind: ", call[3].get());

    const bool isQuestion = kind == MessageKind::Question;
    const Message message{.title = call.text(0),
                          .text = call.text(1),
                          .kind = kind.value_or(MessageKind::Plain),
                          .buttons = isQuestion ? Message::Buttons::YesNoCancel : Message::Buttons::Ok,
                          .owner = owner ? owner->getComp() : nullptr};
    // The lambda keeps its own copy of the callback and refers to nothing in the call, so it can
    // outlive it. The script learns the answer from the callback's symbol argument, since the
    // function's own result is null whatever the user chose.
    MessageBox::open(message, [isQuestion, callback = call.callback(4, 5)](MessageBox::Answer answer) {
        if (callback)
            Gui::guarded(callback->location(),
                         [&] { (*callback)(Gui::env(), {SymNode::define(nameOfAnswer(answer, isQuestion))}); });
    });
    return NullNode::self;
}

Value loadFont(SysCall& call)
{
    Fonts::load(call.location(), call.text(0), call.text(1), [callback = call.callback(2)] {
        if (callback)
            (*callback)(Gui::env(), {});
    });
    return VoidNode::self;
}

} // namespace

void start()
{
    using enum TypeKind;
    // The reference holds the map type while the table below is given its bare pointer.
    const Ref<TypeNode> propsType = MapTypeNode::create({}, TypeNode::symbolType, TypeNode::vagueType);
    PseudoClass& table = GuiExprNode::table();
    // Scripts can only read this attribute; settleScreen() fills it from this side.
    table.addAttr({SCREEN, List, SysAttr::READ_ONLY});
    // clang-format off
    table.addFuns({
        {"run", Void, {{"app", Native}}, run},
        {"tag", Symbol, {{"comp", Native}}, tag},
        {"create", Native, {{"tag", Symbol}, {"props", propsType.get(), nullptr}, {"klass", Vague, nullptr}}, create},
        {"get", Vague, {{"comp", Native}, {"prop", Symbol}}, get},
        {"getCell", Native, {{"grid", Native}, {"row", Int}, {"col", Int}}, getCell},
        {"set", Void, {{"comp", Native}, {"prop", Symbol}, {"value", Vague}}, set},
        {"bind", Boolean, {{"comp", Native}, {"record", Vague}}, bindOrSave<&GuiComp::bind>},
        {"save", Boolean, {{"comp", Native}, {"record", Vague}}, bindOrSave<&GuiComp::save>},
        {"maintain", Void, {{"comp", Native}, {"force", Boolean, nullptr}}, maintain},
        {"toHtml", Void, {{"comp", Native}, {"out", Stream, nullptr}, {"dir", String, nullptr}}, toHtml},
        {"alert", Symbol, {{"title", String}, {"message", String}, {"owner", Native}, {"kind", Symbol},
                           {"resultCallback", Symbol, nullptr}, {"extraCBArgs", List, nullptr}}, alert},
        {"loadFont", Void, {{"path", String}, {"fontName", String}, {"callback", Symbol, nullptr}}, loadFont},
    });
    // clang-format on
    addImageFunctions();
}

void settleScreen()
{
    const QSize size = screenSize();
    // The attribute is used without a test, so start() must have entered it. A screen of 1920 x
    // 1080 becomes a list of 1920 and 1080, width first.
    GuiExprNode::table().findAttr(SCREEN)->setValue(PairNode::createIntList2(size.width(), size.height()));
}

GuiComp* componentArg(SysCall& call)
{
    return firstArg<GuiComp>(call);
}

} // namespace zun::GuiDefs
