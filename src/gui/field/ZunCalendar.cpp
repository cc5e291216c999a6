/*
 * Shows one month at a time and lets the user move by day, month or year. setDate() is where the
 * date changes: it sets m_date and its local fields, then brings the labels, the month list, the
 * cells and the OK button into line. Clicks on a day, the month list and the arrows go through
 * moveTo(), which builds a new instant and hands it to setDate(). Days outside the limit can be
 * chosen, but OK is disabled while one is.
 */
#include "gui/field/ZunCalendar.h"

#include "gui/field/GlyphButton.h"
#include "gui/util/ML.h"
#include "platform/window/Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace zun {

namespace {

constexpr const char* WEEK_DAY_NAMES[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int COLUMNS = 7;
// A month of 31 days that starts on a Saturday needs 6 + 31 = 37 cells, more than five rows hold.
constexpr int ROWS = 6;
constexpr int BOX_WIDTH = 36;
constexpr int BOX_HEIGHT = 26;
constexpr int CELL_INSET = 4;
// Stops only the arrow to the previous year; setDate() takes earlier dates.
constexpr int FIRST_YEAR = 1900;

QColor colourOfColumn(int column)
{
    return column == 0 || column == COLUMNS - 1 ? Theme::DANGER : Theme::ACCENT;
}

void setTextColour(QLabel& label, const QColor& colour)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, colour);
    label.setPalette(colours);
}

QLabel* makeLabel(Qt::Alignment alignment, QWidget* parent = nullptr)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The indent with which a right-aligned text of this width stands in the middle of a day's cell.
int indentToCentre(const QLabel& label, const QString& sample)
{
    // Not below 0, as QLabel takes a negative indent as a request to work one out itself.
    return std::max(0, (BOX_WIDTH - CELL_INSET - label.fontMetrics().horizontalAdvance(sample)) / 2);
}

class DayPanel final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(0, 0, width(), 1, Theme::DIVIDER); }
};

} // namespace

class ZunCalendar::DayCell final : public QLabel {
public:
    DayCell(ZunCalendar& calendar, QWidget& parent, int row, int column)
        : QLabel(&parent), m_calendar(calendar), m_column(column)
    {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setIndent(indentToCentre(*this, "00"));
        setGeometry(column * BOX_WIDTH + CELL_INSET, (row + 1) * BOX_HEIGHT, BOX_WIDTH - CELL_INSET, BOX_HEIGHT);
    }

    // 0 leaves the cell empty. The chosen day has a box around it.
    void setDay(int day, bool chosen)
    {
        m_day = day;
        // isAllowed() joins the day to the year and month in m_local, so these must be up to date
        // first.
        m_allowed = day > 0 && m_calendar.isAllowed(day);
        m_chosen = chosen;
        setText(day > 0 ? QString::number(day) : QString());
        setTextColour(*this, m_allowed ? colourOfColumn(m_column) : Theme::OUTLINE);
        // Starts from the panel's font, so that bold type from an earlier month does not stay.
        QFont face = parentWidget()->font();
        face.setBold(m_allowed && m_calendar.m_limit);
        setFont(face);
        // The label repaints only what changes its text, colour or font, and the box changes none of them.
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Drawn first, so the number lies on top; the block ends this painter before QLabel opens
        // its own.
        if (m_chosen) {
            QPainter painter(this);
            drawBox(painter, rect(), Theme::CORNER_RADIUS, m_allowed ? Theme::SURFACE : Qt::transparent,
                    m_allowed ? Theme::ACCENT : Theme::DISABLED_TEXT);
        }
        QLabel::paintEvent(event);
    }

    void mousePressEvent(QMouseEvent*) override
    {
        if (m_day > 0)
            m_calendar.moveTo(m_calendar.m_local.year, m_calendar.m_local.month, m_day);
    }

private:
    ZunCalendar& m_calendar;
    int m_column;
    int m_day = 0;
    bool m_allowed = false;
    bool m_chosen = false;
};

ZunCalendar::ZunCalendar() : FieldPopup("Calendar", {256, 242}, QSize(270, 278))
{
    // The order in this constructor counts: addDayPanel() and setDate() index these names, and
    // setDate() needs the OK button.
    for (const char* name : WEEK_DAY_NAMES)
        m_weekDayNames += ML::get(name);
    addControls();
    addDayPanel();
    placeButtons({40, 220, 80, 22}, {144, 220, 80, 22});
    setDate({});
}

