#include "reports/antemortem/ContentDigest.h"

#include "reports/antemortem/AnteMortemRun.h"

#include <QDateTime>

namespace {

// Separators that no value of the report holds: a value, a row and the filters end with them.
constexpr char kEndOfValue = '\x1f';
constexpr char kEndOfRow = '\x1e';

}  // namespace

ContentDigest::ContentDigest(const QDate& dia, const AnteMortemFiltro& filtro) {
    // A new way of writing the values would be a new first line, never an old digest's.
    hash_.addData("ante-mortem content 1\n");
    for (const QString& filter : {dia.toString(Qt::ISODate), QString::number(filtro.codigoEmpresa, 'g', 17),
                                  QString::number(filtro.ordenacao), QString::number(int(filtro.ocultarTempoViagem))}) {
        hash_.addData(filter.toUtf8());
        hash_.addData(QByteArrayView(&kEndOfValue, 1));
    }
    hash_.addData(QByteArrayView(&kEndOfRow, 1));
}

void ContentDigest::addValue(const QVariant& value) {
    // An empty value is told from an empty text; numbers keep every digit.
    if (value.isNull()) {
        hash_.addData("\x01");
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: hash_.addData(QByteArray::number(value.toDouble(), 'g', 17)); break;
        case QMetaType::QDate: hash_.addData(value.toDate().toString(Qt::ISODate).toUtf8()); break;
        case QMetaType::QDateTime: hash_.addData(value.toDateTime().toString(Qt::ISODate).toUtf8()); break;
        default: hash_.addData(value.toString().toUtf8());
        }
    }
    hash_.addData(QByteArrayView(&kEndOfValue, 1));
}

void ContentDigest::addRow(const QVector<QVariant>& values) {
    for (const QVariant& value : values) addValue(value);
    hash_.addData(QByteArrayView(&kEndOfRow, 1));
    ++rows_;
}

QByteArray ContentDigest::hex() const { return hash_.result().toHex(); }
