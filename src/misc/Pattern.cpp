#include "misc/Pattern.h"

#include "misc/Ascii.h"
#include "misc/Errors.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace zun {

namespace {

// With these PCRE2 reads \uXXXX, `$`, `[]`, `[^]` and references to unmatched groups the ECMAScript way.
constexpr uint32_t OPTIONS = PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF
                             | PCRE2_NEVER_UTF | PCRE2_NEVER_BACKSLASH_C;

constexpr uint32_t HEAP_LIMIT_KIB = 256 * 1024;

// As they stand inside a character class.
constexpr QStringView SPACES = u"\\t-\\r \\xa0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000\\ufeff";
constexpr QStringView NON_SPACES =
    u"\\x00-\\x08\\x0e-\\x1f!-\\x9f\\xa1-\\u167f\\u1681-\\u1fff\\u200b-\\u2027\\u202a-\\u202e\\u2030-\\u205e"
    u"\\u2060-\\u2fff\\u3001-\\ufefe\\uff00-\\uffff";
constexpr QStringView ANY_BUT_LINE_END = u"[^\\n\\r\\u2028\\u2029]";

// Rewrites what the two dialects still read differently.
class Translator {
public:
    explicit Translator(QStringView source) : m_rest(source) {}

    QString translate()
    {
        while (!m_rest.isEmpty()) {
            const QChar c = take();
            if (c == '\\')
                escape(false);
            else if (c == '[')
                characterClass();
            else if (c == '.')
                m_out += ANY_BUT_LINE_END;
            else
                m_out += c;
        }
        return m_out;
    }

private:
    QChar take()
    {
        const QChar c = m_rest.front();
        m_rest = m_rest.sliced(1);
        return c;
    }

    bool atSetEscape() const
    {
        return m_rest.size() > 1 && m_rest[0] == '\\' && QStringView(u"dDsSwW").contains(m_rest[1]);
    }

    // There are no POSIX classes, and a "-" beside a set such as \w is an ordinary character.
    void characterClass()
    {
        m_out += '[';
        bool afterSet = false;
        while (!m_rest.isEmpty() && m_rest.front() != ']') {
            const bool isSet = atSetEscape();
            const QChar c = take();
            if (c == '\\')
                escape(true);
            else if (QStringView(u"[:.=").contains(c) || (c == '-' && (afterSet || atSetEscape())))
                m_out.append('\\').append(c);
            else
                m_out += c;
            afterSet = isSet;
        }
    }

    // A letter that has no meaning after a backslash stands for itself.
    void escape(bool inClass)
    {
        if (m_rest.isEmpty()) {
            m_out += '\\';
            return;
        }
        const QChar c = take();
        const QStringView meaningful = inClass ? QStringView(u"bcdDfnrtuwWx") : QStringView(u"bBcdDfknrtuwWx");
        if (c == 's' || c == 'S')
            set(c == 's' ? SPACES : NON_SPACES, inClass);
        else if (c == 'v')
            m_out += u"\\x0b";
        else if (Ascii::isLetter(c.unicode()) && !meaningful.contains(c))
            m_out += c;
        else
            m_out.append('\\').append(c);
    }

    void set(QStringView members, bool inClass)
    {
        if (inClass)
            m_out += members;
        else
            m_out.append('[').append(members).append(']');
    }

    QStringView m_rest;
    QString m_out;
};

// PCRE2 refuses a null pointer, even for an empty text.
PCRE2_SPTR unitsOf(QStringView text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.isNull() ? u"" : text.utf16());
}

QString errorText(int code)
{
    PCRE2_UCHAR text[200];
    const int length = pcre2_get_error_message(code, text, std::size(text));
    return QStringView(text, std::max(length, 0)).toString();
}

pcre2_match_context* limits()
{
    static pcre2_match_context* const context = [] {
        pcre2_match_context* created = pcre2_match_context_create(nullptr);
        pcre2_set_heap_limit(created, HEAP_LIMIT_KIB);
        return created;
    }();
    return context;
}

} // namespace

Pattern::Pattern(const QString& source)
{
    const QString translated = Translator(source).translate();
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_code.reset(pcre2_compile(unitsOf(translated), translated.size(), OPTIONS, &error, &offset, nullptr),
                 pcre2_code_free);
    if (!m_code)
        throw Error("invalid pattern: " + source + " (" + errorText(error) + ')');
}

std::optional<Pattern::Match> Pattern::find(QStringView text, qsizetype start) const
{
    if (start < 0 || start > text.size())
        return std::nullopt;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(m_code.get(), nullptr), pcre2_match_data_free);
    const int outcome = pcre2_match(m_code.get(), unitsOf(text), text.size(), start, 0, data.get(), limits());
    if (outcome == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    if (outcome < 0)
        throw Error("pattern search failed: " + errorText(outcome));

    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    Match match{static_cast<qsizetype>(bounds[0])};
    match.groups.resize(pcre2_get_ovector_count(data.get()));
    for (int group = 0; group < outcome; ++group, bounds += 2) {
        if (bounds[0] != PCRE2_UNSET)
            match.groups[group] = QStringView(text.data() + bounds[0], text.data() + bounds[1]);
    }
    return match;
}

} // namespace zun
