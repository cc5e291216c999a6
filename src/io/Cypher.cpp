#include "io/Cypher.h"

#include "misc/Ascii.h"
#include "misc/Errors.h"
#include "misc/Numbers.h"

#include <QCryptographicHash>
#include <QStringList>

#include <array>

namespace zun::Cypher {
namespace {

// Changing these invalidates every hash that an application has kept.
constexpr std::array PRIMES{2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// UTF-8, except that each half of a surrogate pair is encoded by itself.
QByteArray unitsAsUtf8(const QString& text)
{
    QByteArray bytes;
    const auto put = [&](int byte) { bytes.append(static_cast<char>(byte)); };
    for (const QChar character : text) {
        const int unit = character.unicode();
        if (unit < 0x80) {
            put(unit);
            continue;
        }
        if (unit < 0x800) {
            put(0xC0 | unit >> 6);
        } else {
            put(0xE0 | unit >> 12);
            put(0x80 | (unit >> 6 & 0x3F));
        }
        put(0x80 | (unit & 0x3F));
    }
    return bytes;
}

bool isBase64(int code)
{
    return Ascii::isLetter(code) || Ascii::isDigit(code) || code == '+' || code == '/' || code == '=';
}

double codeAt(const QString& text, qsizetype position)
{
    return static_cast<double>(text.isEmpty() ? position : text.at(position % text.size()).unicode());
}

QChar hashCharacter(int32_t sum, double c1, double c2, int prime)
{
    if (toInt32(c1) % 2 != 0)
        c1 = 2 * c1 + 1;
    if (toInt32(c2) % 2 == 0)
        c2 = 2 * c2 - 1;
    const double u = toInt32(sum + c1 * prime - c2);
    const double w = toInt32(sum / 2.0 + c2 * prime - c1);
    int32_t v = toInt32(std::abs(static_cast<double>(toInt32(u * w))));
    if (v < 'A')
        v = 'A' + (v % 'A' + 'A') % 'A'; // where adding 65 again and again arrives
    return QChar(v > 'z' ? 'a' + v % 26 : v);
}

} // namespace

QString base64Encode(const QString& text)
{
    constexpr qsizetype LINE_LENGTH = 76;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::ranges::transform(text, bytes.begin(), [](QChar unit) { return static_cast<char>(unit.cell()); });

    const QString encoded = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (qsizetype start = 0; start < encoded.size(); start += LINE_LENGTH)
        lines.append(encoded.mid(start, LINE_LENGTH));
    return lines.join(u'\n');
}

QString base64Decode(const QString& text)
{
    constexpr qsizetype GROUP_SIZE = 4;
    QByteArray digits = text.toLatin1();
    digits.removeIf([](char digit) { return !isBase64(digit); });
    if (digits.size() % GROUP_SIZE != 0)
        throw Error("incomplete Base64 text");

    // Each padded piece is decoded by itself, so encoded texts may be joined.
    QByteArray bytes;
    for (const QByteArray& piece : digits.split('='))
        bytes += QByteArray::fromBase64(piece);
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString base64Digest(const QString& text)
{
    const QByteArray digest = QCryptographicHash::hash(unitsAsUtf8(text), QCryptographicHash::Md5);
    return base64Encode(QString::fromLatin1(digest.toHex()));
}

QString encrypt(const QString& data, const QString& key)
{
    uint32_t sum = 0;
    for (const QChar unit : data + key)
        sum += unit.unicode();

    QString hash(std::max<qsizetype>({PRIMES.size(), data.size(), key.size()}), Qt::Uninitialized);
    for (qsizetype i = 0; i < hash.size(); ++i)
        hash[i] = hashCharacter(static_cast<int32_t>(sum), codeAt(data, i), codeAt(key, i), PRIMES[i % PRIMES.size()]);
    return hash;
}

} // namespace zun::Cypher
