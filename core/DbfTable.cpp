/*
 * Reads, edits and writes dBase tables in two modes. In memory mode LoadAll fills m_Records, the
 * record methods edit them and Save writes the whole file anew. In file mode one record at a time
 * passes through m_Buffer: for reading, Open, ReadHeader, then the navigation calls; for writing,
 * Open, AddField, WriteHeader, ResetRecordBuffer, then SetBufferFieldText and WriteRecordBuffer
 * per record, and Close at the end. Records are bare bytes cut up by the offsets in m_Fields, so
 * fields and record length must stay in step.
 */
#include "DbfTable.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"
#include "TextError.h"

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr unsigned char kDescriptorEnd = 0x0D;
constexpr unsigned char kFileEnd = 0x1A;

// Table names are held in CP1251, while the system calls get UTF-8.
std::string OsPath(const std::string& name) { return Cp1251ToUtf8(name); }

// The catalogues are edited in place, so a read-only table must not stay read-only.
void ClearReadOnly(const std::string& name)
{
    if (name.empty())
        return;
    const std::string path = OsPath(name);
    struct stat st {};
    // A missing file is no error here, and directories or devices keep their rights.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const mode_t wanted = st.st_mode | S_IRUSR | S_IWUSR;
    // st_mode also carries the file type; the mask leaves just the permission bits for chmod.
    if (wanted != st.st_mode)
        ::chmod(path.c_str(), wanted & 07777);
}

