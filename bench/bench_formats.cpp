// Importing a 10,000-row name list as .xlsx, .ods and .csv, next to importing the same rows as
// .xls and next to openpyxl's read-only mode reading the same .xlsx (run as a subprocess,
// timed inside it so the interpreter's start is left out). Each import is also split into its
// steps: opening the file (reading it, the archive's directory, for .xlsx the workbook-wide
// parts), reading the rows of Sheet1 into records, and appending them to the list.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "namelist/namelist.h"
#include "namelist/workbookreader.h"

using namespace delvora;

namespace {

struct Steps {
    double open = 0;
    double read = 0;
    double fill = 0;
    int rows = -1;
};

Steps importNames(const QString &path) {
    Steps s;
    WorkbookReader reader;
    NameList list;
    QList<NameRecord> records;
    QElapsedTimer t;
    t.start();
    if (!reader.openWorkbook(path))
        return s;
    s.open = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    reader.readNameRecords(records);
    s.read = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    list.append(std::move(records));
    s.fill = double(t.nsecsElapsed()) / 1e6;
    s.rows = list.count();
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of each step.
Steps medianSteps(const QString &path, int runs) {
    std::vector<double> open, read, fill;
    for (int i = 0; i < runs; ++i) {
        const Steps s = importNames(path);
        open.push_back(s.open);
        read.push_back(s.read);
        fill.push_back(s.fill);
    }
    return {median(open), median(read), median(fill), 0};
}

// The median of the whole import, the list and the reader closed at its end included.
double medianTotal(const QString &path, int runs) {
    std::vector<double> total;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        importNames(path);
        total.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(total);
}

void printSteps(const char *suffix, double total, const Steps &s) {
    std::printf("  %-5s  %8.2f ms   (open %.2f, read %.2f, fill %.2f)", suffix, total, s.open,
                s.read, s.fill);
}

// openpyxl's median milliseconds for the file, or a negative number when it failed.
double openpyxlMs(const QString &path, int rows) {
    QProcess python;
    python.start(QStringLiteral(DELVORA_BENCH_PYTHON3),
                 {QStringLiteral(DELVORA_BENCH_OPENPYXL_READ), path, QStringLiteral("5")});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "openpyxl failed: %s\n", python.readAllStandardError().constData());
        return -1;
    }
    const QList<QByteArray> out = python.readAllStandardOutput().trimmed().split(' ');
    if (out.value(1).toInt() != rows) {
        std::fprintf(stderr, "openpyxl read %s rows\n", out.value(1).constData());
        return -1;
    }
    return out.value(0).toDouble();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString base =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(DELVORA_BENCH_NAMES);
    const int runs = 21;
    const int rows = importNames(base + QStringLiteral(".xls")).rows;
    std::printf("name list: %s.* (%d rows), median of %d imports (open, read, fill the list,\n"
                "close); in brackets the median of each step\n",
                qPrintable(base), rows, runs);
    const double xls = medianTotal(base + QStringLiteral(".xls"), runs);
    printSteps(".xls", xls, medianSteps(base + QStringLiteral(".xls"), runs));
    std::printf("\n");
    double xlsx = 0;
    for (const char *suffix : {".xlsx", ".ods", ".csv"}) {
        const QString path = base + QLatin1String(suffix);
        if (importNames(path).rows != rows) {
            std::fprintf(stderr, "%s: row count differs from the .xls\n", qPrintable(path));
            return 1;
        }
        const double ms = medianTotal(path, runs);
        printSteps(suffix, ms, medianSteps(path, runs));
        if (QLatin1String(suffix) == QLatin1String(".csv"))
            std::printf("   / .xls: %.2f (goal <= 2)\n", ms / xls);
        else
            std::printf("   goal <= 30 ms\n");
        if (QLatin1String(suffix) == QLatin1String(".xlsx"))
            xlsx = ms;
    }

    const double openpyxl = openpyxlMs(base + QStringLiteral(".xlsx"), rows);
    if (openpyxl < 0)
        return 1;
    std::printf("  openpyxl read-only .xlsx %8.2f ms   openpyxl / our .xlsx: %.1f (goal >= 10)\n",
                openpyxl, openpyxl / xlsx);
    return 0;
}
