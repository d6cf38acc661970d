// A sibling program for the launcher tests, built as "Pellick" and as
// "Dorvik": it appends its arguments to KESTRUNE_FAKE_LOG, writes
// KESTRUNE_FAKE_TEXT into the file its first argument names, creates the
// files listed in KESTRUNE_FAKE_TOUCH (separated by '|') and exits with
// KESTRUNE_FAKE_EXIT.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (const char* log = std::getenv("KESTRUNE_FAKE_LOG")) {
        if (std::FILE* file = std::fopen(log, "a")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(file, "%s%s", i > 1 ? " " : "", argv[i]);
            std::fprintf(file, "\n");
            std::fclose(file);
        }
    }
    if (const char* text = std::getenv("KESTRUNE_FAKE_TEXT"); text != nullptr && argc > 1) {
        if (std::FILE* file = std::fopen(argv[1], "w")) {
            std::fputs(text, file);
            std::fclose(file);
        }
    }
    if (const char* touch = std::getenv("KESTRUNE_FAKE_TOUCH")) {
        std::string list = touch;
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = list.find('|', start);
            if (end == std::string::npos)
                end = list.size();
            if (std::FILE* file = std::fopen(list.substr(start, end - start).c_str(), "w"))
                std::fclose(file);
            start = end + 1;
        }
    }
    const char* code = std::getenv("KESTRUNE_FAKE_EXIT");
    return code != nullptr ? std::atoi(code) : 0;
}
