/*
 * Gives scripts image transformation, the camera and the location sensor. The camera works in two
 * steps: registering stores a callback in one listener for the whole program, and launching opens
 * the viewfinder, whose picture goes to that callback as the address of a temporary file. Location
 * fixes go to their callback as maps. Both device functions first ask whether the device exists
 * and answer false if it doesn't, and their callbacks run under Gui::guarded().
 */
#include "gui/GuiDefsAir.h"

#include "gui/Gui.h"
#include "gui/image/ImageTransformer.h"
#include "parse/node/expr/SysExprNode.h"
#include "platform/device/Devices.h"
#include "platform/device/Viewfinder.h"
#include "run/sys/SysCall.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>

namespace zun::GuiDefsAir {

namespace {

Value transformImage(SysCall& call)
{
    // The callback is captured by value, so the action can still run after this call has returned.
    // Without a callback it does nothing.
    const auto ready = [callback = call.callback(4, 5)] {
        if (callback)
            (*callback)(Gui::env(), {});
    };
    call.env(); // the stack trace of a report shows this call
    ImageTransformer::transform({call.location(), call.text(0), call[1]->as<PairNode>(), call.text(2),
                                 call.has(3) ? call.integer(3) : 0, ready});
    return VoidNode::self;
}

// The flag and the callback are tested at different times: launching looks at the flag, and the
// callback is looked up once a picture arrives.
struct CameraListener {
    bool registered = false;
    std::optional<Callback> callback;
};

CameraListener& cameraListener()
{
    static Immortal<CameraListener> listener;
    return *listener;
}

// The month counts from 0, and the day is that of the week, with Sunday as 0.
QString pictureName(const QDateTime& taken)
{
    // The numbers are not padded. A picture taken on a Sunday in March at 14:07:09 gets the year,
    // then 2 for the month, 0 for the day (7 % 7), and 1479 for the time.
    const QDate date = taken.date();
    return QString("IMG%1%2%3%4.jpg")
        .arg(date.year())
        .arg(date.month() - 1)
        .arg(date.dayOfWeek() % 7)
        .arg(QLocale::c().toString(taken.time(), "Hms"));
}

// The file lasts only as long as the call.
void offerPicture(const Callback& callback, const QByteArray& jpeg)
{
    // The destructor removes the folder with the file in it, on a throw as well, so a script that
    // wants to keep the picture must read it inside its callback.
    const QTemporaryDir folder;
    QFile file(folder.filePath(pictureName(QDateTime::currentDateTime())));
    // write() may do no more than fill a buffer, so flush() is among the checks: a full disk then
    // shows here and not after the script has been told of the file. The error thrown is reported
    // by the guarded() call in launchCamera().
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.flush())
        throw Error("can't store the camera's picture: " + file.errorString());
    file.close();
    callback(Gui::env(), {make<StrNode>(QUrl::fromLocalFile(file.fileName()).toString(QUrl::FullyEncoded))});
}

void registerCamera(SysCall& call)
{
    if (!call.has(1))
        call.error("callback expected for $register action");
    // There is one listener, so a new registration replaces the earlier one.
    cameraListener() = {true, call.callback(1)};
}

void launchCamera(SysCall& call)
{
    if (call.has(1))
        call.error("callback not expected for $launch action");
    if (!cameraListener().registered) {
        call.error("attempting to launch camera without registration");
        return;
    }
    Viewfinder::open([](const QByteArray& jpeg) {
        // The callback is looked up when the picture arrives, so the latest registration gets it,
        // even one made after the launch. It is copied, because the script may register another
        // while this one is running.
        if (const std::optional<Callback> callback = cameraListener().callback)
            Gui::guarded(callback->location(), [&] { offerPicture(*callback, jpeg); });
    });
}

Value camera(SysCall& call)
{
    // False means that there is no camera, and comes before the action is even looked at. True
    // says that there is one; the picture itself arrives through the callback.
    if (!Devices::current().hasCamera())
        return FalseNode::self;
    if (SymNode::isSymNamed(*call[0], "register"))
        registerCamera(call);
    else if (SymNode::isSymNamed(*call[0], "launch"))
        launchCamera(call);
    else
        call.error("invalid camera action: ", call[0].get());
    return TrueNode::self;
}

Value mapOf(const LocationFix& fix)
{
    const std::pair<const char*, double> measures[] = {
        {"latitude", fix.latitude}, {"longitude", fix.longitude}, {"altitude", fix.altitude},  {"speed", fix.speed},
        {"heading", fix.heading},   {"hAccuracy", fix.hAccuracy}, {"vAccuracy", fix.vAccuracy}};
    const auto map = make<MapNode>(MapTypeNode::create({}, TypeNode::symbolType, TypeNode::realType));
    for (const auto& [name, measure] : measures)
        map->put(SymNode::define(name), make<RealNode>(measure));
    // A heading that is not a number is overwritten with null, which a script can test for. The
    // other measures are passed on as they are.
    if (std::isnan(fix.heading))
        map->put(SymNode::define("heading"), NullNode::self);
    return map;
}

Value geoLocation(SysCall& call)
{
    if (!Devices::current().hasLocationSensor())
        return FalseNode::self;
    if (const std::optional<Callback> callback = call.callback(0)) {
        // The watcher holds its own copy of the callback, because fixes arrive after this call has
        // returned. Each fix is guarded by itself, so an error in one run of the callback is
        // reported without reaching the sensor's code.
        Devices::current().watchLocation([callback = *callback](const LocationFix& fix) {
            Gui::guarded(callback.location(), [&] { callback(Gui::env(), {mapOf(fix)}); });
        });
    } else {
        call.error("callback expected");
    }
    return TrueNode::self;
}

} // namespace

void start()
{
    using enum TypeKind;
    // clang-format off
    GuiExprNode::table().addFuns({
        {"transformImage", Void, {{"srcImage", String}, {"transform", List}, {"dstImage", String},
                                  {"dstSize", Int, nullptr}, {"readyCallback", Symbol, nullptr},
                                  {"extraCBArgs", List, nullptr}}, transformImage},
        {"camera", Boolean, {{"action", Symbol}, {"callback", Symbol, nullptr}}, camera},
        {"geoLocation", Boolean, {{"callback", Symbol}}, geoLocation},
    });
    // clang-format on
}

} // namespace zun::GuiDefsAir
