#include "gui/util/Fonts.h"

#include "gui/Gui.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/transfer/Web.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace zun::Fonts {

namespace {

constexpr int LARGEST_SIZE = 1000;

// A widget that named the font before it had arrived was measured with another. Only a font that differs tells it so.
void measureAgain(const QString& name, const QString& family)
{
    const QWidgetList all = QApplication::allWidgets();
    for (const QPointer<QWidget>& widget : QList<QPointer<QWidget>>(all.begin(), all.end())) {
        if (!widget || !widget->testAttribute(Qt::WA_SetFont) || widget->font().family() != name)
            continue;
        QFont font = widget->font();
        font.setFamilies({name, family});
        widget->setFont(font);
    }
}

bool enter(const QByteArray& bytes, const QString& name)
{
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes));
    if (families.isEmpty())
        return false;
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, families.first());
    measureAgain(name, families.first());
    return true;
}

QByteArray readOrNothing(const QString& source)
{
    try {
        const QUrl address(source);
        return Files::read(address.isLocalFile() ? address.toLocalFile() : source);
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
