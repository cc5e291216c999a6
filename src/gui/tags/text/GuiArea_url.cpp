#include "gui/tags/text/GuiArea_url.h"

#include "gui/text/ZunUrlArea.h"
#include "io/PartitionRegistry.h"
#include "io/transfer/Web.h"

namespace zun {

namespace {

constexpr QStringView FILE_PREFIX = u"file:/";

} // namespace

const PropTable& GuiArea_url::props()
{
    // clang-format off
    static const auto table = extend<GuiArea_url>(GuiAbsText::props(), {
        {Globals::URL, Kind::String, &GuiArea_url::m_url, &GuiArea_url::setUrl},
        {Globals::SCROLL_TO, Kind::String, [](GuiArea_url&) { return true; }, Ignore{}},
    });
    // clang-format on
    return table;
}

void GuiArea_url::init(Env&)
{
    // What goes wrong in the script is reported as an error of the view's, as when its address is written; only what
    // that report throws on is left to the event loop's own.
    ownText(new ZunUrlArea([tag = TagPointer(this)](const QString& url) {
        tag.guarded([&](GuiArea_url& self) {
            try {
                self.callEventMethod(make<StrNode>(url));
                env().raiseThrown();
            } catch (const std::exception& caught) {
                env().errorWrap(&self, caught);
            }
        });
    }));
}

void GuiArea_url::setUrl(const PropWrite& write)
{
    try {
        displayUrl(write.location, write.value.toString());
    } catch (const std::exception& caught) {
        write.env.errorWrap(write.location, caught);
    }
}

void GuiArea_url::displayUrl(Location location, const QString& url)
{
    const bool isFile = url.startsWith(FILE_PREFIX);
    if (std::exchange(m_url, url) == url && isFile)
        return;
    ++m_requestNumber;
    if (!isFile || !showPartFile(url.sliced(FILE_PREFIX.size())))
        fetch(location, url);
}

bool GuiArea_url::showPartFile(const QString& path)
{
    const std::optional<QByteArray> bytes = PartitionRegistry::getPartFile(path);
    if (!bytes)
        return false;
    widget<ZunUrlArea>().setFilePath(path);
    widget<ZunUrlArea>().setHtmlText(QString::fromUtf8(*bytes));
    return true;
}

// After a failure the view keeps what it shows, and nothing is reported.
void GuiArea_url::fetch(Location location, const QString& url)
{
    Web::send(env(), location, {url}, [tag = TagPointer(this), number = m_requestNumber](const Web::Response& reply) {
        tag.guarded([&](GuiArea_url& self) {
            if (!reply.failure && self.m_requestNumber == number)
                self.widget<ZunUrlArea>().setHtmlText(QString::fromUtf8(reply.body));
        });
    });
}

} // namespace zun
