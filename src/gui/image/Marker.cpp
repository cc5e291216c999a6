/*
 * Turns a script's map into a marker, and paints it. The constructor runs a Reader once, which
 * takes the bounds before the titles, because titles are placed from them. Pictures load
 * separately: each has its slot at once, and the callback fills it and asks the panel for a
 * repaint. render() paints the fill, the line, the titles and then the pictures, so later ones
 * cover earlier ones, while the hit test looks at the rectangle alone.
 */
#include "gui/image/Marker.h"

#include "gui/GuiUtil.h"
#include "gui/util/Fonts.h"
#include "gui/util/Images.h"
#include "platform/window/Glyphs.h"

#include <QPainter>
#include <QWidget>

namespace zun {

namespace {

constexpr double HEAVIEST_LINE = 255;
constexpr QRectF DRAWABLE{-1e7, -1e7, 2e7, 2e7}; // the painter works in whole numbers, which more would overflow

QColor invertColor(const QColor& colour, bool selected)
{
    // Flips red, green and blue and leaves the alpha in the top byte: 0x80ff0000 becomes
    // 0x8000ffff.
    return selected ? QColor::fromRgba(colour.rgba() ^ 0xffffff) : colour;
}

// The elements of a list, by position and kind. What is no list has none.
class Entries {
public:
    explicit Entries(const AbsNode& value)
    {
        if (const auto* list = value.as<PairNode>())
            m_elements = list->elements();
    }

    // Null both past the end and for another kind of node, so the readers need no check of the
    // length.
    template <class Node>
    Node* at(size_t index) const
    {
        return index < m_elements.size() ? m_elements[index]->as<Node>() : nullptr;
    }

    int intAt(size_t index) const { return at<IntNode>(index) ? at<IntNode>(index)->intValue(Gui::env(), {}) : 0; }

private:
    NodeList m_elements;
};

// Also for a number that is none.
double limited(double number, double most)
{
    // A comparison with NaN is false, so NaN gives 0 here; std::min() alone would hand it on. With
    // a most of 255, 300 gives 255 and -3 gives 0.
    return number > 0 ? std::min(number, most) : 0;
}

} // namespace

// Lives only while the constructor runs. A callback that may come later must therefore not capture
// it.
class Marker::Reader {
public:
    Reader(Marker& marker, Env& env, Location location, QWidget& panel)
        : m_marker(marker), m_env(env), m_location(location), m_panel(panel)
    {}

    void read(const MapNode& map)
    {
        if (const Value shape = map.getNamed(Globals::SHAPE); !shape->isNull())
            m_marker.m_shape = shape->strValue(m_env, m_location);
        readImages(map.getNamed(Globals::IMAGE));
        const Entries bounds(*map.getNamed(Globals::BOUNDS));
        // x, y, width and height; an entry that is missing or no whole number counts as 0.
        m_marker.m_bounds = QRectF(bounds.intAt(0), bounds.intAt(1), bounds.intAt(2), bounds.intAt(3));
        // The middle title goes first, then the top one is put in front of it and the bottom one
        // behind, which gives the order from top to bottom.
        readTitle(Entries(*map.getNamed(Globals::TITLE)), 0);
        readTitle(Entries(*map.getNamed("topTitle")), -1);
        readTitle(Entries(*map.getNamed("botTitle")), 1);
        readLine(Entries(*map.getNamed(Globals::LINE)));
        readFill(Entries(*map.getNamed(Globals::FILL)));
    }

private:
    QColor colourAt(const Entries& entries, size_t index) const
    {
        const StrNode* text = entries.at<StrNode>(index);
        // Without a text the colour is invalid, which the rest of the class takes as nothing to
        // paint.
        return text ? GuiUtil::parseColor(&m_env, m_location, *text) : QColor();
    }

    void readImages(const Value& value)
    {
        const auto* vector = value->as<VectorNode>();
        // Takes a vector of picture lists or a single list. A null value ends up as a list without
        // entries, which readImage() drops.
        for (const Value& element : vector ? NodeList(vector->getVector()) : NodeList{value})
            readImage(Entries(*element));
    }

    // path, x, y
    void readImage(const Entries& entries)
    {
        StrNode* path = entries.at<StrNode>(0);
        // Without a whole number for y the picture is left out, while an x of another kind counts
        // as 0.
        if (!path || !entries.at<IntNode>(2))
            return;
        const auto picture = std::make_shared<QPixmap>();
        // The empty pixmap is stored before the load, so pictures are painted in the script's
        // order, not in the order of their arrival.
        m_marker.m_images.push_back({QPointF(entries.intAt(1), entries.intAt(2)), picture});
        GuiUtil::getImage(m_env, m_location, *path,
                          [place = std::weak_ptr(picture), panel = QPointer(&m_panel)](const QImage& image) {
                              // Copies of a marker share the pixmap. The lock fails once the last
                              // of them is gone, and the QPointer is null once the panel is, so a
                              // late picture is dropped.
                              if (const auto shown = place.lock(); shown && panel) {
                                  *shown = QPixmap::fromImage(image);
                                  panel->update();
                              }
                          });
    }

