/*
 * Shows the picture as a fitted splash label; any mouse press closes and so deletes it.
 */
#include "app/frmSplash.h"

frmSplash::frmSplash(const QPixmap& picture) : QLabel(nullptr, Qt::SplashScreen) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    setPixmap(picture);
    adjustSize();
}

void frmSplash::mousePressEvent(QMouseEvent*) {
    close();
}
