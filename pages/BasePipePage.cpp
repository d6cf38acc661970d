#include "BasePipePage.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "InsulationLayers.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "SegmentRows.h"
#include "TextError.h"

namespace {

using C = TRowContext;
bool Thinning(const C& c) { return !NormIn(c.Norm, {7, 202, 302, 702}); }
bool Tolerances(const C& c) { return NormIn(c.Norm, {7, 202, 302, 702}); }
bool Additional(const C& c) { return NormIn(c.Norm, {7, 702}); }
bool Catalogue(const C& c) { return c.Norm == 702 && !c.Elbow; }
bool InnerRate(const C& c) { return NormIn(c.Norm, {202, 302}); }
bool OuterRate(const C& c) { return c.Norm == 302; }

constexpr float Inf = 0.0f;
#define PIPE(field) TRowPlace::Pipe, offsetof(TPipeAttrib, field)
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
#define DIAM ugDiameters, nullptr
#define POSITIVE 0.0f, Inf, 2, 0
#define NONNEG 0.0f, Inf, 1, 0
#define NONE 0.0f, Inf, 0, 0

const TRowDef SectionRows[] = {
    {"Наружный диаметр", PIPE(Dh), itReal, isEdit, DIAM, POSITIVE, 1131, 63, RowAlways, 2},
    {"Толщина стенки", PIPE(S), itReal, isEdit, DIAM, POSITIVE, 1132, 63, RowAlways, 2},
    {"Допуск на утонение", PIPE(C1), itReal, isEdit, DIAM, NONNEG, 0, 63, Thinning, 2},
    {"Минусовый допуск на толщину стенки", PIPE(C11), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Технологическая прибавка", PIPE(C12), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Прибавка на коррозию", PIPE(C2), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Прибавка дополнительная", PIPE(C3), itReal, isEdit, DIAM, NONNEG, 0, 63, Additional, 2},
    {"Минусовый допуск на изготовление по толщине стенки (подбор из сортаментов)", PIPE(Delta1), itReal, isEdit, -1,
     "%", NONNEG, 0, 63, Catalogue},
    {"Плюсовый допуск на изготовление по наружнему диаметру (подбор из сортаментов)", PIPE(Delta2), itReal, isEdit,
     -1, "%", NONNEG, 0, 63, Catalogue},
    {"Скорость коррозии", PIPE(V1), itReal, isEdit, -1, "мм/год", NONNEG, 0, 63, InnerRate},
    {"Скорость наружной коррозии", PIPE(V2), itReal, isEdit, -1, "мм/год", NONNEG, 0, 63, OuterRate},
    {"Толщина изоляции", PIPE(Siso), itReal, isEdit, DIAM, NONNEG, 0, 63, RowAlways, 2},
};
const TRowDef WeightRows[] = {
    {"Материала", PIPE(Qmat), itReal, isEditButton, ugDistributed, nullptr, NONNEG, 1144, 63, RowAlways},
    {"Изоляции", PIPE(Qiso), itReal, isEditButton, ugDistributed, nullptr, NONNEG, 1145, 63, RowAlways},
    {"Продукта", VAR(PipeQpro), itReal, isEditButton, ugDistributed, nullptr, NONNEG, 1163, 63, RowAlways},
    {"Суммарный", TRowPlace::None, 0, itReal, isEdit, ugDistributed, nullptr, NONE, 0, 0, RowAlways},
};
const TRowDef LoadRows[] = {
    {"По оси X", VAR(PipeQ1), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Y", VAR(PipeQ2), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Z", VAR(PipeQ3), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"Погонный момент по Z от неравномерного прогрева", VAR(PipeM3), itReal, isEdit, ugForce, nullptr, NONE, 0, 63,
     RowAlways},
};
const TRowDef AutofrettageRows[] = {
    {"Давление автофретирования", PIPE(Pa), itReal, isEdit, ugStress, nullptr, NONE, 0, 63, RowAlways},
};
template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

constexpr const char* DistributedCaption = "Дополнительная распределенная нагрузка";

CHeader* HeaderAt(TAttributeBox* box, int index)
{
    if (index < 0 || index >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(index);
}

int CurrentVariant()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

TSegmentLoad& VariantOf(TSegment& segment, int variant)
{
    if (variant < 0 || variant >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[variant];
}

} // namespace

void TBasePipePage::AddPipeRows(TPipe& pipe, TGround* soil)
{
    CHeader* section = AttributeBox->AddHeader("Сечение", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(section, SectionRows, Count(SectionRows), pipe);
    CHeader* weights = AttributeBox->AddHeader("Погонный вес", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(weights, WeightRows, Count(WeightRows), pipe);
    DerivedRow = weights->GetItem(3);
    DerivedRow->SetReadOnly(true);
    CHeader* loads = AttributeBox->AddHeader(DistributedCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(loads, LoadRows, Count(LoadRows), pipe);
    loads->SetExpanded(false);
    CHeader* autofrettage = AttributeBox->AddHeader("Автофретирование", isPickList, itInteger, nullptr, 1.0f);
    autofrettage->SetData(&pipe.Afre);
    autofrettage->Id = 1146;
    autofrettage->Code = 63;
    AddDefinedRows(autofrettage, AutofrettageRows, 1, pipe);
    const TPipeline* pipeline = GetRowPipeline();
    autofrettage->SetVisible(pipeline != nullptr && pipeline->NormCode == 7);
    CHeader* catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    catalogue->SetText(">>");
    catalogue->Id = 10203040;
    if (!IsEmbedded())
        AddSegmentRows(AttributeBox, pipe, soil, true);
}

void TBasePipePage::LoadPipeRows(TPipe& pipe, TGround* soil, int& cursor)
{
    TRowContext context = MakeRowContext(pipe);
    context.Elbow = ElbowFlag != 0;
    context.Tee = TeeFlag != 0;
    VariantOf(pipe, context.Variant);

    CHeader* section = HeaderAt(AttributeBox, cursor++);
    LoadDefinedRows(AttributeBox, section, SectionRows, Count(SectionRows), pipe, context);
    section->GetItem(0)->SetReadOnly(context.Tee);
    section->GetItem(1)->SetReadOnly(context.Tee);
    section->GetItem(9)->SetName(context.Norm == 302 ? "Скорость внутренней коррозии" : "Скорость коррозии");

    CHeader* weights = HeaderAt(AttributeBox, cursor++);
    LoadDefinedRows(AttributeBox, weights, WeightRows, Count(WeightRows), pipe, context);
    CItem* material = weights->GetItem(0);
    material->SetReadOnly(context.Tee);
    material->SetStyle(context.Tee ? isEdit : isEditButton);
    UpdateDerivedRow();

    CHeader* loads = HeaderAt(AttributeBox, cursor++);
    SetVariantCaption(loads, DistributedCaption, context.Variant);
    LoadDefinedRows(AttributeBox, loads, LoadRows, Count(LoadRows), pipe, context);

    CHeader* autofrettage = HeaderAt(AttributeBox, cursor++);
    autofrettage->SetIntValue(pipe.Afre, false);
    autofrettage->SetText(pipe.Afre == 1 ? "Да" : pipe.Afre == 0 ? "Нет" : "");
    AttributeBox->SetItemVisible(autofrettage, context.Norm == 7);
    LoadDefinedRows(AttributeBox, autofrettage, AutofrettageRows, 1, pipe, context);
    AttributeBox->SetItemVisible(autofrettage->GetItem(0), pipe.Afre == 1);

    CHeader* catalogue = HeaderAt(AttributeBox, cursor++);
    AttributeBox->SetItemVisible(catalogue, !context.Tee);
    if (!IsEmbedded()) {
        LoadSegmentRows(AttributeBox, pipe, soil);
        cursor += LoadHeaderOffset + 1;
    }
}

void TBasePipePage::ShowTotalWeight(TPipe& pipe)
{
    if (DerivedRow == nullptr)
        return;
    float total;
    if (IsEmbedded()) {
        const TSegmentLoad& load = VariantOf(pipe, CurrentVariant());
        total = load.Kmat * pipe.Qmat + load.Kpro * load.PipeQpro + load.Kiso * pipe.Qiso;
    } else {
        TPipelineDoc* document = GetPageDocument();
        total = document != nullptr ? document->GetWeightPerLength(ElbowFlag != 0) : RealNotGiven();
    }
    DerivedRow->SetRealValue(total);
    AttributeBox->InvalidateItem(DerivedRow);
}

bool TBasePipePage::EditDensityWeight(TPipe& pipe, bool product)
{
    TPipelineDoc* document = GetPageDocument();
    const int v = CurrentVariant();
    const bool dialog = IsEmbedded();
    float density = -1.0f;
    if (dialog) {
        density = product ? pipe.RhoPro : pipe.RhoMat;
    } else if (document != nullptr) {
        density = document->GetSelectedPipesDensity(product ? 1 : 0, ElbowFlag != 0);
    }
    TRhoDlgData data;
    data.Caption = product ? "Погонный вес продукта" : "Погонный вес материала трубы";
    data.Label = product ? "Плотность продукта" : "Плотность материала трубы";
    data.Value = density;
    if (GetModalDialogs().RunRhoDlg(data) != ModalResultOk)
        return false;
    const float d = data.Value;
    // No density, no weight: the row and the selection keep their values.
    if (IsRealNotGiven(d) || std::isnan(d))
        return false;
    if (dialog) {
        if (product) {
            TSegmentLoad& load = VariantOf(pipe, v);
            pipe.RhoPro = d;
            load.PipeQpro = pipe.GetProductWeightPerLength();
        } else {
            pipe.RhoMat = d;
            pipe.Qmat = pipe.GetMaterialWeightPerLength();
        }
        return true;
    }
    if (document == nullptr)
        return false;
    document->ApplyDensity(product ? 1 : 0, d, ElbowFlag != 0);
    return true;
}

bool TBasePipePage::EditMaterialWeight(TPipe& pipe)
{
    return EditDensityWeight(pipe, false);
}

bool TBasePipePage::EditProductWeight(TPipe& pipe)
{
    return EditDensityWeight(pipe, true);
}

bool TBasePipePage::EditInsulation(TPipe& pipe)
{
    TInsulationLayers& layers = GetSharedInsulationLayers();
    layers.Clear();
    layers.Add(IsRealNotGiven(pipe.Siso) ? 0.0f : pipe.Siso, pipe.GetInsulationDensity());
    if (GetModalDialogs().RunMnogoRhoDlg(layers) != ModalResultOk)
        return false;
    const float density = layers.GetCount() > 0 ? layers.GetLayer(0)->Density : 0.0f;
    const float thickness = layers.GetTotalThickness();
    if (IsEmbedded()) {
        if (!Validate())
            return false;
        pipe.RhoIso = density;
        pipe.Siso = thickness;
        pipe.Qiso = layers.GetWeightPerLength(pipe.Dh);
        return true;
    }
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return false;
    document->ApplyPipeInsulation(ElbowFlag != 0);
    return true;
}
