// The spring hanger's records: the project file with its release gates, the
// buffer image and the block of the solvers' data file.
#include "Prug.h"

#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "PrugShared.h"
#include "TextError.h"
#include "TextTools.h"

using namespace SpringValues;

namespace {
// These codes are compared with SpringType, which goes unchanged into the project file and the
// SORT line, so renumbering them would change the meaning of saved hangers.
constexpr std::int32_t SpecialSpringType = 2;
constexpr std::int32_t UserSpringType = 10;
constexpr std::int32_t ConstantSpringType = 11;
constexpr std::int32_t LisegaConstantType = 12;

// Releases that changed the record; a gate between two releases selects the
// later one.
constexpr int VariantRecordsRelease = 202111; // both arrays stored whole
// This release and SelectedValuesRelease are not tested here; they are handed to WalkRecordTail,
// which gets the same pair for reading and for writing.
constexpr int TestStateRelease = 202105;      // the test state after the selection flag
constexpr int OldMaterialRelease = 201002;    // the record goes on after the type
constexpr int ColdTemperatureRelease = 201705; // TX among the old material values
constexpr int SelectedValuesRelease = 201505; // the solver's last selection at the end

// Only 0 and 1 are test states; anything else in a header counts as blocked.
double Real(float value)
{
    return static_cast<double>(value);
}
} // namespace

TPrug::TPrug()
{
    RodCount = 2;
    // The length is held in millimetres: 15000 is the 15 m of a new hanger.
    RodLength = 15000.0f;
    SpringType = 0;
    SpringMaterials.Reset(VariantCountOf(GetPipeline()));
}

TPrug::~TPrug() = default;

// Copies values and arrays but does not set the pipeline itself, so Clone and both readers call
// SetPipeline before it.
void TPrug::Assign(const TPrug& other)
{
    if (this == &other)
        return;
    OwnDisplacements = other.OwnDisplacements;
    SpringMaterials = other.SpringMaterials;
    CopySpringValues(other);
    TestTemperature = other.TestTemperature;
}

// Swaps the arrays instead of copying them, which leaves the scratch hanger holding the old ones;
// it must not be used as the loaded hanger afterwards. The readers call this only after everything
// has been read, so a throw during reading cannot leave a mixture of old and new values.
void TPrug::TakeOver(TPrug& loaded)
{
    OwnDisplacements.Swap(loaded.OwnDisplacements);
    SpringMaterials.Swap(loaded.SpringMaterials);
    CopySpringValues(loaded);
    TestTemperature = loaded.TestTemperature;
}

TElement* TPrug::Clone() const
{
    // The caller receives a raw pointer and owns the copy.
    auto* copy = new TPrug();
    copy->SetPipeline(GetPipeline());
    copy->Assign(*this);
    return copy;
}

CVector3D TPrug::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorPrug, bodies);
}

// --- project file -------------------------------------------------------------

