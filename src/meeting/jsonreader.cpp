/*
 * Reads typed members out of a meeting file's JSON objects and records the first problem as a
 * translated message in `fault`. Every read first asks member(), which returns nothing once a
 * fault is kept, so a caller can chain many reads and check ok() once at the end. The typed
 * readers add a type check and, for integers, a range check, reporting through wrongType() and
 * outOfRange(), which also never overwrite an earlier fault. Paths built with join() and at() name
 * the member in the message.
 */
#include "meeting/jsonreader.h"

#include <cmath>

#include "meeting/meetingtexts.h"

namespace delvora {

bool isWholeNumber(const QJsonValue &v) {
    const double d = v.toDouble();
    return v.isDouble() && std::isfinite(d) && std::floor(d) == d;
}

std::optional<QJsonValue> JsonReader::member(const QJsonObject &object, const QString &path,
                                             const QString &key, bool required) {
    // After a fault every read returns nothing, so callers fall back to their default or empty
    // value without reading further.
    if (!ok())
        return {};
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isUndefined()) {
        if (required)
            fault = texts::jsonMissing(m_part, join(path, key));
        return {};
    }
    return *it;
}

int JsonReader::integer(const QJsonObject &object, const QString &path, const QString &key,
                        qint64 low, qint64 high, std::optional<int> fallback) {
    // Passing a fallback makes the member optional: missing gives the fallback, but a present
    // member of the wrong type still faults.
    const std::optional<QJsonValue> v = member(object, path, key, !fallback);
    if (!v)
        return fallback.value_or(0);
    if (!isWholeNumber(*v))
        return wrongType(join(path, key)), 0;
    const double d = v->toDouble();
    // The range is checked on the double before the int cast, so 3e9 against a high of kIntMax is
    // reported as out of range rather than wrapping.
    if (d < double(low) || d > double(high))
        return outOfRange(join(path, key)), 0;
    return int(d);
}

bool JsonReader::boolean(const QJsonObject &object, const QString &path, const QString &key,
                         std::optional<bool> fallback) {
    const std::optional<QJsonValue> v = member(object, path, key, !fallback);
    if (!v)
        return fallback.value_or(false);
    if (!v->isBool())
        return wrongType(join(path, key)), false;
    return v->toBool();
}

QString JsonReader::string(const QJsonObject &object, const QString &path, const QString &key,
                           bool required) {
    const std::optional<QJsonValue> v = member(object, path, key, required);
    if (!v)
        return {};
    if (!v->isString())
        return wrongType(join(path, key)), QString();
    return v->toString();
}

QJsonObject JsonReader::object(const QJsonObject &parent, const QString &path, const QString &key,
                               bool required) {
    const std::optional<QJsonValue> v = member(parent, path, key, required);
    if (!v)
        return {};
    if (!v->isObject())
        return wrongType(join(path, key)), QJsonObject();
    return v->toObject();
}

QJsonArray JsonReader::array(const QJsonObject &parent, const QString &path, const QString &key) {
    const std::optional<QJsonValue> v = member(parent, path, key);
    if (!v)
        return {};
    if (!v->isArray())
        return wrongType(join(path, key)), QJsonArray();
    return v->toArray();
}

// A non-object still yields an empty object, and later reads from it are skipped because the
// wrong-type fault is already kept.
QJsonObject JsonReader::element(const QJsonValue &value, const QString &path) {
    if (ok() && !value.isObject())
        wrongType(path);
    return value.toObject();
}

// Only the first fault is kept, so the message names the earliest bad member.
void JsonReader::wrongType(const QString &path) {
    if (ok())
        fault = texts::jsonWrongType(m_part, path);
}

void JsonReader::outOfRange(const QString &path) {
    if (ok())
        fault = texts::jsonOutOfRange(m_part, path);
}

} // namespace delvora
