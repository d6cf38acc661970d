/*
 * Runs one calculation from a data file to result files, reporting to the caller through lines on
 * the output stream and the returned code. The pipeline is read first, then analysed, and files
 * are written only after a run that was not stopped. A watch on the input stream supplies the stop
 * request.
 */
#include "TesvikMain.h"

#include <cstring>
#include <exception>
#include <string>

#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "SolverProtocol.h"
#include "StaticResults.h"
#include "TextError.h"

namespace {
// Where the system keeps only the low eight bits of an exit status, 1000 arrives as 232 and 999 as
// 231.
constexpr int ExitNormal = 1000;
constexpr int ExitStopped = 999;
constexpr int ExitFailed = 2;
} // namespace

int TesvikMain(int argc, char** argv, std::FILE* in, std::FILE* out)
{
    CExitWatch watch(in);
    if (argc < 2) {
        ProtocolLine(out, "Не задан dat-файл");
        return ExitFailed;
    }
    const std::string path = argv[1];
    TPipeline pipeline;
    TPipeline* saved = CurrentPipeline;
    // Points at a local object, so the saved pointer must be put back before returning.
    CurrentPipeline = &pipeline;
    // Stays in force for read errors, write errors and both handlers.
    int code = ExitFailed;
    try {
        ProtocolLine(out, "Чтение исходных данных");
        std::vector<std::string> warnings;
        if (!pipeline.ReadDatFile(path.c_str(), &warnings)) {
            ProtocolLine(out, "Ошибка чтения файла \"" + path + "\"");
        } else {
            for (const std::string& w : warnings)
                ProtocolLine(out, w);
            TStaticAnalysis analysis(pipeline);
            std::fprintf(out, " <SMPB> %d\r\n", analysis.StepCount());
            const auto progress = [out](int step, const char* caption) {
                std::fprintf(out, " <PPB> %d %s\r\n", step, caption);
                // Without the flush, a piped stream would hold progress back in its buffer.
                std::fflush(out);
            };
            const auto stop = [&watch] { return watch.Requested(); };
            // False counts as a stop, so model errors must arrive as exceptions.
            if (!analysis.Run(progress, stop)) {
                ProtocolLine(out, "Расчёт прерван");
                code = ExitStopped;
            } else if (!analysis.WriteFiles(DataFileBase(path))) {
                ProtocolLine(out, "Ошибка записи файлов результатов");
            } else {
                for (const std::string& note : analysis.Notes)
                    ProtocolLine(out, note);
                std::fprintf(out, " <SMPB> %d\r\n", 0);
                ProtocolLine(out, "Расчёт завершён");
                code = ExitNormal;
            }
        }
    } catch (const ETesvikModel& e) {
        ProtocolLine(out, std::string("Ошибка: ") + e.what());
    } catch (const std::exception& e) {
        ProtocolLine(out, std::string("Ошибка в исходных данных: ") + e.what());
    }
    CurrentPipeline = saved;
    return code;
}
