// The kinds of token, and the families of them that the parser asks for. A family is a run of neighbours.
#pragma once

#include <QStringView>

namespace zun {

// clang-format off
enum Token : uint8_t {
    EOL_TOK, // nothing has been read yet
    EOF_TOK,
    ID_TOK,

    LPAREN_TOK, RPAREN_TOK, LBRACK_TOK, RBRACK_TOK, LBRACE_TOK, RBRACE_TOK, // ( ) [ ] { }
    COMMA_TOK, SEMICOLON_TOK, COLON_TOK, DOUBLE_COLON_TOK,                  // , ; : ::
    DOT_TOK, ELLIPSES_TOK, QUESTION_TOK, QUESTION_DOT_TOK,                  // . ... ? ?.
    AT_TOK, AT2_TOK, HASH_TOK, DOLLAR_TOK, BACKQUOTE_TOK, BACKSLASH_TOK,    // @ @@ # $ ` and the backslash
    ARROW_TOK, CALLBACK_TOK, QUESTION2_TOK, QUESTION_GT_TOK,                // => -> ?? ?>
    LATBRACK_TOK, LAT2BRACK_TOK, LIST_BEGIN_TOK,                            // [@ [@@ $(

    PLUS_TOK, MINUS_TOK, MULTIPLY_TOK, DIVIDE_TOK, REMAINDER_TOK, INCREMENT_TOK, DECREMENT_TOK,
    BIT_NOT_TOK, BIT_AND_TOK, BIT_OR_TOK, BIT_XOR_TOK, LEFT_SHIFT_TOK, RIGHT_SHIFT_TOK,
    LOGIC_NOT_TOK, LOGIC_AND_TOK, LOGIC_OR_TOK,
    EQUAL_TOK, QUESTION_EQ_TOK, NOT_EQUAL_TOK, IDENTICAL_TOK, NOT_IDENTICAL_TOK, LT_TOK, LE_TOK, GT_TOK, GE_TOK,
    ASSIGN_TOK, AT_ASSIGN_TOK, PLUS_ASSIGN_TOK, MINUS_ASSIGN_TOK, MULTIPLY_ASSIGN_TOK, DIVIDE_ASSIGN_TOK,
    REMAINDER_ASSIGN_TOK, BIT_AND_ASSIGN_TOK, BIT_OR_ASSIGN_TOK, BIT_XOR_ASSIGN_TOK, LEFT_SHIFT_ASSIGN_TOK,
    RIGHT_SHIFT_ASSIGN_TOK,

    TAG_BEGIN_TOK, TAG_END_TOK, LT_SLASH_TOK, SLASH_GT_TOK, // <name </name> </ />
    TEXT_BEGIN_TOK, TEXT_PART_TOK, TEXT_END_TOK,            // $" and what getTextContent() finds after it

    LITERAL_BIN_TOK, LITERAL_CHAR_TOK, LITERAL_STR_TOK, LITERAL_SYM_TOK, LITERAL_INT_TOK, LITERAL_REAL_TOK,
    LITERAL_DATE_TOK, LITERAL_XML_TOK,

    // Reserved words: the basic types, then the others.
    BOOLEAN_TOK, CHAR_TOK, DATE_TOK, INT_TOK, LIST_TOK, MAP_TOK, NATIVE_TOK, OBJECT_TOK, REAL_TOK, STREAM_TOK,
    STRING_TOK, SYMBOL_TOK, VAGUE_TOK, VECTOR_TOK,

    ABSTRACT_TOK, ARG_TOK, ASSERT_TOK, BOM_TOK, BREAK_TOK, CASE_TOK, CATCH_TOK, CLASS_TOK, CLOCAL_TOK, CONST_TOK,
    CONTINUE_TOK, DEFAULT_TOK, DELAYED_TOK, DO_TOK, ELSE_TOK, ENUM_TOK, EXTENDS_TOK, FALSE_TOK, FINAL_TOK, FINALLY_TOK,
    FOR_TOK, GENERATED_TOK, GETABLE_TOK, GOTO_TOK, GUI_TOK, IF_TOK, IMPLEMENTS_TOK, IMPORT_TOK, IN_TOK, INSTANCEOF_TOK,
    INTERFACE_TOK, MUTUAL_TOK, NEW_TOK, NULL_TOK, PACKAGE_TOK, PRIVATE_TOK, PROTECTED_TOK, PUBLIC_TOK, QUERY_TOK,
    REMOTE_TOK, RETURN_TOK, SETABLE_TOK, SINGLETON_TOK, SLOCAL_TOK, SQL_TOK, STATIC_TOK, SUPER_TOK, SWITCH_TOK,
    SYNCHRONIZED_TOK, SYS_TOK, THIS_TOK, THROW_TOK, THROWS_TOK, TRANSACTION_TOK, TRANSIENT_TOK, TRUE_TOK, TRY_TOK,
    TYPEOF_TOK, VALUEOF_TOK, VOID_TOK, VOLATILE_TOK, WHILE_TOK,
};
// clang-format on

inline constexpr int TOKEN_COUNT = WHILE_TOK + 1;

// The token of a reserved word; ID_TOK for any other word.
Token tokenOfWord(QStringView word);

constexpr bool isBasicType(Token token)
{
    return token >= BOOLEAN_TOK && token <= VECTOR_TOK;
}

constexpr bool canBeginType(Token token)
{
    return isBasicType(token) || token == VOID_TOK || token == ID_TOK;
}

// In code, where a parenthesis and the signs are operators.
constexpr bool startsLiteral(Token token)
{
    return (token >= LITERAL_BIN_TOK && token <= LITERAL_XML_TOK) || (token >= LATBRACK_TOK && token <= LIST_BEGIN_TOK)
           || token == LBRACK_TOK || token == FALSE_TOK || token == TRUE_TOK || token == NULL_TOK;
}

constexpr bool canBeginLiteral(Token token)
{
    return startsLiteral(token) || token == LPAREN_TOK || token == PLUS_TOK || token == MINUS_TOK;
}

bool canBeginExpr(Token token);

constexpr bool canBeginAsync(Token token)
{
    return token >= CALLBACK_TOK && token <= QUESTION_GT_TOK;
}

} // namespace zun