// Reads exactly the given size or fails: short reads are continued, and an end of file before the
// last byte counts as failure. pread leaves the file position alone, so the order of reads does
// not matter.
bool ReadAt(int fd, void* destination, std::size_t size, std::uint64_t offset)
{
    auto* out = static_cast<char*>(destination);
    while (size > 0) {
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Writes at the current file position and moves it on, which is how header, records and end byte
// come to stand one after another. A short write is continued from where it stopped.
bool WriteAll(int fd, const void* source, std::size_t size)
{
    const auto* in = static_cast<const char*>(source);
    while (size > 0) {
        const ssize_t put = ::write(fd, in, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        in += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Built byte by byte, low byte first, so the result does not depend on the machine's byte order:
// 61 00 (hex) is 97.
std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Each member is taken from its fixed place in the 32 bytes instead of copying the struct whole,
// so padding in TDbfHeader cannot shift anything. EncodeHeader must mirror these positions.
void DecodeHeader(const unsigned char* p, TDbfHeader& header)
{
    header.version = p[0];
    std::memcpy(header.date, p + 1, 3);
    header.recordCount = Get32(p + 4);
    header.headerLength = Get16(p + 8);
    header.recordLength = Get16(p + 10);
    std::memcpy(header.reserved, p + 12, 20);
}

void EncodeHeader(const TDbfHeader& header, unsigned char* p)
{
    p[0] = header.version;
    std::memcpy(p + 1, header.date, 3);
    Put32(p + 4, header.recordCount);
    Put16(p + 8, header.headerLength);
    Put16(p + 10, header.recordLength);
    std::memcpy(p + 12, header.reserved, 20);
}

// Bytes 12 to 15, where EncodeField puts the offset, are passed over: ReadLayout works the offsets
// out from the lengths.
void DecodeField(const unsigned char* p, TDbfField& field)
{
    std::memcpy(field.name, p, 11);
    field.type = static_cast<char>(p[11]);
    field.length = p[16];
    field.decimals = p[17];
    std::memcpy(field.reserved, p + 18, 14);
}

void EncodeField(const TDbfField& field, unsigned char* p)
{
    std::memcpy(p, field.name, 11);
    p[11] = static_cast<unsigned char>(field.type);
    Put32(p + 12, field.offset);
    p[16] = field.length;
    p[17] = field.decimals;
    std::memcpy(p + 18, field.reserved, 14);
}

// Header, descriptors, the end byte and zeros up to the header length.
std::vector<unsigned char> EncodeLayout(const TDbfHeader& header, const std::vector<TDbfField>& fields)
{
    // A header read from a file may be longer than its fields need; the zeros keep the records
    // starting at headerLength. The other bound guarantees room for the descriptors and the end
    // byte: two fields need 32 + 64 + 1 = 97 bytes.
    std::vector<unsigned char> image(std::max<std::size_t>(header.headerLength, kHeaderSize + kDescriptorSize * fields.size() + 1), 0);
    EncodeHeader(header, image.data());
    for (std::size_t i = 0; i < fields.size(); ++i)
        EncodeField(fields[i], image.data() + kHeaderSize + kDescriptorSize * i);
    image[kHeaderSize + kDescriptorSize * fields.size()] = kDescriptorEnd;
    return image;
}

std::string Number(std::uint64_t value) { return std::to_string(value); }

// Reads and checks the layout against the file before anything of it is used.
// Returns an empty text on success, otherwise why the file is refused.
std::string ReadLayout(int fd, TDbfHeader& header, std::vector<TDbfField>& fields)
{
    // The checks build on each other: sizes are proved against the file before anything is
    // allocated or read by them. The outputs may be half filled on refusal, so callers pass locals
    // and take them over only on success.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return "ошибка чтения файла";
    const std::uint64_t fileSize = static_cast<std::uint64_t>(st.st_size);

    unsigned char head[kHeaderSize];
    if (fileSize < kHeaderSize || !ReadAt(fd, head, kHeaderSize, 0))
        return "заголовок короче 32 байт";
    DecodeHeader(head, header);

    // Also keeps the subtraction below from wrapping round.
    if (header.headerLength < kHeaderSize + 1)
        return "длина заголовка " + Number(header.headerLength) + " меньше 33 байт";
    // Rounds down, so spare bytes after the descriptors are allowed. A length of 97 gives 2
    // fields; 96 gives 2 as well but fails the end byte test, as 97 are needed.
    const std::size_t count = (header.headerLength - kHeaderSize) / kDescriptorSize;
    if (count > static_cast<std::size_t>(CDbfTable::kMaxFields))
        return "больше 128 полей (" + Number(count) + ")";
    // The end byte belongs to the header; otherwise it would be a record's first byte.
    if (kHeaderSize + kDescriptorSize * count + 1 > header.headerLength)
        return "длина заголовка " + Number(header.headerLength) + " не оставляет места байту 0x0D";
    if (header.headerLength > fileSize)
        return "длина заголовка " + Number(header.headerLength) + " больше файла";

    // One byte more than the descriptors, so that the end byte is read along with them.
    std::vector<unsigned char> descriptors(kDescriptorSize * count + 1);
    if (!ReadAt(fd, descriptors.data(), descriptors.size(), kHeaderSize))
        return "описания полей не прочитаны";
    if (descriptors.back() != kDescriptorEnd)
        return "нет байта 0x0D после описаний полей";

    fields.assign(count, TDbfField{});
    // Byte 0 of a dBase record is the deletion mark, so the first field starts at 1. Fields of 10
    // and 5 bytes get the offsets 1 and 11 and need a record length of 16.
    std::uint32_t offset = 1;
    for (std::size_t i = 0; i < count; ++i) {
        DecodeField(descriptors.data() + kDescriptorSize * i, fields[i]);
        fields[i].offset = offset;
        offset += fields[i].length;
    }
    // With this equality each field lies inside the record. At most 128 fields of 255 bytes add up
    // to 32641, so the sum cannot overflow.
    if (offset != header.recordLength)
        return "длина записи " + Number(header.recordLength) + " не равна сумме длин полей + 1 (" + Number(offset) + ")";

    // Calculated in 64 bits, since a 32-bit count times a 16-bit length can exceed 32 bits. A
    // header of 97 and 3 records of 16 need 145 bytes; a longer file is accepted, which leaves
    // room for the end byte.
    const std::uint64_t needed = header.headerLength + std::uint64_t{header.recordCount} * header.recordLength;
    if (needed > fileSize)
        return Number(header.recordCount) + " записей по " + Number(header.recordLength) +
               " байт не помещаются в файл длиной " + Number(fileSize);
    return {};
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Decimal conversion of the C library's kind without its locale: leading blanks
// skipped, an optional sign, 0 when no number stands there.
double ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // from_chars takes a minus but no plus, so the plus is skipped by hand. Without the inner test
    // "+-5" would then pass as -5.
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && text[i] == '-')
            return 0.0;
    }
    double value = 0.0;
    // Stops at the first character that does not fit, so "12abc" gives 12. Values out of range,
    // infinities and NaN all end as 0.
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

// The shortest text that reads back as the same double, laid out as %G would:
// fixed for exponents -4 to 16, otherwise with an exponent.
std::string FormatShortest(double value)
{
    // The scientific form comes first because it reveals the decimal exponent, which decides the
    // layout.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (result.ec != std::errc())
        return "0";
    std::string text(buffer, result.ptr);
    const std::size_t mark = text.find('e');
    int exponent = 0;
    if (mark != std::string::npos) {
        // The exponent is written with a sign, as in "1.5e+03", and from_chars would refuse the
        // plus.
        const char* from = text.data() + mark + 1;
        if (*from == '+')
            ++from;
        std::from_chars(from, text.data() + text.size(), exponent);
    }
    // 1500 has exponent 3 and comes out as "1500"; 1e20 stays scientific and becomes "1E+20".
    if (exponent >= -4 && exponent < 17) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (result.ec == std::errc())
            return std::string(buffer, result.ptr);
    }
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string FormatFixed(double value, int decimals)
{
    // Room for the longest case: 309 digits before the point, 255 decimals, a sign and the point.
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

char FoldCase(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDF)  // CP1251 А..Я
        return static_cast<char>(u + 32);
    if (u == 0xA8)  // Ё
        return static_cast<char>(0xB8);
    return c;
}

}  // namespace

// A name read from a file may fill all 11 bytes without a closing zero, so the length has to be
// bounded.
std::string TDbfField::Name() const { return std::string(name, strnlen(name, sizeof name)); }

CDbfTable::CDbfTable(bool inMemory) : m_InMemory(inMemory) {}

CDbfTable::CDbfTable(const std::string& fileName, bool inMemory) : m_FileName(fileName), m_InMemory(inMemory) {}

// Close completes a file still being written. Records in memory are dropped unless Save was called
// before.
CDbfTable::~CDbfTable()
{
    Close();
    FreeRecords();
}

void CDbfTable::SetFileName(const std::string& fileName)
{
    // Must come before the name changes, because Close still uses m_FileName for the old file.
    if (m_Handle >= 0)
        Close();
    FreeRecords();
    m_FileName = fileName;
}

// Drops the records and both positions but keeps m_Fields and the lengths, so the table can be
// filled again with the same layout.
void CDbfTable::FreeRecords()
{
    m_Records.clear();
    m_Buffer.reset();
    m_BufferLength = 0;
    m_Header.recordCount = 0;
    m_Current = 0;
    m_NextRecord = 0;
}

// The constant false lets a caller record the reason and leave in one return statement.
bool CDbfTable::Refuse(const std::string& why)
{
    m_ErrorText = "Таблица dBase " + m_FileName + " не прочитана: " + why;
    return false;
}

bool CDbfTable::Open(bool forWrite)
{
    if (m_Handle >= 0)
        Close();
    const std::string path = OsPath(m_FileName);
    if (forWrite) {
        // Has to precede the open, which would be refused on a write-protected file. Opening for
        // writing empties an existing file at once.
        ClearReadOnly(m_FileName);
        m_Handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } else {
        m_Handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    // 1 means an open file for writing; WriteHeader, WriteRecordBuffer and Close rely on it.
    m_OpenMode = (forWrite && m_Handle >= 0) ? 1 : 0;
    m_HeaderWritten = false;
    m_RecordsWritten = 0;
    return m_Handle >= 0;
}

bool CDbfTable::ReadHeader()
{
    if (m_Handle < 0)
        return Refuse("файл не открыт");
    // Read into locals, so a refused file leaves the present header and fields as they were.
    TDbfHeader header;
    std::vector<TDbfField> fields;
    const std::string why = ReadLayout(m_Handle, header, fields);
    if (!why.empty())
        return Refuse(why);

    m_ErrorText.clear();
    m_Header = header;
    m_Fields = std::move(fields);
    m_Current = 0;
    // Lets Next fetch record 0 right after the header in file mode, without a call of First.
    m_NextRecord = 0;
    if (m_InMemory) {
        // Records held before do not match the new layout; LoadAll fills them.
        m_Records.clear();
        // Keeps the header's count equal to the now empty m_Records.
        m_Header.recordCount = 0;
    } else {
        ResetRecordBuffer();
    }
    return true;
}

bool CDbfTable::LoadAll()
{
    // Finishes a file still being written, so that its end byte and record count are in place
    // before it is read back.
    if (m_Handle >= 0)
        Close();
    const int fd = ::open(OsPath(m_FileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Refuse("не удалось открыть файл");

    TDbfHeader header;
    std::vector<TDbfField> fields;
    std::vector<TRecord> records;
    std::string why = ReadLayout(fd, header, fields);
    if (why.empty() && header.recordCount > static_cast<std::uint32_t>(kMaxRecords))
        why = "больше 1024 записей (" + Number(header.recordCount) + ")";
    if (why.empty()) {
        const std::size_t length = header.recordLength;
        std::vector<char> bytes;
        try {
            bytes.resize(length * header.recordCount);
            records.reserve(header.recordCount);
            // Each record gets its own zeroed array with one byte to spare, so a zero follows even
            // a last field that is filled to the brim.
            for (std::uint32_t i = 0; i < header.recordCount; ++i)
                records.emplace_back(new char[length + 1]());
        } catch (const std::bad_alloc&) {
            why = "Не удалось выделить память";
        }
        // With no records the size is 0 and ReadAt succeeds without touching the file.
        if (why.empty() && !ReadAt(fd, bytes.data(), bytes.size(), header.headerLength))
            why = "записи не прочитаны";
        for (std::size_t i = 0; why.empty() && i < records.size(); ++i)
            std::memcpy(records[i].get(), bytes.data() + i * length, length);
    }
    ::close(fd);
    if (!why.empty())
        return Refuse(why);

    // Nothing of the table has changed up to here, so a failed load keeps the old content. Success
    // switches the table to memory mode, whatever mode it was created in.
    m_ErrorText.clear();
    m_InMemory = true;
    m_Header = header;
    m_Fields = std::move(fields);
    m_Records = std::move(records);
    m_Current = 0;
    return true;
}

bool CDbfTable::WriteHeader()
{
    if (m_Handle < 0 || m_OpenMode != 1)
        return false;
    const std::vector<unsigned char> image = EncodeLayout(m_Header, m_Fields);
    // Leaves the file position just behind the header, where the first WriteRecordBuffer
    // continues. Writing the header again therefore starts the records over, and their count with
    // them.
    if (::lseek(m_Handle, 0, SEEK_SET) != 0 || !WriteAll(m_Handle, image.data(), image.size()))
        return false;
    m_HeaderWritten = true;
    m_RecordsWritten = 0;
    return true;
}

// Has to be called after the fields are set and before SetBufferFieldText, as it takes the record
// length of that moment. All bytes start as zero.
void CDbfTable::ResetRecordBuffer()
{
    m_BufferLength = m_Header.recordLength;
    m_Buffer.reset(new char[m_BufferLength + 1]());
}

bool CDbfTable::SetBufferFieldText(int field, const std::string& text)
{
    // The cast only takes back the const that FieldBytes adds; m_Buffer itself is writable.
    char* bytes = const_cast<char*>(FieldBytes(m_Buffer.get(), m_BufferLength, field));
    if (!bytes)
        return false;
    const std::size_t length = m_Fields[static_cast<std::size_t>(field)].length;
    // Clearing first pads a short text with zeros, which GetFieldText takes as its end: "AB" in a
    // field of 5 is stored as 41 42 00 00 00. A longer text is cut at the field's length.
    std::memset(bytes, 0, length);
    std::memcpy(bytes, text.c_str(), std::min(length, std::strlen(text.c_str())));
    return true;
}

bool CDbfTable::WriteRecordBuffer()
{
    // The lengths differ when a field was added after the buffer was made; such a record would
    // shift all that follow it.
    if (m_Handle < 0 || m_OpenMode != 1 || !m_Buffer || m_BufferLength != m_Header.recordLength)
        return false;
    if (!WriteAll(m_Handle, m_Buffer.get(), m_BufferLength))
        return false;
    // Counted only after a full write, as Close puts this number into the header. The buffer is
    // not cleared, so fields not set again carry over into the next record.
    ++m_RecordsWritten;
    return true;
}

void CDbfTable::Close()
{
    if (m_Handle >= 0) {
        if (m_OpenMode == 1) {
            // The position stands behind the last record, which is where the end byte belongs.
            WriteAll(m_Handle, &kFileEnd, 1);
            // The header promised a count before the records were written; keep it true.
            if (m_HeaderWritten && m_RecordsWritten != m_Header.recordCount) {
                unsigned char count[4];
                Put32(count, m_RecordsWritten);
                // Byte 4 is where EncodeHeader puts the count. If 10 records were promised and 7
                // written, the file then says 7, and the member follows only if the write
                // succeeded.
                if (::pwrite(m_Handle, count, sizeof count, 4) == static_cast<ssize_t>(sizeof count))
                    m_Header.recordCount = m_RecordsWritten;
            }
        }
        ::close(m_Handle);
    }
    m_Handle = -1;
    m_OpenMode = 0;
    m_HeaderWritten = false;
    // Runs even when no file was open, the destructor's call included.
    ClearReadOnly(m_FileName);
}

// Builds the complete file image before opening the file, because the open empties it; running out
// of memory while building thus leaves the old file intact.
bool CDbfTable::Save()
{
    if (!m_InMemory)
        return false;
    // The vector is the authority on the count; the header only repeats it.
    m_Header.recordCount = static_cast<std::uint32_t>(m_Records.size());
    std::vector<unsigned char> image = EncodeLayout(m_Header, m_Fields);
    const std::size_t length = m_Header.recordLength;
    image.reserve(image.size() + m_Records.size() * length + 1);
    for (const TRecord& record : m_Records)
        image.insert(image.end(), record.get(), record.get() + length);
    image.push_back(kFileEnd);

    ClearReadOnly(m_FileName);
    const int fd = ::open(OsPath(m_FileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_ErrorText = "Не удалось создать файл " + m_FileName;
        return false;
    }
    const bool written = WriteAll(fd, image.data(), image.size());
    // Some file systems report a failed write only on close, so its result counts as well.
    const bool closed = ::close(fd) == 0;
    ClearReadOnly(m_FileName);
    if (!written || !closed) {
        m_ErrorText = "Ошибка при записи в файл " + m_FileName;
        return false;
    }
    m_ErrorText.clear();
    return true;
}

bool CDbfTable::AddField(const std::string& name, char type, int length, int decimals)
{
    // Existing records were allocated with the old length and would be too short for a new field.
    if (m_InMemory && !m_Records.empty())
        return false;
    // Ten characters at most, so that the 11-byte name keeps a closing zero.
    if (m_Fields.size() >= static_cast<std::size_t>(kMaxFields) || name.empty() || name.size() > 10 ||
        name.find('\0') != std::string::npos || length < 1 || length > 255 || decimals < 0 || decimals > length)
        return false;
    TDbfField field;
    std::memcpy(field.name, name.data(), name.size());
    field.type = type;
    field.length = static_cast<std::uint8_t>(length);
    field.decimals = static_cast<std::uint8_t>(decimals);
    // Same rule as in ReadLayout: after a first field of 10 bytes the next one starts at 11, and
    // with 5 bytes of its own the record length becomes 16. The limits on fields and lengths keep
    // both header values within 16 bits.
    field.offset = m_Fields.empty() ? 1 : m_Fields.back().offset + m_Fields.back().length;
    m_Fields.push_back(field);
    m_Header.headerLength = static_cast<std::uint16_t>(kHeaderSize + kDescriptorSize * m_Fields.size() + 1);
    m_Header.recordLength = static_cast<std::uint16_t>(field.offset + field.length);
    return true;
}

// Sets the count that WriteHeader promises; Close corrects it if another number of records was
// written. In memory mode the count follows m_Records and cannot be set.
bool CDbfTable::SetRecordCount(std::uint32_t count)
{
    if (m_InMemory)
        return false;
    m_Header.recordCount = count;
    return true;
}

void CDbfTable::SetDate(std::uint8_t yearSince1900, std::uint8_t month, std::uint8_t day)
{
    // Kept in the header only; it reaches a file with the next WriteHeader or Save.
    m_Header.date[0] = yearSince1900;
    m_Header.date[1] = month;
    m_Header.date[2] = day;
}

std::uint32_t CDbfTable::GetRecordCount() const
{
    return m_InMemory ? static_cast<std::uint32_t>(m_Records.size()) : m_Header.recordCount;
}

// Fetches a record into the shared buffer, so the next read overwrites what an earlier returned
// pointer shows. The positions move only when the read succeeds.
char* CDbfTable::ReadFileRecord(int record)
{
    if (m_Handle < 0 || record < 0 || static_cast<std::uint32_t>(record) >= m_Header.recordCount)
        return nullptr;
    // A changed layout needs a buffer of the new length before the offset is worked out from it.
    if (!m_Buffer || m_BufferLength != m_Header.recordLength)
        ResetRecordBuffer();
    // With a header of 97 and records of 16 bytes, record 2 starts at 97 + 2 * 16 = 129.
    const std::uint64_t offset = m_Header.headerLength + std::uint64_t{static_cast<std::uint32_t>(record)} * m_BufferLength;
    if (!ReadAt(m_Handle, m_Buffer.get(), m_BufferLength, offset))
        return nullptr;
    m_Current = record;
    m_NextRecord = record + 1;
    return m_Buffer.get();
}

char* CDbfTable::First()
{
    if (!m_InMemory)
        return ReadFileRecord(0);
    return GoToRecord(0);
}

// File mode continues from m_NextRecord, which is 0 after ReadHeader; memory mode steps on from
// m_Current, so a walk there begins with First. Past the last record the answer is null and the
// position stays.
char* CDbfTable::Next()
{
    if (!m_InMemory)
        return ReadFileRecord(m_NextRecord);
    return GoToRecord(m_Current + 1);
}

char* CDbfTable::Prev()
{
    if (m_InMemory || m_Current <= 0)
        return nullptr;
    // Also sets m_NextRecord to the record just left: from 3, Prev reads 2 and Next then returns
    // to 3.
    return ReadFileRecord(m_Current - 1);
}

char* CDbfTable::Last()
{
    // Record numbers are int, so a larger count could not be addressed by the cast below.
    if (m_InMemory || m_Header.recordCount == 0 || m_Header.recordCount > 0x7FFFFFFFu)
        return nullptr;
    return ReadFileRecord(static_cast<int>(m_Header.recordCount - 1));
}

// In memory mode the pointer leads to the record itself, and changes made through it are what Save
// writes. In file mode it is the shared buffer.
char* CDbfTable::GoToRecord(int record)
{
    if (!m_InMemory)
        return ReadFileRecord(record);
    if (record < 0 || static_cast<std::size_t>(record) >= m_Records.size())
        return nullptr;
    m_Current = record;
    return m_Records[static_cast<std::size_t>(record)].get();
}

int CDbfTable::FindField(const std::string& name) const
{
    // A zero byte inside the given name ends it, as it would end a stored one.
    const std::size_t size = strnlen(name.c_str(), name.size());
    for (std::size_t i = 0; i < m_Fields.size(); ++i) {
        const char* own = m_Fields[i].name;
        // Comparing lengths first keeps "NAM" from matching "NAME" and the loop below inside the
        // 11 bytes.
        if (strnlen(own, sizeof m_Fields[i].name) != size)
            continue;
        bool same = true;
        for (std::size_t k = 0; same && k < size; ++k)
            same = FoldCase(own[k]) == FoldCase(name[k]);
        if (same)
            return static_cast<int>(i);
    }
    return -1;
}

// The common gate to a field's bytes: a null record or a bad field number gives null here, so
// callers need to test only the result.
const char* CDbfTable::FieldBytes(const char* record, std::size_t recordSize, int field) const
{
    if (!record || field < 0 || static_cast<std::size_t>(field) >= m_Fields.size())
        return nullptr;
    const TDbfField& f = m_Fields[static_cast<std::size_t>(field)];
    // Catches a buffer older than the layout: a field at 11 with 5 bytes needs 16, and a buffer of
    // 11 bytes is refused.
    if (std::uint64_t{f.offset} + f.length > recordSize)
        return nullptr;
    return record + f.offset;
}

char* CDbfTable::RecordOf(int record, std::size_t& recordSize)
{
    // The buffer holds a single record, so the number is not looked at in file mode.
    if (!m_InMemory) {
        recordSize = m_BufferLength;
        return m_Buffer.get();
    }
    // recordSize stays unset on failure; callers start it at 0, and FieldBytes rejects the null
    // record anyway.
    if (record < 0 || static_cast<std::size_t>(record) >= m_Records.size())
        return nullptr;
    recordSize = m_Header.recordLength;
    return m_Records[static_cast<std::size_t>(record)].get();
}

bool CDbfTable::GetFieldText(int field, std::string& text) const
{
    std::size_t size = 0;
    // The cast is harmless because RecordOf only picks a pointer and changes no member.
    const char* record = const_cast<CDbfTable*>(this)->RecordOf(m_Current, size);
    const char* bytes = FieldBytes(record, size, field);
    if (!bytes) {
        text.clear();
        return false;
    }
    const TDbfField& f = m_Fields[static_cast<std::size_t>(field)];
    // A field filled completely has no closing zero, hence the bound.
    const std::string_view raw(bytes, strnlen(bytes, f.length));
    switch (f.type) {
    case 'N':
        // Numbers are rewritten in their shortest form: "  12.50" reads as "12.5", and a blank
        // field as "0".
        text = FormatShortest(ParseNumber(raw));
        return true;
    case 'C':
        text.assign(raw);
        return true;
    default:
        // Other types leave the text as the caller passed it.
        return false;
    }
}

bool CDbfTable::GetFieldTextAt(int record, int field, std::string& text)
{
    if (m_InMemory) {
        const int current = m_Current;
        if (!GoToRecord(record)) {
            text.clear();
            return false;
        }
        const bool got = GetFieldText(field, text);
        // Memory mode only borrows the position. In file mode the table stays on the record asked
        // for, as the buffer now holds it.
        m_Current = current;
        return got;
    }
    if (!GoToRecord(record)) {
        text.clear();
        return false;
    }
    return GetFieldText(field, text);
}

// Stores the text as it stands, cut or padded with zeros to the field's length, without any number
// formatting. In file mode the record number is ignored and the buffer is changed, not the file.
bool CDbfTable::SetFieldText(int record, int field, const std::string& text)
{
    std::size_t size = 0;
    const char* target = RecordOf(record, size);
    char* bytes = const_cast<char*>(FieldBytes(target, size, field));
    if (!bytes)
        return false;
    const std::size_t length = m_Fields[static_cast<std::size_t>(field)].length;
    const std::size_t copied = std::min(length, std::strlen(text.c_str()));
    std::memcpy(bytes, text.c_str(), copied);
    std::memset(bytes + copied, 0, length - copied);
    return true;
}

// Gives a printf format: "%.2f" for a number with 2 decimals, "%20s" for a text of 20. A bad field
// number or another type leaves the format as it was.
void CDbfTable::GetFieldFormat(int field, std::string& format) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= m_Fields.size())
        return;
    const TDbfField& f = m_Fields[static_cast<std::size_t>(field)];
    if (f.type == 'N')
        format = "%." + std::to_string(f.decimals) + "f";
    else if (f.type == 'C')
        format = "%" + std::to_string(f.length) + "s";
}

bool CDbfTable::FormatFieldValue(const std::string& text, int field, std::string& out) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= m_Fields.size())
        return false;
    const TDbfField& f = m_Fields[static_cast<std::size_t>(field)];
    const std::size_t width = f.length;
    if (f.type == 'C') {
        // Blanks go in front, so texts are right-aligned. A text longer than the field is passed
        // on whole.
        out = text.size() < width ? std::string(width - text.size(), ' ') + text : text;
        return true;
    }
    if (f.type != 'N')
        return false;
    const double value = ParseNumber(text);
    // Fewer decimals rather than a number cut short by the field.
    for (int decimals = f.decimals; decimals >= 0; --decimals) {
        // 12345.678 with 2 decimals in a width of 6: "12345.68" and "12345.7" are too long,
        // "12346" fits and gets one blank in front.
        const std::string digits = FormatFixed(value, decimals);
        if (digits.size() <= width) {
            out = std::string(width - digits.size(), ' ') + digits;
            return true;
        }
    }
    // Reached when even the whole number is too long, such as 12345678 in a width of 4; the caller
    // gets "****" together with false.
    out.assign(width, '*');
    return false;
}

void CDbfTable::NormalizeFieldText(int field, std::string& text) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= m_Fields.size())
        return;
    const TDbfField& f = m_Fields[static_cast<std::size_t>(field)];
    // Sets the decimals without regard to the field's width: "3.14159" with 2 decimals becomes
    // "3.14", and a text that is no number "0.00".
    if (f.type == 'N')
        text = FormatFixed(ParseNumber(text), f.decimals);
    else if (f.type == 'C' && text.size() > f.length)
        text.resize(f.length);
}

CDbfTable::TRecord CDbfTable::NewRecord() const
{
    // Returns null instead of throwing, so that AppendRecord and InsertRecord can each report a
    // lack of memory in their own way. The size matches that of LoadAll, spare zero included.
    return TRecord(new (std::nothrow) char[std::size_t{m_Header.recordLength} + 1]());
}

// A full table or a lack of memory is reported through ThrowText; false means only that the table
// is not in memory mode.
bool CDbfTable::AppendRecord()
{
    if (!m_InMemory)
        return false;
    if (m_Records.size() >= static_cast<std::size_t>(kMaxRecords))
        ThrowText("Превышение максимального количества записей");
    TRecord record = NewRecord();
    if (!record)
        ThrowText("Не удалось выделить память");
    try {
        m_Records.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        ThrowText("Не удалось выделить память");
    }
    m_Header.recordCount = static_cast<std::uint32_t>(m_Records.size());
    return true;
}

bool CDbfTable::InsertRecord(int position)
{
    // A position equal to the count is allowed and appends: with 3 records, 3 is valid and 4 is
    // not.
    if (!m_InMemory || position < 0 || static_cast<std::size_t>(position) > m_Records.size() ||
        m_Records.size() >= static_cast<std::size_t>(kMaxRecords))
        return false;
    TRecord record = NewRecord();
    if (!record)
        return false;
    try {
        m_Records.insert(m_Records.begin() + position, std::move(record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_Header.recordCount = static_cast<std::uint32_t>(m_Records.size());
    return true;
}

bool CDbfTable::DeleteRecord(int record)
{
    if (!m_InMemory || record < 0 || static_cast<std::size_t>(record) >= m_Records.size())
        return false;
    // m_Current is a plain index and is not adjusted, so it may stand for another record
    // afterwards.
    m_Records.erase(m_Records.begin() + record);
    m_Header.recordCount = static_cast<std::uint32_t>(m_Records.size());
    return true;
}

bool CDbfTable::DeleteAllRecords()
{
    if (!m_InMemory)
        return false;
    // The layout stays, and with no records left AddField accepts fields again.
    m_Records.clear();
    m_Header.recordCount = 0;
    return true;
}

bool CDbfTable::SwapRecords(int first, int second)
{
    const auto count = static_cast<int>(m_Records.size());
    if (!m_InMemory || first < 0 || second < 0 || first >= count || second >= count)
        return false;
    // Exchanges the holders, not the bytes, so the cost does not depend on the record length.
    std::swap(m_Records[static_cast<std::size_t>(first)], m_Records[static_cast<std::size_t>(second)]);
    return true;
}

bool CDbfTable::MoveRecordUp(int record, int places)
{
    // record < places would carry the record above the first place.
    if (!m_InMemory || places < 1 || record < places || record >= static_cast<int>(m_Records.size()))
        return false;
    // Neighbour by neighbour, so the others keep their order: in A B C D, moving record 3 up by 2
    // gives A B D C, then A D B C.
    for (int i = record; i > record - places; --i)
        std::swap(m_Records[static_cast<std::size_t>(i)], m_Records[static_cast<std::size_t>(i - 1)]);
    return true;
}

bool CDbfTable::MoveRecordDown(int record, int places)
{
    if (!m_InMemory || places < 1 || record < 0 ||
        std::int64_t{record} + places >= static_cast<std::int64_t>(m_Records.size()))
        return false;
    // The mirror of MoveRecordUp: in A B C D, moving record 1 down by 2 gives A C B D, then A C D
    // B.
    for (int i = record; i < record + places; ++i)
        std::swap(m_Records[static_cast<std::size_t>(i)], m_Records[static_cast<std::size_t>(i + 1)]);
    return true;
}
