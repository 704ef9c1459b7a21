/*
 * Turns tx-camctl's values into QtCore JSON values. Each call of PrintJson writes one compact
 * document to standard output, ends it with a newline and flushes it.
 */
#include "Json.h"

#include <QJsonDocument>
#include <cstdio>

#include "protocol/Command.h"

namespace tx {

void PrintJson(const QJsonObject& document) {
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QJsonValue JsonText(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonValue JsonTextOrNull(const std::string& text) {
    return text.empty() ? QJsonValue(QJsonValue::Null) : JsonText(text);
}

// Integer breaks out of the switch, so the single return after it also serves any type value
// outside the three listed.
QJsonValue JsonOf(const ParamValue& value) {
    switch (value.type) {
        case ValueType::Text:
            return JsonText(value.text);
        case ValueType::Decimal:
            return value.decimal;
        case ValueType::Integer:
            break;
    }
    return value.integer;
}

QJsonObject JsonNamedValue(const std::string& name, const QJsonValue& value) {
    return QJsonObject{{"name", JsonText(name)}, {"value", value}};
}

}  // namespace tx
