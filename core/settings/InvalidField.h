#pragma once

#include <QString>

struct Session;

// What a field needs to pass: a number within bounds, any number, or a choice.
enum class FieldNeed { NumberInRange, Number, Choice };

// The validation message for a field that holds a bad value: which field it
// is and what it accepts.
QString InvalidFieldText(Session& session, const QString& fieldName, FieldNeed need, double min = 0,
                         double max = 0);
