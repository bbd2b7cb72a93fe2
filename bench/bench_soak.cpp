// Soak: 2,000 plate updates in a row (100 updates of all entries) across 20 simulated plates.
// A few misbehave (never connect, or connect after the wait is over) and a few are noisy but
// take their pictures (write noise on the picture connection, or open a second connection),
// all chosen at random. Every well-behaved plate must end each round with its own picture of
// that round, no misbehaving plate may get any picture, the error list must name exactly the
// misbehaving plates, and memory and open files must stay flat.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "benchplate.h"
#include "common/gbk.h"
#include "layout/logfont.h"
#include "layout/platedesign.h"
#include "net/editorlauncher.h"
#include "net/networkupdate.h"
#include "net/pictureserver.h"
#include "net/platedatagrams.h"
#include "net/platesocket.h"
#include "support/drawpictures.h"

using namespace delvora;

namespace {

constexpr int kPlates = 20;
constexpr int kRounds = 100;

class CountingEditor : public EditorLauncher {
public:
    int opened = 0;
    void openTextFile(const QString &) override { ++opened; }
};

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int openFiles() {
    return int(QDir(QStringLiteral("/proc/self/fd")).count()) - 2;
}

QSet<QString> errorIds() {
    QFile file(QStringLiteral("dispError.txt"));
    file.open(QIODevice::ReadOnly);
    QSet<QString> ids;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString text = fromGbk(line).trimmed();
        if (text.startsWith(QStringLiteral("ID:")))
            ids.insert(text.mid(3).section(u'\t', 0, 0));
    }
    return ids;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutes();
    CountingEditor editor;
    EditorLauncher::setInstance(&editor);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    const QString pictures = work.filePath(QStringLiteral("plates"));

    PlateCanvas canvas;
    PlateLayout layout;
    SetUpBenchPlate(canvas, layout);
    PlateDesign design;
    design.setLayout(layout);
    design.setBackgroundPicture(canvas.background());

