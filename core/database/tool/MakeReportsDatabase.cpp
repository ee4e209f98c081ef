// make-reports-db FILE: makes the empty reports database that the
// installation folder ships, from the schema built into the core library.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "database/ReportsDatabase.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: make-reports-db FILE" << Qt::endl;
        return 2;
    }
    QFile::remove(args[1]);
    const QString error = CreateReportsDatabase(args[1]);
    if (!error.isEmpty()) {
        err << "make-reports-db: " << args[1] << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}
