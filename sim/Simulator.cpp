#include "Simulator.h"

#include <QStringList>

#include <algorithm>

#include "LiveValues.h"
#include "link/Frame.h"
#include "link/Transport.h"

namespace {

constexpr quint8 kDisplayArea = 5;
constexpr quint8 kClockArea = 19;
constexpr quint8 kAdcArea = 27;
constexpr quint8 kSensorArea = 28;
constexpr int kBlock = 16;
// A frame that stalls longer than this is line noise; the next byte starts a new one.
constexpr qint64 kFrameGapMs = 500;

QByteArray ack() {
    return QByteArray(1, static_cast<char>(AckByte));
}

}  // namespace

bool ParseFirmware(const QString& text, quint8& versionCode, quint8& third) {
    const QStringList parts = text.trimmed().split('.');
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0) {
            return false;
        }
        numbers.append(n);
    }
    if (numbers.size() == 3 && numbers[0] <= 25 && numbers[1] <= 9 && numbers[2] <= 255) {
        versionCode = static_cast<quint8>(numbers[0] * 10 + numbers[1]);
        third = static_cast<quint8>(numbers[2]);
        return versionCode >= 20;
    }
    // Old firmware: "0.15" is version code 15.
    if (numbers.size() == 2 && numbers[0] * 100 + numbers[1] < 20 && parts[1].size() == 2) {
        versionCode = static_cast<quint8>(numbers[0] * 100 + numbers[1]);
        third = 0;
        return true;
    }
    return false;
}

QByteArray MemoryArea::read(int address, int length) const {
    QByteArray out(length, char(0xFF));
    const int available = qBound(0, kSize - address, length);
    if (available > 0) {
        std::copy_n(bytes_.constData() + address, available, out.data());
    }
    return out;
}

void MemoryArea::write(int address, const QByteArray& data) {
    const int fits = qBound(0, kSize - address, static_cast<int>(data.size()));
    std::copy_n(data.constData(), fits, bytes_.data() + address);
}

Simulator::Simulator(SimConfig config) : config_(std::move(config)) {
    uptime_.start();
    sinceLastByte_.start();
    markReadOnly(kDisplayArea, 0, 0xFFFF);
    markReadOnly(kAdcArea, 0, 0xFFFF);
    markReadOnly(kSensorArea, 0, 0xFFFF);
    LoadDefaultMemory(*this);
}

void Simulator::markReadOnly(quint8 area, quint16 from, quint16 to) {
    readOnly_.push_back({area, from, to});
}

bool Simulator::isReadOnly(quint8 area, int address) const {
    for (const Range& r : readOnly_) {
        if (r.area == area && address >= r.from && address <= r.to) {
            return true;
        }
    }
    return false;
}

void Simulator::clearCounters() {
    frames_.clear();
    received_ = 0;
    perCode_.fill(0);
}

QString Simulator::modelFamily() const {
    const quint8 t = config_.typeCode;
    const bool plus = (t >= 4 && t <= 6) || t == 21 || (t >= 40 && t <= 44);
    return plus ? QStringLiteral("QB70p") : QStringLiteral("QB70");
}

void Simulator::setClock(const QDateTime& time) {
    clockOffset_ = QDateTime::currentDateTime().secsTo(time);
    frozenClock_.reset();
}

QList<QByteArray> Simulator::receive(const QByteArray& bytes) {
    if (!pending_.isEmpty() && sinceLastByte_.elapsed() > kFrameGapMs) {
        pending_.clear();
    }
    sinceLastByte_.restart();
    pending_.append(bytes);
    QList<QByteArray> replies;
    while (!pending_.isEmpty()) {
        const int length = FrameLength(static_cast<quint8>(pending_.at(0)));
        if (pending_.size() < length) {
            break;
        }
        const QByteArray reply = handleFrame(pending_.left(length));
        pending_.remove(0, length);
        if (!reply.isEmpty()) {
            replies.append(reply);
        }
    }
    return replies;
}

