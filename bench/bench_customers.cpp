// Opening the customers window on a large table: the database read, the slot
// read from the simulated instrument and the first painted screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "AttachSimulator.h"
#include "database/ReportsDatabase.h"
#include "records/CustomerGridModel.h"
#include "records/frmKlientBaza.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace {

constexpr int kCustomers = 50000;

// Fills Boilers with kCustomers rows inside one transaction; only the customer number and two name
// columns vary.
void fillDatabase(Session& session) {
    ReportsDb db(session);
    db.db().transaction();
    QSqlQuery q(db.db());
    q.prepare(
        "INSERT INTO Boilers ([Customer No], [Organization], [First name], [Last name], [Phone], "
        "[City], [Address], [Boiler type], [Power], [Comment], [ClientTable_01], "
        "[ClientTable_02]) VALUES (?, ?, 'Jan', 'Kowalski', '+48 22 555 01 02', 'Warszawa', "
        "'ul. Polna 7', 'Condensing', '24', 'Yearly service', ?, 'ul. Polna 7')");
    for (int i = 0; i < kCustomers; ++i) {
        // Wraps into 1 to 32767, so i = 32767 gives 1 again and numbers repeat beyond that.
        q.addBindValue(i % 32767 + 1);
        // Binds the organization; the next bind fills ClientTable_01 with the same text, following
        // the placeholder order.
        q.addBindValue(QStringLiteral("Customer %1").arg(i));
        q.addBindValue(QStringLiteral("Customer %1").arg(i));
        q.exec();
    }
    db.db().commit();
}

struct Fixture {
    QTemporaryDir dir;
    RecordingFrontend ui;
    Session session{ui};
    Fixture() {
        session.DataFolder = dir.path();
        session.ConnectionString = dir.path() + "/qb70.db";
        session.instrument.firmware = "6.0.1";
        // The simulator factory and the "sim:40" port let the window's slot read get replies
        // without hardware.
        AttachSimulatorFactory(session);
        session.link.CommPort = "sim:40";
        fillDatabase(session);
    }
};

void BM_OpenCustomers(benchmark::State& state) {
    // Static, so the database is filled once on the first call and shared by every run.
    static Fixture f;
    for (auto _ : state) {
        // A new window on each iteration, so each timing includes the database read and the slot
        // read.
        frmKlientBaza window(f.session);
        window.resize(1280, 800);
        window.show();
        QApplication::processEvents();  // the first screen is painted
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}
BENCHMARK(BM_OpenCustomers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Without an X display or a chosen platform, the offscreen platform lets QApplication start
    // headless.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
