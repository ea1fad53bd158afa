#pragma once
// The merged document's file as the archive's record takes it: its SHA-256 and its bytes a part at
// a time, so that a large day's document (11 MB for 50,000 lots) is never held in memory whole.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

class DocumentParts {
public:
    static constexpr qint64 kPartSize = 256 * 1024;

    // Opens the file; raises platform::Exception naming it when it cannot be read.
    explicit DocumentParts(const QString& file);

    qint64 size() const { return file_.size(); }
    // Lower-case hexadecimal, read through once.
    QByteArray sha256Hex();
    // Each part in order, at most kPartSize bytes; raises platform::Exception on a read error.
    void forEachPart(const std::function<void(const QByteArray& part)>& take);
    // The whole file, for a database that takes the bytes at once.
    QByteArray all();

private:
    [[noreturn]] void fail() const;

    QFile file_;
};