QByteArray Simulator::handleFrame(const QByteArray& frame) {
    frames_.push_back(frame);
    if (frames_.size() > kFrameLogSize) {
        frames_.pop_front();
    }
    ++received_;
    const auto b = [&](int i) { return static_cast<quint8>(frame.at(i)); };
    const quint8 code = b(0);
    ++perCode_[code];
    if (faults_.silentAfterFrames >= 0 && framesReceived() > faults_.silentAfterFrames) {
        return {};
    }
    QByteArray reply;
    switch (code) {
        case 0:
            reply = control(b(1), b(2), b(3));
            break;
        case 2:
            reply = LiveFrame(modelFamily() == "QB70p" ? 40 : 32, uptime());
            break;
        case 3:
            reply = readMemory(b(1), b(2), b(3) + 256 * b(4));
            break;
        case 4:
            reply = writeByte(b(1), b(2) + 256 * b(3), b(4));
            break;
        case 5:
            reply = writeBlock(b(1), b(2) + 256 * b(3), frame.mid(kHeaderLength));
            break;
        case 6:
            reply = printerData(frame);
            break;
        case 7:
            reply = ack();
            break;
        case 8:
            display_.pressKey(b(1));
            reply = ack();
            break;
        case 9:
            reply = identification();
            break;
        default:  // unknown commands go unanswered
            return {};
    }
    if (faultsActive() && faults_.replyLimit >= 0) {
        reply.truncate(faults_.replyLimit);
    }
    if (faultsActive() && faults_.garble) {
        // Every byte changed, so no acknowledgement survives by chance.
        for (char& byte : reply) {
            byte = char(quint8(byte) ^ 0xA5);
        }
    }
    return reply;
}

QByteArray Simulator::identification() const {
    QByteArray reply;
    for (quint8 b : {config_.typeCode, config_.versionCode, config_.hardwareOptions,
                     config_.pumpLevel, config_.versionThird}) {
        reply.append(static_cast<char>(b));
    }
    return reply;
}

QByteArray Simulator::control(quint8 function, quint8 p2, quint8 p3) {
    switch (function) {
        case 0:  // restart
            display_.reset();
            pumpControl_ = false;
            break;
        case 1:  // pump control of the flow calibration
            pumpControl_ = p2 == 3;
            if (pumpControl_) {
                config_.pumpLevel = p3;
            }
            break;
        case 2:  // menu language
            memory(18).writeByte(578, p2);
            break;
        default:
            break;
    }
    return ack();
}

QByteArray Simulator::readMemory(quint8 area, int blocks, int address) {
    refreshDynamicArea(area);
    return memory(area).read(address, blocks * kBlock);
}

QByteArray Simulator::writeBlock(quint8 area, int address, const QByteArray& data) {
    const bool touchesReadOnly =
        isReadOnly(area, address) || isReadOnly(area, address + kBlock - 1);
    if (touchesReadOnly || faults_.refuseBlocks > 0) {
        if (!touchesReadOnly) {
            --faults_.refuseBlocks;
        }
        return QByteArray(1, static_cast<char>(RefusedByte));
    }
    storeWritten(area, address, data);
    return ack();
}

QByteArray Simulator::writeByte(quint8 area, int address, quint8 value) {
    if (!isReadOnly(area, address)) {
        storeWritten(area, address, QByteArray(1, static_cast<char>(value)));
    }
    return ack();
}

void Simulator::storeWritten(quint8 area, int address, QByteArray data) {
    if (faults_.wrongReadBack && faults_.wrongReadBack->area == area) {
        const int at = faults_.wrongReadBack->address - address;
        if (at >= 0 && at < data.size()) {
            data[at] = static_cast<char>(~static_cast<quint8>(data.at(at)));
        }
    }
    memory(area).write(address, data);
    if (area == kClockArea && address == 0 && data.size() == kBlock) {
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(data), "hh:mm:ssdd/MM/yy");
        if (time.isValid()) {
            // Two-digit years are read as 19yy by Qt.
            setClock(time.addYears(time.date().year() < 2000 ? 100 : 0));
        } else {
            frozenClock_ = data;
        }
    }
}

QByteArray Simulator::printerData(const QByteArray& frame) {
    const int count = qMin(32, static_cast<int>(static_cast<quint8>(frame.at(1))));
    const QByteArray data = frame.mid(2, 2) + frame.mid(kHeaderLength);
    printer_.append(data.left(count));
    return ack();
}

void Simulator::refreshDynamicArea(quint8 area) {
    const double t = uptime();
    switch (area) {
        case kClockArea:
            memory(area).write(
                0, frozenClock_ ? *frozenClock_ : clock().toString("hh:mm:ssdd/MM/yy").toLatin1());
            break;
        case kAdcArea:
            memory(area).write(0, AdcSignals(t));
            break;
        case kSensorArea:
            memory(area).write(0, SensorSignals(t));
            break;
        case kDisplayArea: {
            const QString model = modelFamily() == "QB70p" ? "QB70 PLUS" : "QB70";
            memory(area).write(0, display_.render(model, clock(), DisplayReadings(t)));
            break;
        }
        default:
            break;
    }
}
