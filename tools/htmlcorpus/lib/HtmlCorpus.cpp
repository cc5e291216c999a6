/*
 * Writes HTML pages out of pseudo-random words, from a single small fragment up to pages of
 * millions of characters, in the shapes of API references, manuals, lists, licences, tables,
 * books, mail threads and module documentation. makeCorpus() only lists such pages: it keeps a
 * name, a shape and a function for each, and the text is written when that function is called. The
 * function starts a fresh Writer and hands it by reference to a page function and its helpers, so
 * that they all draw from one sequence. A page is therefore fixed by its seed and by the order of
 * the draws, and a draw added or taken away changes what follows it. mixedPage(), pydocPage() and
 * tallPage() take a seed themselves and start their own Writer.
 */
#include "HtmlCorpus.h"

#include <QRandomGenerator>
#include <QStringList>

#include <string_view>

namespace zun::htmlcorpus {

namespace {

// Of the tall pages in a cell and outside tables, which the view only just wraps.
constexpr int TALL_CELL_PARAGRAPHS = 15'500;
// Both counts belong to tallPage() as it stands, with two sentences to a paragraph in letters of
// 60 pixels. A change to the words, to the length of a sentence, to the letters or to the seed
// moves the height of the pages, and the counts then have to be found anew.
constexpr int TALL_PARAGRAPHS = 15'800;

// word() draws an index into this list, so adding, removing or moving a word changes nearly all
// pages. The code relies on words that are not empty, since their first letter is made a capital
// by its index, and that hold no hyphen or space: labelledNotes() cuts its names at the first
// hyphen. They go into the markup unescaped.
const QStringList WORDS = {
    "the",       "of",        "software", "licence",  "and",    "to",        "any",     "work",    "in",
    "provided",  "without",   "warranty", "terms",    "a",      "copy",      "this",    "that",    "is",
    "returns",   "iterator",  "value",    "element",  "slice",  "option",    "may",     "shall",   "be",
    "used",      "for",       "by",       "with",     "each",   "item",      "where",   "type",    "trait",
    "function",  "reference", "mutable",  "borrowed", "string", "character", "buffer",  "reader",  "writer",
    "condition", "notice",    "source",   "form",     "binary", "derived",   "file",    "section", "manual",
    "option",    "argument",  "command",  "default",  "exit",   "status",    "process", "signal",  "user",
};

// The one source of chance while a page is written. Page functions and helpers take it by
// reference; a copy would go on from the same state and repeat the numbers that the caller draws
// next.
class Writer {
public:
    // The generator starts from this number alone, so that the same seed gives the same sequence
    // of draws.
    explicit Writer(quint32 seed) : m_random(seed) {}

    // Both ends are possible. bounded() leaves out its limit, hence the one that is added: for
    // between(1, 6) it yields 0 to 5, and adding `low` makes that 1 to 6. The caller sees to it
    // that `high` is not below `low`, which matters where `high` is a count less one.
    int between(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }
    // The number drawn lies between 1 and 100, so 0 percent never holds and 100 always does. One
    // draw is used up whatever the answer is.
    bool chance(int percent) { return between(1, 100) <= percent; }
    QString word() { return WORDS[between(0, int(WORDS.size()) - 1)]; }

    QString words(int count)
    {
        // A count of zero gives an empty text and draws nothing. No space is put at either end;
        // callers write their own around the words.
        QStringList taken;
        for (int i = 0; i < count; ++i)
            taken += word();
        return taken.join(u' ');
    }

    // A sentence with now and then a word in bold, in italics, as code or as a link.
    QString sentence(int low, int high)
    {
        // The first word stands outside the loop because it has to remain plain: with a tag in
        // front of it, its first character would no longer be the letter to make a capital.
        QString text = words(1);
        text[0] = text[0].toUpper();
        // The first word counts, so the loop adds one word fewer than was drawn: 6 means five
        // rounds. The ampersand comes on top of its round's word, and the link draws one word more
        // for its address.
        for (int count = between(low, high); count > 1; --count) {
            // Five of the forty numbers decorate the word, which is one word in eight on average.
            // The number and the word are both drawn before the choice, so that the plain and the
            // decorated word use up the same two draws, the link excepted.
            const int roll = between(1, 40);
            const QString next = word();
            if (roll == 1)
                text += " <b>" + next + "</b>";
            else if (roll == 2)
                text += " <i>" + next + "</i>";
            else if (roll == 3)
                text += " <code>" + next + "()</code>";
            else if (roll == 4)
                text += QString(" <a href=\"%1.html#%2\">%2</a>").arg(word(), next);
            else if (roll == 5)
                text += " &amp; " + next;
            else
                text += ' ' + next;
        }
        return text + '.';
    }

    QString paragraph(int sentences)
    {
        // The space after each full stop is what bookBlock() looks for when it breaks a paragraph
        // into lines, so the two have to change together.
        QStringList text;
        for (int i = 0; i < sentences; ++i)
            text += sentence(6, 20);
        return text.join(u' ');
    }

