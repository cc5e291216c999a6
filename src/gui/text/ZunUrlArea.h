// The widget of the HTML view.
//
// A page may come from anywhere, and Qt would read any local file that it names. So Qt is left to load nothing: the
// pictures are fetched here, from the partitions or the web, and handed to the document.
#pragma once

#include "gui/text/TextWidgets.h"

#include <QScopeGuard>

#include <functional>

class QPainter;

namespace zun {

class PageMeasures;
class StyleSheet;

class ZunUrlArea final : public TextEditor<QTextBrowser> {
public:
    // `onLink` gets the reference of a clicked event link, as adjustUrl() makes it. Web links open in the browser.
    explicit ZunUrlArea(std::function<void(const QString& url)> onLink);

    // The partition path that relative references start from. It stays for later pages that have none.
    void setFilePath(const QString& path) { m_filePath = path; }

    // A page whose tables are nested beyond reason shows as plain text. So does one with more lines than Qt can lay
    // out, and its lines follow one another; one that would be too tall when wrapped does not wrap.
    void setHtmlText(const QString& html);

    QString getText() const override;
    void replaceText(const QString& text) override;
    Range getSelection() const override;
    void select(int from, int to) override;
    void replaceSelection(const QString& text) override;

    // The user never edits a page, but scripts are told otherwise.
    bool isEditable() const override { return true; }
    void setEditable(bool) override {}
    void setWrapsWords(bool wraps) override;

    // The numbers that the view draws over what Qt draws of the page, in the page's own coordinates.
    void drawNumbers(QPainter& painter, const QRectF& area) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString clickedReference(const QUrl& target) const;
    QString adjustUrl(const QString& reference) const;
    void dropPage();
    QScopeGuard<std::function<void()>> pauseLayout();
    void chooseBreaksForPage(const PageMeasures& page);
    void showPlainText(const QString& text);
    // With what is read of the page already, if anything.
    bool fitsLayout(PageMeasures* measures = nullptr);
    int narrowest();
    bool fitsUnwrapped();
    qreal heightLeft();
    void settleWidth();
    void cutIntoPieces();
    void joinPieces();
    void makePiece(QTextCursor& cursor, QTextBlockFormat paragraph);
    int shifted(int offset, bool intoText) const;
    QSet<QString> finishFormats(const StyleSheet& style, PageMeasures& measures);
    void loadPicture(const QString& source);
    void showPicture(const QString& source, const QByteArray& bytes);

    std::optional<QString> m_filePath;
    std::optional<QPoint> m_releasedAt;   // of the mouse, while a click is handled
    int m_pageNumber = 0;                 // tells a picture whether its page is still there
    bool m_inPieces = false;              // some paragraphs are cut into blocks, which the text does not show
    std::optional<QString> m_textAsGiven; // when the lines of the text are not shown as such
    bool m_wraps = true;
    bool m_numbersGoOn = false;     // a list goes on from an earlier part, and the view numbers its items
    qreal m_room = 0;               // for the page, when it was last made to fit
    int m_fitsFrom = 0;             // a width at and beyond which the page fits, if it does not fit at any
    std::optional<int> m_narrowest; // the width that the page is laid out at, if the view is narrower
    // For pictures whose page does not say how tall they are; counted when the first of them comes.
    std::optional<qreal> m_heightLeft;
    qreal m_heightOfPictures = 0;                   // that those shown so far add to the page
    QHash<QString, QList<qreal>> m_unsizedPictures; // the width that the page gives each, or 0
};

} // namespace zun
