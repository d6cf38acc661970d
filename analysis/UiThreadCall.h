#pragma once
// Runs a step on the thread of a Qt object (the user interface thread for a
// window) and returns when it is done. Called on that thread it runs at
// once; from another it is posted and waited for, so the object's thread
// must not itself be waiting for the caller.
#include <functional>

class QObject;

void RunOnObjectThread(QObject* context, const std::function<void()>& step);
