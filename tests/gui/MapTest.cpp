#include "gui/GuiTest.h"

#include "platform/map/MapView.h"
#include "run/obj/ClassObj.h"
#include "support/Loopback.h"

#include <QBuffer>
#include <QPainter>

namespace zun::test {
namespace {

using testing::ElementsAre;

constexpr QColor LAND{0xe8, 0xee, 0xd8};
constexpr QColor NIGHT{0x20, 0x28, 0x40};

standin::HttpResponse tileOf(const QColor& colour)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(colour);
    QPainter(&tile).fillRect(0, 0, 256, 3, colour.darker(110));
    QBuffer png;
    tile.save(&png, "PNG");
    return {200, png.data()};
}

class Map : public GuiTest {
protected:
    Map()
    {
        m_server.pages["/day"] = [this](const standin::HttpRequest& request) {
            m_asked.append(request.target);
            return tileOf(LAND);
        };
        m_server.pages["/night"] = [](const standin::HttpRequest&) { return tileOf(NIGHT); };
        m_server.pages["/search"] = [](const standin::HttpRequest& request) {
            const bool known = request.target.endsWith("q=A%26B%20St");
            return standin::HttpResponse{200, known ? R"([{"display_name": "One", "lat": "1.5", "lon": 2}])" : "[]"};
        };
        qputenv("ZUNARI_MAP_TILES",
                ("Day=" + m_server.url("/day?{z}/{x}/{y}&k={key}") + " Night=" + m_server.url("/night")).toUtf8());
        qputenv("ZUNARI_MAP_GEOCODER", m_server.url("/search?q={query}").toUtf8());
        qputenv("ZUNARI_MAP_ATTRIBUTION", "© Test tiles");
    }

    void open(const QString& members = {})
    {
        runForm(R"(<GoogleMap chart width=600 height=400 key="a b" navControl=true typeControl=true event=onEvent/>)",
                members);
        ASSERT_TRUE(eventually([&] { return view().isReady(); }));
        EXPECT_EQ(out(), "chart ready\n");
    }

    map::MapView& view() const { return *widget<map::MapView>("chart"); }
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
    EXPECT_THAT(m_asked, testing::Contains("/day?1/0/0&k=a%20b"));
    set("chart", "key", "\"other\"");
    EXPECT_EQ(get("chart", "key"), R"($("a b", ""))");
    set("chart", "at", "$(95, 200)");
    EXPECT_EQ(get("chart", "at"), "$(90.0, -160.0)");
    set("chart", "at", "null");
    set("chart", "zoom", "2.9");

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

TEST_F(Map, GeocodesLater)
{
    open();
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
    run(R"(<zun> class Harbour {
        native chart;
        <MapMarker pin draggable=true event=onPin info="<html><b>Harbour</b><br>Open 8 to 18</html>"/>

        void onPin(native source, symbol event) {
            sys.println(event, " ", sys.round(pin.at[1]@real, 2));
            if (event == $drill)
                chart -= pin;
        }
    } </zun>)");
    const Value creation = env().strToExpr("new Harbour()");
    creation->analyze(env().getDefaultParser());
    const Ref<ClassObj> harbour = creation->eval(env())->as<ClassObj>();
    harbour->setNamedField(env(), {}, "chart", &tag("chart"), true);
    tag("chart").doPart(env(), {}, true, *harbour->getNamedField(env(), {}, "pin", true));

    ASSERT_TRUE(eventually([&] { return colourAt(&view(), QPoint(100, 300)) == LAND; }));
    screenshot("map");
    const QPoint ringCentre = view().pointOf({0, 0.2}).toPoint();
    EXPECT_NE(colourAt(&view(), ringCentre + QPoint(50, 10)), LAND);
    EXPECT_EQ(colourAt(&view(), ringCentre + QPoint(60, 10)), LAND);

    hover(&view(), pinAt(0, 0));
    click(&view(), pinAt(0, 0));
    EXPECT_EQ(out(), "$rollOver 0.0\n$click 0.0\n");
    drag(&view(), pinAt(0, 0), pinAt(0, -0.1));
    EXPECT_THAT(out().toStdString(), testing::EndsWith("$drag -0.1\n"));
    doubleClick(&view(), pinAt(0, -0.1));
    EXPECT_EQ(out(), "$click -0.1\n$drill -0.1\n");
    EXPECT_EQ(colourAt(&view(), pinAt(0, -0.1) + QPoint(7, 0)), LAND);

    set("chart", "markers", "[7]");
    EXPECT_THAT(errors(), ElementsAre("MapMarker expected: 7"));
    EXPECT_EQ(get("chart", "markers"), "[7]");
    EXPECT_EQ(colourAt(&view(), ringCentre + QPoint(50, 10)), LAND);
}

} // namespace
} // namespace zun::test
