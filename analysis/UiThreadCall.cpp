/*
 * Runs the step directly on the object's own thread, where a blocking queued call would deadlock.
 */
#include "UiThreadCall.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>

void RunOnObjectThread(QObject* context, const std::function<void()>& step)
{
    if (context->thread() == QThread::currentThread()) {
        step();
        return;
    }
    // An exception must reach the caller's thread, not the event loop.
    std::exception_ptr failure;
    // The blocking call holds this frame until the lambda has run, so step and failure can be
    // captured by reference.
    QMetaObject::invokeMethod(
        context,
        [&] {
            try {
                step();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}
