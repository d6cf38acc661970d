// The spring support's records: the project file with its release gates, the
// buffer image and the block of the solvers' data file.
#include "UpOpor.h"

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "ElementColors.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "PrugShared.h"
#include "SpringTable.h"
#include "TextError.h"
#include "TextTools.h"

using namespace SpringValues;

namespace {

// Releases that changed the record; a gate between two releases selects the
// later one.
constexpr int VariantRecordsRelease = 202111; // the displacement array stored whole
constexpr int LateValuesRelease = 202105;     // test state and the solver's last selection

double Real(float value)
{
    return static_cast<double>(value);
}
} // namespace

TUpOpor::TUpOpor()
{
    SpringType = SupportTypeOst80;
}

TUpOpor::~TUpOpor() = default;

void TUpOpor::Assign(const TUpOpor& other)
{
    if (this == &other)
        return;
    OwnDisplacements = other.OwnDisplacements;
    ChainStiffness = other.ChainStiffness;
    WorkingLoad = other.WorkingLoad;
    RodCount = other.RodCount;
    SpringType = other.SpringType;
    LoadSafetyFactor = other.LoadSafetyFactor;
    LoadChange = other.LoadChange;
    SelectionFlag = other.SelectionFlag;
    TestState = other.TestState;
    ChainNumber = other.ChainNumber;
    AxialFriction = other.AxialFriction;
    LateralFriction = other.LateralFriction;
}

void TUpOpor::TakeOver(TUpOpor& loaded)
{
    OwnDisplacements.Swap(loaded.OwnDisplacements);
    CopySpringValues(loaded);
    AxialFriction = loaded.AxialFriction;
    LateralFriction = loaded.LateralFriction;
}

TElement* TUpOpor::Clone() const
{
    auto* copy = new TUpOpor();
    copy->SetPipeline(GetPipeline());
    copy->Assign(*this);
    return copy;
}

CVector3D TUpOpor::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorUpOpor, bodies);
}

// --- project file -------------------------------------------------------------

namespace {
// A scratch support holding every value of the other, the rod length and the
// last selection included.
void CopyAll(TUpOpor& target, const TUpOpor& source)
{
    target.Assign(source);
    target.RodLength = source.RodLength;
    target.SelectedStiffness = source.SelectedStiffness;
    target.SelectedLoad = source.SelectedLoad;
    target.SelectedNumber = source.SelectedNumber;
}
} // namespace

// Read into a scratch support and taken over at the end, so that a failed
// record leaves this one as it was.
bool TUpOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TUpOpor loaded;
        loaded.SetPipeline(GetPipeline());
        CopyAll(loaded, *this);
        ReadFileBlock(file, &loaded.ChainStiffness, 4);
        ReadFileBlock(file, &loaded.WorkingLoad, 4);
        ReadFileBlock(file, &loaded.RodCount, 4);
        if (version >= VariantRecordsRelease) {
            if (!loaded.OwnDisplacements.ReadFromStream(file))
                ThrowText("Ошибка при чтении файла!");
        } else {
            TTripleValues first;
            ReadFileBlock(file, first.Values, sizeof first.Values);
            loaded.OwnDisplacements.At(0) = first;
        }
        ReadFileBlock(file, &loaded.AxialFriction, 4);
        ReadFileBlock(file, &loaded.LateralFriction, 4);
        ReadFileBlock(file, &loaded.SpringType, 4);
        loaded.WalkRecordTail(TFileValueWalk{file, version, false}, LateValuesRelease, LateValuesRelease);
        // Older files name no chain: it follows from the stiffness.
        if (loaded.ChainNumber == 0)
            loaded.ChainNumber = FindSupportChainByStiffness(loaded.SpringType, loaded.ChainStiffness);
        TakeOver(loaded);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TUpOpor::WriteToStream(std::FILE* file, int version) const
{
    // The old layouts need the first variant; nothing is written without it.
    if (version < VariantRecordsRelease)
        (void)OwnDisplacements.At(0);
    WriteFileBlock(file, &ChainStiffness, 4);
    WriteFileBlock(file, &WorkingLoad, 4);
    WriteFileBlock(file, &RodCount, 4);
    if (version >= VariantRecordsRelease)
        OwnDisplacements.WriteToStream(file);
    else
        WriteFileBlock(file, OwnDisplacements.At(0).Values, sizeof(TTripleValues));
    WriteFileBlock(file, &AxialFriction, 4);
    WriteFileBlock(file, &LateralFriction, 4);
    WriteFileBlock(file, &SpringType, 4);
    const_cast<TUpOpor&>(*this).WalkRecordTail(TFileValueWalk{file, version, true}, LateValuesRelease,
                                               LateValuesRelease);
}

// --- buffer image ---------------------------------------------------------------

int TUpOpor::GetDataSize() const
{
    const int n = OwnDisplacements.GetCount();
    return 140 + 12 * (n > 0 ? n : 0);
}

void TUpOpor::SaveToBuffer(char*& cursor) const
{
    OwnDisplacements.SaveToBuffer(cursor);
    SaveImageValues(cursor);
}

void TUpOpor::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TUpOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TVariantTriples displacements;
    displacements.LoadFromBuffer(p, available);
    const std::size_t used = static_cast<std::size_t>(p - cursor);
    TUpOpor loaded;
    loaded.RodLength = RodLength; // not in the image
    loaded.LoadImageValues(p, available == SIZE_MAX ? SIZE_MAX : available - used);
    loaded.OwnDisplacements.Swap(displacements);
    TakeOver(loaded);
    cursor = p;
}

// --- data file ----------------------------------------------------------------------

void TUpOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "SPRING_SUPPORT,%d\n", GetPlaceNumber());
    FilePrintf(stream, "STIFF,%G\n", Real(ChainStiffness));
    FilePrintf(stream, "LOAD,%G\n", Real(WorkingLoad));
    FilePrintf(stream, "COUNT_TSEP,%d\n", RodCount);
    FilePrintf(stream, "SORT,%d\n", SpringType);
    FilePrintf(stream, "KLOAD,%G\n", Real(LoadSafetyFactor));
    FilePrintf(stream, "DLOAD,%G\n", Real(LoadChange));
    FilePrintf(stream, "UOG,%d\n", TestState);
    if (SpringType != SupportTypeUser)
        FilePrintf(stream, "CASTING,%d\n", SelectionFlag);
    FilePrintf(stream, "ID,%d\n", ChainNumber);
    for (int i = 0; i < OwnDisplacements.GetCount(); ++i) {
        const TTripleValues& u = OwnDisplacements.At(i);
        FilePrintf(stream, "DISP,%G,%G,%G,0,0,0,%d\n", Real(u.Values[0]), Real(u.Values[1]), Real(u.Values[2]), i);
    }
    FilePrintf(stream, "CF_FRIC,%G,%G\n", Real(AxialFriction), Real(LateralFriction));
    FilePrintf(stream, "END\n");
}

// Read into a scratch support and taken over at the end, so that a refused
// line leaves the support as it was.
bool TUpOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TUpOpor loaded;
    loaded.SetPipeline(GetPipeline());
    CopyAll(loaded, *this);
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        const std::int32_t key = line.GetKey();
        if (key == DK_END)
            break;
        switch (key) {
        case DK_CF_FRIC:
            loaded.AxialFriction = static_cast<float>(line.NextReal());
            loaded.LateralFriction = static_cast<float>(line.NextReal());
            break;
        default:
            loaded.ReadCommonDatValue(key, line);
            break;
        }
    }
    TakeOver(loaded);
    return true;
}
