// Entities as Qt's HTML importer reads them, in text, in names and in double-quoted values. Where Qt reads a name
// differently from the pre-pass before it, a closing tag that one of them matches the other does not, so they must
// read alike down to the last character.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace zun {

constexpr qsizetype LONGEST_HTML_ENTITY = 8; // characters between its "&" and ";"

// What the entity at the start of `text`, its "&" included, stands for and how long it is; nothing when Qt reads the
// "&" as written. An entity is at most eight characters between "&" and ";", with no blank among them: one of Qt's
// names, in the case written, or "#" and a decimal number, or "#x" and a hexadecimal one. Numbers from 0x80 to 0x9f
// stand for what windows-1252 puts there; numbers past 0xffff for a pair of surrogates, even past 0x10ffff.
std::optional<std::pair<QString, qsizetype>> readHtmlEntity(QStringView text);

// Whether an "&" stands so close to the end of the text, with no ";" or blank behind it, that what is put behind the
// text could make Qt read it as an entity, where it read the "&" as written for want of a ";" close enough.
bool endsInOpenEntity(QStringView text);

} // namespace zun
