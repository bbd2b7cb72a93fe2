// set-id, set-address and reset: the plate commands with the window's datagrams, waits and
// answers.
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "cli/clitexts.h"
#include "net/factoryreset.h"
#include "net/nettexts.h"
#include "net/platedatagrams.h"
#include "net/plateidchange.h"
#include "net/platerecord.h"

namespace delvora {

namespace {

// The value of a required option, checked as an address.
std::optional<QString> requiredAddress(const CliArguments &args, const char *name, QString &error) {
    const QString option = QStringLiteral("--") + QLatin1String(name);
    // Presence is checked before the value, so an option given with an empty value still reaches
    // addressValue and gets its own message there.
    if (!args.has(QLatin1String(name))) {
        error = clitexts::missingOption(option);
        return std::nullopt;
    }
    return addressValue(option, args.value(QLatin1String(name)), error);
}

Octets octetsOf(const QString &address) {
    const quint32 value = QHostAddress(address).toIPv4Address();
    return {quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)};
}

QJsonObject plateResult(const QString &address, const QString &result, const QString &message) {
    return {{QStringLiteral("address"), address},
            {QStringLiteral("result"), result},
            {QStringLiteral("message"), message}};
}

// The socket of a plate command; nothing, with the exit code said, when it cannot be had.
std::optional<int> openNetwork(const CliArguments &args, CliOutput &out,
                               std::optional<CliNetwork> &network) {
    QString error;
    const std::optional<NetworkParameters> params = networkParameters(args, error);
    // Returns the exit code once fail has spoken, or nullopt when the socket is open; callers
    // return that code as it is.
    if (!params)
        return out.fail(ExitBadInput, error);
    // emplace builds the network in the caller's optional, so it outlives this function. The
    // socket is opened only after the parameters were accepted.
    network.emplace(*params);
    if (!network->openSocket())
        return out.fail(ExitNoNetwork, clitexts::platePortNotBound(params->platePort));
    return std::nullopt;
}

} // namespace

int runSetId(const CliArguments &args, CliOutput &out) {
    QString error;
    const std::optional<QString> address = requiredAddress(args, "address", error);
    if (!address)
        return out.fail(ExitBadInput, error);
    // Presence of --id is checked here because plateIdValue only sees the text.
    if (!args.has(QStringLiteral("id")))
        return out.fail(ExitBadInput, clitexts::missingOption(QStringLiteral("--id")));
    const std::optional<int> newId = plateIdValue(args.value(QStringLiteral("id")), error);
    if (!newId)
        return out.fail(ExitBadInput, error);
    std::optional<CliNetwork> network;
    if (const std::optional<int> code = openNetwork(args, out, network))
        return *code;
    PlateRecord record;
    record.load();

    PlateIdChange change(network->socket());
    // How long to wait for the plate's answer comes from the network parameters' idAnswerMs.
    change.setAnswerWait(network->params().idAnswerMs);
    std::optional<IdChangeResult> result;
    QObject::connect(&change, &PlateIdChange::finished,
                     [&result](IdChangeResult r) { result = r; });
    change.start(*address, *newId);
    // If the wait ends without a result, result stays empty and the plate is reported as
    // interrupted.
    runUntil([&result] { return result.has_value(); });

    // The failure case is the default, so any result other than confirmed or timeout is reported
    // as failed.
    QString key = QStringLiteral("failed");
    QString message = nettexts::idChangeFailed();
    if (!result) {
        message = clitexts::interrupted(1);
    } else if (*result == IdChangeConfirmed) {
        key = QStringLiteral("ok");
        message = nettexts::idChanged();
        // The plate keeps its picture under its new ID.
        record.idChanged(*address, QString::number(*newId));
        writeRecord(record);
    } else if (*result == IdChangeTimeout) {
        key = QStringLiteral("no-connection");
        message = nettexts::idChangeTimedOut();
    }
    QJsonObject document{
        {QStringLiteral("plates"), QJsonArray{plateResult(*address, key, message)}},
        {QStringLiteral("id"), *newId}};
    // No summary; the one line for people carries the address and the message.
    return out.finish(key == u"ok" ? ExitDone : ExitSomeFailed,
                      {QStringLiteral("%1\t%2").arg(*address, message)}, QString(), document);
}

int runSetAddress(const CliArguments &args, CliOutput &out) {
    QString error;
    // Four required addresses, values[i] matching names[i]: the plate's current address, its new
    // address, the mask and the gateway. The first one missing or unusable ends the command before
    // the socket is opened.
    std::optional<QString> values[4];
    const char *names[4] = {"address", "new", "mask", "gateway"};
    for (int i = 0; i < 4; ++i) {
        values[i] = requiredAddress(args, names[i], error);
        if (!values[i])
            return out.fail(ExitBadInput, error);
    }
    std::optional<CliNetwork> network;
    if (const std::optional<int> code = openNetwork(args, out, network))
        return *code;
    // One-way, as from the window: the plate takes the address after a restart.
    const QByteArray command =
        addressChangeDatagram(octetsOf(*values[1]), octetsOf(*values[2]), octetsOf(*values[3]));
    // sent only tells that the datagram left the socket; no answer is waited for.
    const bool sent = network->socket().sendTo(command, *values[0]);
    if (sent) {
        // The plate keeps its picture at its new address.
        PlateRecord record;
        record.load();
        // The record moves the plate from its old address to the new one only when the datagram
        // was sent.
        record.addressChanged(*values[0], *values[1]);
        writeRecord(record);
    }
    const QString message = sent ? clitexts::addressChangeSent() : clitexts::resultFailed();
    QJsonObject document{
        {QStringLiteral("plates"),
         QJsonArray{plateResult(*values[0], sent ? QStringLiteral("ok") : QStringLiteral("failed"),
                                message)}}};
    return out.finish(sent ? ExitDone : ExitSomeFailed,
                      {QStringLiteral("%1\t%2").arg(*values[0], message)}, QString(), document);
}

int runReset(const CliArguments &args, CliOutput &out) {
    QString error;
    // list gathers repeated --address options and splits comma-separated values, so --address a,b
    // --address c names three plates.
    const QStringList given = args.list(QStringLiteral("address"));
    if (given.isEmpty())
        return out.fail(ExitBadInput, clitexts::missingOption(QStringLiteral("--address")));
    QStringList addresses;
    // Every address is checked before the socket is opened, so one bad address stops the reset
    // with nothing sent.
    for (const QString &text : given) {
        const std::optional<QString> address =
            addressValue(QStringLiteral("--address"), text, error);
        if (!address)
            return out.fail(ExitBadInput, error);
        addresses << *address;
    }
    std::optional<CliNetwork> network;
    if (const std::optional<int> code = openNetwork(args, out, network))
        return *code;
    FactoryReset::send(network->socket(), addresses);
    // A reset plate shows nothing it was sent.
    PlateRecord record;
    record.load();
    record.forget(addresses);
    writeRecord(record);
    QJsonArray plates;
    QStringList lines;
    // Each address is reported ok with the reset-sent text once send has been called; no answer is
    // waited for.
    for (const QString &address : std::as_const(addresses)) {
        plates.append(plateResult(address, QStringLiteral("ok"), clitexts::resetSentTo()));
        lines << QStringLiteral("%1\t%2").arg(address, clitexts::resetSentTo());
    }
    // The exit code is ExitDone whenever the command gets this far.
    return out.finish(ExitDone, lines, nettexts::resetSent(),
                      QJsonObject{{QStringLiteral("plates"), plates}});
}

} // namespace delvora
