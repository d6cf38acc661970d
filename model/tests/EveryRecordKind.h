/*
 * Fills a pipeline passed in by the caller, first with the list records and then with the loads
 * and springs on nodes 1 and 3. Records are created with new, filled and appended to the
 * pipeline's lists; nothing is deleted here. The load variants have to be in the pipeline
 * beforehand, because the combination takes its size from them. The node loads come after the
 * lists and point at them by number. A second call on the same pipeline would append another set
 * of list records.
 */
#pragma once
// A model holding one of every list record and the node loads that refer to
// them, shared by the round trips of the project and the data file.
#include <memory>

#include "Affects.h"
#include "CommonOpor.h"
#include "Dyn.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "Pipeline.h"
#include "Prug.h"
#include "SeismParams.h"
#include "THistory.h"
#include "UpOpor.h"
#include "Vibr.h"

// One of every list record and of the node loads that refer to them, with
// values away from the defaults so that a field left behind shows.
inline void AddEveryRecordKind(TPipeline& p)
{
    auto* history = new TTHistory();
    history->SROK = 30;
    // The points get values 120, 110, 100, counts 100 to 102 and codes 1 to 3, so a lost or
    // reordered point can be told from its neighbours.
    for (int i = 0; i < 3; ++i) {
        TTHistoryPoint* point = history->AppendPoint();
        point->Value = 120.0f - 10.0f * float(i);
        point->Count = 100 + i;
        point->Code = 1 + i;
    }
    p.THistories.Append(history);

    auto* soil = new TGroundProps();
    soil->E = 12.5f;
    soil->NU = 0.35f;
    soil->PHI = 28.0f;
    soil->RHO = 1.9f;
    soil->C = 4.25f;
    // Only this one element is set, so a value that lands at another index shows.
    soil->THETA[2] = 45.0f;
    soil->GRNTYPE = 2;
    soil->SetName("Суглинок");
    p.GroundPropsList.Append(soil);

    auto* used = new TMSE();
    used->SetPipeline(&p);
    used->SetName("Опорная рама");
    used->Nodes.push_back({2, 1.0f, 2.0f, 3.0f});
    used->Nodes.push_back({3, 4.0f, 5.0f, 6.0f});
    used->ScaleStiff = 2.0f;
    used->ScaleLoad = 0.5f;
    used->Angles[1] = 90.0f;
    used->ModeCount = 0;
    auto stiffness = std::make_unique<TMSEMatrix>(MSEStiffness, 12, 1);
    // Entries run 1.0, 2.0, 3.0 and so on up to GetCount(), which avoids assuming how the matrix
    // is stored. The fill has to precede the move below, which leaves the pointer null.
    for (std::size_t i = 0; i < stiffness->GetCount(); ++i)
        (*stiffness)[i] = 1.0 + double(i);
    used->Matrices.push_back(std::move(stiffness));
    p.UMSEList.Append(used);
    // The counterpart in the other list: it names a matrix file instead of carrying a matrix, and
    // is inactive. Both elements use node 3.
    auto* formed = new TMSE();
    formed->SetPipeline(&p);
    formed->SetMatrixFileName("frame.se");
    formed->Nodes.push_back({3, 0.0f, 0.0f, 0.0f});
    formed->Active = 0;
    p.FMSEList.Append(formed);

    auto* spectrum = new TSeismAffect(SeismSpectrumProjections);
    spectrum->SetName("МРЗ");
    spectrum->CF1 = 1.5f;
    spectrum->CF2 = 2.0f;
    spectrum->AppendPoint(1.0f, 0.5f, 0.25f, 0.125f);
    spectrum->AppendPoint(10.0f, 2.0f, 1.5f, 1.0f);
    p.SeismAffects.Append(spectrum);
    // The modulus kind takes two numbers per point, where the projections kind above takes four.
    auto* accelerogram = new TSeismAffect(SeismAccelerogramModulus);
    accelerogram->AppendPoint(0.0f, 0.0f);
    accelerogram->AppendPoint(0.5f, 1.25f);
    p.SeismAffects.Append(accelerogram);
    auto* design = new TSeismParams();
    design->ActionNumber = 1;
    design->Angle1 = 30.0f;
    design->Scale1 = 1.5f;
    design->Scale2 = 0.5f;
    design->Scale3 = 2.0f;
    p.SeismParamsList.Append(design);

    auto* vibration = new TVibrAffect();
    vibration->Init();
    vibration->SetName("Насос");
    vibration->AppendHarmonic({2.5f, 25.0f, 0.5f});
    vibration->AppendHarmonic({1.0f, 50.0f, 1.0f});
    p.VibrAffects.Append(vibration);
    auto* dynamic = new TDynAffect();
    dynamic->Init(DynForceProjections);
    dynamic->SetName("Удар");
    dynamic->AppendPoint({0.0f, 0.0f, 0.0f, 0.0f});
    dynamic->AppendPoint({0.25f, 10.0f, 5.0f, 2.5f});
    p.DynAffects.Append(dynamic);

    // The norm of the pipeline selects the material created, so the number of columns is read from
    // the object below.
    TMat* grade = TMat::CreateForNorm(p.NormCode);
    grade->Code = -1;
    grade->SetName("09Г2С");
    grade->SetStandard("ГОСТ 19281");
    grade->SetComment("свой");
    // Row 0 holds 20, 21, 22 and on, row 1 holds 120, 121, 122 and on, so swapped rows or columns
    // are visible.
    for (int i = 0; i < 2; ++i) {
        THarmat* row = grade->AddRow();
        for (int c = 0; c < grade->ColumnCount; ++c)
            row->Values[c] = 20.0f + 100.0f * float(i) + float(c);
    }
    p.Materials.Append(grade);

    auto* combination = new TLoadCombination(&p);
    combination->SetName("Сочетание");
    // The size must be set before the factors, since the last index is derived from it.
    combination->SetVariantCount(p.LoadVariants.GetCount());
    combination->SetFactor(0, 1.25f);
    // With a single factor this index is also 0, and -0.5 replaces the 1.25.
    combination->SetFactor(combination->GetFactorCount() - 1, -0.5f);
    p.LoadCombinations.Append(combination);

    // Node 3 carries the vibration, the dynamic load and both springs, so several kinds of record
    // meet on one node.
    TNode* node = p.GetOrCreateNode(3);
    TVibr* vibr = node->GetOrCreateVibr();
    vibr->ActionNumber = 1;
    vibr->Scale = 2.0f;
    TDyn* dyn = node->GetOrCreateDyn();
    dyn->ActionNumber = 1;
    dyn->ScaleX = 0.5f;
    dyn->ScaleY = 0.75f;
    dyn->ScaleZ = 1.5f;
    TCommonOpor* support = p.GetOrCreateNode(1)->GetOrCreateCommonOpor();
    support->Ktr1 = 0.3f;
    support->Angle = 15.0f;
    support->LCS = 1;

    // Both springs, with a special spring's material in every variant.
    TPrug* hanger = node->GetOrCreatePrug();
    hanger->SpringType = 2;
    hanger->ChainStiffness = 42.04f;
    hanger->WorkingLoad = 3.5f;
    hanger->RodCount = 1;
    hanger->RodLength = 900.0f;
    hanger->ChainNumber = 204;
    hanger->TestTemperature = 18.0f;
    hanger->TestState = 1;
    // One index serves both arrays, so SpringMaterials must be at least as long as
    // OwnDisplacements. Displacements go -2.5, -3.5 and temperatures 150, 160; an empty array
    // leaves nothing written.
    for (int i = 0; i < hanger->OwnDisplacements.GetCount(); ++i) {
        hanger->OwnDisplacements.At(i).Values[2] = -2.5f - float(i);
        hanger->SpringMaterials.At(i).WorkTemperature = 150.0f + 10.0f * float(i);
    }
    TUpOpor* springSupport = node->GetOrCreateUpOpor();
    springSupport->SpringType = 5165;
    springSupport->ChainStiffness = 93.62f;
    springSupport->WorkingLoad = 12.5f;
    springSupport->ChainNumber = 203;
    springSupport->AxialFriction = 0.15f;
    springSupport->LateralFriction = 0.25f;
    springSupport->SelectionFlag = 0;
    // Only the third component changes with the index, 3, 4, 5 and on, which identifies the entry.
    for (int i = 0; i < springSupport->OwnDisplacements.GetCount(); ++i)
        springSupport->OwnDisplacements.At(i) = TTripleValues{{1.0f, -2.0f, 3.0f + float(i)}};
}
