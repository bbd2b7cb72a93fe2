/*
 * Wires the online list, the ID change, the presence check and the sweep pacer to the one plate
 * socket, and runs the plate commands on the row the operator marked or selected. Replies arrive
 * queued through takeReply, which updates the picture record, the board and the presence check in
 * that order. Commands that change a plate's ID or address, or reset it, also move or drop its
 * entry in the PlateRecord given to setPictures, so the record follows the plates. The ID change
 * is asynchronous: changeId keeps the address and the new ID, and reportIdChange uses them when
 * PlateIdChange finishes.
 */
#include "gui/platepanel.h"

#include <QAction>
#include <QLineEdit>

#include "gui/changeipdialog.h"
#include "gui/prompt.h"
#include "layout/layoutfiles.h"
#include "net/factoryreset.h"
#include "net/nettexts.h"
#include "net/networkoptions.h"
#include "net/networkupdate.h"
#include "net/platerecord.h"
#include "net/platereply.h"
#include "net/platesocket.h"

namespace delvora {

// `update` is captured by reference in the presence lambda, so it must live as long as the panel.
PlatePanel::PlatePanel(const PlateControls &controls, PlateSocket &socket,
                       const NetworkUpdate &update, const NetworkParameters &network,
                       QWidget *window)
    : QObject(window), m_controls(controls), m_socket(socket), m_window(window), m_idChange(socket),
      m_presence(socket, m_online.board(),
                 [this, &update] { return update.isRunning() || m_idChange.isWaiting(); }),
      m_sweep(socket), m_changeIpDialog(new ChangeIpDialog(window)) {
    // The online list is attached before anything can reach the board through takeReply.
    m_online.attach(controls.onlineList, controls.newId);
    m_idChange.setAnswerWait(network.idAnswerMs);
    m_presence.setInterval(network.presenceIntervalMs);
    connect(&update, &NetworkUpdate::plateStateChanged, &m_online, &OnlinePlates::setPlateState);
    // Plate answers are handled after the event that received them, like posted messages.
    connect(&socket, &PlateSocket::plateReply, this, &PlatePanel::takeReply, Qt::QueuedConnection);
    // Queued, so the result is reported after the emitting code has returned.
    connect(&m_idChange, &PlateIdChange::finished, this, &PlatePanel::reportIdChange,
            Qt::QueuedConnection);
}

PlatePanel::~PlatePanel() {
    // m_changeIpDialog is a QPointer: if the window has already destroyed the dialog, this deletes
    // nothing.
    delete m_changeIpDialog;
}

void PlatePanel::setNameList(const NameList *names) {
    m_online.setNameList(names);
}

void PlatePanel::setPictures(const ExpectedPictures *expected, PlateRecord *record) {
    m_record = record;
    m_online.board().setPictures(expected, record);
}

void PlatePanel::startPresence() {
    // The stored presence choice is shown in the menu item and applied to the check together.
    const bool on = NetworkOptions::presence(QString::fromUtf16(kSettingsIni));
    m_controls.presence->setChecked(on);
    m_presence.setEnabled(on);
}

void PlatePanel::setPresence(bool on) {
    NetworkOptions::setPresence(QString::fromUtf16(kSettingsIni), on);
    m_presence.setEnabled(on);
}

void PlatePanel::detect(const QString &localIp, const QString &netPrefix) {
    const QString settings = QString::fromUtf16(kSettingsIni);
    // The search ranges are read from Settings.ini on each detection, so a change made in the
    // network dialog takes effect on the next detection.
    m_online.detectPlates(m_sweep, NetworkOptions::searchRanges(settings, netPrefix), localIp,
                          m_window);
}

void PlatePanel::takeReply(const PlateReply &reply) {
    // The record learns the reply before the board lists it.
    if (m_record)
        m_record->answered(reply.sender.toString(), QString::number(reply.plateId));
    m_online.listReply(reply);
    m_presence.onPlateReply(reply);
}

void PlatePanel::changeId() {
    const int mark = m_online.markedRow(m_window);
    if (mark < 0)
        return;
    const QString currentId = m_online.rowId(mark);
    const QString address = m_online.rowIp(mark);
    // A typed ID that does not parse stops the command with the range message before anything is
    // asked or sent.
    const std::optional<int> newId = PlateIdChange::parseNewId(m_controls.newId->text());
    if (!newId) {
        Prompt::plain(m_window, nettexts::idRange());
        return;
    }
    if (!Prompt::ask(m_window, nettexts::idChangeQuestion(currentId, *newId)))
        return;
    // Only one pending change is kept: a second start replaces the address and the ID that
    // reportIdChange will use.
    m_idChangeAddress = address;
    m_idChangeId = QString::number(*newId);
    m_idChange.start(address, *newId);
}

void PlatePanel::reportIdChange(IdChangeResult result) {
    switch (result) {
    case IdChangeConfirmed:
        // The plate keeps its picture under its new ID.
        if (m_record)
            m_record->idChanged(m_idChangeAddress, m_idChangeId);
        Prompt::plain(m_window, nettexts::idChanged());
        emit platesChanged();
        break;
    case IdChangeOtherId:
        Prompt::plain(m_window, nettexts::idChangeFailed());
        break;
    case IdChangeTimeout:
        Prompt::plain(m_window, nettexts::idChangeTimedOut());
        break;
    }
}

void PlatePanel::changeIp() {
    const int mark = m_online.markedRow(m_window);
    if (mark < 0)
        return;
    const QString address = m_online.rowIp(mark);
    // The same dialog is reused for every plate, so it opens with the values last confirmed.
    if (m_changeIpDialog->exec() != QDialog::Accepted)
        return;
    if (!Prompt::ask(m_window, nettexts::addressChangeQuestion()))
        return;
    // The command goes to the plate's current address and no answer is awaited; the record then
    // moves at once to the four octets of the dialog, written as dotted text.
    m_socket.sendTo(m_changeIpDialog->m_command, address);
    // The plate keeps its picture at its new address.
    if (m_record) {
        const Octets &ip = m_changeIpDialog->m_ip;
        m_record->addressChanged(
            address, QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]));
    }
}

int PlatePanel::factoryReset() {
    const QList<int> rows = m_online.selectedRows();
    if (rows.isEmpty()) {
        Prompt::plain(m_window, nettexts::selectPlatesToReset());
        return 0;
    }
    // The plates are taken before asking: answers handled while the question is open may
    // add rows or clear the list, and only the plates the operator confirmed are reset.
    QStringList ids;
    QStringList addresses;
    for (int row : rows) {
        ids << m_online.rowId(row);
        addresses << m_online.rowIp(row);
    }
    if (!Prompt::ask(m_window, FactoryReset::question(ids)))
        return 0;
    // The record forgets every confirmed address, whatever count send returns.
    const int sent = FactoryReset::send(m_socket, addresses);
    // A reset plate shows nothing it was sent.
    if (m_record)
        m_record->forget(addresses);
    Prompt::plain(m_window, nettexts::resetSent());
    return sent;
}

} // namespace delvora
