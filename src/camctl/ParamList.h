#pragma once
// What `tx-camctl list` shows of the parameter database: each row with its mnemonic, the label
// and page the window tool shows it under, its range, whether it is a user or a factory
// parameter, and the camera's value where one was read.

#include <QJsonArray>
#include <string>

#include "camera/ReadPlan.h"

namespace tx {

class CameraModel;
class ParamDatabase;

struct ParamListChoice {
    bool factory = false;                  // the factory-only rows too
    const CameraModel* model = nullptr;    // only the rows this model supports; null: all
    const CameraValues* values = nullptr;  // the camera's values; null: none
};

// The rows in table order, as aligned text columns, one line each.
std::string ParamListText(const ParamDatabase& params, const ParamListChoice& choice);
// The same rows as JSON objects.
QJsonArray ParamListJson(const ParamDatabase& params, const ParamListChoice& choice);

}  // namespace tx
