// The settings and the value of a numeric field.

#include "gui/field/ZunNumericField.h"

#include "gui/field/GlyphButton.h"
#include "gui/tags/numeric/GuiAbsNumeric.h"
#include "gui/tags/window/GuiFrame.h"
#include "misc/Format.h"
#include "misc/ScopedValue.h"
#include "platform/window/MessageBox.h"
#include "run/Util.h"

#include <QDateTime>

namespace zun {

namespace {

QString longDateText(double date)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date)).toString(u"ddd MMM d HH:mm:ss t yyyy");
}

} // namespace

void ZunNumericField::setType(Type type)
{
    // isEnabledTo() sees the button's own state even inside a disabled field. Passing it on keeps
    // that state, which commit() checks, while the glyph changes to suit the new type.
    m_rules.type = type;
    resetButton(m_button->isEnabledTo(this));
    workOutToolTip();
}

void ZunNumericField::setMinVal(double bound)
{
    m_rules.minVal = bound;
    workOutToolTip();
}

void ZunNumericField::setMaxVal(double bound)
{
    m_rules.maxVal = bound;
    workOutToolTip();
}

// The next commit would read the old text by the new pattern.
void ZunNumericField::setFormat(const std::optional<QString>& pattern)
{
    // The exchange stores the new pattern before the comparison, so rendering() already uses it.
    // An unchanged pattern leaves typed text alone.
    if (std::exchange(m_rules.format, pattern) != pattern && !m_isNull)
        setText(rendering());
    workOutToolTip();
}

void ZunNumericField::setDecimals(int decimals)
{
    m_rules.decimals = decimals;
    setNumber(m_number);
}

void ZunNumericField::setAuto(bool automatic)
{
    m_auto = automatic;
    placeButton();
}

void ZunNumericField::setToolTipText(const QString& text)
{
    m_toolTip = text;
    setToolTip(plainToolTip(text));
}

void ZunNumericField::setToolTipTextExplicit(std::optional<QString> text)
{
    m_explicitToolTip = std::move(text);
    workOutToolTip();
}

void ZunNumericField::setValue(const AbsNode& value)
{
    if (value.is<IntNode>() || value.is<RealNode>())
        setNumber(value.asNum());
    else if (const auto* date = value.as<DateNode>())
        setDateValue(date->getTime(), false);
    else if (value.is<StrNode>())
        parse(value.toString(), false);
    else if (value.isNull())
        setEmpty();
    else
        setText(value.toString());
}

Value ZunNumericField::getNodeValue() const
{
    // For an empty field of any type getDateNode() gives the null node.
    if (m_isNull || m_rules.type == DATE_TYPE)
        return getDateNode();
    if (m_rules.type == NUMBER_TYPE && m_rules.decimals > 0)
        return make<RealNode>(m_number);
    return IntNode::create(m_number);
}

Value ZunNumericField::getDateNode() const
{
    // setEmpty() leaves m_date as it was, so a stored date alone does not prove that the field has
    // a value.
    if (m_isNull || !m_date)
        return NullNode::self;
    return make<DateNode>(*m_date);
}

void ZunNumericField::workOutToolTip()
{
    setToolTipText(m_explicitToolTip ? *m_explicitToolTip : m_rules.getFieldToolTipText());
}

QString ZunNumericField::rendering() const
{
    return m_rules.type == DATE_TYPE && m_date ? formatDate(*m_date) : m_rules.formatNumber(m_number);
}

QString ZunNumericField::formatDate(double date) const
{
    return zun::formatDate(date, m_rules.datePattern());
}

std::optional<DateLimit> ZunNumericField::limit() const
{
    const Ref<GuiAbsNumeric> tag = m_tag.lock();
    return tag && tag->getLimit() ? std::optional(DateLimit(*tag->getLimit())) : std::nullopt;
}

