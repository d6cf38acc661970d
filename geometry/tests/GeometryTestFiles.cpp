/*
 * Gives the geometry tests scratch storage: an anonymous temporary stream that can be read back as
 * bytes, and a uniquely named folder that goes away with its contents. A test lets the code under
 * test write into one of them and then compares what arrived.
 */
#include "GeometryTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TTempStream::TTempStream() : m_File(std::tmpfile()) {}

TTempStream::TTempStream(const std::vector<std::uint8_t>& bytes) : m_File(std::tmpfile())
{
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), m_File);
    Rewind();
}

TTempStream::~TTempStream()
{
    if (m_File)
        std::fclose(m_File);
}

void TTempStream::Rewind() const
{
    // C requires a flush or a seek between writing and reading one stream; the flush also brings
    // buffered bytes into the file.
    std::fflush(m_File);
    std::fseek(m_File, 0, SEEK_SET);
}

std::vector<std::uint8_t> TTempStream::Bytes() const
{
    Rewind();
    std::vector<std::uint8_t> bytes;
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(m_File)) != EOF)
        bytes.push_back(std::uint8_t(c));
    Rewind();
    return bytes;
}

long TTempStream::Position() const
{
    return std::ftell(m_File);
}

TTempFolder::TTempFolder()
{
    char pattern[] = "/tmp/kestrune-geometry-XXXXXX";
    if (::mkdtemp(pattern))
        m_Path = pattern;
}

TTempFolder::~TTempFolder()
{
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}

void TTempFolder::Write(const std::string& name, const std::string& text) const
{
    std::ofstream(File(name), std::ios::binary) << text;
}

std::string TTempFolder::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
