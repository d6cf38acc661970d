#pragma once
// A layout grid of building axes drawn with the pipeline: longitudinal axes,
// transverse axes and level marks, each line with a mark text and a step from
// the line before. Rectangular, oblique or polar (rings and rays).
//
// Packed colours are 0x00BBGGRR in memory; project files of release 202410 or
// earlier hold them as 0x00RRGGBB.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Element.h"
#include "ElementList.h"
#include "Vector3D.h"

inline constexpr int RazbivkaKindCode = 22;

// Grid kinds.
inline constexpr std::int32_t RazbivkaRectangular = 0;
inline constexpr std::int32_t RazbivkaOblique = 1;
inline constexpr std::int32_t RazbivkaPolar = 2;

// Symbols at the ends of an axis line.
inline constexpr std::int32_t RazbivkaMarkNone = 0;
inline constexpr std::int32_t RazbivkaMarkText = 1;
inline constexpr std::int32_t RazbivkaMarkCircle = 2;
inline constexpr std::int32_t RazbivkaMarkSquare = 3;

// Namings of an axis set; the level marks know only 0 and 1 (show the level).
inline constexpr std::int32_t RazbivkaNamingGiven = 0;
inline constexpr std::int32_t RazbivkaNamingNumbers = 1;
inline constexpr std::int32_t RazbivkaNamingCyrillic = 2;
inline constexpr std::int32_t RazbivkaNamingLatin = 3;

// Axis sets of FormatMark.
inline constexpr int RazbivkaLongAxis = 1;
inline constexpr int RazbivkaCrossAxis = 2;
inline constexpr int RazbivkaLevelAxis = 3;

// The last release whose files hold the colours as 0x00RRGGBB, and the last
// one that kept the grid's codes in their lowest byte only.
inline constexpr int RazbivkaRgbColorRelease = 202410;
inline constexpr int RazbivkaByteCodeRelease = 202404;

// One line of an axis set.
class TRazbivkaMark {
public:
    TRazbivkaMark() = default;
    TRazbivkaMark(const char* text, float step);
    TRazbivkaMark(const TRazbivkaMark&) = delete;
    TRazbivkaMark& operator=(const TRazbivkaMark&) = delete;
    ~TRazbivkaMark();

    // Null when the mark has no text.
    const char* GetText() const { return Text; }
    // Keeps its own copy; null removes the text.
    void SetText(const char* text);
    void Assign(const TRazbivkaMark& other);
    // Texts byte for byte (no text equals an empty one) and steps exactly.
    bool Equals(const TRazbivkaMark& other) const;
    bool DiffersFrom(const TRazbivkaMark& other) const { return !Equals(other); }

    // Step (float), text length (int32), the text's bytes; no text is length 0.
    void WriteToStream(std::FILE* file) const;
    // False (the mark kept as it was) when the record does not read whole.
    bool ReadFromStream(std::FILE* file);

    // From the line before, or from the origin for the first line: mm, or
    // degrees on the transverse axes (rays) of a polar grid.
    float Step = 0.0f;

private:
    char* Text = nullptr; // owned
};

// The lines along one direction of a grid, with their drawing settings.
class TRazbivkaAxis {
public:
    TRazbivkaAxis() = default;
    TRazbivkaAxis(const TRazbivkaAxis&) = delete;
    TRazbivkaAxis& operator=(const TRazbivkaAxis&) = delete;
    TRazbivkaAxis(TRazbivkaAxis&& other) noexcept;
    TRazbivkaAxis& operator=(TRazbivkaAxis&& other) noexcept;
    ~TRazbivkaAxis();

    const TElementList<TRazbivkaMark>& GetMarks() const { return Marks; }
    std::int32_t GetMarkCount() const { return Marks.GetCount(); }
    // Null outside the marks.
    TRazbivkaMark* GetMark(std::int32_t index) const { return Marks.At(index); }
    // The axis set takes ownership.
    void AppendMark(TRazbivkaMark* mark) { Marks.Append(mark); }
    TRazbivkaMark* AppendMark(const char* text, float step);
    void DeleteMarks() { Marks.DeleteAll(); }

    // Stores the naming and gives mark i the automatic text of that naming.
    void SetNaming(std::int32_t type);
    // Sum of all steps.
    float GetLength() const;
    // Sum of the steps of marks 0 to k (all marks when k is past the end).
    float GetPosition(std::int32_t k) const;
    // The first mark whose position lies within the tolerance of the value; -1 when none.
    std::int32_t FindMarkAt(float value, float tolerance) const;

