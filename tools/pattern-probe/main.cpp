// Runs regular expressions for the differential test: one search per line of standard input, one answer per line of
// standard output.
//
// A question is {"p": pattern, "t": text, "s": start}, the strings as arrays of UTF-16 code units so that lone
// surrogates come through. The answer is {"invalid": message} for a pattern that does not compile, {"failed": message}
// for a search that stops on its step limit, {"index": null} when nothing is found, or {"index": n, "groups": [...]}
// with the whole match first and null for a group that took no part.
#include "misc/Errors.h"
#include "misc/Pattern.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>
#include <string>

namespace zun::probe {
namespace {

QString unitsToString(const QJsonArray& units)
{
    QString text;
    text.reserve(units.size());
    for (const QJsonValue& unit : units)
        text += QChar(char16_t(unit.toInt()));
    return text;
}

void writeUnits(std::string& out, QStringView text)
{
    out += '[';
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(text[i].unicode());
    }
    out += ']';
}

std::string answer(const QJsonObject& question)
{
    const QString source = unitsToString(question["p"].toArray());
    const QString text = unitsToString(question["t"].toArray());
    const auto start = qsizetype(question["s"].toDouble());
    std::string out = "{";
    const auto fail = [&](const char* kind, const Error& error) {
        out.append("\"").append(kind).append("\":");
        writeUnits(out, error.getMessage());
    };
    std::optional<Pattern> pattern;
    try {
        pattern.emplace(source);
    } catch (const Error& error) {
        fail("invalid", error);
        return out + '}';
    }
    try {
        const auto match = pattern->find(text, start);
        if (!match)
            return out + "\"index\":null}";
        out += "\"index\":" + std::to_string(match->position) + ",\"groups\":[";
        for (qsizetype group = 0; group < match->groups.size(); ++group) {
            if (group)
                out += ',';
            if (match->groups[group])
                writeUnits(out, *match->groups[group]);
            else
                out += "null";
        }
        out += ']';
    } catch (const Error& error) {
        fail("failed", error);
    }
    return out + '}';
}

} // namespace
} // namespace zun::probe

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QJsonDocument question = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (!question.isObject()) {
            std::cerr << "not a question: " << line << '\n';
            return 2;
        }
        std::cout << zun::probe::answer(question.object()) << '\n';
    }
    return 0;
}
