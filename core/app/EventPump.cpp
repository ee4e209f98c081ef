#include "app/EventPump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

void PumpEventsOnce(int maxWaitMs) {
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (QCoreApplication::instance() == nullptr || dispatcher == nullptr) {
        QThread::msleep(static_cast<unsigned long>(qBound(0, maxWaitMs, 1000)));
        return;
    }
    // The guard timer bounds the sleep; anything else that arrives ends it sooner.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(qMax(0, maxWaitMs));
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
