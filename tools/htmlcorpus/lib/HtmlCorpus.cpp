#include "HtmlCorpus.h"

#include <QRandomGenerator>
#include <QStringList>

namespace zun::htmlcorpus {

namespace {

// Of the tall page in a cell, which the view only just wraps.
constexpr int TALL_CELL_PARAGRAPHS = 15'200;

const QStringList WORDS = {
    "the",       "of",        "software", "licence",  "and",    "to",        "any",     "work",    "in",
    "provided",  "without",   "warranty", "terms",    "a",      "copy",      "this",    "that",    "is",
    "returns",   "iterator",  "value",    "element",  "slice",  "option",    "may",     "shall",   "be",
    "used",      "for",       "by",       "with",     "each",   "item",      "where",   "type",    "trait",
    "function",  "reference", "mutable",  "borrowed", "string", "character", "buffer",  "reader",  "writer",
    "condition", "notice",    "source",   "form",     "binary", "derived",   "file",    "section", "manual",
    "option",    "argument",  "command",  "default",  "exit",   "status",    "process", "signal",  "user",
};

class Writer {
public:
    explicit Writer(quint32 seed) : m_random(seed) {}

    int between(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    QString word() { return WORDS[between(0, int(WORDS.size()) - 1)]; }

    QString words(int count)
    {
        QStringList taken;
        for (int i = 0; i < count; ++i)
            taken += word();
        return taken.join(u' ');
    }

    // A sentence with now and then a word in bold, in italics, as code or as a link.
    QString sentence(int low, int high)
    {
        QString text = words(1);
        text[0] = text[0].toUpper();
        for (int count = between(low, high); count > 1; --count) {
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
        QStringList text;
        for (int i = 0; i < sentences; ++i)
            text += sentence(6, 20);
        return text.join(u' ');
    }

    QString colour() { return QString("#%1").arg(m_random.bounded(0x1000000u), 6, 16, QChar('0')); }

private:
    QRandomGenerator m_random;
};

QString head(const QString& title, const QString& style)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" + title + "</title>\n"
           + (style.isNull() ? QString() : "<style>\n" + style + "</style>\n") + "</head>\n";
}

// What documentation generators put in a script for the page's code: markup in JSON strings, in which a `<pre><code>`
// is never closed.
QString scriptData(Writer& writer, int entries)
{
    QString data;
    for (int i = 0; i < entries; ++i) {
        const QString name = writer.word();
        data += QString(R"("%1<'_, T>":"<h3>Notable traits for <code>%1</code></h3><pre><code><div class=\"where\">)"
                        R"(impl %2 for %1<div class=\"where\">where T: %3</div></div><div>type Item = &amp;T;</div>",)")
                    .arg(name, writer.word(), writer.word());
        data += '\n';
    }
    return "{" + data + "\"end\":\"\"}";
}

QString smallestApiShape(Writer&)
{
    return "<div><div><p>Visible text</p><script type=\"text/json\">"
           + QString("<pre><code><div>impl Trait<div>where</div></div><div>type Item</div>").repeated(30)
           + "</script></div></div>";
}

// A page of an API reference: a sidebar, a declaration, methods with their documentation, implementors, and data for
// the page's scripts inside the elements that are still open.
QString apiPage(Writer& writer, int depth, int entries, int methods)
{
    const QString name = writer.word();
    const QString style = "body { margin: 0; font-family: sans-serif }\n.docblock { margin-left: 24px }\n"
                          "pre.rust { background-color: #f5f5f5; padding: 14px }\nh4.code-header { font-size: 16px }\n"
                          ".sidebar { font-size: 14px }\n.stab { background: #fff5d6 }\n";
    QString html = head("Trait " + name + " in std::" + writer.word(), style)
                   + "<body class=\"rustdoc trait\"><nav class=\"sidebar\"><h2><a href=\"#\">" + name
                   + "</a></h2><ul class=\"block\">";
    for (int i = 0; i < methods; ++i)
        html += QString("<li><a href=\"#method.m%1\">m%1</a></li>").arg(i);
    html += "</ul></nav>\n<main>";
    for (int level = 0; level < depth; ++level)
        html += QString("<div class=\"level%1\">").arg(level);
    html += "<section id=\"main-content\" class=\"content\"><h1>Trait <a class=\"trait\" href=\"#\">" + name
            + "</a></h1>\n<pre class=\"rust item-decl\"><code>pub trait " + name + " {\n    type Item;\n    fn "
            + writer.word() + "(&amp;mut self) -&gt; Option&lt;Self::Item&gt;;\n}</code></pre>\n"
            + "<details class=\"toggle top-doc\" open><summary class=\"hideme\"><span>Expand description</span>"
              "</summary><div class=\"docblock\"><p>"
            + writer.paragraph(3) + "</p></div></details>\n<h2 id=\"required-methods\">Required Methods</h2>";
    for (int i = 0; i < methods; ++i) {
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
    for (int i = 0; i < writer.between(3, 12); ++i)
        html += "<section class=\"impl\"><h3 class=\"code-header\">impl " + name + " for " + writer.word()
                + "</h3></section>";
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
    const int classes = std::max(8, declarations / 3);
    QString style = "body { font-family: serif; margin: 0 }\nh1.title { font-size: 28px; text-align: center }\n"
                    "div.sectbody { margin-left: 48px }\n";
    int written = 4;
    for (int number = 0; written < declarations; ++number) {
        QString rule = QString(".c%1").arg(number % classes);
        if (writer.chance(20))
            rule = QString("p.c%1, dd.c%1").arg(number % classes);
        rule += " {";
        for (int count = writer.between(1, 4); count > 0 && written < declarations; --count, ++written) {
            const QString property = properties[writer.between(0, int(properties.size()) - 1)];
            rule += ' ' + property + ": " + valueOf(property) + ';';
        }
        style += rule + " }\n";
    }
    // The rules that matter most come last, as they do in sheets that grow.
    const QString last = "h2.section { font-size: 20px; margin-left: 0 }\ndiv.contents h2 { font-size: 22px }\n"
                         "pre.example { margin-left: 32px; background-color: #eeeeee }\n";
    if (byMedium)
        style += "@media screen {\n" + last
                 + "dt b { color: #800000 }\n}\n@media print {\nbody { font-size: 10pt }\n"
                   "pre.example { background-color: #ffffff }\n}\n";
    else
        style += last;

    const QString name = writer.word();
    QString html = head(name + "(1) manual page", style) + "<body><h1 class=\"title\">" + name.toUpper()
                   + "(1)</h1>\n<div class=\"contents\"><h2>Contents</h2><ul>";
    const int sections = writer.between(5, 12);
    for (int i = 0; i < sections; ++i)
        html += QString("<li><a href=\"#s%1\">Section %1</a></li>").arg(i);
    html += "</ul></div>\n";
    for (int i = 0; i < sections; ++i) {
        html += QString("<h2 class=\"section\" id=\"s%1\">%2</h2><div class=\"sectbody\">")
                    .arg(i)
                    .arg(writer.words(2).toUpper());
        for (int block = writer.between(2, 6); block > 0; --block) {
            const QString cls = QString("c%1").arg(writer.between(0, classes - 1));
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
    const int longest = kind == Licence::Long ? 12 : 2;
    const int lists = kind == Licence::Clauses ? 5 : 2; // of six blocks
    QString html = head("Licence", {}) + "<body><h1>TERMS AND CONDITIONS</h1>\n";
    html.reserve(size + 10'000);
    for (int section = 1; html.size() < size; ++section) {
        html += QString("<h2>%1. %2</h2>\n").arg(section).arg(writer.words(3));
        for (int block = writer.between(2, 6); block > 0; --block) {
            const int roll = writer.between(1, 6);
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
    for (int column = 0; column < columns; ++column)
        html += "<th>" + writer.word() + "</th>";
    html += "</tr>\n";
    for (int row = 0; row < rows; ++row) {
        html += "<tr>";
        for (int column = 0; column < columns; ++column) {
            if (column + 1 < columns && writer.chance(5)) {
                html += "<td colspan=\"2\">" + writer.words(writer.between(1, 6)) + "</td>";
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
    const QString tag = depth % 2 ? "ol" : "ul";
    QString html = '<' + tag + '>';
    for (int i = 0; i < breadth; ++i) {
        html += "<li>" + writer.sentence(2, 8);
        if (depth > 1 && writer.chance(80))
            html += nestedList(writer, depth - 1, breadth);
        html += "</li>\n";
    }
    return html + "</" + tag + '>';
}

QString nestedListPage(Writer& writer, int depth, int breadth)
{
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
    while (style.size() < sheet) {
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
    const auto some = [&]() { return QString("calibre%1").arg(writer.between(0, classes - 1)); };
    QString html = head("Chapter " + QString::number(writer.between(1, 30)), style) + "<body class=\"" + some()
                   + "\"><div class=\"chapter\"><h2 class=\"" + some() + "\">" + writer.words(3).toUpper() + "</h2>\n";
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
    QString html = head(name + " manual", "h1 { font-size: 30px }\nh2 { font-size: 22px; color: #333333 }\n"
                                          "body { font-size: 14px; margin: 8px }\nsmall { font-size: 11px }\n"
                                          "code { font-family: monospace }\n")
                   + "<body><h1>The <code>" + name + "</code> manual</h1>\n<p><small>Version "
                   + QString::number(writer.between(1, 9)) + "." + QString::number(writer.between(0, 20))
                   + "</small></p>\n";
    for (int section = 1; section <= writer.between(4, 8); ++section) {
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
    static const QStringList inline_ = {"b",        "i",           "code",           "tt",  "small", "big", "a href=x",
                                        "a name=n", "font size=5", "font color=red", "sub", "sup",   "u",   "span",
                                        "kbd",      "li",          "body",           "qt"};
    static const QStringList blocks = {"p", "div", "h1", "h2", "h3", "h4", "pre", "blockquote", "center", "ul"};
    const auto contents = [&] {
        QString held;
        for (int count = writer.between(1, 3); count > 0; --count)
            held += mixedContent(writer, depth + 1);
        return held;
    };
    const int roll = writer.between(1, 20);
    if (depth > 4 || roll <= 6)
        return writer.words(writer.between(1, 3)) + ' ';
    if (roll <= 11) {
        const QString tag = inline_[writer.between(0, int(inline_.size()) - 1)];
        return '<' + tag + '>' + contents() + "</" + tag.section(u' ', 0, 0) + '>';
    }
    if (roll <= 16) {
        const QString list = writer.chance(50) ? "ul" : "ol";
        QString items;
        for (int count = writer.between(1, 4); count > 0; --count)
            items += "<li>" + contents() + (writer.chance(80) ? "</li>" : "");
        return '<' + list + '>' + items + (writer.chance(90) ? "</" + list + '>' : QString());
    }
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

// A docstring as pydoc writes one: its lines kept whole by non-breaking spaces and broken by <br>, some of them blank.
QString docstring(Writer& writer, int lines)
{
    QStringList written;
    for (int line = 0; line < lines; ++line)
        written += writer.chance(15) ? QString("&nbsp;") : writer.sentence(3, 11).replace(u' ', "&nbsp;");
    return written.join("<br>\n");
}

// A section of a module's page: a heading in a coloured cell across the table, a coloured strip at the left, and what
// it holds in the last cell, which takes all the room.
QString pydocSection(const QString& colour, const QString& heading, const QString& held)
{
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
    QString methods;
    for (int method = writer.between(4, 30); method > 0; --method) {
        const QString called = writer.word() + '_' + writer.word();
        methods += "<dl><dt><a name=\"" + name + '-' + called + "\"><strong>" + called + "</strong></a>(self, "
                   + writer.word() + ", " + writer.word() + "=None)</dt>";
        if (writer.chance(80))
            methods += "<dd><tt>" + docstring(writer, writer.between(1, 12)) + "</tt></dd>";
        methods += "</dl>\n";
    }
    return "<p>\n<table width=\"100%\" cellspacing=0 cellpadding=2 border=0 summary=\"section\">\n"
           "<tr bgcolor=\"#ffc8d8\">\n<td colspan=3 valign=bottom>&nbsp;<br>\n<font color=\"#000000\" "
           "face=\"helvetica, arial\"><a name=\""
           + name + "\">class <strong>" + name + "</strong></a>(<a href=\"#" + writer.word() + "\">" + writer.word()
           + "</a>)</font></td></tr>\n<tr bgcolor=\"#ffc8d8\"><td rowspan=2><tt>&nbsp;&nbsp;&nbsp;</tt></td>\n"
             "<td colspan=2><tt>"
           + docstring(writer, writer.between(2, 25)) + "<br>&nbsp;</tt></td></tr>\n<tr><td>&nbsp;</td>\n"
           + "<td width=\"100%\">Methods defined here:<br>\n" + methods + "</td></tr></table>\n";
}

} // namespace

QList<CorpusPage> makeCorpus(CorpusSize size, quint32 seed)
{
    QList<CorpusPage> pages;
    const auto add = [&](const QString& name, const QString& shape, std::function<QString(Writer&)> make) {
        quint32 ownSeed = seed; // from the name, so that a page of the sample is the page of that name in the whole
        for (const QChar c : name)
            ownSeed = (ownSeed ^ c.unicode()) * 16'777'619u;
        pages += CorpusPage{name, shape, [make = std::move(make), ownSeed] {
                                Writer writer(ownSeed);
                                return make(writer);
                            }};
    };
    const bool whole = size == CorpusSize::Whole;

    add("api-smallest", "api", smallestApiShape);
    for (const auto& [depth, entries, methods] :
         QList<std::tuple<int, int, int>>{{2, 30, 6}, {3, 60, 12}, {1, 40, 4}, {5, 120, 30}, {2, 400, 60}}) {
        if (!whole && entries > 60)
            break;
        add(QString("api-depth%1-entries%2").arg(depth).arg(entries), "api",
            [=](Writer& writer) { return apiPage(writer, depth, entries, methods); });
    }
    for (const int declarations : {250, 600, 1'000, 2'000, 180}) {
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
        if (whole || bytes == 150'000)
            add(QString("licence-%1k%2").arg(bytes / 1'000).arg(suffix), "licence",
                [=](Writer& writer) { return licencePage(writer, bytes, kind); });
    }
    // Pages of a shape made from two numbers, named by them; the sample takes the first of them.
    const auto addEach = [&](const QString& shape, const QString& name, QString (*page)(Writer&, int, int),
                             const QList<std::pair<int, int>>& sizes) {
        for (const auto& [first, second] : sizes) {
            if (whole || std::pair(first, second) == sizes.first())
                add(name.arg(first).arg(second), shape, [=](Writer& writer) { return page(writer, first, second); });
        }
    };
    addEach("table", "table-%1x%2", tablePage, {{120, 5}, {3'000, 6}, {500, 12}});
    addEach("nested", "nested-%1x%2", nestedListPage, {{4, 4}, {6, 5}, {9, 2}});
    for (const auto& [sheet, bytes] :
         QList<std::pair<qsizetype, qsizetype>>{{17'000, 51'000}, {4'000, 30'000}, {40'000, 120'000}}) {
        if (!whole && sheet > 17'000)
            continue;
        add(QString("chapter-%1k-%2k").arg(bytes / 1'000).arg(sheet / 1'000), "chapter",
            [=](Writer& writer) { return chapterPage(writer, sheet, bytes); });
    }
    addEach("library", "library-%1styles-%2", libraryPage, {{3, 40}, {24, 80}, {0, 400}});
    add("manual-sized", "manual", sizedManualPage);
    add("body-blocks", "body", [](Writer& writer) { return bodyPage(writer, 0); });
    add("body-blocks-leading6", "body", [](Writer& writer) { return bodyPage(writer, 6); });
    add("old-capitals", "old", capitalsPage);
    add(whole ? "code-20000" : "code-500", "code",
        [lines = whole ? 20'000 : 500](Writer& writer) { return codeListing(writer, lines); });
    add("pydoc-30k", "pydoc", [seed](Writer&) { return pydocPage(seed, 30'000); });
    if (whole) {
        add("pydoc-1500k", "pydoc", [seed](Writer&) { return pydocPage(seed, 1'500'000); });
        add("cells-tall", "cells", [seed](Writer&) { return tallCellPage(seed, TALL_CELL_PARAGRAPHS); });
    }
    return pages;
}

QString mixedPage(quint32 seed)
{
    Writer writer(seed);
    QString body;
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
    html.reserve(size + 100'000);
    QString classes;
    QString tree = "<dl>\n";
    for (int number = 0; html.size() + classes.size() < size; ++number) {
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
QString tallCellPage(quint32 seed, int paragraphs)
{
    Writer writer(seed);
    QString html = head("Tall", "p { font-size: 60px }\n") + "<body><table border=1 cellpadding=4><tr><td>";
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
        html += "<p>" + writer.paragraph(2) + "</p>\n";
    return html + "</td></tr></table></body></html>";
}

} // namespace zun::htmlcorpus
