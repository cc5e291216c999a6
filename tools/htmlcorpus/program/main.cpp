// Compares what the HTML view shows of each page with what Qt shows of it, and may time both, for the made-up corpus
// or for pages on disk. Prints a line for each page and the totals.
//
//     zunari-html-corpus [--sample] [--seeds N] [--time] [--rounds N] [--write FOLDER] [--dump FOLDER] [--only REGEX]
//                        [--every K] [--limit N] [PATH...]
//
// Without paths the corpus is made (the whole of it unless --sample, for seeds 1 to N); with them, every .html and .htm
// file below each path is read, each K-th of them in order of their names, at most N. --write stores the made pages
// instead of comparing them; --dump writes Qt's account of both documents of each page that differs into the folder
// (see compareWithQt). --time also times the view's setHtmlText against QTextBrowser::setHtml of the page, in
// widgets of the same size, until each layout is done, in turns, and gives the median of each: of five turns, or of
// one for pages of more than a megabyte, unless --rounds says how many. The exit status is 1 when a page differs.

#include "HtmlComparison.h"
#include "HtmlCorpus.h"
#include "gui/Gui.h"
#include "gui/text/ZunUrlArea.h"
#include "headless/Headless.h"
#include "run/Boot.h"

#include <QDirIterator>
#include <QFile>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>

using namespace zun;
using namespace zun::htmlcorpus;

namespace {

struct Options {
    bool sample = false;
    bool time = false;
    int seeds = 1;
    int rounds = 0; // by the page's size
    int every = 1;
    int limit = std::numeric_limits<int>::max();
    QString write;
    QString dump;
    QRegularExpression only;
    QStringList paths;
};

Options optionsOf(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto next = [&] { return i + 1 < arguments.size() ? arguments[++i] : QString(); };
        if (argument == u"--sample")
            options.sample = true;
        else if (argument == u"--time")
            options.time = true;
        else if (argument == u"--seeds")
            options.seeds = std::max(next().toInt(), 1);
        else if (argument == u"--rounds")
            options.rounds = std::max(next().toInt(), 1);
        else if (argument == u"--every")
            options.every = std::max(next().toInt(), 1);
        else if (argument == u"--limit")
            options.limit = std::max(next().toInt(), 0);
        else if (argument == u"--dump")
            options.dump = next();
        else if (argument == u"--write")
            options.write = next();
        else if (argument == u"--only")
            options.only = QRegularExpression(next());
        else
            options.paths += argument;
    }
    return options;
}

QList<CorpusPage> pagesOnDisk(const Options& options)
{
    QStringList files;
    for (const QString& path : options.paths) {
        if (QFileInfo(path).isFile()) {
            files += path;
            continue;
        }
        QDirIterator found(path, {"*.html", "*.htm"}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files += found.next();
    }
    files.sort();
    QList<CorpusPage> pages;
    for (qsizetype i = 0; i < files.size() && pages.size() < options.limit; i += options.every) {
        const QString file = files[i];
        pages += CorpusPage{file, "disk", [file] {
                                QFile input(file);
                                return input.open(QIODevice::ReadOnly) ? QString::fromUtf8(input.readAll()) : QString();
                            }};
    }
    return pages;
}

void print(const QString& line)
{
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = makeHeadlessApplication(argc, argv);
    const Options options = optionsOf(QCoreApplication::arguments());
    // Pictures from the web are asked for, as the view does, from a port on this machine where nobody answers.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 9));
    QTemporaryDir storage;
    Boot boot(storage.path());
    showHeadlessScreen(); // and the runtime's fonts, as the tests have them
    Gui::start(boot.env());
    Gui::prepareBoot(false, false);

    QList<CorpusPage> pages;
    if (!options.paths.isEmpty()) {
        pages = pagesOnDisk(options);
    } else {
        for (int seed = 1; seed <= options.seeds; ++seed) {
            for (CorpusPage& page :
                 makeCorpus(options.sample ? CorpusSize::Sample : CorpusSize::Whole, quint32(seed))) {
                if (options.seeds > 1)
                    page.name += QString("-seed%1").arg(seed);
                pages += std::move(page);
            }
        }
    }
    if (options.only.isValid() && !options.only.pattern().isEmpty())
        pages.removeIf([&](const CorpusPage& page) { return !options.only.match(page.name).hasMatch(); });

    if (!options.dump.isEmpty())
        QDir().mkpath(options.dump);
    if (!options.write.isEmpty()) {
        QDir().mkpath(options.write);
        for (const CorpusPage& page : pages) {
            QFile output(options.write + '/' + page.name + ".html");
            if (!output.open(QIODevice::WriteOnly) || output.write(page.make().toUtf8()) < 0)
                return print("cannot write " + output.fileName()), 2;
        }
        print(QString("%1 pages written to %2").arg(pages.size()).arg(options.write));
        return 0;
    }

    ZunUrlArea view([](const QString&) {});
    QTextBrowser browser;
    if (options.time) {
        giveWidth(view);
        giveWidth(browser);
    }
    int identical = 0;
    QMap<QString, QPair<int, int>> byShape; // identical and different pages
    QList<double> ratios;
    QString slowest;
    double worst = 0;
    for (const CorpusPage& page : pages) {
        const QString html = page.make();
        const QString dumpTo =
            options.dump.isEmpty() ? QString() : options.dump + '/' + QString(page.name).replace(u'/', u'_');
        const Comparison comparison = compareWithQt(html, PAGE_WIDTH, dumpTo);
        identical += comparison.identical();
        ++(comparison.identical() ? byShape[page.shape].first : byShape[page.shape].second);
        QString line = QString("%1  %2  %3 KB  %4")
                           .arg(page.name, page.shape)
                           .arg(html.size() / 1'000)
                           .arg((comparison.identical() ? "" : "DIFFERENT: ") + comparison.describe());
        if (options.time) {
            QList<double> ours;
            QList<double> qts;
            const int bySize = html.size() > 1'000'000 ? 1 : 5;
            for (int round = options.rounds > 0 ? options.rounds : bySize; round > 0; --round) {
                ours += secondsToShow(view, html);
                qts += secondsToShow(browser, html);
            }
            const double ratio = median(ours) / std::max(median(qts), 1e-6);
            ratios += ratio;
            if (ratio > worst) {
                worst = ratio;
                slowest = page.name;
            }
            line += QString("  view %1 ms, Qt %2 ms, %3x")
                        .arg(median(ours) * 1'000, 0, 'f', 1)
                        .arg(median(qts) * 1'000, 0, 'f', 1)
                        .arg(ratio, 0, 'f', 2);
        }
        print(line);
    }

    print(QString("\n%1 pages: %2 identical, %3 different")
              .arg(pages.size())
              .arg(identical)
              .arg(pages.size() - identical));
    for (auto shape = byShape.cbegin(); shape != byShape.cend(); ++shape)
        print(QString("  %1: %2 identical, %3 different").arg(shape.key()).arg(shape->first).arg(shape->second));
    if (options.time)
        print(QString("time against Qt's: median %1x, worst %2x (%3)")
                  .arg(median(ratios), 0, 'f', 2)
                  .arg(worst, 0, 'f', 2)
                  .arg(slowest));
    return identical == pages.size() ? 0 : 1;
}
