/*
 * Tests the map and its markers from outside: scripts and simulated mouse input drive them, and
 * the checks read script output, property values, error messages and single pixels. A server
 * inside the test answers the requests for tiles and addresses, and the fixture's constructor
 * points the map to it through environment variables, which must be set before a form makes the
 * map. The helper open waits until the map is ready, and openWithMarker builds on it, because a
 * marker can be created only after that.
 */
#include "gui/GuiTest.h"

#include "platform/map/MapView.h"
#include "run/obj/ClassObj.h"
#include "support/Loopback.h"

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zun::test {
namespace {

using testing::ElementsAre;

// Each map type has tiles of one colour, so a single pixel tells which type is showing.
constexpr QColor LAND{0xe8, 0xee, 0xd8};
constexpr QColor NIGHT{0x20, 0x28, 0x40};

standin::HttpResponse tileOf(const QColor& colour)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(colour);
    // The strip marks the upper edge of each tile, so a check for the plain colour must look at a
    // pixel below it. The painter is a temporary that ends with this statement, before the tile is
    // saved.
    QPainter(&tile).fillRect(0, 0, 256, 3, colour.darker(110));
    QBuffer png;
    tile.save(&png, "PNG");
    return {200, png.data()};
}

class Map : public GuiTest {
protected:
    Map()
    {
        // Only requests for day tiles are recorded in m_asked.
        m_server.pages["/day"] = [this](const standin::HttpRequest& request) {
            m_asked.append(request.target);
            return tileOf(LAND);
        };
        m_server.pages["/night"] = [](const standin::HttpRequest&) { return tileOf(NIGHT); };
        // Knows one address, and only in its encoded form: a bare ampersand would end the
        // parameter after the A. The latitude is sent as text and the longitude as a number, so
        // the map has to read both.
        m_server.pages["/search"] = [](const standin::HttpRequest& request) {
            const bool known = request.target.endsWith("q=A%26B%20St");
            return standin::HttpResponse{200, known ? R"([{"display_name": "One", "lat": "1.5", "lon": 2}])" : "[]"};
        };
        // Holds two map types as name and address, parted by a space. The names also label the
        // buttons that switch the type.
        qputenv("ZUNARI_MAP_TILES",
                ("Day=" + m_server.url("/day?{z}/{x}/{y}&k={key}") + " Night=" + m_server.url("/night")).toUtf8());
        qputenv("ZUNARI_MAP_GEOCODER", m_server.url("/search?q={query}").toUtf8());
        qputenv("ZUNARI_MAP_ATTRIBUTION", "© Test tiles");
    }

    // Reads the output of the ready event as well, so a test starts with none left over.
    void open(const QString& members = {})
    {
        runForm(R"(<GoogleMap chart width=600 height=400 key="a b" navControl=true typeControl=true event=onEvent/>)",
                members);
        ASSERT_TRUE(eventually([&] { return view().isReady(); }));
        EXPECT_EQ(out(), "chart ready\n");
    }

    // Markers cannot be members of the form, which is made before its map is ready.
    Ref<ClassObj> createHarbour(const QString& members)
    {
        run("<zun> class Harbour {" + members + "} </zun>");
        // The class must have been run first, and the expression has to be analysed before it is
        // evaluated.
        const Value creation = env().strToExpr("new Harbour()");
        creation->analyze(env().getDefaultParser());
        return creation->eval(env())->as<ClassObj>();
    }

    // The marker `pin` at (0, 0) on the open map.
    void openWithMarker()
    {
        // The form keeps the marker in a field named pin, so that set and get find it there
        // although another object made it.
        open(R"(
            native pin;
            void place(native marker) { pin = marker; chart.markers = vector(pin); }
            void lift() { chart -= pin; })");
        call("place", {createHarbour("<MapMarker pin/>")->getNamedField(env(), {}, "pin", true)});
    }

    map::MapView& view() const { return *widget<map::MapView>("chart"); }
    // A spot on the marker's pin 18 pixels above the place it marks, where it takes the mouse.
    QPoint pinAt(double latitude, double longitude) const
    {
        return view().pointOf({latitude, longitude}).toPoint() - QPoint(0, 18);
    }

    standin::Server m_server;
    QByteArrayList m_asked;
};

TEST_F(Map, WaitsWithoutAKeyAndRefusesWhatNeedsAReadyMap)
{
    runForm("<GoogleMap chart event=onEvent/>", {},
            "chart.at = $(1.0, 2.0); chart.zoom = 3; chart.geocode = \"x\"; chart += 1; gui.create($MapMarker);");
    // One message for each of the five statements, in their order: a refused statement does not
    // stop those after it.
    EXPECT_THAT(errors(),
                ElementsAre("map not ready for setting 'at' yet", "map not ready for setting 'zoom' yet",
                            "map not ready for setting 'geocode' yet", "map not ready for accessing markers yet",
                            "Error: MapMarker can't be created before a map is ready"));
    EXPECT_EQ(get("chart", "key"), "null");
    EXPECT_TRUE(m_asked.isEmpty());
}

TEST_F(Map, PansZoomsAndChangesItsType)
{
    open();
    // The map starts at zoom 1, and the space in the key is encoded in the address.
    EXPECT_THAT(m_asked, testing::Contains("/day?1/0/0&k=a%20b"));
    set("chart", "key", "\"other\"");
    // The key with which the map became ready stays; the later one has no effect.
    EXPECT_EQ(get("chart", "key"), R"($("a b", ""))");
    set("chart", "at", "$(95, 200)");
    // Latitude is held at its limit of 90, while longitude wraps round: 200 - 360 = -160.
    EXPECT_EQ(get("chart", "at"), "$(90.0, -160.0)");
    set("chart", "at", "null");
    set("chart", "zoom", "2.9");

    // Zoom 2.9 is cut to 2, where the world is 4 * 256 = 1024 pixels wide. Dragging it 256 pixels
    // to the left moves the centre by a quarter of 360 degrees, from 0 to 90.
    drag(&view(), {400, 200}, {144, 200});
    EXPECT_EQ(get("chart", "at"), "$(0.0, 90.0)");
    click(buttonOf(&view(), "in"));
    doubleClick(&view());
    EXPECT_EQ(get("chart", "zoom"), "3") << "a map with an event method leaves double clicks alone";

    click(buttonOf(&view(), "Night"));
    EXPECT_TRUE(eventually([&] { return colourAt(&view(), QPoint(300, 100)) == NIGHT; }));
    set("chart", "navControl", "false");
    EXPECT_FALSE(buttonOf(&view(), "in")->isVisible());
}

TEST_F(Map, BecomesReadyOutOfSightAndFetchesOnlyWhatShows)
{
    // The panel above the map is taller than the pane, so the map starts out of sight.
    runForm(R"(<Pane.scroll pane width=300 height=300><Panel><Layout.vertical/>
                   <Panel height=400/>
                   <GoogleMap chart width=8000 height=8000 key="k" event=onEvent/>
               </Panel></Pane.scroll>)");
    ASSERT_TRUE(eventually([&] { return view().isReady(); }));
    EXPECT_EQ(out(), "chart ready\n");

    set("chart", "zoom", "10");
    view().grab({0, 0, 300, 300});
    const auto askedAtZoom = [&] { return m_asked.join().count("?10/"); };
    // A stretch of 300 pixels touches two or three tiles of 256, depending on where it begins. The
    // grabbed square thus needs from 2 * 2 = 4 to 3 * 3 = 9 tiles, where the whole map would need
    // more than a thousand.
    ASSERT_TRUE(eventually([&] { return askedAtZoom() >= 4; }));
    set("chart", "geocode", "\"queued behind all tiles\"");
    // The lookup waits its turn behind the tiles, so once it is answered the count of tile
    // requests is final.
    ASSERT_TRUE(eventually([&] { return out() == "chart geocode\n"; }));
    EXPECT_LE(askedAtZoom(), 9);
}

TEST_F(Map, TakesTilesFromAFolderAndFailsToGeocodeWithoutAService)
{
    const QTemporaryDir folder;
    QFile tile(folder.filePath("1-0-0.png"));
    // The file stays open while the map reads it, so its content has to be flushed.
    ASSERT_TRUE(tile.open(QFile::WriteOnly) && tile.write(tileOf(LAND).body) > 0 && tile.flush());
    qputenv("ZUNARI_MAP_TILES", ("file://" + folder.filePath("{z}-{x}-{y}.png")).toUtf8());
    qunsetenv("ZUNARI_MAP_GEOCODER");
    open();
    // At zoom 1 the world is 512 pixels wide and centred at (300, 200). The only tile in the
    // folder covers the part up and left of that point, where this pixel lies.
    EXPECT_EQ(colourAt(&view(), QPoint(200, 100)), LAND);
    set("chart", "geocode", "\"x\"");
    EXPECT_TRUE(eventually([&] { return out() == "chart geocode\n"; }));
    EXPECT_EQ(get("chart", "geocode"), R"([$error=>"gecode failed", $request=>"x"])");
}

TEST_F(Map, MarkerPropertiesReadBack)
{
    openWithMarker();
    // The rows build on one another: a refused value leaves what an earlier row has set, as null
    // does after $(10).
    const struct {
        const char *name, *written, *then, *error = nullptr;
    } cases[] = {
        {"at", "$(10)", "$(10.0, 0.0)"},
        {"at", "null", "$(10.0, 0.0)", "invalid 'at' valuenull"},
        {"align", "$southEast", "$southEast"},
        {"align", "$up", "$southEast", "invalid alignment: $up"},
        {"bgColor", "\"#40FF0000\"", "0xff0000"},
        {"gravity", "2", "2.0"},
        {"radius", "1000.9", "1000"},
        {"title", "7", "7"},
        {"shadow", "1", "false"},
        {"show", "null", "false"},
        {"font", "3", "null", "font expected: 3"},
        {"info", "\"x\"", "true", "'info' is not a getable property!"},
    };
    for (const auto& [name, written, then, error] : cases) {
        set("pin", name, written);
        // The property is read before the errors are collected, because the message for info comes
        // from reading it.
        EXPECT_EQ(get("pin", name), then) << name;
        // Where a row has no error, its null pointer compares equal to the empty text that joining
        // no messages gives.
        EXPECT_EQ(errors().join('\n'), error) << name;
    }
}

TEST_F(Map, AMarkerNeedsNoClicksForItsTooltipAndTakesItsCursorAlong)
{
    openWithMarker();
    hover(&view(), pinAt(0, 0));
    EXPECT_EQ(view().cursor().shape(), Qt::PointingHandCursor);

    set("pin", "clickable", "false");
    set("pin", "tooltip", "\"<b>Quay\"");
    // Sent directly, so the test need not wait for the delay before a tooltip.
    QHelpEvent help(QEvent::ToolTip, pinAt(0, 0), view().mapToGlobal(pinAt(0, 0)));
    QApplication::sendEvent(&view(), &help);
    // The title's markup must appear as plain text, hence the escaped brackets.
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;Quay"));

    // The mouse has not moved since the hover, so removing the marker must itself reset the
    // cursor.
    call("lift");
    EXPECT_EQ(view().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(get("chart", "markers"), "[]");
}

TEST_F(Map, AMarkerShowsItsPictureOrItsTitle)
{
    addFile("night.png", tileOf(NIGHT).body);
    openWithMarker();
    set("pin", "title", R"("Quay")");
    set("pin", "align", "$southEast");
    set("pin", "image", R"("night.png")");
    // With southEast the picture lies up and left of its place at (300, 200). A pixel 50 up and
    // left shows it, and one as far down and right does not.
    EXPECT_TRUE(eventually([&] { return colourAt(&view(), QPoint(250, 150)) == NIGHT; }));
    EXPECT_NE(colourAt(&view(), QPoint(350, 250)), NIGHT);
    // Picture and title exclude each other: setting one clears the other.
    EXPECT_EQ(get("pin", "title"), "");
    set("pin", "title", R"("Quay")");
    EXPECT_NE(colourAt(&view(), QPoint(250, 150)), NIGHT);
}

TEST_F(Map, AnInfoWindowKeepsInsideTheViewAndCloses)
{
    openWithMarker();
    set("chart", "zoom", "5");
    set("chart", "typeControl", "false");
    // Moves the pin from (300, 200) by 280 to the right and 165 up, to (580, 35). That is 20
    // pixels from the right edge, so the info window has to shift to stay in view.
    drag(&view(), {100, 380}, {380, 215});
    set("pin", "info", R"("A marker in the top right corner")");
    const QPoint inBubble(450, 50);
    EXPECT_EQ(colourAt(&view(), inBubble), Qt::white);
    screenshot("map-info", &view());
    // Hits the control that closes the info window.
    click(&view(), QPoint(582, 60));
    EXPECT_NE(colourAt(&view(), inBubble), Qt::white);
}

TEST_F(Map, GeocodesLater)
{
    open();
    // The server answers the second query with an empty array, which counts as a failure. Each
    // result repeats its request.
    for (const auto& [query, result] :
         {std::pair{R"("A&B St")", R"([$request=>"A&B St", $result=>[("One", 1.5, 2.0)]])"},
          std::pair{R"("x")", R"([$error=>"gecode failed", $request=>"x"])"}}) {
        set("chart", "geocode", query);
        EXPECT_TRUE(eventually([&] { return get("chart", "geocode") == result; }));
        EXPECT_EQ(out(), "chart geocode\n");
    }
}

TEST_F(Map, MarkersTakeTheMouseAndMayRemoveThemselves)
{
    open(R"(
        void place() {
            chart.zoom = 10;
            native defaults = gui.create(${MapMarker.default}, map($bgColor=>"0x402b6cdb", $fgColor=>"0x2b6cdb"));
            chart += defaults;
            native ring = gui.create($MapMarker, map($at=>$(0.0, 0.2), $title=>"Depot"));
            chart -= defaults;
            chart += ring;
            gui.set(ring, $radius, 6000);
        })");
    call("place");
    const Ref<ClassObj> harbour = createHarbour(R"(
        native chart;
        <MapMarker pin draggable=true event=onPin info="<html><b>Harbour</b><br>Open 8 to 18</html>"/>

        void onPin(native source, symbol event) {
            sys.println(event, " ", sys.round(pin.at[1]@real, 2));
            if (event == $drill)
                chart -= pin;
        })");
    // The handler onPin takes the pin off this chart, so the field must be set before the first
    // event arrives.
    harbour->setNamedField(env(), {}, "chart", &tag("chart"), true);
    tag("chart").doPart(env(), {}, true, *harbour->getNamedField(env(), {}, "pin", true));

    ASSERT_TRUE(eventually([&] { return colourAt(&view(), QPoint(100, 300)) == LAND; }));
    screenshot("map");
    const QPoint ringCentre = view().pointOf({0, 0.2}).toPoint();
    // Two points ten pixels apart enclose the edge of what the ring draws: the nearer is coloured,
    // the farther is plain land.
    EXPECT_NE(colourAt(&view(), ringCentre + QPoint(50, 10)), LAND);
    EXPECT_EQ(colourAt(&view(), ringCentre + QPoint(60, 10)), LAND);

    hover(&view(), pinAt(0, 0));
    click(&view(), pinAt(0, 0));
    EXPECT_EQ(out(), "$rollOver 0.0\n$click 0.0\n");
    drag(&view(), pinAt(0, 0), pinAt(0, -0.1));
    // A drag may report several positions on its way, so only the last is checked.
    EXPECT_THAT(out().toStdString(), testing::EndsWith("$drag -0.1\n"));
    doubleClick(&view(), pinAt(0, -0.1));
    // The second click arrives as $drill, on which the marker removes itself from within its own
    // handler. The pixel checked next shows the land again.
    EXPECT_EQ(out(), "$click -0.1\n$drill -0.1\n");
    EXPECT_EQ(colourAt(&view(), pinAt(0, -0.1) + QPoint(7, 0)), LAND);

    set("chart", "markers", "[7]");
    // The wrong entry is reported but kept in the list, and the ring, which the new list lacks,
    // disappears.
    EXPECT_THAT(errors(), ElementsAre("MapMarker expected: 7"));
    EXPECT_EQ(get("chart", "markers"), "[7]");
    EXPECT_EQ(colourAt(&view(), ringCentre + QPoint(50, 10)), LAND);
}

} // namespace
} // namespace zun::test
