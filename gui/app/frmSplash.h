#pragma once

#include <QLabel>

// The brand picture shown for a moment after a successful start; a click closes it.
class frmSplash : public QLabel {
    Q_OBJECT

  public:
    explicit frmSplash(const QPixmap& picture);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
