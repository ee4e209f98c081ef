#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

struct DatabaseUrl;
struct Session;

// A customer's card that one side had and the other's newer card replaced.
struct SyncOverwrite {
    int customerNo = 0;
    QString overwritten;  // "local" or "server": where the older card was
    QString keptChanged;  // when the card that stays was saved
    QString lostChanged;  // when the replaced one was; empty when never stamped
};

struct SyncSummary {
    bool ok = false;
    QString error;            // "<database>: <reason>" when not ok; nothing was changed then
    int reportsSent = 0;      // reports the server lacked
    int reportsOnServer = 0;  // local reports the server already held
    int customersSent = 0;    // cards written to the server
    int customersTaken = 0;   // cards written to the local file
    int fuelsTaken = 0;       // the server's fuels, which replace the local ones
    QList<SyncOverwrite> overwritten;

    QJsonObject json() const;
};

// Brings the laptop's own file and the company server together: the reports the
// server lacks go there (by their identity, so a report is never twice); of two
// different cards of a customer the newer one wins on both sides, and on equal
// times the server's; the server's fuels replace the local ones. Each side
// changes in one transaction, so an interrupted run changes nothing on the side
// it did not finish and can simply run again. progress gets (done, total)
// while reports are sent.
SyncSummary SyncToServer(Session& session, const DatabaseUrl& server,
                         const std::function<void(int, int)>& progress = {});
