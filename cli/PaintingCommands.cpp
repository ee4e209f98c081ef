// print-report / capture: a stored report as a PDF page, and the instrument's
// display as a picture.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Painting.h"

namespace {

const char* const kPainterName = "portable-analyser-paint";

// Beside this program in a build; in the helper folder of an installation.
QString findPainter() {
    // The build folder is tried first, then the install helper folder under it. cleanPath folds
    // any ".." in PAINTER_INSTALL_DIR.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder : {here, here + "/" PAINTER_INSTALL_DIR}) {
        const QFileInfo painter(QDir::cleanPath(folder + "/" + kPainterName));
        if (painter.isFile() && painter.isExecutable()) {
            return painter.filePath();
        }
    }
    return {};
}

}  // namespace

std::vector<CliCommand> PaintingCommands() {
    // In the tool without painting both runs are null, so these entries take the hand-over path in
    // main.
    const PaintingRuns runs = PaintingRunsHere();
    std::vector<CliCommand> commands = {
        DatabaseOnly({{"print-report"}, "KEY --pdf FILE", 3, runs.printReport}),
        {{"capture"}, "FILE", 1, runs.capture},
    };
    for (CliCommand& command : commands) {
        command.paints = true;
    }
    return commands;
}

int HandOverPainting(char** argv, QTextStream& err) {
    const QString painter = findPainter();
    if (painter.isEmpty()) {
        err << kPainterName << " was not found beside " << QCoreApplication::applicationFilePath()
            << "; commands that paint need it" << Qt::endl;
        return ExitFile;
    }
    const QByteArray path = QFile::encodeName(painter);
    // Only argv[0] changes, so the helper gets the same arguments. path must stay alive through
    // execv, and it does, since it lives until this function returns.
    argv[0] = const_cast<char*>(path.constData());
    // Flushes every C stdio stream first, since a successful execv replaces the process and any
    // unwritten buffered output would be lost.
    std::fflush(nullptr);
    ::execv(path.constData(), argv);
    // execv returns only on failure, and errno then holds the reason.
    err << painter << ": " << std::strerror(errno) << Qt::endl;
    return ExitFile;
}
