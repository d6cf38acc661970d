#include "TesvikMain.h"

#include <poll.h>
#include <unistd.h>
#include <cstring>
#include <exception>
#include <string>

#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "StaticResults.h"
#include "TextError.h"

namespace {
constexpr int ExitNormal = 1000;
constexpr int ExitStopped = 999;
constexpr int ExitFailed = 2;

// Looks for the four bytes "exit" on standard input without waiting.
class CExitWatch {
public:
    explicit CExitWatch(std::FILE* in) : m_Fd(in != nullptr ? fileno(in) : -1) {}
    bool Requested()
    {
        while (!m_Requested && m_Fd >= 0) {
            pollfd p{m_Fd, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLIN | POLLHUP)) == 0)
                break;
            char c;
            if (::read(m_Fd, &c, 1) != 1) {
                m_Fd = -1; // end of input: nobody can ask any more
                break;
            }
            static const char Word[] = "exit";
            m_Matched = c == Word[m_Matched] ? m_Matched + 1 : (c == 'e' ? 1 : 0);
            m_Requested = m_Matched == 4;
        }
        return m_Requested;
    }

private:
    int m_Fd;
    std::size_t m_Matched = 0;
    bool m_Requested = false;
};

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

void Line(std::FILE* out, const std::string& text)
{
    std::fprintf(out, "%s\r\n", text.c_str());
    std::fflush(out);
}
} // namespace

int TesvikMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    CExitWatch watch(in);
    if (argc < 2) {
        Line(out, "Не задан dat-файл");
        return ExitFailed;
    }
    const std::string path = argv[1];
    TPipeline pipeline;
    TPipeline* saved = CurrentPipeline;
    CurrentPipeline = &pipeline;
    int code = ExitFailed;
    try {
        Line(out, "Чтение исходных данных");
        std::vector<std::string> warnings;
        if (!pipeline.ReadDatFile(path.c_str(), &warnings)) {
            Line(out, "Ошибка чтения файла \"" + path + "\"");
        } else {
            for (const std::string& w : warnings)
                Line(out, w);
            TStaticAnalysis analysis(pipeline);
            std::fprintf(out, " <SMPB> %d\r\n", analysis.StepCount());
            const auto progress = [out](int step, const char* caption) {
                std::fprintf(out, " <PPB> %d %s\r\n", step, caption);
                std::fflush(out);
            };
            const auto stop = [&watch] { return watch.Requested(); };
            if (!analysis.Run(progress, stop)) {
                Line(out, "Расчёт прерван");
                code = ExitStopped;
            } else if (!analysis.WriteFiles(BaseOf(path))) {
                Line(out, "Ошибка записи файлов результатов");
            } else {
                std::fprintf(out, " <SMPB> %d\r\n", 0);
                Line(out, "Расчёт завершён");
                code = ExitNormal;
            }
        }
    } catch (const ETesvikModel& e) {
        Line(out, std::string("Ошибка: ") + e.what());
    } catch (const std::exception& e) {
        Line(out, std::string("Ошибка в исходных данных: ") + e.what());
    }
    CurrentPipeline = saved;
    return code;
}
