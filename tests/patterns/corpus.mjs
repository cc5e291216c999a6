// The questions of the differential test: (pattern, text, start) triples, each with the class of behaviour it probes.
//
// The hand-written ones cover the grammar without flags feature by feature; every text is tried from each start
// 0..length and from one place on either side. The long ones put patterns found in real scripts to long texts: files
// of this project, and long runs of one unit before a unit that ends the match. The random ones come from a small
// grammar and a seeded generator, so a seed and a count always give the same triples.
import { readFileSync } from "node:fs";

const r = String.raw;

// Syntax that other dialects read and that we may accept although ECMAScript refuses it. Such triples are shown but
// not counted as differences.
export const EXTENSION = "extension";

// [class, pattern, texts]
const CASES = [
    // A quantified group starts each iteration with its captures cleared.
    ["captures", r`(?:(a)|b)+`, ["ab", "ba", "aab", "bb"]],
    ["captures", r`(z)((a+)?(b+)?(c))*`, ["zaacbbbcac", "zcac"]],
    ["captures", r`(?:(a)|b\1)+$`, ["abb", "ab", "aba"]],
    ["captures", r`(a|(b))+`, ["ab", "ba", "bab"]],
    ["captures", r`((a)|(b))*`, ["abab", "ba", "aab"]],
    ["captures", r`(?:(a)|(b))*?c`, ["abc", "bac"]],
    ["captures", r`(?:(?<x>a)|b)+\k<x>`, ["aba", "abb", "ab"]],
    ["captures", r`(?:(a)b?)+`, ["aab", "aba"]],
    ["captures", r`((a)|b){2}`, ["ab", "ba"]],
    ["captures", r`(?:(a)|b){1,3}`, ["abb", "bba"]],
    ["captures", r`(?:a|(b)){0,2}c`, ["bac", "abc"]],
    ["captures", r`((?:(a)|b)+)`, ["aab", "abb"]],
    ["captures", r`(?:(\d)|x)+\1`, ["1x1", "1xx", "x1x"]],
    ["captures", r`(?:(a)|(b)|(c))+`, ["abc", "cba", "bca"]],
    ["captures", r`(?:(a)|b)*\1`, ["abb", "aba"]],
    ["captures", r`(?:(a)(b)?)+`, ["aba", "abaa"]],
    ["captures", r`(?:(?:(a)|b)c)+`, ["acbc", "bcac"]],
    ["captures", r`((a)|b)+?c`, ["abc", "bac"]],
    ["captures", r`(?:(a)|b|(c))+d`, ["acbd", "cabd"]],
    // Iterations undone give back the captures and the loop's place that they set.
    ["captures", r`(a|ab)*c`, ["abababc", "ababa", "aabc"]],
    ["captures", r`(?:(a)|(ab))*(b)?c`, ["aababc", "ababbc", "abab"]],
    ["captures", r`((a)(b)|a)*b`, ["abab", "ababa", "aab"]],
    ["captures", r`(?:a|bc|bd|(b))*e`, ["abdbce", "abcbde", "abbe", "abcb"]],
    ["captures", r`(?:(?=(a|b)*)\w)+\1!`, ["abab!", "aba!", "ab"]],
    ["captures", r`(?:(?=((?:a|bc)+))\w)+$`, ["abca", "bcbc", "abc"]],
    ["captures", r`(?:a|[bc]|d|\d)+`, ["xabcd1e", "dcba"]],

    // An iteration beyond the minimum that matches nothing is refused, its captures undone.
    ["empty", r`(|a)+`, ["a", "aa", "b"]],
    ["empty", r`()?`, ["x", ""]],
    ["empty", r`(a?)*`, ["aa", "b"]],
    ["empty", r`(a*)*`, ["b", "aab"]],
    ["empty", r`(a*)+`, ["b", "ab"]],
    ["empty", r`(?:a?)*?b`, ["ab", "b"]],
    ["empty", r`(a|)*b`, ["ab", "b"]],
    ["empty", r`(?:()|a)+`, ["a", "aa"]],
    ["empty", r`(?:a|())+`, ["a", "b"]],
    ["empty", r`(\b)*a`, ["a", "ba"]],
    ["empty", r`(?:$|a)*`, ["aa", ""]],
    ["empty", r`(a??)+`, ["a", "aa"]],
    ["empty", r`(x*)*y`, ["xxy", "y"]],
    ["empty", r`((a)|)+`, ["aa", "b"]],
    ["empty", r`(?:(a)|())*`, ["a", "ab"]],
    ["empty", r`(a?){2}`, ["a", ""]],
    ["empty", r`(a?){2,}`, ["a", "aaa"]],
    ["empty", r`(a?){1,3}b`, ["ab", "b"]],
    ["empty", r`(?:(?=a))*a`, ["a"]],
    ["empty", r`(){3}`, ["x"]],
    ["empty", r`(?:){5,}`, ["x"]],
    ["empty", r`(a|b\1)+`, ["ab", "abb"]],
    ["empty", r`(?:(a)|\1)*`, ["a", "aa"]],
    ["empty", r`((a*)*)*b`, ["aab", "b"]],
    ["empty", r`(a*?)*`, ["aa"]],
    ["empty", r`(?:a*|b)*c`, ["abc", "bac"]],
    ["empty", r`(\1)*`, ["x"]],

    // Lookbehind reads from right to left and may have any length.
    ["lookbehind", r`(?<=a+)b`, ["aab", "b", "ab"]],
    ["lookbehind", r`(?<=(\d+)(\d+))$`, ["1053", "12"]],
    ["lookbehind", r`(?<=a(b|cd))x`, ["abx", "acdx", "ax"]],
    ["lookbehind", r`(?<!a+)b`, ["aab", "cb", "b"]],
    ["lookbehind", r`(?<=^a*)b`, ["aab", "cab", "b"]],
    ["lookbehind", r`(?<=\1(a))b`, ["aab", "ab"]],
    ["lookbehind", r`(?<=(a)\1)b`, ["aab", "ab"]],
    ["lookbehind", r`(?<=(a+))b`, ["aaab"]],
    ["lookbehind", r`(?<=(a+?))b`, ["aaab"]],
    ["lookbehind", r`(?<=([ab]+)([bc]+))$`, ["abbc", "bc"]],
    ["lookbehind", r`(?<=(\w){3})x`, ["abcx", "abx"]],
    ["lookbehind", r`(?<=\b)a`, ["a", "ba", " a"]],
    ["lookbehind", r`(?<=^|,)a`, ["b,a", "a,a"]],
    ["lookbehind", r`(?<=a{2,})b`, ["aab", "ab"]],
    ["lookbehind", r`(?<=(?<n>a)b)c\k<n>`, ["abca", "abcb"]],
    ["lookbehind", r`(?<=a(?=b)b)c`, ["abc", "ac"]],
    ["lookbehind", r`(?<=(?<!a)b)c`, ["abc", "cbc"]],
    ["lookbehind", r`(?<=.(a|bc))d`, ["xbcd", "xad", "bcd"]],
    ["lookbehind", r`(?<=\d{1,3})x`, ["12x", "x"]],
    ["lookbehind", r`(?<=[a-c]*)d`, ["abcd", "d"]],
    ["lookbehind", r`a(?<=ba)`, ["ba", "ca"]],
    ["lookbehind", r`(?<=(a|ab))c`, ["abc", "ac"]],
    ["lookbehind", r`(?<=(b)+)c`, ["bbc", "c"]],
    ["lookbehind", r`(?<=(?:(a)|b)+)c`, ["abc", "bac"]],
    ["lookbehind", r`(?<=\2(a)(b))c`, ["abc", "babc"]],
    ["lookbehind", r`(?<=(a*)(a*))b`, ["aab"]],
    ["lookbehind", r`(?<=(a*?)(a*))b`, ["aab"]],
    ["lookbehind", r`(?<!(a))b\1`, ["ab", "cb"]],
    ["lookbehind", r`(?<=(?<=a)b)c`, ["abc", "bbc"]],
    ["lookbehind", r`(?<=^(?:a|ab)*)c`, ["ababc", "abac"]],
    ["lookbehind", r`(?<=(.)(?:(.)|.)+)$`, ["abc"]],
    ["lookbehind", r`(?<=\ud83d)\ude00`, ["\ud83d\ude00"]],
    ["lookbehind", r`(?<=$)`, ["ab"]],
    ["lookbehind", r`(?<=a|bb|ccc)x`, ["cccx", "bbx", "cx"]],
    ["lookbehind", r`(?<=(?=(a))a)b`, ["ab"]],
    ["lookbehind", r`(a)b(?<=\1b)c`, ["abc", "bbc"]],
    ["lookbehind", r`(?<=\1(ab))c`, ["ababc", "abc"]],
    ["lookbehind", r`(?=a(?<=a))a`, ["a"]],
    ["lookbehind", r`(?<=(?:ab)+)c`, ["ababc", "bc"]],

    // A class that holds nothing matches nothing, but may be repeated zero times.
    ["empty class", r`[]*`, ["a", ""]],
    ["empty class", r`a[]?b`, ["ab", "acb"]],
    ["empty class", r`[]{0,3}x`, ["x"]],
    ["empty class", r`[]`, ["a", ""]],
    ["empty class", r`[]+`, ["a"]],
    ["empty class", r`([])*`, ["a"]],
    ["empty class", r`([])?a`, ["a"]],
    ["empty class", r`(?:[]|a)+`, ["aa", "b"]],
    ["empty class", r`a|[]*`, ["b", "a"]],
    ["empty class", r`[]*?a`, ["a"]],
    ["empty class", r`[]{0}`, ["x"]],
    ["empty class", r`(?=[]*)a`, ["a"]],
    ["empty class", r`(?<=[]*)a`, ["a"]],

    // Group names.
    ["names", r`(?<$>a)\k<$>`, ["aa", "a"]],
    ["names", r`(?<$a>b)`, ["b"]],
    ["names", r`(?<_>x)\k<_>`, ["xx"]],
    ["names", r`(?<a$b>x)\k<a$b>`, ["xx"]],
    ["names", "(?<\u00e9>a)\\k<\u00e9>", ["aa"]],
    ["names", "(?<\u65e5\u672c>a)", ["a"]],
    ["names", r`(?<\u0061b>x)\k<ab>`, ["xx"]],
    ["names", r`(?<ab>x)\k<\u0061b>`, ["xx"]],
    ["names", r`(?<\u{61}>x)\k<a>`, ["xx"]],
    ["names", "(?<\ud835\udc00>a)", ["a"]],
    ["names", r`(?<\ud835\udc00>a)`, ["a"]],
    ["names", r`(?<a\u200c>a)`, ["a"]],
    ["names", r`(?<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa>x)\k<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa>`, ["xx"]],
    ["names", r`(?<a1>x)`, ["x"]],
    ["names", r`(?<1a>x)`, ["x"]],
    ["names", r`(?<a-b>x)`, ["x"]],
    ["names", r`(?<a>x)(?<a>y)`, ["xy"]],
    ["names", r`(?<a>x)|\k<a>`, ["x", ""]],
    ["names", r`\k<a>(?<a>x)`, ["x"]],
    ["names", r`(?<a>.)(?<b>.)\k<b>\k<a>`, ["abba", "abab"]],
    ["names", r`(?<a>x)\k<b>`, ["x"]],
    ["names", r`(?<a>x)\k`, ["xk"]],
    ["names", r`(?<a>x)\k<a`, ["xk<a"]],
    ["names", r`(?<>x)`, ["x"]],
    ["names", r`(?<a>(?<b>x))\2\1`, ["xxx"]],

    // Repetition counts beyond 16 bits.
    ["bounds", r`a{0,70000}`, ["aaa"]],
    ["bounds", r`a{65536}`, ["a"]],
    ["bounds", r`a{2,65536}`, ["aaa", "a"]],
    ["bounds", r`a{70000,}`, ["a"]],
    ["bounds", r`a{99999999999}`, ["a"]],
    ["bounds", r`a{0,4294967296}`, ["aaa"]],
    ["bounds", r`a{0,99999999999999999999}`, ["aaa"]],
    ["bounds", r`(?:a|b){0,100000}?c`, ["abc"]],
    ["bounds", r`a{1,2147483648}b`, ["aab"]],
    ["bounds", r`a{3,2}`, ["aaa"]],
    ["bounds", r`a{65535,65536}`, ["a"]],
    ["bounds", r`(a){0,65536}`, ["aa"]],
    ["bounds", r`a{100000,99999}`, ["a"]],

    // The forms that the web-compatibility rules give a meaning without the unicode flag.
    ["annex", r`\8`, ["8", "\\8"]],
    ["annex", r`\9`, ["9"]],
    ["annex", r`\1`, ["\x01", "1"]],
    ["annex", r`(a)\2`, ["a\x02", "a2"]],
    ["annex", r`\k`, ["k", "\\k"]],
    ["annex", r`\k<a>`, ["k<a>"]],
    ["annex", r`\c`, ["\\c", "c"]],
    ["annex", r`\c1`, ["\\c1", "\x11"]],
    ["annex", r`[\c1]`, ["\x11", "c", "\\"]],
    ["annex", r`[\c_]`, ["\x1f", "_"]],
    ["annex", r`[\c]`, ["c", "\\"]],
    ["annex", r`[\c*]`, ["*", "c"]],
    ["annex", r`\cA\ca`, ["\x01\x01"]],
    ["annex", r`\c*`, ["\\c", "\\"]],
    ["annex", r`\400`, [" 0"]],
    ["annex", r`\0\00\07\08\377`, ["\0\0\x07\x008\xff"]],
    ["annex", r`\18`, ["\x018"]],
    ["annex", r`[\1]`, ["\x01"]],
    ["annex", r`[\8]`, ["8"]],
    ["annex", r`[\b]`, ["\b"]],
    ["annex", r`(a)\10`, ["a\x08", "a"]],
    ["annex", r`(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)\10`, ["abcdefghijj"]],
    ["annex", r`(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)\11`, ["abcdefghij\t"]],
    ["annex", r`]`, ["]"]],
    ["annex", r`}`, ["}"]],
    ["annex", r`{`, ["{"]],
    ["annex", r`a{`, ["a{"]],
    ["annex", r`a{1`, ["a{1"]],
    ["annex", r`a{1,`, ["a{1,"]],
    ["annex", r`x{,5}`, ["x{,5}"]],
    ["annex", r`{1}`, ["{1}"]],
    ["annex", r`a{1}{2}`, ["a"]],
    ["annex", r`\a\e\z\Q\E`, ["aezQE"]],
    ["annex", r`\u12`, ["u12"]],
    ["annex", r`\x1`, ["x1"]],
    ["annex", r`\u{2}`, ["uu"]],
    ["annex", r`\p{L}`, ["p{L}", "a"]],
    ["annex", r`(?=a)*`, ["a"]],
    ["annex", r`(?=a)+a`, ["a"]],
    ["annex", r`(?!a)?b`, ["b"]],
    ["annex", r`(?=(a)){2}`, ["a"]],
    ["annex", r`(?<=a)?b`, ["ab"]],
    ["annex", r`(?<!a)*b`, ["b"]],
    ["annex", r`^*`, ["a"]],
    ["annex", r`$+`, ["a"]],
    ["annex", r`\b*`, ["a"]],
    ["annex", r`[b-a]`, ["a"]],
    ["annex", r`[\d-z]`, ["-", "5", "a"]],
    ["annex", r`[a-\d]`, ["-", "b", "1"]],
    ["annex", r`[\w-]`, ["-"]],
    ["annex", r`[\s-\d]`, ["-", " "]],
    ["annex", r`a**`, ["a"]],
    ["annex", r`a???`, ["a"]],
    ["annex", r`\-\/\ \!`, ["-/ !"]],
    ["annex", r`[\-\ ]`, ["-", " "]],
    ["annex", r`(`, ["("]],
    ["annex", r`)`, [")"]],
    ["annex", r`[`, ["["]],
    ["annex", r`*`, ["*"]],
    ["annex", r`(?:`, ["x"]],
    ["annex", r`(?`, ["x"]],
    ["annex", r`(?<`, ["x"]],
    ["annex", r`(?<=`, ["x"]],
    ["annex", "\\", ["\\"]],
    ["annex", "a\\", ["a\\"]],
    ["annex", r`(?P<a>x)`, ["x"]],
    ["annex", r`(?'a'x)`, ["x"]],
    ["annex", r`(?|(a)|(b))`, ["b"]],
    ["annex", r`(a)(?1)`, ["aa"]],
    ["annex", r`(*ACCEPT)a`, ["a"]],
    ["annex", r`\g{1}(a)`, ["ga"]],
    ["annex", r`\Qa.b\E`, ["Qa.bE", "Qaxb"]],
    ["annex", r`a\Kb`, ["aKb"]],
    ["annex", r`\x{41}`, ["x{41}", "A"]],
    ["annex", r`\h\A\Z\R\X\G`, ["hAZRXG"]],
    ["annex", r`[[:alpha:]]`, ["a:]", ":]"]],
    ["annex", r`[[.a.]]`, [".]"]],
    ["annex", r`[a[]]`, ["[]", "a]"]],
    ["annex", r`\N`, ["N"]],
    ["annex", r`(?=a)`, ["ba"]],
    ["annex", r`x*{2}`, ["xx"]],
    ["annex", r`\1(a)`, ["a"]],
    ["annex", r`(a)|\1b`, ["b", "\x01b"]],
    ["annex", r`[\B\k\a]`, ["B", "k", "a"]],
    ["annex", r`[\101\0\8]`, ["A", "\0", "8"]],
    ["annex", r`a{,}`, ["a{,}"]],
    ["annex", r`(?=(a))?a`, ["a"]],
    ["annex", r`(?=(a))*a`, ["a"]],
    ["annex", r`(a){2,70000}`, ["aaa"]],

    // What the two dialects read alike already.
    ["common", r`\s`, ["a\u00a0", "\ufeff", "\u2028", "\u1680", "\u180e", "\u200b", "\u0085", "\t\v\f", "\u3000"]],
    ["common", r`\S+`, ["\u180e\u0085a \u00a0"]],
    ["common", r`[\s]`, ["x\u2029", "\u202f"]],
    ["common", r`[^\s]`, ["\u00a0\u0085"]],
    ["common", r`[\S]`, [" \u00a0a"]],
    ["common", r`.`, ["\n\r\u2028\u2029\u0085x", "\ud83d\ude00"]],
    ["common", r`^..$`, ["\ud83d\ude00", "\n\n"]],
    ["common", r`a$`, ["a\n", "ba"]],
    ["common", r`^a`, ["\na", "a"]],
    ["common", r`[^]`, ["\n", ""]],
    ["common", r`[^]*`, ["a\nb"]],
    ["common", r`\w+`, ["\u00e9t\u00e9_1"]],
    ["common", r`\b.`, ["\u00e9a"]],
    ["common", r`\B.`, ["ab"]],
    ["common", r`\d+`, ["\u0661\u06622"]],
    ["common", r`\D\W`, ["a-1"]],
    ["common", r`\ud83d`, ["\ud83d\ude00"]],
    ["common", r`\ude00`, ["\ud83d\ude00"]],
    ["common", "\ud83d\ude00+", ["\ud83d\ude00\ude00", "\ud83d\ude00\ud83d\ude00"]],
    ["common", r`[\ud83d\ude00]`, ["\ude00", "\ud83d"]],
    ["common", "[\ud83d\ude00]", ["\ude00"]],
    ["common", r`[\ud800-\udbff]+`, ["a\ud800\udbff\udc00"]],
    ["common", "\udc00", ["a\udc00", "\ud800\udc00"]],
    ["common", "[^\udc00]", ["\udc00\ud800"]],
    ["common", r`\uD83D\uDE00`, ["\ud83d\ude00"]],
    ["common", r`\x41\u0041\t\n\v\f\r\0`, ["AA\t\n\v\f\r\0"]],
    ["common", r`a|b`, ["cba"]],
    ["common", r`(a)|b`, ["b"]],
    ["common", r`a*?b|a+?`, ["aab", "aa"]],
    ["common", r`(a)\1`, ["aa", "ab"]],
    ["common", r`(?=(a))a`, ["a"]],
    ["common", r`(?!(a))b`, ["ab"]],
    ["common", r`(?=(a+))a*b\1`, ["baaabac"]],
    ["common", r`(.*?)a(?!(a+)b\2c)\2(.*)`, ["baaabaac"]],
    ["common", r`(a*)b\1+`, ["baaaac"]],
    ["common", r`(a|ab)(c|bcd)(d*)`, ["abcd"]],
    ["common", r`((a)|(ab))((c)|(bc))`, ["abc"]],
    ["common", r`a[a-z]{2,4}`, ["abcdefghi"]],
    ["common", r`a[a-z]{2,4}?`, ["abcdefghi"]],
    ["common", r`(aa|aabaac|ba|b|c)*`, ["aabaac"]],
    ["common", r``, ["", "ab"]],
    ["common", r`^$`, ["", "a"]],
    ["common", r`[a-]`, ["-"]],
    ["common", r`[-a]`, ["-"]],
    ["common", r`[\]]`, ["]"]],
    ["common", r`[^\]]`, ["]a"]],
    ["common", r`\\`, ["\\"]],
    ["common", r`\^\$\.\*\+\?\(\)\[\]\{\}\|`, ["^$.*+?()[]{}|"]],
    ["common", "[.*+?^$" + "{}()|]", ["$", "|"]],
    ["common", r`a{2}`, ["aaa"]],
    ["common", r`a{2,}?`, ["aaa"]],
    ["common", r`(?:ab|a)(?:c|bcd)`, ["abcd"]],
    ["common", r`\bfoo\b`, ["a foo."]],
    ["common", r`(?!)`, ["a"]],
    ["common", r`(?=)`, ["a"]],
    ["common", r`a(?=b)`, ["acab"]],
    ["common", r`(a\1)`, ["aa"]],
    ["common", r`(a+?)(a*)`, ["aaa"]],
    ["common", r`a|ab`, ["ab"]],
    ["common", r`\bb`, ["ab", "a b"]],
    ["common", r`^a`, ["aa"]],
    ["common", r`$`, ["ab"]],
    ["common", r`[\x00-\x1f]+`, ["a\x01\x1f "]],
    ["common", r`[\u0000-\uffff]`, ["\udfff"]],
    ["common", r`(?=(a|ab))ab`, ["ab"]],
    ["common", r`(?=(a+))(a+)\1`, ["aaaa"]],

    // Syntax kept from another dialect.
    [EXTENSION, r`(?i)a`, ["A"]],
    [EXTENSION, r`(?i:a)b`, ["Ab"]],
    [EXTENSION, r`a++b`, ["aab"]],
    [EXTENSION, r`a*+a`, ["aa"]],
    [EXTENSION, r`(?>a+)b`, ["aab"]],
    [EXTENSION, r`a(?#note)b`, ["ab"]],
];

