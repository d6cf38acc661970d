#pragma once
// A resizable array of fixed-size records, one per load variant of the
// pipeline: a pointer to the records and an int32 count. The pointer comes
// first, so a quantity that names the array by its offset finds the records.
// New records are value-initialised: zero, or the record type's own defaults.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "FileBlocks.h"
#include "TextError.h"

// Range texts of the per-variant operations: two different spellings, both
// kept because callers compare them.
inline constexpr const char* VariantRangeText = "Нарушение дипазона";
inline constexpr const char* VariantInsertRangeText = "Нарушение диапазона";

// Upper bound for a count read where the remaining bytes cannot be told.
inline constexpr std::int32_t MaxVariantRecords = 1 << 20;

template <class Record>
class CDynArray {
    static_assert(std::is_trivially_copyable_v<Record>, "records are moved as bytes");

public:
    static constexpr std::size_t RecordSize = sizeof(Record);

    CDynArray() = default;
    explicit CDynArray(std::int32_t count) { Allocate(count); }
    CDynArray(const CDynArray& other) { *this = other; }
    CDynArray& operator=(const CDynArray& other)
    {
        if (this != &other) {
            Resize(other.Count);
            if (Count != 0)
                std::memcpy(static_cast<void*>(Data), other.Data, Count * RecordSize);
        }
        return *this;
    }
    ~CDynArray() { Free(); }

    std::int32_t GetCount() const { return Count; }
    Record* GetData() { return Data; }
    const Record* GetData() const { return Data; }
    bool IsIndex(std::int32_t i) const { return i >= 0 && i < Count; }

    // Checked access: "Нарушение дипазона" outside 0..count-1.
    Record& At(std::int32_t i)
    {
        if (!IsIndex(i))
            ThrowText(VariantRangeText);
        return Data[i];
    }
    const Record& At(std::int32_t i) const
    {
        if (!IsIndex(i))
            ThrowText(VariantRangeText);
        return Data[i];
    }

    // Keeps the first min(count, n) records; nothing when n equals the count.
    void Resize(std::int32_t n)
    {
        if (n < 0)
            n = 0;
        if (n == Count)
            return;
        Reserve(n);
        for (std::int32_t i = Count; i < n; ++i)
            Data[i] = Record{};
        Count = n;
    }

    // n fresh records; the old ones are never kept, even for the same count.
    void Reset(std::int32_t n)
    {
        if (n < 0)
            n = 0;
        Reserve(n);
        Count = n;
        Fill(Record{});
    }

    void Fill(const Record& value)
    {
        for (std::int32_t i = 0; i < Count; ++i)
            Data[i] = value;
    }

    // 0 <= i <= count, else "Нарушение диапазона".
    void Insert(std::int32_t i, const Record& record)
    {
        if (i < 0 || i > Count)
            ThrowText(VariantInsertRangeText);
        Reserve(Count + 1);
        if (Count - i != 0)
            std::memmove(static_cast<void*>(Data + i + 1), Data + i, (Count - i) * RecordSize);
        Data[i] = record;
        ++Count;
    }

    // False outside 0..count-1.
    bool Delete(std::int32_t i)
    {
        if (!IsIndex(i))
            return false;
        if (Count - i - 1 != 0)
            std::memmove(static_cast<void*>(Data + i), Data + i + 1, (Count - i - 1) * RecordSize);
        --Count;
        return true;
    }

    // int32 count, then the records. A count that is negative or larger than
    // the file can hold is refused before anything is allocated; the array is
    // left as it was on any failure.
    bool ReadFromStream(std::FILE* file)
    {
        try {
            std::int32_t n = 0;
            ReadFileBlock(file, &n, sizeof n);
            if (!CountFits(n, GetStreamRemaining(file)))
                return false;
            CDynArray loaded(n);
            if (n != 0)
                ReadFileBlock(file, loaded.Data, n * RecordSize);
            Swap(loaded);
        } catch (const CTextError&) {
            return false;
        }
        return true;
    }

    void WriteToStream(std::FILE* file) const
    {
        WriteFileBlock(file, &Count, sizeof Count);
        if (Count != 0)
            WriteFileBlock(file, Data, Count * RecordSize);
    }

    std::size_t GetImageSize() const { return sizeof(std::int32_t) + Count * RecordSize; }

