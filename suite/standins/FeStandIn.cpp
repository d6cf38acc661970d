// A stand-in of one program of the suite's FE chain (Bramdel, Gorrick,
// Juniver, Fennick, Hollin, Zarmont): it speaks the run protocol, checks the
// files the program is handed, and writes the files the next step reads; it
// computes nothing. The argument forms:
//   Bramdel "stem" "data file" feature
//   Gorrick -prjname "stem" -datname "file" -feature n -method key
//   Juniver "stem" "table 5 file" feature
//   Fennick -prjname "stem" -datname "method file" -feature n -method key -method_cms key
//   Hollin  -prjname "stem" -datname "model file" -feature n
//   Zarmont -datname "model file" [-form f] -prjname "stem" -feature n -mtxformat key [solver keys]
// It ends with 1000 (status 232), with 999 (231) when "exit" arrives on its
// input, and with a small code of its own when a file is missing or bad.
// For the tests, the environment may ask for more:
//   KESTRUNE_STANDIN_FAIL  "Name=code" or "Name:text=code" entries split by
//                          ';': end with that code (text: only when the stem
//                          contains it)
//   KESTRUNE_STANDIN_WAIT  a name: that program waits for "exit"
//   KESTRUNE_STANDIN_LOG   a file: every start appends its arguments, split by '|'
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef KESTRUNE_SOLVER_NAME
#define KESTRUNE_SOLVER_NAME "solver"
#endif

namespace {
const std::string Name = KESTRUNE_SOLVER_NAME;
constexpr std::int32_t Release = 202505;

int StatusOf(unsigned code)
{
    switch (code) {
    case 1000:
        return 232;
    case 999:
        return 231;
    case 888:
        return 120;
    default:
        return static_cast<int>(code & 0xFFu);
    }
}

// Reads what has come in on the input; waits up to timeoutMs for it.
bool ExitRequested(std::string& seen, int timeoutMs)
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (poll(&in, 1, timeoutMs) > 0 && (in.revents & POLLIN) != 0) {
        char buffer[64];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find("exit") != std::string::npos)
            return true;
    }
    return seen.find("exit") != std::string::npos;
}

std::string Option(const std::vector<std::string>& args, const char* key)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == key)
            return args[i + 1];
    return {};
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(text.data(), 1, text.size(), file);
    return std::fclose(file) == 0;
}

// The results of a step: the release number, then the feature.
bool WriteResults(const std::string& path, int feature)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // The load-step index: release, no header values, the feature and a
    // spare word, one result set of one step (number 1 at t = 1).
    const float t = 1.0f;
    std::int32_t tWord = 0;
    std::memcpy(&tWord, &t, sizeof t);
    const std::int32_t words[8] = {Release, 0, feature, 0, 1, 1, 1, tWord};
    std::fwrite(words, sizeof words, 1, file);
    return std::fclose(file) == 0;
}

// Element count of a table file: the sum of NEL, the third number of the
// line under each table 2 head and its rule.
int CountTableElements(const std::string& text)
{
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find("*   NMAT  NNP   NEL", at)) != std::string::npos) {
        const std::size_t rule = text.find('\n', at);
        const std::size_t data = rule == std::string::npos ? rule : text.find('\n', rule + 1);
        if (data == std::string::npos)
            break;
        int nmat = 0, nnp = 0, nel = 0;
        if (std::sscanf(text.c_str() + data + 1, "%d %d %d", &nmat, &nnp, &nel) == 3)
            count += nel;
        at = data;
    }
    return count;
}

// Element count of a text model file: the sum of the element counts its
// EBLOCK,size,count lines give.
int CountElements(const std::string& text)
{
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find("\nEBLOCK,", at)) != std::string::npos) {
        int size = 0, present = 0;
        if (std::sscanf(text.c_str() + at + 8, "%d,%d", &size, &present) == 2)
            count += present;
        at += 8;
    }
    return count;
}

// Node count of a text model file: the present counts of its NBLOCK lines.
int CountNodes(const std::string& text)
{
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find("\nNBLOCK,", at)) != std::string::npos) {
        int size = 0, present = 0;
        if (std::sscanf(text.c_str() + at + 8, "%d,%d", &size, &present) == 2)
            count += present;
        at += 8;
    }
    return count;
}

// One 28-byte record per element: a word, the temperature, 20 bytes.
bool WriteElementTemperatures(const std::string& path, int count)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    for (int i = 0; i < count; ++i) {
        unsigned char record[28] = {};
        const std::int32_t number = i + 1;
        const float temperature = 100.0f + static_cast<float>(i);
        std::memcpy(record, &number, 4);
        std::memcpy(record + 4, &temperature, 4);
        std::fwrite(record, sizeof record, 1, file);
    }
    return std::fclose(file) == 0;
}

// The code the tests ask this program to end with; 0 for none.
unsigned RequestedCode(const std::string& stem)
{
    const char* entries = std::getenv("KESTRUNE_STANDIN_FAIL");
    if (entries == nullptr)
        return 0;
    const std::string all = entries;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(';', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string entry = all.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        std::string who = entry.substr(0, equals);
        std::string text;
        const std::size_t colon = who.find(':');
        if (colon != std::string::npos) {
            text = who.substr(colon + 1);
            who.resize(colon);
        }
        if (who == Name && (text.empty() || stem.find(text) != std::string::npos))
            return static_cast<unsigned>(std::strtoul(entry.c_str() + equals + 1, nullptr, 10));
    }
    return 0;
}

