#pragma once

#include <QDialog>

struct Session;

// The brand's picture, the version and the brand's web site.
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    frmAbout(Session& session, QWidget* parent = nullptr);
};