// Not every pattern can be read back: "MMMM d, yyyy" gives no date at all, "dd/MM/yy" may give another century, and
// "hh:mm a" the morning for the afternoon.
void ZunNumericField::readBack()
{
    const QString shown = text();
    // True while the text is still what the field wrote for m_date. Text that differs is taken as
    // typed and goes to parse().
    const bool showsOwnDate = m_rules.type == DATE_TYPE && !m_isNull && m_date && shown == rendering();
    if (!showsOwnDate || std::isnan(getPureDateVal(*m_date)))
        return parse(shown, true);
    const std::optional<double> read = parseDate(shown, m_rules.datePattern());
    // Reading back may drop a time that the pattern hides: 5 March 14:30 under "dd/MM/yyyy"
    // becomes midnight of the same day, which renders alike. If "dd/MM/yy" turned 2024 into 1924,
    // the days would differ and m_date would stay.
    const bool isFaithful = read && getPureDateVal(*read) == getPureDateVal(*m_date) && formatDate(*read) == shown;
    setDateValue(isFaithful ? read : m_date, true);
}

// The flag concerns only dates and their limit. Numbers and times go through holdInBounds()
// whatever it says.
void ZunNumericField::parse(const QString& text, bool validate)
{
    if (text.isEmpty()) {
        setEmpty();
    } else if (m_rules.type == DATE_TYPE) {
        setDateValue(parseDate(text, m_rules.datePattern()), validate);
        if (m_isNull && ownsFocus())
            passFocusOn();
    } else if (const std::optional<double> number = readNumberOrTime(text)) {
        holdInBounds(*number);
    } else {
        setEmpty();
        warn("Invalid time (reset to empty); expected format: hh:mm:ss");
        passFocusOn();
    }
}

std::optional<double> ZunNumericField::readNumberOrTime(const QString& text) const
{
    if (m_rules.type == TIME_TYPE)
        return NumberRules::parseTime(text);
    // Only text that equals the field's own rendering is known to carry the affixes of the format.
    // Typed text goes to parseNum() as it stands.
    return m_rules.parseNum(text == rendering() ? m_rules.withoutAffixes(text) : text);
}

void ZunNumericField::holdInBounds(double value)
{
    const NumberRules::Bounded bounded = m_rules.enforceDefMinMax(value);
    // Stored before the warning opens, so the text behind the box is already the corrected one.
    setNumber(bounded.value);
    if (bounded.warning.isEmpty())
        return;
    warn(bounded.warning);
    if (m_cellEdit)
        return;
    // A default beyond the maximum warns at every commit, and the user would never get out of the field.
    if (m_rules.enforceDefMinMax(readNumberOrTime(text()).value_or(m_number)).warning.isEmpty()) {
        InnerWindow::requestFocus(*this);
        if (m_focus.isEditing())
            selectAll();
    }
}

void ZunNumericField::setNumber(double value)
{
    m_number = Util::roundNum(value, m_rules.decimals);
    m_isNull = false;
    // setText() clears isModified() and does not emit textEdited, so a number set from code
    // neither counts as typed nor turns the button into a tick.
    setText(m_rules.formatNumber(m_number));
}

void ZunNumericField::setDateValue(std::optional<double> date, bool validate)
{
    m_date = date;
    m_isNull = !date;
    // The date is stored and shown before the limit is checked: one outside it brings a warning
    // but stays in the field.
    setText(date ? formatDate(*date) : QString());
    if (const auto allowed = date && validate ? limit() : std::nullopt; allowed && !allowed->withinLimit(*date))
        warn("Date value '" + longDateText(*date) + "' not validated by its 'limit' property!");
}

void ZunNumericField::setEmpty()
{
    // Only the flag and the text change. m_number and m_date keep their last values, so a reader
    // that must know whether there is a value has to ask m_isNull.
    m_isNull = true;
    setText({});
}

// The box takes the focus, and a listener to that may end up here again.
void ZunNumericField::warn(const QString& message)
{
    // A warning that comes while another is open is dropped, not queued.
    if (m_warning)
        return;
    const ScopedValue warning(m_warning, true);
    // leave() returns at once while this is set, so losing the focus to the box does not start a
    // commit.
    const ScopedValue noCommit(m_ignoreFocusLost, true);
    MessageBox::open({.title = "Warning", .text = message, .kind = MessageKind::Warning, .owner = rootWindow()});
}

QWidget* ZunNumericField::rootWindow() const
{
    InnerWindow* own = InnerWindow::containing(this);
    return own ? own : GuiFrame::getLastFrame();
}

} // namespace zun
