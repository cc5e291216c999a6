// A source position. File paths are interned, so a position is eight bytes, passed by value, and never dangles.
//
// There are two ways of having none: no location was given (callers then fall back on one of their own), or it was
// taken from a node that has no source line, such as a scalar value.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zun {

class AbsNode;
class DebugNode;

class Location {
public:
    constexpr Location() = default;
    constexpr Location(std::nullptr_t) {}
    Location(const AbsNode* node);
    Location(const DebugNode* node);

    // Lines count from 0; texts for people add 1.
    static Location inFile(const std::optional<QString>& filePath, int line = 0);
    constexpr Location atLine(int line) const { return {m_file, line}; }
    static constexpr Location withoutLine() { return {NO_LINE, 0}; }

    constexpr bool isGiven() const { return m_file != NOT_GIVEN; }
    constexpr bool hasLine() const { return m_file > NO_LINE; }
    std::optional<QString> getFilePath() const;
    int getLine() const { return m_line; }

    // "path (line 12) ", ready for a message to follow; empty without a line.
    QString toString() const;

private:
    enum : uint32_t { NOT_GIVEN, NO_LINE, NO_FILE, FIRST_FILE };

    constexpr Location(uint32_t file, int line) : m_file(file), m_line(line) {}

    uint32_t m_file = NOT_GIVEN;
    int32_t m_line = 0;
};

} // namespace zun
