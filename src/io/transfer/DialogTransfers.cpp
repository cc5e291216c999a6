#include "io/transfer/DialogTransfers.h"

#include "Globals.h"
#include "io/Files.h"
#include "io/PartitionRegistry.h"
#include "io/Paths.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "io/transfer/TransferGui.h"
#include "io/transfer/Web.h"
#include "parse/node/value/Values.h"
#include "platform/archive/Zip.h"
#include "run/Env.h"
#include "run/GuiServices.h"
#include "run/Hooks.h"
#include "run/obj/ClassObj.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace zun::DialogTransfers {

namespace {

// One transfer. The dialogs and requests that it waits for keep it alive.
class Job : public Counted {
protected:
    Job(ZunStream& channel, Transfer transfer)
        : m_env(channel.session().getEnv()), m_channel(&channel), m_transfer(std::move(transfer))
    {}

    static TransferGui* gui() { return Service<TransferGui>::get(); }

    bool isWeb() const { return IOUtil::isUrl(m_transfer.remotePath); }
    bool hasExtension(const QString& extension) const
    {
        return IOUtil::getFileExtension(m_transfer.remotePath).toLower() == extension;
    }

    bool checkChannel()
    {
        if (isWeb() || m_channel->session().hasChannel())
            return true;
        m_env.error(m_transfer.location, "socket/BlazeDS stream expected");
        return false;
    }

    // The next step, to be run from the event loop.
    template <class Step>
    auto later(Step step)
    {
        return [job = Ref<Job>(this), step](const auto&... args) {
            job->m_env.catchAll(job->m_transfer.location, [&] { step(args...); });
        };
    }

    // A failure of the action goes to the callback.
    bool attempt(const std::function<void()>& action)
    {
        try {
            action();
            return true;
        } catch (const std::exception& error) {
            fail(messageOf(error));
            return false;
        }
    }

    void exchange(const Web::Request& request, Hook hook, const QString& path,
                  std::function<void(const QByteArray&)> done)
    {
        const auto completion = [this, done](const Web::Response& response) {
            response.failure ? fail(*response.failure) : done(response.body);
        };
        Web::send(m_env, m_transfer.location, request, later(completion),
                  later([this, hook, path] { Util::callHook(m_env, hook, QFileInfo(path).fileName()); }));
    }

    void fail(const QString& reason) { finish(ZunException::createClassObj(m_env, m_transfer.location, reason)); }

    void succeed(const QFileInfo& file)
    {
        finish(Transfers::record(make<StrNode>(file.fileName()), make<StrNode>(m_transfer.remotePath),
                                 IntNode::create(double(file.lastModified().toMSecsSinceEpoch())),
                                 IntNode::create(double(file.size()))));
    }

    Env& m_env;
    Ref<ZunStream> m_channel;
    Transfer m_transfer;

private:
    void finish(const Value& outcome)
    {
        Util::callReadyHook(m_env);
        m_transfer.callback(outcome);
    }
};

class Downloader final : public Job {
public:
    Downloader(ZunStream& channel, const Transfer& transfer)
        : Job(channel, transfer), m_localName(IOUtil::getFileName(transfer.localPath))
    {}

    void start()
    {
        if (!checkChannel())
            return;
        if (!isWeb())
            getFile();
        else if (gui())
            gui()->chooseFileToSave(m_localName, later([this](const QString& path) { fetchInto(path); }));
    }

private:
    void fetchInto(const QString& path)
    {
        exchange({m_transfer.remotePath}, Hook::Download, path,
                 [this, path](const QByteArray& body) { save(path, body); });
    }

    void getFile()
    {
        Session& session = m_channel->session();
        const Ref<RequestNode> request =
            Transfers::downloadRequest(session, make<StrNode>(m_transfer.remotePath), m_transfer.remoteRelative);
        request->completion = {[job = Ref(this)](const ResponseNode& response) { job->receive(response); },
                               Transfers::failureHandler(m_env, m_transfer)};
        session.sendRequest(m_transfer.location, *request);
        Util::callHook(m_env, Hook::Download, m_transfer.remotePath);
    }

