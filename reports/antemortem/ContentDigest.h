#pragma once
// What a document says, as one SHA-256: its filters and every row it printed, in order. Two runs
// over unchanged data give the same digest although their PDF bytes differ (the time the file
// was written, font subset names).
#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QVariant>
#include <QVector>

struct AnteMortemFiltro;

class ContentDigest {
public:
    // `dia` is the filter's date as a date: however it was typed, the same day digests alike.
    ContentDigest(const QDate& dia, const AnteMortemFiltro& filtro);

    // One row as the report read it, its values by column.
    void addRow(const QVector<QVariant>& values);
    int rows() const { return rows_; }
    // Lower-case hexadecimal.
    QByteArray hex() const;

private:
    void addValue(const QVariant& value);

    QCryptographicHash hash_{QCryptographicHash::Sha256};
    int rows_ = 0;
};
