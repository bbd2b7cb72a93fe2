/*
 * Opens a zip archive held in memory with libzip and hands out its parts as sequential,
 * unbuffered, read-only QIODevices. Before a part is opened, its stated sizes are checked against
 * kMaxPartSize and kMaxRatio. While it is read, the bytes actually inflated are checked again,
 * since stated sizes may be missing. Failures on opening throw WorkbookError, while read failures
 * leave a reason on the device for its reader.
 */
#include "sheets/ziparchive.h"

#include <zip.h>

#include "sheets/spreadsheettexts.h"
#include "sheets/workbookerror.h"

namespace delvora {

ZipPartDevice::ZipPartDevice(zip_file *file, QString name, quint64 compressedSize)
    : m_file(file), m_name(std::move(name)), m_compressed(compressedSize) {
    // Read straight into the caller's buffer: the reader asks for whole blocks anyway.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipPartDevice::~ZipPartDevice() {
    zip_fclose(m_file);
}

qint64 ZipPartDevice::readData(char *data, qint64 maxSize) {
    // Once a reason is set the device stays failed: every later read returns -1 without calling
    // libzip.
    if (!m_reason.isEmpty())
        return -1;
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (n < 0) {
        m_reason = texts::damagedPart(m_name);
        return -1;
    }
    // The end is -1 with no reason, which a reader tells apart from a failure by the empty
    // reasonText.
    if (n == 0)
        return -1; // the end of the part
    m_read += quint64(n);
    // Counted on bytes inflated so far: with 1000 compressed bytes the ratio test fails once
    // m_read passes kRatioFloor and m_read / kMaxRatio exceeds 1000; with a compressed size of 0
    // it fails once m_read passes kRatioFloor and reaches kMaxRatio.
    if (m_read > ZipArchive::kMaxPartSize ||
        (m_read > ZipArchive::kRatioFloor && m_read / ZipArchive::kMaxRatio > m_compressed)) {
        m_reason = texts::partTooLarge(m_name);
        return -1;
    }
    return n;
}

bool ZipArchive::hasSignature(const QByteArray &bytes) {
    // A local file header, or the end record of an empty archive.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

ZipArchive::ZipArchive(QByteArray bytes) : m_bytes(std::move(bytes)) {
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0 libzip reads m_bytes in place without owning it, so the member has to outlive
    // m_archive.
    zip_source_t *source =
        zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source)
        m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_archive) {
        // Freed here because opening failed and the source was not taken over by an archive.
        zip_source_free(source);
        zip_error_fini(&error);
        throw WorkbookError(texts::damagedArchive());
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    // The archive is read-only, so it is closed without writing anything back.
    zip_discard(m_archive);
}

bool ZipArchive::contains(const QString &name) const {
    return zip_name_locate(m_archive, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<ZipPartDevice> ZipArchive::open(const QString &name) const {
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), 0);
    if (index < 0)
        throw WorkbookError(texts::missingPart(name));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &st) != 0)
        throw WorkbookError(texts::damagedPart(name));
    // An encrypted part gets its own message, kept apart from damage.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw WorkbookError(texts::encrypted());
    // Checked only when both sizes are stated; otherwise the device's counts while reading remain
    // the only bound.
    if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) &&
        (st.size > kMaxPartSize || (st.size > kRatioFloor && st.size / kMaxRatio > st.comp_size)))
        throw WorkbookError(texts::partTooLarge(name));
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        throw WorkbookError(texts::damagedPart(name));
    // An unknown compressed size is passed as 0 to the device's ratio test.
    const quint64 compressed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    return std::unique_ptr<ZipPartDevice>(new ZipPartDevice(file, name, compressed));
}

} // namespace delvora