// Read into a scratch hanger and taken over at the end, so that a failed
// record leaves this one as it was.
bool TPrug::ReadFromStream(std::FILE* file, int version)
{
    try {
        TPrug loaded;
        loaded.SetPipeline(GetPipeline());
        // Starting from the present values lets an old record leave gaps: whatever its layout does
        // not store keeps what the hanger had. A record of release 201001, for example, stops
        // after the type, so the test temperature stays.
        loaded.Assign(*this);
        ReadFileBlock(file, &loaded.ChainStiffness, 4);
        ReadFileBlock(file, &loaded.WorkingLoad, 4);
        ReadFileBlock(file, &loaded.RodCount, 4);
        ReadFileBlock(file, &loaded.RodLength, 4);
        if (version >= VariantRecordsRelease) {
            if (!loaded.OwnDisplacements.ReadFromStream(file))
                ThrowText("Ошибка при чтении файла!");
        } else {
            // Only z of the first variant is stored; x and y stay as they were.
            ReadFileBlock(file, &loaded.OwnDisplacements.At(0).Values[2], 4);
        }
        // The type must be read before the material, because it decides whether the record holds
        // any material values at all.
        ReadFileBlock(file, &loaded.SpringType, 4);
        if (version >= OldMaterialRelease) {
            if (loaded.SpringType == SpecialSpringType) {
                if (version >= VariantRecordsRelease) {
                    if (!loaded.SpringMaterials.ReadFromStream(file))
                        ThrowText("Ошибка при чтении файла!");
                    ReadFileBlock(file, &loaded.TestTemperature, 4);
                } else {
                    // The older layouts store one material record, which goes to the first
                    // variant; further variants keep their values. The order in the file differs
                    // from the order in the structure, hence the reads field by field, which must
                    // match WriteToStream.
                    TSpringMaterialValues& m = loaded.SpringMaterials.At(0);
                    ReadFileBlock(file, &m.WorkExpansion, 4);
                    ReadFileBlock(file, &m.ColdExpansion, 4);
                    // The gate includes its own release: 201705 has this value and 201704 does
                    // not. Reading it from an older record would take the next four bytes, the
                    // working temperature, and shift everything after it.
                    if (version >= ColdTemperatureRelease)
                        ReadFileBlock(file, &m.ColdTemperature, 4);
                    ReadFileBlock(file, &m.WorkTemperature, 4);
                    ReadFileBlock(file, &loaded.TestTemperature, 4);
                    ReadFileBlock(file, &m.WorkShearModulus, 4);
                    ReadFileBlock(file, &m.ColdShearModulus, 4);
                }
            }
            // The final flag gives the direction: false here for reading, true in WriteToStream.
            // One walk serves both, which keeps the order of the tail the same on either side.
            loaded.WalkRecordTail(TFileValueWalk{file, version, false}, TestStateRelease, SelectedValuesRelease);
        } else {
            // Records before this gate end with the type and hold no test state, so the common one
            // is used.
            loaded.TestState = CommonTestState();
        }
        // Reached only when every block was read; until here this hanger is untouched.
        TakeOver(loaded);
    } catch (const CTextError&) {
        // Text errors become a false result; exceptions of other types pass on to the caller.
        return false;
    }
    return true;
}

void TPrug::WriteToStream(std::FILE* file, int version) const
{
    // The old layouts need the first variant; nothing is written without it.
    if (version < VariantRecordsRelease) {
        (void)OwnDisplacements.At(0);
        // Only the range check of At matters here, so the result is dropped. The condition repeats
        // the one under which the old layout later writes the material, so a hanger of another
        // type is not refused for lacking it.
        if (SpringType == SpecialSpringType && version >= OldMaterialRelease)
            (void)SpringMaterials.At(0);
    }
    WriteFileBlock(file, &ChainStiffness, 4);
    WriteFileBlock(file, &WorkingLoad, 4);
    WriteFileBlock(file, &RodCount, 4);
    WriteFileBlock(file, &RodLength, 4);
    if (version >= VariantRecordsRelease)
        OwnDisplacements.WriteToStream(file);
    else
        WriteFileBlock(file, &OwnDisplacements.At(0).Values[2], 4);
    WriteFileBlock(file, &SpringType, 4);
    // The oldest layout ends here, matching the branch of ReadFromStream that takes the common
    // test state.
    if (version < OldMaterialRelease)
        return;
    if (SpringType == SpecialSpringType) {
        if (version >= VariantRecordsRelease) {
            SpringMaterials.WriteToStream(file);
            WriteFileBlock(file, &TestTemperature, 4);
        } else {
            // The same fields in the same order as the old branch of ReadFromStream; a change on
            // one side needs the same change on the other.
            const TSpringMaterialValues& m = SpringMaterials.At(0);
            WriteFileBlock(file, &m.WorkExpansion, 4);
            WriteFileBlock(file, &m.ColdExpansion, 4);
            if (version >= ColdTemperatureRelease)
                WriteFileBlock(file, &m.ColdTemperature, 4);
            WriteFileBlock(file, &m.WorkTemperature, 4);
            WriteFileBlock(file, &TestTemperature, 4);
            WriteFileBlock(file, &m.WorkShearModulus, 4);
            WriteFileBlock(file, &m.ColdShearModulus, 4);
        }
    }
    // The walk also serves reading and therefore needs a hanger that is not const; the true flag
    // selects writing.
    const_cast<TPrug&>(*this).WalkRecordTail(TFileValueWalk{file, version, true}, TestStateRelease,
                                             SelectedValuesRelease);
}