export function handWritten() {
    const triples = [];
    for (const [cls, pattern, texts] of CASES) {
        for (const text of texts) {
            for (let start = -1; start <= text.length + 1; ++start)
                triples.push({ cls, pattern, text, start });
        }
    }
    return triples;
}

// Patterns of real scripts, each put to every real text below from its start and from its middle.
const REAL_PATTERNS = [
    r`\s+$`, r`^\s+|\s+$`, r`\/*$`, r`(?<!\/)\/+$`, r`=+$`, r`(\u0020)+$`, r`\0.*$`, r`\n$`, r`(^|\/)[^/]*$`,
    r`(?!^)@.*$`, r`^.*\n`, r`^.*[\\\/]`, r`(\`+)((?:.|[\n])*?)\1`, r`(\*\*)((?:.|[\n])*?)\1`, r`\\\\`, r`\s+`,
    r`\r?\n`, r`[-[\]{}()*+?.,\\^$|#\s]`, r`([{}:;,]|\s+)`, r`^(Global)?ExtendedHeader$`, r`\s*,\s*`,
];

// Reads the version out of a browser's name for itself: a leading run of anything, then an alternation.
const BROWSER_VERSION = r`[\s\S]+(?:rv|it|ra|ie)[\/: ]([\d.]+)`;

