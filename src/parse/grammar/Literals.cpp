// Literals, as they stand in code, in data files and in server messages. Only messages may hold positional objects
// and native values, and only replies proxies.

#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/value/BinNode.h"
#include "parse/node/value/Values.h"
#include "run/obj/LiteralObj.h"
#include "run/obj/ProxyObj.h"

namespace zun {
namespace {

// The UTF-8 bytes of the text behind their number, in two bytes with the high one first.
Value binaryOf(const QString& text)
{
    // The length counts bytes, not characters: an e with an acute accent adds 2.
    QByteArray bytes = text.toUtf8();
    const qsizetype length = bytes.size();
    if (length > 0xFFFF)
        throw Error("binary literal too long");
    // The low byte goes in front first and the high one before it. For 300 bytes, which is 0x012C,
    // the result begins with 01 2C.
    return make<BinNode>(bytes.prepend(static_cast<char>(length)).prepend(static_cast<char>(length >> 8)));
}

// Infers the type of a vector's elements or a map's values: the one that they share, a base class of all, or vague.
class CommonType {
public:
    // The first value's type is the starting point, so there must be one; an empty vector or map
    // is made without this class.
    CommonType(Parser& parser, const AbsNode& first) : m_parser(parser), m_type(first.getType())
    {
        // Comparing needs the class itself and not just its name. A type that does not resolve is
        // kept as it is.
        if (TypeNode* resolved = m_type->resolve(parser))
            m_type = resolved;
    }

    void add(const AbsNode& value)
    {
        TypeNode* type = value.getType();
        // Once vague, the type stays vague whatever follows.
        if (m_type != type && m_type != TypeNode::vagueType && !m_type->equals(*type))
            m_type = compareClassTypes(*type);
    }

    TypeNode* get() const { return m_type.get(); }

private:
    TypeNode* compareClassTypes(TypeNode& type) const
    {
        // Only two classes of which one extends the other have a type in common here. With Dog and
        // Cat both extending Animal, the values Animal, Dog, Cat give Animal, but Dog followed by
        // Cat gives vague, since no third class is looked for. An int followed by a string is
        // vague too.
        auto* current = m_type->as<ClassNode>();
        TypeNode* resolved = current ? type.resolve(m_parser) : nullptr;
        auto* other = resolved ? resolved->as<ClassNode>() : nullptr;
        if (other && (other == current || other->isSubclassOf(m_parser, current)))
            return current;
        if (other && current->isSubclassOf(m_parser, other))
            return other;
        return TypeNode::vagueType;
    }

