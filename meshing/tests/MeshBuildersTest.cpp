#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "OrvElement.h"
#include "TextError.h"

// Until a kind's builder makes a mesh, rebuilding answers false and leaves
// the fitting without models, so the document reports the failure instead
// of analysing nothing.
TEST(MeshBuilders, AKindWithoutAMeshRefusesToRebuild)
{
    for (int kind = FittingTee; kind <= FittingPipe; ++kind) {
        std::unique_ptr<TOrvElement> fitting(TOrvElement::CreateByKind(kind));
        ASSERT_NE(nullptr, fitting) << kind;
        EXPECT_EQ(kind, fitting->GetKind());
        for (const bool full : {false, true}) {
            fitting->FullLoading = full;
            EXPECT_FALSE(fitting->RebuildModels()) << kind;
            EXPECT_TRUE(fitting->GetModels().empty()) << kind;
        }
    }
    EXPECT_EQ(nullptr, TOrvElement::CreateByKind(0));
    EXPECT_EQ(nullptr, TOrvElement::CreateByKind(7));
}
