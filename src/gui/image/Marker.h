// A mark on a picture: a shape in a rectangle, with up to three titles and any number of small pictures.
//
// A script describes it by a map of lists. An entry of the wrong kind is passed over without a report.
#pragma once

#include "parse/node/value/MapNode.h"

#include <QFont>
#include <QPainterPath>
#include <QPixmap>

#include <memory>

class QWidget;

namespace zun {

class Marker {
public:
    struct TitleDef {
        QString text;
        QColor colour;
        QFont font;
        QRectF bounds;
    };

    // The titles take the panel's present font, and a picture that arrives later has the panel repainted. After a
    // failure, which is reported, the marker has what was read up to there.
    Marker(Env& env, Location location, const MapNode& map, QWidget& panel);

    // Strictly inside the rectangle, whatever the shape.
    bool isHitAt(const QPoint& point) const;

    // Those that show, from top to bottom.
    const std::vector<TitleDef>& titles() const { return m_titles; }

    // A selected marker has its colours inverted.
    void render(QPainter& painter, bool selected) const;

private:
    class Reader;

    struct ImageDef {
        QPointF offset;
        std::shared_ptr<QPixmap> picture; // a load under way knows it only weakly
    };

    QPainterPath outline() const;

    QString m_shape;
    QRectF m_bounds;
    double m_lineWeight = 0;
    QColor m_lineColour; // either is invalid when there is none
    QColor m_fillColour;
    std::vector<TitleDef> m_titles;
    std::vector<ImageDef> m_images;
};

} // namespace zun
