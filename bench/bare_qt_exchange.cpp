// The floor bench_startup measures the command-line tool against: a bare Qt
// program that sends the two frames of `--json memory read 18 404 1` (the
// identification probe, then one 16-byte read) over the same serial device
// and prints the block as the tool does.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>

#include <cstdio>

namespace {

QByteArray exchange(QSerialPort& port, const QByteArray& frame, int replyLength) {
    port.write(frame);
    QByteArray reply;
    while (reply.size() < replyLength && port.waitForReadyRead(1000)) {
        reply += port.readAll();
    }
    return reply;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_qt_exchange DEVICE\n");
        return 2;
    }
    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    port.setBaudRate(19200);
    if (!port.open(QIODevice::ReadWrite)) {
        return 3;
    }
    // Command 9 (identify), then command 3: area 18, one block, address 404 (0x0194).
    const char identify[] = {9, 0, 0, 0, 0};
    const char read[] = {3, 18, 1, char(0x94), 0x01};
    if (exchange(port, QByteArray(identify, 5), 5).size() < 5) {
        return 3;
    }
    const QByteArray block = exchange(port, QByteArray(read, 5), 16);
    if (block.size() < 16) {
        return 3;
    }
    const QJsonObject json{
        {"area", 18}, {"address", 404}, {"bytes", QString::fromLatin1(block.toHex().toUpper())}};
    std::printf("%s\n", QJsonDocument(json).toJson(QJsonDocument::Compact).constData());
    return 0;
}
