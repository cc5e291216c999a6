/*
 * Turns components into JPEG bytes, which go to a server, to the script as hexadecimal text, or,
 * after a question to the user, to the script's preview method as the component itself. Both
 * picture functions share componentToJpegBytes(), which draws a graph at a requested size and
 * takes other components as they look on the screen. The preview keeps one state for the whole
 * program: the registered handler, and whether a question is open.
 */
#include "gui/GuiImages.h"

#include "gui/GuiDefs.h"
#include "gui/graph/GraphPanel.h"
#include "gui/tags/TagRoles.h"
#include "gui/tags/window/GuiFrame.h"
#include "io/ZunStream.h"
#include "io/transfer/Transfers.h"
#include "parse/node/expr/SysExprNode.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"
#include "run/sys/SysCall.h"
#include "run/sys/SysDefs.h"

namespace zun::GuiDefs {

namespace {

constexpr qsizetype BYTES_IN_HEX_LINE = 64;
// The last number is the opacity, about one half, so the component stays visible under the grey.
constexpr QColor HIGHLIGHT{0x77, 0x77, 0x77, 0x80};

struct Preview {
    std::optional<PreparedCall> handler;
    bool pending = false;
};

Preview& preview()
{
    static Immortal<Preview> state;
    return *state;
}

// A component that has no size yet gives one white pixel, the least that the format can hold.
QImage canvasFor(const QSize& size)
{
    // A width or height of 0 or less is raised to 1.
    const QImage canvas = makeCanvas(std::max(size.width(), 1), std::max(size.height(), 1), Qt::white);
    if (canvas.isNull())
        throw Error(QString("image too large: %1 x %2").arg(size.width()).arg(size.height()));
    return canvas;
}

// A drawn tag needs its size for its pass, and the pass may give it another.
QImage pictureOf(QWidget& widget)
{
    layOutNow(widget);
    GraphPanel::renderAllIn(widget);
    layOutNow(widget);
    QImage canvas = canvasFor(widget.size());
    // A component without a size keeps the white pixel. The flag leaves out the window background,
    // so the canvas's white shows wherever neither the widget nor its children paint.
    if (!widget.size().isEmpty())
        widget.render(&canvas, {}, {}, QWidget::DrawChildren);
    return canvas;
}

// Only a graph is drawn at the size asked for.
QByteArray componentToJpegBytes(GuiComp& component, const QSize& size)
{
    // A size counts as empty when either side is 0 or less, so a width of 200 with a height of 0
    // gives the graph as it stands, just like no size at all.
    if (auto* graph = component.as<GraphRole>(); graph && !size.isEmpty()) {
        QImage canvas = canvasFor(size);
        graph->renderPicture(canvas);
        return encodeImage(canvas, ImageFormat::Jpeg);
    }
    // The reference holds the component until its picture is taken. If nothing is shown, the empty
    // size passed to canvasFor() gives the single white pixel.
    const Ref<GuiComp> shown = GuiComp::of(component.getComp()); // a tab's content may be replaced meanwhile
    return encodeImage(shown ? pictureOf(*shown->getComp()) : canvasFor({}), ImageFormat::Jpeg);
}

QSize sizeArgs(SysCall& call, int position, const QSize& otherwise)
{
    // Width and height fall back separately, so a script may give one and leave out the other.
    const int width = call.has(position) ? call.integer(position) : otherwise.width();
    return {width, call.has(position + 1) ? call.integer(position + 1) : otherwise.height()};
}

Value saveImage(SysCall& call)
{
    GuiComp* component = componentArg(call);
    if (!component)
        return VoidNode::self;
    // The stream is checked before the picture is drawn, so a wrong loader costs no rendering.
    const Ref<ZunStream> loader = call.env().checkStreamOrNull(call.location(), *SysDefs::loaderAttr().getValue());
    if (!loader)
        return call.error("socket/BlazeDS stream expected");
    // Left-out sizes become 0, which componentToJpegBytes() takes as no request. imageAsHex()
    // passes the component's own size instead, so there a graph is drawn anew at that size.
    const QByteArray bytes = componentToJpegBytes(*component, sizeArgs(call, 2, {0, 0}));
    TransferCallback handler;
    if (const std::optional<Callback> callback = call.callback(4, 5))
        handler = [callback](const Value& record) { (*callback)(Gui::env(), {record}); };
    Transfers::saveImageToServer(*loader, call.location(), bytes, call.text(1), handler);
    return VoidNode::self;
}

Value imageAsHex(SysCall& call)
{
    GuiComp* component = componentArg(call);
    if (!component)
        return VoidNode::self;
    const QSize ownSize = component->getComp() ? component->getComp()->size() : QSize();
    const QByteArray bytes = componentToJpegBytes(*component, sizeArgs(call, 1, ownSize));
    QByteArray text;
    for (qsizetype at = 0; at < bytes.size(); at += BYTES_IN_HEX_LINE) {
        const QByteArray line = bytes.mid(at, BYTES_IN_HEX_LINE);
        text += line.toHex();
        // A full line ends in a line break, and a shorter last one doesn't. 150 bytes give two
        // lines of 128 digits and one of 44; 128 bytes give two lines, and the text ends with a
        // break.
        if (line.size() == BYTES_IN_HEX_LINE)
            text += '\n';
    }
    return make<StrNode>(QString::fromLatin1(text));
}

Value registerPreview(SysCall& call)
{
    call.symbol(0);
    preview().handler = call.callback(0)->prepare(call.env());
    return VoidNode::self;
}

QWidget* highlight(QWidget& widget)
{
    // As a child of the widget, the cover goes when the widget goes. It is placed in the widget's
    // own coordinates, and needs show() because its parent may be visible already.
    auto* cover = new QWidget(&widget);
    cover->setPalette(QPalette(HIGHLIGHT, HIGHLIGHT));
    cover->setAutoFillBackground(true);
    cover->setGeometry(widget.rect());
    cover->show();
    return cover;
}

} // namespace

void addImageFunctions()
{
    using enum TypeKind;
    // clang-format off
    GuiExprNode::table().addFuns({
        {"saveImage", Void, {{"comp", Native}, {"imagePath", String}, {"width", Int, nullptr}, {"height", Int, nullptr},
                             {"callback", Symbol, nullptr}, {"extraCBArgs", List, nullptr}}, saveImage},
        {"imageAsHex", String, {{"comp", Native}, {"width", Int, nullptr}, {"height", Int, nullptr}}, imageAsHex},
        {"onPreview", Void, {{"callback", Symbol}}, registerPreview},
    });
    // clang-format on
}

void onPreview(GuiComp& component)
{
    // The order matters: `pending` is raised only if there is a handler, since no question would
    // follow to lower it again.
    if (!preview().handler || std::exchange(preview().pending, true))
        return;
    const QString question = component.is<GraphRole>() ? "Normalize and preview highlighted graph as image?"
                                                       : "Preview highlighted area as image?";
    const Message message{.title = "Preview?",
                          .text = question + "\n(you can then right click on the image and select 'Copy' or 'Save')",
                          .kind = MessageKind::Question,
                          .buttons = Message::Buttons::YesNo,
                          .owner = GuiFrame::getLastFrame()};
    // The component's widget may be destroyed while the question is open and take the cover with
    // it. The pointer is then null, and deleting it does nothing.
    const QPointer<QWidget> cover = highlight(*component.getComp());
    MessageBox::open(message, [cover, held = Ref(&component)](MessageBox::Answer answer) {
        // Lowered before the handler runs, so that a handler that fails can't block later
        // previews.
        preview().pending = false;
        delete cover;
        if (answer == MessageBox::Answer::Yes)
            held->guarded([&] { (*preview().handler)(Gui::env(), held); });
    });
}

} // namespace zun::GuiDefs
