// What the HTML view shows of a page, the list numbers that it draws itself included, against what Qt shows of the
// page as it stands once its title is out, its first style element has been merged with the defaults, and its
// pictures and links are made ready. Both are laid out at the same width and drawn; the pictures
// of neither are loaded.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

class QAbstractScrollArea;
class QTextBrowser;

namespace zun {
class ZunUrlArea;
}

namespace zun::htmlcorpus {

constexpr int PAGE_WIDTH = 800;

struct Comparison {
    QSizeF viewSize; // of the laid out page
    QSizeF qtSize;
    int firstDifferentRow = -1; // of pixels, or -1 where they all agree
    QString viewTextThere;      // of the paragraph at that row
    QString qtTextThere;
    qsizetype firstDifferentCharacter = -1; // of the plain text shown, or -1
    QString viewTextAround;                 // that character
    QString qtTextAround;
    qsizetype viewTextLength = 0;
    qsizetype qtTextLength = 0;
    bool valueIsText = true; // the view's `value` is the text that Qt shows

    bool identical() const { return firstDifferentRow < 0 && firstDifferentCharacter < 0 && valueIsText; }
    // One line that says what differs.
    QString describe() const;
};

// When they differ and `dumpTo` is given, Qt's own account of both documents is written to `dumpTo` + ".view.html" and
// + ".qt.html", for comparing with a tool for texts.
Comparison compareWithQt(const QString& page, int width = PAGE_WIDTH, const QString& dumpTo = {});

// What the view is compared with: Qt's showing of the page once its title is out, its first style element has been
// merged with the defaults and its pictures and links are made ready, in the view's font and margin, laid out.
std::unique_ptr<QTextBrowser> shownByQt(const QString& page, int width = PAGE_WIDTH);

// Scroll areas of that width for their page, without frame or scroll bars, shown.
void giveWidth(QAbstractScrollArea& area, int width = PAGE_WIDTH);

// How long each takes, in seconds, to show the page until its layout is done, in widgets given their width.
double secondsToShow(ZunUrlArea& view, const QString& page);
double secondsToShow(QTextBrowser& browser, const QString& page);

// The middle of the values, the upper of the two middle ones when they are even in number; 0 for none.
double median(QList<double> values);

} // namespace zun::htmlcorpus
