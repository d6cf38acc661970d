// What the FE view reads of a fitting: the current load case and its
// series, the end forces by name, the strength kind tests, the load-case
// dialog's record and the result items' buffer form.
#include <gtest/gtest.h>

#include <memory>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "OrvFittings.h"
#include "TextError.h"

namespace {

TEST(FittingResults, TheCurrentItemNamesTheCaseAndItsSeismicSeries)
{
    TOrvElbow elbow;
    EXPECT_EQ(nullptr, elbow.GetStaticLoad());
    for (int i = 0; i < 2; ++i)
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    auto set = std::make_unique<SEISM_LOAD1>(3);
    set->ActionNumber = 2;
    set->ActionKind = 21;
    set->Values = {0.1f, 0.2f, 0.3f};
    elbow.SeismicLoads.push_back(std::move(set));
    elbow.SetCurrentItem(1);
    EXPECT_EQ(elbow.StaticLoads[1].get(), elbow.GetStaticLoad());
    EXPECT_EQ(elbow.StaticLoads[1].get(), elbow.GetStaticLoad1());
    EXPECT_EQ(nullptr, elbow.GetStaticLoad2());
    EXPECT_EQ(nullptr, elbow.GetStaticLoad3());
    // Only a case of factor source 4 has a series: the action it names.
    EXPECT_EQ(nullptr, elbow.GetResultSeries().Values);
    elbow.StaticLoads[1]->FactorSource = 4;
    elbow.StaticLoads[1]->GroupIndex = 2;
    const TFittingSeries series = elbow.GetResultSeries();
    ASSERT_NE(nullptr, series.Values);
    EXPECT_EQ(21, series.Kind);
    EXPECT_EQ(3, series.GetItemCount());
    elbow.StaticLoads[1]->GroupIndex = 1;
    EXPECT_EQ(nullptr, elbow.GetResultSeries().Values);
    elbow.SetCurrentItem(2);
    EXPECT_EQ(nullptr, elbow.GetStaticLoad());
}

TEST(FittingResults, EndForcesAreUnpackedByTheirNames)
{
    STAC_LOAD1 one;
    STAC_LOAD2 two;
    STAC_LOAD3 three;
    for (int k = 0; k < 6; ++k)
        one.Components[k] = float(k + 1);
    for (int k = 0; k < 12; ++k)
        two.Components[k] = float(k + 1);
    for (int k = 0; k < 18; ++k)
        three.Components[k] = float(k + 1);
    float f[8];
    UnpackEndForces(one, f);
    EXPECT_EQ((std::vector<float>{3, 4, 5, 6}), std::vector<float>(f, f + 4)); // Nz, Mx, My, Mz
    UnpackEndForces(two, f);
    EXPECT_EQ((std::vector<float>{2, 4, 5, 6}), std::vector<float>(f, f + 4)); // Ny, Mx, My, Mz
    UnpackEndForces(three, f);
    // Run end 0: N, M in plane, M out of plane, torque; branch end 2: N, M
    // in plane, torque, M out of plane.
    EXPECT_EQ((std::vector<float>{3, 4, 5, 6, 15, 16, 18, 17}), std::vector<float>(f, f + 8));
}

TEST(FittingResults, StrengthKindTestsByNorm)
{
    const struct {
        int Norm, Kind;
        bool A, B;
    } cases[] = {
        {3, 3, true, false},     {3, 4, false, true},    {3, 8, true, false},   {3, 13, false, true},
        {4, 12, true, false},    {402, 10, true, false}, {403, 11, true, false}, {404, 24, true, false},
        {403, 3, false, false},  {302, 14, false, true}, {202, 21, false, true}, {202, 3, false, false},
        {0, 3, false, false},    {302, 3, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.A, StrengthKindTestA(c.Norm, c.Kind)) << c.Norm << " " << c.Kind;
        EXPECT_EQ(c.B, StrengthKindTestB(c.Norm, c.Kind)) << c.Norm << " " << c.Kind;
    }
    TOrvElement fitting;
    fitting.NormCode = 302;
    fitting.ResultItems.resize(2);
    fitting.ResultItems[1].Code = 13;
    EXPECT_FALSE(fitting.HasStrengthCheckA());
    EXPECT_TRUE(fitting.HasStrengthCheckB());
    EXPECT_FALSE(fitting.ShowsItemUnderOwnName(0));
    EXPECT_TRUE(fitting.ShowsItemUnderOwnName(1));
    EXPECT_FALSE(fitting.ShowsItemUnderOwnName(2));
}

// The dialog as the tests answer it: it checks the record and edits the copy.
struct TLoadDialog {
    static inline int32_t Code = 0;
    static inline int32_t Answer = 1;
    static int32_t Execute(int32_t code, void* data, int32_t, int32_t)
    {
        Code = code;
        auto* record = static_cast<TLoadCaseRecord<STAC_LOAD3, SEISM_LOAD3>*>(data);
        EXPECT_EQ(2, record->StaticCount);
        EXPECT_EQ(1, record->SeismicCount);
        EXPECT_FLOAT_EQ(0.25f, record->TeeValues[0]);
        EXPECT_FLOAT_EQ(0.2f, record->TeeValues[1]);
        record->Current.Pressure = 7.5f;
        record->StaticLoads[0]->Pressure = 99.0f;
        return Answer;
    }
};

TEST(FittingResults, TheLoadCaseDialogGivesBackTheCurrentCaseOnly)
{
    TOrvTroinik tee;
    tee.D = 0.5f;
    tee.d = 0.2f;
    for (int i = 0; i < 2; ++i)
        tee.StaticLoads.push_back(std::make_unique<STAC_LOAD3>());
    tee.SeismicLoads.push_back(std::make_unique<SEISM_LOAD3>(2));
    tee.SetCurrentItem(1);
    EXPECT_FALSE(tee.EditLoadCase(nullptr));
    TLoadDialog::Answer = 0;
    EXPECT_FALSE(tee.EditLoadCase(&TLoadDialog::Execute));
    EXPECT_EQ(20, TLoadDialog::Code);
    EXPECT_FLOAT_EQ(1.0f, tee.StaticLoads[1]->Pressure);
    TLoadDialog::Answer = 1;
    EXPECT_TRUE(tee.EditLoadCase(&TLoadDialog::Execute));
    EXPECT_FLOAT_EQ(7.5f, tee.StaticLoads[1]->Pressure);
    EXPECT_FLOAT_EQ(1.0f, tee.StaticLoads[0]->Pressure) << "the lists are not copied back";
}

TEST(FittingResults, ResultItemsRoundTripThroughTheirBufferForm)
{
    TResultItem item;
    item.Code = 12;
    item.ForceItem = 3;
    item.MaxStress = 250.5f;
    item.MinAllowable = 180.0f;
    item.SetCaption("Мембранные напряжения", "этап 2");
    CByteBuffer buffer(ResultItemBufferSize(item));
    WriteResultItem(buffer, item);
    buffer.Rewind();
    TResultItem read;
    ReadResultItem(buffer, read);
    EXPECT_EQ(12, read.Code);
    EXPECT_EQ(3, read.ForceItem);
    EXPECT_FLOAT_EQ(250.5f, read.MaxStress);
    EXPECT_FLOAT_EQ(180.0f, read.MinAllowable);
    EXPECT_EQ(item.GetCaption(), read.GetCaption());
    // A short buffer leaves the item as it was.
    CByteBuffer shortBuffer(8);
    shortBuffer.Write(int32_t(5));
    shortBuffer.Write(int32_t(6));
    shortBuffer.Rewind();
    EXPECT_ANY_THROW(ReadResultItem(shortBuffer, read));
    EXPECT_EQ(12, read.Code);
}

} // namespace