// --- buffer image ---------------------------------------------------------------

int TPrug::GetDataSize() const
{
    const int n = OwnDisplacements.GetCount();
    const int m = SpringMaterials.GetCount();
    // Each displacement record takes 12 bytes and each material record 24, and a negative count
    // adds nothing. With two variants the bound is 156 + 24 + 4 + 48 = 232 bytes.
    return 156 + 12 * (n > 0 ? n : 0) + 4 + 24 * (m > 0 ? m : 0);
}

void TPrug::SaveToBuffer(char*& cursor) const
{
    // Displacements, materials and then the remaining values: LoadFromBuffer takes them back in
    // this order.
    OwnDisplacements.SaveToBuffer(cursor);
    SpringMaterials.SaveToBuffer(cursor);
    SaveImageValues(cursor);
}

void TPrug::LoadFromBuffer(const char*& cursor)
{
    // SIZE_MAX stands for an unknown length and switches off the counting of remaining bytes.
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TPrug::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    // Reading advances a local pointer. The caller's cursor moves only after the take-over, so a
    // refused image changes neither the cursor nor the hanger.
    const char* p = cursor;
    TVariantTriples displacements;
    displacements.LoadFromBuffer(p, available);
    std::size_t used = static_cast<std::size_t>(p - cursor);
    TSpringMaterials materials;
    // Each part gets what the earlier parts left: if 28 of 200 bytes are used, 172 remain.
    // SIZE_MAX is passed on unreduced, since a smaller number would be taken for a real length.
    materials.LoadFromBuffer(p, available == SIZE_MAX ? SIZE_MAX : available - used);
    used = static_cast<std::size_t>(p - cursor);
    // Unlike the scratch hanger of the file readers, this one starts from constructor values and
    // not from the present ones.
    TPrug loaded;
    loaded.LoadImageValues(p, available == SIZE_MAX ? SIZE_MAX : available - used);
    loaded.OwnDisplacements.Swap(displacements);
    loaded.SpringMaterials.Swap(materials);
    TakeOver(loaded);
    cursor = p;
}

rigidopor::TScalarList TPrug::KindImageHead() const
{
    return {rigidopor::Real(const_cast<TPrug&>(*this).TestTemperature)};
}

rigidopor::TScalarList TPrug::KindImageMiddle() const
{
    return {rigidopor::Real(const_cast<TPrug&>(*this).RodLength)};
}

// --- data file ----------------------------------------------------------------------