    // The limit itself is left out, so the largest value is ffffff. Zeros in front keep six digits
    // for small numbers: 0x1a2b becomes #001a2b.
    QString colour() { return QString("#%1").arg(m_random.bounded(0x1000000u), 6, 16, QChar('0')); }

private:
    // Every draw moves it on, which is why no method above is const and why the order of their
    // calls is part of what a page is.
    QRandomGenerator m_random;
};

QString head(const QString& title, const QString& style)
{
    // A null style, which callers get by passing {}, leaves out the style element altogether; an
    // empty one that is not null would still write the element. The body is left for the caller to
    // open, since some pages give it a class or colours.
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" + title + "</title>\n"
           + (style.isNull() ? QString() : "<style>\n" + style + "</style>\n") + "</head>\n";
}

// What documentation generators put in a script for the page's code: markup in JSON strings, in which a `<pre><code>`
// is never closed.
QString scriptData(Writer& writer, int entries)
{
    // Within an entry the divisions are balanced, while the pre and the code element stay open.
    // Counted as mere tags, an entry thus leaves two elements open, and 400 entries leave 800. The
    // name fills three places of the entry.
    QString data;
    for (int i = 0; i < entries; ++i) {
        const QString name = writer.word();
        data += QString(R"("%1<'_, T>":"<h3>Notable traits for <code>%1</code></h3><pre><code><div class=\"where\">)"
                        R"(impl %2 for %1<div class=\"where\">where T: %3</div></div><div>type Item = &amp;T;</div>",)")
                    .arg(name, writer.word(), writer.word());
        data += '\n';
    }
    // Each entry ends with a comma, so a last member without one has to follow for the object to
    // be well formed. It also stands there when there are no entries.
    return "{" + data + "\"end\":\"\"}";
}

QString smallestApiShape(Writer&)
{
    // The Writer is taken only for the signature that makeCorpus() stores; nothing is drawn, so
    // the page is the same for every seed. Each of the 30 repeats closes its three divisions but
    // neither its pre nor its code element. The fragment has no head and no body tag, unlike the
    // pages that start with head().
    return "<div><div><p>Visible text</p><script type=\"text/json\">"
           + QString("<pre><code><div>impl Trait<div>where</div></div><div>type Item</div>").repeated(30)
           + "</script></div></div>";
}

// A page of an API reference: a sidebar, a declaration, methods with their documentation, implementors, and data for
// the page's scripts inside the elements that are still open.
QString apiPage(Writer& writer, int depth, int entries, int methods)
{
    // One name serves for the title, the headings, the declaration and the implementors, so it is
    // drawn once and kept.
    const QString name = writer.word();
    const QString style = "body { margin: 0; font-family: sans-serif }\n.docblock { margin-left: 24px }\n"
                          "pre.rust { background-color: #f5f5f5; padding: 14px }\nh4.code-header { font-size: 16px }\n"
                          ".sidebar { font-size: 14px }\n.stab { background: #fff5d6 }\n";
    QString html = head("Trait " + name + " in std::" + writer.word(), style)
                   + "<body class=\"rustdoc trait\"><nav class=\"sidebar\"><h2><a href=\"#\">" + name
                   + "</a></h2><ul class=\"block\">";
    // These links and the sections further down are numbered by the same count from 0, so that the
    // link to m0 finds the section of m0. Both loops have to keep the same limit.
    for (int i = 0; i < methods; ++i)
        html += QString("<li><a href=\"#method.m%1\">m%1</a></li>").arg(i);
    html += "</ul></nav>\n<main>";
    // These divisions stay open around all that follows, the script data included. A loop over the
    // same depth closes them at the end, after the section that was opened inside them, so that
    // the tags nest properly.
    for (int level = 0; level < depth; ++level)
        html += QString("<div class=\"level%1\">").arg(level);
    html += "<section id=\"main-content\" class=\"content\"><h1>Trait <a class=\"trait\" href=\"#\">" + name
            + "</a></h1>\n<pre class=\"rust item-decl\"><code>pub trait " + name + " {\n    type Item;\n    fn "
            + writer.word() + "(&amp;mut self) -&gt; Option&lt;Self::Item&gt;;\n}</code></pre>\n"
            + "<details class=\"toggle top-doc\" open><summary class=\"hideme\"><span>Expand description</span>"
              "</summary><div class=\"docblock\"><p>"
            + writer.paragraph(3) + "</p></div></details>\n<h2 id=\"required-methods\">Required Methods</h2>";
    for (int i = 0; i < methods; ++i) {
        // The number goes in through a call of its own, since the form of arg() that takes several
        // values takes only texts. That call fills both places of %1, and the texts then fill %2
        // to %4 in one pass.
        html += QString("<section id=\"method.m%1\" class=\"method\"><h4 class=\"code-header\">fn m%1(&amp;self, "
                        "%2: usize) -&gt; %3</h4></section><div class=\"docblock\"><p>%4</p>")
                    .arg(i)
                    .arg(writer.word(), writer.word(), writer.paragraph(writer.between(1, 3)));
        if (writer.chance(40))
            html += "<pre class=\"rust\"><code>let x = " + writer.word() + "(" + writer.word() + ");\nassert!(x.is_"
                    + writer.word() + "());</code></pre>";
        html += "</div>\n";
    }
    html += "<h2 id=\"implementors\">Implementors</h2><div id=\"implementors-list\">";
    // The limit is drawn anew before each round, so that every check uses up a number. No limit is
    // below 3 or above 12, so there are between three and twelve implementors.
    for (int i = 0; i < writer.between(3, 12); ++i)
        html += "<section class=\"impl\"><h3 class=\"code-header\">impl " + name + " for " + writer.word()
                + "</h3></section>";
    // The data has to be written before the section and the divisions are closed: that it lies
    // inside open elements is what sets this shape apart from a script at the end of a body.
    html += "</div><script type=\"text/json\" id=\"notable-traits-data\">" + scriptData(writer, entries)
            + "</script></section>";
    for (int level = 0; level < depth; ++level)
        html += "</div>";
    return html + "</main></body></html>";
}

// A manual page whose own sheet holds about this many declarations, many of them for the classes that it uses. Some
// keep the rules for the screen and for print apart.
QString manualPage(Writer& writer, int declarations, bool byMedium = false)
{
    static const QStringList properties = {"margin-left", "margin-top",  "margin-bottom", "font-size",       "color",
                                           "text-indent", "font-weight", "font-style",    "background-color"};
    // Each kind of value costs exactly one draw, so the property that was picked does not shift
    // the draws after it. Lengths are whole pixels and not negative: 10 to 24 for letters, 0 to 40
    // for the rest.
    const auto valueOf = [&writer](const QString& property) {
        if (property == u"color" || property == u"background-color")
            return writer.colour();
        if (property == u"font-weight")
            return QString(writer.chance(50) ? "bold" : "normal");
        if (property == u"font-style")
            return QString(writer.chance(50) ? "italic" : "normal");
        if (property == u"font-size")
            return QString("%1px").arg(writer.between(10, 24));
        return QString("%1px").arg(writer.between(0, 40));
    };
    // There are at least eight classes however small the sheet is; 250 declarations make 83
    // classes and 2,000 make 666. The blocks below draw their classes from the same range.
    const int classes = std::max(8, declarations / 3);
    QString style = "body { font-family: serif; margin: 0 }\nh1.title { font-size: 28px; text-align: center }\n"
                    "div.sectbody { margin-left: 48px }\n";
    // The count is a rough one. It starts with an allowance for the rules written above, and the
    // rules appended at the end are not counted at all.
    int written = 4;
    // The remainder takes the numbers round again once each class has had a rule, so that later
    // rules add to or override earlier ones of the same class. With 83 classes, rule 83 is for c0
    // again.
    for (int number = 0; written < declarations; ++number) {
        QString rule = QString(".c%1").arg(number % classes);
        if (writer.chance(20))
            rule = QString("p.c%1, dd.c%1").arg(number % classes);
        rule += " {";
        // The second condition ends a rule early when the sheet is full. The outer loop has just
        // made sure that there is room for one declaration, so no rule is left empty.
        for (int count = writer.between(1, 4); count > 0 && written < declarations; --count, ++written) {
            const QString property = properties[writer.between(0, int(properties.size()) - 1)];
            rule += ' ' + property + ": " + valueOf(property) + ';';
        }
        style += rule + " }\n";
    }
    // The rules that matter most come last, as they do in sheets that grow.
    const QString last = "h2.section { font-size: 20px; margin-left: 0 }\ndiv.contents h2 { font-size: 22px }\n"
                         "pre.example { margin-left: 32px; background-color: #eeeeee }\n";
    // The rules for the screen are the same in both forms; in a group of their own they are joined
    // by one for bold terms. The group for print sets a size for the body and a background that
    // must not show on a screen, so a reader of the sheet that ignores the medium gets a visibly
    // different page.
    if (byMedium)
        style += "@media screen {\n" + last
                 + "dt b { color: #800000 }\n}\n@media print {\nbody { font-size: 10pt }\n"
                   "pre.example { background-color: #ffffff }\n}\n";
    else
        style += last;

    const QString name = writer.word();
    QString html = head(name + "(1) manual page", style) + "<body><h1 class=\"title\">" + name.toUpper()
                   + "(1)</h1>\n<div class=\"contents\"><h2>Contents</h2><ul>";
    // Drawn once and kept, because the contents and the sections are written by two loops that
    // have to agree for the links to find their targets.
    const int sections = writer.between(5, 12);
    for (int i = 0; i < sections; ++i)
        html += QString("<li><a href=\"#s%1\">Section %1</a></li>").arg(i);
    html += "</ul></div>\n";
    for (int i = 0; i < sections; ++i) {
        html += QString("<h2 class=\"section\" id=\"s%1\">%2</h2><div class=\"sectbody\">")
                    .arg(i)
                    .arg(writer.words(2).toUpper());
        for (int block = writer.between(2, 6); block > 0; --block) {
            // The class is drawn before the kind of block, so a pre element uses up that draw too
            // although it does not carry the class. In a definition list one class serves for all
            // the descriptions.
            const QString cls = QString("c%1").arg(writer.between(0, classes - 1));
            // Half of the blocks are paragraphs: 1 makes a definition list, 2 an example, and both
            // 3 and 4 a paragraph.
            const int roll = writer.between(1, 4);
            if (roll == 1) {
                html += "<dl>";
                for (int term = writer.between(2, 5); term > 0; --term)
                    html += "<dt><b>--" + writer.word() + "</b></dt><dd class=\"" + cls + "\">" + writer.paragraph(1)
                            + "</dd>";
                html += "</dl>";
            } else if (roll == 2) {
                html += "<pre class=\"example\">$ " + writer.word() + " --" + writer.word() + " " + writer.word() + "\n"
                        + writer.words(6) + "</pre>";
            } else {
                html += "<p class=\"" + cls + "\">" + writer.paragraph(writer.between(1, 4)) + "</p>";
            }
        }
        html += "</div>\n";
    }
    return html + "</body></html>";
}

QString listPage(Writer& writer, int items, bool numbered, bool paragraphs)
{
    // The list numbers its own items, so the numbers do not appear in the text. In the form with
    // paragraphs each item holds a paragraph of its own, whose margins then take part in the
    // layout of the list.
    const QString tag = numbered ? "ol" : "ul";
    QString html = head("A list of " + QString::number(items), {}) + "<body><h1>" + writer.words(3) + "</h1><p>"
                   + writer.paragraph(2) + "</p>\n<" + tag + ">";
    for (int i = 0; i < items; ++i) {
        const QString text = writer.sentence(3, 14);
        html += paragraphs ? "<li><p>" + text + "</p></li>\n" : "<li>" + text + "</li>\n";
    }
    return html + "</" + tag + "><p>" + writer.paragraph(1) + "</p></body></html>";
}

// Paragraphs and lists, sections and clauses, until it holds this many characters. Long paragraphs, short ones, or
// mostly clauses of a line each.
enum class Licence { Long, Terse, Clauses };

QString licencePage(Writer& writer, qsizetype size, Licence kind)
{
    // The most sentences in a paragraph outside a list. The items of a list derive theirs from it
    // too: up to three for long paragraphs and one for terse ones, while clauses use single
    // sentences of their own.
    const int longest = kind == Licence::Long ? 12 : 2;
    const int lists = kind == Licence::Clauses ? 5 : 2; // of six blocks
    QString html = head("Licence", {}) + "<body><h1>TERMS AND CONDITIONS</h1>\n";
    // The room is taken at once, as the largest of these pages run to millions of characters and
    // would otherwise be copied again and again while they grow. The extra covers what the last
    // section adds beyond the size.
    html.reserve(size + 10'000);
    // The size is looked at only between sections, so a page ends with a whole section and is
    // somewhat longer than asked for.
    for (int section = 1; html.size() < size; ++section) {
        html += QString("<h2>%1. %2</h2>\n").arg(section).arg(writer.words(3));
        for (int block = writer.between(2, 6); block > 0; --block) {
            const int roll = writer.between(1, 6);
            // An odd number up to the limit makes a numbered list, an even one a list with
            // bullets, and the rest paragraphs. For clauses 1, 3 and 5 are numbered, 2 and 4 have
            // bullets and 6 is a paragraph; otherwise 1 is numbered, 2 has bullets and 3 to 6 are
            // paragraphs.
            if (roll <= lists && roll % 2) {
                html += "<ol>";
                for (int item = writer.between(3, 12); item > 0; --item)
                    html += "<li>"
                            + (kind == Licence::Clauses ? writer.sentence(3, 14)
                                                        : writer.paragraph(writer.between(1, longest > 2 ? 3 : 1)))
                            + "</li>\n";
                html += "</ol>\n";
            } else if (roll <= lists) {
                html += "<ul>";
                for (int item = writer.between(2, 8); item > 0; --item)
                    html += "<li>" + (kind == Licence::Clauses ? writer.sentence(3, 14) : writer.sentence(8, 30))
                            + "</li>\n";
                html += "</ul>\n";
            } else {
                html += "<p>" + writer.paragraph(writer.between(1, longest)) + "</p>\n";
            }
        }
    }
    return html + "</body></html>";
}

QString tablePage(Writer& writer, int rows, int columns)
{
    QString html = head("Table", {}) + "<body><h2>" + writer.words(4)
                   + "</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>";
    // The header gives one cell to each column, which sets the width that the rows below keep to
    // with their spans.
    for (int column = 0; column < columns; ++column)
        html += "<th>" + writer.word() + "</th>";
    html += "</tr>\n";
    for (int row = 0; row < rows; ++row) {
        html += "<tr>";
        for (int column = 0; column < columns; ++column) {
            // A wide cell is possible only where another column follows, so that a row never
            // reaches past the header. Of five columns the fourth may span two, the fifth may not.
            // In the last column the first condition fails, and no number is drawn for a span.
            if (column + 1 < columns && writer.chance(5)) {
                html += "<td colspan=\"2\">" + writer.words(writer.between(1, 6)) + "</td>";
                // The wide cell has filled this column as well; without the step the row would
                // come out one cell too long.
                ++column;
            } else if (writer.chance(30)) {
                html += QString("<td align=\"right\">%1</td>").arg(writer.between(0, 99999));
            } else {
                html += "<td>" + writer.words(writer.between(1, 5)) + "</td>";
            }
        }
        html += "</tr>\n";
    }
    return html + "</table></body></html>";
}

QString nestedList(Writer& writer, int depth, int breadth)
{
    // The depth counts down towards the innermost level, so neighbouring levels alternate between
    // the two kinds. A list of depth 4 has bullets, and those directly inside it are numbered.
    const QString tag = depth % 2 ? "ol" : "ul";
    QString html = '<' + tag + '>';
    for (int i = 0; i < breadth; ++i) {
        html += "<li>" + writer.sentence(2, 8);
        // At depth 1 the recursion ends without a draw. With a breadth of 4 and a depth of 4 there
        // are at most 4 + 16 + 64 + 256 = 340 items; as a fifth of the items hold no inner list,
        // there are usually fewer. The inner list has to come before the end of its item.
        if (depth > 1 && writer.chance(80))
            html += nestedList(writer, depth - 1, breadth);
        html += "</li>\n";
    }
    return html + "</" + tag + '>';
}

QString nestedListPage(Writer& writer, int depth, int breadth)
{
    // The outermost list is the whole body apart from the heading, so the number of items depends
    // only on the depth, the breadth and chance.
    return head("Contents", {}) + "<body><h1>Contents</h1>" + nestedList(writer, depth, breadth) + "</body></html>";
}

// A chapter of a book made into one file: its sheets inlined into one style element, many small classes.
QString chapterPage(Writer& writer, qsizetype sheet, qsizetype size)
{
    static const QStringList declarations = {"display: block",
                                             "font-size: 1em",
                                             "line-height: 1.2",
                                             "margin: 0 5pt",
                                             "text-indent: 1.5em",
                                             "font-style: italic",
                                             "font-weight: bold",
                                             "text-align: justify",
                                             "margin-top: 1em",
                                             "margin-bottom: 0.5em",
                                             "page-break-before: always",
                                             "font-size: 0.83333em",
                                             "text-align: center",
                                             "font-variant: small-caps",
                                             "vertical-align: super",
                                             "padding-left: 2em",
                                             "color: #333333",
                                             "border-bottom: 1px solid #999",
                                             "white-space: pre-wrap",
                                             "font-family: \"Georgia\", serif"};
    QString style = "/* Stylesheets of the book, inlined. */\n@page { margin: 5pt }\n";
    int classes = 0;
    // The sheet is filled up to its size first, and the number of its classes is known only
    // afterwards. The size has to exceed the two lines that it starts with, since the body needs
    // at least one class to choose from.
    while (style.size() < sheet) {
        // The count is raised while the name is made, so the class of this rule is the count less
        // one in the lines below. The second kind of selector is tried only if the first was not
        // chosen, and so falls to about 8.5 percent of the rules.
        QString rule = QString(".calibre%1").arg(classes++);
        if (writer.chance(15))
            rule = QString("p.calibre%1, div.calibre%1").arg(classes - 1);
        else if (writer.chance(10))
            rule = QString(".chapter .calibre%1 span").arg(classes - 1);
        rule += " {\n";
        for (int count = writer.between(1, 5); count > 0; --count)
            rule += "    " + declarations[writer.between(0, int(declarations.size()) - 1)] + ";\n";
        style += rule + "}\n";
    }
    // It reads the final count of classes, hence its place after the loop, and picks one that the
    // sheet has a selector for. Each use is a draw.
    const auto some = [&]() { return QString("calibre%1").arg(writer.between(0, classes - 1)); };
    QString html = head("Chapter " + QString::number(writer.between(1, 30)), style) + "<body class=\"" + some()
                   + "\"><div class=\"chapter\"><h2 class=\"" + some() + "\">" + writer.words(3).toUpper() + "</h2>\n";
    // The head with its sheet is already part of the page and counts towards the size. For 51,000
    // characters with a sheet of 17,000, about 34,000 remain for the body. The note number rises
    // with each block, so quotations and headings leave gaps in the numbers that are shown.
    for (int note = 1; html.size() < size; ++note) {
        const int roll = writer.between(1, 12);
        if (roll == 1)
            html += "<blockquote class=\"" + some() + "\"><p class=\"" + some() + "\">" + writer.paragraph(2)
                    + "</p></blockquote>\n";
        else if (roll == 2)
            html += "<h3 class=\"" + some() + "\">" + writer.words(4) + "</h3>\n";
        else
            html += "<p class=\"" + some() + "\">" + writer.paragraph(writer.between(2, 7)) + " <span class=\"" + some()
                    + "\">" + writer.words(3) + "</span><a href=\"notes.html#n" + QString::number(note)
                    + "\"><sup class=\"" + some() + "\">" + QString::number(note) + "</sup></a></p>\n";
    }
    return html + "</div></body></html>";
}

// Documentation of a library, as its generator writes it: several style elements, definition lists, code, pictures
// and links of every kind.
QString libraryPage(Writer& writer, int styles, int entries)
{
    // The style in the head comes first; the numbered ones follow inside the body, one element for
    // each class. The page's rules are thus spread over several elements, in two different places.
    QString html = head(writer.words(3), "body { margin-left: 2em }\ndt { font-weight: bold }\n")
                   + "<body><div class=\"related\"><a href=\"index.html\">Index</a> | <a "
                     "href=\"https://example.org/doc/\">Web</a></div>\n";
    for (int i = 0; i < styles; ++i)
        html += QString("<style>.s%1 { margin-left: %2px; color: %3 }</style>")
                    .arg(i)
                    .arg(writer.between(0, 30))
                    .arg(writer.colour());
    html += "<h1>" + writer.words(2) + "</h1><p><img src=\"images/logo.png\" alt=\"logo\" width=\"60\" height=\"20\">"
            + writer.paragraph(2) + "</p>\n<dl>";
    for (int i = 0; i < entries; ++i) {
        // Without numbered styles there is no range to draw from, so the class is then s0, for
        // which the page has no rule. The running number in the id keeps the ids apart even when
        // names repeat.
        html += QString("<dt class=\"s%1\" id=\"f%2\"><code>%3(%4)</code></dt><dd><p>%5</p>")
                    .arg(styles ? writer.between(0, styles - 1) : 0)
                    .arg(i)
                    .arg(writer.word(), writer.word(), writer.paragraph(writer.between(1, 3)));
        if (writer.chance(30))
            html += "<pre>&gt;&gt;&gt; " + writer.word() + "(" + writer.word() + ")\n" + writer.words(3) + "</pre>";
        if (writer.chance(20))
            html += "<p>See <a href='" + writer.word() + ".html'>" + writer.word() + "</a> and <a href='"
                    + writer.word() + "/index.html#top'>the index</a>.</p>";
        html += "</dd>\n";
    }
    return html + "</dl></body></html>";
}

QString codeListing(Writer& writer, int lines)
{
    QString html = head("Source", "pre { font-family: monospace; font-size: 13px }") + "<body><pre>";
    for (int line = 1; line <= lines; ++line)
        html += QString("<span class=\"n\">%1</span>  %2 = %3(%4);\n")
                    .arg(line, 5)
                    .arg(writer.word(), writer.word(), writer.words(writer.between(1, 4)));
    return html + "</pre></body></html>";
}

// A manual page whose own sheet sizes the headings, the body and small print, with headings that hold links, code and
// bold text.
QString sizedManualPage(Writer& writer)
{
    const QString name = writer.word();
    // The sheet sizes h1, h2, the body and small print, but not h3, so that the third level falls
    // back on its default size while the text around it has one from the page.
    QString html = head(name + " manual", "h1 { font-size: 30px }\nh2 { font-size: 22px; color: #333333 }\n"
                                          "body { font-size: 14px; margin: 8px }\nsmall { font-size: 11px }\n"
                                          "code { font-family: monospace }\n")
                   + "<body><h1>The <code>" + name + "</code> manual</h1>\n<p><small>Version "
                   + QString::number(writer.between(1, 9)) + "." + QString::number(writer.between(0, 20))
                   + "</small></p>\n";
    // The limit is drawn again before each section. As it lies between 4 and 8, there are at least
    // four sections and at most eight.
    for (int section = 1; section <= writer.between(4, 8); ++section) {
        // The three kinds of heading put a link and code, bold text, or nothing but a link inside
        // the h2. The pieces of one heading then carry different formats although they share its
        // size from the sheet.
        const int roll = writer.between(1, 3);
        if (roll == 1)
            html += QString("<h2><a href=\"#s%1\">%1.</a> The <code>--%2</code> option</h2>\n")
                        .arg(section)
                        .arg(writer.word());
        else if (roll == 2)
            html += "<h2>" + writer.words(2) + " <b>" + writer.word() + "</b></h2>\n";
        else
            html += "<h2><a href=\"" + writer.word() + ".html\">" + writer.words(3) + "</a></h2>\n";
        for (int block = writer.between(1, 3); block > 0; --block)
            html += "<p>" + writer.paragraph(writer.between(1, 4)) + "</p>\n";
        if (writer.chance(50))
            html += "<h3>" + writer.words(2) + " <code>" + writer.word() + "()</code></h3><p>" + writer.paragraph(1)
                    + " <small>" + writer.words(4) + "</small></p>\n";
    }
    return html + "</body></html>";
}

// A page whose body holds paragraphs, headings, divisions and a table, with the default room between lines or its own.
QString bodyPage(Writer& writer, int leading)
{
    // With 0 the style is null and the page has no style element, so the default room between
    // lines holds. Otherwise the length is written without a unit, in a property that is not CSS,
    // as in `body { leading: 6 }`.
    QString html = head(writer.words(2), leading > 0 ? QString("body { leading: %1 }\n").arg(leading) : QString())
                   + "<body>\n<h1>" + writer.words(3) + "</h1>\n";
    for (int part = writer.between(3, 5); part > 0; --part) {
        html += "<h2>" + writer.words(2) + "</h2>\n<p>" + writer.paragraph(writer.between(2, 4)) + "</p>\n<div>"
                + writer.paragraph(1) + "<br>" + writer.sentence(4, 10) + "</div>\n";
        if (writer.chance(60)) {
            html += "<table border=\"1\" cellpadding=\"2\">";
            for (int row = writer.between(2, 4); row > 0; --row)
                html += "<tr><td>" + writer.words(writer.between(1, 3)) + "</td><td>" + writer.sentence(6, 16)
                        + "</td></tr>";
            html += "</table>\n";
        }
        html += "<p>" + writer.sentence(8, 20) + "<br>" + writer.sentence(8, 20) + "</p>\n";
    }
    return html + "</body></html>";
}

// A page of an older time: its sheet and its tags in capitals.
QString capitalsPage(Writer& writer)
{
    // Written out in full since head() writes small letters and a doctype, and this page has
    // neither. The names in the sheet are capitals like the tags, so they match only where case is
    // disregarded.
    QString html = "<HTML><HEAD><TITLE>" + writer.words(2)
                   + "</TITLE>\n<STYLE TYPE=\"text/css\">\nBODY { font-size: 13px }\nH1 { color: #800000 }\n"
                     "P { color: #202060; margin-left: 10px }\nA { color: #008000 }\nTD, TH { font-size: 11px }\n"
                     "</STYLE></HEAD>\n<BODY>\n<H1>"
                   + writer.words(3) + "</H1>\n";
    for (int part = writer.between(3, 6); part > 0; --part) {
        html += "<P>" + writer.paragraph(writer.between(1, 3)) + " <A HREF=\"" + writer.word() + ".htm\">"
                + writer.word() + "</A></P>\n";
        if (writer.chance(40)) {
            html += "<TABLE BORDER=1><TR><TH>" + writer.word() + "</TH><TH>" + writer.word() + "</TH></TR>";
            for (int row = writer.between(2, 4); row > 0; --row)
                html += "<TR><TD>" + writer.words(2) + "</TD><TD>" + writer.sentence(3, 8) + "</TD></TR>";
            html += "</TABLE>\n";
        }
    }
    return html + "</BODY></HTML>";
}

QString mixedContent(Writer& writer, int depth)
{
    // Some entries bring attributes, unquoted. The last few are no inline elements: li, body and
    // qt turn up here in the middle of a text, where well-formed pages do not have them.
    static const QStringList inline_ = {"b",        "i",           "code",           "tt",  "small", "big", "a href=x",
                                        "a name=n", "font size=5", "font color=red", "sub", "sup",   "u",   "span",
                                        "kbd",      "li",          "body",           "qt"};
    static const QStringList blocks = {"p", "div", "h1", "h2", "h3", "h4", "pre", "blockquote", "center", "ul"};
    // One to three pieces one level deeper. The branches that hold something go through here, so
    // this is where the depth grows and the recursion is bound to end.
    const auto contents = [&] {
        QString held;
        for (int count = writer.between(1, 3); count > 0; --count)
            held += mixedContent(writer, depth + 1);
        return held;
    };
    // The number is drawn even at the greatest depth, where it is not needed. Six of twenty
    // outcomes are plain words, five an inline element, five a list, and one each a rule or
    // picture, a table, a definition list and a block. Beyond depth 4 there are only words.
    const int roll = writer.between(1, 20);
    if (depth > 4 || roll <= 6)
        return writer.words(writer.between(1, 3)) + ' ';
    if (roll <= 11) {
        const QString tag = inline_[writer.between(0, int(inline_.size()) - 1)];
        // The end tag takes the part before the first space, since an end tag carries no
        // attributes: `font size=5` is closed as font.
        return '<' + tag + '>' + contents() + "</" + tag.section(u' ', 0, 0) + '>';
    }
    if (roll <= 16) {
        const QString list = writer.chance(50) ? "ul" : "ol";
        QString items;
        // One item in five on average lacks its end tag, and one list in ten below. The following
        // text then lands wherever the reader of the page decides that the open element ends.
        for (int count = writer.between(1, 4); count > 0; --count)
            items += "<li>" + contents() + (writer.chance(80) ? "</li>" : "");
        return '<' + list + '>' + items + (writer.chance(90) ? "</" + list + '>' : QString());
    }
    // The numbers 17 to 20 are left. Neither the term nor the description of the definition list
    // is closed, and the blocks in the last case may hold each other, a paragraph in a paragraph
    // or a list without items included.
    switch (roll) {
    case 17: return writer.chance(50) ? "<hr>" : "<br><img src=q width=5 height=5>";
    case 18: return "<table><tr><td>" + contents() + "</td></tr></table>";
    case 19: return "<dl><dt>" + contents() + "<dd>" + contents() + "</dl>";
    default: {
        const QString tag = blocks[writer.between(0, int(blocks.size()) - 1)];
        return '<' + tag + '>' + contents() + "</" + tag + '>';
    }
    }
}

// Pages of the shapes and sizes of the largest pages that documentation generators write: a source listing with its
// line numbers, an index of thousands of links, a whole book on one page and an item with hundreds of blocks of
// implementations. Each is written until it holds about the characters asked for. Their sheets are linked, not
// written in the page, and their heads hold the scripts of the generator.

// A name of the kind that these pages hold thousands of: lower case parts joined by underscores, a width at the end.
QString identifier(Writer& writer)
{
    static const QStringList widths = {"8", "16", "32", "64", "128", "256", "512"};
    // An underscore, then two to four words with underscores between them and a number at the end,
    // as in _copy_value256. The words alone give no room for a break.
    QString name = "_" + writer.word();
    for (int part = writer.between(1, 3); part > 0; --part)
        name += "_" + writer.word();
    return name + widths[writer.between(0, int(widths.size()) - 1)];
}

// The name as an index shows it: a chance to break after each underscore but a leading one.
QString breakable(const QString& name)
{
    // The first character is copied as it is, so a leading underscore gets no break after it, and
    // neither does one at the very end. _copy_value8 becomes _copy_, a break, then value8. An
    // empty name stays empty.
    QString shown = name.left(1);
    for (qsizetype i = 1; i < name.size(); ++i)
        shown += name[i] == u'_' && i + 1 < name.size() ? QString("_<wbr>") : QString(name[i]);
    return shown;
}

QString generatorHead(const QString& title, const QString& root)
{
    // The pieces are raw strings that end at a bracket followed by a quote, so that pair must not
    // turn up within a piece; the script is cut up accordingly. Title and root are filled in by
    // one pass. The root has to end in a slash, as the paths are appended to it directly. There is
    // no style element here.
    return QString(R"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><meta name="viewport" )"
                   R"(content="width=device-width, initial-scale=1.0"><meta name="generator" content="docgen">)"
                   R"(<title>%1</title><script>if(window.location.protocol!=="file:"))"
                   R"(document.head.insertAdjacentHTML("beforeend","Serif-Regular.woff2,Sans-Regular.woff2")"
                   R"(.split(",").map(f=>`<link rel="preload" as="font" href="%2static/${f}">`).join("")))"
                   R"(</script><link rel="stylesheet" href="%2static/normalize.css"><link rel="stylesheet" )"
                   R"(href="%2static/docs.css"><script defer src="%2static/main.js"></script><noscript><link )"
                   R"(rel="stylesheet" href="%2static/noscript.css"></noscript></head>)")
        .arg(title, root);
}

// One line of highlighted code; a doc comment's span is left open for the lines after it, as generators do.
QString codeLine(Writer& writer, bool& inComment)
{
    // While a comment is open, 1 to 6 continue it and the other fourteen numbers end it, so a
    // comment goes on with a chance of 30 percent a line. The flag belongs to the caller and
    // carries the open span from one line to the next.
    const int roll = writer.between(1, 20);
    if (inComment && roll > 6) {
        inComment = false;
        // The span of the comment is closed at the start of the line after its last one, before
        // the attribute. The tags thus cross the line breaks, which a change that treats lines
        // separately has to allow for.
        return "</span><span class=\"attr\">#[inline]</span>";
    }
    if (inComment)
        return "/// " + writer.words(writer.between(3, 14));
    // Only 1 opens a comment and sets the flag; the line breaks are added by the caller, so an
    // empty line is just an empty text. The numbers from 8 up, thirteen of twenty, make an
    // ordinary statement.
    switch (roll) {
    case 1: inComment = true; return "<span class=\"doccomment\">/// " + writer.words(writer.between(6, 20));
    case 2:
        return "<span class=\"attr\">#[target_feature(enable = <span class=\"string\">\"" + writer.word()
               + "\"</span>)]</span>";
    case 3:
        return "<span class=\"kw\">pub unsafe fn </span>" + identifier(writer) + "(a: __v" + writer.word() + ", b: __v"
               + writer.word() + ") -&gt; __v" + writer.word() + " {";
    case 4: return "}";
    case 5: return QString();
    case 6:
        return "    <span class=\"macro\">assert_eq!</span>(" + identifier(writer) + "(a), <span class=\"number\">"
               + QString::number(writer.between(0, 65'535)) + "</span>);";
    case 7: return "    <span class=\"comment\">// " + writer.words(writer.between(2, 8)) + "</span>";
    default:
        return "        <span class=\"kw\">let </span>" + writer.word() + " = " + identifier(writer) + "("
               + writer.word() + ", <span class=\"number\">" + QString::number(writer.between(0, 255)) + "</span>).as_"
               + writer.word() + "();";
    }
}

// A source listing: each line's number is a link to the line, written as generators write it, with its attributes
// unquoted; they stand before the code in the same block, or in a cell of their own beside the cell of the code.
QString sourcePage(Writer& writer, qsizetype size, bool inTable)
{
    const QString file = writer.word() + ".rs";
    QString html = generatorHead(file + " - source", "../../../")
                   + "<body class=\"docs src\"><a class=\"skip-main-content\" href=\"#main-content\">To the "
                     "code</a><nav class=\"sidebar\"><div class=\"src-sidebar-title\"><h2>Files</h2></div></nav>"
                     "<div class=\"sidebar-resizer\" title=\"Drag to widen\"></div><main><section "
                     "id=\"main-content\" class=\"content\" tabindex=\"-1\"><div class=\"main-heading\"><h1><div "
                     "class=\"sub-heading\">src/"
                   + writer.word() + "/</div>" + file + "</h1></div><div class=\"example-wrap digits-5\">";
    // In the form with a table the numbers gather in a text of their own, as they stand in a
    // different cell from the code. In the other form this text stays empty.
    QString numbers;
    QString code;
    bool inComment = false;
    // All three texts count towards the size, since they are joined only after the loop. The
    // closing tags come on top.
    for (int line = 1; html.size() + numbers.size() + code.size() < size; ++line) {
        // A single value fills all three places: the address, the id and the text of the link.
        const QString number = QString("<a href=#%1 id=%1 data-nosnippet>%1</a>").arg(line);
        if (inTable) {
            // Each text gets exactly one line break for each line. The two cells are separate
            // blocks, and only equal numbers of lines keep a number beside its code.
            numbers += number + '\n';
            code += codeLine(writer, inComment) + '\n';
        } else {
            code += number + codeLine(writer, inComment) + '\n';
        }
    }
    // The last line may have left a comment open; its span has to be closed before the code
    // element is.
    code += inComment ? "</span>" : "";
    if (inTable)
        html += "<table class=\"src-table\"><tr><td class=\"src-line-numbers\"><pre>" + numbers
                + "</pre></td><td><pre class=\"src\"><code>" + code + "</code></pre></td></tr></table>";
    else
        html += "<pre class=\"src\"><code>" + code + "</code></pre>";
    return html + "</div></section></main></body></html>";
}

QString sourceListing(Writer& writer, qsizetype size)
{
    // Gives sourcePage() the two parameters that the table of large shapes expects of a page
    // function.
    return sourcePage(writer, size, false);
}

QString sourceTable(Writer& writer, qsizetype size)
{
    return sourcePage(writer, size, true);
}

// The index of a module of thousands of functions: a definition list for each kind of item, every term a link with
// chances to break in its name, marks and badges, and a line of description.
QString linkIndex(Writer& writer, qsizetype size)
{
    // The module's name is used in the heading and again in the title of each link, so it is drawn
    // once.
    const QString module = writer.word();
    QString html = generatorHead("core::" + module + " - Docs", "../../")
                   + "<body class=\"docs mod\"><nav class=\"sidebar\"><ul class=\"block\"><li><a "
                     "href=\"#structs\">Structs</a></li><li><a href=\"#functions\">Functions</a></li></ul></nav><main>"
                     "<div class=\"width-limiter\"><section id=\"main-content\" class=\"content\" tabindex=\"-1\"><div "
                     "class=\"main-heading\"><div class=\"breadcrumbs\"><a href=\"../../index.html\">core</a>::<wbr><a "
                     "href=\"../index.html\">arch</a></div><h1>Module <span>"
                   + module
                   + "</span>&nbsp;<button id=\"copy-path\" title=\"Copy the path\">Copy</button></h1>"
                     "<span class=\"sub-heading\"><span class=\"since\" title=\"Since 1.27.0\">1.27.0"
                     "</span> · <a class=\"src\" href=\"../../src/mod.rs.html#49\">Source</a> </span></div><span "
                     "class=\"item-info\"><div class=\"stab portability\">Only on <strong>"
                   + writer.word()
                   + "</strong> only.</div></span><details class=\"toggle top-doc\" open><summary "
                     "class=\"hideme\"><span>Expand description</span></summary><div class=\"docblock\"><p>"
                   + writer.sentence(6, 14) + "</p>\n</div></details>";
    static const QStringList kinds = {"struct", "constant", "fn", "type"};
    // The room for each kind, in the order of the list above. For 150,000 characters the structs
    // get 1,500 and the constants 15,000; the functions may use the whole size and so take what is
    // left of it.
    const qsizetype perKind[] = {size / 100, size / 10, size, size};
    for (int kind = 0; kind < int(kinds.size()) && html.size() < size; ++kind) {
        html += QString("<h2 id=\"%1s\" class=\"section-header\">%1s<a href=\"#%1s\" class=\"anchor\">§</a></h2>"
                        "<dl class=\"item-table\">")
                    .arg(kinds[kind]);
        // The end is worked out once, from the length at the start of this kind, and is capped at
        // the size of the page. As the length is checked between entries, the last entry may reach
        // beyond it.
        for (const qsizetype end = std::min(size, html.size() + perKind[kind]); html.size() < end;) {
            const QString name = identifier(writer);
            const bool deprecated = writer.chance(2);
            // All five texts are put in by one call, so that none of them is searched for places
            // to fill. The plain name serves for the address and the title, where a break would be
            // wrong; only the visible text has the breaks.
            html += QString("<dt%1><a class=\"%2\" href=\"%2.%3.html\" title=\"%2 core::%4::%3\">%5</a>")
                        .arg(deprecated ? " class=\"deprecated\"" : "", kinds[kind], name, module, breakable(name));
            if (kinds[kind] == u"fn" && writer.chance(90))
                html += "<sup title=\"unsafe function\">⚠</sup>";
            if (deprecated)
                html += "<wbr><span class=\"stab deprecated\" title=\"\">Deprecated</span>";
            if (writer.chance(kinds[kind] == u"fn" ? 95 : 5))
                html += "<wbr><span class=\"stab portability\" title=\"Needs `" + writer.word() + "`\"><code>"
                        + writer.word() + "</code></span>";
            html += "</dt><dd>";
            if (writer.chance(10))
                html += "See <a href=\"fn." + name + ".html\"><code>" + name + "</code></a>";
            else
                html += writer.words(writer.between(8, 30)) + " <code>" + writer.word() + "</code> "
                        + writer.words(writer.between(4, 20)) + '.';
            html += "</dd>";
        }
        html += "</dl>";
    }
    return html + "</section></div></main></body></html>";
}

// What a book's print page holds for one of its rules: its label, broken at its dots, and the grammar, with the
// diagram of each production in vector graphics whose texts Qt shows.
QString grammarBlock(Writer& writer)
{
    // The label shows the name with a chance to break before the dot, while the id and the
    // addresses need it unbroken. The copy is there because replace() changes the text it is
    // called on. Thus item.value is shown as item, a break, then .value.
    const QString rule = writer.word() + '.' + writer.word();
    QString html = "<div class=\"rule\" id=\"r-" + rule + "\"><a class=\"rule-link\" href=\"#r-" + rule + "\" title=\""
                   + rule + "\"><span>[" + QString(rule).replace(".", "<wbr>.") + "]</span></a>\n"
                   + "</div>\n\n<div class=\"grammar-container\">\n<p><strong><sup>Syntax</sup></strong>\n<br>\n";
    // The diagrams are gathered apart, as they belong in a division of their own after the text of
    // all productions. Text and diagram of a production link to each other through the same name.
    QString diagrams;
    for (int production = writer.between(1, 4); production > 0; --production) {
        const QString name = writer.word().toUpper() + QString::number(writer.between(1, 99));
        // Each production ends the paragraph it stands in and begins the next one. The last one
        // begun holds the button, which is why the end of that paragraph comes with the button.
        html += "<span class=\"grammar-text grammar-production\" id=\"grammar-" + name
                + "\" onclick=\"show_railroad()\"><a href=\"#railroad-" + name + "\">" + name + "</a></span> → "
                + writer.words(writer.between(1, 5)) + " <span class=\"grammar-comment\">// " + writer.words(3)
                + "</span></p>\n<p>";
        // The percent signs of the sizes remain as they are, since no digit follows them. The
        // first value fills the width and the view box, so the diagram is drawn at its own scale;
        // the second fills the name in its id, its link and its text.
        diagrams += QString("<div style=\"width: %1px; height: auto; max-width: 100%\" class=\"railroad-production\" "
                            "id=\"railroad-%2\"><svg class=\"railroad\" viewbox=\"0 0 %1 74\">\n<rect "
                            "class=\"railroad_canvas\" height=\"100%\" width=\"100%\" />\n<g class=\"verticalgrid\">\n"
                            "<a class=\"link\" xlink:href=\"#grammar-%2\">\n<text class=\"comment\" x=\"29\" "
                            "y=\"25\">\n%2</text>\n</a>\n<g class=\"sequence\">\n<path d=\" M 10 53 h 5\" />\n")
                        .arg(writer.between(100, 500))
                        .arg(name);
        for (int terminal = writer.between(1, 4); terminal > 0; --terminal)
            diagrams += "<g class=\"terminal\">\n<rect height=\"22\" rx=\"10\" ry=\"10\" width=\"60\" x=\"59\" "
                        "y=\"42\" />\n<text x=\"89\" y=\"58\">\n"
                        + writer.word() + "</text>\n</g>\n<path d=\" M 35 53 a 12 12 0 0 1 12 12 v 9\" />\n"
                        + "<path d=\" M 47 74 v 0 a 12 12 0 0 0 12 12\" />\n";
        // This closes the two groups left open by the start of the diagram, after the terminals
        // inside them.
        diagrams += "</g>\n</g>\n</svg>\n</div>\n\n";
    }
    return html
           + "<button class=\"grammar-toggle-railroad\" type=\"button\" onclick=\"toggle_railroad()\">Show "
             "diagram</button></p>\n</div>\n\n<div class=\"grammar-railroad grammar-hidden\">\n"
           + diagrams + "</div>\n\n";
}

QString bookBlock(Writer& writer, int& section)
{
    // Paragraphs are the most frequent, with 20 to 30, followed by lists with six numbers; grammar
    // and code have three each, and the headings of the three levels one, two and one.
    const int roll = writer.between(1, 30);
    // The running number makes the ids unique over the book, whatever word is drawn. Both are used
    // up even when the block turns out to have no id, so the numbers in the page have gaps.
    const QString id = writer.word() + '-' + QString::number(++section);
    if (roll == 1)
        return "<h1 id=\"" + id + "\"><a class=\"header\" href=\"#" + id + "\">" + writer.words(3) + "</a></h1>\n";
    if (roll <= 3)
        return "<h2 id=\"" + id + "\"><a class=\"header\" href=\"#" + id + "\">" + writer.words(2) + "</a></h2>\n";
    if (roll == 4)
        return "<h3 id=\"" + id + "\"><a class=\"header\" href=\"#" + id + "\">" + writer.words(2) + "</a></h3>\n";
    if (roll <= 7)
        return grammarBlock(writer);
    if (roll == 8)
        return "<div class=\"alert alert-note\">\n<blockquote>\n<p class=\"alert-title\"><svg viewbox=\"0 0 16 16\" "
               "width=\"18\" height=\"18\"><path d=\"M0 8a8 8 0 1 1 16 0A8 8 0 0 1 0 8Z\"></path></svg>Note</p>\n\n"
               "<p>"
               + writer.paragraph(writer.between(1, 3)) + "</p>\n</blockquote>\n</div>\n\n";
    if (roll == 9) {
        QString table = "<table>\n<thead>\n<tr><th>" + writer.word() + "</th><th>" + writer.word() + "</th><th>"
                        + writer.word() + "</th></tr>\n</thead>\n<tbody>\n";
        for (int row = writer.between(3, 12); row > 0; --row)
            table += "<tr><td><code>" + writer.word() + "</code></td><td><em>" + writer.word() + "</em><sup>"
                     + QString::number(writer.between(1, 9)) + "</sup></td><td>" + writer.sentence(3, 12)
                     + "</td></tr>\n";
        return table + "</tbody>\n</table>\n";
    }
    if (roll <= 12) {
        QString code = "<pre class=\"playground\"><code class=\"language-rust edition2024\"><span class=\"boring\">"
                       "#![allow(unused)]\n</span><span class=\"boring\">fn main() {\n</span>";
        // The spaces between the words become commas, so that `any work` turns into two arguments.
        // This works since words() gives plain words without tags.
        for (int line = writer.between(2, 12); line > 0; --line)
            code += "    " + writer.word() + "(" + writer.words(writer.between(1, 3)).replace(' ', ", ") + ");\n";
        return code + "<span class=\"boring\">}</span></code></pre>\n";
    }
    if (roll <= 18) {
        QString list = "<ul>\n";
        for (int item = writer.between(2, 8); item > 0; --item)
            list += writer.chance(50) ? "<li>" + writer.sentence(4, 16) + "</li>\n"
                                      : "<li>\n<p>" + writer.paragraph(1) + "</p>\n</li>\n";
        return list + "</ul>\n";
    }
    if (roll == 19)
        return "<blockquote>\n<p>" + writer.paragraph(2) + "</p>\n</blockquote>\n";
    // A line break takes the place of the space between two sentences, so a paragraph runs over as
    // many lines of source as it has sentences. The text shown is the same, as HTML takes both for
    // white space.
    return "<p>" + writer.paragraph(writer.between(1, 5)).replace(". ", ".\n") + "</p>\n";
}

// A whole book on one page for printing: a head of scripts, a bar of buttons with icons, then chapters of headings,
// paragraphs over several lines, notes, tables, examples, lists and grammar.
QString bookPage(Writer& writer, qsizetype size)
{
    QString html =
        "<!DOCTYPE HTML>\n<html lang=\"en\" class=\"light sidebar-visible\" dir=\"ltr\">\n    <head>\n"
        "        <meta charset=\"UTF-8\">\n        <title>The "
        + writer.word()
        + " Reference</title>\n        <meta name=\"robots\" content=\"noindex\">\n"
          "        <link rel=\"stylesheet\" href=\"css/general.css\">\n        <link rel=\"stylesheet\" "
          "href=\"theme/reference.css\">\n        <script>\n            const path_to_root = \"\";\n"
          "            const default_theme = window.matchMedia(\"(prefers-color-scheme: dark)\").matches ? "
          "\"navy\" : \"light\";\n        </script>\n    </head>\n    <body>\n    <div "
          "id=\"body-container\">\n        <script>\n            try { sidebar = "
          "localStorage.getItem('sidebar'); } catch(e) { }\n        </script>\n\n        <nav "
          "id=\"sidebar\" class=\"sidebar\" aria-label=\"Table of contents\">\n            <noscript>\n"
          "                <iframe class=\"sidebar-iframe-outer\" src=\"toc.html\"></iframe>\n"
          "            </noscript>\n        </nav>\n\n        <div id=\"page-wrapper\" class=\"page-wrapper\">"
          "\n            <div class=\"page\">\n                <div id=\"menu-bar\" class=\"menu-bar sticky\">\n"
          "                    <div class=\"left-buttons\">\n";
    // The elements are character arrays, which become QString here so that they can be joined with
    // +.
    for (const QString button : {"theme", "search"})
        html += "                        <button id=\"" + button
                + "-toggle\" class=\"icon-button\" type=\"button\" "
                  "title=\"Toggle "
                + button
                + "\"><span class=fa-svg><svg viewBox=\"0 0 448 512\"><path d=\"M0 96C0 "
                  "78.3 14.3 64 32 64H416\"/></svg></span></button>\n";
    html +=
        "                        <ul id=\"theme-list\" class=\"theme-popup\" aria-label=\"Themes\" role=\"menu\">\n";
    for (const QString theme : {"Auto", "Light", "Dark", "Paper"})
        html += "                            <li role=\"none\"><button role=\"menuitem\" class=\"theme\">" + theme
                + "</button></li>\n";
    html += "                        </ul>\n                    </div>\n                    <h1 class=\"menu-title\">"
            "The Reference</h1>\n                </div>\n\n                <div id=\"content\" class=\"content\">\n"
            "                    <main>\n";
    // The end is kept in a variable because the loop below has to know its length before it is
    // appended.
    const QString end = "\n                    </main>\n                </div>\n            </div>\n        </div>\n"
                        "    </div>\n    </body>\n</html>\n";
    // The loop has no step of its own: bookBlock() raises the number by reference. The end is
    // counted in, so the book exceeds its size by less than one block.
    for (int section = 0; html.size() + end.size() < size;)
        html += bookBlock(writer, section);
    return html + end;
}

// One block of implementations of an item's page: its heading in a summary, then each of its items with its heading,
// its version and source links on the right. An inherent block documents each method with an example; a block of a
// trait's implementation holds its types and one line of documentation for each method.
QString implementationBlock(Writer& writer, const QString& item, QStringList& methods)
{
    const QString type = writer.word();
    // The kind serves as the class, as the first part of the file name and in the title, so that
    // linked("struct", "Value") leads to struct.Value.html.
    const auto linked = [&](const QString& kind, const QString& name) {
        return "<a class=\"" + kind + "\" href=\"" + kind + '.' + name + ".html\" title=\"" + kind
               + " core::num::" + name + "\">" + name + "</a>";
    };
    const QString self = linked("struct", item) + "&lt;" + linked("primitive", type) + "&gt;";
    // Drawn before the trait, which is drawn in either case and also goes into the id of an
    // inherent block. One block in ten on average is inherent, but those are much longer.
    const bool inherent = writer.chance(10);
    const QString trait = writer.word();
    const QString asTrait = "&lt;" + self + " as " + linked("trait", trait) + "&gt;::";
    const QString source = QString("<a class=\"src\" href=\"../../src/%1.rs.html#%2\">Source</a>")
                               .arg(item.toLower())
                               .arg(writer.between(1, 9'999));
    // The page is put together with + here because of the encoded brackets in the id: arg() would
    // take the %3 of %3C for a place to fill. The same goes for the address of the example further
    // down.
    QString html =
        "<details class=\"toggle implementors-toggle\" open><summary><section id=\"impl-" + trait + "%3C" + type
        + "%3E\" class=\"impl\"><span class=\"rightside\"><span class=\"since\" title=\"Since "
          "1.74.0, not yet constant\">1.74.0 (const: <a href=\"https://example.org/issues/"
        + QString::number(writer.between(1, 99'999)) + "\" title=\"Where it is followed\">unstable</a>)</span> · "
        + source + "</span><a href=\"#impl-" + trait + "\" class=\"anchor\">§</a><h3 class=\"code-header\">" + "impl "
        + (inherent ? self : linked("trait", trait) + "&lt;&amp;" + self + "&gt; for " + self)
        + "</h3></section></summary><div class=\"impl-items\">";
    // What a trait's implementation documents it documents in a line of text without a paragraph, in quotes of its own.
    if (!inherent && writer.chance(60))
        html += "<details class=\"toggle\" open><summary><section id=\"associatedtype.Output-"
                + QString::number(methods.size()) + "\" class=\"associatedtype trait-impl\">" + source
                + "<a href=\"#associatedtype.Output\" class=\"anchor\">§</a><h4 class=\"code-header\">type <a "
                  "href=\"#associatedtype.Output\" class=\"associatedtype\">Output</a> = "
                + asTrait + "<a class=\"associatedtype\" href=\"#associatedtype.Output\">Output</a></h4></section>"
                + "</summary><div class='docblock'>" + writer.words(3) + " <code>" + writer.word() + "</code> "
                + writer.words(2) + ".</div></details>";
    // An inherent block has 2 to 12 methods, each with a name of two words. The implementation of
    // a trait has one or two, and these bear the name of the trait.
    for (int method = inherent ? writer.between(2, 12) : writer.between(1, 2); method > 0; --method) {
        const QString name = inherent ? writer.word() + '_' + writer.word() : trait;
        // The list belongs to the caller, which writes the sidebar from it and judges by its
        // length how much room that will take. Its length also numbers the associated types above.
        methods += name;
        // The implementation of a trait is done with its method here; what follows is the longer
        // form with version, paragraphs and perhaps an example, for inherent blocks.
        if (!inherent) {
            html += "<details class=\"toggle method-toggle\" open><summary><section id=\"method." + name
                    + "\" class=\"method trait-impl\">" + source + "<a href=\"#method." + name
                    + "\" class=\"anchor\">§</a><h4 class=\"code-header\">fn <a href=\"#tymethod." + name
                    + "\" class=\"fn\">" + name + "</a>(\n    self,\n    other: &amp;" + self + ",\n) -&gt; " + asTrait
                    + "<a class=\"associatedtype\" href=\"#associatedtype.Output\">Output</a></h4></section></summary>"
                    + "<div class='docblock'>" + writer.words(2) + " <code>" + name + "</code>. <a href=\"../ops/trait."
                    + trait + ".html#tymethod." + name + "\">" + writer.word() + "</a></div></details>";
            continue;
        }
        html += "<details class=\"toggle method-toggle\" open><summary><section id=\"method." + name
                + "\" class=\"method\"><span class=\"rightside\"><span class=\"since\" title=\"Since "
                  "1.74.0\">1.74.0</span> · "
                + source + "</span><h4 class=\"code-header\">pub const fn <a href=\"#method." + name
                + "\" class=\"fn\">" + name + "</a>(self, rhs: " + self + ") -&gt; " + self
                + "</h4></section></summary><div class=\"docblock\">";
        html += "<p>" + writer.paragraph(writer.between(1, 2)) + "</p>\n";
        if (writer.chance(70))
            html += "<h5 id=\"examples-" + name + "\"><a class=\"doc-anchor\" href=\"#examples-" + name
                    + "\">§</a>Examples</h5>\n<div class=\"example-wrap\"><pre class=\"rust rust-example-rendered\">"
                      "<code><span class=\"kw\">use </span>std::num::"
                    + item + ";\n\n<span class=\"macro\">assert_eq!</span>(" + item + "(<span class=\"number\">"
                    + QString::number(writer.between(0, 999)) + "</span>)." + name + "(), " + item + "::MAX);"
                    + "</code></pre><a class=\"test-arrow\" target=\"_blank\" title=\"Run code\" "
                      "href=\"https://play.example.org/?code=assert_eq!(%3C"
                    + item + "%3E::MAX)&amp;edition=2024\"></a></div>";
        html += "</div></details>";
    }
    return html + "</div></details>";
}

// The sidebar that lists the methods comes first in the page, though it is known only once the blocks are written.
QString itemPage(Writer& writer, qsizetype size)
{
    QString item = writer.word();
    item[0] = item[0].toUpper();
    QString blocks;
    QStringList methods;
    // The size is for the whole page, so 1,000 characters are set aside for its frame and 40 for
    // each entry of the sidebar. With 300 methods in a page of 150,000, the blocks stop at
    // 137,000. The limit sinks as methods are added, and both figures are estimates.
    while (blocks.size() < size - 1'000 - 40 * methods.size())
        blocks += implementationBlock(writer, item, methods);
    QString html = generatorHead(item + " in core::num - Docs", "../../")
                   + "<body class=\"docs struct\"><nav class=\"sidebar\"><h3><a href=\"#implementations\">Methods</a>"
                     "</h3><ul class=\"block method\">";
    // One entry for each name in the order of the blocks, repeated names included, so the sidebar
    // is as long as the page has methods.
    for (const QString& method : methods)
        html += "<li><a href=\"#method." + method + "\">" + method + "</a></li>";
    return html + "</ul></nav><main><section id=\"main-content\" class=\"content\"><div class=\"main-heading\"><h1>"
           + "Struct <span class=\"struct\">" + item + "</span></h1></div><pre class=\"rust item-decl\"><code>"
           + "pub struct " + item + "&lt;T&gt;(pub T);</code></pre><details class=\"toggle top-doc\" open><summary "
           + "class=\"hideme\"><span>Expand description</span></summary><div class=\"docblock\"><p>"
           + writer.paragraph(2) + "</p></div></details><h2 id=\"implementations\" class=\"section-header\">"
           + "Implementations<a href=\"#implementations\" class=\"anchor\">§</a></h2><div id=\"implementations-list\">"
           + blocks + "</div></section></main></body></html>";
}

// A row of the table below: a page function that is told how long to make its page, and the length
// to ask for in either corpus.
struct LargeShape {
    // The start of the page's name; makeCorpus() adds the length in thousands, as in
    // source-lines-150k.
    QString name;
    QString shape;
    // A plain pointer to a function, so a page that needs a further choice comes with a small
    // function of its own, as the two source listings do.
    QString (*page)(Writer&, qsizetype);
    qsizetype wholeSize; // in characters, as the real pages of the shape have
    // Used for the sample in place of the whole size. Since the length is in the name, and the
    // name in the seed, the smaller page is not simply the beginning of the larger.
    qsizetype sampleSize;
};

// The sample holds smaller pages of the same shapes: the listing in a table large enough that its cells hold more
// than half a million characters. Made when first asked for, since the corpus is made while statics are.
const QList<LargeShape>& largeShapes()
{
    static const QList<LargeShape> shapes = {
        {"source-lines", "source", sourceListing, 3'000'000, 150'000},
        {"source-table", "source", sourceTable, 3'000'000, 600'000},
        {"link-index", "index", linkIndex, 3'000'000, 150'000},
        {"book-print", "book", bookPage, 4'000'000, 200'000},
        {"item-impls", "item", itemPage, 2'500'000, 150'000},
    };
    return shapes;
}

// A docstring as pydoc writes one: its lines kept whole by non-breaking spaces and broken by <br>, some of them blank.
QString docstring(Writer& writer, int lines)
{
    // The lines are gathered first and joined afterwards, so the breaks stand only between them:
    // 20 lines have 19 breaks. About one line in seven holds nothing but a non-breaking space.
    QStringList written;
    for (int line = 0; line < lines; ++line)
        written += writer.chance(15) ? QString("&nbsp;") : writer.sentence(3, 11).replace(u' ', "&nbsp;");
    return written.join("<br>\n");
}

// A section of a module's page: a heading in a coloured cell across the table, a coloured strip at the left, and what
// it holds in the last cell, which takes all the room.
QString pydocSection(const QString& colour, const QString& heading, const QString& held)
{
    // The heading spans three columns, and the row below has exactly that many cells: the strip, a
    // narrow gap and the contents. The contents are joined in with +, so that percent signs within
    // them, as in the widths of inner tables, do no harm.
    return "<table width=\"100%\" cellspacing=0 cellpadding=2 border=0 summary=\"section\">\n<tr bgcolor=\"" + colour
           + "\">\n<td colspan=3 valign=bottom>&nbsp;<br>\n<font color=\"#ffffff\" face=\"helvetica, "
             "arial\"><big><strong>"
           + heading + "</strong></big></font></td></tr>\n<tr><td bgcolor=\"" + colour
           + "\"><tt>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</tt></td><td>&nbsp;</td>\n<td width=\"100%\">" + held
           + "</td></tr></table>";
}

// The documentation of a class, in a table of its own inside the section of classes: its docstring in a coloured
// cell across two columns, and its methods each with a docstring.
QString pydocClass(Writer& writer, const QString& name)
{
    // The methods are written before the table around them, so their draws come first although the
    // docstring of the class stands above them in the page.
    QString methods;
    for (int method = writer.between(4, 30); method > 0; --method) {
        const QString called = writer.word() + '_' + writer.word();
        methods += "<dl><dt><a name=\"" + name + '-' + called + "\"><strong>" + called + "</strong></a>(self, "
                   + writer.word() + ", " + writer.word() + "=None)</dt>";
        if (writer.chance(80))
            methods += "<dd><tt>" + docstring(writer, writer.between(1, 12)) + "</tt></dd>";
        methods += "</dl>\n";
    }
    // The table has three columns throughout. The strip at the left spans two rows; beside it
    // stands the docstring across two columns in the first row, then a gap and the methods in the
    // second. A change to one of the spans has to be made up for in the others.
    return "<p>\n<table width=\"100%\" cellspacing=0 cellpadding=2 border=0 summary=\"section\">\n"
           "<tr bgcolor=\"#ffc8d8\">\n<td colspan=3 valign=bottom>&nbsp;<br>\n<font color=\"#000000\" "
           "face=\"helvetica, arial\"><a name=\""
           + name + "\">class <strong>" + name + "</strong></a>(<a href=\"#" + writer.word() + "\">" + writer.word()
           + "</a>)</font></td></tr>\n<tr bgcolor=\"#ffc8d8\"><td rowspan=2><tt>&nbsp;&nbsp;&nbsp;</tt></td>\n"
             "<td colspan=2><tt>"
           + docstring(writer, writer.between(2, 25)) + "<br>&nbsp;</tt></td></tr>\n<tr><td>&nbsp;</td>\n"
           + "<td width=\"100%\">Methods defined here:<br>\n" + methods + "</td></tr></table>\n";
}

// Pages of ordinary shapes, each of a size just below that at which one of the view's bounds would act.

// The reference of a library's functions: a table of the releases that have each part, under a heading across all
// their columns, then each function with a table of its parameters.
QString functionReference(Writer& writer, int releases, int functions)
{
    // The first table has a column for the part and one for each release, 41 for 40 releases. The
    // cell of the parts spans both header rows, so the second row holds only the releases.
    const QString library = writer.word();
    QString html =
        head("The " + library + " library", {}) + "<body><h1>The <code>" + library + "</code> library</h1><p>"
        + writer.paragraph(2) + "</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n"
        + QString("<tr><th rowspan=\"2\">Part</th><th colspan=\"%1\">Releases</th></tr>\n<tr>").arg(releases);
    // Ten releases make up a major version, counted from 1: release 0 is 1.0, release 10 is 2.0
    // and release 39 is 4.9.
    for (int release = 0; release < releases; ++release)
        html += QString("<th>%1.%2</th>").arg(1 + release / 10).arg(release % 10);
    html += "</tr>\n";
    for (int part = writer.between(20, 30); part > 0; --part) {
        html += "<tr><td>" + writer.word() + "</td>";
        // The first release that has the part. It is at most the last one, so each row has at
        // least one mark, and there has to be at least one release. The cells before it are
        // written empty to keep the columns in line.
        const int since = writer.between(0, releases - 1);
        for (int release = 0; release < releases; ++release)
            html += release < since ? "<td></td>" : "<td align=\"center\">&#10003;</td>";
        html += "</tr>\n";
    }
    html += "</table>\n";
    for (int function = 0; function < functions; ++function) {
        const QString name = writer.word() + '_' + writer.word();
        // The number of the function is added to the id only, since names of two words do repeat.
        // The heading shows the name without it.
        html += "<h3 id=\"" + name + QString::number(function) + "\"><code>" + name + "()</code></h3>\n<p>"
                + writer.paragraph(1)
                + "</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr><th>Parameter</th><th>Type</th>"
                  "<th>Description</th></tr>\n";
        for (int parameter = writer.between(2, 7); parameter > 0; --parameter)
            html += "<tr><td><code>" + writer.word() + "</code></td><td><code>" + writer.word() + "</code></td><td>"
                    + writer.sentence(3, 12) + "</td></tr>\n";
        html += "</table>\n";
    }
    return html + "</body></html>";
}

// The overview of a set of icons: all of them in one paragraph, each with its size written.
QString iconSet(Writer& writer, int icons)
{
    QString html =
        head("Icons", {}) + "<body><h1>The " + writer.word() + " icons</h1><p>" + writer.paragraph(2) + "</p>\n<p>";
    for (int icon = 0; icon < icons; ++icon) {
        const QString name = writer.word() + '-' + writer.word();
        // One name fills the address, the alternative text and the title. The space at the end
        // lets the line break between two pictures, without which the paragraph could not wrap.
        html += QString("<img src=\"icons/16/%1.png\" width=\"16\" height=\"16\" alt=\"%1\" title=\"%1\"> ").arg(name);
        // A line break in the source after eight pictures, at 7, 15 and so on. It adds white space
        // to a space and changes nothing in what is shown.
        if (icon % 8 == 7)
            html += '\n';
    }
    return html + "</p>\n<p>" + writer.paragraph(1) + "</p></body></html>";
}

// The page of a release's signature: the signature written out in hexadecimal as one word, which Qt may break nowhere
// within, among paragraphs that say how to check a download with it.
QString signaturePage(Writer& writer, int digits)
{
    static constexpr std::string_view HEX = "0123456789abcdef";
    QString signature;
    signature.reserve(digits);
    // Each round adds a single character, so the word has exactly the length asked for and no
    // space or tag within. The index covers the sixteen digits from 0 to f.
    while (signature.size() < digits)
        signature += QLatin1Char(HEX[size_t(writer.between(0, int(HEX.size()) - 1))]);
    return head("Signature", {}) + "<body><h1>The signature of " + writer.word() + "</h1><p>" + writer.paragraph(3)
           + "</p>\n<h2>The signature</h2>\n<p><code>" + signature + "</code></p>\n<h2>Checking a download</h2>\n<p>"
           + writer.paragraph(4) + "</p>\n<p>" + writer.paragraph(2) + "</p></body></html>";
}

// The notes of a release whose every entry is labelled, as the trackers that export them write it: each label has a
// rule of its own in the page's sheet, for its colours.
QString labelledNotes(Writer& writer, int labels, int entries)
{
    QStringList names;
    QString style =
        "body { font-family: sans-serif; margin: 8px }\n.entry-title { font-size: 15px; margin-bottom: 2px }\n"
        ".entry-body { margin-left: 16px }\nspan { font-size: 11px }\n";
    for (int label = 0; label < labels; ++label) {
        // The number keeps the names apart although there are far fewer words than labels. It
        // follows a hyphen so that it can be cut off again for the text: copy-17 is shown as copy.
        names += QString("%1-%2").arg(writer.word()).arg(label);
        // One rule for each label, with four declarations. The rules come after the general one
        // for spans, whose size still applies to the labels, since they set none themselves.
        style += QString("span.label-%1 { background-color: %2; color: %3; font-weight: %4; text-decoration: none }\n")
                     .arg(names.last(), writer.colour(), writer.chance(50) ? "#ffffff" : "#000000",
                          writer.chance(50) ? "bold" : "normal");
    }
    QString html = head("Release notes", style) + "<body><h1>Release notes of " + writer.word() + ' '
                   + QString::number(writer.between(1, 9)) + '.' + QString::number(writer.between(0, 30)) + "</h1><p>"
                   + writer.paragraph(2) + "</p>\n";
    for (int entry = 0; entry < entries; ++entry) {
        const int number = writer.between(1'000, 99'999);
        html += QString("<h4 class=\"entry-title\"><a href=\"issues/%1\">#%1</a> %2 ")
                    .arg(number)
                    .arg(writer.sentence(3, 9));
        for (int label = writer.between(1, 3); label > 0; --label) {
            // There has to be at least one label to choose from. The same label can be chosen
            // twice for an entry.
            const QString& name = names[writer.between(0, labels - 1)];
            html += "<span class=\"label-" + name + "\">" + name.section(u'-', 0, 0) + "</span> ";
        }
        html += "</h4>\n<p class=\"entry-body\">" + writer.sentence(8, 24) + "</p>\n";
    }
    return html + "</body></html>";
}

// A long thread of mail archived on one page, each message quoting the one that it answers in a division of its own,
// the oldest deepest, as mail programs write a reply above what it quotes.
QString mailThread(Writer& writer, int messages)
{
    QString html = head("Re: " + writer.words(4), {}) + "<body>";
    // The newest message comes first, with the highest number. Each opens a division and leaves it
    // open, so the next one lies inside it and the nesting gets as deep as there are messages.
    for (int message = messages; message > 0; --message) {
        QString text = writer.words(writer.between(4, 16));
        text[0] = text[0].toUpper();
        // The date is derived from the number alone, without a draw. Message 8,700 gives the year
        // 2000 + 23, the month 1 + 305 / 31 = 10 and the day 1 + 20, thus 2023-10-21. The
        // remainder by 365 is at most 364, which keeps the month at 12 or below.
        html += QString("<div>On %1-%2-%3, %4 wrote: %5.\n")
                    .arg(2'000 + message / 365)
                    .arg(1 + message % 365 / 31, 2, 10, QChar('0'))
                    .arg(1 + message % 31, 2, 10, QChar('0'))
                    .arg(writer.word(), text);
    }
    // As many ends as there were messages, all at once; inside the loop they would undo the
    // nesting.
    return html + QString("</div>").repeated(messages) + "</body></html>";
}

// A notebook exported as a page: the highlighted code of each cell and what it prints, and now and then a table of
// data, which brings a style element of its own.
QString notebookPage(Writer& writer, int cells)
{
    QString html = head("Notebook", "body { margin: 8px }\n.input { background-color: #f7f7f7 }\n"
                                    ".prompt { color: #303f9f; font-family: monospace }\n")
                   + "<body><h1>" + writer.words(3) + "</h1>\n";
    for (int cell = 1; cell <= cells; ++cell) {
        // Cells are numbered from 1, as the prompt shows them. The division opened here for the
        // cell is closed at the end of the round, after the output.
        html += QString("<div class=\"cell\"><div class=\"prompt\">In [%1]:</div><div class=\"input\"><pre>").arg(cell);
        for (int line = writer.between(3, 10); line > 0; --line) {
            html += "<span class=\"n\">" + writer.word() + "</span> <span class=\"o\">=</span> <span class=\"n\">"
                    + writer.word() + "</span><span class=\"o\">.</span><span class=\"n\">" + writer.word()
                    + "</span><span class=\"p\">(</span><span class=\"s1\">'" + writer.word()
                    + "'</span><span class=\"p\">,</span> <span class=\"mi\">" + QString::number(writer.between(0, 999))
                    + "</span><span class=\"p\">)</span>\n";
        }
        html += "</pre></div>\n";
        // Every fourth cell brings a table and with it a style element in the body: 600 cells make
        // 150 of them, all with the same two rules. The remaining cells print a line of words.
        if (cell % 4 == 0) {
            html += "<div class=\"output\"><style scoped>\n.dataframe tbody tr th { vertical-align: top }\n"
                    ".dataframe thead th { text-align: right }\n</style>\n<table border=\"1\" class=\"dataframe\">"
                    "<thead><tr><th></th>";
            for (int column = 0; column < 4; ++column)
                html += "<th>" + writer.word() + "</th>";
            html += "</tr></thead><tbody>\n";
            // Eight rows of five cells, the first being the row's number; the empty cell at the
            // start of the header stands above those numbers.
            for (int row = 0; row < 8; ++row) {
                html += QString("<tr><th>%1</th>").arg(row);
                for (int column = 0; column < 4; ++column)
                    html += QString("<td>%1</td>").arg(writer.between(0, 99'999));
                html += "</tr>\n";
            }
            html += "</tbody></table></div>\n";
        } else {
            html += "<div class=\"output\"><pre>" + writer.words(writer.between(3, 12)) + "</pre></div>\n";
        }
        html += "</div>\n";
    }
    return html + "</body></html>";
}

} // namespace

QList<CorpusPage> makeCorpus(CorpusSize size, quint32 seed)
{
    QList<CorpusPage> pages;
    const auto add = [&](const QString& name, const QString& shape, std::function<QString(Writer&)> make) {
        // Each character is mixed in by an exclusive or and a multiplication that wraps at 32
        // bits. With the seed 0 the name `a` would give 97 * 16777619 = 1627429043. Renaming a
        // page therefore changes its text, and manual-250 is the same page in both corpora.
        quint32 ownSeed = seed; // from the name, so that a page of the sample is the page of that name in the whole
        for (const QChar c : name)
            ownSeed = (ownSeed ^ c.unicode()) * 16'777'619u;
        // Nothing is written yet; the function keeps what it needs by value, since it is called
        // after this method has returned. It starts a new Writer at each call, so calling it again
        // gives the same text. Until then the list of words is not touched, which matters when a
        // corpus is made while statics are being set up.
        pages += CorpusPage{name, shape, [make = std::move(make), ownSeed] {
                                Writer writer(ownSeed);
                                return make(writer);
                            }};
    };
    const bool whole = size == CorpusSize::Whole;

    // No numbers go with this page, as it is a constant text and belongs to both corpora.
    add("api-smallest", "api", smallestApiShape);
    for (const auto& [depth, entries, methods] :
         QList<std::tuple<int, int, int>>{{2, 30, 6}, {3, 60, 12}, {1, 40, 4}, {5, 120, 30}, {2, 400, 60}}) {
        // This ends the loop instead of passing over one page, so the sample gets the entries
        // before the first large one: those with 30, 60 and 40. A small page added after the large
        // ones would not reach the sample.
        if (!whole && entries > 60)
            break;
        add(QString("api-depth%1-entries%2").arg(depth).arg(entries), "api",
            [=](Writer& writer) { return apiPage(writer, depth, entries, methods); });
    }
    for (const int declarations : {250, 600, 1'000, 2'000, 180}) {
        // The sample takes 250 and 180 declarations. Here the others are passed over one by one,
        // so their order does not matter for the choice.
        if (!whole && declarations > 250 && declarations != 180)
            continue;
        add(QString("manual-%1").arg(declarations), "manual",
            [=](Writer& writer) { return manualPage(writer, declarations); });
    }
    if (whole)
        add("manual-media-250", "manual", [](Writer& writer) { return manualPage(writer, 250, true); });
    for (const auto& [items, numbered, paragraphs] : QList<std::tuple<int, bool, bool>>{{1'500, true, false},
                                                                                        {300, false, false},
                                                                                        {1'000, true, true},
                                                                                        {10'000, true, false},
                                                                                        {5'000, false, false},
                                                                                        {3'000, true, true}}) {
        // Leaves the sample the lists of 1,500, 300 and 1,000 items, one of each form. The name
        // holds the kind, the number and the paragraphs, so that no two pages of the list share
        // one.
        if (!whole && items > 1'500)
            continue;
        add(QString("list-%1-%2%3").arg(numbered ? "ol" : "ul").arg(items).arg(paragraphs ? "-p" : ""), "list",
            [=](Writer& writer) { return listPage(writer, items, numbered, paragraphs); });
    }
    for (const auto& [bytes, kind, suffix] :
         QList<std::tuple<qsizetype, Licence, QString>>{{150'000, Licence::Long, ""},
                                                        {15'000'000, Licence::Long, ""},
                                                        {15'000'000, Licence::Terse, "-terse"},
                                                        {15'000'000, Licence::Clauses, "-clauses"},
                                                        {20'000'000, Licence::Clauses, "-clauses"},
                                                        {2'000'000, Licence::Terse, "-terse"}}) {
        // The sample takes only the smallest page. Three pages have the same size of 15,000k, and
        // the suffix for their kind is what keeps their names, and so their seeds, apart.
        if (whole || bytes == 150'000)
            add(QString("licence-%1k%2").arg(bytes / 1'000).arg(suffix), "licence",
                [=](Writer& writer) { return licencePage(writer, bytes, kind); });
    }
    // Pages of a shape made from two numbers, named by them; the sample takes the first of them.
    const auto addEach = [&](const QString& shape, const QString& name, QString (*page)(Writer&, int, int),
                             const QList<std::pair<int, int>>& sizes) {
        // For the sample the pair is compared with the first in the list, so the page that stands
        // first has to be the small one: 120 by 5 for tables, 4 by 4 for nested lists and 3 styles
        // with 40 entries for the library.
        for (const auto& [first, second] : sizes) {
            if (whole || std::pair(first, second) == sizes.first())
                add(name.arg(first).arg(second), shape, [=](Writer& writer) { return page(writer, first, second); });
        }
    };
    addEach("table", "table-%1x%2", tablePage, {{120, 5}, {3'000, 6}, {500, 12}});
    addEach("nested", "nested-%1x%2", nestedListPage, {{4, 4}, {6, 5}, {9, 2}});
    for (const auto& [sheet, bytes] :
         QList<std::pair<qsizetype, qsizetype>>{{17'000, 51'000}, {4'000, 30'000}, {40'000, 120'000}}) {
        // The sample keeps the sheets of 17,000 and 4,000 characters. The name gives the length of
        // the page before that of the sheet, the other way round from the pairs above:
        // chapter-51k-17k.
        if (!whole && sheet > 17'000)
            continue;
        add(QString("chapter-%1k-%2k").arg(bytes / 1'000).arg(sheet / 1'000), "chapter",
            [=](Writer& writer) { return chapterPage(writer, sheet, bytes); });
    }
    addEach("library", "library-%1styles-%2", libraryPage, {{3, 40}, {24, 80}, {0, 400}});
    add("manual-sized", "manual", sizedManualPage);
    // The two pages differ in name and so in text as well, not just in their leading.
    add("body-blocks", "body", [](Writer& writer) { return bodyPage(writer, 0); });
    add("body-blocks-leading6", "body", [](Writer& writer) { return bodyPage(writer, 6); });
    add("old-capitals", "old", capitalsPage);
    // The name has to say the number of lines by hand, in step with the number that is captured.
    add(whole ? "code-20000" : "code-500", "code",
        [lines = whole ? 20'000 : 500](Writer& writer) { return codeListing(writer, lines); });
    for (const LargeShape& large : largeShapes()) {
        // The length goes into the name and into the page function alike, so the name tells how
        // long the page is.
        const qsizetype characters = whole ? large.wholeSize : large.sampleSize;
        add(QString("%1-%2k").arg(large.name).arg(characters / 1'000), large.shape,
            [page = large.page, characters](Writer& writer) { return page(writer, characters); });
    }
    // The page is made from the seed of the corpus, not from one that its name has changed: the
    // Writer passed in is not used, since pydocPage() starts its own. Pages written this way do
    // not change when they are renamed.
    add("pydoc-30k", "pydoc", [seed](Writer&) { return pydocPage(seed, 30'000); });
    if (whole) {
        add("pydoc-1500k", "pydoc", [seed](Writer&) { return pydocPage(seed, 1'500'000); });
        // The two tall pages also start from the corpus seed, so their paragraphs agree as far as
        // the shorter one goes; they differ in their number and in the table around them.
        add("cells-tall", "cells", [seed](Writer&) { return tallPage(seed, TALL_CELL_PARAGRAPHS, true); });
        add("prose-tall", "prose", [seed](Writer&) { return tallPage(seed, TALL_PARAGRAPHS, false); });
        // Ordinary pages just below where each of the view's bounds acts: on the cells that spans make, the pictures
        // of a paragraph, what tables cost, the rules of the page's style, nesting, the sheets of style elements and
        // the longest word before lines break anywhere.
        add("functions-2060", "reference", [](Writer& writer) { return functionReference(writer, 40, 2'060); });
        add("icons-2900", "icons", [](Writer& writer) { return iconSet(writer, 2'900); });
        add("table-9600x6", "table", [](Writer& writer) { return tablePage(writer, 9'600, 6); });
        add("notes-labels-1200", "notes", [](Writer& writer) { return labelledNotes(writer, 1'200, 4'450); });
        add("mail-thread-8700", "mail", [](Writer& writer) { return mailThread(writer, 8'700); });
        add("notebook-600", "notebook", [](Writer& writer) { return notebookPage(writer, 600); });
        add("signature-9990", "signature", [](Writer& writer) { return signaturePage(writer, 9'990); });
    }
    return pages;
}

QString mixedPage(quint32 seed)
{
    // Whether the page gets its html and body tags is drawn last, after the contents. A fifth of
    // the pages on average are bare pieces of markup.
    Writer writer(seed);
    QString body;
    // Two to six pieces side by side, each starting at depth 0 and so with its own full depth to
    // go down.
    for (int count = writer.between(2, 6); count > 0; --count)
        body += mixedContent(writer, 0);
    return writer.chance(80) ? "<html><body>" + body + "</body></html>" : body;
}

// The page that pydoc writes of a module: all that it holds lies in tables, those of its classes in the section of
// classes.
QString pydocPage(quint32 seed, qsizetype size)
{
    Writer writer(seed);
    const QString module = writer.word();
    QString html = head("Python: module " + module, {})
                   + "<body bgcolor=\"#f0f0f8\">\n<table width=\"100%\" cellspacing=0 cellpadding=2 border=0 "
                     "summary=\"heading\">\n<tr bgcolor=\"#7799ee\">\n<td valign=bottom>&nbsp;<br>\n<font "
                     "color=\"#ffffff\" face=\"helvetica, arial\">&nbsp;<br><big><big><strong>"
                   + module + "</strong></big></big></font></td><td align=right valign=bottom><font color=\"#ffffff\" "
                   + "face=\"helvetica, arial\"><a href=\".\">index</a><br><a href=\"file:/usr/lib/python3/" + module
                   + ".py\">/usr/lib/python3/" + module + ".py</a></font></td></tr></table>\n<p><tt>"
                   + docstring(writer, 20) + "</tt></p>\n<p>\n";
    // The room for the size asked for and some more. The list of classes and the section of data
    // are not part of the size, and the text may still grow beyond this.
    html.reserve(size + 100'000);
    // The documentation of the classes and the list that links to them are written side by side,
    // because the list comes first in the page but its names are drawn along with the classes.
    QString classes;
    QString tree = "<dl>\n";
    // The classes are still apart from the page, so both lengths are added. The size is looked at
    // after a whole class, which may be long, so a small page can exceed it by a good deal.
    for (int number = 0; html.size() + classes.size() < size; ++number) {
        // The running number at the end makes the name unique, so that the link in the list leads
        // to one class and the anchors of its methods, which begin with that name, do not collide
        // with those of another.
        const QString name = writer.word().toUpper() + writer.word() + QString::number(number);
        tree += "<dt><font face=\"helvetica, arial\"><a href=\"#" + name + "\">" + name + "</a></font></dt>\n";
        classes += pydocClass(writer, name);
    }
    html += pydocSection("#ee77aa", "Classes", tree + "</dl>\n" + classes) + "\n<p>\n";
    QString data;
    for (int entry = 0; entry < 40; ++entry)
        data +=
            "<strong>" + writer.word().toUpper() + "</strong> = " + QString::number(writer.between(0, 9999)) + "<br>\n";
    return html + pydocSection("#55aa55", "Data", data) + "</body></html>";
}

// A page of prose in large letters in one cell, which Qt wraps to just below the height at which the view no longer
// lets it wrap.
QString tallPage(quint32 seed, int paragraphs, bool inCell)
{
    Writer writer(seed);
    // The large letters give the page its height with comparatively little text: fewer words fit
    // in a line, so each paragraph wraps into more and taller lines.
    QString html = head("Tall", "p { font-size: 60px }\n") + "<body>";
    if (inCell)
        html += "<table border=1 cellpadding=4><tr><td>";
    // The number of paragraphs is the only measure here; the height in pixels comes from the
    // words, the font and the width at which the page is laid out. The table around them, if any,
    // draws nothing.
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
        html += "<p>" + writer.paragraph(2) + "</p>\n";
    return html + (inCell ? "</td></tr></table>" : "") + "</body></html>";
}

} // namespace zun::htmlcorpus
