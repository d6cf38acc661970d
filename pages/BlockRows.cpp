#include "BlockRows.h"

#include <algorithm>
#include <cstdio>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Armature.h"
#include "Compense.h"
#include "Elbow.h"
#include "Ground.h"
#include "Item.h"
#include "Nkolc.h"
#include "Reducer.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "RigidRing.h"
#include "Segment.h"
#include "TextError.h"
#include "UnitTables.h"

void* RowField(TSegment& segment, const TRowDef& def, int variant)
{
    char* base = nullptr;
    switch (def.Place) {
    case TRowPlace::Material: base = reinterpret_cast<char*>(static_cast<TMaterialValues*>(&segment)); break;
    case TRowPlace::Attrib: base = reinterpret_cast<char*>(static_cast<TSegmentAttribValues*>(&segment)); break;
    case TRowPlace::Variant:
        if (variant < 0 || variant >= segment.Loads.GetCount())
            ThrowText("Нарушение дипазона");
        base = reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(&segment.Loads[variant]));
        break;
    case TRowPlace::Pipe:
        if (auto* pipe = dynamic_cast<TPipe*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TPipeAttrib*>(pipe));
        break;
    case TRowPlace::Elbow:
        if (auto* elbow = dynamic_cast<TElbow*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TElbowAttrib*>(elbow));
        break;
    case TRowPlace::Soil:
        if (TGround* soil = segment.FindGround())
            base = reinterpret_cast<char*>(soil);
        break;
    case TRowPlace::Ring:
        if (TRigidRing* ring = segment.FindRigidRing())
            base = reinterpret_cast<char*>(static_cast<TRigidRingValues*>(ring));
        break;
    case TRowPlace::Armature:
        if (auto* valve = dynamic_cast<TArmature*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TArmatureAttrib*>(valve));
        break;
    case TRowPlace::Compense:
        if (auto* joint = dynamic_cast<TCompense*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TCompenseAttrib*>(joint));
        break;
    case TRowPlace::Stiffness:
        if (auto* joint = dynamic_cast<TCompense*>(&segment)) {
            if (variant < 0 || variant >= joint->GetStiffnessCount())
                ThrowText("Нарушение дипазона");
            base = reinterpret_cast<char*>(&joint->Stiffness[static_cast<std::size_t>(variant)]);
        }
        break;
    case TRowPlace::Nkolc:
        if (auto* profile = dynamic_cast<TNkolc*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TNkolcAttrib*>(profile));
        break;
    case TRowPlace::GorVyra:
        if (auto* pipe = dynamic_cast<TPipe*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TGorVyra*>(pipe));
        break;
    case TRowPlace::Reducer:
        if (auto* reducer = dynamic_cast<TReducer*>(&segment))
            base = reinterpret_cast<char*>(static_cast<TReducerAttrib*>(reducer));
        break;
    case TRowPlace::None: break;
    }
    return base != nullptr ? base + def.Offset : nullptr;
}

void SetRowUnits(CItem* item, int unitGroup, const char* fixedUnit)
{
    if (CUnitGroup* group = unitGroup >= 0 ? GetPipelineUnitGroup(unitGroup) : nullptr)
        item->SetUnits(group->GetCurrentName(), group->GetCurrentFactor());
    else
        item->SetUnits(fixedUnit, 1.0f);
}

namespace {
void SetupRow(CItem* item, const TRowDef& def, TSegment& segment)
{
    SetRowUnits(item, def.UnitGroup, def.FixedUnit);
    if (def.Type == itInteger)
        item->SetIntRange(static_cast<std::int32_t>(def.Min), static_cast<std::int32_t>(def.Max), def.LowKind,
                          def.HighKind);
    else if (def.Type == itReal)
        item->SetRealRange(def.Min, def.Max, def.LowKind, def.HighKind);
    if (def.Precision >= 0)
        item->SetPrecision(def.Precision);
    item->Id = def.Id;
    item->Code = def.Mask;
    if (void* field = RowField(segment, def, 0))
        item->SetData(field);
}

void LoadRow(TAttributeBox* box, CItem* item, const TRowDef& def, TSegment& segment, const TRowContext& context)
{
    if (def.Place == TRowPlace::Variant)
        SetVariantCaption(item, def.Caption, context.Variant);
    if (void* field = RowField(segment, def, context.Variant)) {
        item->SetData(field);
        item->LoadFromData();
    }
    SetRowUnits(item, def.UnitGroup, def.FixedUnit);
    box->SetItemVisible(item, def.Shown == nullptr || def.Shown(context));
}
} // namespace

