/*
 * Serves the fields and methods of one host class over the variables in Globals. Fields go through
 * readField(), which reads the current value each time, so a script sees what the setters in the
 * method table have changed. The map of device facts is built once, by getCapabilities(), and
 * shared from then on.
 */
#include "java/HostGlobals.h"

#include "Globals.h"
#include "java/HostClass.h"
#include "run/GuiServices.h"
#include "run/Runtime.h"

#include <QLocale>
#include <QSysInfo>

namespace zun {
namespace {

// Null until the first getCapabilities(). Reading the field of the same name does not build the
// map, so it gives null until then.
constinit Immortal<Ref<MapNode>> capabilities;

QString languageCode()
{
    // The C locale names no real language, so it is reported as English, "en".
    const QLocale::Language language = QLocale::system().language();
    return QLocale::languageToCode(language == QLocale::C ? QLocale::English : language);
}

Ref<MapNode> describePlatform()
{
    Desktop* desktop = Service<Desktop>::get();
    // Without a desktop service, the facts come from a default Equipment.
    const auto [screen, hasMouse, hasTouchScreen] = desktop ? desktop->equipment() : Desktop::Equipment();
    auto facts = make<MapNode>();
    facts->putNamed("lang", make<StrNode>(languageCode()));
    facts->putNamed("platform", PairNode::list({make<StrNode>("Qt"), make<StrNode>(Globals::PLATFORM_VERSION)}));
    facts->putNamed("os", make<StrNode>(QSysInfo::prettyProductName()));
    facts->putNamed("mouse", AbsNode::asTrueFalse(hasMouse));
    facts->putNamed("touch", make<StrNode>(hasTouchScreen ? "finger" : "none"));
    facts->putNamed("resolution", PairNode::createIntList2(screen.width(), screen.height()));
    return facts;
}

Ref<MapNode> getCapabilities()
{
    // Each caller gets the same map, so a change made to it is seen by the others, and later
    // changes of the equipment are not picked up.
    if (!*capabilities)
        *capabilities = describePlatform();
    return *capabilities;
}

// The variable is bound by reference as a template argument, which gives each field a plain
// function without captures that fits the table below.
template <auto& variable>
HostVal current()
{
    return toHost(variable);
}

// The fixed fields are searched before the words, so a field hides a word of the same name. A name
// found in neither gives null.
HostVal readField(const QString& name)
{
    using namespace Globals;
    // Two names may share a variable, as the two request timeouts do.
    static constexpr std::pair<QStringView, HostVal (*)()> FIELDS[] = {
        {u"ZUN_MAJOR_VERSION", current<ZUN_MAJOR_VERSION>},
        {u"ZUN_MINOR_VERSION", current<ZUN_MINOR_VERSION>},
        {u"PLATFORM_VERSION", current<PLATFORM_VERSION>},
        {u"DEFAULT_TAB_SIZE", current<DEFAULT_TAB_SIZE>},
        {u"MAX_OUTPUT_COLS", current<MAX_OUTPUT_COLS>},
        {u"AMF_REQUEST_TIMEOUT", current<AMF_REQUEST_TIMEOUT>},
        {u"BLAZEDS_REQUEST_TIMEOUT", current<AMF_REQUEST_TIMEOUT>},
        {u"DEFAULT_IMAGE_WIDTH", current<DEFAULT_IMAGE_WIDTH>},
        {u"DEFAULT_IMAGE_HEIGHT", current<DEFAULT_IMAGE_HEIGHT>},
        {u"DEFAULT_COMP_HEIGHT", current<DEFAULT_COMP_HEIGHT>},
        {u"DEFAULT_GUI_TIMER_DELAY", current<DEFAULT_GUI_TIMER_DELAY>},
        {u"SHOWABLE_ZIP_MSG_SIZE", current<SHOWABLE_ZIP_MSG_SIZE>},
        {u"TABLE_ROW_BG_COLOR_ODD_DEFAULT", current<TABLE_ROW_BG_COLOR_ODD_DEFAULT>},
        {u"defaultMinZip", current<defaultMinZip>},
        {u"bootClientIP", current<bootClientIP>},
        {u"booted", current<booted>},
        {u"uniqueCounter", current<uniqueCounter>},
        {u"capabilities", [] { return toHost(*capabilities); }},
    };
    for (const auto& [field, read] : FIELDS) {
        if (name == field)
            return read();
    }
    const QString* word = findWord(name);
    return word ? toHost(*word) : HostVal();
}

} // namespace

const HostClass& globalsClass()
{
    // The plus sign turns a lambda into a function pointer, from which the HostMethod constructor
    // can deduce the parameters; a bare lambda would not match.
    static const HostClass table{
        "zun.Globals",
        {
            {"getZunVersion", Globals::getZunVersion},
            {"getMajorZunVersion", +[] { return Globals::ZUN_MAJOR_VERSION; }},
            {"getMinorZunVersion", +[] { return Globals::ZUN_MINOR_VERSION; }},
            {"getCapabilities", getCapabilities},
            {"setDefaultTabSize", +[](int size) { Globals::DEFAULT_TAB_SIZE = size; }},
            {"setMaxOutputCols", +[](int columns) { Globals::MAX_OUTPUT_COLS = columns; }},
            {"getBootClientIP", +[] { return Globals::bootClientIP; }},
        },
        readField,
    };
    return table;
}

} // namespace zun
