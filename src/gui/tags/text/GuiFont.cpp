/*
 * Keeps a QFont along with the size as the script wrote it, and offers both as properties. init()
 * gives a new font its default family and size, and setFont() replaces the whole description. The
 * property table extends an empty one instead of that of GuiAbsComp, and doUnknownProp() reports
 * names that are not valid here.
 */
#include "gui/tags/text/GuiFont.h"

#include "gui/util/Fonts.h"

namespace zun {

namespace {

constexpr char DEFAULT_NAME[] = "Arial";
constexpr int DEFAULT_SIZE = 12;

} // namespace

const PropTable& GuiFont::props()
{
    const auto getName = [](GuiFont& self) { return self.m_font.family(); };
    const auto setName = [](GuiFont& self, const QString& name) { self.m_font.setFamily(name); };
    // clang-format off
    static const auto table = extend<GuiFont>({}, {
        {Globals::ID, Kind::Symbol},
        {Globals::HANDY, Kind::Vague},
        {Globals::NAME, Kind::String, getName, setName},
        {Globals::STYLE, Kind::Symbol, &GuiFont::getStyle, &GuiFont::setStyle},
        {Globals::SIZE, Kind::Int, &GuiFont::m_size, &GuiFont::setSize},
        {Globals::EMBED, Kind::Boolean, &GuiFont::isEmbedded, &GuiFont::setEmbedded},
    });
    // clang-format on
    return table;
}

void GuiFont::setFont(const QFont& font)
{
    m_font = font;
    // Taken over as well, so that the size property answers for the new font and not for the size
    // written last.
    m_size = font.pixelSize();
}

void GuiFont::init(Env&)
{
    m_font.setFamily(DEFAULT_NAME);
    setSize(DEFAULT_SIZE);
}

Value GuiFont::doUnknownProp(Location location, const QString& name, AbsNode*)
{
    env().error(location, "invalid font property: " + name);
    return TrueNode::self;
}

std::optional<QString> GuiFont::getStyle() const
{
    // The name is worked out from the font's two flags and not stored, so a font that came through
    // setFont() has its style named too.
    return Fonts::styles().nameOf({m_font.bold(), m_font.italic()});
}

void GuiFont::setStyle(const PropWrite& write)
{
    const QString name = write.text();
    const std::optional<Fonts::Style> style = Fonts::styles().find(name);
    // An unknown name leaves both flags untouched. A known one sets both, so a style without bold
    // clears an earlier bold.
    if (!style)
        return write.error("invalid font style: " + name);
    m_font.setBold(style->bold);
    m_font.setItalic(style->italic);
}

void GuiFont::setSize(int size)
{
    m_size = size;
    Fonts::setSize(m_font, size);
}

// A loaded font is found by its name either way. The flag lies in the font so that it travels through components.
bool GuiFont::isEmbedded() const
{
    // The outline strategy serves as the mark, and any other strategy reads as not embedded.
    return m_font.styleStrategy() == QFont::PreferOutline;
}

void GuiFont::setEmbedded(bool embedded)
{
    m_font.setStyleStrategy(embedded ? QFont::PreferOutline : QFont::PreferDefault);
}

} // namespace zun
