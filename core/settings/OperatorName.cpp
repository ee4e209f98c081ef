/*
 * Reads, checks and writes the operator name held in the 16-byte block at area 18, address 736.
 * Reading decodes the first 14 bytes as CP1250 and strips the padding. Writing first reads the
 * block so its last two bytes go back unchanged, then asks for write access and sends all 16
 * bytes. Both paths keep the name in the session padded to 14 characters, and the write keeps it
 * only after the instrument has acknowledged.
 */
#include "settings/OperatorName.h"

#include "app/Cp1250.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

constexpr int kBlockSize = 16;

// The session keeps the name padded, as the report download leaves it.
void keep(Session& session, const QString& name) {
    session.OperatorName = name.leftJustified(kOperatorNameLength, ' ');
}

}  // namespace

QString OperatorNameFromBlock(const QByteArray& block) {
    QString name = DecodeCp1250(block.left(kOperatorNameLength));
    // NUL padding is treated like blank padding, so the loop below strips both.
    name.replace(QChar(0), QChar(' '));
    while (name.endsWith(' ')) {
        name.chop(1);
    }
    return name;
}

QByteArray OperatorBlock(const QString& name, const QByteArray& readBlock) {
    QByteArray block =
        EncodeCp1250(name).left(kOperatorNameLength).leftJustified(kOperatorNameLength, ' ');
    // For example "Ann" becomes "Ann" plus 11 blanks, followed by bytes 14 and 15 of the read
    // block. If the read block is shorter, those two bytes are filled with 0xFF, so the result is
    // 16 bytes either way.
    return block + readBlock.mid(kOperatorNameLength, 2).leftJustified(2, char(0xFF));
}

std::optional<QString> OperatorNameProblem(const QString& name) {
    if (name.size() > kOperatorNameLength) {
        return QStringLiteral("the name has %1 characters; the instrument holds %2")
            .arg(name.size())
            .arg(kOperatorNameLength);
    }
    for (const QChar c : name) {
        // A character is refused when it is a control code or does not survive a CP1250 round
        // trip, that is, when the code page has no byte for it.
        if (c.unicode() < 0x20 || DecodeCp1250(EncodeCp1250(QString(c))) != QString(c)) {
            return QStringLiteral("the instrument cannot show the character \"%1\"").arg(c);
        }
    }
    return std::nullopt;
}

std::optional<QString> ReadOperatorName(Session& session) {
    const QByteArray block = ReadMemory(session.link, kOperatorArea, 1, kOperatorAddress);
    if (block.size() < kBlockSize) {
        return std::nullopt;
    }
    const QString name = OperatorNameFromBlock(block);
    keep(session, name);
    return name;
}

bool WriteOperatorName(Session& session, const QString& name) {
    // The block is read before writing because the write sends all 16 bytes, and the last two must
    // be the ones the instrument already holds.
    const QByteArray read = ReadMemory(session.link, kOperatorArea, 1, kOperatorAddress);
    if (read.size() < kBlockSize || EnableWrite(session.link).isEmpty()) {
        return false;
    }
    QByteArray block = OperatorBlock(name, read);
    const QByteArray reply = WriteBlock16(session.link, kOperatorArea, kOperatorAddress, block);
    if (reply.isEmpty() || quint8(reply.at(0)) != AckByte) {
        return false;
    }
    keep(session, name.left(kOperatorNameLength));
    return true;
}
