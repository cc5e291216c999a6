// Pages of the shapes that documentation takes, made up from a seed: API pages with data in scripts, manual pages with
// sheets of their own, long lists, a licence, tables, nested lists, book chapters, and a few others; and pages of the
// shapes and sizes of the largest that generators write: source listings, an index of links, a book's print page and
// an item with hundreds of implementations; and ordinary pages of the sizes just below those at which the HTML view's
// bounds act.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zun::htmlcorpus {

struct CorpusPage {
    QString name;                  // unique, and usable as a file name
    QString shape;                 // what kind of page it is
    std::function<QString()> make; // the page is made when asked for: some are large
};

// A few small pages of each shape, quick enough for every build of the tests; or the whole corpus, whose largest page
// has 20 MB. The same seed makes the same pages.
enum class CorpusSize { Sample, Whole };
QList<CorpusPage> makeCorpus(CorpusSize size, quint32 seed = 1);

// A small page without style whose elements nest at random, well formed or not: lists in items and items outside
// lists, paragraphs, tables and bodies in items, headings and small print around anything.
QString mixedPage(quint32 seed);

// A module's page as pydoc writes it, of about this many characters: sections and classes in tables inside tables,
// headings in coloured cells, and docstrings whose lines are held together by non-breaking spaces and broken by <br>.
QString pydocPage(quint32 seed, qsizetype size);

// Prose in large letters, this many paragraphs of it, in one table cell or outside tables.
QString tallPage(quint32 seed, int paragraphs, bool inCell);

} // namespace zun::htmlcorpus
