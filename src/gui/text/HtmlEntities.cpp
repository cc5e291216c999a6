/*
 * Decodes one HTML entity at the start of a text. readHtmlEntity() looks for the ";" within a
 * fixed reach and passes what lies between to characterOf(), which tries the table of names first
 * and then reads a number. endsInOpenEntity() asks the opposite question, whether an entity could
 * still be completed by text to come. Both measure with the same longest length, so their limits
 * must change together.
 */
#include "gui/text/HtmlEntities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zun {

namespace {

// A name is stored without its "&" and ";". It stands for a single UTF-16 unit, so a character
// that needs a surrogate pair can't be put in the table.
struct Named {
    std::u16string_view name;
    char16_t character;
};

// Sorted by their UTF-16 units. "and" and "or" are Qt's, not the usual U+2227 and U+2228.
constexpr std::array NAMED = std::to_array<Named>({
    {u"AElig", 0xc6},     {u"AMP", 0x26},      {u"Aacute", 0xc1},   {u"Acirc", 0xc2},     {u"Agrave", 0xc0},
    {u"Alpha", 0x391},    {u"Aring", 0xc5},    {u"Atilde", 0xc3},   {u"Auml", 0xc4},      {u"Beta", 0x392},
    {u"Ccedil", 0xc7},    {u"Chi", 0x3a7},     {u"Dagger", 0x2021}, {u"Delta", 0x394},    {u"ETH", 0xd0},
    {u"Eacute", 0xc9},    {u"Ecirc", 0xca},    {u"Egrave", 0xc8},   {u"Epsilon", 0x395},  {u"Eta", 0x397},
    {u"Euml", 0xcb},      {u"GT", 0x3e},       {u"Gamma", 0x393},   {u"Iacute", 0xcd},    {u"Icirc", 0xce},
    {u"Igrave", 0xcc},    {u"Iota", 0x399},    {u"Iuml", 0xcf},     {u"Kappa", 0x39a},    {u"LT", 0x3c},
    {u"Lambda", 0x39b},   {u"Mu", 0x39c},      {u"Ntilde", 0xd1},   {u"Nu", 0x39d},       {u"OElig", 0x152},
    {u"Oacute", 0xd3},    {u"Ocirc", 0xd4},    {u"Ograve", 0xd2},   {u"Omega", 0x3a9},    {u"Omicron", 0x39f},
    {u"Oslash", 0xd8},    {u"Otilde", 0xd5},   {u"Ouml", 0xd6},     {u"Phi", 0x3a6},      {u"Pi", 0x3a0},
    {u"Prime", 0x2033},   {u"Psi", 0x3a8},     {u"QUOT", 0x22},     {u"Rho", 0x3a1},      {u"Scaron", 0x160},
    {u"Sigma", 0x3a3},    {u"THORN", 0xde},    {u"Tau", 0x3a4},     {u"Theta", 0x398},    {u"Uacute", 0xda},
    {u"Ucirc", 0xdb},     {u"Ugrave", 0xd9},   {u"Upsilon", 0x3a5}, {u"Uuml", 0xdc},      {u"Xi", 0x39e},
    {u"Yacute", 0xdd},    {u"Yuml", 0x178},    {u"Zeta", 0x396},    {u"aacute", 0xe1},    {u"acirc", 0xe2},
    {u"acute", 0xb4},     {u"aelig", 0xe6},    {u"agrave", 0xe0},   {u"alefsym", 0x2135}, {u"alpha", 0x3b1},
    {u"amp", 0x26},       {u"and", 0x22a5},    {u"ang", 0x2220},    {u"apos", 0x27},      {u"aring", 0xe5},
    {u"asymp", 0x2248},   {u"atilde", 0xe3},   {u"auml", 0xe4},     {u"bdquo", 0x201e},   {u"beta", 0x3b2},
    {u"brvbar", 0xa6},    {u"bull", 0x2022},   {u"cap", 0x2229},    {u"ccedil", 0xe7},    {u"cedil", 0xb8},
    {u"cent", 0xa2},      {u"chi", 0x3c7},     {u"circ", 0x2c6},    {u"clubs", 0x2663},   {u"cong", 0x2245},
    {u"copy", 0xa9},      {u"crarr", 0x21b5},  {u"cup", 0x222a},    {u"curren", 0xa4},    {u"dArr", 0x21d3},
    {u"dagger", 0x2020},  {u"darr", 0x2193},   {u"deg", 0xb0},      {u"delta", 0x3b4},    {u"diams", 0x2666},
    {u"divide", 0xf7},    {u"eacute", 0xe9},   {u"ecirc", 0xea},    {u"egrave", 0xe8},    {u"empty", 0x2205},
    {u"emsp", 0x2003},    {u"ensp", 0x2002},   {u"epsilon", 0x3b5}, {u"equiv", 0x2261},   {u"eta", 0x3b7},
    {u"eth", 0xf0},       {u"euml", 0xeb},     {u"euro", 0x20ac},   {u"exist", 0x2203},   {u"fnof", 0x192},
    {u"forall", 0x2200},  {u"frac12", 0xbd},   {u"frac14", 0xbc},   {u"frac34", 0xbe},    {u"frasl", 0x2044},
    {u"gamma", 0x3b3},    {u"ge", 0x2265},     {u"gt", 0x3e},       {u"hArr", 0x21d4},    {u"harr", 0x2194},
    {u"hearts", 0x2665},  {u"hellip", 0x2026}, {u"iacute", 0xed},   {u"icirc", 0xee},     {u"iexcl", 0xa1},
    {u"igrave", 0xec},    {u"image", 0x2111},  {u"infin", 0x221e},  {u"int", 0x222b},     {u"iota", 0x3b9},
    {u"iquest", 0xbf},    {u"isin", 0x2208},   {u"iuml", 0xef},     {u"kappa", 0x3ba},    {u"lArr", 0x21d0},
    {u"lambda", 0x3bb},   {u"lang", 0x2329},   {u"laquo", 0xab},    {u"larr", 0x2190},    {u"lceil", 0x2308},
    {u"ldquo", 0x201c},   {u"le", 0x2264},     {u"lfloor", 0x230a}, {u"lowast", 0x2217},  {u"loz", 0x25ca},
    {u"lrm", 0x200e},     {u"lsaquo", 0x2039}, {u"lsquo", 0x2018},  {u"lt", 0x3c},        {u"macr", 0xaf},
    {u"mdash", 0x2014},   {u"micro", 0xb5},    {u"middot", 0xb7},   {u"minus", 0x2212},   {u"mu", 0x3bc},
    {u"nabla", 0x2207},   {u"nbsp", 0xa0},     {u"ndash", 0x2013},  {u"ne", 0x2260},      {u"ni", 0x220b},
    {u"not", 0xac},       {u"notin", 0x2209},  {u"nsub", 0x2284},   {u"ntilde", 0xf1},    {u"nu", 0x3bd},
    {u"oacute", 0xf3},    {u"ocirc", 0xf4},    {u"oelig", 0x153},   {u"ograve", 0xf2},    {u"oline", 0x203e},
    {u"omega", 0x3c9},    {u"omicron", 0x3bf}, {u"oplus", 0x2295},  {u"or", 0x22a6},      {u"ordf", 0xaa},
    {u"ordm", 0xba},      {u"oslash", 0xf8},   {u"otilde", 0xf5},   {u"otimes", 0x2297},  {u"ouml", 0xf6},
    {u"para", 0xb6},      {u"part", 0x2202},   {u"percnt", 0x25},   {u"permil", 0x2030},  {u"perp", 0x22a5},
    {u"phi", 0x3c6},      {u"pi", 0x3c0},      {u"piv", 0x3d6},     {u"plusmn", 0xb1},    {u"pound", 0xa3},
    {u"prime", 0x2032},   {u"prod", 0x220f},   {u"prop", 0x221d},   {u"psi", 0x3c8},      {u"quot", 0x22},
    {u"rArr", 0x21d2},    {u"radic", 0x221a},  {u"rang", 0x232a},   {u"raquo", 0xbb},     {u"rarr", 0x2192},
    {u"rceil", 0x2309},   {u"rdquo", 0x201d},  {u"real", 0x211c},   {u"reg", 0xae},       {u"rfloor", 0x230b},
    {u"rho", 0x3c1},      {u"rlm", 0x200f},    {u"rsaquo", 0x203a}, {u"rsquo", 0x2019},   {u"sbquo", 0x201a},
    {u"scaron", 0x161},   {u"sdot", 0x22c5},   {u"sect", 0xa7},     {u"shy", 0xad},       {u"sigma", 0x3c3},
    {u"sigmaf", 0x3c2},   {u"sim", 0x223c},    {u"spades", 0x2660}, {u"sub", 0x2282},     {u"sube", 0x2286},
    {u"sum", 0x2211},     {u"sup", 0x2283},    {u"sup1", 0xb9},     {u"sup2", 0xb2},      {u"sup3", 0xb3},
    {u"supe", 0x2287},    {u"szlig", 0xdf},    {u"tau", 0x3c4},     {u"there4", 0x2234},  {u"theta", 0x3b8},
    {u"thetasym", 0x3d1}, {u"thinsp", 0x2009}, {u"thorn", 0xfe},    {u"tilde", 0x2dc},    {u"times", 0xd7},
    {u"trade", 0x2122},   {u"uArr", 0x21d1},   {u"uacute", 0xfa},   {u"uarr", 0x2191},    {u"ucirc", 0xfb},
    {u"ugrave", 0xf9},    {u"uml", 0xa8},      {u"upsih", 0x3d2},   {u"upsilon", 0x3c5},  {u"uuml", 0xfc},
    {u"weierp", 0x2118},  {u"xi", 0x3be},      {u"yacute", 0xfd},   {u"yen", 0xa5},       {u"yuml", 0xff},
    {u"zeta", 0x3b6},     {u"zwj", 0x200d},    {u"zwnj", 0x200c},
});

// The binary search in characterOf() would miss names in a table out of order, so a misplaced
// entry stops the build. The order is that of the code units: capitals come before small letters,
// so "Zeta" stands before "aacute", and a shorter name before a longer one that starts with it, as
// "sup" before "sup1".
static_assert(std::ranges::is_sorted(NAMED, {}, &Named::name));

// What windows-1252 puts at 0x80 to 0x9f; the five places it leaves empty stand for themselves.
constexpr std::array<char16_t, 32> WINDOWS_1252 = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

// Takes the entity without its "&" and ";", and gives nothing when it is neither a known name nor
// a number that can be read.
std::optional<QString> characterOf(QStringView entity)
{
    const std::u16string_view name(reinterpret_cast<const char16_t*>(entity.utf16()), size_t(entity.size()));
    // The search gives the first name that is not less than the one sought, so it has to be
    // compared again: "foo" lands on "forall" and must not become its character. Case counts, so
    // "AMP" and "amp" are found but "Amp" is not.
    if (const auto named = std::ranges::lower_bound(NAMED, name, {}, &Named::name);
        named != NAMED.end() && named->name == name)
        return QString(QChar(named->character));
    // An unknown name ends here, and so does a "#" with nothing behind it.
    if (entity.size() < 2 || entity[0] != u'#')
        return std::nullopt;
    const bool hex = entity[1] == u'x' || entity[1] == u'X';
    bool ok = false;
    // "#65" is read from its second character as decimal 65, "#x41" from its third as hexadecimal
    // 41, and both give "A". A bare "#x" leaves no digits and fails. With eight characters at most
    // there is room for seven decimal or six hexadecimal digits, so a number that comes through
    // readHtmlEntity() can't overflow.
    char32_t code = entity.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok)
        return std::nullopt;
    // "#150" is 0x96, which takes place 22 of the table and becomes 0x2013, a dash. "#129" is
    // 0x81, one of the empty places, and stays 0x81.
    if (code >= 0x80 && code < 0xa0)
        code = WINDOWS_1252[code - 0x80];
    // Zero and a lone surrogate such as "#xd800" pass through here as a single unit.
    if (code <= 0xffff)
        return QString(QChar(code));
    // "#x1f600" becomes 0xd83d and 0xde00. The range is not checked: "#x110000" gives 0xdc00
    // twice, which is no valid pair, so the result need not be well-formed UTF-16.
    const QChar pair[] = {QChar::highSurrogate(code), QChar::lowSurrogate(code)};
    return QString(pair, 2);
}

} // namespace

