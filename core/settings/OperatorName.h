#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

struct Session;

// The operator's short name the instrument prints: 14 single-byte characters
// at area 18, address 736. The block's last two bytes belong to other
// settings and go back as they were read.
constexpr quint8 kOperatorArea = 18;
constexpr quint16 kOperatorAddress = 736;
constexpr int kOperatorNameLength = 14;

// The name in a block read from 736, trailing blanks removed.
QString OperatorNameFromBlock(const QByteArray& block);
// The 16 bytes to write: the name cut or blank-padded to 14, then bytes 14
// and 15 of the block as read.
QByteArray OperatorBlock(const QString& name, const QByteArray& readBlock);
// Why the instrument cannot hold the name as typed; nothing when it can.
std::optional<QString> OperatorNameProblem(const QString& name);

// Reads the name and keeps it in the session; nothing when the instrument did
// not answer (reported as a link failure).
std::optional<QString> ReadOperatorName(Session& session);
// Reads the block, then writes it back with the new name. False when a
// command was not answered or the write was refused; the name is kept in the
// session only after the instrument took it.
bool WriteOperatorName(Session& session, const QString& name);
