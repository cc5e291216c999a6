// The script value of type `stream`, and the source of every parser's characters. The work is done by its back-end.
//
// A server stream starts as a buffer stream and is then given a channel. From there on it reads and writes through the
// channel, and it still counts as a buffer stream.
#pragma once

#include "io/StreamBackend.h"
#include "parse/node/AbsNode.h"

#include <memory>
#include <optional>

namespace zun {

class BufferBackend;
class Session;

class ZunStream final : public AbsNode {
public:
    static constexpr Kinds<ZunStream> kinds{NodeKind::Stream};

    using Mode = unsigned;
    enum : Mode { IN_MODE = 1, OUT_MODE = 2, APPEND_MODE = 4 };

    ZunStream(Env& env, Ref<StreamBackend> backend, Mode mode);
    ~ZunStream() override;

    // A stream for input and output over the text.
    static Ref<ZunStream> createBuffer(Env& env, QString text = {});

    // An empty buffer stream that has the desktop's way with transfers. Offline it never gets a channel.
    static Ref<ZunStream> createBootStream(Env& env);

    // Input alone reads, output alone replaces the content, and every other mode appends. A failure to open is
    // reported, and the stream is given all the same: it reads nothing and its writes raise.
    static Ref<ZunStream> openFile(Env& env, Location location, const QString& path, Mode mode,
                                   const QString& encoding = {});

    bool hasIn() const { return m_mode & IN_MODE; }
    bool hasOut() const { return m_mode & OUT_MODE; }

    // Whether transfers go straight to and from local files, as they do for the boot stream and for file streams.
    bool isForAir() const { return m_forAir; }

    bool getValidStream() const { return m_valid; }
    void setValidStream(bool valid) { m_valid = valid; }

    // The parser that reads this stream, made on first use.
    Parser& getParser();

    // Text

    // The next UTF-16 unit, or -1 at the end of the input. Never throws.
    int readChar() { return m_active->readChar(); }
    void skip(qint64 count);
    void print(const QString& text) { m_active->print(text); }
    void println(const QString& text = {}) { print(text + u'\n'); }
    void printBin(const QByteArray& bytes) { m_active->printBin(bytes); }

    // Flushing a buffer stream empties it.
    void flush();

    // Only an open file or a stream with a channel is closed, and is invalid from then on. Others stay as they are.
    void close(Env& env, bool sysDisconnect = false);

    // The buffer

    // Null for a file stream.
    BufferBackend* getBuffer() const;

    // Both report a stream that has no buffer. Setting the text moves the read position to its start.
    QString getStrStreamContent(Env& env, Location location) const;
    void setStrStreamContent(Env& env, Location location, QString text);

    // The channel

    // Requests to the server and their replies; made on first use.
    Session& session();

    // Takes the place of an earlier channel, and makes the stream one that close() closes. Null detaches it.
    void attachChannel(Ref<StreamBackend> channel);

    // Null unless this is a server stream.
    StreamBackend* getChannel() const { return m_active == m_own ? nullptr : m_active.get(); }

    bool isClosedSocket() const { return m_active->isClosedSocket(); }

    TypeNode* getType() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    BufferBackend* expectBuffer(Env& env, Location location) const;
    void forgetLookAhead();

    Env& m_env;
    Ref<StreamBackend> m_own;
    Ref<StreamBackend> m_active; // the channel when there is one, else the stream's own back-end
    Ref<Session> m_session;
    std::unique_ptr<Parser> m_parser;
    std::optional<QString> m_filePath;
    Mode m_mode;
    bool m_forAir = false;
    bool m_valid = true;
    bool m_closable = false;
};

} // namespace zun
