// portable-analyser-paint: the command-line tool with painting built in.
#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include "Painting.h"
#include "app/FileUtil.h"
#include "link/Commands.h"
#include "live/DisplayImage.h"
#include "printing/PagePainter.h"
#include "printing/PreviewData.h"
#include "printing/PreviewPage.h"
#include "session/Session.h"

namespace {

int printReportCommand(CliContext& c, const QStringList& args) {
    const QString synopsis = QStringLiteral("print-report KEY --pdf FILE");
    int key = 0;
    if (args.value(1) != QLatin1String("--pdf") || !ParseNumber(args.value(0), 0x7FFFFFFF, key)) {
        return c.usage(synopsis);
    }
    const PreviewData data = ZbierzDane(c.session, key);
    if (!data.found) {
        c.session.frontend.showMessage(c.session.Texts["TxtPrnApp_001"].arg(key),
                                       c.session.TitleText, MessageIcon::Exclamation);
        return ExitDatabase;
    }
    const PreviewSettings settings = ReadPreviewSettings(c.session);
    const PageDrawing page =
        LayPreviewPage(c.session, data, settings.sections, QDate::currentDate());
    const QString error = WritePagePdf(page, args.value(2));
    if (!error.isEmpty()) {
        c.err << args.value(2) << ": " << error << Qt::endl;
        return ExitFile;
    }
    if (c.json) {
        c.printJson({{"path", args.value(2)}, {"rowsLeftOut", page.rowsLeftOut}});
    } else {
        c.out << args.value(2) << Qt::endl;
    }
    return ExitDone;
}

QByteArray encodeImage(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    const bool known = QImageWriter::supportedImageFormats().contains(suffix);
    return image.save(&buffer, known ? suffix.constData() : "PNG") ? bytes : QByteArray();
}

int captureCommand(CliContext& c, const QStringList& args) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QByteArray display = ReadMemory(c.session.link, 5, 64, 0);
    if (display.size() < 1024) {
        return ExitNoReply;
    }
    const QImage image = DisplayToImage(display, StoredColourToRgb(c.session.ForegroundColour),
                                        StoredColourToRgb(c.session.BackgroundColour));
    const QString path = args.value(0);
    const QByteArray bytes = encodeImage(image, path);
    const QString error =
        bytes.isEmpty() ? QStringLiteral("PNG") : WriteFileAtomically(path, bytes);
    if (!error.isEmpty()) {
        c.session.frontend.showMessage(c.session.Texts["TxtLiveApp_002"].arg(path, error),
                                       c.session.TitleText, MessageIcon::Critical);
        return ExitFile;
    }
    c.out << path << Qt::endl;
    return ExitDone;
}

}  // namespace

PaintingRuns PaintingRunsHere() {
    return {printReportCommand, captureCommand};
}

// Without a display the painting commands draw off-screen.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool paints) {
    if (!paints) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}
