// The body of a class: qualifiers, fields, methods and static blocks.

#include "Globals.h"
#include "misc/ScopedValue.h"
#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ClassNode.h"
#include "parse/node/decl/FieldNode.h"
#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/decl/TextDefNode.h"
#include "parse/node/expr/IdNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"

namespace zun {
namespace {

// Parses a class body member by member. parseClassBody loops over parseMember, which reads the
// qualifiers first and then hands over to the text, GUI or code member parser. Code members split
// again into static blocks, methods, constructors and fields, by the tokens that follow the type.
// Each path builds a node and registers it with the ClassNode, and the class itself joins the
// scope after its closing brace. Syntax errors are reported through error(), mostly without
// leaving the function, so parsing goes on with placeholders or at a later token.
struct QualifierWord {
    Token token;
    Qualifiers bit;
    const char* repeated;
    // Defaults to the word's own bit, which works only because bit is declared before it. A word
    // without a wider family thus conflicts with its own repetition alone.
    Qualifiers family = bit; // of which only one holds
    Qualifiers overlaps = 0;
    const char* overlapping = nullptr;
};

// The three access words share one family, as do the three side words. Getable and setable are
// separate families that merely overlap, so meeting both gives a warning but keeps both bits.
constexpr QualifierWord QUALIFIER_WORDS[] = {
    {PRIVATE_TOK, QUAL_PRIVATE, "too many access qualifiers", QUAL_ALL_ACCESS},
    {PROTECTED_TOK, QUAL_PROTECTED, "too many access qualifiers", QUAL_ALL_ACCESS},
    {PUBLIC_TOK, QUAL_PUBLIC, "too many access qualifiers", QUAL_ALL_ACCESS},
    {STATIC_TOK, QUAL_STATIC, "too many static qualifiers"},
    {FINAL_TOK, QUAL_FINAL, "too many final qualifiers"},
    {ABSTRACT_TOK, QUAL_ABSTRACT, "too many qualifiers"},
    {CLOCAL_TOK, QUAL_CLOCAL, "too many clocal/slocal/remote qualifiers", QUAL_ALL_SIDES},
    {SLOCAL_TOK, QUAL_SLOCAL, "too many clocal/slocal/remote qualifiers", QUAL_ALL_SIDES},
    {REMOTE_TOK, QUAL_REMOTE, "too many clocal/slocal/remote qualifiers", QUAL_ALL_SIDES},
    {SYNCHRONIZED_TOK, QUAL_SYNCHRONIZED, "too many synchronized qualifiers"},
    {SINGLETON_TOK, QUAL_SINGLETON, "too many singleton qualifiers"},
    {MUTUAL_TOK, QUAL_MUTUAL, "too many mutual qualifiers"},
    {GENERATED_TOK, QUAL_GENERATED, "too many generated qualifiers"},
    {GETABLE_TOK, QUAL_GETABLE, "too many getable qualifiers", QUAL_GETABLE, QUAL_SETABLE,
     "unnecessary getable qualifier (implied by setable)"},
    {SETABLE_TOK, QUAL_SETABLE, "too many setable qualifiers", QUAL_SETABLE, QUAL_GETABLE,
     "setable qualifier implies canget (earlier canget is redundant"},
    {DELAYED_TOK, QUAL_DELAYED, "too many delayed qualifiers"},
    {TRANSIENT_TOK, QUAL_TRANSIENT, "too many transient qualifiers"},
};

bool namesConstructor(const TypeNode& type, const ClassNode& klass)
{
    // A constructor has no return type, so its class name has already been read as a type. An
    // anonymous class has no name to match and so no constructor.
    const auto* named = type.as<NamedTypeNode>();
    return named && !klass.isAnonymous() && named->toString() == klass.getShortName();
}

} // namespace

// {member} }
void Parser::parseClassBody(ClassNode& klass)
{
    const Level level(*this);
    const ScopedValue current(m_currClass, &klass);
    while (!atOrEnd(RBRACE_TOK))
        parseMember(klass);
    consumeTok(RBRACE_TOK);
    m_scope->addClass(klass);
}

// qualifiers (textMarkup | guiMarkup | codeMember)
void Parser::parseMember(ClassNode& klass)
{
    const Level level(*this);
    const Qualifiers qualifiers = parseQualifiers();
    // The text tag must be tested first, since the next branch takes any opening tag.
    if (atTag(TAG_BEGIN_TOK, Globals::TEXT))
        klass.addMember(*this, parseTextMarkup(klass, qualifiers));
    else if (at(TAG_BEGIN_TOK))
        klass.addMember(*this, parseGuiMarkup(klass, qualifiers, nullptr));
    else
        withoutTags([&] { parseCodeMember(klass, qualifiers); });
}

// {private | static | ...}
Qualifiers Parser::parseQualifiers(Qualifiers qualifiers)
{
    for (;; skipTok()) {
        const QualifierWord* word = std::ranges::find(QUALIFIER_WORDS, tok(), &QualifierWord::token);
        if (word == std::end(QUALIFIER_WORDS))
            return qualifiers;
        // Repetition and conflict are only warnings, and the later word wins. For `private public`
        // the second word clears QUAL_ALL_ACCESS and then sets QUAL_PUBLIC.
        if (qualifiers & word->family)
            warning({}, word->repeated);
        if (qualifiers & word->overlaps)
            warning({}, word->overlapping);
        qualifiers = (qualifiers & ~word->family) | word->bit;
    }
}

// block  |  type name (method | field)  |  ClassName method
void Parser::parseCodeMember(ClassNode& klass, Qualifiers qualifiers)
{
    // An equality and not a bit test: with a further qualifier, as in `static final {`, this is no
    // static block.
    if (qualifiers == QUAL_STATIC && at(LBRACE_TOK))
        return parseStaticInitializer(klass);

    // Stands in when no type can be read, so that the code below has a type to work with.
    Ref<TypeNode> type = TypeNode::voidType;
    if (canBeginType(tok()))
        type = parseType();
    else
        error({}, "class member expected");

    if (at(ID_TOK)) {
        const Location location = markTok();
        const QString name = takeStr();
        if (at(LPAREN_TOK))
            parseMethod(*make<MethodNode>(location, &klass, qualifiers, type, name, false));
        else
            parseField(location, klass, qualifiers, type.get(), name);
    } else if (namesConstructor(*type, klass)) {
        // For `Foo(` in class Foo, parseType has consumed `Foo` and the current token is `(`. The
        // type node therefore supplies the location too.
        parseMethod(*make<MethodNode>(type.get(), &klass, qualifiers, type, klass.getShortName(), true));
    } else {
        error({}, "class member identifier expected");
        // Guarantees progress: a token that begins no member would otherwise stay current and keep
        // the loop in parseClassBody from ending.
        skipTok();
    }
}

// block, after `static`
void Parser::parseStaticInitializer(ClassNode& klass)
{
    const auto block = make<StaticInitNode>(markTok(), &klass);
    parseBlockInto(*block->getBody(), false);
    // An empty block is parsed but leaves nothing in the class.
    if (!block->getBody()->isEmpty())
        klass.addStaticInit(*block);
}

// ( params (block | ;)
void Parser::parseMethod(MethodNode& method)
{
    const ScopedValue owner(m_exitables.owner, &method);
    consumeTok(LPAREN_TOK);
    parseMethodParams(method);
    // Comes after the parameters, so that the class receives a method with its full signature, and
    // before the body, so that the method is already a member while its body is parsed.
    method.getKlass()->addMember(*this, method);

    if (at(SEMICOLON_TOK)) {
        if (!method.isAbstract())
            error({}, "unexpected ';' after non-method signature");
        skipTok();
    } else if (!at(LBRACE_TOK)) {
        error({}, method.isAbstract() ? "';' expected" : "'{' expected");
        skipUntilTok(LBRACE_TOK, method.isAbstract() ? SEMICOLON_TOK : EOF_TOK);
    } else if (method.isAbstract()) {
        error({}, "';' expected after method signature");
        // The unwanted body goes into a block that is attached to nothing. Its tokens are consumed
        // and its own errors reported, while the abstract method stays without a body.
        parseBlockInto(*make<BlockNode>(markTok()), method.isConstructor());
    } else {
        parseBlockInto(*method.getBody(), method.isConstructor());
    }
}

// ... )  |  {[final] type name [varInit] [,]} )
void Parser::parseMethodParams(MethodNode& method)
{
    // Accepted only at the very start of the list, so `...` cannot follow named parameters.
    if (accept(ELLIPSES_TOK)) {
        method.setVarPars(true);
        return syncTok(RPAREN_TOK);
    }

    bool hadError = false;
    Ref<ParamNode> previous;
    while (!atOrEnd(RPAREN_TOK)) {
        const bool isFinal = accept(FINAL_TOK);
        const Ref<TypeNode> type = parseType();
        if (type->isVoid())
            hadError = error({}, "method parameter type can't be of type 'void'");
        if (!at(ID_TOK))
            hadError = error({}, "parameter identifier expected");
        // A missing name is replaced by "par", so the parameter still counts in the signature.
        const auto param = make<ParamNode>(markTok(), isFinal, type, at(ID_TOK) ? m_lex.getStr() : "par");
        method.addParam(*this, param);
        skipTok();

        parseVarInit(*param);
        // Compares neighbours only. For `(int a = 1, int b, int c)` the error is reported at b,
        // and c passes because b has no default either.
        if (previous && previous->getInitExpr() && !param->getInitExpr()) {
            error({}, "parameter with no default value (" + param->getId()
                          + ") appearing after one with default value (" + previous->getId() + ")");
        }
        previous = param;
        if (accept(COMMA_TOK) && at(RPAREN_TOK))
            hadError = error({}, "unexpcted ')' after ','");
    }
    syncTok(RPAREN_TOK, hadError);
}

// [(= | @=) expr] {, name [(= | @=) expr]} ;
void Parser::parseField(Location location, ClassNode& klass, Qualifiers qualifiers, TypeNode* type, const QString& name)
{
    // Must precede addField, which gives deferred fields no ordinal. The flag also carries over to
    // the other fields of the declaration.
    if (klass.isMutual() && !(qualifiers & QUAL_STATIC))
        qualifiers |= QUAL_DEFERRED;
    FieldNode* field = &addField(location, klass, qualifiers, type, name);

    bool hadError = false;
    // Only chooses the wording of the error below. `(` is suggested just for the first name, and
    // only while it has no initializer: `int a b` mentions it, `int a = 1 b` does not.
    for (bool couldBeMethod = true; !atOrEnd(SEMICOLON_TOK); couldBeMethod = false) {
        if (atInitializer()) {
            field->setAutoCast(at(AT_ASSIGN_TOK));
            skipTok();
            field->setInitExpr(parseExpr());
            couldBeMethod = false;
        }
        hadError |= checkFinalField(*field);
        if (!accept(COMMA_TOK)) {
            if (!atOrEnd(SEMICOLON_TOK))
                hadError = error({}, couldBeMethod ? "',', ';', or '(' expected" : "',', ';', or '=' expected");
            break;
        }
        // In `int a, b, c;` the comma marks a as first, b and c are created as next, and after the
        // loop c is marked as last. A field declared alone stays ungrouped.
        if (!field->getGrouped())
            field->setGrouped(QUAL_GROUPED_FIRST);
        if (at(ID_TOK)) {
            field = &addField(markTok(), klass, qualifiers | QUAL_GROUPED_NEXT, type, m_lex.getStr());
            skipTok();
        }
    }
    // The loop ends before checking a field directly followed by `;`, such as b in `final int a =
    // 1, b;`, so it is checked here. The short circuit avoids reporting the same field twice.
    hadError = hadError || checkFinalField(*field);
    if (field->getGrouped())
        field->setGrouped(QUAL_GROUPED_LAST);
    syncTok(SEMICOLON_TOK, hadError);
}

FieldNode& Parser::addField(Location location, ClassNode& klass, Qualifiers qualifiers, TypeNode* type,
                            const QString& name)
{
    FieldNode& field = *make<FieldNode>(location, &klass, qualifiers, type, name); // pinned, as all members are
    // The counter is shared with GUI definitions, so ordinals follow the order in which both kinds
    // are parsed. Static and deferred fields use up no number.
    if (!field.isStatic() && !field.isDeferred())
        field.setOrigOrd(klass.incClassFieldCount());
    klass.addMember(*this, field);
    return field;
}

// Answers whether it reported an error.
bool Parser::checkFinalField(const FieldNode& field)
{
    return field.isFinal() && !field.getInit()
           && error({}, "final class field '" + field.getKlass()->toString() + "." + field.getId()
                            + "' must be initialized");
}

} // namespace zun