    void receive(const ResponseNode& response)
    {
        if (!response.getFileData()) {
            m_env.error(&response, "no data for file: " + m_localName);
            return;
        }
        m_data = response.isZipped() ? archive::decompress(*response.getFileData()) : *response.getFileData();
        if (hasExtension(Globals::ZIP))
            unpackSingleEntry();
        if (!gui())
            return;
        gui()->inform(m_localName + " downloaded",
                      "You will now be asked to choose a location to save the file.\n"
                      "You can then open the file from that location.",
                      later([this] { offerData(); }));
    }

    // The server chose the entry's name, so only a plain last segment of it is offered.
    void unpackSingleEntry()
    {
        const std::vector<archive::ZipEntry> entries = archive::readZip(m_data);
        if (entries.size() != 1)
            return;
        m_data = entries.front().bytes;
        const QString name = IOUtil::getFileName(IOUtil::unixPath(entries.front().name));
        if (!name.isEmpty() && name != u"." && name != u"..")
            m_localName = name;
    }

    void offerData()
    {
        gui()->chooseFileToSave(m_localName, later([this](const QString& path) { save(path, m_data); }));
    }

    void save(const QString& path, const QByteArray& bytes)
    {
        if (attempt([&] { Files::write(path, bytes); }))
            succeed(QFileInfo(path));
    }

    QString m_localName;
    QByteArray m_data;
};

// A form with one field, which bears the file's name.
Web::Request formWithFile(const QString& url, const QString& fileName, const QByteArray& bytes)
{
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray name = fileName.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return {url, "POST", "multipart/form-data; boundary=" + boundary,
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name
                + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n"};
}

class Uploader final : public Job {
public:
    Uploader(ZunStream& channel, const Transfer& transfer) : Job(channel, transfer) {}

    void start()
    {
        if (checkChannel() && gui()) {
            gui()->chooseFileToOpen(isWeb() ? std::nullopt : filter(),
                                    later([this](const QString& path) { isWeb() ? post(path) : pushFile(path); }));
        }
    }

private:
    std::optional<TransferGui::FileFilter> filter() const
    {
        const QString& text = m_transfer.localPath;
        if (const qsizetype colon = text.indexOf(u':'); colon > 0)
            return {{text.first(colon), text.sliced(colon + 1)}};
        if (!text.isEmpty())
            return {{"Files", text}};
        if (const QString extension = IOUtil::getFileExtension(m_transfer.remotePath); !extension.isEmpty())
            return {{extension + " files", "*." + extension}};
        return std::nullopt;
    }

    void post(const QString& path)
    {
        QByteArray bytes;
        if (attempt([&] { bytes = Files::read(path); })) {
            exchange(formWithFile(m_transfer.remotePath, QFileInfo(path).fileName(), bytes), Hook::Upload, path,
                     [this, path](const QByteArray&) { succeed(QFileInfo(path)); });
        }
    }

    void pushFile(const QString& path)
    {
        const QFileInfo file(path);
        Util::callHook(m_env, Hook::Load, file.fileName());
        QByteArray bytes;
        if (!attempt([&] { bytes = transformed(Files::read(path)); }))
            return;
        Session& session = m_channel->session();
        const Ref<RequestNode> request = Transfers::uploadRequest(session, m_transfer, make<StrNode>(file.fileName()),
                                                                  file.lastModified().toMSecsSinceEpoch(), bytes);
        Transfers::sendAndCallBack(session, m_transfer.location, *request, m_transfer.callback);
        Util::callHook(m_env, Hook::Upload, file.fileName());
    }

    // The picture is registered first, so that the callback can show it.
    QByteArray transformed(const QByteArray& bytes) const
    {
        const ImageTransform& transform = m_transfer.transform;
        if (transform.diagonal == 0)
            return bytes;
        const QByteArray image = gui()->resizeImage(bytes, transform.diagonal, hasExtension("png"));
        if (transform.intoPartition)
            PartitionRegistry::addPartFile(m_transfer.remotePath, image);
        return image;
    }
};

} // namespace

void download(ZunStream& channel, const Transfer& transfer)
{
    make<Downloader>(channel, transfer)->start();
}

void upload(ZunStream& channel, const Transfer& transfer)
{
    make<Uploader>(channel, transfer)->start();
}

} // namespace zun::DialogTransfers
