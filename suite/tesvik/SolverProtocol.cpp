/*
 * Carries the solver's exchange with its surroundings: it watches an input stream for a stop word,
 * writes protocol lines and puts result files in place. PublishResultFiles has a set written under
 * temporary names, seals it, and only then renames it over the previous one. CBinaryWriter sends
 * every value through Put, and its Close tells whether the data reached the file.
 */
#include "SolverProtocol.h"

#include <bit>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

#include "Cp1251.h"
#include "ResultSetSeal.h"

CExitWatch::CExitWatch(std::FILE* in) : m_Fd(in != nullptr ? fileno(in) : -1) {}

// Never blocks: it takes only the bytes already waiting. The match count survives between calls,
// so "ex" now and "it" later still count, and once the word is seen the answer stays true.
bool CExitWatch::Requested()
{
    while (!m_Requested && m_Fd >= 0) {
        pollfd p{m_Fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLIN | POLLHUP)) == 0)
            break;
        char c;
        // Reads the descriptor directly, because stdio buffering could take in bytes that poll
        // would then no longer report.
        if (::read(m_Fd, &c, 1) != 1) {
            m_Fd = -1; // end of input: nobody can ask any more
            break;
        }
        static const char Word[] = "exit";
        // A mismatching 'e' may begin the word anew, so "exexit" is recognised.
        m_Matched = c == Word[m_Matched] ? m_Matched + 1 : (c == 'e' ? 1 : 0);
        m_Requested = m_Matched == 4;
    }
    return m_Requested;
}

std::string DataFileBase(const std::string& path)
{
    // A dot counts only after the last separator: "run.1/model" stays whole, while
    // "run.1/model.dat" loses ".dat".
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

void ProtocolLine(std::FILE* out, const std::string& text)
{
    std::fprintf(out, "%s\r\n", text.c_str());
    // Without the flush a reader on a pipe would see lines only when the buffer fills.
    std::fflush(out);
}

bool RenameResultFile(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(Cp1251ToUtf8(from.c_str()), Cp1251ToUtf8(to.c_str()), error);
    return !error;
}

void RemoveFileQuietly(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(Cp1251ToUtf8(path.c_str()), error);
}

void RemoveResultFiles(const std::string& base, std::span<const char* const> extensions)
{
    for (const char* extension : extensions)
        RemoveFileQuietly(base + extension);
}

bool PublishResultFiles(const std::string& base, std::span<const char* const> extensions,
                        const std::function<bool()>& writeTemporary)
{
    // An empty set has no first extension to name the seal after.
    if (extensions.empty())
        return writeTemporary();
    const std::string seal = ResultSetSealPath(base, extensions.front());
    // Until the temporary seal is complete the previous set stays whole.
    if (!writeTemporary() || !WriteResultSetSeal(seal + ".tmp", base, extensions, ".tmp")) {
        RemoveFileQuietly(seal + ".tmp");
        for (const char* extension : extensions)
            RemoveFileQuietly(base + extension + ".tmp");
        return false;
    }
    bool ok = true;
    // The first extension's file goes after the others and the seal last; after one failure no
    // further rename is tried.
    for (const char* extension : extensions.subspan(1))
        ok = ok && RenameResultFile(base + extension + ".tmp", base + extension);
    ok = ok && RenameResultFile(base + extensions.front() + ".tmp", base + extensions.front());
    ok = ok && RenameResultFile(seal + ".tmp", seal);
    // A rename that failed is finished, or the temporaries cleared, by the
    // program when it settles the set (SettleResultSet).
    return ok;
}

CBinaryWriter::CBinaryWriter(const std::string& path) : m_File(std::fopen(Cp1251ToUtf8(path.c_str()).c_str(), "wb")) {}

CBinaryWriter::~CBinaryWriter()
{
    if (m_File != nullptr)
        std::fclose(m_File);
}

void CBinaryWriter::Int(std::int32_t v)
{
    Put(std::bit_cast<std::uint32_t>(v));
}

void CBinaryWriter::Float(float v)
{
    Put(std::bit_cast<std::uint32_t>(v));
}

void CBinaryWriter::Floats(const std::vector<float>& values)
{
    for (float v : values)
        Float(v);
}

bool CBinaryWriter::Close()
{
    // Both checks are needed: ferror keeps earlier write failures, while fclose flushes the rest
    // and can itself fail. Clearing the pointer stops the destructor from closing again.
    const bool ok = m_File != nullptr && std::ferror(m_File) == 0;
    const bool closed = m_File != nullptr && std::fclose(m_File) == 0;
    m_File = nullptr;
    return ok && closed;
}

// Little-endian whatever the host.
void CBinaryWriter::Put(std::uint32_t v)
{
    // 0x01020304 goes out as 04 03 02 01.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, m_File);
}
