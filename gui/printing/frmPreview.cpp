/*
 * Builds the report preview: a column of check boxes, a zoom list and buttons beside a scroll area
 * that holds the page picture. The boxes feed sections_, and every change reruns Wydruk, which
 * lays out page_ from data_ and sections_ and then renders it at the chosen zoom through applyZoom
 * into shown_. Printing and PDF output both use the same page_ through PaintPage and WritePagePdf.
 * loaded_ stays false until data_ is read at the end of the constructor, so signals fired while
 * the widgets are built draw nothing. Section and zoom settings are read on construction and saved
 * in done.
 */
#include "printing/frmPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "controls/NamedWidgets.h"
#include "controls/Pictures.h"
#include "printing/PagePainter.h"
#include "reports/ReportBrowserSettings.h"
#include "reports/frmReportColumns.h"
#include "session/Session.h"

namespace {

// Screen pixels of one millimetre at 100 %.
constexpr double kPixelsPerMm = 96.0 / 25.4;
// An A4 page at 100 % beside the column of choices.
const QSize kOpeningSize(int(210 * kPixelsPerMm) + 240, int(297 * kPixelsPerMm) + 40);

}  // namespace

// Steps run in a fixed order: widgets first, then the saved zoom index, then the report data, and
// only then the first drawing. warningPending_ starts false, so opening the preview never shows
// the row warning.
frmPreview::frmPreview(Session& session, qint64 reportKey, QWidget* parent)
    : QDialog(parent), session_(session), key_(reportKey) {
    setObjectName("frmPreview");
    setWindowTitle(T("TxtPrev_003"));
    const PreviewSettings settings = ReadPreviewSettings(session_);
    sections_ = settings.sections;
    auto* side = new QVBoxLayout;
    side->addWidget(buildStyle());
    side->addWidget(buildContents());
    side->addWidget(buildButtons());
    side->addStretch(1);
    picture_ = new QLabel;
    picture_->setObjectName("Picture1");
    picture_->setToolTip(T("TxtPrev_011"));
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(picture_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(scroll_, 1);
    // Setting the index fires currentIndexChanged, but applyZoom returns at once because loaded_
    // is still false.
    Combo1_->setCurrentIndex(settings.zoom);
    // Room for a whole page's width at full size; a smaller screen trims it.
    resize(kOpeningSize);
    // Only after this point do box toggles and zoom changes redraw anything.
    data_ = ZbierzDane(session_, key_);
    loaded_ = true;
    Wydruk(false);
}

QString frmPreview::T(const char* key) const {
    return session_.Texts[QString::fromLatin1(key)];
}

// Every toggle rereads all the boxes, not just the one that changed, and lays out the page again.
QCheckBox* frmPreview::addBox(const QString& name, const QString& text, bool on) {
    QCheckBox* box = MakeNamed(boxes_, name, text, this);
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [this] {
        readBoxes();
        Wydruk(false);
    });
    return box;
}

QPushButton* frmPreview::addButton(const QString& name, const QString& text) {
    QPushButton* button = MakeNamed(buttons_, name, text, this);
    // With auto-default off, Enter does not press whichever button has focus; cmdClose is made the
    // default button instead.
    button->setAutoDefault(false);
    return button;
}

QWidget* frmPreview::buildStyle() {
    auto* frame = new QGroupBox(T("TxtPrev_005"), this);
    auto* v = new QVBoxLayout(frame);
    v->addWidget(addBox("chkRamka", T("TxtPrev_006"), sections_.frame));
    v->addWidget(addBox("chkSiatka", T("TxtPrev_007"), sections_.grid));
    QPushButton* colour = addButton("cmdKolor", T("TxtPrev_012"));
    connect(colour, &QPushButton::clicked, this, [this] {
        // The colour choice is a plain button, not a check box, so readBoxes never touches it; its
        // state lives only in sections_.colour.
        sections_.colour = !sections_.colour;
        Wydruk(false);
    });
    v->addWidget(colour);
    Combo1_ = new QComboBox(frame);
    Combo1_->setObjectName("Combo1");
    // Zoom number 100 means fit to width and 110 fit to height, and each gets its own text. Any
    // other number is shown as ten times its value, so 10 appears as "100%" and gives a ratio of
    // 1.0 in applyZoom.
    for (int i = 0; i < kZoomEntries; ++i) {
        const int number = kZoomNumbers[i];
        Combo1_->addItem(number == 100   ? T("TxtPrev_001")
                         : number == 110 ? T("TxtPrev_002")
                                         : QStringLiteral("%1%").arg(number * 10));
    }
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    // A picture, not a magnifier character: many fonts have no such glyph.
    QPushButton* zoom = addButton("cmdZoom", QString());
    zoom->setIcon(ProgramPicture("zoom"));
    zoom->setToolTip(T("TxtPrev_011"));
    connect(zoom, &QPushButton::clicked, this, &frmPreview::nextZoom);
    auto* zoomLine = new QHBoxLayout;
    zoomLine->addWidget(Combo1_, 1);
    zoomLine->addWidget(zoom);
    v->addLayout(zoomLine);
    return frame;
}

