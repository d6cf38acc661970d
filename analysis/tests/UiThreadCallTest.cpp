/*
 * Checks that a step handed to an object's thread runs there, that the caller waits for it and
 * that its exception comes back to the caller.
 */
#include "UiThreadCall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

TEST(UiThreadCall, AStepFromAnotherThreadRunsOnTheObjectsThreadAndIsWaitedFor)
{
    QObject context;
    QThread* const uiThread = QThread::currentThread();
    int ranOnUi = 0;
    std::atomic<bool> done{false};
    std::atomic<bool> sawResult{false};
    std::atomic<bool> sawException{false};
    std::thread worker([&] {
        RunOnObjectThread(&context, [&] { ranOnUi += QThread::currentThread() == uiThread ? 1 : 0; });
        sawResult = ranOnUi == 1; // the step has finished before the call returns
        try {
            RunOnObjectThread(&context, [] { throw std::runtime_error("fault"); });
        } catch (const std::runtime_error&) {
            sawException = true;
        }
        done = true;
    });
    // The worker's steps need this thread's event loop, which the macro keeps running; joining at
    // once would leave both threads waiting for each other.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 20000);
    worker.join();
    EXPECT_TRUE(sawResult);
    EXPECT_TRUE(sawException);

    int direct = 0;
    // On the object's own thread the step runs directly, with no event loop to deliver it.
    RunOnObjectThread(&context, [&] { ++direct; });
    EXPECT_EQ(1, direct);
}