void AddDefinedRows(CHeader* header, const TRowDef* defs, std::size_t count, TSegment& segment, int firstIndex)
{
    (void)firstIndex;
    for (std::size_t i = 0; i < count; ++i)
        SetupRow(header->AddItem(defs[i].Caption, defs[i].Style, defs[i].Type, nullptr, 1.0f), defs[i], segment);
}

CHeader* AddDefinedHeader(TAttributeBox* box, const TRowDef& def, TSegment& segment)
{
    CHeader* header = box->AddHeader(def.Caption, def.Style, def.Type, nullptr, 1.0f);
    SetupRow(header, def, segment);
    return header;
}

void LoadDefinedHeader(TAttributeBox* box, CHeader* header, const TRowDef& def, TSegment& segment,
                       const TRowContext& context)
{
    LoadRow(box, header, def, segment, context);
}

void AssignGivenVariantLoads(TSegment& target, const TSegment& copy)
{
    const int count = std::min(target.Loads.GetCount(), copy.Loads.GetCount());
    for (int i = 0; i < count; ++i) {
        const TSegmentLoad& from = copy.Loads[i];
        TSegmentLoad& to = target.Loads[i];
        for (auto field : {&TSegmentLoadValues::PipeQpro, &TSegmentLoadValues::PipeQ1, &TSegmentLoadValues::PipeQ2,
                           &TSegmentLoadValues::PipeQ3})
            if (!IsRealNotGiven(from.*field))
                to.*field = from.*field;
    }
}

void LoadDefinedRows(TAttributeBox* box, CHeader* header, const TRowDef* defs, std::size_t count, TSegment& segment,
                     const TRowContext& context, int firstIndex)
{
    for (std::size_t i = 0; i < count; ++i) {
        CItem* item = header->GetItem(firstIndex + static_cast<int>(i));
        if (item == nullptr)
            ThrowText("Нулевой список");
        LoadRow(box, item, defs[i], segment, context);
    }
}

void SetVariantCaption(CItem* item, const char* caption, int variant)
{
    if (variant == 0) {
        item->SetName(caption);
    } else {
        char text[320];
        std::snprintf(text, sizeof text, "%s (%d)", caption, variant);
        item->SetName(text);
    }
    item->SetHighlight(variant != 0);
}

TPipeline* GetRowPipeline()
{
    return GetPageDocument();
}

void SetVariantCaption(CItem* item, const char* caption)
{
    const TPipeline* pipeline = GetRowPipeline();
    SetVariantCaption(item, caption, pipeline != nullptr ? pipeline->CurrentVariant : 0);
}

TRowContext MakeRowContext(const TSegment& segment)
{
    TRowContext context;
    if (const TPipeline* pipeline = GetRowPipeline()) {
        context.Norm = pipeline->NormCode;
        context.Variant = pipeline->CurrentVariant;
        context.AdditionalModes = pipeline->cDopRe;
    }
    context.Polymer = segment.PolymerFlag;
    context.MatType = segment.MatType;
    context.Elbow = segment.GetKindCode() == 102;
    context.Insulation = segment.TypeIso;
    if (const TGround* soil = segment.FindGround()) {
        context.Soil = soil->GrnExist;
        context.Cushion = soil->KP;
    }
    return context;
}

bool ApplyBlockCopy(TElement* copy, int mask)
{
    TPipelineDoc* document = GetPageDocument();
    return document != nullptr && document->ApplySegmentProperties(copy, mask);
}

CHeader* FindHeaderById(TAttributeBox* box, std::int32_t id)
{
    for (int i = 0; i < box->GetHeaderCount(); ++i)
        if (box->GetHeader(i)->Id == id)
            return box->GetHeader(i);
    return nullptr;
}

int HeaderIndex(TAttributeBox* box, const CHeader* header)
{
    for (int i = 0; i < box->GetHeaderCount(); ++i)
        if (box->GetHeader(i) == header)
            return i;
    return -1;
}
