/*
 * Shows the instrument's working-time counters in a dialog and lets the user clear them. The
 * constructor builds labels and buttons from two caption tables and keeps them in hashes keyed by
 * object name. It then lays them out on a grid and wires the buttons; applyTexts swaps in
 * dictionary texts and Refresh loads the counters. Clear asks for confirmation, clears through
 * ClearWorkingTime and always ends with a Refresh, so the window shows what the instrument reports
 * afterwards.
 */
#include "settings/frmTotalTime.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "session/Session.h"

namespace {

// One widget's object name (also its hash key), its built-in English caption, and the dictionary
// key for its translated caption.
struct Caption {
    const char* name;
    const char* text;
    const char* key;
};
const Caption kLabels[] = {{"lblTotal", "Total working time:", "TxtTot_002"},
                           {"lblHours", "hours", "TxtTot_003"},
                           {"lblSessions", "Session times:", "TxtTot_005"},
                           {"lblCharging", "+/- :  charging / no charging", "TxtTot_007"}};
const Caption kButtons[] = {{"cmdClearCounter", "Clear Total", "TxtTot_004"},
                            {"Command1", "Clear Session Times", "TxtTot_006"},
                            {"Command2", "Refresh", "TxtTot_008"},
                            {"cmdClose", "Close", "Txt_Close"}};

}  // namespace

frmTotalTime::frmTotalTime(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmTotalTime");
    auto* grid = new QGridLayout(this);
    // Widgets are stored by name so the grid, the connections and applyTexts can find them. Names
    // must stay unique, as a second insert with the same name replaces the first.
    for (const Caption& c : kLabels) {
        auto* label = new QLabel(c.text, this);
        label->setObjectName(c.name);
        labels_.insert(c.name, label);
    }
    for (const Caption& c : kButtons) {
        auto* button = new QPushButton(c.text, this);
        button->setObjectName(c.name);
        buttons_.insert(c.name, button);
    }
    txtTotal_ = new QLineEdit(this);
    txtTotal_->setObjectName("txtTotal");
    txtTotal_->setReadOnly(true);
    txtTotal_->setAlignment(Qt::AlignRight);
    List1_ = new QListWidget(this);
    List1_->setObjectName("List1");
    // A fixed-pitch font for the session lines.
    List1_->setFont(QFont("Courier New"));
    grid->addWidget(labels_.value("lblTotal"), 0, 0);
    grid->addWidget(txtTotal_, 0, 1);
    grid->addWidget(labels_.value("lblHours"), 0, 2);
    grid->addWidget(buttons_.value("cmdClearCounter"), 1, 1, 1, 2);
    grid->addWidget(labels_.value("lblSessions"), 2, 0, 1, 3);
    grid->addWidget(List1_, 3, 0, 1, 3);
    grid->addWidget(labels_.value("lblCharging"), 4, 0, 1, 3);
    grid->addWidget(buttons_.value("Command1"), 5, 0, 1, 3);
    grid->addWidget(buttons_.value("Command2"), 6, 0);
    grid->addWidget(buttons_.value("cmdClose"), 6, 2);
    connect(buttons_.value("Command2"), &QPushButton::clicked, this, &frmTotalTime::Refresh);
    connect(buttons_.value("Command1"), &QPushButton::clicked, this,
            [this] { Clear(CounterClear::Sessions); });
    connect(buttons_.value("cmdClearCounter"), &QPushButton::clicked, this,
            [this] { Clear(CounterClear::Total); });
    connect(buttons_.value("cmdClose"), &QPushButton::clicked, this, &QDialog::reject);
    // Texts go in before the counters are loaded; both run once at construction.
    applyTexts();
    Refresh();
}

void frmTotalTime::applyTexts() {
    TextDictionary& t = session_.Texts;
    // Uses the dictionary text when it is non-empty and falls back to the built-in English caption
    // otherwise.
    const auto text = [&t](const Caption& c) {
        const QString value = t[c.key];
        return value.isEmpty() ? QString::fromUtf8(c.text) : value;
    };
    // A throwaway Caption for the window title; the text lambda never reads its empty name.
    setWindowTitle(text({"", "Working time counters", "TxtTot_001"}));
    for (const Caption& c : kLabels) {
        labels_.value(c.name)->setText(text(c));
    }
    for (const Caption& c : kButtons) {
        buttons_.value(c.name)->setText(text(c));
    }
}

void frmTotalTime::Refresh() {
    // Cleared first, so repeated refreshes replace the lines rather than append to them.
    List1_->clear();
    // Without an answer (already reported) the window shows zeros.
    const WorkingTimeCounters counters = ReadWorkingTime(session_).value_or(WorkingTimeCounters{});
    txtTotal_->setText(TotalHoursText(counters.totalMinutes));
    List1_->addItems(SessionLines(counters));
}

void frmTotalTime::Clear(CounterClear which) {
    // Cancel is the default answer, and anything but Ok leaves the counters untouched.
    if (session_.frontend.ask(session_.Texts["TxtMsg_085"], windowTitle(), MessageButtons::OkCancel,
                              MessageIcon::Exclamation,
                              MessageAnswer::Cancel) != MessageAnswer::Ok) {
        return;
    }
    const ClearOutcome outcome = ClearWorkingTime(session_, which);
    if (!outcome.ok) {
        ReportClearFailure(session_, outcome);
    }
    // Runs even after a reported failure, so the list reflects whatever the instrument holds now.
    Refresh();
}
