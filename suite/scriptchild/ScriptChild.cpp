// A child for the runner's tests: each argument is one step of its script.
//   out:TEXT   writes TEXT (escapes \n \r \\) at once, unbuffered
//   flood:N    writes N lines "line <i>"
//   hang       reads its input until the 4 bytes "exit" arrive, then goes on
//   crash      ends by SIGABRT
//   kill:N     ends by the signal N, as a kill from outside would
//   exit:N     ends with the status N
//   closein    closes its standard input
// Without exit: the status 232 (a normal end).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
void WriteAll(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (put <= 0)
            _exit(3);
        done += static_cast<std::size_t>(put);
    }
}

std::string Unescape(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\\' && c[1] != '\0') {
            ++c;
            out += *c == 'n' ? '\n' : *c == 'r' ? '\r' : *c;
        } else {
            out += *c;
        }
    }
    return out;
}

void WaitForExit()
{
    std::string seen;
    char c;
    while (seen.find("exit") == std::string::npos) {
        if (read(STDIN_FILENO, &c, 1) != 1)
            _exit(4);
        seen += c;
    }
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* step = argv[i];
        if (std::strncmp(step, "out:", 4) == 0) {
            WriteAll(Unescape(step + 4));
        } else if (std::strncmp(step, "flood:", 6) == 0) {
            const long count = std::strtol(step + 6, nullptr, 10);
            std::string block;
            for (long n = 0; n < count; ++n) {
                block += "line " + std::to_string(n) + "\r\n";
                if (block.size() > 60000) {
                    WriteAll(block);
                    block.clear();
                }
            }
            WriteAll(block);
        } else if (std::strcmp(step, "hang") == 0) {
            WaitForExit();
        } else if (std::strcmp(step, "crash") == 0) {
            std::signal(SIGABRT, SIG_DFL);
            std::abort();
        } else if (std::strncmp(step, "kill:", 5) == 0) {
            const int signal = std::atoi(step + 5);
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        } else if (std::strncmp(step, "exit:", 5) == 0) {
            _exit(std::atoi(step + 5));
        } else if (std::strcmp(step, "closein") == 0) {
            close(STDIN_FILENO);
        }
    }
    return 232;
}
