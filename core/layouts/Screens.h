#pragma once

#include <QString>

#include "layouts/ScreenCodecs.h"

struct Session;

constexpr quint8 kScreenArea = 7;

// Reads the instrument's screen block into the session's ScreenTable. False
// when the read got no reply (reported as a link failure); the table keeps
// what it held.
bool ReadScreens(Session& session);
// Writes the session's ScreenTable block by block. At the first block that
// is not written it stops and tells the user which one; the blocks before
// it stay written.
bool WriteScreens(Session& session);

// Screen files: the 96 bytes of the table and nothing else. Failures are
// told to the user; a file that cannot be loaded leaves the table as it was.
bool SaveScreenFile(Session& session, const QString& path);
bool LoadScreenFile(Session& session, const QString& path);
// The default screens shipped for the connected kind of instrument.
QString DefaultScreenFile(const Session& session);
bool LoadDefaultScreens(Session& session);
// The name the save dialog suggests.
QString ScreenFileSuggestedName(const Session& session);

// The first line of the table this instrument cannot hold, as screen and
// line numbers from 1; nothing when every line is sound.
struct ScreenLinePlace {
    int screen;
    int line;
};
std::optional<ScreenLinePlace> FindUnsoundScreenLine(InstrumentKind kind,
                                                     const ScreenTableType& table);
