// The `sys` functions that move files and make HTTP requests. Each returns at once; its outcome goes to the named
// method of the caller, followed by the extra arguments.

#include "Globals.h"
#include "io/Paths.h"
#include "io/server/Partitions.h"
#include "io/transfer/TransferGui.h"
#include "io/transfer/Web.h"
#include "run/GuiServices.h"
#include "run/obj/ClassObj.h"
#include "run/sys/ChannelArgument.h"
#include "run/sys/SysFamilies.h"

#include <QUrl>

namespace zun {

namespace {

// What the user is told of a transfer through dialogs that has no callback.
struct Wording {
    const char* failureTitle;
    const char* successTitle;
    const char* successText;
};
constexpr Wording DOWNLOAD_WORDING{"Can't download ", "Download Completed", " downloaded successfully!"};
constexpr Wording UPLOAD_WORDING{"Can't upload to ", "Upload Completed", " uploaded successfully!"};

std::optional<QString> failureIn(Env& env, Location location, const Value& outcome)
{
    auto* exception = outcome->as<ClassObj>();
    if (!exception)
        return std::nullopt;
    return exception->getNamedField(env, location, Globals::MESSAGE, true)->toString();
}

// Without a callback only a failure is heard of.
TransferCallback callOrReport(SysCall& call, int position)
{
    return [&env = call.env(), location = call.location(),
            callback = call.callback(position, position + 1)](const Value& outcome) {
        if (callback)
            (*callback)(env, {outcome});
        else if (const std::optional failure = failureIn(env, location, outcome))
            env.error(location, *failure);
    };
}

TransferCallback tellUser(SysCall& call, const QString& remotePath, const Wording& wording)
{
    return [&env = call.env(), location = call.location(), remotePath, wording](const Value& outcome) {
        TransferGui* gui = Service<TransferGui>::get();
        if (!gui)
            return;
        if (const std::optional failure = failureIn(env, location, outcome))
            gui->warn(wording.failureTitle + remotePath, "Reason: " + *failure);
        else
            gui->inform(wording.successTitle, remotePath + wording.successText, {});
    };
}

// Both functions end in: channel, remoteRelative, callback, extraCBArgs.
Transfer transferOf(SysCall& call, const ZunStream& channel, const QString& localPath, const QString& remotePath,
                    const Wording& wording)
{
    const bool showsBoxes = !call.has(4) && !channel.isForAir();
    return {call.location(), localPath, remotePath, call.flag(3),
            showsBoxes ? tellUser(call, remotePath, wording) : callOrReport(call, 4)};
}

void downloadIntoRegistry(SysCall& call, ZunStream& channel, const Transfer& transfer)
{
    if (!transfer.remoteRelative)
        call.error("when localPath is empty, remoteRelative must be true!");
    Partitions::addToPartitions(
        channel, make<StrNode>(transfer.remotePath), [&env = call.env(), transfer](const Value& outcome) {
            const auto* reason = outcome->as<StrNode>();
            transfer.callback(reason ? Value(ZunException::createClassObj(env, transfer.location, reason->getValue()))
                                     : outcome);
        });
}

Value download(SysCall& call)
{
    const Ref<ZunStream> channel = requiredChannelArgument(call, 2);
    if (!channel)
        return VoidNode::self;
    Transfer transfer = transferOf(call, *channel, IOUtil::normPath(call.optionalText(1).value_or("")),
                                   IOUtil::normPath(call.text(0)), DOWNLOAD_WORDING);
    transfer.noZip = call.flag(6);
    if (transfer.localPath.isEmpty())
        downloadIntoRegistry(call, *channel, transfer);
    else
        Transfers::downloadFromServer(*channel, transfer);
    return VoidNode::self;
}

// resize : number : [partition]
ImageTransform transformIn(const QString& text)
{
    const QStringList words = text.split(u':');
    const std::optional diagonal =
        words.size() > 2 && words[0] == Globals::RESIZE ? readInteger(words[1]) : std::nullopt;
    if (!diagonal)
        return {};
    return {toInt32(*diagonal), words.size() == 3 && words[2] == Globals::PARTITION};
}

Value upload(SysCall& call)
{
    const Ref<ZunStream> channel = requiredChannelArgument(call, 2);
    if (!channel)
        return VoidNode::self;
    QString remotePath = IOUtil::normPath(call.text(1));
    ImageTransform transform;
    if (const qsizetype mark = remotePath.indexOf(u"::"); mark > 0) {
        transform = transformIn(remotePath.sliced(mark + 2));
        remotePath.truncate(mark);
    }
    Transfer transfer = transferOf(call, *channel, call.optionalText(0).value_or(""), remotePath, UPLOAD_WORDING);
    transfer.transform = transform;
    Transfers::uploadToServer(*channel, transfer);
    return VoidNode::self;
}

QByteArray formEncoded(const MapNode* vars)
{
    QByteArrayList pairs;
    if (vars) {
        for (const auto& [key, value] : vars->getMap().entries())
            pairs << QUrl::toPercentEncoding(key->getName()) + '=' + QUrl::toPercentEncoding(value->toString());
    }
    return pairs.join('&');
}

QString withQuery(const QString& address, const QByteArray& form)
{
    if (form.isEmpty())
        return address;
    const QString base = address.section(u'#', 0, 0);
    return base + (base.contains(u'?') ? '&' : '?') + form;
}

Value request(SysCall& call)
{
    const QString method = call.symbol(1).name().toLower();
    if (method != Globals::GET && method != Globals::PUT)
        call.error("invalid method: " + method + " (get or put expected)");
    const QByteArray form = formEncoded(call.optionalMap(2));
    const Web::Request request = method == Globals::PUT
                                     ? Web::Request{call.text(0), "PUT", "application/x-www-form-urlencoded", form}
                                     : Web::Request{withQuery(call.text(0), form)};

    Env& env = call.env();
    const Location location = call.location();
    Web::send(env, location, request,
              [&env, location, callback = callOrReport(call, 3)](const Web::Response& response) {
                  if (response.failure)
                      callback(ZunException::createClassObj(env, location, *response.failure));
                  else
                      callback(make<StrNode>(QString::fromUtf8(response.body)));
              });
    return VoidNode::self;
}

} // namespace

void addTransferFunctions(PseudoClass& table)
{
    using enum TypeKind;
    const SysParam localPath{"localPath", String};
    const SysParam remotePath{"remotePath", String};
    const SysParam channel{"channel", Stream, nullptr};
    const SysParam relative{"remoteRelative", Boolean, true};
    const SysParam callback{"callback", Symbol, nullptr};
    const SysParam extraArgs{"extraCBArgs", List, nullptr};
    const SysParam noZip{"noZip", Boolean, false};
    table.addFuns({
        {"download", Void, {remotePath, localPath, channel, relative, callback, extraArgs, noZip}, download},
        {"upload", Void, {localPath, remotePath, channel, relative, callback, extraArgs}, upload},
        {"request", Void, {{"url", String}, {"method", Symbol}, {"vars", Map, nullptr}, callback, extraArgs}, request},
    });
}

} // namespace zun
