#include "app/UserInfo.h"

// Each entry gives a key of section UserInfo, its width and the member it fills; set writes
// through that member pointer.
const UserInfoRecord::Field UserInfoRecord::kFields[8] = {
    {"Organization", 100, &UserInfoRecord::Organization},
    {"FName", 40, &UserInfoRecord::FName},
    {"LastName", 40, &UserInfoRecord::LastName},
    {"Phone", 25, &UserInfoRecord::Phone},
    {"Fax", 20, &UserInfoRecord::Fax},
    {"City", 30, &UserInfoRecord::City},
    {"ZipCode", 10, &UserInfoRecord::ZipCode},
    {"Address", 50, &UserInfoRecord::Address},
};

QString FitToWidth(const QString& value, int width) {
    // Trimming comes first, then cutting and padding: "  Acme  " at width 6 gives "Acme  ", and a
    // 12-character value at width 10 keeps its first 10.
    return value.trimmed().left(width).leftJustified(width, ' ');
}

void UserInfoRecord::set(const Field& field, const QString& value) {
    this->*field.member = FitToWidth(value, field.width);
}
