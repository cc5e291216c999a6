/*
 * Shows errors in a single dialog, made at the first error and refilled at each later one.
 * showError() sets the strings before it shows or raises the window, so an old message does not
 * flash up. The text joins message, stack trace and a line about the installation. OK merely hides
 * the dialog, which keeps it for the next error.
 */
#include "gui/dialog/ErrorDlg.h"

#include "Globals.h"
#include "gui/dialog/OutputFrame.h"
#include "gui/util/ML.h"
#include "platform/window/ButtonRow.h"
#include "platform/window/LongLines.h"
#include "platform/window/Theme.h"
#include "run/sys/SysDefs.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace zun {

namespace {

constexpr QSize DIALOG_SIZE{600, 300};

// Turns null by itself if the dialog is destroyed, and the next error then makes a new one.
QPointer<ErrorDlg> theDialog;

// What support staff need to know of the installation.
QString installationLine()
{
    using namespace SysDefs;
    QString line = QString("QT(%1), ZUN%2").arg(Globals::PLATFORM_VERSION, Globals::getZunVersion());
    // Each attribute is appended as a comma, its name, an equals sign and its value.
    for (const SysAttr* attribute : {&rootAttr(), &bootAttr(), &hostAttr(), &sslAttr(), &stageAttr()})
        line += ", " + attribute->getName() + '=' + attribute->toString();
    return line;
}

} // namespace

void ErrorDlg::showError(const QString& title, const QString& message, const QString& trace)
{
    if (!theDialog)
        theDialog = new ErrorDlg;
    theDialog->setStrings(title, message, trace);
    theDialog->isShown() ? theDialog->bringToFront() : theDialog->show();
}

void ErrorDlg::bringToTop()
{
    // Before the first error there is nothing to raise.
    if (theDialog)
        theDialog->bringToFront();
}

ErrorDlg::ErrorDlg() : m_text(new QPlainTextEdit)
{
    // The Output window exists only once its frame has been created; an error before that gets a
    // dialog without an owner. As this is the constructor, later errors do not show Output again.
    if (OutputFrame* output = OutputFrame::get())
        setOwner(&output->show());

    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Text, Theme::mix(Theme::DANGER, Qt::black, 0.12));
    m_text->setPalette(colours);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->document()->setDocumentMargin(12);

    auto* buttons = new ButtonRow;
    QPushButton* ok = buttons->addButton(ML::get("OK"));
    Theme::emphasise(*ok);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    setContent(buttons->below(m_text));
    setDefaultButton(ok);
    requestFocus(*ok);
    setModal(true);
    resize(DIALOG_SIZE);
    centreOver();
}

void ErrorDlg::setStrings(const QString& title, const QString& message, const QString& trace)
{
    setTitle(title);
    // No line break is added behind the trace, so the closing dashes start a new line only if the
    // trace ends with one.
    const QString text =
        message + "\n--------STACK TRACE--------\n" + trace + "---------------------------\n" + installationLine();
    m_text->setPlainText(withLongLinesBroken(text));
}

} // namespace zun
