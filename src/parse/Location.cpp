/*
 * Keeps one table of file paths for all locations and translates between a path and its number.
 * Entries are only ever added, so a number stays valid once handed out.
 */
#include "parse/Location.h"

#include "parse/node/AbsNode.h"

#include <QHash>
#include <QStringList>

namespace zun {
namespace {

struct FileTable {
    QStringList paths;
    QHash<QString, uint32_t> numbers;
};

FileTable& files()
{
    static Immortal<FileTable> table;
    return *table;
}

} // namespace

Location::Location(const AbsNode* node) : Location(node ? node->getDebugLine() : Location()) {}

Location Location::inFile(const std::optional<QString>& filePath, int line)
{
    if (!filePath)
        return {NO_FILE, line};
    // A new key starts as 0, which is NOT_GIVEN and thus marks an unseen path. The first path gets
    // number 3 (FIRST_FILE) and index 0.
    uint32_t& number = files().numbers[*filePath];
    if (number == NOT_GIVEN) {
        number = FIRST_FILE + static_cast<uint32_t>(files().paths.size());
        files().paths.append(*filePath);
    }
    return {number, line};
}

std::optional<QString> Location::getFilePath() const
{
    if (m_file < FIRST_FILE)
        return std::nullopt;
    return files().paths[m_file - FIRST_FILE];
}

QString Location::toString() const
{
    if (!hasLine())
        return {};
    return getFilePath().value_or("<No File>") + " (line " + QString::number(m_line + 1LL) + ") ";
}

} // namespace zun
