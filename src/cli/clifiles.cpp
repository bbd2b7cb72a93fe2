// export and render: every entry's picture as a file, as U盘更新 writes it or as the plates
// receive it.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryFile>

#include "cli/cliarguments.h"
#include "cli/clicommands.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "cli/clitexts.h"
#include "layout/jpegencoder.h"
#include "layout/picturerun.h"
#include "net/updatetexts.h"
#include "usb/pictureexport.h"
#include "usb/usbtexts.h"

namespace delvora {

namespace {

// The target folder of --to: made when missing, and shown to take files. Empty when usable,
// else the problem.
QString prepareFolder(const CliArguments &args) {
    // Both an absent --to and one given with an empty value give the missing-option text, so an
    // empty string never falls through to the folder the program runs in.
    const QString dir = args.value(QStringLiteral("to"));
    if (dir.isEmpty())
        return clitexts::missingOption(QStringLiteral("--to"));
    // mkpath is tried only when the path is not already a folder; if it cannot be made, the folder
    // is reported as not writable.
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        return clitexts::folderNotWritable(dir);
    // An existing folder can still refuse files, so a file is actually opened there.
    // QTemporaryFile replaces the XXXXXX with a unique suffix and removes the file when probe goes
    // out of scope.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".delvora-cli-XXXXXX")));
    if (!probe.open())
        return clitexts::folderNotWritable(dir);
    return {};
}

// The entries with what became of their files, for people and for --json.
int report(CliOutput &out, const QList<NameRecord> &entries, const QStringList &files,
           const QList<bool> &stored) {
    QJsonArray list;
    QStringList lines;
    int saved = 0;
    // files[i] is read without a check, so files must hold a path for each entry; both callers
    // build exactly one path per entry, in entry order.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // value(i) gives false past the end of stored, so an entry that was never reported counts
        // as not written.
        const bool ok = stored.value(i);
        saved += ok ? 1 : 0;
        const QString message = ok ? clitexts::pictureWritten() : clitexts::pictureNotWritten();
        list.append(QJsonObject{
            {QStringLiteral("seq"), entries[i].seq},
            {QStringLiteral("id"), entries[i].id},
            {QStringLiteral("file"), QDir::toNativeSeparators(files[i])},
            {QStringLiteral("result"), ok ? QStringLiteral("ok") : QStringLiteral("failed")},
            {QStringLiteral("message"), message}});
        // Only failures get a line for people; written entries show only in the JSON list and in
        // the summary's count.
        if (!ok)
            lines << QStringLiteral("%1\tID %2\t%3\t%4")
                         .arg(QString::number(entries[i].seq), entries[i].id,
                              QDir::toNativeSeparators(files[i]), message);
    }
    // ExitDone needs every entry saved. For example, 9 of 10 saved gives ExitSomeFailed, with a
    // summary built from 9 and 10.
    return out.finish(saved == entries.size() ? ExitDone : ExitSomeFailed, lines,
                      clitexts::picturesSaved(saved, int(entries.size())),
                      QJsonObject{{QStringLiteral("entries"), list}});
}

} // namespace

int runExport(const CliArguments &args, CliOutput &out) {
    QString error;
    std::optional<CliInput> input = readInput(args.file, error);
    if (!input)
        return out.fail(ExitBadInput, error);
    // An empty list is refused before any folder is made or probed, with the drive export's own
    // text.
    if (input->entries.isEmpty())
        return out.fail(ExitBadInput, usbtexts::noTexts());
    if (const QString problem = prepareFolder(args); !problem.isEmpty())
        return out.fail(ExitBadInput, problem);
    const QString root = args.value(QStringLiteral("to"));

    // The drive's export itself, with the folder in place of the drive's root.
    PictureExport exporter;
    // One slot per entry, false until the exporter reports it. The slot is picked by the index the
    // exporter gives, so that index must count entries from 0 in list order.
    QList<bool> stored(input->entries.size(), false);
    bool finished = false;
    ProgressBar bar;
    QObject::connect(&exporter, &PictureExport::pictureWritten, [&](int index, int count, bool ok) {
        stored[index] = ok;
        bar.show(index + 1, count);
    });
    QObject::connect(&exporter, &PictureExport::finished, [&finished](int) { finished = true; });
    // Only FolderNotCreated ends the command here; any other start result goes on to wait for
    // finished.
    if (exporter.start(input->look, input->entries, root) == PictureExport::Start::FolderNotCreated)
        return out.fail(ExitBadInput, usbtexts::folderNotCreated());
    // While this waits, the pictureWritten slot fills stored and moves the bar. The wait ends only
    // when the finished slot has set the flag.
    runUntil([&finished] { return finished; });
    // The bar's line is cleared first, so the report starts on a clean line.
    bar.clear();
    QStringList files;
    // The reported paths are built here as PICTURE/<id>.jpg under root, not taken from the
    // exporter.
    const QDir folder(QDir(root).filePath(QStringLiteral("PICTURE")));
    for (const NameRecord &entry : std::as_const(input->entries))
        files << folder.filePath(entry.id + QStringLiteral(".jpg"));
    return report(out, input->entries, files, stored);
}

int runRender(const CliArguments &args, CliOutput &out) {
    QString error;
    std::optional<CliInput> input = readInput(args.file, error);
    if (!input)
        return out.fail(ExitBadInput, error);
    if (input->entries.isEmpty())
        return out.fail(ExitBadInput, updatetexts::noTexts());
    if (const QString problem = prepareFolder(args); !problem.isEmpty())
        return out.fail(ExitBadInput, problem);
    // --png is a flag: its presence alone switches both the file suffix and the encoder.
    const bool png = args.has(QStringLiteral("png"));
    const QDir folder(args.value(QStringLiteral("to")));

    QList<PlateTexts> texts;
    QStringList files;
    for (const NameRecord &entry : std::as_const(input->entries)) {
        texts << entry.texts();
        // Files are named by ID alone, so two entries with one ID share one path.
        files << folder.filePath(entry.id +
                                 (png ? QStringLiteral(".png") : QStringLiteral(".jpg")));
    }
    // The run of the network update: JPEG at quality 100, the bytes a plate receives.
    PictureRun run(input->look, texts);
    if (png) {
        // A failed PNG save returns empty bytes, which the sink below treats as a failure.
        run.setEncoder([](const QImage &picture) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            return picture.save(&buffer, "PNG") ? bytes : QByteArray();
        });
    }
    // files is captured by value, so the sink keeps its own list of paths. The bytes go to
    // writeJpegFile as they come, PNG bytes included; an empty or unwritten picture marks that
    // entry failed.
    run.setSink([files](int index, const QByteArray &bytes) {
        return !bytes.isEmpty() && writeJpegFile(bytes, files.at(index));
    });
    QList<bool> stored(texts.size(), false);
    bool finished = false;
    ProgressBar bar;
    QObject::connect(&run, &PictureRun::delivered, [&](int index, bool ok) {
        stored[index] = ok;
        // The total is the number of texts, taken from the size of stored rather than from the
        // run.
        bar.show(index + 1, stored.size());
    });
    QObject::connect(&run, &PictureRun::finished, [&finished] { finished = true; });
    // Started only after both connections are made, so no delivered or finished signal can go
    // unseen.
    run.start();
    runUntil([&finished] { return finished; });
    bar.clear();
    return report(out, input->entries, files, stored);
}

} // namespace delvora
