/*
 * Defines the vocabulary strings and finds one by its name. The definitions and the table in
 * findWord come from the same word list, included under a different WORD each time, so a new entry
 * reaches both.
 */
#include "Globals.h"

#include <QHash>

namespace zun::Globals {

#define WORD(constant, text) const QString constant = QStringLiteral(text);
#include "Vocabulary.inc"
#undef WORD

const QString PLATFORM_VERSION = QString::fromLatin1(qVersion());

QString getZunVersion()
{
    return QString::number(ZUN_MAJOR_VERSION) + '.' + QString::number(ZUN_MINOR_VERSION);
}

const QString* findWord(const QString& constant)
{
    static constexpr std::pair<const char*, const QString*> words[] = {
#define WORD(constant, text) {#constant, &constant},
#include "Vocabulary.inc"
#undef WORD
    };
    for (const auto& [name, word] : words) {
        const QLatin1String spelled(name);
        // A constant spelled FOO_WORD answers to FOO alone, not to its full name.
        if (constant == (spelled.endsWith(u"_WORD") ? spelled.chopped(5) : spelled))
            return word;
    }
    return nullptr;
}

} // namespace zun::Globals
