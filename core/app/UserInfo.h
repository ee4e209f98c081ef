#pragma once

#include <QString>

// The service company's data printed on reports: fixed-width fields, each
// value trimmed and then cut or padded with blanks to its width.
struct UserInfoRecord {
    QString Organization;
    QString FName;
    QString LastName;
    QString Phone;
    QString Fax;
    QString City;
    QString ZipCode;
    QString Address;

    struct Field {
        const char* key;  // key in section "UserInfo"
        int width;
        QString UserInfoRecord::*member;
    };
    static const Field kFields[8];

    // Stores value in the field of that key, trimmed and fitted to its width.
    void set(const Field& field, const QString& value);
};

QString FitToWidth(const QString& value, int width);