    void SaveToBuffer(char*& cursor) const
    {
        WriteMemoryBlock(cursor, &Count, sizeof Count);
        if (Count != 0)
            WriteMemoryBlock(cursor, Data, Count * RecordSize);
    }

    // The same image from memory; available bounds what may be read. A count
    // that does not fit throws "Не достаточная длина буфера" and changes nothing.
    void LoadFromBuffer(const char*& cursor, std::size_t available = SIZE_MAX)
    {
        if (available < sizeof(std::int32_t))
            ThrowText("Не достаточная длина буфера");
        std::int32_t n = 0;
        std::memcpy(&n, cursor, sizeof n);
        const std::int64_t room = available == SIZE_MAX ? -1 : static_cast<std::int64_t>(available - sizeof n);
        if (!CountFits(n, room))
            ThrowText("Не достаточная длина буфера");
        cursor += sizeof n;
        CDynArray loaded(n);
        if (n != 0)
            ReadMemoryBlock(cursor, loaded.Data, n * RecordSize);
        Swap(loaded);
    }

    void Swap(CDynArray& other)
    {
        Record* d = Data;
        Data = other.Data;
        other.Data = d;
        const std::int32_t c = Count;
        Count = other.Count;
        other.Count = c;
        const std::int32_t k = Capacity;
        Capacity = other.Capacity;
        other.Capacity = k;
    }

    static bool CountFits(std::int32_t n, std::int64_t remaining)
    {
        if (n < 0 || n > MaxVariantRecords)
            return false;
        return remaining < 0 || static_cast<std::int64_t>(n) * static_cast<std::int64_t>(RecordSize) <= remaining;
    }

private:
    void Allocate(std::int32_t n)
    {
        Count = 0;
        Reserve(n);
        Count = n > 0 ? n : 0;
    }
    // Records stay where they are until the count outgrows the room, so
    // that undo snapshots of a record survive most variant insertions.
    void Reserve(std::int32_t n)
    {
        if (n <= Capacity)
            return;
        // Past the bound of a read count the room still grows by a part of
        // itself, so that appending one by one stays linear.
        std::int64_t room = Capacity < MinimumRoom ? MinimumRoom : Capacity;
        while (room < n)
            room = room > MaxVariantRecords ? room + room / 2 : room * 2;
        room = std::min<std::int64_t>(room, INT32_MAX);
        Record* records = new Record[static_cast<std::size_t>(room)]();
        if (Count != 0)
            std::memcpy(static_cast<void*>(records), Data, Count * RecordSize);
        delete[] Data;
        Data = records;
        Capacity = std::int32_t(room);
    }
    void Free()
    {
        delete[] Data;
        Data = nullptr;
        Count = 0;
        Capacity = 0;
    }

    static constexpr std::int32_t MinimumRoom = 8;

    Record* Data = nullptr; // first: quantities find the records at the array's offset
    std::int32_t Count = 0;
    std::int32_t Capacity = 0;
};

// Six values X, Y, Z, RX, RY, RZ of one load variant.
struct TSixValues {
    float Values[6] = {};
};
static_assert(sizeof(TSixValues) == 24);

// Three values X, Y, Z of one load variant (own linear displacements).
struct TTripleValues {
    float Values[3] = {};
};
static_assert(sizeof(TTripleValues) == 12);

// Spring material of a spring hanger in one load variant; a new record
// carries steel defaults, so that variants added later are usable as they are.
struct TSpringMaterialValues {
    float ColdTemperature = 20.0f;       // TX, °C
    float WorkTemperature = 20.0f;       // TLT, °C
    float ColdExpansion = 1.15e-5f;      // BETAX, 1/°C
    float WorkExpansion = 1.31e-5f;      // BETAL, 1/°C
    float ColdShearModulus = 80000.0f;   // MPa
    float WorkShearModulus = 72000.0f;   // GUOP, MPa
};
static_assert(sizeof(TSpringMaterialValues) == 24);

using TSixValueArray = CDynArray<TSixValues>;
// Resize keeps the first min(count, n) records; new ones are zero.
using TVariantTriples = CDynArray<TTripleValues>;
// Resize keeps the first min(count, n) records; new ones take the defaults.
using TVariantSpringMaterials = CDynArray<TSpringMaterialValues>;
