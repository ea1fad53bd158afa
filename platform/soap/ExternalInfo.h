#pragma once
// The extended information of a registration, written as the runtime's attribute text:
// [ReturnName="GerarCarregamentoResult"], [Namespace="...", ArrayItemName="int"].
#include <QHash>
#include <QString>

namespace platform::soap {

using ExternalInfo = QHash<QString, QString>;

// Throws platform::Exception when the text is not of that form.
ExternalInfo parseExternalInfo(const QString& text);
QString formatExternalInfo(const QList<QPair<QString, QString>>& items);

}  // namespace platform::soap
