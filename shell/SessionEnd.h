#pragma once
// The end of the session as Linux tells a program of it: SIGTERM at a
// shutdown or logout, SIGHUP when its terminal or X session goes. The
// layout is written then, as at the end of a desktop session, and the
// process ends as the signal would have ended it.
#include <QObject>
#include <functional>

class QSocketNotifier;

class TSessionEnd : public QObject {
public:
    // `save` runs on the thread that made the object, `end` after it with
    // the signal's number. A user-interface thread that does not answer
    // within the grace time is ended by the system all the same.
    TSessionEnd(std::function<void()> save, std::function<void(int signal)> end, QObject* parent = nullptr);
    ~TSessionEnd() override;

    static constexpr unsigned GraceSeconds = 3;

private:
    void Arrived();

    std::function<void()> Save;
    std::function<void(int)> End;
    QSocketNotifier* Notifier = nullptr;
};