void LogStart(const std::vector<std::string>& args)
{
    const char* path = std::getenv("KESTRUNE_STANDIN_LOG");
    if (path == nullptr)
        return;
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr)
        return;
    std::string line = Name;
    for (std::size_t i = 1; i < args.size(); ++i)
        line += "|" + args[i];
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

int Fail(int status, const std::string& text)
{
    std::printf("%s: %s\r\n", Name.c_str(), text.c_str());
    return status;
}

// The program's own check and output; 0 when it has done its work.
int Work(const std::vector<std::string>& args, const std::string& stem, int feature)
{
    std::string text;
    if (Name == "Bramdel") {
        if (!ReadFile(args[2], text) || text.rfind("* \n", 0) != 0 || text.find("*  NPR  KY1") == std::string::npos)
            return Fail(1, "нет файла данных \"" + args[2] + "\"");
        return WriteText(stem + "_001.newdat", "ELEMENTS, " + std::to_string(CountTableElements(text)) + "\n") ? 0
                                                                                                           : 5;
    }
    if (Name == "Gorrick") {
        const std::string input = Option(args, "-datname");
        if (!Exists(input) || !Exists(stem + "_001.newdat"))
            return Fail(2, "нет исходных данных");
        std::printf("Метод %s, PETSc: %s\r\n", Option(args, "-method").c_str(),
                    Exists(stem + "_STAC.petscrc") ? "да" : "нет");
        // The runs that end with this program read its results.
        return WriteText(stem + "_displ.veltor", "0\n") && WriteResults(stem + "_res.001", feature) ? 0 : 5;
    }
    if (Name == "Juniver") {
        if (!Exists(args[2]) || !ReadFile(stem + "_001.newdat", text) || !Exists(stem + "_displ.veltor"))
            return Fail(2, "нет результатов решения");
        if (!WriteElementTemperatures(stem + "_displ.001", CountElements(text)))
            return 5;
        return WriteResults(stem + "_res.001", feature) ? 0 : 5;
    }
    if (Name == "Fennick") {
        if (!ReadFile(Option(args, "-datname"), text) || text.find("ТАБЛИЦА 6") == std::string::npos)
            return Fail(2, "нет таблиц метода");
        std::printf("Метод %s, CMS %s\r\n", Option(args, "-method").c_str(), Option(args, "-method_cms").c_str());
        return WriteResults(stem + "_res.001", feature) ? 0 : 5;
    }
    // Hollin and Zarmont read the text model file.
    if (!ReadFile(Option(args, "-datname"), text) || text.rfind("PROBLEM, ", 0) != 0)
        return Fail(1, "нет текстовой модели");
    const std::size_t line = text.find('\n');
    const std::string problem = text.substr(9, line == std::string::npos ? std::string::npos : line - 9);
    std::printf("Задача %s\r\n", problem.c_str());
    const std::size_t strain = text.find("INITSTRAIN, \"");
    if (strain != std::string::npos) {
        const std::size_t from = strain + 13;
        const std::string strainPath = text.substr(from, text.find('"', from) - from);
        if (!Exists(strainPath))
            return Fail(3, "нет файла начальных деформаций");
    }
    if (Name == "Zarmont") {
        if (problem == "PLASTIC" && !WriteText(stem + "_pstrain.001", "0\n"))
            return 5;
        // Records for every element or every node, whichever are more, so
        // that a reader of either kind finds its own.
        if (!WriteText(stem + "_STRARM.001", "0\n") ||
            !WriteElementTemperatures(stem + "_displ.001", std::max(CountElements(text), CountNodes(text))))
            return 5;
    }
    return WriteResults(stem + "_res.001", feature) ? 0 : 5;
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::vector<std::string> args(argv, argv + argc);
    LogStart(args);
    const bool positional = Name == "Bramdel" || Name == "Juniver";
    if (positional ? args.size() < 4 : Option(args, "-prjname").empty())
        return Fail(1, "неверная командная строка");
    const std::string stem = positional ? args[1] : Option(args, "-prjname");
    const int feature = std::atoi(positional ? args[3].c_str() : Option(args, "-feature").c_str());
    std::printf("%s %d\r\n <SMPB> 2\r\n", Name.c_str(), feature);

    std::string seen;
    const char* waitFor = std::getenv("KESTRUNE_STANDIN_WAIT");
    if (waitFor != nullptr && Name == waitFor) {
        // Waits for the request to stop; the limit only keeps a lost test
        // from hanging for ever.
        for (int i = 0; i < 300 && !ExitRequested(seen, 100); ++i) {
        }
    }
    if (ExitRequested(seen, 0))
        return Fail(StatusOf(999), "Расчет прерван");
    std::printf(" <PPB> 1 Проверка данных\r\n");
    if (const unsigned code = RequestedCode(stem))
        return Fail(StatusOf(code), "Ошибка " + std::to_string(code));
    if (const int status = Work(args, stem, feature))
        return status;
    std::printf(" <PPB> 2 Запись результатов\r\n <SMPB> 0\r\n");
    return StatusOf(1000);
}
