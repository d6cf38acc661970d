#pragma once
// The loads of a single-fitting model: the six end components (forces in MN,
// moments in MN m) of its one, two or three loaded ends; a static load case
// with its stage and media values; the static cases with end components;
// and the seismic sets with one force set per mode or time point.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CByteBuffer;

// Component 0..2 the force vector, 3..5 the moment vector, end after end.
template <int Ends>
struct TFittingEndLoads {
    static constexpr int EndCount = Ends;
    TFittingEndLoads() = default;
    TFittingEndLoads(const TFittingEndLoads&) = default;
    TFittingEndLoads& operator=(const TFittingEndLoads&) = default;
    virtual ~TFittingEndLoads() = default;

    float Components[6 * Ends] = {};
    float* End(int end) { return Components + 6 * end; }
    const float* End(int end) const { return Components + 6 * end; }
    // Every component to the decimals, halves away from zero.
    void Round(int decimals);
    // 32, 56 or 80.
    virtual std::int32_t GetPackedSize() const { return 8 + 24 * Ends; }
    virtual void UnpackFromBuffer(CByteBuffer& buffer);
    virtual void PackToBuffer(CByteBuffer& buffer) const;
    // The file form of the version: one end's components 0 and 1 only from
    // 202505 for one and two ends, for three ends 0 and 1 from 201712.
    void WriteToStream(std::FILE* file, int version) const;
    bool ReadFromStream(std::FILE* file, int version);
    // Every component equal (NaN never, 0 equal to -0).
    bool Equals(const TFittingEndLoads& other) const;
    bool Differs(const TFittingEndLoads& other) const { return !Equals(other); }
};

struct LOAD1 : TFittingEndLoads<1> {};
struct LOAD2 : TFittingEndLoads<2> {
    // The means of ends 1 and 2 of components 2, 3, 4, 5.
    void GetEndMeans(float& axial, float& inPlane, float& torsionOrOut, float& outOrTorsion) const;
};
struct LOAD3 : TFittingEndLoads<3> {
    // The run ends' half-differences of components 2 to 5, then end 3's
    // components 1, 3, 4, 5.
    void SplitRunAndBranch(float out[8]) const;
};

// Floats are equal only when neither is NaN and they compare equal.
inline bool SameFloat(float a, float b) { return a == b; }

struct STAC_LOAD {
    STAC_LOAD() = default;
    STAC_LOAD(const STAC_LOAD&) = default;
    // Every field but TempTE, which keeps the target's value.
    STAC_LOAD& operator=(const STAC_LOAD& other);
    virtual ~STAC_LOAD() = default;

    std::int32_t StageCode = 0;
    std::string Name;        // empty: none
    float Pressure = 1.0f;   // MPa
    float TempTX = 0.0f;
    float TempT = 0.0f;
    float TempTE = 0.0f;
    float Temperature = 0.0f;
    // 1 unit factors, 2 the user's, 3 from a pipeline analysis, 4 from a seismic one.
    std::int32_t FactorSource = 2;
    // Source 3 the pipeline combination (-1 a load variant); source 4 the
    // mode or time point within the seismic set, from 1.
    std::int32_t GroupIndex = 1;

    // A copy of the text; null: none.
    void SetName(const char* text) { Name = text != nullptr ? text : ""; }
    // "Этап 1" ... by the stage code; empty for a code without one.
    const char* GetStageCaption() const;

    virtual void WriteToStream(std::FILE* file, int version) const;
    // False when a value could not be read, or a name's length is negative
    // or passes the file's end; what was read stays.
    virtual bool ReadFromStream(std::FILE* file, int version);
    virtual std::int32_t GetPackedSize() const { return 60 + static_cast<std::int32_t>(Name.size()); }
    virtual void UnpackFromBuffer(CByteBuffer& buffer);
    virtual void PackToBuffer(CByteBuffer& buffer) const;
    // Pressure, Temperature and (with ends) every component by the factor.
    virtual void Scale(float factor);
    virtual STAC_LOAD* CreateNew() const { return new STAC_LOAD; }
    // Stage, sources, pressure and temperatures but TempTE; not the name.
    bool Equals(const STAC_LOAD& other) const;
    bool Differs(const STAC_LOAD& other) const { return !Equals(other); }
};