    // Which plates misbehave, and how, is drawn at random (the seed is printed).
    const quint32 seed = argc > 1 ? quint32(atol(argv[1])) : QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    QHash<QString, QString> online;
    QHash<QString, QString> misbehaviour;
    QStringList plateArgs;
    // Misbehaviour the protocol lets the program see. A plate that closes after taking part of
    // a picture that fits the system's socket buffers looks like a success to the sender (plates
    // acknowledge nothing); a second argument "close" adds such plates to see it.
    QStringList kinds = {QStringLiteral("no-connect"), QStringLiteral("connect-delay=2500")};
    if (argc > 2 && qstrcmp(argv[2], "close") == 0)
        kinds << QStringLiteral("close-after=1000");
    while (misbehaviour.size() < 3)
        misbehaviour.insert(QString::number(rng.bounded(kPlates) + 1),
                            kinds[int(rng.bounded(kinds.size()))]);
    const QStringList noisyKinds = {QStringLiteral("chatter=200000"),
                                    QStringLiteral("connect-twice")};
    QHash<QString, QString> noisy;
    while (noisy.size() < 3) {
        const QString id = QString::number(rng.bounded(kPlates) + 1);
        if (!misbehaviour.contains(id))
            noisy.insert(id, noisyKinds[int(rng.bounded(noisyKinds.size()))]);
    }
    for (int i = 0; i < kPlates; ++i) {
        const QString id = QString::number(i + 1);
        const QString address = QStringLiteral("127.0.0.%1").arg(i + 2);
        online.insert(id, address);
        const QString option = misbehaviour.value(id, noisy.value(id));
        plateArgs << id + u'@' + address + (option.isEmpty() ? QString() : u',' + option);
    }
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(DELVORA_PLATE_SIM),
              QStringList{QStringLiteral("--quit-on-eof"), QStringLiteral("--pictures"), pictures} +
                  plateArgs);
    while (!sim.canReadLine() && sim.waitForReadyRead(10000)) {
    }
    if (!sim.readLine().startsWith("ready")) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    // The plates' failures tell a picture that never arrived from one still being stored.
    int failuresShown = 0;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] {
        while (sim.canReadLine()) {
            const QByteArray line = sim.readLine();
            if (line.startsWith("picture-failed") && !line.contains("reason=refused") &&
                failuresShown++ < 10)
                std::printf("plate log: %s", line.constData());
        }
    });

    PlateSocket socket;
    socket.create();
    PictureServer server;
    if (!server.startPictureServer(kPictureServerPort).isEmpty())
        return 1;
    NetworkUpdate update(server, socket);

    std::printf("serving %d plates at once\n", update.parallel());
    std::printf("seed %u; misbehaving plates:", seed);
    for (auto it = misbehaviour.cbegin(); it != misbehaviour.cend(); ++it)
        std::printf(" %s (%s)", qPrintable(it.key()), qPrintable(it.value()));
    std::printf("; noisy plates:");
    for (auto it = noisy.cbegin(); it != noisy.cend(); ++it)
        std::printf(" %s (%s)", qPrintable(it.key()), qPrintable(it.value()));
    std::printf("\nat the start: resident %ld KiB, open files %d\n", residentKiB(), openFiles());

    long rssStart = 0;
    int filesStart = 0;
    int wrongPictures = 0, wrongErrorLists = 0, misdelivered = 0;
    int notIdentical = 0; // the plate's own picture, but not byte for byte the one drawn here
    QElapsedTimer total;
    total.start();
    for (int round = 1; round <= kRounds; ++round) {
        QList<NameRecord> entries;
        for (int i = 0; i < kPlates; ++i)
            entries << NameRecord{i + 1, QString::number(i + 1),
                                  QStringLiteral("第%1轮").arg(round),
                                  QStringLiteral("代表%1").arg(i + 1), QStringLiteral("副主任")};
        bool done = false;
        const auto finished = QObject::connect(&update, &NetworkUpdate::runningChanged,
                                               [&done](bool running) { done = !running; });
        update.updateAll(design.look(), entries, online);
        QElapsedTimer t;
        t.start();
        // Sleeps between events (processEvents with a time limit would spin a core); the tick
        // wakes it to check the limit.
        QTimer tick;
        tick.start(100);
        while (!done && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(finished);
        // Each good plate holds exactly this round's picture of its own entry. Sent means
        // handed to the system, and many plates finish at once when they are served side by
        // side: each is given up to 5 s to store it.
        QList<PlateTexts> texts;
        for (const NameRecord &entry : entries)
            texts.append(entry.texts());
        const QList<QByteArray> drawn = test::drawPictures({layout, canvas.background()}, texts);
        QHash<QString, QByteArray> want;
        for (int i = 0; i < entries.size(); ++i) {
            if (!misbehaviour.contains(entries[i].id))
                want.insert(entries[i].id, drawn[i]);
        }
        // Pictures are drawn on the picture threads and should be byte for byte the ones drawn
        // here (counted apart below); should a glyph edge ever differ by a few levels, the pixels
        // still tell the plate's own picture from another entry's or another round's, whose
        // text differs in hundreds of pixels by far more.
        QHash<QString, QImage> wantPixels;
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            wantPixels.insert(it.key(), QImage::fromData(it.value(), "JPG"));
        const auto holds = [&](const QString &id) {
            QFile got(QDir(pictures).filePath(id + QStringLiteral(".jpg")));
            if (!got.open(QIODevice::ReadOnly))
                return false;
            const QByteArray bytes = got.readAll();
            if (bytes == want.value(id))
                return true;
            const QImage a = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
            const QImage b = wantPixels.value(id).convertToFormat(QImage::Format_RGB32);
            if (a.isNull() || a.size() != b.size())
                return false;
            int clearlyDifferent = 0;
            for (int y = 0; y < a.height(); ++y) {
                const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x)
                    clearlyDifferent += std::abs(qRed(p[x]) - qRed(q[x])) > 80 ||
                                        std::abs(qGreen(p[x]) - qGreen(q[x])) > 80 ||
                                        std::abs(qBlue(p[x]) - qBlue(q[x])) > 80;
            }
            return clearlyDifferent < 40;
        };
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 5000 &&
               !std::all_of(want.keyBegin(), want.keyEnd(),
                            [&](const QString &id) { return holds(id); }))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (auto it = want.keyBegin(); it != want.keyEnd(); ++it) {
            if (!holds(*it)) {
                if (++wrongPictures <= 5)
                    std::printf("round %d: plate %s holds another picture\n", round,
                                qPrintable(*it));
                continue;
            }
            QFile got(QDir(pictures).filePath(*it + QStringLiteral(".jpg")));
            if (got.open(QIODevice::ReadOnly) && got.readAll() != want.value(*it))
                ++notIdentical;
        }
        for (const QString &id : misbehaviour.keys())
            misdelivered += QFile::exists(QDir(pictures).filePath(id + QStringLiteral(".jpg")));
        const QSet<QString> expected(misbehaviour.keyBegin(), misbehaviour.keyEnd());
        const QSet<QString> listed = errorIds();
        if (listed != expected && ++wrongErrorLists <= 5) {
            QStringList missing, extra;
            for (const QString &id : expected)
                if (!listed.contains(id))
                    missing << id;
            for (const QString &id : listed)
                if (!expected.contains(id))
                    extra << id;
            std::printf("round %d: error list lacks [%s], names also [%s]\n", round,
                        qPrintable(missing.join(u' ')), qPrintable(extra.join(u' ')));
        }
        if (round == 1) {
            rssStart = residentKiB();
            filesStart = openFiles();
        }
        if (round % 20 == 0)
            std::printf("round %3d: %d updates, %.1f s, resident %ld KiB, open files %d\n", round,
                        round * kPlates, total.elapsed() / 1000.0, residentKiB(), openFiles());
        std::fflush(stdout);
    }
    std::printf("%d updates in %.1f s; wrong or missing pictures at good plates: %d; pictures at "
                "misbehaving plates: %d; rounds whose error list was not exactly the misbehaving "
                "plates: %d; editor opened %d times\n",
                kRounds * kPlates, total.elapsed() / 1000.0, wrongPictures, misdelivered,
                wrongErrorLists, editor.opened);
    std::printf("own pictures not byte for byte as drawn here: %d\n", notIdentical);
    std::printf("resident memory after round 1: %ld KiB, at the end: %ld KiB; open files: %d, "
                "then %d\n",
                rssStart, residentKiB(), filesStart, openFiles());
    sim.closeWriteChannel();
    sim.waitForFinished(5000);
    return wrongPictures == 0 && misdelivered == 0 && wrongErrorLists == 0 ? 0 : 1;
}
