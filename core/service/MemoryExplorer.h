#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct Session;

// The memory inspector reads 128 bytes of any area from any address and keeps
// a copy of them in a file the caller names.
constexpr int kInspectorBytes = 128;

struct InspectorRequest {
    QString areaText;  // decimal or "&H" hexadecimal
    QString addressText;
    QString copyPath;                          // where the copy goes
    std::function<void(const QString&)> info;  // progress text of the window
};

// The bytes, or nothing after telling the user why. A copy file that cannot
// be written is mentioned on the status bar and does not stop the read.
std::optional<QByteArray> InspectMemory(Session& session, const InspectorRequest& request);