    void Assign(const TRazbivkaAxis& other);
    bool Equals(const TRazbivkaAxis& other) const;
    bool DiffersFrom(const TRazbivkaAxis& other) const { return !Equals(other); }

    // The axis set's record in the layout of the file's release.
    void WriteToStream(std::FILE* file, int release) const;
    // False (the axis set kept as it was) when the record is bad or does not read whole.
    bool ReadFromStream(std::FILE* file, int release);

    std::int32_t StartMark = RazbivkaMarkCircle;
    std::int32_t EndMark = RazbivkaMarkNone;
    std::int32_t Naming = RazbivkaNamingNumbers;
    float StartExtension = 1000.0f; // the line drawn past its first mark, mm
    float EndExtension = 1000.0f;
    std::uint32_t BackgroundColor = 0xFFFFFF;
    std::uint32_t LineColor = 0;
    std::uint32_t TextColor = 0;

private:
    TElementList<TRazbivkaMark> Marks; // owned
};

class TRazbivka : public TElement {
public:
    TRazbivka();
    ~TRazbivka() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    int GetKindCode() const override { return RazbivkaKindCode; }

    // The grid's record; a record that is bad or does not read whole answers
    // false and leaves the grid as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    // Buffer form: the record's length (int32), then the record in the
    // current release's layout.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    // A bad record leaves the grid and the cursor as they were.
    void LoadFromBuffer(const char*& cursor) override;
    // Likewise, refusing also a record longer than the available bytes.
    bool LoadFromBuffer(const char*& cursor, std::size_t available);

    void Assign(const TRazbivka& other);
    bool Equals(const TRazbivka& other) const;
    bool DiffersFrom(const TRazbivka& other) const { return !Equals(other); }

    // Numbers on the longitudinal axes, Cyrillic letters on the transverse ones.
    void ApplyDefaultNaming();
    // The plan origin and the directions of the three axis sets.
    void GetAxes(CVector3D& origin, CVector3D& first, CVector3D& second, CVector3D& third) const;
    // Where longitudinal line i, transverse line j and level k meet.
    CVector3D GetPoint(std::int32_t i, std::int32_t j, std::int32_t k) const;
    // The text shown at a line of the axis set 1, 2 or 3 (RazbivkaLongAxis ...):
    // the automatic text of the set's naming, the typed text under naming 0,
    // and for levels the level divided by the unit factor, with the unit text
    // when one is given. At most size bytes; answers the buffer.
    char* FormatMark(int axis, std::int32_t index, char* buffer, std::size_t size, float unitFactor = 1.0f,
                     const char* unitText = nullptr) const;

    // Null for another number.
    TRazbivkaAxis* GetAxisSet(int axis);
    const TRazbivkaAxis* GetAxisSet(int axis) const;

    std::int32_t Kind = RazbivkaRectangular;
    CVector3D PlanOrigin;            // mm
    CVector3D LevelOrigin;           // its z is the base level
    float DirectionAngle = 0.0f;     // between the longitudinal axes and X, degrees
    float AxisAngle = 90.0f;         // between longitudinal and transverse axes (oblique)
    float InnerRadius = 5000.0f;     // polar grids only, mm
    std::uint32_t NodeColor = 0;
    bool ShowNodes = true;
    bool ShowAxesBetweenMarks = true;
    bool ShowAxesInSideView = true;
    bool TransparentMarkBackground = false;
    TRazbivkaAxis LongAxes;          // polar: rings
    TRazbivkaAxis CrossAxes;         // polar: rays, steps in degrees
    TRazbivkaAxis Levels;            // levels above the base level
};

// The automatic mark text of a naming for line index (from 0): numbers from 1,
// or capital letters named as spreadsheet columns ("Z", "AA", ... "ZZ", "AAA");
// empty for naming 0 and other namings. At most size bytes; answers the buffer.
char* FormatAxisMark(std::int32_t naming, std::int32_t index, char* buffer, std::size_t size);
char* FormatAxisMark(const TRazbivkaAxis& axis, std::int32_t index, char* buffer, std::size_t size);

// The first grid of the list whose visibility flag is set; a null entry is
// answered as found.
TRazbivka* FirstVisibleGrid(const TElementList<TRazbivka>& grids);
