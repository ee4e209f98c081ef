/*
 * Decodes the instrument's 5-byte identification reply into the session's type, firmware version,
 * model family and option flags. It also provides the naming and version-comparison helpers the
 * status bar uses. DecodeIdentification sends the command and passes the reply to
 * ApplyIdentification. IdentitySerialText relies on VersionAtLeast to choose the serial format.
 */
#include "link/Identification.h"

#include <QStringList>

#include "link/Commands.h"
#include "session/Session.h"

namespace {

constexpr int kReplyLength = 5;

// The leading whole number of a text, 0 when it does not start with one.
qint64 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    // An optional sign counts toward the 12-character limit of the scan.
    if (end < t.size() && (t[end] == '-' || t[end] == '+')) {
        ++end;
    }
    while (end < t.size() && t[end].isDigit() && end < 12) {
        ++end;
    }
    // "2b" gives 2; "rc1" leaves nothing to convert and gives 0.
    return t.left(end).toLongLong();
}

}  // namespace

QString FirmwareVersionFromCode(int v, int w) {
    if (v >= 20) {
        // v = 56, w = 2 gives "5.6.2".
        return QStringLiteral("%1.%2.%3").arg(v / 10).arg(v % 10).arg(w);
    }
    // Codes below 20 give two-digit hundredths: 15 gives "0.15".
    return QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QChar('0'));
}

QString ModelFamilyForType(int type, const QString& previous) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 20:
        case 255:
            return QStringLiteral("QB70");
        case 4:
        case 5:
        case 6:
        case 21:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
            return QStringLiteral("QB70p");
        default:
            // Unlisted codes such as 3 keep the family already known, so a re-identification does
            // not clear it.
            return previous;
    }
}

QString DeviceModelName(int type) {
    switch (type) {
        case 0:
            return QStringLiteral("QB70");
        case 1:
            return QStringLiteral("R4100");
        case 2:
            return QStringLiteral("Q-TARN 12");
        case 3:
            return QStringLiteral("QB70 TEST");
        case 4:
            return QStringLiteral("QB70 II");
        case 5:
            return QStringLiteral("R4100 II");
        case 6:
            return QStringLiteral("Pyrana TR9");
        case 20:
            return QStringLiteral("Baroxa");
        case 21:
            return QStringLiteral("Baroxa II");
        case 40:
        case 43:
        case 44:
            return QStringLiteral("QB70 plus");
        case 41:
            return QStringLiteral("QB70 plus Test");
        case 42:
            return QStringLiteral("R4300");
        default:
            return QStringLiteral("???");
    }
}

qint64 VersionWeight(const QString& version) {
    const QStringList parts = version.split('.');
    qint64 weight = 0;
    for (const QString& part : parts) {
        // "5.6.2" builds 5, then 56, then 562; "5.10" builds 60, the same as "6.0".
        weight = weight * 10 + leadingNumber(part);
    }
    return weight;
}

bool VersionAtLeast(const QString& a, const QString& b) {
    return VersionWeight(a) >= VersionWeight(b);
}

bool ApplyIdentification(Session& session, const QByteArray& reply) {
    if (reply.size() < kReplyLength) {
        return false;
    }
    // Bytes are read unsigned so codes above 127 stay positive.
    const auto byteAt = [&reply](int i) { return static_cast<quint8>(reply.at(i)); };
    session.DeviceType = byteAt(0);
    // Byte 1 is the version code, byte 4 its third part; byte 3 is not read.
    session.FirmwareVersion = FirmwareVersionFromCode(byteAt(1), byteAt(4));
    // Passing the current family keeps it for type codes the table does not list.
    session.ModelFamily = ModelFamilyForType(session.DeviceType, session.ModelFamily);
    session.FlagNOxOrPress2 = FlagNOxOrPress2FromOptions(byteAt(2));
    session.FlagHumidity = FlagHumidityFromOptions(byteAt(2));
    return true;
}

bool DecodeIdentification(Session& session) {
    // Identify goes through Send, so silence marks the link as lost; the empty reply then fails
    // the length check.
    return ApplyIdentification(session, Identify(session.link));
}

QString IdentitySerialText(const Session& session) {
    // "5.6.2" weighs 562 and passes; "5.5.9" weighs 559 and gets the prefix.
    if (VersionAtLeast(session.FirmwareVersion, "5.6.2")) {
        return session.SerialNumber;
    }
    return session.SerialPrefix + session.SerialNumber;
}

QString IdentityModelText(const Session& session) {
    return DeviceModelName(session.DeviceType) + ",  vers. " + session.FirmwareVersion;
}
