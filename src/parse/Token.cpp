/*
 * Turns words into tokens by binary search in a constant table, and tells which tokens can open an
 * expression. The search relies on the table being sorted by text, and the enum's last run, from
 * BOOLEAN_TOK on, must have as many members as the table has rows; both are checked at compile
 * time.
 */
#include "parse/Token.h"

#include <algorithm>
#include <string_view>

namespace zun {
namespace {

struct ReservedWord {
    std::u16string_view text;
    Token token;
};

// clang-format off
constexpr ReservedWord RESERVED_WORDS[] = {
    {u"abstract", ABSTRACT_TOK}, {u"arg", ARG_TOK}, {u"assert", ASSERT_TOK}, {u"bom", BOM_TOK},
    {u"boolean", BOOLEAN_TOK}, {u"break", BREAK_TOK}, {u"case", CASE_TOK}, {u"catch", CATCH_TOK}, {u"char", CHAR_TOK},
    {u"class", CLASS_TOK}, {u"clocal", CLOCAL_TOK}, {u"const", CONST_TOK}, {u"continue", CONTINUE_TOK},
    {u"date", DATE_TOK}, {u"default", DEFAULT_TOK}, {u"delayed", DELAYED_TOK}, {u"do", DO_TOK}, {u"else", ELSE_TOK},
    {u"enum", ENUM_TOK}, {u"extends", EXTENDS_TOK}, {u"false", FALSE_TOK}, {u"final", FINAL_TOK},
    {u"finally", FINALLY_TOK}, {u"for", FOR_TOK}, {u"generated", GENERATED_TOK}, {u"getable", GETABLE_TOK},
    {u"goto", GOTO_TOK}, {u"gui", GUI_TOK}, {u"if", IF_TOK}, {u"implements", IMPLEMENTS_TOK}, {u"import", IMPORT_TOK},
    {u"in", IN_TOK}, {u"instanceof", INSTANCEOF_TOK}, {u"int", INT_TOK}, {u"interface", INTERFACE_TOK},
    {u"list", LIST_TOK}, {u"map", MAP_TOK}, {u"mutual", MUTUAL_TOK}, {u"native", NATIVE_TOK}, {u"new", NEW_TOK},
    {u"null", NULL_TOK}, {u"object", OBJECT_TOK}, {u"package", PACKAGE_TOK}, {u"private", PRIVATE_TOK},
    {u"protected", PROTECTED_TOK}, {u"public", PUBLIC_TOK}, {u"query", QUERY_TOK}, {u"real", REAL_TOK},
    {u"remote", REMOTE_TOK}, {u"return", RETURN_TOK}, {u"setable", SETABLE_TOK}, {u"singleton", SINGLETON_TOK},
    {u"slocal", SLOCAL_TOK}, {u"sql", SQL_TOK}, {u"static", STATIC_TOK}, {u"stream", STREAM_TOK},
    {u"string", STRING_TOK}, {u"super", SUPER_TOK}, {u"switch", SWITCH_TOK}, {u"symbol", SYMBOL_TOK},
    {u"synchronized", SYNCHRONIZED_TOK}, {u"sys", SYS_TOK}, {u"this", THIS_TOK}, {u"throw", THROW_TOK},
    {u"throws", THROWS_TOK}, {u"transaction", TRANSACTION_TOK}, {u"transient", TRANSIENT_TOK}, {u"true", TRUE_TOK},
    {u"try", TRY_TOK}, {u"typeof", TYPEOF_TOK}, {u"vague", VAGUE_TOK}, {u"valueof", VALUEOF_TOK},
    {u"vector", VECTOR_TOK}, {u"void", VOID_TOK}, {u"volatile", VOLATILE_TOK}, {u"while", WHILE_TOK},
};
// clang-format on

static_assert(std::ranges::is_sorted(RESERVED_WORDS, {}, &ReservedWord::text));
// Catches a word added to the enum but not to the table, or the reverse. A token that is no
// reserved word therefore has to stand before BOOLEAN_TOK in the enum.
static_assert(std::size(RESERVED_WORDS) == TOKEN_COUNT - BOOLEAN_TOK);

} // namespace

Token tokenOfWord(QStringView word)
{
    // A view of the same characters, without a copy; the length is passed along, so no terminator
    // is needed.
    const std::u16string_view text(word.utf16(), word.size());
    // The search gives the first row that is not less than the word, which need not be equal.
    // "integer" lands on "interface" and "zone" on the end, so both are ID_TOK. Case counts: "If"
    // is no reserved word.
    const ReservedWord* found = std::ranges::lower_bound(RESERVED_WORDS, text, {}, &ReservedWord::text);
    return found != std::end(RESERVED_WORDS) && found->text == text ? found->token : ID_TOK;
}

bool canBeginExpr(Token token)
{
    // Only what canBeginLiteral() leaves out. Parentheses, signs, brackets and the words true,
    // false and null come from there, so a new kind of expression needs an entry here only if its
    // first token is in neither.
    constexpr Token OTHERS[] = {ID_TOK,        TEXT_BEGIN_TOK, INCREMENT_TOK, DECREMENT_TOK, BIT_NOT_TOK,
                                LOGIC_NOT_TOK, THIS_TOK,       SUPER_TOK,     ARG_TOK,       TYPEOF_TOK,
                                VALUEOF_TOK,   SYS_TOK,        GUI_TOK,       SQL_TOK,       BOM_TOK,
                                NEW_TOK,       OBJECT_TOK,     LIST_TOK,      VECTOR_TOK,    MAP_TOK};
    return canBeginLiteral(token) || std::ranges::count(OTHERS, token) > 0;
}

} // namespace zun