void TPrug::WriteDatRecords(std::FILE* stream, int)
{
    // The displacement count drives both the DISP lines and the material lines. With three
    // displacements and two material records the block would break off at index 2, which the check
    // below prevents.
    const int variants = OwnDisplacements.GetCount();
    // Refused before anything is written.
    if (SpringType == SpecialSpringType && SpringMaterials.GetCount() < variants)
        ThrowText(VariantRangeText);
    FilePrintf(stream, "SPRING_HANGER,%d\n", GetPlaceNumber());
    FilePrintf(stream, "SORT,%d\n", SpringType);
    // STIFF is left out for type 11 only; type 12 still writes it.
    if (SpringType != ConstantSpringType)
        FilePrintf(stream, "STIFF,%G\n", Real(ChainStiffness));
    FilePrintf(stream, "LOAD,%G\n", Real(WorkingLoad));
    FilePrintf(stream, "COUNT_TSEP,%d\n", RodCount);
    FilePrintf(stream, "LENGTH,%G\n", Real(RodLength));
    // Only the vertical displacement is written, followed by the variant index counted from 0.
    for (int i = 0; i < variants; ++i)
        FilePrintf(stream, "DISP,0,0,%G,0,0,0,%d\n", Real(OwnDisplacements.At(i).Values[2]), i);
    FilePrintf(stream, "KLOAD,%G\n", Real(LoadSafetyFactor));
    FilePrintf(stream, "DLOAD,%G\n", Real(LoadChange));
    FilePrintf(stream, "UOG,%d\n", TestState);
    // The two conditions differ in type 12, which gets an ID line but no CASTING line.
    if (SpringType != UserSpringType && SpringType != ConstantSpringType && SpringType != LisegaConstantType)
        FilePrintf(stream, "CASTING,%d\n", SelectionFlag);
    if (SpringType != UserSpringType && SpringType != ConstantSpringType) {
        FilePrintf(stream, "ID,%d\n", ChainNumber);
        if (SpringType == SpecialSpringType) {
            FilePrintf(stream, "TI,%G\n", Real(TestTemperature));
            for (int i = 0; i < variants; ++i) {
                const TSpringMaterialValues& m = SpringMaterials.At(i);
                // With one variant the field after the last comma stays empty, as in "TX,20,";
                // with two the lines end in 0 and 1. MaterialOfLine reads the empty field as
                // variant 0.
                const std::string v = variants > 1 ? std::to_string(i) : std::string();
                FilePrintf(stream, "TX,%G,%s\n", Real(m.ColdTemperature), v.c_str());
                FilePrintf(stream, "TP,%G,%s\n", Real(m.WorkTemperature), v.c_str());
                FilePrintf(stream, "BETAX,%G,%s\n", Real(m.ColdExpansion), v.c_str());
                FilePrintf(stream, "BETAP,%G,%s\n", Real(m.WorkExpansion), v.c_str());
                FilePrintf(stream, "GX,%G,%s\n", Real(m.ColdShearModulus), v.c_str());
                FilePrintf(stream, "GP,%G,%s\n", Real(m.WorkShearModulus), v.c_str());
            }
        }
    }
    FilePrintf(stream, "END\n");
}

namespace {
// The spring-material record named by the line's second value; an empty
// variant text (one load variant) names the first.
TSpringMaterialValues& MaterialOfLine(TDatRecordLine& line, TSpringMaterials& materials)
{
    // Takes the next token of the line, so the caller must already have read the value that stands
    // before it.
    std::string token;
    line.NextToken(token);
    const std::int32_t variant = token.empty() ? 0 : ParseDatInt(token);
    return materials.At(variant);
}
} // namespace

// Read into a scratch hanger and taken over at the end, so that a refused
// line leaves the hanger as it was.
bool TPrug::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TPrug loaded;
    loaded.SetPipeline(GetPipeline());
    loaded.Assign(*this);
    TDatRecordLine line;
    // Reading stops at END or when no further line comes, and both lead to the take-over. Errors
    // are not caught here: they reach the caller as exceptions, and this hanger stays unchanged.
    while (line.ReadNext(stream)) {
        const std::int32_t key = line.GetKey();
        if (key == DK_END)
            break;
        switch (key) {
        case DK_TI:
            loaded.TestTemperature = static_cast<float>(line.NextReal());
            break;
        case DK_TX:
        case DK_TP:
        case DK_BETAX:
        case DK_BETAP:
        case DK_GX:
        case DK_GP: {
            // The value precedes the variant on the line and tokens are used up in order, so these
            // two statements cannot be swapped.
            const float value = static_cast<float>(line.NextReal());
            TSpringMaterialValues& m = MaterialOfLine(line, loaded.SpringMaterials);
            // The last alternative can only be GP, because the case labels admit just these six
            // keys.
            float* field = key == DK_TX      ? &m.ColdTemperature
                           : key == DK_TP    ? &m.WorkTemperature
                           : key == DK_BETAX ? &m.ColdExpansion
                           : key == DK_BETAP ? &m.WorkExpansion
                           : key == DK_GX    ? &m.ColdShearModulus
                                             : &m.WorkShearModulus;
            *field = value;
            break;
        }
        default:
            // Keys that are not special-spring values go to the reader shared with the other
            // springs.
            loaded.ReadCommonDatValue(key, line);
            break;
        }
    }
    TakeOver(loaded);
    return true;
}
