#include "TesvikMain.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "StaticResults.h"
#include "TextError.h"

namespace {
constexpr int ExitNormal = 1000;
constexpr int ExitStopped = 999;
constexpr int ExitFailed = 2;

// Watches standard input for the four bytes "exit".
class CExitWatch {
public:
    explicit CExitWatch(std::FILE* in)
    {
        if (in == nullptr)
            return;
        std::thread([this, in] {
            const char word[] = "exit";
            std::size_t matched = 0;
            for (int c; (c = std::fgetc(in)) != EOF;) {
                matched = c == word[matched] ? matched + 1 : (c == 'e' ? 1 : 0);
                if (matched == 4) {
                    Requested = true;
                    return;
                }
            }
        }).detach();
    }
    // The thread may outlive main's frame; the flag lives as long as the process.
    static inline std::atomic<bool> Requested{false};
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
            const auto stop = [] { return CExitWatch::Requested.load(); };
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
