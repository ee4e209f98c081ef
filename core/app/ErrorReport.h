#pragma once

#include <QString>

struct Session;

// An unexpected failure caught by a routine, in the shape the error report
// shows it. Number 0 means no error.
struct RuntimeError {
    int number = 0;
    QString source;
    QString description;
};

// Shows "Error: <name>" with the number, source and description when the
// error number is greater than 0; does nothing otherwise.
void ReportError(Session& session, const QString& procedureName, const RuntimeError& error);