QWidget* frmPreview::buildContents() {
    auto* frame = new QGroupBox(T("TxtPrev_008"), this);
    auto* v = new QVBoxLayout(frame);
    v->addWidget(addBox("chkCustomer", T("TxtKlient_003"), sections_.customer));
    v->addWidget(addBox("chkAnalizator", T("TxtPrev_009"), sections_.analyzer));
    v->addWidget(addBox("chkRaport", T("TxtMDIG_033"), sections_.results));
    v->addWidget(addBox("chkKomentarz", T("TxtKlient_006"), sections_.comment));
    v->addWidget(addBox("chkFirma", T("TxtPrev_010"), sections_.company));
    v->addWidget(addBox("chkPaliwo", T("TxtFuel_021"), sections_.fuel));
    v->addWidget(addBox("chkKontrola", T("TxtCheck_030"), sections_.checks));
    // The fuel box is visible only while the results section is on; readBoxes applies the same
    // rule after every toggle.
    box("chkPaliwo")->setVisible(sections_.results);
    return frame;
}

QWidget* frmPreview::buildButtons() {
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    const std::pair<const char*, const char*> buttons[] = {{"cmdReportData", "TxtPrev_013"},
                                                           {"cmdPrint", "TxtPrnApp_006"},
                                                           {"cmdPdf", "TxtPrnApp_003"},
                                                           {"cmdClose", "Txt_Close"}};
    for (const auto& [name, key] : buttons) {
        v->addWidget(addButton(name, T(key)));
    }
    QPushButton* refresh = addButton("cmdRefresh", T("TxtPrev_004"));
    // Hidden from view, but still connected and reachable through button("cmdRefresh").
    refresh->hide();
    connect(refresh, &QPushButton::clicked, this, [this] { Wydruk(false); });
    connect(button("cmdReportData"), &QPushButton::clicked, this, &frmPreview::reportData);
    connect(button("cmdPrint"), &QPushButton::clicked, this, &frmPreview::printPage);
    connect(button("cmdPdf"), &QPushButton::clicked, this, &frmPreview::askPdf);
    button("cmdClose")->setDefault(true);
    connect(button("cmdClose"), &QPushButton::clicked, this, &QDialog::accept);
    return panel;
}

void frmPreview::readBoxes() {
    sections_.frame = box("chkRamka")->isChecked();
    sections_.grid = box("chkSiatka")->isChecked();
    sections_.customer = box("chkCustomer")->isChecked();
    sections_.analyzer = box("chkAnalizator")->isChecked();
    sections_.results = box("chkRaport")->isChecked();
    sections_.comment = box("chkKomentarz")->isChecked();
    sections_.company = box("chkFirma")->isChecked();
    sections_.fuel = box("chkPaliwo")->isChecked();
    sections_.checks = box("chkKontrola")->isChecked();
    // A hidden fuel box keeps its checked state, and that state is still copied into
    // sections_.fuel.
    box("chkPaliwo")->setVisible(sections_.results);
}

// With true, only page_ is laid out again, for the printer. With false, the row warning may also
// appear, and the result is rendered on screen.
void frmPreview::Wydruk(bool bolWyslijWydrukNaDrukarke) {
    if (!loaded_) {
        return;
    }
    page_ = LayPreviewPage(session_, data_, sections_, QDate::currentDate());
    if (bolWyslijWydrukNaDrukarke) {
        return;
    }
    // Shown only once after each reportData call, because that call re-arms warningPending_. The
    // number shown is intAvailableLine() + 1, the rows the page has room for.
    if (page_.rowsLeftOut > 0 && warningPending_) {
        warningPending_ = false;
        session_.frontend.showMessage(T("TxtMsg_092") + "\n" + T("TxtMsg_093") + " " +
                                          QString::number(intAvailableLine() + 1),
                                      T("TxtPrev_003"), MessageIcon::Information);
    }
    applyZoom();
}

