/*
 * Shows live camera frames in a modal window and hands over the one on display, encoded as JPEG,
 * when the shutter is pressed. The camera's callbacks feed the screen widget, which keeps the
 * latest frame; the shutter reads it from there. Cancelling, closing and taking a picture all end
 * in the same dismissal.
 */
#include "platform/device/Viewfinder.h"

#include "platform/device/Devices.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Theme.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zun {

// Shows the latest frame, or why there is none.
class Viewfinder::Screen final : public QWidget {
public:
    const QImage& frame() const { return m_frame; }

    void display(const QImage& frame, const QString& notice)
    {
        m_frame = frame;
        m_notice = notice;
        update();
    }

    QSize sizeHint() const override { return {480, 360}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::TEXT);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A frame of 1920 by 1080 on a screen of 480 by 360 is drawn at 480 by 270, with bars of
        // 45 above and below.
        const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, rect()), m_frame);
        painter.setPen(Theme::SURFACE);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_notice);
    }

private:
    QImage m_frame;
    QString m_notice;
};

void Viewfinder::open(Completion completion)
{
    auto* window = new Viewfinder(std::move(completion));
    window->validate();
    window->centreOver();
    window->show();
}

Viewfinder::Viewfinder(Completion completion)
{
    auto* screen = new Screen;
    auto* buttons = new ButtonRow;
    QPushButton* shutter = buttons->addButton("Take Picture");
    QPushButton* cancel = buttons->addButton(MessageBox::labels().cancel);
    Theme::emphasise(*shutter);
    // There is nothing to take until a frame arrives, and again after a failure, which clears the
    // frame.
    shutter->setEnabled(false);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(screen, 1);
    column->addWidget(buttons);
    setTitle("Camera");
    setModal(true);
    setContent(content);
    setDefaultButton(shutter);

    setCloseAction([this] { dismiss(); });
    connect(cancel, &QPushButton::clicked, this, &Viewfinder::dismiss);
    connect(shutter, &QPushButton::clicked, this, [this, screen, completion = std::move(completion)] {
        // This hides the window but defers its deletion, so the screen and its frame are still
        // there for the next line.
        dismiss();
        completion(encodeImage(screen->frame(), ImageFormat::Jpeg));
    });

    const auto display = [=](const QImage& frame, const QString& notice) {
        // Focus moves only when a picture replaces none. Doing it for each frame would pull the
        // focus away from the cancel button.
        const bool isFirst = screen->frame().isNull() && !frame.isNull();
        screen->display(frame, notice);
        shutter->setEnabled(!frame.isNull());
        if (isFirst)
            requestFocus(*shutter);
    };
    // A child of the screen, so that the camera stops before the widgets that it feeds are gone.
    Devices::current().watchCamera(*new QObject(screen), {[=](const QImage& frame) { display(frame, {}); },
                                                          [=](const QString& reason) { display({}, reason); }});
}

void Viewfinder::dismiss()
{
    // The deletion waits for the event loop because a button of this window may still be emitting
    // the click that led here.
    hide();
    deleteLater();
}

} // namespace zun
