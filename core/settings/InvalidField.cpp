/*
 * Builds the message for a field with a bad value. It starts with a general text from the
 * session's texts, then adds on its own line a detail text picked by the field's need. The detail
 * is filled with the field name and, for a ranged number, both bounds written with the session's
 * decimal separator.
 */
#include "settings/InvalidField.h"

#include "lang/Lang.h"
#include "session/Session.h"

namespace {

QString bound(const Session& s, double value) {
    QString text = QString::number(value);
    const QString& sep = s.Lang.strSepDecimental;
    return sep.isEmpty() ? text : text.replace('.', sep);
}

const char* keyOf(FieldNeed need) {
    switch (need) {
        case FieldNeed::NumberInRange:
            return "TxtField_001";
        case FieldNeed::Choice:
            return "TxtField_002";
        case FieldNeed::Number:
            break;
    }
    return "TxtField_003";
}

}  // namespace

QString InvalidFieldText(Session& s, const QString& fieldName, FieldNeed need, double min,
                         double max) {
    const QString message = s.Texts["TxtMsg_013"];
    const QString detail = s.Texts[keyOf(need)];
    // Without a detail text for this need, only the general message is returned.
    if (detail.isEmpty()) {
        return message;
    }
    return message + '\n' +
           (need == FieldNeed::NumberInRange ? detail.arg(fieldName, bound(s, min), bound(s, max))
                                             : detail.arg(fieldName));
}
