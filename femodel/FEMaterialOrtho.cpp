// The orthotropic material's forms: binary record, text records and solver
// table; it keeps no packed form and no solver data record.
#include <exception>

#include "FEMaterial.h"
#include "FEMaterialText.h"
#include "NumberFields.h"
#include "RecordIO.h"
#include "TextTools.h"

namespace {
using O = CMaterialOrtho;
} // namespace

CMaterialOrtho* CMaterialOrtho::Clone() const
{
    // The caller owns the copy, which takes the number as it is, unlike Assign.
    auto* copy = new CMaterialOrtho;
    copy->type = type;
    copy->SetPosition(GetPosition());
    copy->colour = colour;
    for (int i = 0; i < 20; ++i)
        copy->properties[i] = properties[i];
    return copy;
}

CMaterialOrtho& CMaterialOrtho::Assign(const CMaterialOrtho& other)
{
    type = other.type;
    colour = other.colour;
    for (int i = 0; i < 20; ++i)
        properties[i] = other.properties[i];
    // A material that already has a number keeps it: 3 assigned from 7 stays 3, while 0 becomes 7.
    if (GetPosition() == 0)
        SetPosition(other.GetPosition());
    return *this;
}

bool CMaterialOrtho::IsEqual(const CMaterialOrtho& other) const
{
    // Values are compared exactly, without a tolerance; this loop looks at neither the number nor
    // the colour.
    for (int i = E1; i <= W4; ++i)
        if (properties[i] != other.properties[i])
            return false;
    return IsDiagramEqual(other);
}

void CMaterialOrtho::WriteBinary(std::FILE* stream, int) const
{
    // Number, colour, then the property words as one raw block: ReadBinary takes them in this same
    // order. The version argument is unused, so the layout does not vary with it.
    WriteRecordInt(stream, GetPosition());
    WriteRecordInt(stream, colour);
    WriteFileBlock(stream, properties, sizeof(properties));
}

bool CMaterialOrtho::ReadBinary(std::FILE* stream, int)
{
    try {
        // Everything goes into locals first, so a read that throws partway leaves the material
        // unchanged.
        const std::int32_t number = ReadRecordInt(stream);
        const std::int32_t newColour = ReadRecordInt(stream);
        float words[20];
        ReadFileBlock(stream, words, sizeof(words));
        SetPosition(number);
        colour = newColour;
        for (int i = 0; i < 20; ++i)
            properties[i] = words[i];
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CMaterialOrtho::WriteTextRecords(std::FILE* stream, int) const
{
    const int n = GetPosition();
    FilePrintf(stream, "MAT,%d,TYPE,ORTHO\n", n);
    // A count of 3 stands for the word at first and the two after it, so the three words of such a
    // property must stay adjacent in the enumeration.
    static const struct {
        const char* name;
        int first;
        int count;
    } kLines[] = {{"E", E1, 3}, {"NU", NU1, 3}, {"ALPHA", ALPHA1, 3}, {"G", G1, 3},
                  {"RHO", RHO, 1}, {"CM", CM, 1}, {"CK", CK, 1}};
    for (const auto& line : kLines) {
        FilePrintf(stream, "MAT,%d,%s,", n, line.name);
        if (line.count == 3)
            WriteMaterialValues(stream, properties, {line.first, line.first + 1, line.first + 2});
        else
            WriteMaterialValues(stream, properties, {line.first});
    }
}

bool CMaterialOrtho::SetProperty(const char* name, float a, float b, float c)
{
    // Three-valued properties only choose their first word in the switch and are stored after it;
    // code 8 puts a, b and c into G1 and the next two words. Every case that breaks sets group, so
    // -1 never serves as an index.
    int group = -1;
    switch (MaterialPropertyCode(name)) {
    case 2:
        group = E1;
        break;
    case 3:
        group = NU1;
        break;
    case 4:
        group = ALPHA1;
        break;
    case 8:
        group = G1;
        break;
    // Single-valued properties take a alone and ignore b and c.
    case 5:
        properties[RHO] = a;
        return true;
    case 7:
        properties[CM] = a;
        return true;
    case 6:
        properties[CK] = a;
        return true;
    // Accepted but not stored, so the caller does not take these names for unknown ones.
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
    properties[group] = a;
    properties[group + 1] = b;
    properties[group + 2] = c;
    return true;
}

void CMaterialOrtho::WriteSolverTable(std::FILE* stream, int) const
{
    FilePrintf(stream, "* Ортотропный материал\n");
    // The digit takes one column and E1 nine, so the row is 1 + 9 + 7 * 10 = 80 columns wide.
    FilePrintf(stream, "%1d", 4);
    WriteExpE(stream, 9, 3, properties[E1]);
    for (int w : {E2, E3, G1, G2, G3, NU1, NU2})
        WriteExpE(stream, 10, 3, properties[w]);
    FilePrintf(stream, "\n");
    // NU3 opens this row because the first is full after NU2; eight fields of ten make 80 columns
    // again.
    for (int w : {NU3, ALPHA1, ALPHA2, ALPHA3, W5, RHO, CM, CK})
        WriteExpE(stream, 10, 3, properties[w]);
    FilePrintf(stream, "\n");
    WriteExpE(stream, 10, 3, GetOwnThickness());
    FilePrintf(stream, "\n");
}
