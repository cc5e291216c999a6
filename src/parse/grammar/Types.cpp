// Names and types.

#include "parse/Parser.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/type/CollectionTypes.h"
#include "parse/node/type/NamedTypeNode.h"

namespace zun {
namespace {

// Null for a token that is no complete type.
TypeNode* typeOfKeyword(Token token)
{
    switch (token) {
    case STRING_TOK: return TypeNode::stringType;
    case SYMBOL_TOK: return TypeNode::symbolType;
    case INT_TOK: return TypeNode::intType;
    case REAL_TOK: return TypeNode::realType;
    case CHAR_TOK: return TypeNode::charType;
    case BOOLEAN_TOK: return TypeNode::booleanType;
    case DATE_TOK: return TypeNode::dateType;
    case VAGUE_TOK: return TypeNode::vagueType;
    case VOID_TOK: return TypeNode::voidType;
    case STREAM_TOK: return TypeNode::streamType;
    case NATIVE_TOK: return TypeNode::nativeType;
    case LIST_TOK: return TypeNode::listType;
    case OBJECT_TOK: return TypeNode::objectType;
    default: return nullptr;
    }
}

} // namespace

// identifier
Ref<IdNode> Parser::parseId()
{
    const bool missing = !at(ID_TOK) && error({}, "identifier expected");
    auto id = make<IdNode>(markTok(), missing ? "<?>" : m_lex.getStr());
    skipTok();
    return id;
}

// identifier {\ identifier}
Ref<IdNode> Parser::parseQualifiedId()
{
    Ref<IdNode> last = parseId();
    QString prefix;
    while (accept(BACKSLASH_TOK)) {
        if (!at(ID_TOK)) {
            error({}, "identifier expected after '\\'");
            break;
        }
        prefix += prefix.isEmpty() ? last->getId() : u'\\' + last->getId();
        last = parseId();
    }
    return prefix.isEmpty() ? last : IdNode::create(last.get(), prefix, last->getId());
}

Ref<NamedTypeNode> Parser::parseNamedType()
{
    const Ref<IdNode> name = parseQualifiedId();
    return make<NamedTypeNode>(name.get(), name);
}

// keyword  |  vectorType  |  mapType  |  qualifiedId
Ref<TypeNode> Parser::parseType()
{
    if (at(ID_TOK))
        return parseNamedType();

    // The `<int` of vector<int> is no tag, not even in markup.
    if (at(VECTOR_TOK))
        return withoutTags([this] { return parseVectorType(); });
    if (at(MAP_TOK))
        return withoutTags([this] { return parseMapType(); });

    TypeNode* type = typeOfKeyword(tok());
    if (!type)
        error({}, "type expected");
    skipTok();
    return type ? type : TypeNode::unknownType;
}

// vector [< type >]
Ref<TypeNode> Parser::parseVectorType()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    if (!accept(LT_TOK))
        return VectorTypeNode::defaultType();
    const Ref<TypeNode> element = parseType();
    closeTypeArguments();
    return VectorTypeNode::create(location, element.get());
}

// map [< type , type >]
Ref<TypeNode> Parser::parseMapType()
{
    const Level level(*this);
    const Location location = markAndSkipTok();
    if (!accept(LT_TOK))
        return MapTypeNode::defaultType();
    const Ref<TypeNode> key = parseType();
    consumeTok(COMMA_TOK);
    const Ref<TypeNode> value = parseType();
    closeTypeArguments();
    return MapTypeNode::create(location, key.get(), value.get());
}

// >, or the first half of >>
void Parser::closeTypeArguments()
{
    if (at(RIGHT_SHIFT_TOK))
        m_lex.setTok(GT_TOK);
    else
        consumeTok(GT_TOK);
}

} // namespace zun
