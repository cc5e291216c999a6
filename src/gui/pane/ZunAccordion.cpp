/*
 * Shows tabs as a column in which each page has a header button above it, and opens the page of
 * the selected tab. An index means the same tab in m_headers and among the pages of TabStack, so
 * appendTab() and removeTab() change the two together. A click, select(), and adding or removing a
 * tab lead to render(), which marks the open header and then has turnTo() turn the page.
 */
#include "gui/pane/ZunAccordion.h"

#include "gui/layout/BoxLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QAbstractButton>
#include <QPainter>

namespace zun {

class ZunAccordion::Header final : public QAbstractButton {
public:
    Header()
    {
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus); // a click ends an edit elsewhere before the tab's action runs
    }

    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

    QSize sizeHint() const override
    {
        // Measured with the flags that paintEvent() draws with, or the words could be cut off.
        // Without an icon the text starts at 26; a picture 16 wide moves it to 26 + 16 + 7 = 49.
        const QSize words = fontMetrics().size(TEXT_FLAGS, text());
        return {textStart() + words.width() + PADDING,
                std::max(fontMetrics().height(), pictureSize().height()) + 2 * PADDING};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        using namespace Theme;
        QPainter painter(this);
        const QColor ink = palette().color(QPalette::ButtonText);
        const QColor face = mix(palette().color(QPalette::Window), m_open ? ACCENT : TEXT, m_open ? 0.1 : 0.04);
        painter.fillRect(rect(), mix(face, TEXT, isDown() ? 0.12 : isEnabled() && underMouse() ? 0.05 : 0));
        painter.fillRect(0, height() - 1, width(), 1, mix(DIVIDER, OUTLINE, 0.5));
        drawGlyph(painter, m_open ? Glyph::ArrowDown : Glyph::ArrowRight, QRect(0, 0, ARROW_ROOM, height()), 8,
                  m_open && isEnabled() ? ACCENT : mix(ink, face, 0.3));
        icon().paint(&painter, ARROW_ROOM, 0, pictureSize().width(), height(), Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.setPen(ink);
        painter.drawText(rect().adjusted(textStart(), 0, 0, -1), TEXT_FLAGS | Qt::AlignVCenter, text());
        // The frame shows after focus has moved by keyboard, not after a click.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            drawBox(painter, rect().adjusted(1, 1, -1, -2), CORNER_RADIUS, Qt::transparent, ACCENT, 1.5);
    }

private:
    static constexpr int PADDING = 7;
    static constexpr int ARROW_ROOM = 26;
    static constexpr int TEXT_FLAGS = Qt::TextSingleLine | Qt::TextHideMnemonic;

    QSize pictureSize() const { return icon().availableSizes().value(0, {0, 0}); }
    int textStart() const { return ARROW_ROOM + (icon().isNull() ? 0 : pictureSize().width() + PADDING); }

    bool m_open = false;
};

ZunAccordion::ZunAccordion() : TabStack(0)
{
    new ManagedLayout(*this, std::make_shared<BoxLayout>(Qt::Vertical));
}

void ZunAccordion::appendTab(QWidget* content, const TabLabel& label)
{
    auto* header = new Header;
    m_headers.append(header);
    // count() does not include the new page yet, so it is the index of the header just appended.
    setLabel(count(), label);
    // The index is looked up at the click, since removing an earlier tab shifts it.
    connect(header, &Header::clicked, this, [this, header] {
        select(int(m_headers.indexOf(header)));
        onHeaderPress();
    });
    header->hide();
    ManagedLayout::of(*this)->add(*header);
    ManagedLayout::of(*this)->add(appendPage());
    setContent(count() - 1, content);
    // The tab may have been removed while its content was set, and then the header must not be
    // touched.
    if (m_headers.contains(header))
        setShown(*header, true);
    render(selectedIndex());
}

void ZunAccordion::removeTab(int index)
{
    Header& header = *m_headers.takeAt(index);
    removePage(index);
    discard(header);
    // Removing one of three tabs leaves count() at 2, so a selected index of 2 becomes 1. With no
    // tab left, min() gives -1 and max() makes it 0.
    render(std::max(std::min(selectedIndex(), count() - 1), 0));
}

void ZunAccordion::setLabel(int index, const TabLabel& label)
{
    Header& header = *m_headers[index];
    // QAbstractButton would make a keyboard shortcut of an ampersand in its text.
    header.setText(withoutMnemonic(label.title));
    header.setToolTip(label.toolTip);
    header.setIcon(label.icon);
}

void ZunAccordion::select(int index)
{
    if (index >= 0 && index < count())
        render(index);
}

void ZunAccordion::render(int selected)
{
    for (int i = 0; i < m_headers.size(); ++i)
        m_headers[i]->setOpen(i == selected);
    turnTo(selected);
}

} // namespace zun
