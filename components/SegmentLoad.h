#pragma once
// The operating data of a segment for one load variant (temperatures,
// pressure, product weight, distributed loads and the coefficients of the
// norms), and the segment's array of them, one per load variant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class TSegment;
class TUndoRecord;

// The 36 values in the order of the 144-byte buffer form.
struct TSegmentLoadValues {
    float Tx = 0.0f;        // cold temperature
    float Tr = 0.0f;        // operating temperature
    float Te = 0.0f;        // outer wall temperature
    float P = 0.0f;         // pressure
    float PipeQpro = 0.0f;  // product weight per length (pipes) or product weight
    float PipeQ1 = 0.0f;
    float PipeQ2 = 0.0f;
    float PipeQ3 = 0.0f;
    float PipeM3 = 0.0f;
    float Kmat = 1.1f;
    float Kpro = 1.0f;
    float Kiso = 1.2f;
    float FIU = 1.0f;
    float FI = 1.0f;
    float FIBW = 1.0f;
    float Nm = 0.67f;
    float Nmag = 1.0f;
    float Knmag = 1.0f;
    float Ky = 1.0f;
    float Ke = 1.0f;
    float PipeNy = 2.4f;
    float fil = 1.0f;
    float E_ppu = 15.0f;
    float EDop_pe = 1000.0f;
    float SDop_ppu = 0.4f;
    float TDop_ppu = 0.04f;
    float SDop_pe = 12.0f;
    float GAP = 0.0f;
    std::int32_t NC = 1000;
    float Rcy = 0.0f;
    std::int32_t STEX = 0;
    std::int32_t TRANSP = 0;
    float Resource = 0.0f;
    float At2 = 1.0f;
    float Bcy = 0.0f;
    float Kx = 0.5f;
};
static_assert(sizeof(TSegmentLoadValues) == 144, "the load record's buffer form is 144 bytes");

class TSegmentLoad : public TSegmentLoadValues {
public:
    explicit TSegmentLoad(TSegment* owner = nullptr) : Owner(owner) {}

    void SetOwner(TSegment* owner) { Owner = owner; }
    TSegment* GetOwner() const { return Owner; }

    static constexpr int StreamSize = 164;
    static int GetDataSize() { return static_cast<int>(sizeof(TSegmentLoadValues)); }
    void SaveToBuffer(char*& cursor) const;
    void LoadFromBuffer(const char*& cursor);
    // The project-file form; the record stays as it was unless it reads whole.
    void WriteToStream(std::FILE* file) const;
    bool ReadFromStream(std::FILE* file);

    void SetUndefined();
    // The product weight means a weight per length for pipes and a weight for
    // the other kinds, so it goes over only between owners of one sort.
    void Assign(const TSegmentLoad& other);
    void AssignGiven(const TSegmentLoad& other);

    // Merging a multiple selection: a value that differs from the other
    // block's becomes not given.
    void MarkDifferences(const TSegmentLoad& other);
    // This block is the template: whether a value given in it differs from
    // the other block's given value.
    bool DiffersFromGiven(const TSegmentLoad& other) const;
    // Snapshots every value the template would change; changes nothing itself.
    bool RecordChanges(const TSegmentLoad& templ, TUndoRecord* undo);

    // The check before a calculation: one "[Ошибка]" line per failed test,
    // each counted in CheckErrorCount; every test runs.
    bool Check(int variant, std::FILE* stream, int analysisKind) const;
    // The block's records of the solvers' data file for the 0-based variant.
    void WriteDatRecords(int variant, std::FILE* stream) const;

private:
    TSegment* Owner;
};

// One record per load variant, in variant order.
class TSegmentLoads {
public:
    int GetCount() const { return static_cast<int>(Records.size()); }
    bool IsEmpty() const { return Records.empty(); }
    TSegmentLoad& operator[](int i) { return Records[static_cast<std::size_t>(i)]; }
    const TSegmentLoad& operator[](int i) const { return Records[static_cast<std::size_t>(i)]; }
    TSegmentLoad* GetData() { return Records.data(); }

    // Keeps the first records; new ones get the defaults and no owner.
    void Resize(int count);
    // Throws "Нарушение диапазона" for an index outside 0..count.
    void InsertAt(int index, const TSegmentLoad& record);
    // An index outside the records deletes nothing.
    bool DeleteAt(int index);
    void SetOwner(TSegment* owner);

private:
    std::vector<TSegmentLoad> Records;
};

// The first load record of a segment; "Нарушение дипазона" without one.
TSegmentLoad& FirstLoad(TSegment& segment);
const TSegmentLoad& FirstLoad(const TSegment& segment);
