/*
 * Runs the multi-line text area, above all the way in which added text reaches the widget late but
 * in order. add() gathers text in m_added, and a zero timer or the next access brings it in
 * through catchUp(). Access to the text or to a property other than ADD catches up first, so that
 * it meets the area as the script expects it. Once asLog() has made a log or a line limit is set,
 * add() appends at once.
 */
#include "gui/tags/text/GuiArea_text.h"

#include "gui/GuiUtil.h"
#include "io/PartitionRegistry.h"

#include <QStringDecoder>
#include <QTimer>

namespace zun {

namespace {

constexpr int DEFAULT_TAB = 4;
constexpr int WIDEST_TAB = 1000;
constexpr int PIXELS_PER_TAB_UNIT = 8;

// Makes the property for one side of the area's size, rheight for rows and rwidth for columns. The
// setter reads the size first so that the other side is kept: 10 rows by 40 columns with rows set
// to 20 gives 20 by 40.
template <int& (QSize::*side)()>
PropOf<GuiArea_text> textSizeProp(const QString& name)
{
    const auto get = [](GuiArea_text& self) {
        QSize size = self.getTextArea().textSize();
        return (size.*side)();
    };
    const auto set = [](GuiArea_text& self, int length) {
        QSize size = self.getTextArea().textSize();
        (size.*side)() = length;
        self.getTextArea().setTextSize(size);
    };
    return {name, Kind::Int, get, set};
}

} // namespace

const PropTable& GuiArea_text::props()
{
    using namespace Globals;
    using Self = GuiArea_text;
    const auto getFont = [](Self& self) { return fontToValue(self.peer()->font(), &self); };
    // clang-format off
    static const auto table = extend<Self>(GuiAbsText::props(), {
        {FONT, Kind::Native, getFont, &Self::setFont},
        {Globals::FILE, Kind::String, &Self::m_file, &Self::loadFromFile},
        {TAB, Kind::Int, &Self::m_tab, &Self::setTab},
        textSizeProp<&QSize::rheight>(ROWS),
        textSizeProp<&QSize::rwidth>(COLS),
        {ADD, Kind::Vague, Refuse{"can't get add property"}, &Self::add},
        {MAX_LINES, Kind::Int, &Self::m_maxLines},
        {LINE_CNT, Kind::Int, &Self::lineCount, [](Self& self, const Value&) { return self.lineCount(); }},
    });
    // clang-format on
    return table;
}

Ref<LogArea> GuiArea_text::asLog()
{
    // Gathered text goes in before the log exists, so that it stands ahead of what is printed
    // later.
    catchUp();
    if (!m_log)
        m_log = make<TextAreaLog>(getTextArea());
    return m_log;
}

void GuiArea_text::catchUp() const
{
    // The limit of 0 fits because text is gathered only while m_maxLines is not positive, and
    // doProp() brings it in before that property can change. The exchange empties m_added before
    // the append, so a nested call finds nothing to add twice.
    if (!m_added.isEmpty())
        getTextArea().append(std::exchange(m_added, {}), 0);
    if (m_log)
        m_log->catchUp();
}

Value GuiArea_text::doProp(Env& env, Location location, const QString& name, AbsNode* value)
{
    // Catching up at each ADD would undo the gathering. add() does it itself where the order
    // matters.
    if (name != Globals::ADD)
        catchUp();
    return GuiAbsText::doProp(env, location, name, value);
}

QString GuiArea_text::getText() const
{
    catchUp();
    return GuiAbsText::getText();
}

void GuiArea_text::setText(const QString& text)
{
    // Text still waiting has to go in before it is replaced, or it would turn up behind the new
    // text.
    catchUp();
    GuiAbsText::setText(text);
}

void GuiArea_text::setParent(GuiComp* parent)
{
    GuiAbsText::setParent(parent);
    if (parent && parent->peer() && !m_hasOwnFont)
        peer()->setFont(parent->peer()->font());
}

void GuiArea_text::init(Env&)
{
    ownText(new ZunTextArea);
    peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
    setTab(DEFAULT_TAB);
}

void GuiArea_text::setFont(const PropWrite& write)
{
    // Only a value that yields a font marks the area as having its own. Otherwise setParent() may
    // still pass on the container's.
    if (const std::optional<QFont> font = fontOf(write)) {
        peer()->setFont(*font);
        m_hasOwnFont = true;
    }
}

void GuiArea_text::loadFromFile(const PropWrite& write)
{
    // The name is stored before the lookup, so it reads back even if no such file is found. The
    // text is left as it was in that case.
    m_file = write.text();
    const std::optional<QByteArray> bytes = PartitionRegistry::getPartFile(*m_file);
    if (!bytes)
        return write.error("file doesn't exist in any partition: " + *m_file);
    // A byte-order mark is text like any other, so that what is written back is the same file.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // Carriage returns are dropped, so "a\r\nb" is shown as "a\nb".
    getTextArea().replaceText(QString(utf8(*bytes)).remove(u'\r'));
}

void GuiArea_text::setTab(int width)
{
    m_tab = width;
    // m_tab keeps the width as written, and only the distance is limited: 4 gives 32 pixels, 0
    // gives 8 as 1 does, and 5000 gives 8000.
    getTextArea().setTabStopDistance(std::clamp(width, 1, WIDEST_TAB) * PIXELS_PER_TAB_UNIT);
}

// Qt lays out the whole last line at every insertion, so the texts are gathered until the event loop turns. Not so when
// they must keep their place among prints, or when the width of the moment decides which lines are dropped.
void GuiArea_text::add(const Value& value)
{
    const auto* vector = value->as<VectorNode>();
    QString text;
    // The elements of a vector are joined without a separator. Any other value counts as a single
    // piece.
    for (const Value& piece : vector ? vector->getVector() : NodeList{value})
        text += piece->toString();
    if (m_log || m_maxLines > 0) {
        catchUp();
        return getTextArea().append(text, m_maxLines);
    }
    // Only an addition to an empty buffer starts a timer, and later ones join its batch. The timer
    // has the area as its context and so lapses with it, and the tag is locked before use because
    // it may be gone by then. If something has caught up earlier, the timer finds nothing to do.
    if (m_added.isEmpty()) {
        QTimer::singleShot(0, &getTextArea(), [tag = TagPointer<GuiArea_text>(this)] {
            if (const Ref<GuiArea_text> held = tag.lock())
                held->catchUp();
        });
    }
    m_added += text;
}

} // namespace zun
