#include "io/FileBackend.h"

#include "io/Files.h"
#include "misc/Errors.h"

#include <bit>

namespace zun {
namespace {

constexpr char UTF8_MARK[] = "\xEF\xBB\xBF";

QIODevice::OpenMode openModeFor(FileBackend::Access access)
{
    if (access == FileBackend::Access::Read)
        return QIODevice::ReadOnly;
    const auto position = access == FileBackend::Access::Write ? QIODevice::Truncate : QIODevice::Append;
    return QIODevice::WriteOnly | QIODevice::Unbuffered | position;
}

} // namespace

void FileBackend::open(const QString& path, Access access, QString encoding)
{
    const qsizetype win = encoding.indexOf(u"WIN");
    const bool assumeWindows = win > 0;
    if (assumeWindows)
        encoding.truncate(win);

    m_path = path;
    m_file.setFileName(Files::nativePath(path));
    if (access != Access::Read)
        Files::ensureFileDir(path);
    if (!m_file.open(openModeFor(access)))
        throw Files::failure("open", path, m_file.errorString());

    if (access == Access::Read)
        detectCoding(encoding);
    else if (assumeWindows && m_file.size() == 0)
        printBin(UTF8_MARK);
}

void FileBackend::detectCoding(const QString& encoding)
{
    constexpr int SAMPLE_SIZE = 256;
    const QByteArray start = m_file.peek(SAMPLE_SIZE);
    if (start.startsWith(UTF8_MARK)) {
        m_markLength = 3;
        return;
    }
    if (!encoding.contains(u"UTF"))
        return;

    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
        m_markLength = 2;
        m_coding = start.front() == '\xFF' ? Coding::Utf16LE : Coding::Utf16BE;
    } else if (encoding.contains(u"16LE") || encoding.contains(u"16BE")) {
        m_coding = encoding.contains(u"16LE") ? Coding::Utf16LE : Coding::Utf16BE;
    } else if (const qsizetype zero = start.indexOf('\0'); zero >= 0 || encoding.contains(u"16")) {
        // The zero is the high byte of an ASCII character.
        m_coding = zero % 2 == 0 ? Coding::Utf16BE : Coding::Utf16LE;
    }
}

int FileBackend::readChar()
{
    if (!m_file.isReadable())
        return -1;
    if (m_lowSurrogate)
        return std::exchange(m_lowSurrogate, 0);
    if (m_markLength > 0 && m_file.pos() == 0)
        m_file.skip(m_markLength);
    return m_coding == Coding::Utf8 ? readUtf8() : readUtf16();
}

int FileBackend::readByte()
{
    char byte = 0;
    return m_file.getChar(&byte) ? static_cast<uchar>(byte) : -1;
}

// A byte that starts no valid sequence is read as Latin-1, so a file in that encoding loses nothing.
int FileBackend::readUtf8()
{
    const int lead = readByte();
    if (lead < 0xC0)
        return lead;

    const int following = std::countl_one(static_cast<uchar>(lead)) - 1;
    const QByteArray bytes = static_cast<char>(lead) + m_file.peek(following);
    if (!bytes.isValidUtf8())
        return lead;

    int code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i)
        code = code << 6 | (readByte() & 0x3F);
    if (!QChar::requiresSurrogates(code))
        return code;
    m_lowSurrogate = QChar::lowSurrogate(code);
    return QChar::highSurrogate(code);
}

int FileBackend::readUtf16()
{
    const int first = readByte();
    const int second = readByte();
    if (first < 0 || second < 0)
        return -1;
    return m_coding == Coding::Utf16LE ? second << 8 | first : first << 8 | second;
}

void FileBackend::skip(qint64 count)
{
    m_lowSurrogate = 0;
    if (!m_file.isOpen())
        throw Files::failure("skip in", m_path, "it is not open");
    if (!m_file.seek(movedBy(m_file.pos(), count)))
        throw Files::failure("skip in", m_path, m_file.errorString());
}

void FileBackend::printBin(const QByteArray& bytes)
{
    if (!m_file.isWritable())
        throw Files::failure("write", m_path, "it is not open for writing");
    if (m_file.write(bytes) != bytes.size())
        throw Files::failure("write", m_path, m_file.errorString());
}

} // namespace zun
