#pragma once
// The solvers' progress-line protocol: output arrives in chunks, lines end
// with CR LF or LF (a run of CR and LF is one separator). " <SMPB> %d" sets
// the progress range, " <PPB> %d %[^\r\n]s" the position and its caption,
// any other line goes to the log.
#include <cstddef>
#include <string>

class TSolverMonitor;

class TSolverOutputParser {
public:
    explicit TSolverOutputParser(TSolverMonitor& monitor) : m_Monitor(monitor) {}
    // One chunk as read; a NUL byte ends its text. The pending output is
    // handled, all of it in order, only when its last byte is a line feed;
    // until then even its complete lines wait.
    void Feed(const char* chunk, std::size_t size);
    // The end of the output: a last line without line feed is handled too.
    void Finish();
    const std::string& Pending() const { return m_Pending; }

    // Pending output past this size no longer waits: its complete lines are
    // handled and a line still longer is handed on in pieces, so a flood
    // that never ends a chunk with a line feed cannot grow without bound.
    static constexpr std::size_t MaxPendingLine = 64 * 1024;
    // Longer captions are cut.
    static constexpr std::size_t MaxCaption = 79;

private:
    void HandleLines(std::size_t end);
    void HandleLine(const std::string& line);

    TSolverMonitor& m_Monitor;
    std::string m_Pending;
};
