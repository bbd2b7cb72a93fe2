/*
 * Connects the window to the picture server and the network update, and turns their results into
 * warnings, notes and the progress bar. startServer and follow only connect signals, and
 * startServer also starts the server. run chooses which entries to send and reports only why an
 * update could not start. How a single-entry update ended reaches the operator only through the
 * oneFinished connection that follow makes.
 */
#include "gui/updatemessages.h"

#include <QProgressBar>

#include "gui/prompt.h"
#include "namelist/namelist.h"
#include "net/pictureserver.h"
#include "net/updatetexts.h"

namespace delvora::UpdateMessages {

// The accept-failure connection is made before the server starts, so a failed accept right after
// listening is still shown; Qt drops it when either the server or the window goes.
bool startServer(PictureServer &server, quint16 port, QWidget *window) {
    QObject::connect(&server, &PictureServer::acceptFailed, window, [window](int code) {
        Prompt::warning(window, updatetexts::acceptError(code));
    });
    const QString failure = server.startPictureServer(port);
    if (!failure.isEmpty())
        Prompt::warning(window, failure);
    // An empty failure text means the server listens, and the result is just that test.
    return failure.isEmpty();
}

void follow(NetworkUpdate &update, QProgressBar *bar, QWidget *window) {
    QObject::connect(&update, &NetworkUpdate::progressed, bar, [bar](qint64 done, qint64 total) {
        // A progress bar counts in int; pictures and lists are far below that.
        bar->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        bar->setValue(int(qMin<qint64>(done, INT_MAX)));
    });
    QObject::connect(&update, &NetworkUpdate::oneFinished, window,
                     [window](NetworkUpdate::Outcome outcome) {
                         // Delivered shows nothing; each of the other three outcomes gives a
                         // warning with its own text.
                         switch (outcome) {
                         case NetworkUpdate::Outcome::Delivered:
                             break;
                         case NetworkUpdate::Outcome::NoPicture:
                             Prompt::warning(window, updatetexts::cannotOpenFile());
                             break;
                         case NetworkUpdate::Outcome::TimedOut:
                             Prompt::warning(window, updatetexts::connectTimeout());
                             break;
                         case NetworkUpdate::Outcome::Failed:
                             Prompt::warning(window, updatetexts::transferFailed());
                             break;
                         }
                     });
}

void run(NetworkUpdate &update, const NameList &names, const PictureLook &look,
         const PlateAddresses &plates, QWidget *window, const QList<int> &only) {
    // A second request while one is running is ignored without a message.
    if (update.isRunning())
        return;
    if (names.count() == 0) {
        Prompt::plain(window, updatetexts::noTexts());
        return;
    }
    // A negative value picks the every-entry branch below.
    const int selected = names.firstSelected();
    QList<NameRecord> some;
    // An absent entry has no plate.
    for (int position : only)
        if (position >= 0 && position < names.count() && !names.at(position).absent)
            some.append(names.at(position));
    // Two or more usable positions in `only` win; one is not enough and falls through. Example:
    // only = {3} with nothing selected sends every present entry, while only = {3, 5} sends just
    // entries 3 and 5. Out-of-range and absent positions are dropped before counting.
    const NetworkUpdate::Start start =
        some.size() > 1 ? update.updateAll(look, some, plates)
        : selected < 0  ? update.updateAll(look, presentEntries(names.entries()), plates)
                        : update.updateOne(look, names.at(selected), plates);
    // Started and Busy need no message; only NotOnline and NoErrorList are reported.
    switch (start) {
    case NetworkUpdate::Start::Started:
    case NetworkUpdate::Start::Busy:
        break;
    case NetworkUpdate::Start::NotOnline:
        Prompt::plain(window, updatetexts::selectedNotOnline());
        break;
    case NetworkUpdate::Start::NoErrorList:
        Prompt::warning(window, updatetexts::cannotOpenFile());
        break;
    }
}

} // namespace delvora::UpdateMessages
