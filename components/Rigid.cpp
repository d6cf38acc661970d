#include "Rigid.h"

#include "ElementColors.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Ground.h"
#include "PointValues.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
const char DatErrorText[] = "Ошибка в дат-файле";

const TRigid* AsRigid(const TElement* element)
{
    return dynamic_cast<const TRigid*>(element);
}

bool IsSoilLine(std::int32_t key)
{
    switch (key) {
    case DK_NM:
    case DK_H_TR:
    case DK_B_TR:
    case DK_TYPEKP:
    case DK_H_KP:
    case DK_NGRN:
        return true;
    default:
        return false;
    }
}
} // namespace

TElement* TRigid::Clone() const
{
    auto* copy = new TRigid();
    copy->Diso = Diso;
    return copy;
}

CVector3D TRigid::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorRigid, bodies);
}

bool TRigid::ReadFromStream(std::FILE* file, int version)
{
    try {
        if (version >= SegmentRecordRelease && !TSegment::ReadFromStream(file, version))
            return false;
        if (version >= JacketRelease)
            ReadFileBlock(file, &Diso, sizeof Diso);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TRigid::WriteToStream(std::FILE* file, int version) const
{
    if (version >= SegmentRecordRelease)
        TSegment::WriteToStream(file, version);
    if (version >= JacketRelease)
        WriteFileBlock(file, &Diso, sizeof Diso);
}

int TRigid::GetDataSize() const
{
    return TSegment::GetDataSize() + static_cast<int>(sizeof Diso);
}

void TRigid::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, &Diso, sizeof Diso);
}

void TRigid::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    ReadMemoryBlock(cursor, &Diso, sizeof Diso);
}

void TRigid::AssignGiven(const TElement* other)
{
    const TRigid* rigid = AsRigid(other);
    if (rigid != nullptr && IsGivenValue(&rigid->Diso))
        Diso = rigid->Diso;
}

void TRigid::MarkDifferences(const TElement* other)
{
    const TRigid* rigid = AsRigid(other);
    if (rigid != nullptr && IsGivenValue(&rigid->Diso) && !(rigid->Diso == Diso))
        SetNotGivenValue(&Diso);
}

// A jacket diameter that is not given equals nothing, so such a template
// matches no rigid element.
bool TRigid::MatchesGiven(const TElement* other) const
{
    const TRigid* rigid = AsRigid(other);
    return rigid != nullptr && rigid->Diso == Diso;
}

bool TRigid::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const TRigid* rigid = AsRigid(other);
    if (rigid == nullptr || !IsGivenValue(&rigid->Diso) || rigid->Diso == Diso)
        return false;
    if (undo != nullptr)
        undo->AddSnapshot(&Diso, sizeof Diso, -1);
    return true;
}

void TRigid::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    FilePrintf(stream, "RIGID,%d,%d\n", GetStartIndex(), GetEndIndex());
    FilePrintf(stream, "DISO,%G\n", static_cast<double>(Diso));
    TSegment::WriteDatRecords(stream, analysisKind);
    FilePrintf(stream, "END\n");
}

bool TRigid::ReadDatRecords(std::FILE* stream)
{
    TGround* soil = nullptr;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        const std::int32_t key = line.GetKey();
        if (key == DK_END)
            return true;
        if (key == DK_DISO) {
            Diso = static_cast<float>(line.NextReal());
        } else if (key == DK_GROUND) {
            soil = GetOrCreateGround();
            if (soil == nullptr)
                ThrowText(DatErrorText);
            soil->ReadDatLine(line.GetText().c_str());
        } else if (IsSoilLine(key)) {
            if (soil == nullptr)
                ThrowText(DatErrorText);
            soil->ReadDatLine(line.GetText().c_str());
        } else {
            line.RestartFields();
            ReadDatRecord(line);
        }
    }
    return false;
}

bool TRigid::CheckModel(std::FILE* stream, int type)
{
    return TSegment::CheckModel(stream, type);
}

bool TRigid::IsUndefined() const
{
    return !IsGivenValue(&Diso);
}

void TRigid::SetUndefined()
{
    TSegment::SetUndefined();
    SetNotGivenValue(&Diso);
}
