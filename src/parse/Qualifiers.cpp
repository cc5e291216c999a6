/*
 * Turns a set of qualifier bits into source words, in the order of a fixed table and not of the
 * bit values; bits without an entry, such as QUAL_ANONYMOUS or the grouped ones, add nothing.
 */
#include "parse/Qualifiers.h"

namespace zun {

QString qualifiersToStr(Qualifiers qualifiers)
{
    // In the order in which they print.
    static constexpr std::pair<Qualifiers, const char*> WORDS[] = {
        {QUAL_PRIVATE, "private "},
        {QUAL_PROTECTED, "protected "},
        {QUAL_PUBLIC, "public "},
        {QUAL_STATIC, "static "},
        {QUAL_DELAYED, "delayed "},
        {QUAL_FINAL, "final "},
        {QUAL_ABSTRACT, "abstract "},
        {QUAL_CLOCAL, "clocal "},
        {QUAL_SLOCAL, "slocal "},
        {QUAL_REMOTE, "remote "},
        {QUAL_SYNCHRONIZED, "synchronized "},
        {QUAL_MUTUAL, "mutual "},
        {QUAL_SINGLETON, "singleton "},
        {QUAL_GENERATED, "generated "},
        {QUAL_GETABLE, "getable "},
        {QUAL_SETABLE, "setable "},
        {QUAL_TRANSIENT, "transient "},
    };
    QString text;
    if (qualifiers == 0)
        return text;
    // QUAL_FINAL | QUAL_DELAYED | QUAL_PUBLIC gives "public delayed final ", with the trailing
    // blank that lets a caller append directly.
    for (const auto& [bit, word] : WORDS) {
        if (qualifiers & bit)
            text += QLatin1StringView(word);
    }
    return text;
}

} // namespace zun
