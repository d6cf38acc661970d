/*
 * Imports model files into a new project and reports through one list of messages. LurkamImport
 * checks the arguments, lets ImportModelFiles fill a local pipeline, then processes and saves it;
 * the project is written only after the whole import has succeeded. Each way out of LurkamImport
 * passes through Finish, which prints the messages, writes the message file and settles the exit
 * code.
 */
#include "LurkamImport.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Cp1251.h"
#include "DatFile.h"
#include "DxfDrawing.h"
#include "PcfModel.h"
#include "Pipeline.h"
#include "TextError.h"

namespace {

// Applies when "-eps" is absent. For PCF it is in millimetres, since the reader has converted the
// points by then.
constexpr double DefaultTolerance = 0.5;

// The messages in the program's encoding, one a line; an empty file when
// there are none (the program then shows nothing).
bool WriteMessages(const std::string& path, const std::vector<std::string>& messages)
{
    // Without "-msgname" there is nothing to write, and that counts as success.
    if (path.empty())
        return true;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    for (const std::string& line : messages)
        std::fprintf(file, "%s\n", line.c_str());
    const bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

bool ParseTolerance(const std::string& text, double& value)
{
    // The whole text must be one finite number, so "0.5mm", "inf" and "-1" are refused. Zero is
    // allowed: BuildPcfPipeline then joins only points with identical coordinates.
    if (text.empty()) {
        value = DefaultTolerance;
        return true;
    }
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && next == text.data() + text.size() && std::isfinite(value) && value >= 0.0;
}

int Finish(const TLurkamArguments& args, std::vector<std::string>& messages, int code)
{
    // The messages are kept in code page 1251, as the message file wants them, and turned into
    // UTF-8 only for stderr. A message file that cannot be written turns any code into
    // LurkamFailed, even when the project has been saved.
    for (const std::string& line : messages)
        std::fprintf(stderr, "Lurkam: %s\n", Cp1251ToUtf8(line).c_str());
    if (!WriteMessages(args.Messages, messages)) {
        std::fprintf(stderr, "Lurkam: cannot write %s\n", args.Messages.c_str());
        return LurkamFailed;
    }
    return code;
}

} // namespace

int ImportModelFiles(const std::string& kind, const std::vector<std::string>& files, double tolerance,
                     TPipeline& pipeline, std::vector<std::string>& messages)
{
    // The kind is compared exactly: "PCF" in capitals ends as LurkamNotBuilt.
    if (kind == "dat") {
        if (files.size() != 1) {
            messages.push_back("Импорт DAT-файла принимает один файл");
            return LurkamFailed;
        }
        // The reader stops at its first unknown key and answers an empty
        // model for any text that starts with one.
        if (!IsDatFile(Utf8ToCp1251(files[0]).c_str())) {
            messages.push_back("Файл " + Utf8ToCp1251(files[0]) + " не является файлом данных: первая строка не DATA");
            return LurkamFailed;
        }
        if (!pipeline.ReadDatFile(Utf8ToCp1251(files[0]).c_str(), &messages)) {
            messages.push_back("Ошибка при чтении файла " + Utf8ToCp1251(files[0]));
            return LurkamFailed;
        }
        return LurkamImported;
    }
    if (kind != "pcf") {
        messages.push_back("Импорт файлов вида \"" + Utf8ToCp1251(kind) + "\" не выполняется");
        return LurkamNotBuilt;
    }
    // One TPcfFile gathers the whole group, as ReadPcfFile appends to it. The graph is built once
    // over all of it, so a pipe ending in one file connects to a piece starting at the same point
    // in another. The first file that fails ends the import.
    TPcfFile pcf;
    for (const std::string& path : files) {
        std::string error;
        if (!ReadPcfFile(path, pcf, error)) {
            messages.push_back(error);
            return LurkamFailed;
        }
    }
    std::string error;
    // The notes reach the messages only when the pipeline was built; after a failure the error
    // stands there without them.
    std::vector<std::string> notes = pcf.Notes;
    if (!BuildPcfPipeline(pcf, tolerance, pipeline, notes, error)) {
        messages.push_back(error);
        return LurkamFailed;
    }
    messages.insert(messages.end(), notes.begin(), notes.end());
    return LurkamImported;
}

int LurkamImport(const TLurkamArguments& args)
{
    std::vector<std::string> messages;
    double tolerance = 0.0;
    if (args.Project.empty() || args.Files.empty()) {
        messages.push_back("-mode import -file KIND [-eps E] -kepname PROJECT -msgname MESSAGES "
                           "[-cfiles N] -filename FILE ...");
        return Finish(args, messages, LurkamFailed);
    }
    if (!ParseTolerance(args.Eps, tolerance)) {
        messages.push_back("Неверный допуск -eps " + Utf8ToCp1251(args.Eps));
        return Finish(args, messages, LurkamFailed);
    }
    // A group names its count, and then every file of it.
    if (!args.FileCount.empty() && args.FileCount != std::to_string(args.Files.size())) {
        // The count is compared as text: three files need "3", and "03" is refused.
        messages.push_back("Число файлов -cfiles " + Utf8ToCp1251(args.FileCount) + " не совпадает с их списком");
        return Finish(args, messages, LurkamFailed);
    }
    if (args.FileCount.empty() && args.Files.size() != 1) {
        messages.push_back("Несколько файлов импортируются только с -cfiles");
        return Finish(args, messages, LurkamFailed);
    }
    TPipeline pipeline;
    try {
        const int code = ImportModelFiles(args.Format, args.Files, tolerance, pipeline, messages);
        // ImportModelFiles has already put its reason into the messages, so the code is passed on
        // as it is.
        if (code != LurkamImported)
            return Finish(args, messages, code);
        pipeline.ProcessRuns(nullptr);
        if (!pipeline.SaveToFile(Utf8ToCp1251(args.Project).c_str(), ProgramRelease)) {
            messages.push_back("Ошибка при записи файла " + Utf8ToCp1251(args.Project));
            return Finish(args, messages, LurkamFailed);
        }
    } catch (const CTextError& error) {
        messages.push_back(error.Text());
        return Finish(args, messages, LurkamFailed);
    }
    return Finish(args, messages, LurkamImported);
}