template <class Ends>
struct TStacLoadEnds : STAC_LOAD, Ends {
    TStacLoadEnds() = default;
    TStacLoadEnds(const TStacLoadEnds&) = default;
    TStacLoadEnds& operator=(const TStacLoadEnds& other)
    {
        STAC_LOAD::operator=(other);
        Ends::operator=(other);
        return *this;
    }
    // The components alone.
    TStacLoadEnds& operator=(const Ends& other)
    {
        Ends::operator=(other);
        return *this;
    }
    void WriteToStream(std::FILE* file, int version) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    std::int32_t GetPackedSize() const override { return STAC_LOAD::GetPackedSize() + Ends::GetPackedSize(); }
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void Scale(float factor) override;
    STAC_LOAD* CreateNew() const override { return new TStacLoadEnds; }
    bool Equals(const TStacLoadEnds& other) const { return STAC_LOAD::Equals(other) && Ends::Equals(other); }
    bool Differs(const TStacLoadEnds& other) const { return !Equals(other); }
};

struct STAC_LOAD1 : TStacLoadEnds<LOAD1> {
    using TStacLoadEnds::operator=;
    STAC_LOAD* CreateNew() const override { return new STAC_LOAD1; }
};
struct STAC_LOAD2 : TStacLoadEnds<LOAD2> {
    using TStacLoadEnds::operator=;
    STAC_LOAD* CreateNew() const override { return new STAC_LOAD2; }
};
struct STAC_LOAD3 : TStacLoadEnds<LOAD3> {
    using TStacLoadEnds::operator=;
    STAC_LOAD* CreateNew() const override { return new STAC_LOAD3; }
};

// A case into a fitting's typed current case: all of it when it has the
// same ends, else its common part, the current components kept.
template <class Stac>
void AssignCurrentLoad(Stac& current, const STAC_LOAD& load)
{
    if (const auto* typed = dynamic_cast<const Stac*>(&load))
        current = *typed;
    else
        static_cast<STAC_LOAD&>(current) = load;
}

struct SEISM_LOAD {
    virtual ~SEISM_LOAD() = default;
    std::int32_t ActionNumber = 0; // from 1, in the pipeline's list
    std::int32_t ActionKind = 11;  // 11, 12 response spectrum; 21, 22 accelerogram

    virtual void WriteToStream(std::FILE* file, int version) const = 0;
    virtual bool ReadFromStream(std::FILE* file, int version) = 0;
    virtual std::int32_t GetPackedSize() const = 0;
    virtual void UnpackFromBuffer(CByteBuffer& buffer) = 0;
    virtual void PackToBuffer(CByteBuffer& buffer) const = 0;
    // "Нарушение дипазона" outside 0..Count-1.
    virtual STAC_LOAD& GetItemLoad(int index) = 0;
    virtual std::int32_t GetCount() const = 0;
    virtual const std::vector<float>& GetValues() const = 0;
};

// Count modes or time points: an abscissa (Hz or s) and the end components each.
template <class Item, class Work>
struct TSeismLoadSet : SEISM_LOAD {
    explicit TSeismLoadSet(std::int32_t count)
        : Values(static_cast<std::size_t>(count > 0 ? count : 0)),
          Items(static_cast<std::size_t>(count > 0 ? count : 0))
    {
    }
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(Items.size()); }
    const std::vector<float>& GetValues() const override { return Values; }
    void Round(int decimals)
    {
        for (Item& item : Items)
            item.Round(decimals);
    }
    const Item& GetItem(int index) const;
    void WriteToStream(std::FILE* file, int version) const override;
    // A count the file cannot hold is refused before anything is made.
    bool ReadFromStream(std::FILE* file, int version) override;
    std::int32_t GetPackedSize() const override { return 12 + GetCount() * (4 + Item().GetPackedSize()); }
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    // The item's components in the work case; the stage code takes the
    // action's number.
    STAC_LOAD& GetItemLoad(int index) override;

    std::vector<float> Values;
    std::vector<Item> Items;
    Work WorkLoad;
};

struct SEISM_LOAD1 : TSeismLoadSet<LOAD1, STAC_LOAD1> {
    using TSeismLoadSet::TSeismLoadSet;
};
struct SEISM_LOAD2 : TSeismLoadSet<LOAD2, STAC_LOAD2> {
    using TSeismLoadSet::TSeismLoadSet;
};
struct SEISM_LOAD3 : TSeismLoadSet<LOAD3, STAC_LOAD3> {
    using TSeismLoadSet::TSeismLoadSet;
};

// The typed lists of a fitting, owned.
template <class T>
using TStacLoadList = std::vector<std::unique_ptr<T>>;
template <class T>
using TSeismLoadList = std::vector<std::unique_ptr<T>>;