// Real texts are tried from their start and from their middle, runs from their start.
export function long() {
    const file = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), "utf8");
    const real = [
        [file("README.md"), "README.md"],
        [file("ARCHITECTURE.md"), "ARCHITECTURE.md"],
        [(file("docs/tags.md") + file("docs/library.md")).slice(0, 40000), "40,000 units of docs/"],
        [file("tests/patterns/corpus.mjs").slice(-7000), "the last 7,000 units of corpus.mjs"],
    ];
    const triples = [];
    const add = (pattern, text, what, starts) => {
        for (const start of starts)
            triples.push({ cls: "long", pattern, text, start, what });
    };
    for (const pattern of REAL_PATTERNS) {
        for (const [text, what] of real)
            add(pattern, text, what, [0, text.length >> 1]);
    }
    add(BROWSER_VERSION, ...real[3], [0, 3500]);

    const runs = [
        [BROWSER_VERSION, "abc def; ", 334, ""],
        [BROWSER_VERSION, "abc def; ", 889, ""],
        [r`\s+$`, " ", 3000, "!"],
        [r`\s+$`, " ", 16000, "!"],
        [r`^\s+|\s+$`, " ", 8000, "!"],
        [r`\/*$`, "/", 10000, "x"],
        [r`=+$`, "=", 20000, "x"],
        [r`(\u0020)+$`, " ", 5000, "!"],
        [r`^.*\n`, "a", 20000, ""],
        [r`^.*[\\\/]`, "a", 20000, ""],
        [r`(\`+)((?:.|[\n])*?)\1`, "`", 3000, "a"],
        [r`(\`+)((?:.|[\n])*?)\1`, "a", 20000, "`"],
        [r`(\*\*)((?:.|[\n])*?)\1`, "*", 4000, "a"],
        // Loops over groups, as long as Node's engine takes them.
        [r`(a|b)*c`, "a", 4000000, "c"],
        [r`(ab|cd)*x`, "cd", 2000000, "x"],
        [r`(\w+\s?)*x`, "a ", 2000000, "x"],
    ];
    for (const [pattern, unit, count, end] of runs)
        add(pattern, unit.repeat(count) + end, `${JSON.stringify(unit)} x ${count} + ${JSON.stringify(end)}`, [0]);
    return triples;
}

