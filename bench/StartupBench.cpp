// Start-up: the time from exec to the first mapped top-level window, for the
// program and for a bare Qt main window, each started afresh per repetition
// with a home, config and runtime folder of its own. Needs an X display:
// bench/startup.sh runs it under xvfb-run.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A display connection that hears every window mapped on the root.
class TRootWatch {
public:
    TRootWatch()
    {
        Connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(Connection) != 0)
            return;
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Connection, Root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(Connection);
        Ready = true;
    }
    ~TRootWatch() { xcb_disconnect(Connection); }
    TRootWatch(const TRootWatch&) = delete;
    TRootWatch& operator=(const TRootWatch&) = delete;

    // The first window mapped before the deadline, or 0.
    xcb_window_t WaitForMap(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
                std::free(event);
                if (mapped)
                    return window;
            }
            if (xcb_connection_has_error(Connection) != 0)
                return 0;
            usleep(200);
        }
        return 0;
    }
    // Asks the window to close as its close button would.
    void Close(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(Connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(Connection);
    }
    // Drops what came in while the last program went away.
    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(Connection))
            std::free(event);
    }
    bool Ready = false;

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            Connection, xcb_intern_atom(Connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = 0;
};

// Waits for the child, then ends it harder step by step.
void Finish(pid_t child)
{
    for (int signal : {0, SIGTERM, SIGKILL}) {
        if (signal != 0)
            kill(child, signal);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline) {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return;
            usleep(10000);
        }
    }
    waitpid(child, nullptr, 0);
}

void FirstMappedWindow(benchmark::State& state, const char* program)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run bench/startup.sh");
        return;
    }
    // One connection for the whole run: the server resets when its last
    // client goes, and a connection made during the reset fails.
    static TRootWatch watch;
    if (!watch.Ready) {
        state.SkipWithError("cannot open the display");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        char pattern[] = "/tmp/kestrune-startup-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::string folder = pattern;
        watch.Drain();
        const Clock::time_point start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            setenv("HOME", folder.c_str(), 1);
            setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            setenv("TMPDIR", folder.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        const xcb_window_t window = watch.WaitForMap(start + std::chrono::seconds(20));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (window != 0)
            watch.Close(window);
        Finish(child);
        std::filesystem::remove_all(folder);
        if (window == 0) {
            state.SkipWithError("no window was mapped");
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["min_ms"] = times.front() * 1000.0;
    state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
}

void Register(const std::string& name, const std::string& program)
{
    benchmark::RegisterBenchmark(name.c_str(), [program](benchmark::State& state) {
        FirstMappedWindow(state, program.c_str());
    })
        ->UseManualTime()
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

// KESTRUNE_STARTUP_OTHERS may name further builds of the program, separated
// by colons, to be measured in the same run (an earlier build, say).
int main(int argc, char** argv)
{
    Register("BareQtWindow", KESTRUNE_BARE_WINDOW);
    Register("ProgramMainWindow", KESTRUNE_PROGRAM);
    if (const char* others = std::getenv("KESTRUNE_STARTUP_OTHERS")) {
        std::string list = others;
        size_t at = 0;
        while (at <= list.size()) {
            const size_t end = std::min(list.find(':', at), list.size());
            if (end > at)
                Register("OtherProgramMainWindow/" + list.substr(at, end - at), list.substr(at, end - at));
            at = end + 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
