#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace delvora {

// JSON numbers are doubles; an integer member must hold a whole one.
bool isWholeNumber(const QJsonValue &v);

// Reads the members of a JSON part's objects, each by its path for the messages (which name the
// part); the first fault is kept and every later read is skipped.
class JsonReader {
public:
    explicit JsonReader(QString part) : m_part(std::move(part)) {}

    QString fault;

    bool ok() const { return fault.isEmpty(); }

    std::optional<QJsonValue> member(const QJsonObject &object, const QString &path,
                                     const QString &key, bool required = true);
    // An integer within [low, high]; `fallback` when an optional member is missing.
    int integer(const QJsonObject &object, const QString &path, const QString &key, qint64 low,
                qint64 high, std::optional<int> fallback = {});
    bool boolean(const QJsonObject &object, const QString &path, const QString &key,
                 std::optional<bool> fallback = {});
    QString string(const QJsonObject &object, const QString &path, const QString &key,
                   bool required = true);
    QJsonObject object(const QJsonObject &parent, const QString &path, const QString &key,
                       bool required = true);
    QJsonArray array(const QJsonObject &parent, const QString &path, const QString &key);
    // An element of an array that must be an object.
    QJsonObject element(const QJsonValue &value, const QString &path);

    void wrongType(const QString &path);
    void outOfRange(const QString &path);

    static QString join(const QString &path, const QString &key) {
        return path.isEmpty() ? key : path + u'.' + key;
    }
    static QString at(const QString &path, qsizetype index) {
        return path + u'[' + QString::number(index) + u']';
    }

private:
    QString m_part;
};

} // namespace delvora
