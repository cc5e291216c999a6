/*
 * Runs the one editing dialog: it copies a field's text into an editor and, on OK, writes it back
 * and fires the field's event. showFor() first commits a field still being edited, then edit()
 * fills the plain or the masked editor. OK and commit() end in finish(true), Cancel in
 * finish(false). m_pending holds the field being edited and is null in between.
 */
#include "gui/dialog/TextDialog.h"

#include "gui/tags/TagRoles.h"
#include "gui/text/TextWidgets.h"
#include "gui/util/ML.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zun {

namespace {

constexpr QRect DIALOG_BOUNDS{100, 50, 500, 200};
constexpr int PICTURE_SIZE = 14;
constexpr int PICTURE_DENSITY = 3;
constexpr int TEXT_MARGIN = 8;

QPointer<TextDialog> theDialog;

QPixmap pictureOf(Glyph glyph, const QColor& colour)
{
    QPixmap picture(QSize(PICTURE_SIZE, PICTURE_SIZE) * PICTURE_DENSITY);
    // The pixmap has 42 by 42 pixels, but with this ratio the painter still works in 14 by 14
    // units. It has to be set before the painter starts.
    picture.setDevicePixelRatio(PICTURE_DENSITY);
    // A new pixmap has undefined contents until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawGlyph(painter, glyph, {0, 0, PICTURE_SIZE, PICTURE_SIZE}, glyph == Glyph::Cross ? 8 : 11, colour);
    return picture;
}

} // namespace

void TextDialog::showFor(GuiComp& field)
{
    // Holds on to the field while commit() runs the event method of the earlier one.
    const Ref<GuiComp> held(&field);
    if (!theDialog)
        theDialog = new TextDialog;
    // If that event method throws, the new field is not opened.
    if (theDialog->m_pending)
        commit();
    theDialog->edit(field);
}

void TextDialog::commit()
{
    if (theDialog)
        theDialog->finish(true);
}

TextDialog::TextDialog() : m_area(new QPlainTextEdit), m_maskedLine(new QLineEdit)
{
    m_area->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the buttons and is not typed into the text.
    m_area->setTabChangesFocus(true);
    m_area->document()->setDocumentMargin(TEXT_MARGIN);
    m_maskedLine->setEchoMode(QLineEdit::Password);
    m_maskedLine->setFrame(false);
    m_maskedLine->setAlignment(Qt::AlignTop);
    m_maskedLine->setTextMargins(QMargins() + TEXT_MARGIN);
    // A line edit keeps a fixed height by default; with the area's policy it fills the same room.
    m_maskedLine->setSizePolicy(m_area->sizePolicy());

    auto* editors = new QWidget;
    auto* column = new QVBoxLayout(editors);
    column->setContentsMargins({});
    column->addWidget(m_area);
    column->addWidget(m_maskedLine);

    auto* buttons = new ButtonRow;
    QPushButton* ok = buttons->addButton(ML::get("OK"));
    QPushButton* cancel = buttons->addButton(ML::get("Cancel"));
    Theme::emphasise(*ok);
    ok->setIcon(pictureOf(Glyph::Tick, Theme::SURFACE));
    cancel->setIcon(pictureOf(Glyph::Cross, Theme::MUTED_TEXT));
    // A click has no caller that could catch what the event method throws, so it runs guarded.
    // Cancel fires no event and needs no guard.
    connect(ok, &QPushButton::clicked, this, [this] { Gui::guarded(m_pending.get(), commit); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });

    setContent(buttons->below(editors));
    setIcon(pictureOf(Glyph::Pencil, Theme::MUTED_TEXT));
    setClosable(false);
    setResizable(false);
}

void TextDialog::edit(GuiComp& field)
{
    const TextRole& text = *field.as<TextRole>();
    m_pending = &field;
    m_area->setVisible(!text.isPassword());
    m_maskedLine->setVisible(text.isPassword());
    // A password goes into the masked line only. The other editor is empty, since finish() clears
    // both.
    if (text.isPassword())
        m_maskedLine->setText(text.getText());
    else
        m_area->setPlainText(text.getText());
    m_area->moveCursor(QTextCursor::End);
    setGeometry(DIALOG_BOUNDS);
    setOwner(containing(field.getComp())); // or a click on the field's window would bury the dialog
    requestFocus(text.isPassword() ? static_cast<QWidget&>(*m_maskedLine) : *m_area);
    show();
}

// All is put away before the event, whose method may open the dialog again.
void TextDialog::finish(bool withCommit)
{
    // From here on nothing is pending, so a dialog opened by the event method does not commit this
    // field a second time.
    const Ref<GuiComp> field = std::exchange(m_pending, nullptr);
    // isHidden() tells which editor edit() switched off, even when the dialog itself is not
    // visible; isVisible() would be false for both then. The text must be read before the editors
    // are cleared.
    const QString text = m_area->isHidden() ? m_maskedLine->text() : plainTextOf(*m_area->document());
    m_area->clear();
    m_maskedLine->setText({}); // unlike clear(), this cannot be undone
    hide();
    // A commit with no pending field just closes the dialog.
    if (!withCommit || !field)
        return;
    // The text is set before the event, so that the event method finds the new one.
    field->as<TextRole>()->setText(text);
    field->fireEvent(Globals::IME);
}

} // namespace zun
