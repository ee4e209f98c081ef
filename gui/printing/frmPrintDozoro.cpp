/*
 * Builds the dialog that composes a customer's card for the instrument's printer. It holds a grid
 * of element boxes with a second box per row, a spacing field, four separator boxes with a style
 * list, a comment box and a fixed-width preview of the lines. Each control change leads to
 * rebuild, which reads options() back from the widgets, recomputes lines_ with BuildPrintLines and
 * copies them into the preview labels. building_ starts true, so signals fired during construction
 * and inside setOptions are ignored. setOptions ends by calling commentChanged, which fits the
 * comment and runs the first rebuild. Options are read from the session when the dialog opens and
 * saved in done; cmdPrint sends lines_ to PrintDozoro.
 */
#include "printing/frmPrintDozoro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "session/Connection.h"
#include "session/Session.h"

namespace {

// Text keys of the element rows; entry k labels Check1_[k].
const char* const kElementKeys[kDozoroElements] = {
    "TxtKlientBaz_002", "TxtKlient_013", "TxtKlient_012", "TxtKlient_009", "TxtKlient_0073",
    "TxtKlient_008",    "TxtKlient_010", "TxtKlient_004", "TxtKlient_006", "TxtKlient_017",
    "TxtKlient_015",    "TxtFuel_021",   "TxtKlient_016", "TxtKlient_014"};

// A fixed-pitch font, so that every character of a line has the same width and the width of
// kPrinterColumns characters matches the printer's line.
QFont printerFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")});
    return font;
}

}  // namespace

// labels_ are read before the widgets are built, and the card is read after them. A customer
// without a card gets a message, but the dialog still opens. setOptions comes last, and it alone
// clears building_.
frmPrintDozoro::frmPrintDozoro(Session& session, int customerNo, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmPrintDozoro");
    setWindowTitle(T("TxtPMar_001"));
    for (const QString& key : DozoroLabelKeys()) {
        labels_.append(session_.Texts[key]);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(buildElements());
    left->addWidget(buildSeparators());
    left->addWidget(buildComment());
    left->addWidget(buildButtons());
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buildPreview(), 1);
    card_ = ReadDozoroCard(session_, customerNo);
    if (!card_.found) {
        session_.frontend.showMessage(T("TxtPrnApp_002").arg(customerNo), T("TxtPrev_003"),
                                      MessageIcon::Information);
    }
    setOptions(ReadDozoroOptions(session_));
}

void frmPrintDozoro::OpenForCustomer(Session& session, int customerNo, QWidget* parent) {
    frmPrintDozoro window(session, customerNo, parent);
    window.exec();
}

QString frmPrintDozoro::T(const char* key) const {
    return session_.Texts[QString::fromLatin1(key)];
}

