/*
 * Joins a combo box to a ZunList and its model, which it fills from the tag at the moments when
 * the rows are needed: on being shown, before painting and before the popup opens. Events pass
 * through one filter first, which turns away those that a read-only box must not act on. The
 * choice is carried over a model reset by its number.
 */
#include "gui/list/ZunComboBox.h"

#include <QKeyEvent>
#include <QScreen>

namespace zun {

namespace {

constexpr int MOST_SHOWN_ROWS = 20;
constexpr int NARROWEST_TEXT = 30;

} // namespace

ZunComboBox::ZunComboBox(GuiComp& tag) : m_list(new ZunList(*new ZunListModel(tag, *this)))
{
    ZunListModel* rows = &m_list->rows();
    setModel(rows);
    setView(m_list);
    setMaxVisibleItems(MOST_SHOWN_ROWS);
    setFocusPolicy(Qt::StrongFocus);

    connect(rows, &ZunListModel::modelAboutToBeReset, this, [this] { m_choiceBeforeReset = currentIndex(); });
    // Connected after setModel(), so it runs after the combo box has handled the reset itself. A
    // number past the new end gives no choice: with 4 chosen and three rows left, the index
    // becomes -1. The model still counts as resetting here, so onChoice is not called.
    connect(rows, &ZunListModel::modelReset, this, [this] {
        setCurrentIndex(m_choiceBeforeReset);
        updateGeometry();
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this, rows] {
        if (!rows->isResetting())
            onChoice();
    });
}

void ZunComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (readOnly && isPopupShowing())
        hidePopup();
    update();
}

void ZunComboBox::showPopup()
{
    if (m_readOnly)
        return;
    // Comes before the popup opens, because Qt sizes the popup by the number of rows.
    m_list->rows().reread();
    m_list->parentWidget()->setMinimumWidth(std::clamp(m_minPopupWidth, 0, screen()->size().width()));
    QComboBox::showPopup();
}

// Qt would measure every row.
QSize ZunComboBox::sizeHint() const
{
    // The minimum already has room for a text of 30, so a sample width of 100 adds only 70.
    return minimumSizeHint() + QSize(std::max(m_list->sampleWidth() - NARROWEST_TEXT, 0), 0);
}

QSize ZunComboBox::minimumSizeHint() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, {NARROWEST_TEXT, fontMetrics().height() + 2}, this);
}

bool ZunComboBox::event(QEvent* event)
{
    if (refuses(*event)) {
        // An ignored event goes on to the parent, which can then scroll or handle the key.
        event->ignore();
        return false;
    }
    if (event->type() == QEvent::Show)
        m_list->rows().reread();
    else if (event->type() == QEvent::Paint)
        m_list->rows().catchUp();
    return QComboBox::event(event);
}

// A wheel that passes over a form is meant to scroll it.
bool ZunComboBox::refuses(const QEvent& event) const
{
    if (event.type() == QEvent::Wheel)
        return m_readOnly || !hasFocus();
    if (event.type() != QEvent::KeyPress || !m_readOnly)
        return false;
    // Tab and Backtab still pass, or the keyboard focus could not leave a read-only box.
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

void ZunComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    // The style needs the option filled in to tell the width of the text field, so the base call
    // comes first.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    option->currentText =
        fontMetrics().elidedText(ZunList::oneLine(option->currentText), Qt::ElideRight, field.width() - 2);
    if (m_readOnly) {
        option->state &= ~QStyle::State_MouseOver;
        option->palette.setColor(QPalette::Button, palette().color(QPalette::Disabled, QPalette::Button));
    }
}

} // namespace zun
