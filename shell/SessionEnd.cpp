#include "SessionEnd.h"

#include <QSocketNotifier>
#include <utility>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Pipe[2] = {-1, -1};
struct sigaction Previous[2];
constexpr int Signals[2] = {SIGTERM, SIGHUP};

void OnSignal(int number)
{
    // Only what a signal handler may do: the byte wakes the notifier, and
    // the alarm ends a process whose thread never gets to it.
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
    ::alarm(TSessionEnd::GraceSeconds);
}

} // namespace

TSessionEnd::TSessionEnd(std::function<void()> save, std::function<void(int)> end, QObject* parent)
    : QObject(parent), Save(std::move(save)), End(std::move(end))
{
    if (Pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pipe) != 0)
        return;
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] { Arrived(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A second signal while the first is served ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 2; ++i)
        ::sigaction(Signals[i], &action, &Previous[i]);
}

TSessionEnd::~TSessionEnd()
{
    if (Notifier == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
        ::sigaction(Signals[i], &Previous[i], nullptr);
}

void TSessionEnd::Arrived()
{
    unsigned char byte = 0;
    if (::read(Pipe[0], &byte, 1) != 1)
        return;
    ::alarm(0);
    if (Save)
        Save();
    if (End)
        End(byte);
}
