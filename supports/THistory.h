#pragma once
// A temperature history of the pipeline: for metal, a service life and rows
// of temperature ranges with their cycles per interval; for polymer, rows of
// temperatures with their hours and kind. Segments refer to a history by its
// 0-based position in the pipeline's list.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class CByteBuffer;

// One row; 12 bytes in every stored form.
struct TTHistoryPoint {
    TTHistoryPoint() { Init(); }
    void Init();

    static constexpr int PackedSize() { return 12; }
    // Value, count and code as three words; "Не достаточная длина буфера"
    // past the buffer's capacity, and then the point is unchanged.
    void SaveToBuffer(CByteBuffer& buffer) const;
    void LoadFromBuffer(CByteBuffer& buffer);
    void WriteToStream(std::FILE* file) const;
    // False when a word cannot be read; the point is then unchanged.
    bool ReadFromStream(std::FILE* file);
    // The lines of one "THPOINT" up to its "END"; false at the end of the file.
    bool ReadDatRecords(std::FILE* file);

    float Value;        // range (metal) or temperature (polymer)
    std::int32_t Count; // cycles per interval (metal) or hours (polymer)
    std::int32_t Code;  // interval 1..4 (metal) or kind 0..2 (polymer)
};

class TTHistory {
public:
    TTHistory() { Init(); }
    ~TTHistory() { Clear(); }
    TTHistory(const TTHistory& other) { Assign(other); }
    TTHistory& operator=(const TTHistory& other)
    {
        Assign(other);
        return *this;
    }

    // No points, SROK 25, for metal.
    void Init();
    void Clear();
    void Assign(const TTHistory& other);
    // Largest value first; equal values may change their order.
    void SortPoints();
    // Largest value first; equal values keep their order (the editor's).
    void SortByValue();

    // The project-file record: releases above 201704 hold SROK, the polymer
    // flag and any number of points; older ones at most 10 points in three
    // columns. Read appends to the points; false when the record cannot be
    // read (a failed point read empties the points).
    bool Read(std::FILE* file, int release);
    void Write(std::FILE* file, int release) const;
    // The names the pipeline's record lists call.
    bool ReadFromStream(std::FILE* file, int release) { return Read(file, release); }
    void WriteToStream(std::FILE* file, int release) const { Write(file, release); }

    // The block between "THISTORY,%d" and its "END" (both the pipeline's).
    void WriteDatRecords(std::FILE* file) const;
    // Up to the block's "END"; false without a file or at the end of the file.
    bool ReadDatRecords(std::FILE* file);

    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(Points.size()); }
    TTHistoryPoint* GetPoint(int index) const;
    TTHistoryPoint* AppendPoint();
    bool IsPolymer() const { return Polymer != 0; }

    std::int32_t SROK;    // service life in years (metal)
    std::int32_t Polymer; // 0 metal, else polymer

private:
    std::vector<std::unique_ptr<TTHistoryPoint>> Points;
};
