#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ElementType.h"
#include "GridModel.h"
#include "OrvElbow.h"
#include "OrvElement.h"
#include "OrvTroinik.h"
#include "TextError.h"

// Until a kind's builder makes a mesh, rebuilding answers false and leaves
// the fitting without models, so the document reports the failure instead
// of analysing nothing.
TEST(MeshBuilders, AKindWithoutAMeshRefusesToRebuild)
{
    // The pipe, the reducer, the expansion joint, the tee, the elbow and the
    // joint build their models; an elbow of a model mode other than 0 and 1
    // has none, nor has a tee of an unknown construction.
    for (const int kind : {FittingTee, FittingElbow}) {
        std::unique_ptr<TOrvElement> fitting(TOrvElement::CreateByKind(kind));
        ASSERT_NE(nullptr, fitting) << kind;
        EXPECT_EQ(kind, fitting->GetKind());
        if (auto* elbow = dynamic_cast<TOrvElbow*>(fitting.get()))
            elbow->ElbowShape = 2;
        if (auto* tee = dynamic_cast<TOrvTroinik*>(fitting.get()))
            tee->TeeType = 4;
        for (const bool full : {false, true}) {
            // The shell elbow and the shell tee of the full loading have
            // their models.
            if ((kind == FittingElbow || kind == FittingTee) && full)
                continue;
            fitting->FullLoading = full;
            EXPECT_FALSE(fitting->RebuildModels()) << kind;
            EXPECT_TRUE(fitting->GetModels().empty()) << kind;
        }
    }
    // The default elbow: the quarter shell model of each symmetry variant.
    std::unique_ptr<TOrvElement> elbow(TOrvElement::CreateByKind(FittingElbow));
    ASSERT_TRUE(elbow->RebuildModels());
    EXPECT_EQ(3u, elbow->GetModels().size());
    EXPECT_EQ(0, elbow->FullLoading);
    EXPECT_EQ(nullptr, TOrvElement::CreateByKind(0));
    EXPECT_EQ(nullptr, TOrvElement::CreateByKind(7));
}

// The default joint is a weld seam: its one whole model sets the full
// loading, so it is built once.
TEST(MeshBuilders, TheDefaultJointRebuildsItsOneWeldedModel)
{
    std::unique_ptr<TOrvElement> joint(TOrvElement::CreateByKind(FittingJoint));
    ASSERT_NE(nullptr, joint);
    EXPECT_EQ(0, joint->FullLoading);
    ASSERT_TRUE(joint->RebuildModels());
    EXPECT_EQ(1u, joint->GetModels().size());
    EXPECT_EQ(1, joint->FullLoading);
}

// The pipe builds its one model; the reducer and the expansion joint one
// per variant in their quarter forms (and the reducer's solid), one in their
// full forms.
TEST(MeshBuilders, ThePipeAndTheReducerRebuildTheirModels)
{
    std::unique_ptr<TOrvElement> pipe(TOrvElement::CreateByKind(FittingPipe));
    ASSERT_TRUE(pipe->RebuildModels());
    EXPECT_EQ(1u, pipe->GetModels().size());
    EXPECT_EQ(1, pipe->FullLoading) << "the pipe's model is a full-loading one";

    std::unique_ptr<TOrvElement> reducer(TOrvElement::CreateByKind(FittingReducer));
    reducer->ModelForm = 2;
    ASSERT_TRUE(reducer->RebuildModels());
    EXPECT_EQ(4u, reducer->GetModels().size());
    reducer->ModelForm = 0;
    ASSERT_TRUE(reducer->RebuildModels());
    EXPECT_EQ(4u, reducer->GetModels().size());
    reducer->FullLoading = 1;
    ASSERT_TRUE(reducer->RebuildModels());
    EXPECT_EQ(1u, reducer->GetModels().size());

    std::unique_ptr<TOrvElement> joint(TOrvElement::CreateByKind(FittingExpansionJoint));
    ASSERT_TRUE(joint->RebuildModels());
    EXPECT_EQ(4u, joint->GetModels().size());
    joint->FullLoading = 1;
    ASSERT_TRUE(joint->RebuildModels());
    EXPECT_EQ(1u, joint->GetModels().size());
    EXPECT_EQ(6, joint->GetModel(0)->loadVariants.GetCount());
}

// The solid elbow: three quarter models, one per symmetry variant; a
// plastic analysis takes the whole bend, whose builder sets the full
// loading, so the first build already makes only the one model.
TEST(MeshBuilders, TheSolidElbowRebuildsItsQuarterOrWholeModels)
{
    auto elbow = std::make_unique<TOrvElbow>();
    elbow->ModelForm = 2;
    elbow->AutoMesh = 0;
    elbow->MeshRingCount = 4;
    ASSERT_TRUE(elbow->RebuildModels());
    ASSERT_EQ(3u, elbow->GetModels().size());
    EXPECT_EQ(0, elbow->FullLoading);
    EXPECT_EQ(4, elbow->GetModels()[0]->loadVariants.GetCount());
    EXPECT_EQ(1, elbow->GetModels()[1]->loadVariants.GetCount());
    EXPECT_EQ(1, elbow->GetModels()[2]->loadVariants.GetCount());

    elbow->CalcOptions.kind = AnalysisPlastic;
    ASSERT_TRUE(elbow->RebuildModels());
    ASSERT_EQ(1u, elbow->GetModels().size());
    EXPECT_EQ(1, elbow->FullLoading);
    EXPECT_EQ(1, elbow->GetModels()[0]->loadVariants.GetCount());

    elbow->CalcOptions.kind = AnalysisThermal;
    ASSERT_TRUE(elbow->RebuildModels());
    ASSERT_EQ(1u, elbow->GetModels().size());
    EXPECT_EQ(0, elbow->GetModels()[0]->loadVariants.GetCount());
    EXPECT_EQ(20841, elbow->GetModels()[0]->elementTypes.GetAt(0)->code);
}

// The shell elbow: one whole model for the full loading, and the alternative
// model, closed onto its end nodes, for the superelement analysis.
TEST(MeshBuilders, TheShellElbowRebuildsItsWholeModels)
{
    auto elbow = std::make_unique<TOrvElbow>();
    elbow->FullLoading = 1;
    ASSERT_TRUE(elbow->RebuildModels());
    ASSERT_EQ(1u, elbow->GetModels().size());
    EXPECT_EQ(2112, elbow->GetModels()[0]->elements.GetCount());
    EXPECT_EQ(6, elbow->GetModels()[0]->loadVariants.GetCount());

    elbow->FullLoading = 0;
    elbow->CalcOptions.kind = AnalysisMatrix;
    ASSERT_TRUE(elbow->RebuildModels());
    ASSERT_EQ(1u, elbow->GetModels().size());
    EXPECT_EQ(1, elbow->FullLoading);
    EXPECT_EQ(896, elbow->GetModels()[0]->elements.GetCount());
    EXPECT_EQ(2, elbow->GetModels()[0]->externalNodes.GetCount());
}