    Parser& m_parser;
    Ref<TypeNode> m_type;
};

} // namespace

// The void value after an error.
Value Parser::parseLiteral()
{
    switch (tok()) {
    case PLUS_TOK:
    case MINUS_TOK: return parseSignedNumber();
    case LIST_BEGIN_TOK: return parseListLiteral();
    case LBRACK_TOK: return parseVectorOrMapLiteral();
    case LATBRACK_TOK: return parseObjectLiteral();
    case LAT2BRACK_TOK:
        // Without a server this falls through to scalarOfToken(), which knows no such token, and
        // is refused.
        if (m_server)
            return parseInternalNativeLiteral();
        break;
    case LITERAL_XML_TOK: skipTok(); return refuseLiteral("literal expected");
    default: break;
    }
    // The value is taken while its token is still the current one, as scalarOfToken() reads it
    // from the lexer and does not advance.
    Value scalar = scalarOfToken();
    if (!scalar)
        return refuseLiteral("literal expected");
    skipTok();
    return scalar;
}

// Inside another literal a list needs no `$`.
Value Parser::parseNestedLiteral()
{
    // In [(1, 2), 3] the first element is a list. parseListLiteral() skips its opening token
    // whichever of the two it is.
    return at(LPAREN_TOK) ? parseListLiteral() : parseLiteral();
}

// Skipping the token lets the loops of the callers move on, and the void value spares them a null
// that they would dereference.
Value Parser::refuseLiteral(const char* message)
{
    error({}, message);
    skipTok();
    return VoidNode::self;
}

// Null when the current token is no whole literal.
Value Parser::scalarOfToken()
try {
    // An Error thrown while a value is made, such as that of binaryOf() for too long a text,
    // becomes a message at this token. The answer is then void and not null, so parseLiteral()
    // skips the token and does not report it a second time.
    switch (tok()) {
    case LITERAL_STR_TOK: return make<StrNode>(m_lex.getStr());
    case LITERAL_SYM_TOK: return SymNode::defineAndValidate(m_lex.getStr());
    case LITERAL_INT_TOK: return IntNode::create(m_lex.getNumber());
    case LITERAL_REAL_TOK: return make<RealNode>(m_lex.getNumber());
    case LITERAL_CHAR_TOK: return CharNode::create(toInt32(m_lex.getNumber()));
    case LITERAL_DATE_TOK: return make<DateNode>(m_lex.getDate().time, m_lex.getDate().nanos);
    case LITERAL_BIN_TOK: return binaryOf(m_lex.getStr());
    case TRUE_TOK: return TrueNode::self;
    case FALSE_TOK: return FalseNode::self;
    case NULL_TOK: return NullNode::self;
    default: return nullptr;
    }
} catch (const Error& outOfRange) {
    error({}, outOfRange.getMessage());
    return VoidNode::self;
}

// (+ | -) (integer | real)
Value Parser::parseSignedNumber()
{
    const double sign = at(MINUS_TOK) ? -1 : 1;
    skipTok();
    // Read before accept() moves past the number. If the token is no number, the result goes
    // unused. The sign is applied first, so that IntNode::create() gets the signed value.
    const double number = sign * m_lex.getNumber();
    if (accept(LITERAL_INT_TOK))
        return IntNode::create(number);
    if (accept(LITERAL_REAL_TOK))
        return make<RealNode>(number);
    return refuseLiteral("number expected after + or - sign");
}

// $( literal {, literal} )
Value Parser::parseListLiteral()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    // A list is a chain of pairs: $(1, 2) is a pair of 1 whose tail is a pair of 2. The loop hangs
    // each further literal on the last pair, and all of them carry the location of the opening
    // token.
    const auto list = make<PairNode>(location, parseNestedLiteral());
    for (PairNode* last = list.get(); accept(COMMA_TOK); last = last->getTail())
        last->setTail(make<PairNode>(location, parseNestedLiteral()));
    consumeTok(RPAREN_TOK);
    return list;
}

// [ ]  |  [ => ]  |  [ literal {, literal} ]  |  [ literal mapLiteral
Value Parser::parseVectorOrMapLiteral()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    // The empty forms are settled first, since without a literal there is no type to infer; they
    // get null for it.
    if (accept(RBRACK_TOK))
        return make<VectorNode>(NodeList(), nullptr, location);
    if (accept(ARROW_TOK)) {
        consumeTok(RBRACK_TOK);
        return make<MapNode>(nullptr, nullptr, location);
    }

    // What follows the first literal decides: with => it is the first key of a map, otherwise the
    // first element of a vector.
    Value first = parseNestedLiteral();
    if (at(ARROW_TOK))
        return parseMapLiteral(location, std::move(first));
    // Must come before the next line, which moves first away.
    CommonType elementType(*this, *first);
    NodeList elements{std::move(first)};
    while (accept(COMMA_TOK))
        elementType.add(*elements.emplace_back(parseNestedLiteral()));
    consumeTok(RBRACK_TOK);
    auto vector = make<VectorNode>(std::move(elements), VectorTypeNode::create(location, elementType.get()), location);
    // One element that is not atomic is enough to make the vector complex.
    vector->setComplex(!std::ranges::all_of(vector->getVector(), &AbsNode::isAtomic));
    return vector;
}