void ZunCalendar::setDate(std::optional<double> date)
{
    m_date = date && Calendar::localFields(*date) ? *date : Calendar::now();
    m_local = *Calendar::localFields(m_date);
    m_yearLabel->setNum(m_local.year);
    // Causes no moveTo(), since the list is connected by activated(), which only a choice by the
    // user emits.
    m_monthList->setCurrentIndex(m_local.month - 1);
    m_dayLabel->setText(m_weekDayNames[m_local.weekDay] + u' ' + QString::number(m_local.day));
    layOutDays();
    defaultButton()->setEnabled(isAllowed(m_local.day));
}

void ZunCalendar::addControls()
{
    m_dayLabel = place(makeLabel(Qt::AlignLeft), {1, 5, 67, 22});
    m_yearLabel = place(makeLabel(Qt::AlignHCenter), {182, 5, 44, 22});

    m_monthList = place(new QComboBox, {74, 5, 68, 22});
    for (const char* name : MONTH_NAMES)
        m_monthList->addItem(ML::get(name));
    m_monthList->setMaxVisibleItems(m_monthList->count());
    connect(m_monthList, &QComboBox::activated, this,
            [this](int index) { moveTo(m_local.year, index + 1, m_local.day); });

    auto* previous = place(new GlyphButton(Glyph::ArrowLeft, "Previous year", panel()), {153, 5, 25, 22});
    connect(previous, &QPushButton::clicked, this, [this] {
        if (m_local.year > FIRST_YEAR)
            moveTo(m_local.year - 1, m_local.month, m_local.day);
    });
    auto* next = place(new GlyphButton(Glyph::ArrowRight, "Next year", panel()), {226, 5, 25, 22});
    connect(next, &QPushButton::clicked, this, [this] { moveTo(m_local.year + 1, m_local.month, m_local.day); });
}

void ZunCalendar::addDayPanel()
{
    QWidget* days = place(new DayPanel, {4, 32, COLUMNS * BOX_WIDTH, (ROWS + 1) * BOX_HEIGHT});
    for (int column = 0; column < COLUMNS; ++column) {
        QLabel* heading = makeLabel(Qt::AlignRight, days);
        heading->setText(m_weekDayNames[column]);
        heading->setGeometry(column * BOX_WIDTH, 0, heading->text() == u"Wed" ? 41 : BOX_WIDTH, BOX_HEIGHT);
        // The extra width of a wider heading becomes indent, 41 - 36 = 5, so its text ends where
        // it would in a normal box.
        heading->setIndent(heading->width() - BOX_WIDTH + indentToCentre(*heading, heading->text()));
        setTextColour(*heading, colourOfColumn(column));
    }
    for (int cell = 0; cell < ROWS * COLUMNS; ++cell)
        m_cells.push_back(new DayCell(*this, *days, cell / COLUMNS, cell % COLUMNS));
}

void ZunCalendar::moveTo(int year, int month, int day)
{
    // From 31 January 2023, choosing February leads to 3 March.
    setDate(
        Calendar::localInstant(year, month, day, m_local.hour, m_local.minute, m_local.second, m_local.millisecond));
}

void ZunCalendar::layOutDays()
{
    // The column of the 1st: for Friday the 10th, (5 + 7 - 3 + 1) % 7 = 3, a Wednesday. The loop
    // then starts at 1 - 3 = -2, which leaves three cells empty. Adding COLUMNS keeps the sum
    // positive.
    const int offset = (m_local.weekDay + COLUMNS - m_local.day % COLUMNS + 1) % COLUMNS;
    // Day 0 of the next month is the last day of this one. If that instant is out of range, the
    // chosen day counts as the last.
    const auto lastDay = Calendar::localFields(Calendar::localInstant(m_local.year, m_local.month + 1, 0));
    const int daysInMonth = lastDay.value_or(m_local).day;
    for (int day = 1 - offset; DayCell * cell : m_cells) {
        cell->setDay(day > 0 && day <= daysInMonth ? day : 0, day == m_local.day);
        ++day;
    }
}

bool ZunCalendar::isAllowed(int day) const
{
    // Asks about midnight, so the last day of a range is allowed too.
    return !m_limit || m_limit->withinLimit(Calendar::localInstant(m_local.year, m_local.month, day));
}

} // namespace zun
