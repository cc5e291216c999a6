#include "io/ZunStream.h"

#include "io/BufferBackend.h"
#include "io/FileBackend.h"
#include "parse/Parser.h"
#include "parse/node/type/TypeNode.h"
#include "run/Env.h"
#include "run/Util.h"

#include <QScopeGuard>

namespace zun {

ZunStream::ZunStream(Env& env, Ref<StreamBackend> backend, Mode mode)
    : AbsNode(NodeKind::Stream), m_env(env), m_own(backend), m_active(std::move(backend)), m_mode(mode)
{}

ZunStream::~ZunStream() = default;

Ref<ZunStream> ZunStream::createBuffer(Env& env, QString text)
{
    return make<ZunStream>(env, make<BufferBackend>(std::move(text)), IN_MODE | OUT_MODE);
}

Ref<ZunStream> ZunStream::createBootStream(Env& env)
{
    auto stream = createBuffer(env);
    stream->m_forAir = true;
    return stream;
}

Ref<ZunStream> ZunStream::openFile(Env& env, Location location, const QString& path, Mode mode, const QString& encoding)
{
    using enum FileBackend::Access;
    const auto file = make<FileBackend>();
    auto stream = make<ZunStream>(env, file, mode);
    stream->m_forAir = true;
    try {
        file->open(path, mode == IN_MODE ? Read : mode == OUT_MODE ? Write : Append, encoding);
        stream->m_filePath = path;
        stream->m_closable = true;
    } catch (const Error& failure) {
        env.error(location, textOf(failure));
    }
    return stream;
}

Parser& ZunStream::getParser()
{
    if (!m_parser) {
        m_parser = std::make_unique<Parser>(m_env, *this);
        if (m_filePath)
            m_parser->getLexer().setFilePath(*m_filePath);
    }
    return *m_parser;
}

void ZunStream::forgetLookAhead()
{
    if (m_parser && !getChannel())
        m_parser->reset();
}

void ZunStream::skip(qint64 count)
{
    m_active->skip(count);
    forgetLookAhead();
}

void ZunStream::flush()
{
    m_active->flush();
    if (getBuffer())
        forgetLookAhead();
}

void ZunStream::close(Env& env, bool sysDisconnect)
{
    if (!std::exchange(m_closable, false))
        return;
    const auto invalidate = qScopeGuard([self = Ref(this)] { self->m_valid = false; });
    try {
        Ref(m_active)->close(env, sysDisconnect);
    } catch (const std::exception& failure) {
        throw ZunThrow({}, "can't close stream, because " + Util::exceptionMsg(failure));
    }
}

BufferBackend* ZunStream::getBuffer() const
{
    return dynamic_cast<BufferBackend*>(m_own.get());
}

BufferBackend* ZunStream::expectBuffer(Env& env, Location location) const
{
    BufferBackend* buffer = getBuffer();
    if (!buffer)
        env.error(location, "buffer stream expected: ", this);
    return buffer;
}

QString ZunStream::getStrStreamContent(Env& env, Location location) const
{
    const BufferBackend* buffer = expectBuffer(env, location);
    return buffer ? buffer->getString() : QString();
}

void ZunStream::setStrStreamContent(Env& env, Location location, QString text)
{
    if (BufferBackend* buffer = expectBuffer(env, location)) {
        buffer->setString(std::move(text));
        forgetLookAhead();
    }
}

void ZunStream::attachChannel(Ref<StreamBackend> channel)
{
    m_closable = bool(channel);
    m_active = channel ? std::move(channel) : m_own;
}

TypeNode* ZunStream::getType() const
{
    return TypeNode::streamType;
}

void ZunStream::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append(u'"').append(toString()).append(u'"');
}

} // namespace zun
