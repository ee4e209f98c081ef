/*
 * Builds the about dialog from top to bottom: the brand picture, then the version line, then a
 * text line and a title line for each table row whose brand equals the session's brand key, then
 * the brand's web site as a clickable link, and finally a default Close button that accepts the
 * dialog.
 */
#include "app/frmAbout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Edition.h"
#include "controls/Pictures.h"
#include "session/Session.h"

namespace {

struct BrandTexts {
    const char* brand;
    const char* textKey;
    const char* titleKey;
};

// Several brands share a text key; a brand with no row gets no text or title lines.
const BrandTexts kBrandTexts[] = {
    {"Velkar", "TxtAbt_003", "TxtAbt_004"}, {"Solvan", "TxtAbt_003", "TxtAbt_015"},
    {"Zamira", "TxtAbt_003", "TxtAbt_014"}, {"Brightel", "TxtAbt_010", "TxtAbt_009"},
    {"Pyrana", "TxtAbt_011", "TxtAbt_012"},
};

QString programVersion() {
    return QString("%1.%2.0.%3")
        .arg(PROGRAM_VERSION_MAJOR)
        .arg(PROGRAM_VERSION_MINOR)
        .arg(PROGRAM_VERSION_PATCH);
}

}  // namespace

frmAbout::frmAbout(Session& session, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(session.Texts["TxtAbt_002"]);
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setPixmap(BrandPicture(session.BrandKey));
    layout->addWidget(picture);

    layout->addWidget(new QLabel(session.Texts["TxtAbt_001"] + " " + programVersion(), this));
    for (const BrandTexts& b : kBrandTexts) {
        if (session.BrandKey == b.brand) {
            layout->addWidget(new QLabel(session.Texts[b.textKey], this));
            layout->addWidget(
                new QLabel(session.Texts[b.titleKey] + " - " + session.TitleText, this));
        }
    }
    const QString site = BrandWebSite(session.BrandKey);
    // The escaped address serves as both the href and the visible text, and setOpenExternalLinks
    // lets a click open it in the system browser.
    auto* link = new QLabel(QString("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), this);
    link->setObjectName("lblWebSite");
    link->setOpenExternalLinks(true);
    layout->addWidget(link);

    auto* close = new QPushButton("Close", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}