    // text, font size, colour, style. The position is -1 for the top title, 0 for the middle and 1 for the bottom one.
    void readTitle(const Entries& entries, int position)
    {
        if (!entries.at<StrNode>(0))
            return;
        TitleDef title{entries.at<StrNode>(0)->getValue(), colourAt(entries, 2), fontOf(entries)};
        if (title.text.isEmpty() || !title.colour.isValid())
            return;
        const QSizeF size = QFontMetrics(title.font).size(0, title.text);
        const QPointF centre = m_marker.m_bounds.center();
        // The font size stands in for the text's height. Example: in a rectangle at the origin,
        // 100 by 80, a size of 20 puts the middle title's top at 30, the top one's at 10 and the
        // bottom one's at 50.
        const double middle = std::trunc(centre.y() - entries.intAt(1) / 2.0);
        title.bounds = {QPointF(std::trunc(centre.x() - size.width() / 2),
                                std::trunc(middle + position * m_marker.m_bounds.height() / 4)),
                        size};
        m_marker.m_titles.insert(position < 0 ? m_marker.m_titles.begin() : m_marker.m_titles.end(), title);
    }

    QFont fontOf(const Entries& title) const
    {
        QFont font = m_panel.font();
        const SymNode* name = title.at<SymNode>(3);
        // A style can add bold or italic to the panel's font but not take it away, and a name that
        // is not found changes nothing.
        if (const std::optional<Fonts::Style> style = name ? Fonts::styles().find(name->name()) : std::nullopt) {
            font.setBold(font.bold() || style->bold);
            font.setItalic(font.italic() || style->italic);
        }
        if (title.intAt(1) != 0)
            Fonts::setSize(font, title.intAt(1));
        return font;
    }

    // weight, colour
    void readLine(const Entries& entries)
    {
        // Without a weight the colour is not read either. It stays invalid, and render() draws no
        // line.
        if (const RealNode* weight = entries.at<RealNode>(0)) {
            m_marker.m_lineWeight = limited(weight->getValue(), HEAVIEST_LINE);
            m_marker.m_lineColour = colourAt(entries, 1);
        }
    }

    // opacity, colour
    void readFill(const Entries& entries)
    {
        if (const RealNode* opacity = entries.at<RealNode>(0); opacity && entries.at<StrNode>(1)) {
            m_marker.m_fillColour = colourAt(entries, 1);
            // The opacity replaces any alpha that came with the colour.
            m_marker.m_fillColour.setAlphaF(float(limited(opacity->getValue(), 1)));
        }
    }

    Marker& m_marker;
    Env& m_env;
    Location m_location;
    QWidget& m_panel;
};

// The circle is set before reading, so it stands when the map names no shape.
Marker::Marker(Env& env, Location location, const MapNode& map, QWidget& panel) : m_shape(Globals::CIRCLE)
{
    env.catchAll(location, [&] { Reader(*this, env, location, panel).read(map); });
}

bool Marker::isHitAt(const QPoint& point) const
{
    // A rectangle without width or height is never hit, as no point lies strictly between equal
    // edges.
    return point.x() > m_bounds.left() && point.x() < m_bounds.right() && point.y() > m_bounds.top()
           && point.y() < m_bounds.bottom();
}

void Marker::render(QPainter& painter, bool selected) const
{
    if (!DRAWABLE.contains(m_bounds.topLeft()) || !DRAWABLE.contains(m_bounds.bottomRight()))
        return;
    const SmoothPainting smooth(painter);
    // The fill comes first, because the line is centred on the outline and its inner half has to
    // lie over the fill.
    if (m_fillColour.isValid())
        painter.fillPath(outline(), invertColor(m_fillColour, selected));
    if (m_lineColour.isValid())
        painter.strokePath(outline(), QPen(invertColor(m_lineColour, selected), m_lineWeight, Qt::SolidLine,
                                           Qt::RoundCap, Qt::RoundJoin));
    for (const TitleDef& title : m_titles) {
        painter.setFont(title.font);
        painter.setPen(invertColor(title.colour, selected));
        // The stored rectangle gives the top and the centre; text that needs more room is still
        // drawn in full.
        painter.drawText(title.bounds, Qt::AlignHCenter | Qt::TextDontClip, title.text);
    }
    for (const ImageDef& image : m_images)
        painter.drawPixmap(m_bounds.topLeft() + image.offset, *image.picture);
}

// Empty for a shape of another name.
QPainterPath Marker::outline() const
{
    const QRectF& box = m_bounds;
    const QPointF top(box.center().x(), box.top());
    QPainterPath path;
    // The polygons repeat their first point, since addPolygon() does not close the path and the
    // line would lack its last side.
    if (m_shape == Globals::CIRCLE)
        path.addEllipse(box);
    else if (m_shape == Globals::SQUARE)
        path.addRect(box);
    else if (m_shape == Globals::TRIANGLE)
        path.addPolygon(QList{top, box.bottomRight(), box.bottomLeft(), top});
    else if (m_shape == Globals::DIAMOND)
        path.addPolygon(QList<QPointF>{
            top, {box.right(), box.center().y()}, {top.x(), box.bottom()}, {box.left(), box.center().y()}, top});
    return path;
}

} // namespace zun