// => literal {, literal => literal} ]
Value Parser::parseMapLiteral(Location location, Value firstKey)
{
    const auto entries = make<TreeMap>();
    Ref<TypeNode> keyType;
    std::optional<CommonType> valueType;
    bool complex = false;
    // A null key ends the loop, which happens when no comma follows an entry. The body runs at
    // least once, for the key that the caller has read.
    for (Value key = std::move(firstKey); key; key = accept(COMMA_TOK) ? parseNestedLiteral() : nullptr) {
        if (!key->validKey()) {
            error({}, "invalid map key (atomic literal expected)");
            key = NullNode::self;
        }
        // Key types are compared by identity, with no search for a base class. The keys 1, "a", 2
        // give the integer type, then vague, and vague again, because the third type differs from
        // vague.
        keyType = !keyType || keyType == key->getType() ? key->getType() : TypeNode::vagueType;
        consumeTok(ARROW_TOK);

        Value value = parseNestedLiteral();
        // CommonType cannot be made without a value, hence the optional that the first entry
        // fills.
        if (valueType)
            valueType->add(*value);
        else
            valueType.emplace(*this, *value);
        complex |= !value->isAtomic();
        entries->put(std::move(key), std::move(value));
    }
    consumeTok(RBRACK_TOK);
    auto map = make<MapNode>(MapTypeNode::create(location, keyType.get(), valueType->get()), entries, location);
    map->setComplex(complex);
    return map;
}

// [@ qualifiedId (proxy | {name => literal ,} ] | {literal ,} ])
Value Parser::parseObjectLiteral()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    const Ref<NamedTypeNode> type = parseNamedType();
    if (accept(HASH_TOK))
        return parseProxy(*type);

    // No literal begins with an identifier, so in a message the first token tells names from
    // positions: [@A x => 1] is named, [@A 1] is positional. Outside messages names are demanded,
    // so that a missing one is reported.
    const bool named = at(ID_TOK) || !m_server;
    const auto object = make<LiteralObj>(location, type, named);
    QString name; // a value that lacks its name goes under the previous one
    // The test for the end comes again after each comma, so one comma before the bracket is
    // accepted.
    while (!atOrEnd(RBRACK_TOK)) {
        if (named)
            name = parseEntryName("object-literal field identifier expected").value_or(name);
        object->addField(name, parseNestedLiteral());
        if (!accept(COMMA_TOK))
            break;
    }
    consumeTok(RBRACK_TOK);
    return object;
}

// integer ], after the `#`
Value Parser::parseProxy(NamedTypeNode& type)
{
    if (!at(LITERAL_INT_TOK))
        error({}, "proxy object id (integer) expected after #");
    // Has to be read before the token is skipped.
    const int id = toInt32(m_lex.getNumber());
    skipTok();
    // The closing bracket is taken before the server is checked, so that the parser stands behind
    // the whole literal in either case.
    consumeTok(RBRACK_TOK);
    if (m_server)
        return make<ProxyObj>(&type, id, m_server);
    error({}, "proxy object literal not allowed outside client-server messages: [@" + type.toString() + "#"
                  + QString::number(id) + "]");
    return NullNode::self;
}

// [@@ identifier {name => (expr | { expr }) ,} ]
Value Parser::parseInternalNativeLiteral()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    const auto native = make<InternalNativeNode>(location, parseId()->getId());
    const ScopedValue owner(m_exitables.owner, native.get());
    QString name;
    while (!atOrEnd(RBRACK_TOK)) {
        name = parseEntryName("native-literal property name expected").value_or(name);
        // The braces are optional, and a closing one is expected only when there was an opening
        // one.
        const bool braced = accept(LBRACE_TOK);
        Value value = parseExpr();
        if (braced)
            consumeTok(RBRACE_TOK);
        // The name is empty only while no entry has had one yet; such a value is parsed and
        // dropped. A later value without a name is set under the previous name.
        if (!name.isEmpty())
            native->setProperty(name, std::move(value));
        if (!accept(COMMA_TOK))
            break;
    }
    consumeTok(RBRACK_TOK);
    return native;
}

// name =>. When the name is missing, no token is skipped.
std::optional<QString> Parser::parseEntryName(const char* missing)
{
    // The caller goes on with its value at this same token, so in code [@A 5] gives a message and
    // 5 is still read as the value.
    if (!at(ID_TOK)) {
        error({}, missing);
        return std::nullopt;
    }
    QString name = takeStr();
    consumeTok(ARROW_TOK);
    return name;
}

} // namespace zun