std::optional<std::pair<QString, qsizetype>> readHtmlEntity(QStringView text)
{
    // The text must begin with the "&", which is not tested. Ten characters are searched, so the
    // ";" may stand at place 9 at the latest, with eight characters before it: "&thetasym;" just
    // fits.
    const qsizetype end = text.sliced(0, std::min(text.size(), LONGEST_HTML_ENTITY + 2)).indexOf(u';');
    // Covers both a missing ";", which gives -1, and "&;", which has nothing in between.
    if (end < 2)
        return std::nullopt;
    const QStringView entity = text.sliced(1, end - 1);
    // Needed for numbers: toUInt() skips blanks around the digits, so "&# 65;" would otherwise be
    // taken for an "A".
    if (std::ranges::any_of(entity, [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    // For "&amp; x" the ";" is at 4, the entity is "amp" and the length given is 5, so that the
    // caller can go on right behind the ";".
    if (auto character = characterOf(entity))
        return std::pair{*std::move(character), end + 1};
    return std::nullopt;
}

bool endsInOpenEntity(QStringView text)
{
    // The last "&" is enough, for an entity begun earlier would have to contain it, and no name or
    // number does.
    const qsizetype amp = text.lastIndexOf(u'&');
    // The difference counts the "&" itself, so up to eight characters may follow it. After
    // "&thetasym" it is 9, and a ";" put behind would still be within the reach of
    // readHtmlEntity(); one character more and it would not. A text that ends in the "&" itself
    // counts as open too.
    return amp >= 0 && text.size() - amp <= LONGEST_HTML_ENTITY + 1
           && std::ranges::none_of(text.sliced(amp + 1), [](QChar c) { return c == u';' || c.isSpace(); });
}

} // namespace zun
