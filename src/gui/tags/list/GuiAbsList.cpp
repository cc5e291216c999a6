/*
 * Serves the list widget with rows taken from a vector or from a script method, as m_source says.
 * Subclasses call setUp first, since m_list and m_signature are null until then. A change of
 * source clears the selection and the kept rows; the widget then asks getSize for the count and
 * rowToShow for single rows. getElementAt goes past the kept rows, to the data or the model.
 */
#include "gui/tags/list/GuiAbsList.h"

#include "gui/GuiUtil.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {

namespace {

constexpr int MOST_ROWS_KEPT = 1000;

} // namespace

const PropTable& GuiAbsList::props()
{
    // clang-format off
    static const auto table = extend<GuiAbsList>(GuiComp::props(), {
        {Globals::DATA, Kind::Vector, &GuiAbsList::m_data, &GuiAbsList::processData},
        {Globals::MODEL, Kind::Identifier, &GuiAbsList::m_model, &GuiAbsList::processModel},
    });
    // clang-format on
    return table;
}

void GuiAbsList::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    tracer(m_data);
    m_model.trace(tracer);
}

void GuiAbsList::setUp(ZunList& list, const Signature& signature)
{
    m_list = &list;
    m_signature = &signature;
    setValueType(*VectorTypeNode::defaultType());
    peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
}

// Where the rows come from

void GuiAbsList::acceptData(VectorNode& data)
{
    // A named model keeps precedence: the vector is then only stored, or the source goes back from
    // None to Method. New data in place of old goes through fireChange, which does not call
    // clearSelection.
    m_data = &data;
    if (!m_model && m_source == Source::Data)
        fireChange();
    else if (m_source != Source::Method)
        setSource(m_model ? Source::Method : Source::Data);
}

void GuiAbsList::processModel(const PropWrite& write)
{
    setModelFun(write.env.checkId(write.location, write.value));
}

void GuiAbsList::setModelFun(IdNode& identifier)
{
    m_model.setIdentifier(identifier);
    m_model.forgetChoice();
    setSource(Source::Method);
}

void GuiAbsList::setSource(Source source)
{
    m_source = source;
    clearSelection();
    forgetShownRows();
    m_list->rows().invalidate();
}

int GuiAbsList::reread()
{
    return m_list->rows().reread();
}

int GuiAbsList::fireChange()
{
    forgetShownRows();
    return reread();
}

void GuiAbsList::forgetShownRows()
{
    m_shownRows.clear();
    m_list->forgetSampleWidth();
    widget().updateGeometry();
}

void GuiAbsList::repaintRows()
{
    m_shownRows.clear();
    m_list->viewport()->update();
}

// The rows

int GuiAbsList::getSize()
{
    repaintRows();
    // m_data is read only under Source::Data, which is set after the vector is stored. A failed
    // model call leaves the count at 0.
    qsizetype count = m_source == Source::Data ? m_data->size() : 0;
    if (const Value answer = m_source == Source::Method ? askModel(Globals::COUNT, NullNode::self) : Value())
        guarded([&] { count = countOf(*answer); });
    if (count <= MOST_ROWS)
        return int(count);
    env().runtimeError(this, Error("list has too many rows: " + QString::number(count)));
    return 0;
}

std::optional<QString> GuiAbsList::getElementAt(int index)
{
    if (m_source == Source::Method) {
        const Value answer = askModel(Globals::GET, IntNode::create(index));
        return answer ? std::optional(answer->toString()) : std::nullopt;
    }
    if (m_source == Source::None || !m_data->hasIndex(index))
        return std::nullopt;
    return textOf(*m_data->get(index));
}

int GuiAbsList::findRow(const QString& text)
{
    // Rereading first makes the result a row the widget knows too. A row that fails has no text
    // and so matches nothing, not even an empty text.
    for (int row = 0, count = reread(); row < count; ++row) {
        if (getElementAt(row) == text)
            return row;
    }
    return -1;
}

ListRow GuiAbsList::rowToShow(int index)
{
    if (const auto kept = m_shownRows.constFind(index); kept != m_shownRows.cend())
        return *kept;
    const ListRow row{getElementAt(index).value_or(QString()), tickToShow(index)};
    // Emptied as a whole when full: with 1000 rows kept, the next new one is stored alone.
    if (m_shownRows.size() >= MOST_ROWS_KEPT)
        m_shownRows.clear();
    m_shownRows.insert(index, row);
    return row;
}

// The declaration is tested once for each tag, however many methods it is given.
Value GuiAbsList::askModel(const QString& command, Value argument)
{
    Value answer;
    guarded([&] {
        NodeList args{this, SymNode::define(command), std::move(argument)};
        // The flag is set before the call, so a method that fails or asks for rows itself does not
        // bring on the test again. The first call leaves args unmoved because resolve still reads
        // them afterwards.
        if (std::exchange(m_signatureTested, true)) {
            if (m_model.resolve(*this, args))
                answer = m_model.call(*this, std::move(args));
        } else if (const Value first = m_model.call(*this, *m_signature, args); m_model.resolve(*this, args)) {
            answer = first;
        } else {
            env().error(this, m_signature->complaintAbout(m_model.identifier()->getName()));
        }
    });
    return answer;
}

} // namespace zun
