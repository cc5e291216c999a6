// A tree's properties and rows. Expanding and selecting stand in GuiTreeState.cpp.

#include "gui/tags/tree/GuiTree.h"

namespace zun {

namespace {

// A node may be any value, although its parameter has to be declared native.
constexpr Signature MODEL_METHOD{.subject = "tree model",
                                 .result = "vague",
                                 .parameters = "native tree, symbol cmd, native node, vague subnode",
                                 .unconverted = 2};

} // namespace

const PropTable& GuiTree::props()
{
    using namespace Globals;
    const auto setData = [](GuiTree& self, const PropWrite& write) { self.processData(write.location, write.value); };
    const auto isMultiple = [](GuiTree& self) { return self.getTree().isMultiple(); };
    // Writing false does nothing.
    const auto setReload = [](GuiTree& self, bool wanted) { wanted ? self.reload() : void(); };
    const auto rowHeight = [](GuiTree& self) { return self.getTree().wantedRowHeight(); };
    const auto setRowHeight = [](GuiTree& self, int height) { self.getTree().setRowHeight(height); };
    // clang-format off
    static const auto table = extend<GuiTree>(GuiComp::props(), {
        {DATA, Kind::Vector, &GuiTree::m_data, setData},
        {MODEL, Kind::Identifier, &GuiTree::m_modelFun, &GuiTree::processModel},
        {SELECT, Kind::Vague, &GuiTree::getSelect, &GuiTree::setSelect},
        {ROOT, Kind::Vague, &GuiTree::m_root, &GuiTree::setRoot},
        {MULTI_SELECT, Kind::Boolean, isMultiple, &GuiTree::setMultiSelect},
        {RELOAD, Kind::Boolean, Refuse{"can't get reload property"}, setReload},
        {ROW_HEIGHT, Kind::Int, rowHeight, setRowHeight},
    });
    // clang-format on
    return table;
}

void GuiTree::init(Env&)
{
    ZunTree& tree = own(new ZunTree(*this));
    // The widget's callbacks hold the tag through a TagPointer and lock it for each call, so a
    // call that comes after the tag has gone gets null instead of a dangling item.
    const TagPointer self(this);
    tree.itemAt = [self](int row) { return self.lock() ? self.lock()->itemAt(row) : nullptr; };
    tree.onToggle = [self](int row) { self.guarded([row](GuiTree& tag) { tag.toggleRow(row); }); };
    tree.onSelect = [self] { self.guarded(&GuiTree::takeUsersSelection); };
    tree.onDrill = [self] { self.guarded([](GuiTree& tag) { tag.fireEvent(Globals::DRILL); }); };

    // getRootNode() dereferences m_root, so the root has to stand before the first reading is
    // installed.
    m_root = create<GuiNode>("Node", this, getDis());
    m_root->setTitle("Root");
    m_root->setTree(this);
    m_data = make<VectorNode>();
    setValueType(*m_data->getType());
    install(std::make_shared<ZunTreeModel>(*this, false));
}

void GuiTree::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    tracer(m_data, m_root);
    m_modelFun.trace(tracer);
    if (m_reading)
        m_reading->trace(tracer);
}

// Where the nodes come from

void GuiTree::doParts()
{
    // The parts are handed over as one vector, so the tree starts a single new reading instead of
    // one for each node. Without parts, data and reading stay as init() made them.
    NodeList parts;
    makeParts([&](AbsNode& part) { parts.emplace_back(&part); });
    if (!parts.empty())
        processData(this, *make<VectorNode>(std::move(parts)));
}

Value GuiTree::doPart(Env&, Location location, bool add, AbsNode& part)
{
    m_root->changeChild(location, add, part, "node expected: ");
    return this;
}

// Only stores the vector; unlike a write to `data` it touches neither the nodes nor the reading.
// Other values are ignored.
void GuiTree::setValue(Location, const Value& value)
{
    if (auto* data = value->as<VectorNode>())
        m_data = data;
}

void GuiTree::processData(Location location, AbsNode& value)
{
    // Without a vector the tree has no reading and so no rows, while m_data and the root's
    // children stay as they were.
    auto* data = value.as<VectorNode>();
    if (!data)
        return install(nullptr);
    m_data = data;
    m_root->setChildren(location, data->getVector(), "tree node expected: ");
    install(std::make_shared<ZunTreeModel>(*this, false));
}

