// A regular expression and a text: the pattern, a zero byte, the text, and optionally a zero byte and the start of the
// first search. Both are UTF-8, in which the three bytes that would encode a surrogate stand for that code unit alone.
// A few searches follow each other as a loop over all matches would. An invalid pattern and a search that reaches the
// step limit end with their errors.

#include "misc/Pattern.h"
#include "FuzzTarget.h"
#include "misc/Errors.h"

#include <QByteArrayList>

#include <cstdlib>

namespace zun::fuzz {
namespace {

QString decode(QByteArrayView bytes)
{
    QString out;
    qsizetype run = 0;
    for (qsizetype at = 0; at + 2 < bytes.size(); ++at) {
        const auto lead = uchar(bytes[at]), second = uchar(bytes[at + 1]), third = uchar(bytes[at + 2]);
        if (lead == 0xed && second >= 0xa0 && (third & 0xc0) == 0x80) {
            out += QString::fromUtf8(bytes.sliced(run, at - run));
            out += QChar(char16_t(0xd000 | (second & 0x3f) << 6 | (third & 0x3f)));
            run = at + 3;
            at += 2;
        }
    }
    return out + QString::fromUtf8(bytes.sliced(run));
}

bool within(QStringView part, QStringView text)
{
    return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
}

} // namespace

void run(const QByteArray& input)
{
    const QList<QByteArray> parts = input.split('\0');
    const QString source = decode(parts[0]);
    const QString held = parts.size() > 1 ? decode(parts[1]) : QString();
    const QStringView text = held; // what the matches point into
    qsizetype start = parts.size() > 2 ? parts[2].toLongLong() : 0;
    try {
        const Pattern pattern(source);
        for (int search = 0; search < 4; ++search) {
            const auto match = pattern.find(text, start);
            if (!match)
                return;
            // The whole match begins where the search says, at or after its start, and every group lies in the text.
            // An empty one may be any empty view.
            if (match->groups.empty() || !match->groups[0] || match->position < start || match->position > text.size()
                || (!match->groups[0]->isEmpty() && match->groups[0]->data() != text.data() + match->position))
                std::abort();
            for (const auto& group : match->groups) {
                if (group && !group->isEmpty() && !within(*group, text))
                    std::abort();
            }
            start = match->position + std::max<qsizetype>(match->groups[0]->size(), 1);
        }
    } catch (const Error&) {
        // an invalid pattern, or a search that took too many steps
    }
}

} // namespace zun::fuzz
