// The fixture for lists, combos and trees. The tag that its functions mean by default is named `l`.
#pragma once

#include "gui/GuiTest.h"
#include "gui/list/ZunList.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace zun::test {

class RowsTest : public GuiTest {
protected:
    ZunList* list(const QString& id = "l") const { return widget<ZunList>(id); }

    // The result is in viewport coordinates, as visualRect gives them, so it depends on how far
    // the list is scrolled.
    static QPoint pointOf(const ZunList* list, int row, int x = 100)
    {
        return {x, list->visualRect(list->rows().index(row)).center().y()};
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Item views take mouse events on their viewport, not on the list widget itself.
        click(list()->viewport(), pointOf(list(), row), Qt::LeftButton, modifiers);
    }

    QString shownRows(const QString& id = "l") const
    {
        QStringList texts;
        for (int row = 0; row < list(id)->rows().rowCount(); ++row)
            texts += list(id)->rows().rowAt(row).text;
        return texts.join('|');
    }

    // Sends the help event directly, without waiting for a hover. Whether it stays accepted
    // decides the result, because QToolTip::text() could still hold the tip of an earlier row.
    QString tipOfRow(int row)
    {
        QHelpEvent help(QEvent::ToolTip, pointOf(list(), row), list()->viewport()->mapToGlobal(pointOf(list(), row)));
        QApplication::sendEvent(list()->viewport(), &help);
        return help.isAccepted() ? QToolTip::text() : QString();
    }
};

} // namespace zun::test
