#pragma once
// A dBase III table of the catalogues. Read record by record through one
// record buffer (file mode) or loaded whole into at most 1024 record buffers
// that can be edited and saved back (memory mode). Values go in and out as text.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The 32-byte file header as it stands in the file.
struct TDbfHeader {
    std::uint8_t version = 3;
    std::uint8_t date[3] = {0, 0, 0};  // year - 1900, month, day
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 33;   // 32 + 32 * fields + 1
    std::uint16_t recordLength = 1;    // 1 + sum of the field lengths
    std::uint8_t reserved[20] = {};
};

// One 32-byte field descriptor; the offset is computed, not taken from the file.
struct TDbfField {
    char name[11] = {};               // zero-padded, not always terminated
    char type = 0;                    // 'N' numeric, 'C' character, others carried
    std::uint32_t offset = 0;         // inside a record, 1 for the first field
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    std::uint8_t reserved[14] = {};

    std::string Name() const;
};

class CDbfTable {
public:
    static constexpr int kMaxRecords = 1024;
    static constexpr int kMaxFields = 128;

    explicit CDbfTable(bool inMemory = false);
    CDbfTable(const std::string& fileName, bool inMemory);
    CDbfTable(const CDbfTable&) = delete;
    CDbfTable& operator=(const CDbfTable&) = delete;
    ~CDbfTable();

    // Frees the records already held and closes an open file.
    void SetFileName(const std::string& fileName);
    const std::string& GetFileName() const { return m_FileName; }
    void SetInMemory(bool inMemory) { m_InMemory = inMemory; }
    bool IsInMemory() const { return m_InMemory; }

    // Files. The name is CP1251; it is converted for the operating system here.
    bool Open(bool forWrite);
    // The layout is checked against the file before it replaces the table's own;
    // in memory mode the records held before are dropped (LoadAll fills them).
    bool ReadHeader();
    bool LoadAll();
    bool WriteHeader();
    void ResetRecordBuffer();
    bool SetBufferFieldText(int field, const std::string& text);
    bool WriteRecordBuffer();
    void Close();
    bool Save();
    // Why the last ReadHeader, LoadAll or Save failed (CP1251), empty after success.
    const std::string& GetErrorText() const { return m_ErrorText; }

    // Describing a new table. A field is added only while no record is held in memory;
    // false for a bad name, length or when the table is full.
    bool AddField(const std::string& name, char type, int length, int decimals);
    // The record count written by WriteHeader in file mode (memory mode counts its records).
    bool SetRecordCount(std::uint32_t count);
    void SetVersion(std::uint8_t version) { m_Header.version = version; }
    void SetDate(std::uint8_t yearSince1900, std::uint8_t month, std::uint8_t day);

    const TDbfHeader& GetHeader() const { return m_Header; }
    int GetFieldCount() const { return static_cast<int>(m_Fields.size()); }
    const TDbfField& GetField(int field) const { return m_Fields.at(static_cast<std::size_t>(field)); }
    std::uint32_t GetRecordCount() const;
    int GetCurrent() const { return m_Current; }

    // Navigation: the record buffer, or null when the record cannot be read.
    char* First();
    char* Next();
    char* Prev();
    char* Last();
    char* GoToRecord(int record);

    // Fields.
    int FindField(const std::string& name) const;
    // False (and an empty text) when the record or field is not there; a type
    // other than 'N' and 'C' gives false and leaves the text untouched.
    bool GetFieldText(int field, std::string& text) const;
    bool GetFieldTextAt(int record, int field, std::string& text);
    bool SetFieldText(int record, int field, const std::string& text);
    void GetFieldFormat(int field, std::string& format) const;
    // False when a number does not fit the field even without decimals (the
    // text is then stars, as dBase marks an overflow) and for other field types.
    bool FormatFieldValue(const std::string& text, int field, std::string& out) const;
    void NormalizeFieldText(int field, std::string& text) const;

    // Records, memory mode only; false and nothing changes in file mode.
    bool AppendRecord();
    bool InsertRecord(int position);
    bool DeleteRecord(int record);
    bool DeleteAllRecords();
    bool SwapRecords(int first, int second);
    bool MoveRecordUp(int record, int places);
    bool MoveRecordDown(int record, int places);

private:
    using TRecord = std::unique_ptr<char[]>;

    bool Refuse(const std::string& why);
    char* ReadFileRecord(int record);
    const char* FieldBytes(const char* record, std::size_t recordSize, int field) const;
    char* RecordOf(int record, std::size_t& recordSize);
    TRecord NewRecord() const;
    void FreeRecords();

    std::string m_FileName;
    int m_Current = 0;
    int m_NextRecord = 0;               // file mode: the record a sequential read meets
    std::vector<TRecord> m_Records;     // memory mode, each record length + 1 bytes
    TRecord m_Buffer;                   // file mode, the single record buffer
    std::size_t m_BufferLength = 0;     // record length the single buffer was made for
    TDbfHeader m_Header;
    std::vector<TDbfField> m_Fields;
    bool m_InMemory = false;
    int m_Handle = -1;
    int m_OpenMode = 0;                 // 1 when opened for writing
    bool m_HeaderWritten = false;
    std::uint32_t m_RecordsWritten = 0;
    std::string m_ErrorText;
};
