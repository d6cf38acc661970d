/*
 * Gathers the solver's output in m_Pending, cuts it into lines and turns each non-empty line into
 * one call on the monitor. Feed decides when text may go, HandleLines does the cutting and
 * HandleLine picks the call. Finish must follow the last chunk, or an unterminated line stays
 * pending.
 */
#include "SolverOutput.h"

#include <cstdio>
#include <cstring>

#include "SolverMonitor.h"

void TSolverOutputParser::Feed(const char* chunk, std::size_t size)
{
    const void* nul = std::memchr(chunk, '\0', size);
    if (nul != nullptr)
        size = static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
    m_Pending.append(chunk, size);
    // A chunk may stop anywhere in a line; what is pending, complete lines
    // and all, waits until the output comes to rest at a line feed.
    if (!m_Pending.empty() && m_Pending.back() == '\n') {
        HandleLines(m_Pending.size());
        return;
    }
    if (m_Pending.size() > MaxPendingLine) {
        const std::size_t lastFeed = m_Pending.rfind('\n');
        if (lastFeed != std::string::npos)
            HandleLines(lastFeed + 1);
        if (m_Pending.size() > MaxPendingLine)
            HandleLines(m_Pending.size());
    }
}

void TSolverOutputParser::Finish() { HandleLines(m_Pending.size()); }

void TSolverOutputParser::HandleLines(std::size_t end)
{
    // For "a\r\nb\n" with end 5 this hands on "a", skips the empty piece between CR and LF, then
    // hands on "b". A separator beyond end is ignored, because that text stays pending.
    std::size_t start = 0;
    while (start < end) {
        const std::size_t stop = m_Pending.find_first_of("\r\n", start);
        const std::size_t lineEnd = stop == std::string::npos || stop > end ? end : stop;
        if (lineEnd > start)
            HandleLine(m_Pending.substr(start, lineEnd - start));
        start = lineEnd + 1;
    }
    m_Pending.erase(0, end);
}

void TSolverOutputParser::HandleLine(const std::string& line)
{
    const char* text = line.c_str();
    if (line.find("<SMPB>") != std::string::npos) {
        int maximum = 0;
        // The tag must come first apart from blanks. Otherwise nothing is converted and 0 hides
        // the bar.
        if (std::sscanf(text, " <SMPB> %d", &maximum) != 1)
            maximum = 0;
        m_Monitor.SetProgressRange(maximum);
    } else if (line.find("<PPB>") != std::string::npos) {
        int position = 0;
        char caption[MaxCaption + 1] = {};
        // %79 cuts a longer caption; a missing one stays empty.
        if (std::sscanf(text, " <PPB> %d %79[^\r\n]", &position, caption) < 1)
            position = 0;
        m_Monitor.SetProgressPosition(position, caption);
    } else {
        m_Monitor.AddLogLine(text);
    }
}