void GuiTree::processModel(const PropWrite& write)
{
    m_modelFun.setIdentifier(write.env.checkId(write.location, write.value));
    m_modelFun.forgetChoice();
    install(std::make_shared<ZunTreeModel>(*this, true));
}

void GuiTree::setRoot(const PropWrite& write)
{
    auto* root = write.value.as<GuiNode>();
    if (!root)
        return write.refuse("Node expected: ");
    // The old root may have become the root of another tree since, and then its link leads there.
    // Clearing it unasked would cut that tree off from its nodes.
    if (m_root->getTree() == this)
        m_root->setTree(nullptr);
    m_root = root;
    m_root->setTree(this);
}

void GuiTree::install(Reading reading)
{
    // Asked before the reading is replaced, because the selection belongs to the reading and goes
    // with it. The event fires only if something was selected, so the first install from init() is
    // silent.
    const bool hadSelection = m_reading && !m_reading->selection().empty();
    startReading(std::move(reading));
    if (hadSelection)
        selectionChanged();
}

void GuiTree::startReading(Reading reading)
{
    m_reading = std::move(reading);
    // The pointer leads into the old reading's items, so it must not outlive that reading.
    m_scrollTo = nullptr;
    getTree().rows().invalidate();
}

Value GuiTree::askModel(const QString& command, Value node, Value subnode)
{
    // Set as the last step under the guard, so a call that throws leaves the null pointer, as does
    // a method that resolve() doesn't find.
    Value answer;
    guarded([&] {
        const NodeList args{this, SymNode::define(command), std::move(node), std::move(subnode)};
        const Value given = m_modelFun.call(*this, MODEL_METHOD, args);
        if (m_modelFun.resolve(*this, args))
            answer = given;
    });
    return answer;
}

int GuiTree::askNumber(const QString& command, Value node, Value subnode)
{
    int number = 0;
    // The conversion needs a guard of its own, since the one in askModel() has ended by now. If
    // either step fails the number stays 0.
    if (const Value answer = askModel(command, std::move(node), std::move(subnode)))
        guarded([&] { number = answer->intValue(env(), this); });
    return number;
}

// The rows

int GuiTree::getSize()
{
    // Should a script replace m_reading while the rows are being made, this copy keeps the old one
    // alive until the call is done.
    const Reading reading = m_reading;
    if (!reading)
        return 0;
    reading->makeRows();
    return int(reading->rows().size());
}

TreeItem* GuiTree::itemAt(int row) const
{
    // std::ssize is signed, so the comparison with an int row is sound. With three rows, 0 to 2
    // give an item, and -1 or 3 give null.
    return m_reading && row >= 0 && row < std::ssize(m_reading->rows()) ? m_reading->rows()[row] : nullptr;
}

ListRow GuiTree::rowToShow(int row)
{
    const Reading reading = m_reading;
    TreeItem* item = itemAt(row);
    if (!item)
        return {};
    const Value node = reading->nodeOf(*item);
    reading->isLeaf(*item); // the widget draws the handle by it
    if (const auto* tag = node->as<GuiNode>())
        return {.text = tag->toString(), .picture = tag->getIcon(item->expanded), .toolTip = tag->getTooltip()};
    ListRow shown;
    // The flag sticks and `||` stops at it, so a value whose toString() has failed is not asked
    // again at each repaint, nor its error reported each time. Its row stays blank.
    item->failed = item->failed || !guarded([&] { shown.text = node->toString(); });
    return shown;
}

void GuiTree::rowsShown()
{
    std::vector<int> rows;
    if (m_reading)
        std::ranges::transform(m_reading->selection(), std::back_inserter(rows), &TreeItem::row);
    // The selection need not stand in row order, so the widget gets its rows sorted in ascending
    // order.
    std::ranges::sort(rows);
    getTree().selectRows(rows);
    // An item without a row has a negative number, and m_scrollTo then waits for a later call. The
    // exchange makes the tree scroll to it just once.
    if (m_scrollTo && m_scrollTo->row >= 0)
        getTree().reveal(std::exchange(m_scrollTo, nullptr)->row);
}

} // namespace zun
