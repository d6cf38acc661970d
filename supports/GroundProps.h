#pragma once
// A soil property record of the pipeline's soil list (soil elements refer to
// it by its 1-based position), and the table of soil types.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "CodeTables.h"

class TGroundProps {
public:
    TGroundProps() { Init(); }

    // Every value its default, no name.
    void Init();
    void Free() { NAME.reset(); }

    // Null removes the name; an empty text is a name all the same.
    void SetName(const char* text);
    const char* GetName() const { return NAME ? NAME->c_str() : nullptr; }

    void Assign(const TGroundProps& other);
    // Floats compare by value (a NaN never equals), names by presence and text.
    bool Equals(const TGroundProps& other) const;
    bool Differs(const TGroundProps& other) const { return !Equals(other); }

    // The project-file record: eight floats, THETA, GRNTYPE, name length and
    // name. Names are read from releases above 200401 on, and a name is then
    // always made. A failed read frees the name, leaves the values as they
    // were and answers false.
    bool ReadFromStream(std::FILE* file, int release);
    void WriteToStream(std::FILE* file, int release) const;

    // The buffer image has the layout of the project-file record.
    int GetDataSize() const;
    void SaveToBuffer(char*& cursor) const;
    void LoadFromBuffer(const char*& cursor);
    // The same within the bytes available behind the cursor: an image that
    // would run past them throws "Не достаточная длина буфера" and changes nothing.
    void LoadFromBuffer(const char*& cursor, std::size_t available);

    // The block "GROUND,%d" ... "END" of the data file; the reader takes the
    // lines after the "GROUND" line up to "END" (false at the end of the file).
    void WriteDatRecords(std::FILE* stream, int number) const;
    bool ReadDatRecords(std::FILE* stream);

    float E;        // deformation modulus, MPa
    float NU;       // Poisson's ratio
    float EPS;      // porosity
    float PHI;      // angle of internal friction, degrees
    float RHO;      // density, t/m^3
    float S;        // cohesion, MPa
    float R;        // bearing capacity, MPa
    float C;        // resistance to longitudinal displacement, kN/m^3
    float THETA[3]; // slope angles for h <= 1.5 m, h = 3 m, h = 5 m
    std::int32_t GRNTYPE; // a code of SoilTypeTable
    std::optional<std::string> NAME;
};

// {code, label, short text}, ended by an entry without label.
extern const TLabelledEntry SoilTypeTable[];

// 0 when no entry has the label.
std::int32_t GetSoilTypeCodeByLabel(const char* label);
// 0 outside the table.
std::int32_t GetSoilTypeCodeAt(int index);
// -1 when no entry has the code.
int GetSoilTypeIndex(std::int32_t code);
// Null when no entry has the code.
const char* GetSoilTypeLabel(std::int32_t code);
// The catalogues' name for the label of a soil type.
inline const char* GroundTypeName(int code)
{
    return GetSoilTypeLabel(code);
}
