// What a label, a button or a cell shows: a text beside a picture, and before the picture the mark of an option.
//
// Mark and picture together are the icon. The text is placed relative to the icon, and the two then as one block.
#pragma once

#include <QFontMetrics>
#include <QPixmap>

namespace zun {

struct Caption {
    struct Places {
        QRect mark;
        QRect picture;
        QRect text;
    };

    QString text; // plain: "&" and "<" mean nothing
    QPixmap picture;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment textPos = Qt::AlignRight | Qt::AlignVCenter;

    // `markSize` is the side of the mark; 0 for none.
    QSize size(const QFontMetrics& metrics, int markSize = 0) const;

    // In an area that is too narrow it is the text that gives way.
    Places arrange(const QRect& area, const QFontMetrics& metrics, int markSize = 0) const;

    // Draws picture and text, with the painter's font and pen. The mark is the caller's to draw.
    void paint(QPainter& painter, const Places& places, bool enabled) const;
};

} // namespace zun