QWidget* frmPrintDozoro::buildElements() {
    auto* frame = new QGroupBox(T("TxtPrev_008"), this);
    auto* grid = new QGridLayout(frame);
    chkIdentyfikator_ = new QCheckBox(T("TxtKlient_005"), frame);
    chkIdentyfikator_->setObjectName("chkIdentyfikator");
    grid->addWidget(chkIdentyfikator_, 0, 0);
    grid->addWidget(new QLabel(T("TxtPMar_003"), frame), 0, 1);
    // Row k pairs Check1_[k], read as elements[k], with an unlabelled Check2_[k], read as
    // columns[k]. Both boxes trigger rebuild.
    for (int k = 0; k < kDozoroElements; ++k) {
        Check1_[k] = new QCheckBox(T(kElementKeys[k]), frame);
        Check1_[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        Check2_[k] = new QCheckBox(frame);
        Check2_[k]->setObjectName(QStringLiteral("Check2_%1").arg(k));
        grid->addWidget(Check1_[k], k + 1, 0);
        grid->addWidget(Check2_[k], k + 1, 1);
        connect(Check1_[k], &QCheckBox::toggled, this, &frmPrintDozoro::rebuild);
        connect(Check2_[k], &QCheckBox::toggled, this, &frmPrintDozoro::rebuild);
    }
    connect(chkIdentyfikator_, &QCheckBox::toggled, this, &frmPrintDozoro::rebuild);
    TxtOdstep_ = new QLineEdit(frame);
    TxtOdstep_->setObjectName("TxtOdstep");
    // Allows at most two characters; the range 8 to 16 is enforced only when cmdOdstep runs.
    TxtOdstep_->setMaxLength(2);
    auto* odstep = new QPushButton(T("TxtPMar_004"), frame);
    odstep->setObjectName("cmdOdstep");
    auto* all = new QPushButton(T("TxtPMar_005"), frame);
    all->setObjectName("cmdOdstepAll");
    // buttons_ also receives the three buttons from buildButtons; button() finds any of them by
    // object name.
    buttons_ << odstep << all;
    connect(odstep, &QPushButton::clicked, this, &frmPrintDozoro::cmdOdstep);
    connect(all, &QPushButton::clicked, this, &frmPrintDozoro::cmdOdstepAll);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(TxtOdstep_);
    spacing->addWidget(odstep);
    spacing->addWidget(all);
    grid->addLayout(spacing, kDozoroElements + 1, 0, 1, 2);
    return frame;
}

QWidget* frmPrintDozoro::buildSeparators() {
    auto* frame = new QGroupBox(T("TxtPMar_006"), this);
    auto* grid = new QGridLayout(frame);
    Combo1_ = new QComboBox(frame);
    Combo1_->setObjectName("Combo1");
    Combo1_->setFont(printerFont());
    for (int i = 0; i < kSeparatorStyles; ++i) {
        Combo1_->addItem(SeparatorStyle(i));
    }
    grid->addWidget(Combo1_, 0, 0, 1, 2);
    // The four separator boxes are numbered 1 to 4. Each has a marker label beside it, which
    // rebuild fills with the chosen style.
    for (int i = 0; i < 4; ++i) {
        chkOdstep_[i] = new QCheckBox(QString::number(i + 1), frame);
        chkOdstep_[i]->setObjectName(QStringLiteral("chkOdstep_%1").arg(i));
        markers_[i] = new QLabel(frame);
        markers_[i]->setFont(printerFont());
        grid->addWidget(chkOdstep_[i], i + 1, 0);
        grid->addWidget(markers_[i], i + 1, 1);
        connect(chkOdstep_[i], &QCheckBox::toggled, this, &frmPrintDozoro::rebuild);
    }
    connect(Combo1_, &QComboBox::currentIndexChanged, this, &frmPrintDozoro::rebuild);
    return frame;
}

QWidget* frmPrintDozoro::buildComment() {
    auto* frame = new QGroupBox(T("TxtKlient_006"), this);
    auto* v = new QVBoxLayout(frame);
    chkComment_ = new QCheckBox(T("TxtPMar_002"), frame);
    chkComment_->setObjectName("chkComment");
    txtKoment_ = new QPlainTextEdit(frame);
    txtKoment_->setObjectName("txtKoment");
    txtKoment_->setFont(printerFont());
    // Tall enough for five lines of the printer font, plus 12 pixels.
    txtKoment_->setFixedHeight(QFontMetrics(printerFont()).height() * 5 + 12);
    v->addWidget(chkComment_);
    v->addWidget(txtKoment_);
    connect(chkComment_, &QCheckBox::toggled, this, &frmPrintDozoro::rebuild);
    connect(txtKoment_, &QPlainTextEdit::textChanged, this, &frmPrintDozoro::commentChanged);
    return frame;
}

QWidget* frmPrintDozoro::buildPreview() {
    auto* frame = new QGroupBox(T("TxtPrev_003"), this);
    auto* v = new QVBoxLayout(frame);
    auto* paper = new QWidget;
    auto* lines = new QVBoxLayout(paper);
    lines->setSpacing(0);
    // Every line holds the printer's full width, whatever it shows now: the
    // paper is sized before the lines get their texts.
    const int lineWidth =
        QFontMetrics(printerFont()).horizontalAdvance(QString(kPrinterColumns, 'M'));
    auto addLine = [&](const QString& text) {
        auto* label = new QLabel(text, paper);
        label->setFont(printerFont());
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(lineWidth);
        lines->addWidget(label);
        return label;
    };
    // Set once from the instrument when the preview is built; rebuild never changes these two
    // lines. DozoroHeader must return at least two lines.
    const QStringList header = DozoroHeader(session_.instrument, QStringLiteral("00000000"));
    for (int i = 0; i < 2; ++i) {
        header_[i] = addLine(header[i]);
    }
    // Creates kDozoroShownLines empty labels named lblLine_0 upward; rebuild fills them in order
    // from lines_.
    for (int i = 0; i < kDozoroShownLines; ++i) {
        preview_.append(addLine(QString()));
        preview_.last()->setObjectName(QStringLiteral("lblLine_%1").arg(i));
    }
    paper->setStyleSheet("background: white; color: black;");
    auto* scroll = new QScrollArea(frame);
    scroll->setObjectName("previewScroll");
    scroll->setWidgetResizable(true);
    scroll->setWidget(paper);
    // Wide enough for the paper, the vertical scroll bar and both frame edges, so a full line fits
    // without horizontal scrolling.
    scroll->setMinimumWidth(paper->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    v->addWidget(scroll);
    return frame;
}

QWidget* frmPrintDozoro::buildButtons() {
    auto* panel = new QWidget(this);
    auto* h = new QHBoxLayout(panel);
    const std::pair<const char*, const char*> names[] = {
        {"cmdDefault", "TxtCal_011"}, {"cmdPrint", "TxtPMar_007"}, {"cmdClose", "Txt_Close"}};
    for (const auto& [name, key] : names) {
        auto* b = new QPushButton(T(key), panel);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons_.append(b);
        h->addWidget(b);
    }
    connect(button("cmdDefault"), &QPushButton::clicked, this, &frmPrintDozoro::cmdDefault);
    connect(button("cmdPrint"), &QPushButton::clicked, this, &frmPrintDozoro::cmdPrint);
    connect(button("cmdClose"), &QPushButton::clicked, this, &QDialog::accept);
    return panel;
}

// Searches by object name in the order the buttons were added, and returns nullptr when no button
// matches.
QPushButton* frmPrintDozoro::button(const QString& name) const {
    for (QPushButton* b : buttons_) {
        if (b->objectName() == name) {
            return b;
        }
    }
    return nullptr;
}

DozoroOptions frmPrintDozoro::options() const {
    DozoroOptions o;
    // Text that is not a number gives 0 here, with no range check.
    o.spacing = TxtOdstep_->text().toInt();
    o.identifier = chkIdentyfikator_->isChecked();
    for (int i = 0; i < 4; ++i) {
        o.separators[i] = chkOdstep_[i]->isChecked();
    }
    for (int k = 0; k < kDozoroElements; ++k) {
        o.elements[k] = Check1_[k]->isChecked();
        o.columns[k] = Check2_[k]->isChecked();
    }
    o.userComment = chkComment_->isChecked();
    o.comment = comment_;
    // currentIndex is -1 when nothing is selected, which is read as style 0.
    o.separatorStyle = qMax(0, Combo1_->currentIndex());
    return o;
}

// setPlainText fires textChanged, but commentChanged returns early while building_ is set. The
// explicit commentChanged at the end then fits the comment and rebuilds once. An out-of-range
// style index leaves the list at -1, which options() reads as 0.
void frmPrintDozoro::setOptions(const DozoroOptions& o) {
    building_ = true;
    TxtOdstep_->setText(QString::number(o.spacing));
    chkIdentyfikator_->setChecked(o.identifier);
    for (int i = 0; i < 4; ++i) {
        chkOdstep_[i]->setChecked(o.separators[i]);
    }
    for (int k = 0; k < kDozoroElements; ++k) {
        Check1_[k]->setChecked(o.elements[k]);
        Check2_[k]->setChecked(o.columns[k]);
    }
    chkComment_->setChecked(o.userComment);
    Combo1_->setCurrentIndex(o.separatorStyle);
    txtKoment_->setPlainText(DozoroCommentText(o.comment));
    building_ = false;
    commentChanged();
}

// Fits the typed comment to what the printer allows. One message appears for each shortening that
// FitDozoroComment reports. The fitted text is written back only when it differs from what is
// shown. comment_ receives the fitted lines used by options().
void frmPrintDozoro::commentChanged() {
    if (building_) {
        return;
    }
    QString text = txtKoment_->toPlainText();
    // The two steps avoid doubling carriage returns: "a\r\nb\nc" first becomes "a\nb\nc" and then
    // "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', "\r\n");
    DozoroComment fitted = FitDozoroComment(text);
    for (int i = 0; i < fitted.shortened; ++i) {
        session_.frontend.showMessage(T("TxtMsg_064"), T("TxtPrev_003"), MessageIcon::Information);
    }
    // replace changes fitted.text in place, which turns it back into "\n" line endings before the
    // comparison and before it is written to the editor.
    if (fitted.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) !=
        txtKoment_->toPlainText()) {
        // Blocking signals keeps setPlainText from calling commentChanged again.
        const QSignalBlocker quiet(txtKoment_);
        txtKoment_->setPlainText(fitted.text);
    }
    comment_ = fitted.lines;
    rebuild();
}

void frmPrintDozoro::rebuild() {
    if (building_) {
        return;
    }
    const DozoroOptions o = options();
    for (int i = 0; i < 4; ++i) {
        // All four markers show the same chosen style repeated three times, whether or not their
        // boxes are checked.
        markers_[i]->setText(SeparatorStyle(o.separatorStyle).repeated(3));
    }
    lines_ = BuildPrintLines(labels_, card_.values, o, T("TxtPMar_002"));
    for (int i = 0; i < kDozoroShownLines; ++i) {
        // A line equal to kUnusedLine is shown blank. lines_ must hold at least kDozoroShownLines
        // entries.
        preview_[i]->setText(lines_[i] == kUnusedLine ? QString() : lines_[i]);
    }
}

// Empty, non-numeric or out-of-range text shows a message and resets the field to 11. For example,
// "7" and "ab" both become 11, while "12" is kept.
void frmPrintDozoro::cmdOdstep() {
    bool ok = false;
    const int spacing = TxtOdstep_->text().toInt(&ok);
    if (!ok || spacing < 8 || spacing > 16) {
        session_.frontend.showMessage(T("TxtMsg_061"), T("TxtPrev_003"), MessageIcon::Information);
        TxtOdstep_->setText(QStringLiteral("11"));
    }
    rebuild();
}

void frmPrintDozoro::cmdOdstepAll() {
    // The toggle is all or nothing: when every second-column box is on, all are turned off;
    // otherwise all are turned on.
    const bool allOn = std::all_of(std::begin(Check2_), std::end(Check2_),
                                   [](QCheckBox* b) { return b->isChecked(); });
    // building_ suppresses the rebuild that each box change would otherwise trigger, leaving a
    // single rebuild at the end.
    building_ = true;
    for (QCheckBox* b : Check2_) {
        b->setChecked(!allOn);
    }
    building_ = false;
    rebuild();
}

void frmPrintDozoro::cmdDefault() {
    DozoroOptions o = DozoroOptions::Defaults();
    // The defaults keep the current comment lines rather than clearing them.
    o.comment = comment_;
    setOptions(o);
}

// When offline, one connection attempt is made with the clock check skipped; if that fails, the
// method returns without a message. The window is disabled while lines_, as last rebuilt, are
// printed.
void frmPrintDozoro::cmdPrint() {
    if (!session_.IsOnline) {
        Connect(session_, ClockCheck::Skip);
        if (!session_.IsOnline) {
            return;
        }
    }
    setEnabled(false);
    PrintDozoro(session_, lines_);
    setEnabled(true);
}

void frmPrintDozoro::done(int result) {
    // Saves the options on every close that passes through done.
    SaveDozoroOptions(session_, options());
    QDialog::done(result);
}
