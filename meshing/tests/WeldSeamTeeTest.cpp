// The tee with weld seams through the shared mesh check.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "OrvTroinik.h"
#include "WeldSeamTee.h"

namespace {
std::unique_ptr<TOrvTroinik> SeamTee(int construction)
{
    auto tee = std::make_unique<TOrvTroinik>();
    tee->TeeType = construction;
    tee->AutoMesh = 1;
    tee->ModelForm = 2;
    tee->Seams[0] = CTrnShov(0.003f, 0.003f, 0.0f);
    tee->Seams[1] = CTrnShov(0.008f, 0.008f, 0.002f);
    tee->Seams[2] = CTrnShov(0.003f, 0.003f, 0.0f);
    tee->Seams[3] = CTrnShov(0.008f, 0.008f, 0.002f);
    return tee;
}

void ExpectSound(const CGridModel& model, const char* what)
{
    const TMeshReport report = CheckMesh(model);
    EXPECT_GT(report.minJacobian, 0.0) << what;
    EXPECT_EQ(0, report.coincident) << what;
    EXPECT_EQ(0, report.unused) << what;
    EXPECT_EQ(0, report.overShared) << what;
    EXPECT_EQ(0, report.openEdges) << what;
    EXPECT_GT(report.boundaryFaces, 0) << what;
}
} // namespace

TEST(WeldSeamTee, AllConstructionsAreClosedAndSound)
{
    for (int construction : {0, 1, 2}) {
        auto tee = SeamTee(construction);
        std::unique_ptr<CGridModel> model(tee->BuildWeldSeamModel(nullptr));
        ASSERT_NE(nullptr, model);
        ExpectSound(*model, std::to_string(construction).c_str());
    }
}
