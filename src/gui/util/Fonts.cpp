#include "gui/util/Fonts.h"

#include "gui/Gui.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "io/transfer/Web.h"

#include <QCoreApplication>
#include <QFontDatabase>

namespace zun::Fonts {

namespace {

constexpr int LARGEST_SIZE = 1000;

bool enter(const QByteArray& bytes, const QString& name)
{
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes));
    if (families.isEmpty())
        return false;
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, families.first());
    return true;
}

QByteArray readOrNothing(const QString& path)
{
    try {
        return Files::read(path);
    } catch (const Error&) {
        return {};
    }
}

} // namespace

const Choices<Style>& styles()
{
    static const Choices<Style> choices{{Globals::PLAIN, {false, false}},
                                        {Globals::BOLD, {true, false}},
                                        {Globals::ITALIC, {false, true}},
                                        {Globals::BOLD_ITALIC, {true, true}}};
    return choices;
}

void setSize(QFont& font, int size)
{
    font.setPixelSize(std::clamp(size, 1, LARGEST_SIZE));
}

void load(Location location, const QString& source, const QString& name, std::function<void()> onLoaded)
{
    const auto arrived = [location, name, onLoaded = std::move(onLoaded)](const QByteArray& bytes) {
        if (enter(bytes, name))
            Gui::guarded(location, onLoaded);
    };
    if (IOUtil::isUrl(source))
        Web::send(Gui::env(), location, {source}, [arrived](const Web::Response& response) { arrived(response.body); });
    else
        QMetaObject::invokeMethod(qApp, std::bind(arrived, readOrNothing(source)), Qt::QueuedConnection);
}

} // namespace zun::Fonts
