/*
 * Converts a MeetingDocument to and from the JSON object of a meeting file. Writing turns the
 * plate size, background, layout rows, list file, entries and optional room plan into nested
 * objects, and picks the lower format number whenever nothing needs the higher one. Reading checks
 * the format number first, then reads every section through one JsonReader, so the first fault
 * stops all later reads and becomes the returned message. The caller's document and picture flag
 * change only when the whole object reads without a fault. Fonts pass through LogFont in both
 * directions.
 */
#include "meeting/meetingjson.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "layout/logfont.h"
#include "layout/platesize.h"
#include "meeting/jsonreader.h"
#include "meeting/meetingtexts.h"
#include "namelist/plateid.h"

namespace delvora {

using namespace Qt::StringLiterals;

namespace {

// The part name that every fault message begins with.
QString part() {
    return QString::fromUtf16(kMeetingJson);
}

QJsonObject colorToJson(const QColor &c) {
    return {{u"red"_s, c.red()}, {u"green"_s, c.green()}, {u"blue"_s, c.blue()}};
}

QJsonObject fontToJson(const QFont &font) {
    // pixelSize is written as the negated LogFont height, and fontFromJson negates it back, so a
    // height of -24 is written as 24 and read as -24.
    const LogFont lf = qFontToLogFont(font);
    QJsonObject json{{u"family"_s, lf.faceName()},
                     {u"pixelSize"_s, -qint64(lf.height)},
                     {u"weight"_s, lf.weight},
                     {u"italic"_s, lf.italic != 0},
                     {u"underline"_s, lf.underline != 0},
                     {u"strikeOut"_s, lf.strikeOut != 0},
                     {u"width"_s, lf.width},
                     {u"escapement"_s, lf.escapement},
                     {u"orientation"_s, lf.orientation},
                     {u"charSet"_s, lf.charSet},
                     {u"outPrecision"_s, lf.outPrecision},
                     {u"clipPrecision"_s, lf.clipPrecision},
                     {u"quality"_s, lf.quality},
                     {u"pitchAndFamily"_s, lf.pitchAndFamily}};
    // A font file's record with a width asks for glyphs of another width; the record the font
    // converts back to has none, so the width is kept as the font has it.
    if (font.stretch() != QFont::AnyStretch)
        json.insert(u"stretch"_s, font.stretch());
    return json;
}

QJsonObject rowToJson(const RowStyle &row) {
    return {{u"font"_s, fontToJson(row.font)},   {u"color"_s, colorToJson(row.color)},
            {u"alignH"_s, row.alignH},           {u"alignV"_s, row.alignV},
            {u"indentLeft"_s, row.indentLeft},   {u"indentTop"_s, row.indentTop},
            {u"indentRight"_s, row.indentRight}, {u"indentBottom"_s, row.indentBottom},
            {u"autoFit"_s, row.autoFit}};
}

// Only absent entries carry "absent" and "keptId", so a list with no absent entry writes the same
// members whichever format number it gets.
QJsonObject entryToJson(const NameRecord &entry) {
    QJsonObject json{{u"id"_s, entry.id},
                     {u"organisation"_s, entry.organisation},
                     {u"name"_s, entry.name},
                     {u"title"_s, entry.title}};
    if (entry.absent) {
        json.insert(u"absent"_s, true);
        json.insert(u"keptId"_s, entry.keptId);
    }
    return json;
}

// The full 32-bit int range, widened to qint64 so it can be handed to integer() as bounds where
// any int is accepted.
constexpr qint64 kIntMin = std::numeric_limits<int32_t>::min();
constexpr qint64 kIntMax = std::numeric_limits<int32_t>::max();

QColor colorFromJson(JsonReader &r, const QJsonObject &parent, const QString &path) {
    // The "color" object is required, and each channel must be a whole number from 0 to 255.
    const QJsonObject c = r.object(parent, path, u"color"_s);
    const QString at = JsonReader::join(path, u"color"_s);
    const int red = r.integer(c, at, u"red"_s, 0, 255);
    const int green = r.integer(c, at, u"green"_s, 0, 255);
    const int blue = r.integer(c, at, u"blue"_s, 0, 255);
    return QColor(red, green, blue);
}

QFont fontFromJson(JsonReader &r, const QJsonObject &parent, const QString &path) {
    const QJsonObject f = r.object(parent, path, u"font"_s);
    const QString at = JsonReader::join(path, u"font"_s);
    LogFont lf;
    const QString family = r.string(f, at, u"family"_s);
    // The family must have fewer characters than lf.face has elements; a longer one faults,
    // although it is still passed on to setFaceName.
    if (family.size() >= qsizetype(lf.face.size()))
        r.outOfRange(JsonReader::join(at, u"family"_s));
    lf.setFaceName(family);
    // The required pixelSize of 1 to kMaxFontPixels becomes a negative height, mirroring
    // fontToJson.
    lf.height = -r.integer(f, at, u"pixelSize"_s, 1, kMaxFontPixels);
    // Optional members fall back to 400 for weight and to false or 0 for the rest.
    lf.weight = r.integer(f, at, u"weight"_s, 0, 1000, 400);
    lf.italic = r.boolean(f, at, u"italic"_s, false);
    lf.underline = r.boolean(f, at, u"underline"_s, false);
    lf.strikeOut = r.boolean(f, at, u"strikeOut"_s, false);
    lf.width = r.integer(f, at, u"width"_s, 0, kMaxFontPixels, 0);
    lf.escapement = r.integer(f, at, u"escapement"_s, -3600, 3600, 0);
    lf.orientation = r.integer(f, at, u"orientation"_s, -3600, 3600, 0);
    lf.charSet = uint8_t(r.integer(f, at, u"charSet"_s, 0, 255, 0));
    lf.outPrecision = uint8_t(r.integer(f, at, u"outPrecision"_s, 0, 255, 0));
    lf.clipPrecision = uint8_t(r.integer(f, at, u"clipPrecision"_s, 0, 255, 0));
    lf.quality = uint8_t(r.integer(f, at, u"quality"_s, 0, 255, 0));
    lf.pitchAndFamily = uint8_t(r.integer(f, at, u"pitchAndFamily"_s, 0, 255, 0));
    // A missing stretch falls back to 0, which can never be a stored value (the range starts at
    // 1), so 0 here means no stretch was written.
    const int stretch = r.integer(f, at, u"stretch"_s, 1, 4000, 0);
    // On any fault the conversion is skipped and a default font is returned, which the caller
    // discards with the fault.
    if (!r.ok())
        return {};
    // The same conversion as a font file's record, so a family missing here is substituted
    // as it is at start-up.
    QFont font = logFontToQFont(lf);
    if (stretch != 0)
        font.setStretch(stretch);
    return font;
}

RowStyle rowFromJson(JsonReader &r, const QJsonValue &value, const QString &path) {
    // A row that is not an object faults here, and every read below is then skipped.
    const QJsonObject o = r.element(value, path);
    RowStyle row;
    row.font = fontFromJson(r, o, path);
    row.color = colorFromJson(r, o, path);
    // Alignments and indents are taken as the layout file takes them: values beyond the
    // controls' choices are drawn as the renderer draws them.
    row.alignH = r.integer(o, path, u"alignH"_s, kIntMin, kIntMax);
    row.alignV = r.integer(o, path, u"alignV"_s, kIntMin, kIntMax);
    row.indentLeft = r.integer(o, path, u"indentLeft"_s, kIntMin, kIntMax);
    row.indentTop = r.integer(o, path, u"indentTop"_s, kIntMin, kIntMax);
    row.indentRight = r.integer(o, path, u"indentRight"_s, kIntMin, kIntMax);
    row.indentBottom = r.integer(o, path, u"indentBottom"_s, kIntMin, kIntMax);
    // autoFit is required: it has no fallback.
    row.autoFit = r.boolean(o, path, u"autoFit"_s);
    return row;
}

// A plate ID as the list holds it: empty, or the "%d" text of a 32-bit integer (which the
// list marks when it lies outside 0-9999).
QString idFromJson(JsonReader &r, const QJsonObject &o, const QString &path,
                   const QString &key = u"id"_s) {
    // The ID may be stored as a number or a string: 7 becomes "7", 7.5 is a wrong type, and 3e9 is
    // out of range.
    const std::optional<QJsonValue> v = r.member(o, path, key);
    if (!v)
        return {};
    const QString at = JsonReader::join(path, key);
    if (v->isDouble()) {
        if (!isWholeNumber(*v))
            return r.wrongType(at), QString();
        const double d = v->toDouble();
        if (d < double(kIntMin) || d > double(kIntMax))
            return r.outOfRange(at), QString();
        return QString::number(qint64(d));
    }
    if (!v->isString())
        return r.wrongType(at), QString();
    const QString id = v->toString();
    // A non-empty string must already be in the form plateIdText gives back for it; any other text
    // is out of range but is still returned.
    if (!id.isEmpty() && plateIdText(id) != id)
        r.outOfRange(at);
    return id;
}

QList<NameRecord> entriesFromJson(JsonReader &r, const QJsonObject &json) {
    // The "entries" array is required, so a file without it faults as missing.
    const QJsonArray array = r.array(json, {}, u"entries"_s);
    QList<NameRecord> entries;
    entries.reserve(array.size());
    // The loop stops at the first fault; the partial list is discarded because meetingFromJson
    // then returns the fault.
    for (qsizetype i = 0; i < array.size() && r.ok(); ++i) {
        const QString path = JsonReader::at(u"entries"_s, i);
        const QJsonObject o = r.element(array.at(i), path);
        NameRecord entry;
        // seq is the position in the array, from 1, and is not stored in the file.
        entry.seq = int(i + 1);
        entry.id = idFromJson(r, o, path);
        entry.organisation = r.string(o, path, u"organisation"_s);
        entry.name = r.string(o, path, u"name"_s);
        entry.title = r.string(o, path, u"title"_s);
        entry.absent = r.boolean(o, path, u"absent"_s, false);
        if (entry.absent) {
            // An absent entry must carry keptId, and its own id must be empty, otherwise the id
            // path is reported as out of range.
            entry.keptId = idFromJson(r, o, path, u"keptId"_s);
            // An absent entry holds no seat.
            if (r.ok() && !entry.id.isEmpty())
                r.outOfRange(JsonReader::join(path, u"id"_s));
        }
        entries.append(std::move(entry));
    }
    return entries;
}

// Written kinds are indexed by the BlockKind value, and read kinds are turned back into BlockKind
// by position, so this order must follow the enum's.
constexpr std::array kBlockKinds{u"dais", u"classroom", u"uShape", u"hollow", u"roundTables"};

QJsonObject planToJson(const RoomPlan &plan) {
    QJsonArray blocks;
    for (const SeatBlock &block : plan.blocks)
        blocks.append(QJsonObject{{u"kind"_s, QString::fromUtf16(kBlockKinds[size_t(block.kind)])},
                                  {u"name"_s, block.name}});
    QJsonArray seats;
    for (const Seat &seat : plan.seats)
        seats.append(QJsonObject{{u"block"_s, seat.block},
                                 {u"row"_s, seat.row},
                                 {u"place"_s, seat.place},
                                 {u"x"_s, seat.x},
                                 {u"y"_s, seat.y},
                                 {u"label"_s, seat.label},
                                 {u"id"_s, seat.id}});
    // "fixed" is added in a second pass and only to fixed seats, so a plan without fixed seats has
    // no such member.
    for (qsizetype i = 0; i < plan.seats.size(); ++i) {
        if (plan.seats[i].fixed) {
            QJsonObject seat = seats[i].toObject();
            seat.insert(u"fixed"_s, true);
            seats[i] = seat;
        }
    }
    return {{u"blocks"_s, blocks}, {u"seats"_s, seats}};
}

// A seat coordinate must be a finite number from 0 to RoomPlan::kMaxCoordinate; unlike integers it
// need not be whole.
double coordinate(JsonReader &r, const QJsonObject &o, const QString &path, const QString &key) {
    const std::optional<QJsonValue> v = r.member(o, path, key);
    if (!v)
        return 0;
    if (!v->isDouble() || !std::isfinite(v->toDouble()))
        return r.wrongType(JsonReader::join(path, key)), 0;
    const double d = v->toDouble();
    if (d < 0 || d > RoomPlan::kMaxCoordinate)
        return r.outOfRange(JsonReader::join(path, key)), 0;
    return d;
}

// The plan, every value checked: a seat needs its block, a place in it, a spot no other seat
// takes, a label and a plate ID of 0-9999.
RoomPlan planFromJson(JsonReader &r, const QJsonObject &json) {
    RoomPlan plan;
    const QString root = u"roomPlan"_s;
    // The room plan is optional: without the member an empty plan is returned and nothing in it is
    // checked.
    const QJsonObject o = r.object(json, {}, root, false);
    if (!r.ok() || !json.contains(root))
        return {};
    const QJsonArray blocks = r.array(o, root, u"blocks"_s);
    for (qsizetype i = 0; i < blocks.size() && r.ok(); ++i) {
        const QString path = JsonReader::at(u"roomPlan.blocks"_s, i);
        const QJsonObject b = r.element(blocks.at(i), path);
        const QString kind = r.string(b, path, u"kind"_s);
        const auto known = std::find_if(kBlockKinds.begin(), kBlockKinds.end(),
                                        [&](const char16_t *k) { return kind == QStringView(k); });
        // An unknown kind faults here; the name is not read after that, because member() returns
        // nothing once a fault is kept.
        if (r.ok() && known == kBlockKinds.end())
            r.outOfRange(JsonReader::join(path, u"kind"_s));
        const QString name = r.string(b, path, u"name"_s);
        if (r.ok())
            plan.blocks.append({BlockKind(known - kBlockKinds.begin()), name});
    }
    const QJsonArray seats = r.array(o, root, u"seats"_s);
    // The seat count is checked before any seat is read.
    if (r.ok() && seats.size() > RoomPlan::kMaxSeats)
        r.outOfRange(u"roomPlan.seats"_s);
    // Seats may name only blocks already read: with 3 blocks the range is 0 to 2, and with none it
    // is 0 to -1, so every seat faults.
    const int lastBlock = int(plan.blocks.size()) - 1;
    for (qsizetype i = 0; i < seats.size() && r.ok(); ++i) {
        const QString path = JsonReader::at(u"roomPlan.seats"_s, i);
        const QJsonObject s = r.element(seats.at(i), path);
        Seat seat;
        seat.block = r.integer(s, path, u"block"_s, 0, lastBlock);
        seat.row = r.integer(s, path, u"row"_s, 0, RoomPlan::kMaxSeats);
        seat.place = r.integer(s, path, u"place"_s, 0, RoomPlan::kMaxSeats);
        seat.x = coordinate(r, s, path, u"x"_s);
        seat.y = coordinate(r, s, path, u"y"_s);
        seat.label = r.string(s, path, u"label"_s);
        const QString id = idFromJson(r, s, path);
        // Seat IDs are stricter than entry IDs: they must be non-empty and from 0 to kMaxPlateId,
        // while an entry's may be empty or any 32-bit value.
        if (r.ok() && (id.isEmpty() || id.toInt() < 0 || id.toInt() > kMaxPlateId))
            r.outOfRange(JsonReader::join(path, u"id"_s));
        seat.id = id;
        seat.fixed = r.boolean(s, path, u"fixed"_s, false);
        plan.seats.append(std::move(seat));
    }
    // Overlap is judged only once every seat has read cleanly, and the message names both clashing
    // seats by their paths.
    if (r.ok()) {
        if (const auto clash = clashingSeats(plan))
            r.fault =
                texts::jsonSeatsOverlap(part(), JsonReader::at(u"roomPlan.seats"_s, clash->first),
                                        JsonReader::at(u"roomPlan.seats"_s, clash->second));
    }
    return plan;
}

} // namespace

// Builds the file's JSON object; each section's member names must match what meetingFromJson
// reads.
QJsonObject meetingToJson(const MeetingDocument &meeting) {
    QJsonArray rows;
    for (const RowStyle &row : meeting.layout.rows)
        rows.append(rowToJson(row));
    QJsonArray entries;
    bool marked = false;
    for (const NameRecord &entry : meeting.entries) {
        entries.append(entryToJson(entry));
        // Any absent entry or fixed seat raises the format to kFormat; otherwise kFirstFormat is
        // written.
        marked = marked || entry.absent;
    }
    for (const Seat &seat : meeting.roomPlan.seats)
        marked = marked || seat.fixed;
    QJsonObject json{
        {u"format"_s, marked ? MeetingDocument::kFormat : MeetingDocument::kFirstFormat},
        {u"plate"_s, QJsonObject{{u"width"_s, meeting.plateSize.width()},
                                 {u"height"_s, meeting.plateSize.height()}}},
        {u"background"_s, QJsonObject{{u"color"_s, colorToJson(meeting.layout.backColor)},
                                      {u"picture"_s, meeting.hasPicture()}}},
        {u"layout"_s, QJsonObject{{u"rows"_s, rows}}},
        {u"listFile"_s, meeting.listFile},
        {u"entries"_s, entries},
    };
    // The room plan member is written only when the plan is not empty or has blocks, so a meeting
    // without a plan omits it and reads back as an empty plan.
    if (!meeting.roomPlan.isEmpty() || !meeting.roomPlan.blocks.isEmpty())
        json.insert(u"roomPlan"_s, planToJson(meeting.roomPlan));
    return json;
}

// Returns an empty string on success, or the message of the first fault.
QString meetingFromJson(const QJsonObject &json, MeetingDocument &meeting, bool &picture) {
    JsonReader r(part());
    // The format number first: a newer file is refused before anything else is judged.
    const std::optional<QJsonValue> format = r.member(json, {}, u"format"_s);
    // A missing format number returns the missing-member message member() has just stored.
    if (!format)
        return r.fault;
    // The format must be a whole JSON number: 1.5, or the string "2", is a wrong type.
    if (!isWholeNumber(*format))
        return texts::jsonWrongType(part(), u"format"_s);
    const double number = format->toDouble();
    // With kFormat 2, a format of 3 is refused as newer and a format of 0 is out of range.
    if (number > MeetingDocument::kFormat)
        return texts::newerMeetingFormat();
    if (number < 1)
        return texts::jsonOutOfRange(part(), u"format"_s);

    // Everything is read into a local document, so `meeting` stays as it was when reading fails.
    MeetingDocument out;
    const QJsonObject plate = r.object(json, {}, u"plate"_s);
    const int width = r.integer(plate, u"plate"_s, u"width"_s, 1, kIntMax);
    const int height = r.integer(plate, u"plate"_s, u"height"_s, 1, kIntMax);
    out.plateSize = QSize(width, height);
    // Only the two plate sizes are accepted: 1024×600 or 800×480 passes, while 1024×480 is out of
    // range.
    if (r.ok() && out.plateSize != kLargePlate && out.plateSize != kSmallPlate)
        r.outOfRange(u"plate"_s);

    const QJsonObject background = r.object(json, {}, u"background"_s);
    out.layout.backColor = colorFromJson(r, background, u"background"_s);
    // The picture flag is optional and defaults to false; it goes back through `picture`, not into
    // the document.
    const bool withPicture = r.boolean(background, u"background"_s, u"picture"_s, false);

    const QJsonObject layout = r.object(json, {}, u"layout"_s);
    const QJsonArray rows = r.array(layout, u"layout"_s, u"rows"_s);
    // The rows array must hold exactly PlateLayout::kRows rows; the loop then reads each one into
    // its slot.
    if (r.ok() && rows.size() != PlateLayout::kRows)
        r.outOfRange(u"layout.rows"_s);
    for (int i = 0; i < PlateLayout::kRows && r.ok(); ++i)
        out.layout.rows[size_t(i)] =
            rowFromJson(r, rows.at(i), JsonReader::at(u"layout.rows"_s, i));

    // listFile is optional and is empty when missing.
    out.listFile = r.string(json, {}, u"listFile"_s, false);
    out.entries = entriesFromJson(r, json);
    out.roomPlan = planFromJson(r, json);
    if (!r.ok())
        return r.fault;
    // The document and the picture flag are assigned together, and only after every section has
    // read without a fault.
    meeting = std::move(out);
    picture = withPicture;
    return {};
}

} // namespace delvora
