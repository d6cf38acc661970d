#pragma once
// A flange joint at a point: the weights and overload coefficient the
// solvers put into the dynamic model, the gasket data of the joint's gasket
// check, and the full description of the joint (flanges, washers, gasket,
// bolts, loads) that goes to the flange calculation library.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ByteBuffer.h"
#include "Element.h"

// The values of one record, each 32 bits; numbered from 1 as the property
// page and the library know them.
template <int N>
struct TFlaValues {
    static constexpr int Count = N;
    std::uint32_t Words[N] = {};

    float Real(int n) const
    {
        float value;
        std::memcpy(&value, &Words[n - 1], 4);
        return value;
    }
    std::int32_t Int(int n) const { return static_cast<std::int32_t>(Words[n - 1]); }
    void SetReal(int n, float value) { std::memcpy(&Words[n - 1], &value, 4); }
    void SetInt(int n, std::int32_t value) { Words[n - 1] = static_cast<std::uint32_t>(value); }
    void* Address(int n) { return &Words[n - 1]; }
    const void* Address(int n) const { return &Words[n - 1]; }
};

// How a value takes part in merging: compared as an integer or as a float.
struct TFlaMergeValue {
    int Number;
    bool AsReal;
};

// The library's records: sized, packed and unpacked value by value.
class TFlaRecord {
public:
    virtual ~TFlaRecord() = default;
    virtual int GetRecordSize() const = 0;
    // Both throw "Не достаточная длина буфера" when a value does not fit;
    // the record is then as it was.
    virtual void UnpackFromBuffer(CByteBuffer& buffer) = 0;
    virtual void PackToBuffer(CByteBuffer& buffer) const = 0;
};

// A value record with its project-file layout (by release) and its buffer
// layout; short reads throw from ReadFileBlock.
template <int N, int Size>
class TFlaValueRecord : public TFlaRecord {
public:
    int GetRecordSize() const override { return Size; }
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;

    void WriteToStream(std::FILE* file, int version) const;
    void ReadFromStream(std::FILE* file, int version);
    void SaveToBuffer(char*& cursor) const;
    void LoadFromBuffer(const char*& cursor);

    // Copy what is given, blank what differs, snapshot what differs.
    void AssignGiven(const TFlaValueRecord& other);
    void MarkDifferences(const TFlaValueRecord& other);
    bool ApplyGiven(const TFlaValueRecord& other, TUndoRecord* undo);

    TFlaValues<N> V;

protected:
    virtual std::vector<int> FileLayout(int version) const = 0;
    virtual std::vector<int> BufferLayout() const { return FileLayout(0x7FFFFFFF); }
    virtual std::vector<TFlaMergeValue> MergeValues() const;
};

// One flange: 0 the whole flange (with a hub), 1 the free one (on a stub end).
class TFlanec : public TFlaValueRecord<39, 168> {
public:
    explicit TFlanec(int index = 0);
    int GetFlangeIndex() const { return V.Int(30); }

protected:
    std::vector<int> FileLayout(int version) const override;
    std::vector<int> BufferLayout() const override;
};

class TShaiby : public TFlaValueRecord<6, 32> {
public:
    TShaiby();

protected:
    std::vector<int> FileLayout(int version) const override;
};

class TProkladka : public TFlaValueRecord<27, 120> {
public:
    TProkladka();

protected:
    std::vector<int> FileLayout(int version) const override;
};

class TBolty : public TFlaValueRecord<28, 120> {
public:
    TBolty();

protected:
    std::vector<int> FileLayout(int version) const override;
};

// The loads of the joint (1 to 5) and the library's reserved results.
class TFlaResult : public TFlaValueRecord<39, 168> {
protected:
    std::vector<int> FileLayout(int version) const override;
    std::vector<TFlaMergeValue> MergeValues() const override;
};

// The connection data: 8 values of the joint and its component records.
class TFlaSoe : public TFlaRecord {
public:
    static constexpr std::uint32_t LibraryRecordSize = 744;

    int GetRecordSize() const override { return 816; }
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;

    void WriteConnection(std::FILE* file, int version) const;
    void ReadConnection(std::FILE* file, int version);
    void SaveConnection(char*& cursor) const;
    void LoadConnection(const char*& cursor);

    void AssignConnectionGiven(const TFlaSoe& other);
    void MarkConnectionDifferences(const TFlaSoe& other);
    bool ApplyConnectionGiven(const TFlaSoe& other, TUndoRecord* undo);
    // Every value, reserved ones included.
    bool ConnectionEquals(const TFlaSoe& other) const;

    // 0 whole, 1 free, 2 combined.
    std::int32_t GetConnectionType() const { return Connection.Int(3); }
    std::int32_t GetBoltCount() const { return Whole.V.Int(6); }
    void SetBoltCount(std::int32_t count) { Whole.V.SetInt(6, count); }

    TFlaValues<8> Connection;
    TFlanec Whole{0};
    TFlanec Free{1};
    TShaiby Washers;
    TProkladka Gasket;
    TBolty Bolts;
    TFlaResult Loads;
};

// The joint's own 56 values; 12 to 56 are the catalogue block, kept as words.
struct TFlancValues {
    static constexpr int CatalogueCount = 45;

    std::int32_t FlancRtm = 0;       // gasket check after the refinery rules: 0 no, 1 yes
    std::int32_t FlancCatalogue = 0; // the catalogue block is stored
    std::int32_t FlancRd = 0;        // the joint goes to the flange calculation library
    float FlancDHG = 0.0f;           // outer gasket diameter, mm
    float FlancDBG = 0.0f;           // inner gasket diameter, mm
    float FlancPF = 0.0f;            // allowed pressure
    float FlancWeightFcel = 0.0f;    // weight of the whole flange, kN
    float FlancWeightFsvo = 0.0f;    // weight of the free flange, kN
    float FlancWeightP = 0.0f;       // weight of the gasket, kN
    float FlancWeightB = 0.0f;       // weight of one bolt or stud, kN
    float FlancKP = 1.0f;            // overload coefficient
    std::uint32_t Catalogue[CatalogueCount] = {};

    TFlancValues();
    // Own value n (12 to 56) of the catalogue block.
    std::uint32_t& CatalogueValue(int n) { return Catalogue[n - 12]; }
    const std::uint32_t& CatalogueValue(int n) const { return Catalogue[n - 12]; }
};

class TFlanc : public TElement, public TFlaSoe, public TFlancValues {
public:
    static constexpr int OwnValueCount = 56;
    // 131 values of the record, then the catalogue block, so that a pasted or
    // undone joint keeps its catalogue.
    static constexpr int BufferRecordSize = 131 * 4 + TFlancValues::CatalogueCount * 4;

    TElement* CreateNew() const override { return new TFlanc(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;

    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override { return BufferRecordSize; }
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    int GetKindCode() const override { return 212; }

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    void Assign(const TFlanc& other);
    // Whether any value that Assign copies differs, bit for bit.
    bool DiffersFrom(const TFlanc& other) const;
    bool IsWeightless() const;
    bool DatValuesDiffer(const TFlanc& other) const;
    // After the joint's properties were applied: a weighty joint on a section
    // point gets the three translations of the dynamic model there.
    void EnsureDynamicDofs(TUndoRecord* undo);

    // Own value n, 1 to 56.
    void* OwnValue(int n);
    const void* OwnValue(int n) const;

private:
    void CheckGasket(std::FILE* stream, const struct TFlancPlace& place, bool& passed) const;
    void CheckJoint(std::FILE* stream, const struct TFlancPlace& place, bool& passed) const;
};