// mulberry32
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const CLASSES = ["[ab]", "[^a]", "[a-c]", "[]", "[^]", r`[\d]`, r`[\s\S]`, "[b-]", r`[^\w]`, r`[\b]`, r`[\c1]`,
                 r`[\b-c]`, r`[\d-a]`, r`[a-\w]`, r`[\0-\x02]`, r`[\101]`, r`[^\u0000-\u0060]`, r`[\ud800-\udfff]`];
const ESCAPES = [r`\d`, r`\w`, r`\s`, r`\D`, r`\W`, r`\S`, r`\b`, r`\B`];
const LEGACY = [r`\0`, r`\01`, r`\8`, r`\cA`, r`\c`, r`\c1`, r`\x41`, r`\x4`, r`\u0061`, r`\u{2}`, r`\k`, r`\a`,
                r`\-`, "{", "}", "]", r`\ud800`];
const REFERENCES = [r`\1`, r`\2`, r`\3`, r`\k<n1>`, r`\k<n2>`, r`\k<$>`];
const QUANTIFIERS = ["*", "+", "?", "{0,2}", "{1,}", "{2}", "{0}", "{1,3}", "{,2}", "{2,1}", "{0,65536}"];
const OPENERS = ["(", "(", "(?:", "(?<n1>", "(?<n2>", "(?<$>", "(?=", "(?!", "(?<=", "(?<!"];
const TEXT_UNITS = "aaabbbccc1 \n\ud800\x01{Ak-u\ud83d\ude00";

