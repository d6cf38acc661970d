#include "ArmaturePage.h"

#include <cstddef>
#include <memory>
#include <vector>

#include <QPushButton>

#include "Armature.h"
#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "SegmentRows.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

int LastChosenValveRow = 0;

namespace {

constexpr float Inf = 0.0f;
constexpr std::int32_t StemId = 1242;
#define OWN(field) TRowPlace::Armature, offsetof(TArmatureAttrib, field)
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
#define NONNEG 0.0f, Inf, 1, 0
#define NONE 0.0f, Inf, 0, 0

const TRowDef LengthHeader = {"Длина", OWN(Length), itReal, isEdit, ugDiameters, nullptr, 0.0f, Inf, 2, 0, 0, 63,
                              nullptr};
const TRowDef WeightRows[] = {
    {"Материала", OWN(Wmat), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
    {"Изоляции", OWN(Wiso), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
    {"Продукта", VAR(PipeQpro), itReal, isEdit, ugForce, nullptr, NONNEG, 0, 63, RowAlways},
};
const TRowDef LoadRows[] = {
    {"По оси X", VAR(PipeQ1), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Y", VAR(PipeQ2), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Z", VAR(PipeQ3), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
};
const TRowDef StemHeader = {"Учет штока", OWN(HasStem), itInteger, isPickList, -1, nullptr, 0.0f, 0.0f, 0, 0, StemId,
                            0, RowAlways};
const TRowDef StemRows[] = {
    {"Вес", OWN(Wstok), itReal, isEdit, ugForce, nullptr, 0.0f, Inf, 2, 0, StemId, 63, nullptr},
    {"Координата X центра масс", OWN(Xstok), itReal, isEdit, ugGeometry, nullptr, NONE, StemId, 63, nullptr},
    {"Координата Y центра масс", OWN(Xstok) + 4, itReal, isEdit, ugGeometry, nullptr, NONE, StemId, 63, nullptr},
    {"Координата Z центра масс", OWN(Xstok) + 8, itReal, isEdit, ugGeometry, nullptr, NONE, StemId, 63, nullptr},
};
// The third force and the third moment are the ones shown.
const TRowDef AllowedRows[] = {
    {"Сила", OWN(AllowedLoads) + 2 * 4, itReal, isEdit, ugForce, nullptr, NONNEG, 0, 0, RowAlways},
    {"Момент", OWN(AllowedLoads) + 5 * 4, itReal, isEdit, ugMoment, nullptr, NONE, 0, 0, RowAlways},
};
const TRowDef CasingHeader = {"Диаметр кожуха изоляции (для б/к прокладки)", OWN(Diso), itReal, isEdit, ugDiameters,
                              nullptr, NONNEG, 0, 63, RowAlways};
template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

constexpr const char* WeightCaption = "Вес";
constexpr const char* LoadCaption = "Дополнительная распределенная нагрузка";

CHeader* HeaderAt(TAttributeBox* box, int index)
{
    if (index < 0 || index >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(index);
}

std::vector<TArmature*> SelectedValves(const TPipelineDoc& document)
{
    std::vector<TArmature*> valves;
    for (TSegment* segment : document.GetSelectedSegments())
        if (auto* valve = dynamic_cast<TArmature*>(segment))
            valves.push_back(valve);
    return valves;
}

void RefreshViews(TPipelineDoc& document)
{
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    document.UpdateAllViews(4096, 0);
}

// The outer diameter of the pipe before the valve; 0 when the pipes on its
// two sides have different non-zero diameters.
float AdjacentDiameter(const TArmature& valve)
{
    const TSuperElement* run = valve.GetRun();
    if (run == nullptr)
        return 0.0f;
    TPipe before, after;
    before.Dh = after.Dh = 0.0f;
    run->GetAdjacentPipeData(valve.GetStartIndex(), before, after);
    if (before.Dh != 0.0f && after.Dh != 0.0f && before.Dh != after.Dh)
        return 0.0f;
    return before.Dh;
}

} // namespace

TArmaturePage::TArmaturePage(QWidget* owner) : TElementPage(owner, "Арматура", 101770, new TArmature(), true)
{
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    GetValveCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TArmature* TArmaturePage::GetValveCopy() const
{
    return static_cast<TArmature*>(GetCopy());
}

bool TArmaturePage::FillRows()
{
    TArmature& valve = *GetValveCopy();
    if (valve.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    AddDefinedHeader(AttributeBox, LengthHeader, valve);
    CHeader* weights = AttributeBox->AddHeader(WeightCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(weights, WeightRows, Count(WeightRows), valve);
    CHeader* loads = AttributeBox->AddHeader(LoadCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(loads, LoadRows, Count(LoadRows), valve);
    loads->SetExpanded(false);
    CHeader* stem = AddDefinedHeader(AttributeBox, StemHeader, valve);
    AddDefinedRows(stem, StemRows, Count(StemRows), valve);
    CHeader* allowed = AttributeBox->AddHeader("Допускаемые нагрузки", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(allowed, AllowedRows, Count(AllowedRows), valve);
    AddDefinedHeader(AttributeBox, CasingHeader, valve);
    CHeader* catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    catalogue->SetText(">>");
    catalogue->Id = 10203040;
    if (!IsEmbedded())
        AddSegmentRows(AttributeBox, valve, GetSoilCopy(), true);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TArmaturePage::ShowStem(CHeader* header)
{
    const std::int32_t flag = GetValveCopy()->HasStem;
    header->SetIntValue(flag, false);
    header->SetText(flag == IntNotGiven ? "" : flag != 0 ? "Да" : "Нет");
    for (int i = 0; i < header->GetCount(); ++i)
        AttributeBox->SetItemVisible(header->GetItem(i), flag != IntNotGiven && flag != 0);
}

void TArmaturePage::LoadValveRows(int& cursor)
{
    TArmature& valve = *GetValveCopy();
    const TRowContext context = MakeRowContext(valve);
    if (context.Variant < 0 || context.Variant >= valve.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    CHeader* length = HeaderAt(AttributeBox, cursor++);
    LoadDefinedHeader(AttributeBox, length, LengthHeader, valve, context);
    AttributeBox->SetItemVisible(length, IsEmbedded());
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, cursor++), WeightRows, Count(WeightRows), valve, context);
    CHeader* loads = HeaderAt(AttributeBox, cursor++);
    SetVariantCaption(loads, LoadCaption, context.Variant);
    LoadDefinedRows(AttributeBox, loads, LoadRows, Count(LoadRows), valve, context);
    CHeader* stem = HeaderAt(AttributeBox, cursor++);
    LoadDefinedRows(AttributeBox, stem, StemRows, Count(StemRows), valve, context);
    ShowStem(stem);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, cursor++), AllowedRows, Count(AllowedRows), valve, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, cursor++), CasingHeader, valve, context);
    ++cursor; // the catalogue button
}

void TArmaturePage::Update()
{
    int cursor = 0;
    LoadValveRows(cursor);
    if (!IsEmbedded())
        LoadSegmentRows(AttributeBox, *GetValveCopy(), GetSoilCopy());
    AttributeBox->viewport()->update();
}

void TArmaturePage::ApplyToElement(TElement* element)
{
    auto* valve = dynamic_cast<TArmature*>(element);
    if (valve == nullptr)
        return;
    valve->AssignGivenArmatureData(GetValveCopy());
    // The product weight and the loads are edited here too, in dialog mode as
    // docked: they go with the valve's own values.
    AssignGivenVariantLoads(*valve, *GetValveCopy());
}

bool TArmaturePage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    if (!IsEmbedded() &&
        SegmentRowsEditExit(AttributeBox, *GetValveCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    return true;
}

bool TArmaturePage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (!IsEmbedded() && SegmentRowsCreateList(AttributeBox, *GetValveCopy(), GetSoilCopy(), item, list))
        return true;
    if (item->Id != StemId)
        return false;
    const std::int32_t flag = GetValveCopy()->HasStem;
    list->AddEntry("Нет");
    list->AddEntry("Да");
    if (flag != IntNotGiven)
        list->setCurrentRow(flag != 0 ? 1 : 0);
    return true;
}

bool TArmaturePage::PickStem(CItem* item, int index)
{
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr || !document->DiscardResults(63, true))
        return false;
    TArmature& copy = *GetValveCopy();
    copy.HasStem = index != 0 ? 1 : 0;
    if (!IsEmbedded()) {
        auto record = std::make_unique<TUndoRecord>();
        for (TArmature* valve : SelectedValves(*document)) {
            if (index != 0)
                valve->AddMiddlePoint(record.get());
            else
                valve->RemoveMiddlePoint(record.get());
        }
        // Valves that all had (or lacked) the point already: nothing to undo,
        // nothing modified, the results still hold.
        if (!record->IsEmpty()) {
            document->AddUndoRecord(record.release());
            document->SetModified(1);
            document->SetStaleResults(63);
        }
        RefreshViews(*document);
    }
    ShowStem(static_cast<CHeader*>(item));
    return true;
}

bool TArmaturePage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (item->Id != StemId)
        return !IsEmbedded() &&
               SegmentRowsPickListClick(AttributeBox, *GetValveCopy(), GetSoilCopy(), item, list, accept);
    const int picked = list->currentRow();
    accept = picked >= 0 && PickStem(item, picked);
    return true;
}

bool TArmaturePage::AttributeBoxBtnClick(CItem* item)
{
    if (!IsEmbedded() &&
        SegmentRowsBtnClick(AttributeBox, *GetValveCopy(), GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    if (item->Id != 10203040)
        return false;
    SelectFromCatalogue();
    return true;
}

bool TArmaturePage::SelectFromCatalogue()
{
    TArmature& copy = *GetValveCopy();
    TPipelineDoc* document = GetPageDocument();
    const bool docked = !IsEmbedded() && document != nullptr;
    std::vector<TArmature*> valves;
    float diameter = PipeDiameter;
    if (docked) {
        valves = SelectedValves(*document);
        diameter = valves.empty() ? 0.0f : AdjacentDiameter(*valves.front());
    }
    TArmature found;
    TDetailSortRequest request;
    request.Kind = 16;
    request.InitialRow = LastChosenValveRow - 1;
    request.SearchKey[0] = diameter;
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastChosenValveRow = request.InitialRow + 1;
    if (!docked) {
        copy.Wmat = found.Wmat;
        copy.Length = found.Length;
        Update();
        return true;
    }
    std::unique_ptr<TUndoRecord> record;
    for (TArmature* valve : valves) {
        if (valve->Wmat == found.Wmat && valve->GetLength() == found.Length)
            continue;
        // Only the first change can meet results: they are gone after it.
        if (!document->DiscardResults(63, true))
            return false;
        if (!record)
            record = std::make_unique<TUndoRecord>();
        if (!valve->SetLength(found.Length, record.get())) {
            ShowTrayBalloon("Не удалось изменить длину арматуры!", nullptr, 2);
            continue;
        }
        copy.Wmat = found.Wmat;
        if (valve->ApplyGiven(&copy, record.get(), 63))
            valve->AssignGiven(&copy);
        document->ProcessRunsWithListing();
        Update();
        RefreshViews(*document);
    }
    if (record && !record->IsEmpty()) {
        document->AddUndoRecord(record.release());
        document->SetModified(1);
        document->SetStaleResults(63);
    }
    return true;
}
