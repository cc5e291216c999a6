/*
 * Sets a time of day with three columns, each a list between an up and a down arrow. The index of
 * an entry is its value, so getValue() and setValue() convert between seconds and indexes with no
 * further state. A change in a list also rewrites the window title through showTimeAsTitle().
 */
#include "gui/field/ZunClock.h"

#include "gui/field/GlyphButton.h"
#include "gui/util/ML.h"
#include "misc/Format.h"

#include <QComboBox>
#include <QLabel>

namespace zun {

namespace {

constexpr int MARGIN = 5;
constexpr QSize CELL{54, 28};
constexpr int HEADING_HEIGHT = 14;
constexpr int MAX_HOUR = 24;

constexpr int topOfRow(int row)
{
    // Row 0 starts at 19, and row 3, the buttons, at 14 + 5 + 3 * 33 = 118.
    return HEADING_HEIGHT + MARGIN + row * (MARGIN + CELL.height());
}

} // namespace

ZunClock::ZunClock()
    : FieldPopup("Time", {182, 151}, QSize(190, 180)), m_hour(addColumn(0, "Hour", MAX_HOUR, 13)),
      m_minute(addColumn(1, "Min.", 60, 11)), m_second(addColumn(2, "Sec.", 60, 11))
{
    placeButtons({10, topOfRow(3), 74, CELL.height()}, {98, topOfRow(3), 74, CELL.height()});
}

int ZunClock::getValue() const
{
    return (m_hour.list->currentIndex() * 60 + m_minute.list->currentIndex()) * 60 + m_second.list->currentIndex();
}

void ZunClock::setValue(int seconds)
{
    seconds = std::max(seconds, 0);
    m_second.list->setCurrentIndex(seconds % 60);
    m_minute.list->setCurrentIndex(seconds / 60 % 60);
    // 90061 seconds, which is 25:01:01, show as 23:01:01.
    m_hour.list->setCurrentIndex(std::min(seconds / 3600, MAX_HOUR - 1));
    // Needed when no index has changed and so no signal came, as for midnight on a new clock.
    showTimeAsTitle();
}

void ZunClock::enableHour(bool enabled)
{
    for (QWidget* part : std::initializer_list<QWidget*>{m_hour.up, m_hour.list, m_hour.down})
        part->setEnabled(enabled);
}

ZunClock::Column ZunClock::addColumn(int position, const QString& heading, int entries, int rowsShown)
{
    const int x = MARGIN + position * (MARGIN + CELL.width());
    const QString name = ML::get(heading);
    auto* label = place(new QLabel(name), {{x, -3}, CELL});
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);

    auto* list = place(new QComboBox, {{x, topOfRow(1)}, CELL});
    list->setObjectName(name);
    list->setMaxVisibleItems(rowsShown);
    for (int entry = 0; entry < entries; ++entry)
        list->addItem(QString::number(entry).rightJustified(2, u'0'));
    // Connected after the filling: the first entry changes the index, and showTimeAsTitle() reads
    // all three columns, which are not yet set while the constructor makes them.
    connect(list, &QComboBox::currentIndexChanged, this, &ZunClock::showTimeAsTitle);

    const auto addButton = [&](Glyph arrow, const char* sign, int row, int step) {
        auto* button = place(new GlyphButton(arrow, name + sign, panel()), {{x, topOfRow(row)}, CELL});
        // Adding entries keeps the sum from going below zero: down from hour 0 is (0 - 1 + 24) %
        // 24 = 23.
        connect(button, &QPushButton::clicked, list,
                [=] { list->setCurrentIndex((list->currentIndex() + step + entries) % entries); });
        return button;
    };
    return {addButton(Glyph::ArrowUp, " +", 0, 1), list, addButton(Glyph::ArrowDown, " -", 2, -1)};
}

void ZunClock::showTimeAsTitle()
{
    setTitle(formatTime(getValue()));
}

} // namespace zun
