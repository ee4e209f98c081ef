#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "SimDisplay.h"

// What the simulated instrument says about itself.
struct SimConfig {
    quint8 typeCode = 40;
    quint8 versionCode = 60;  // with versionThird: "6.0.1"
    quint8 versionThird = 1;
    quint8 hardwareOptions = 0x20;
    quint8 pumpLevel = 0;
    QString serialNumber = QStringLiteral("4000123456");
    // Replies paced like a serial line (1920 for 19200 baud); 0 sends them at once.
    int bytesPerSecond = 0;
};

// "5.9.7" gives version code 59 and third number 7; "0.15" gives 15 and 0.
bool ParseFirmware(const QString& text, quint8& versionCode, quint8& third);

// Misbehaviour on request, for tests of the program's failure handling.
struct SimFaults {
    struct Address {
        quint8 area = 0;
        quint16 address = 0;
    };
    int silentAfterFrames = -1;  // answer this many frames, then nothing
    int replyLimit = -1;         // send only this many bytes of each reply
    int delayMs = 0;             // answer this late
    // replyLimit, delayMs and garble hit only this frame (counted from 1) and
    // later ones; 0 lets them hit every frame.
    int faultFromFrame = 0;
    bool garble = false;  // replies keep their length but carry noise
    // The cable is pulled once this many frames have arrived: the next one
    // breaks the line.
    int cableCutAfterFrames = -1;
    int refuseBlocks = 0;  // refuse this many coming 16-byte writes with 162
    // After a write there, reads of that byte return another value.
    std::optional<Address> wrongReadBack;
};

// One memory area: 64 KiB addressable, erased bytes read 255.
class MemoryArea {
  public:
    MemoryArea() : bytes_(kSize, char(0xFF)) {}
    static constexpr int kSize = 65536;

    // Bytes beyond the end read as erased.
    QByteArray read(int address, int length) const;
    // Bytes beyond the end are dropped.
    void write(int address, const QByteArray& data);
    void writeByte(int address, quint8 value) { write(address, QByteArray(1, char(value))); }
    quint8 at(int address) const { return static_cast<quint8>(bytes_.at(address)); }

  private:
    QByteArray bytes_;
};

// The instrument behind the line: memory areas and the answers to commands 0
// to 9. Knows nothing of time except its clock and the drift of live values;
// delays and pacing belong to SimLine.
class Simulator {
  public:
    explicit Simulator(SimConfig config = {});

    SimConfig& config() { return config_; }
    const SimConfig& config() const { return config_; }
    SimFaults& faults() { return faults_; }
    const SimFaults& faults() const { return faults_; }
    MemoryArea& memory(quint8 area) { return areas_[area]; }
    // 16-byte writes that touch [from, to] of the area are refused with 162;
    // single-byte writes there are acknowledged and ignored.
    void markReadOnly(quint8 area, quint16 from, quint16 to);
    bool isReadOnly(quint8 area, int address) const;

    // Bytes from the PC, in any pieces; the replies of the frames they complete
    // (an unanswered frame adds nothing).
    QList<QByteArray> receive(const QByteArray& bytes);
    // One whole frame; an empty reply means silence.
    QByteArray handleFrame(const QByteArray& frame);

    int framesReceived() const { return received_; }
    // Whether the faults that hit from a given frame on hit the latest one.
    bool faultsActive() const { return received_ >= faults_.faultFromFrame; }
    int framesReceived(quint8 code) const { return perCode_[code]; }
    // The most recent frames (at most kFrameLogSize), oldest first.
    const std::deque<QByteArray>& frames() const { return frames_; }
    static constexpr std::size_t kFrameLogSize = 4096;
    void clearCounters();

    // "QB70" or "QB70p", from the type code.
    QString modelFamily() const;
    QDateTime clock() const { return QDateTime::currentDateTime().addSecs(clockOffset_); }
    void setClock(const QDateTime& time);
    SimDisplay& display() { return display_; }
    // True while the PC holds the pump at a level of its own.
    bool pumpControlled() const { return pumpControl_; }
    const QByteArray& printerOutput() const { return printer_; }
    // Seconds since the instrument was switched on; drives the live values.
    double uptime() const { return uptime_.elapsed() / 1000.0; }

  private:
    QByteArray identification() const;
    QByteArray control(quint8 function, quint8 p2, quint8 p3);
    QByteArray readMemory(quint8 area, int blocks, int address);
    QByteArray writeBlock(quint8 area, int address, const QByteArray& data);
    QByteArray writeByte(quint8 area, int address, quint8 value);
    QByteArray printerData(const QByteArray& frame);
    void refreshDynamicArea(quint8 area);
    void storeWritten(quint8 area, int address, QByteArray data);

    struct Range {
        quint8 area;
        int from;
        int to;
    };

    SimConfig config_;
    SimFaults faults_;
    std::map<quint8, MemoryArea> areas_;
    std::vector<Range> readOnly_;
    QByteArray pending_;
    QElapsedTimer sinceLastByte_;
    std::deque<QByteArray> frames_;
    int received_ = 0;
    std::array<int, 256> perCode_{};
    qint64 clockOffset_ = 0;
    std::optional<QByteArray> frozenClock_;
    SimDisplay display_;
    QByteArray printer_;
    QElapsedTimer uptime_;
    bool pumpControl_ = false;
};

// Fills the memory of a new simulator with a plausible instrument's contents.
void LoadDefaultMemory(Simulator& sim);
