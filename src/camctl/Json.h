#pragma once
// tx-camctl's --json output: one document on standard output, made with QtCore's JSON classes,
// numbers as numbers and texts as strings.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <string>

namespace tx {

struct ParamValue;

// Writes the document as one line.
void PrintJson(const QJsonObject& document);

QJsonValue JsonText(const std::string& text);
// An empty text is null: a label or a page that there is none of.
QJsonValue JsonTextOrNull(const std::string& text);
// A parameter's value as the camera gave it: an integer, a decimal or a text.
QJsonValue JsonOf(const ParamValue& value);
// {"name": NAME, "value": VALUE}
QJsonObject JsonNamedValue(const std::string& name, const QJsonValue& value);

}  // namespace tx
