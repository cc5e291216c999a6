/*
 * Builds a modal message box and delivers its answer. open() makes the box, ties it to its owner,
 * centres it and shows it, while the constructor fills it with icon, text and buttons. Every
 * answer, whether from a button, a key or the close box, goes through finish(), which hides the
 * box, schedules its deletion and then runs the completion.
 */
#include "platform/window/MessageBox.h"

#include "platform/window/ButtonRow.h"
#include "platform/window/Glyphs.h"
#include "platform/window/LongLines.h"
#include "platform/window/Theme.h"
#include "platform/window/WindowHost.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <QtMath>

namespace zun {

namespace {

// Paints a filled badge and then the sign over it; the coordinates are pixels of the 32 x 32 area.
class MessageIcon final : public QWidget {
public:
    explicit MessageIcon(MessageKind kind) : m_kind(kind) { setFixedSize(SIZE, SIZE); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBadge(painter);
        painter.setPen(QPen(m_kind == MessageKind::Warning ? Theme::TEXT : Theme::SURFACE, 2.6, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sign());
    }

private:
    static constexpr int SIZE = 32;

    void paintBadge(QPainter& painter) const
    {
        if (m_kind != MessageKind::Warning) {
            const QColor fill = m_kind == MessageKind::Error ? Theme::DANGER : Theme::ACCENT;
            // A radius of half the side turns the box into a disc.
            return drawBox(painter, rect(), SIZE / 2.0, fill, Qt::transparent);
        }
        // The pen has the colour of the fill and reaches 2.5 beyond the points, which rounds the
        // corners: the triangle's base from 2.5 to 29.5 is drawn from 0 to 32.
        painter.setPen(QPen(Theme::CAUTION, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Theme::CAUTION);
        painter.drawPolygon(QList<QPointF>{{16, 4}, {29.5, 27.5}, {2.5, 27.5}});
    }

    QPainterPath sign() const
    {
        QPainterPath path;
        const auto line = [&](QPointF from, QPointF to) { path.addPolygon(QList<QPointF>{from, to}); };
        // The line is only 0.4 long; the round caps of the pen make a dot of it.
        const auto dot = [&](qreal y) { line({16, y - 0.2}, {16, y + 0.2}); };
        if (m_kind == MessageKind::Error) {
            line({11, 11}, {21, 21});
            line({11, 21}, {21, 11});
        } else if (m_kind == MessageKind::Information) {
            dot(9.5);
            line({16, 15}, {16, 23});
        } else if (m_kind == MessageKind::Warning) {
            line({16, 11}, {16, 19});
            dot(24.5);
        } else {
            // The question mark: makeBody() makes no icon for a plain message, so that kind does
            // not get here.
            path.moveTo(11.8, 12.5);
            path.cubicTo({11.8, 7}, {20.2, 7}, {20.2, 12.3});
            path.cubicTo({20.2, 15.7}, {16, 15.2}, {16, 18.8});
            dot(23.8);
        }
        return path;
    }

    MessageKind m_kind;
};

// A label would grow past the screen with a long text or one long word; this wraps anywhere, and then scrolls.
QWidget* makeText(const QString& text)
{
    auto* view = new QTextEdit;
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->document()->setDocumentMargin(0);
    view->setPlainText(withLongLinesBroken(text));

    const int em = Theme::font().pixelSize();
    const QSize room = WindowHost::instance().visibleArea().size() * 0.7;
    // Measured on a copy, wrapped at 38 em or 70 % of the visible width, whichever is less.
    // idealWidth() then tells what the lines really need, so a short text gets a narrow box, but
    // not below 18 em. With a font of 12 pixels that is a wrap at 456 and a least width of 216.
    const std::unique_ptr<QTextDocument> trial(view->document()->clone());
    trial->setTextWidth(std::min(38 * em, room.width()));
    QSize size(std::max(qCeil(trial->idealWidth()) + 2, 18 * em), qCeil(trial->size().height()));
    // A text that is too tall scrolls, and the bar gets extra width so that it takes none from the
    // lines.
    if (size.height() > room.height())
        size = {size.width() + Theme::SCROLL_BAR_SIZE, room.height()};
    else
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFixedSize(size);
    return view;
}

QWidget* makeBody(const Message& message)
{
    auto* body = new QWidget;
    body->setBackgroundRole(QPalette::Base);
    body->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(20, 20, 24, 20);
    row->setSpacing(14);
    if (message.kind != MessageKind::Plain)
        row->addWidget(new MessageIcon(message.kind), 0, Qt::AlignTop);
    row->addWidget(makeText(message.text), 1, Qt::AlignLeft | Qt::AlignVCenter);
    return body;
}

QList<std::pair<MessageBox::Answer, QString>> choicesOf(Message::Buttons buttons)
{
    using Answer = MessageBox::Answer;
    const MessageBox::Labels& labels = MessageBox::labels();
    if (buttons == Message::Buttons::Ok)
        return {{Answer::Ok, labels.ok}};
    if (buttons == Message::Buttons::YesNo)
        return {{Answer::Yes, labels.yes}, {Answer::No, labels.no}};
    return {{Answer::Yes, labels.yes}, {Answer::No, labels.no}, {Answer::Cancel, labels.cancel}};
}

} // namespace

MessageBox* MessageBox::open(const Message& message, Completion completion)
{
    auto* box = new MessageBox(message, std::move(completion));
    // Null if the message names no widget or one outside all inner windows; the box is then
    // centred over the visible part of the host.
    InnerWindow* owner = containing(message.owner);
    box->setOwner(owner);
    box->centreOver(owner);
    box->show();
    return box;
}

MessageBox::Labels& MessageBox::labels()
{
    static Labels labels;
    return labels;
}

MessageBox::MessageBox(const Message& message, Completion completion)
    : m_message(message), m_completion(std::move(completion))
{
    setTitle(message.title);
    setModal(true);
    setResizable(false);
    setCloseAction([this] { finish(Answer::Closed); });
    // makeButtons() also sets the default button, so it has to run before the next line uses that
    // button.
    setContent(makeButtons()->below(makeBody(message)));
    requestFocus(*defaultButton());
}

ButtonRow* MessageBox::makeButtons()
{
    auto* row = new ButtonRow;
    QList<QPushButton*> buttons;
    for (const auto& [answer, label] : choicesOf(m_message.buttons)) {
        // The size before the append is the index of the button being made. With a single label
        // "Save", a yes-no box shows "Save" and the usual label for no.
        buttons += row->addButton(m_message.labels.value(buttons.size(), label));
        connect(buttons.last(), &QPushButton::clicked, this, [this, answer = answer] { finish(answer); });
    }
    setDefaultButton(buttons.value(m_message.defaultButton, buttons.first()));
    Theme::emphasise(*defaultButton());
    return row;
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    // Escape counts as closing and not as Cancel, even if the box has a Cancel button.
    if (event->key() == Qt::Key_Escape)
        return finish(Answer::Closed);
    // Enter answers with the button that shows the focus, not past it.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return focused->click();
    InnerWindow::keyPressEvent(event);
}

void MessageBox::finish(Answer answer)
{
    hide();
    deleteLater();
    // The member is emptied before the call, so a second finish() before the deletion finds
    // nothing to run. The local copy keeps the function alive while it runs.
    if (const Completion completion = std::exchange(m_completion, {}))
        completion(answer);
}

} // namespace zun