void frmPreview::applyZoom() {
    if (!loaded_ || Combo1_->currentIndex() < 0) {
        return;
    }
    // The list index also indexes kZoomNumbers, because the list was filled from that table in the
    // same order.
    const int number = kZoomNumbers[Combo1_->currentIndex()];
    const QSize full(qRound(page_.width * kPixelsPerMm), qRound(page_.height * kPixelsPerMm));
    const QSize room = scroll_->viewport()->size();
    // Example: a page 210 mm wide gives qRound(793.7) = 794 pixels. In a viewport 600 pixels wide,
    // fit to width gives 600 / 795 = 0.7547, which rounds to 0.75. The adding of 1.0 keeps the
    // fitted page slightly narrower than the room.
    double ratio = number / 10.0;
    if (number == 100) {
        ratio = room.width() / (full.width() + 1.0);
    } else if (number == 110) {
        ratio = room.height() / (full.height() + 1.0);
    }
    // The ratio is rounded to hundredths, and the 0.05 floor keeps the image from collapsing to
    // nothing in a tiny viewport.
    ratio = qMax(0.05, qRound(ratio * 100) / 100.0);
    shown_ = QImage(full * ratio, QImage::Format_RGB32);
    shown_.fill(Qt::white);
    QPainter painter(&shown_);
    // PaintPage receives only the width of the target image, so the picture is drawn again at
    // every zoom rather than scaled.
    PaintPage(painter, page_, shown_.width());
    painter.end();
    picture_->setPixmap(QPixmap::fromImage(shown_));
    picture_->resize(shown_.size());
}

// After the last entry the list wraps to the first one. Changing the index redraws through the
// currentIndexChanged connection.
void frmPreview::nextZoom() {
    Combo1_->setCurrentIndex((Combo1_->currentIndex() + 1) % kZoomEntries);
}

// The column choices are saved only when the dialog is accepted. Either way the data is read
// again, the warning is re-armed, and the page is redrawn.
void frmPreview::reportData() {
    QList<ReportColumnDef> catalogue = BuildReportColumns();
    const ReportListMode mode = ReadBrowserSettings(session_, catalogue);
    frmReportColumns dialog(session_, catalogue, this);
    dialog.setAvailableLines(intAvailableLine());
    if (dialog.exec() == QDialog::Accepted) {
        SaveBrowserSettings(session_, catalogue, mode);
    }
    warningPending_ = true;
    data_ = ZbierzDane(session_, key_);
    Wydruk(false);
}

// The page is laid out for the printer and painted across the printer's full paper width in device
// pixels, then laid out again for the screen. If painter.begin fails, nothing is printed and no
// message appears.
void frmPreview::printPage() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Wydruk(true);
    printer.setDocName(page_.title);
    // The page's own corner, so the page sits on the paper as on the screen.
    printer.setFullPage(true);
    QPainter painter;
    if (painter.begin(&printer)) {
        PaintPage(painter, page_,
                  printer.pageLayout().fullRectPixels(printer.resolution()).width());
        painter.end();
    }
    Wydruk(false);
}

// Writes the page_ already laid out, without running Wydruk again. Returns true only when
// WritePagePdf reports no error text.
bool frmPreview::saveAsPdf(const QString& path) {
    const QString error = WritePagePdf(page_, path);
    if (!error.isEmpty()) {
        session_.frontend.showMessage(T("TxtPrnApp_005") + "\n" + path + "\n" + error,
                                      T("TxtPrev_003"), MessageIcon::Exclamation);
    }
    return error.isEmpty();
}

// The suggested file sits in the data folder and is named after the report number. A cancelled
// dialog returns an empty path, and nothing is written.
void frmPreview::askPdf() {
    const QString path = QFileDialog::getSaveFileName(
        this, T("TxtPrnApp_003"),
        session_.DataFolder + QStringLiteral("/report_%1.pdf").arg(data_.number),
        T("TxtPrnApp_004"));
    if (!path.isEmpty()) {
        saveAsPdf(path);
    }
}

void frmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the two fit modes, numbers 100 and 110, depend on the viewport size, so only they
    // render again on a resize. qMax keeps index -1 from reading before the start of the table.
    if (kZoomNumbers[qMax(0, Combo1_->currentIndex())] >= 100) {
        applyZoom();
    }
}

void frmPreview::done(int result) {
    // Runs on every way of closing that passes through done, so the sections and zoom index are
    // saved whether the dialog is accepted or rejected.
    SavePreviewSettings(session_, {sections_, Combo1_->currentIndex()});
    QDialog::done(result);
}