export function random(seed, count) {
    const next = generator(seed);
    const below = (n) => Math.floor(next() * n);
    const pick = (list) => list[below(list.length)];

    const alternatives = (depth) => {
        let out = sequence(depth);
        while (next() < 0.2)
            out += "|" + sequence(depth);
        return out;
    };
    const sequence = (depth) => {
        let out = "";
        for (let n = 1 + below(3); n > 0; --n)
            out += item(depth);
        return out;
    };
    const item = (depth) => {
        let out = atom(depth);
        if (next() < 0.35) {
            out += pick(QUANTIFIERS);
            if (next() < 0.3)
                out += "?";
        }
        return out;
    };
    const atom = (depth) => {
        const roll = next();
        if (roll < 0.4)
            return pick("abc");
        if (roll < 0.45)
            return ".";
        if (roll < 0.55)
            return pick(CLASSES);
        if (roll < 0.62)
            return pick(ESCAPES);
        if (roll < 0.65)
            return pick(LEGACY);
        if (roll < 0.68)
            return pick(REFERENCES);
        if (roll < 0.72)
            return pick(["^", "$"]);
        if (depth >= 3)
            return pick("abc");
        return pick(OPENERS) + alternatives(depth + 1) + ")";
    };

    const triples = [];
    for (let i = 0; i < count; ++i) {
        const pattern = alternatives(0);
        let text = "";
        for (let n = below(9); n > 0; --n)
            text += pick(TEXT_UNITS);
        const start = next() < 0.9 ? below(text.length + 1) : pick([-1, text.length + 1]);
        triples.push({ cls: "random", pattern, text, start });
    }
    return triples;
}
