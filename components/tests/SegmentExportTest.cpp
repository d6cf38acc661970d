/*
 * Exercises how a pipe segment hands its data over to a strength-calculation model and to a static
 * load case. The tests share a fixture holding one pipe in a pipeline with two load variants, so
 * the pipe carries two load records that are given different values to show which one was read.
 * FillFittingModel gathers segment, first-record and pipeline data into a model, while
 * FillStaticLoad turns a group number and a load type into pressure and temperatures. A group is
 * either one variant or a combination that SumCombination adds up. Targets are often marked
 * beforehand, so a test can tell a written value from one left alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Elbow.h"
#include "OrvFittings.h"
#include "Pipe.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "StacLoad.h"
#include "THistory.h"
#include "TextError.h"

namespace {
// Written into a target before a call and looked for afterwards: finding it again means the call
// did not write there. No test feeds it in as source data, so it can't be confused with an
// exported value.
constexpr float Untouched = -999.0f;

// Joins a source member to the model member it must arrive in. The source may be a base of the
// object it is applied to, which is how one table type serves both the segment and its load
// records.
template <class Source>
using FloatPair = std::pair<float Source::*, float TOrvElement::*>;

// The position in this table decides the number a member is tested with, so the filling loop and
// the checking loop must walk it in the same order. Ex is listed as a plain copy, which holds as
// long as the test stays clear of the norm 202 rule checked further down. Pa is absent because it
// depends on the kind of segment and has a test of its own.
const std::vector<FloatPair<TMaterialValues>> MaterialFloats = {
    {&TMaterialValues::Er, &TOrvElement::Er},       {&TMaterialValues::Ex, &TOrvElement::Ex},
    {&TMaterialValues::Beta, &TOrvElement::Beta},   {&TMaterialValues::Delm, &TOrvElement::Delm},
    {&TMaterialValues::Xi, &TOrvElement::Xi},       {&TMaterialValues::Rpt, &TOrvElement::Rpt},
    {&TMaterialValues::Rmt, &TOrvElement::Rmt},     {&TMaterialValues::Rmtt, &TOrvElement::Rmtt},
    {&TMaterialValues::Rptg, &TOrvElement::Rptg},   {&TMaterialValues::Rmtg, &TOrvElement::Rmtg},
    {&TMaterialValues::GG, &TOrvElement::GG},       {&TMaterialValues::SigD, &TOrvElement::SigD},
    {&TMaterialValues::Sigx, &TOrvElement::Sigx},   {&TMaterialValues::XIP, &TOrvElement::XIP},
    {&TMaterialValues::Slim, &TOrvElement::Slim},   {&TMaterialValues::AT, &TOrvElement::AT},
    {&TMaterialValues::Zx, &TOrvElement::Zx},       {&TMaterialValues::Zr, &TOrvElement::Zr},
    {&TMaterialValues::Ax, &TOrvElement::Ax},       {&TMaterialValues::Ar, &TOrvElement::Ar},
    {&TMaterialValues::R1x, &TOrvElement::R1x},     {&TMaterialValues::R2x, &TOrvElement::R2x},
    {&TMaterialValues::R1n, &TOrvElement::R1n},     {&TMaterialValues::R2n, &TOrvElement::R2n},
    {&TMaterialValues::R1i, &TOrvElement::R1i},     {&TMaterialValues::R2i, &TOrvElement::R2i},
    {&TMaterialValues::R1d, &TOrvElement::R1d},     {&TMaterialValues::R1p, &TOrvElement::R1p},
    {&TMaterialValues::R21, &TOrvElement::R21},     {&TMaterialValues::R202, &TOrvElement::R202},
    {&TMaterialValues::R21x, &TOrvElement::R21x},   {&TMaterialValues::R202x, &TOrvElement::R202x},
    {&TMaterialValues::Rp, &TOrvElement::Rp},       {&TMaterialValues::Ebt, &TOrvElement::Ebt},
    {&TMaterialValues::Eb20, &TOrvElement::Eb20},   {&TMaterialValues::R1c, &TOrvElement::R1c},
    {&TMaterialValues::R2c, &TOrvElement::R2c},     {&TMaterialValues::Tau1, &TOrvElement::Tau1},
    {&TMaterialValues::Tau2, &TOrvElement::Tau2},   {&TMaterialValues::A1, &TOrvElement::A1},
    {&TMaterialValues::A2, &TOrvElement::A2},       {&TMaterialValues::B1, &TOrvElement::B1},
    {&TMaterialValues::B2, &TOrvElement::B2},       {&TMaterialValues::G1, &TOrvElement::G1},
    {&TMaterialValues::G2, &TOrvElement::G2},       {&TMaterialValues::J1, &TOrvElement::J1},
    {&TMaterialValues::J2, &TOrvElement::J2},       {&TMaterialValues::K1, &TOrvElement::K1},
    {&TMaterialValues::K2, &TOrvElement::K2},       {&TMaterialValues::K3, &TOrvElement::K3},
    {&TMaterialValues::K4, &TOrvElement::K4},       {&TMaterialValues::Puass, &TOrvElement::Puass},
};

const std::vector<FloatPair<TSegmentAttribValues>> AttribFloats = {
    {&TSegmentAttribValues::PGIDR, &TOrvElement::PGIDR}, {&TSegmentAttribValues::TGIDR, &TOrvElement::TGIDR},
    {&TSegmentAttribValues::PD1, &TOrvElement::PD1},     {&TSegmentAttribValues::TD1, &TOrvElement::TD1},
    {&TSegmentAttribValues::PD2, &TOrvElement::PD2},     {&TSegmentAttribValues::TD2, &TOrvElement::TD2},
    {&TSegmentAttribValues::PD3, &TOrvElement::PD3},     {&TSegmentAttribValues::TD3, &TOrvElement::TD3},
    {&TSegmentAttribValues::Acy, &TOrvElement::Acy},     {&TSegmentAttribValues::Nsig, &TOrvElement::Nsig},
    {&TSegmentAttribValues::Nn, &TOrvElement::Nn},       {&TSegmentAttribValues::Ksig, &TOrvElement::Ksig},
    {&TSegmentAttribValues::Mmag, &TOrvElement::Mmag},   {&TSegmentAttribValues::K1mag, &TOrvElement::K1mag},
    {&TSegmentAttribValues::K2mag, &TOrvElement::K2mag}, {&TSegmentAttribValues::Nv, &TOrvElement::Nv},
    {&TSegmentAttribValues::Nt, &TOrvElement::Nt},       {&TSegmentAttribValues::Ndp, &TOrvElement::Ndp},
    {&TSegmentAttribValues::Np, &TOrvElement::Np},       {&TSegmentAttribValues::Eta1, &TOrvElement::Eta1},
    {&TSegmentAttribValues::Kc, &TOrvElement::Kc},       {&TSegmentAttribValues::Kp, &TOrvElement::Kp},
    {&TSegmentAttribValues::KU, &TOrvElement::KU},       {&TSegmentAttribValues::kZa, &TOrvElement::kZa},
};

// Values of load record 0; record 1 gets other values that must not arrive.
const std::vector<FloatPair<TSegmentLoadValues>> LoadFloats = {
    {&TSegmentLoadValues::Tx, &TOrvElement::Tx},       {&TSegmentLoadValues::Tr, &TOrvElement::Tr},
    {&TSegmentLoadValues::Te, &TOrvElement::Te},       {&TSegmentLoadValues::P, &TOrvElement::P},
    {&TSegmentLoadValues::FIU, &TOrvElement::FIU},     {&TSegmentLoadValues::FI, &TOrvElement::FI},
    {&TSegmentLoadValues::FIBW, &TOrvElement::FIBW},   {&TSegmentLoadValues::GAP, &TOrvElement::GAP},
    {&TSegmentLoadValues::Bcy, &TOrvElement::Bcy},     {&TSegmentLoadValues::At2, &TOrvElement::At2},
    {&TSegmentLoadValues::Rcy, &TOrvElement::Rcy},     {&TSegmentLoadValues::Knmag, &TOrvElement::Knmag},
    {&TSegmentLoadValues::Nmag, &TOrvElement::Nmag},   {&TSegmentLoadValues::Ky, &TOrvElement::Ky},
    {&TSegmentLoadValues::Kx, &TOrvElement::Kx},       {&TSegmentLoadValues::Ke, &TOrvElement::Ke},
};
} // namespace

// A load case whose stage and media values all hold the marks.
STAC_LOAD1 MarkedLoadCase(std::int32_t stage, float value)
{
    STAC_LOAD1 loadCase;
    loadCase.StageCode = stage;
    // The same mark goes into all four values, so a caller can check each one separately for
    // having been overwritten.
    loadCase.Pressure = loadCase.TempTX = loadCase.TempT = loadCase.TempTE = value;
    return loadCase;
}

// Keeps the shared pipe and the helpers that add pipeline-wide records. The helpers append raw
// pointers to the pipeline's lists and the tests never delete them one by one. Order of appending
// matters, because settings and groups refer to these records by position.
class SegmentExportTest : public ComponentTest {
protected:
    // A pipeline with two load variants and a pipe on a run of one leg.
    void SetUp() override
    {
        UsePipeline(1, 2);
        TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
        pipe = new TPipe();
        run->GetSection(0)->Segment = pipe;
        run->GetSection(0)->RelinkElements();
        // Checked here because the tests index Loads[0] and Loads[1] directly. An assert in SetUp
        // stops the test body from running with fewer records.
        ASSERT_EQ(pipe->Loads.GetCount(), 2);
    }

    // Settings refer to an action by its place in the list counted from 1, so the first call makes
    // action 1 and the second action 2.
    void AddSeismAction(float cf2)
    {
        auto* action = new TSeismAffect(SeismSpectrumProjections);
        action->CF2 = cf2;
        pipeline->SeismAffects.Append(action);
    }
    // The number is not checked here, which lets a test add a record that points at no action and
    // see the export fail on it.
    void AddSeismSettings(int actionNumber)
    {
        auto* params = new TSeismParams();
        params->ActionNumber = actionNumber;
        pipeline->SeismParamsList.Append(params);
    }
    // Factor i applies to load variant i. Group numbers of combinations follow those of the
    // variants, so with two variants the first combination added is group 2 and the next is group
    // 3. A factor count that differs from the variant count is accepted here and refused later,
    // when the combination is summed.
    TLoadCombination* AddCombination(const std::vector<float>& factors)
    {
        auto* combination = new TLoadCombination(pipeline.get());
        combination->SetVariantCount(static_cast<int>(factors.size()));
        for (std::size_t i = 0; i < factors.size(); ++i)
            combination->SetFactor(static_cast<int>(i), factors[i]);
        pipeline->LoadCombinations.Append(combination);
        return combination;
    }
    // Collects the values in index order into one vector, so that a single comparison covers their
    // number, their order and the values themselves.
    static std::vector<float> SeismValues(const TOrvElement& model)
    {
        std::vector<float> values;
        for (int i = 0; i < model.GetSeismValueCount(); ++i)
            values.push_back(model.GetSeismValue(i));
        return values;
    }

    // Set anew by SetUp for each test and also held by section 0 of the run, so a test must not
    // delete it.
    TPipe* pipe = nullptr;
};

// Gives every listed member its own number, exports once, then walks the tables again. A swapped
// pair of members would show up as two wrong numbers, which equal test values would hide.
TEST_F(SegmentExportTest, EveryNamedValueComesFromTheSegmentAndItsFirstLoadRecord)
{
    TOrvPipe model;
    // Steps of 1 from 1.25 are exact in single precision, so the checks below can compare without
    // a tolerance. The last one, for Ke, is 92.25.
    float value = 1.25f;
    for (const auto& [source, target] : MaterialFloats) {
        pipe->*source = value;
        model.*target = Untouched;
        value += 1.0f;
    }
    for (const auto& [source, target] : AttribFloats) {
        pipe->*source = value;
        model.*target = Untouched;
        value += 1.0f;
    }
    for (const auto& [source, target] : LoadFloats) {
        pipe->Loads[0].*source = value;
        // The offset keeps the two records apart: record 0 uses 77.25 to 92.25 and record 1 uses
        // 1077.25 to 1092.25, so a value from the wrong record can't match.
        pipe->Loads[1].*source = value + 1000.0f;
        model.*target = Untouched;
        value += 1.0f;
    }
    pipe->Loads[0].STEX = 3;
    pipe->Loads[1].STEX = 7;
    pipe->Loads[0].TRANSP = 2;
    pipe->Loads[1].TRANSP = 5;
    pipe->Loads[0].NC = 12345;
    pipe->Loads[1].NC = 99;
    // A class other than 6 and 7, so Ex is passed through unchanged whatever norm the pipeline
    // has.
    pipe->MatType = 2;
    // Taken from the pipeline and not from the segment, unlike the values set above.
    pipeline->cDopRe = 3;

    pipe->FillFittingModel(model);

    // Restarts the same sequence. The loops must mirror the filling loops exactly, or every later
    // expectation shifts.
    value = 1.25f;
    for (const auto& [source, target] : MaterialFloats) {
        EXPECT_EQ(model.*target, value) << "material value " << value;
        value += 1.0f;
    }
    for (const auto& [source, target] : AttribFloats) {
        EXPECT_EQ(model.*target, value) << "attribute value " << value;
        value += 1.0f;
    }
    for (const auto& [source, target] : LoadFloats) {
        EXPECT_EQ(model.*target, value) << "load value " << value;
        value += 1.0f;
    }
    EXPECT_EQ(model.STEX, 3);
    EXPECT_EQ(model.TRANSP, 2);
    EXPECT_EQ(model.NC, 12345.0f);
    EXPECT_EQ(model.MatType, 2);
    EXPECT_EQ(model.cDopRe, 3);
}

// The text is cut to what the model's title can hold, and a full source field must give the same
// result as a terminated one.
TEST_F(SegmentExportTest, MaterialNameArrivesWhole)
{
    TOrvPipe model;
    const char name[] = "Сталь 09Г2С по ГОСТ 19281-2014, лист горячекатаный";
    // The literal must be at least as long as MatName, since memcpy reads that many bytes from it
    // with no regard for its end.
    std::memcpy(pipe->MatName, name, sizeof(pipe->MatName) - 1);
    pipe->MatName[sizeof(pipe->MatName) - 1] = '\0';
    pipe->FillFittingModel(model);
    // The fitting's text keeps 39 characters and its terminator.
    EXPECT_TEXT_EQ(std::string(name, sizeof(model.Title) - 1), model.Title);

    // A field filled to its end without a terminator gives no more.
    std::memcpy(pipe->MatName, name, sizeof(pipe->MatName));
    // Compared with the first round, just the last byte of MatName differs: it now holds text in
    // place of the terminator. The copy must therefore be bounded by size and can't rely on
    // finding a zero.
    pipe->FillFittingModel(model);
    EXPECT_TEXT_EQ(std::string(name, sizeof(model.Title) - 1), model.Title);
}

// The fraction is dropped, not rounded: 8760.9 gives 8760. The negative case separates truncation
// from rounding down, as -2.7 gives -2 where a floor would give -3.
TEST_F(SegmentExportTest, ResourceIsTruncatedTowardZero)
{
    const struct {
        float resource;
        int expected;
    } cases[] = {{100000.0f, 100000}, {8760.9f, 8760}, {0.75f, 0}, {-2.7f, -2}};
    for (const auto& c : cases) {
        TOrvPipe model;
        pipe->Loads[0].Resource = c.resource;
        // Differs from every expected result, so reading the second record would fail each case.
        pipe->Loads[1].Resource = 5.0f;
        pipe->FillFittingModel(model);
        EXPECT_EQ(model.Resource, c.expected) << c.resource;
    }
}

// The flag is on from mode 10 upwards; 9 and 10 pin the boundary.
TEST_F(SegmentExportTest, TestFlagFollowsTheStaticMode)
{
    for (const auto& [mode, expected] : {std::pair{0, false}, {9, false}, {10, true}, {12, true}}) {
        TOrvPipe model;
        // Starting from the opposite value proves that the export writes false as well as true.
        model.TestMode = !expected;
        pipeline->NRSta = mode;
        pipe->FillFittingModel(model);
        EXPECT_EQ(model.TestMode, expected) << "NRSta " << mode;
    }
}

// Both conditions must hold, norm 202 and class 6 or 7. Then Ex becomes 0.5 * 800 = 400 in place
// of the segment's 2.0e5. Class 5 under norm 202, or class 6 under norm 1, keeps the segment's own
// value.
TEST_F(SegmentExportTest, ColdModulusOfANorm202PolymerIsKeTimesEp)
{
    const struct {
        int norm;
        int matType;
        float expected;
    } cases[] = {{202, 6, 400.0f}, {202, 7, 400.0f}, {202, 5, 2.0e5f}, {1, 6, 2.0e5f}};
    for (const auto& c : cases) {
        pipeline->NormCode = c.norm;
        pipe->MatType = c.matType;
        pipe->Ex = 2.0e5f;
        pipe->Er = 1.9e5f;
        pipe->Ep = 800.0f;
        pipe->Loads[0].Ke = 0.5f;
        // Reading this record by mistake would give 0.25 * 800 = 200.
        pipe->Loads[1].Ke = 0.25f;
        TOrvPipe model;
        pipe->FillFittingModel(model);
        EXPECT_EQ(model.Ex, c.expected) << "norm " << c.norm << " class " << c.matType;
        EXPECT_EQ(model.Er, 1.9e5f);
    }
}

// The elbow and the valve are plain locals placed in no run, and the export is still expected to
// work for them. For the valve the model keeps the value it came with, so the caller has to preset
// it.
TEST_F(SegmentExportTest, AutofrettagePressureComesFromPipesAndElbowsOnly)
{
    TElbow elbow;
    elbow.Pa = 45.0f;
    TKindSegment valve(104);
    pipe->Pa = 30.0f;
    const struct {
        // A pointer to const, so the export has to be a const method.
        const TSegment* segment;
        float expected;
    } cases[] = {{pipe, 30.0f}, {&elbow, 45.0f}, {&valve, Untouched}};
    for (const auto& c : cases) {
        TOrvPipe model;
        model.Pa = Untouched;
        c.segment->FillFittingModel(model);
        EXPECT_EQ(model.Pa, c.expected) << c.segment->GetKindCode();
    }
}

// TH is an index counted from 0 into the pipeline's histories, so 1 picks the second entry. The
// differing SROK values, 10 and 40, would expose an index that is off by one.
TEST_F(SegmentExportTest, TemperatureHistoryIsCopiedFromTheNamedEntry)
{
    auto* first = new TTHistory();
    first->SROK = 10;
    pipeline->THistories.Append(first);
    auto* second = new TTHistory();
    second->SROK = 40;
    second->Polymer = 1;
    TTHistoryPoint* point = second->AppendPoint();
    point->Value = 70.0f;
    point->Count = 20000;
    point->Code = 1;
    point = second->AppendPoint();
    point->Value = 40.0f;
    point->Count = 5000;
    point->Code = 2;
    pipeline->THistories.Append(second);

    TOrvPipe model;
    // A point left from before. The export must replace the list and not add to it, otherwise the
    // count below would be 3.
    model.THistory.AppendPoint({1.0f, 1, 1});
    pipe->TH = 1;
    pipe->FillFittingModel(model);
    EXPECT_EQ(model.THistory.SROK, 40);
    EXPECT_EQ(model.THistory.Polymer, 1);
    ASSERT_EQ(model.THistory.GetPointCount(), 2);
    EXPECT_EQ(model.THistory.GetPoint(0).Value, 70.0f);
    EXPECT_EQ(model.THistory.GetPoint(0).Count, 20000);
    EXPECT_EQ(model.THistory.GetPoint(0).Code, 1);
    EXPECT_EQ(model.THistory.GetPoint(1).Value, 40.0f);
    EXPECT_EQ(model.THistory.GetPoint(1).Count, 5000);
    EXPECT_EQ(model.THistory.GetPoint(1).Code, 2);

    // No entry there: the model's history stays as it was.
    for (int th : {-1, 2, 17}) {
        TOrvPipe kept;
        // The indexes tried are one below the range, one past its end and far beyond. None of them
        // is an error, and neither the fields nor the points of the old history may be cleared.
        kept.THistory.SROK = 7;
        kept.THistory.AppendPoint({5.0f, 3, 4});
        pipe->TH = th;
        pipe->FillFittingModel(kept);
        EXPECT_EQ(kept.THistory.SROK, 7) << th;
        ASSERT_EQ(kept.THistory.GetPointCount(), 1) << th;
        EXPECT_EQ(kept.THistory.GetPoint(0).Value, 5.0f) << th;
    }
}

// Settings 2, 1, 2 look up actions 2.2, 1.8, 2.2: the order is that of the settings, and a
// repeated action gives a repeated value. The 9.0 already in the model must be gone.
TEST_F(SegmentExportTest, OneSeismicValuePerSettingsRecordInListOrder)
{
    AddSeismAction(1.8f);
    AddSeismAction(2.2f);
    AddSeismSettings(2);
    AddSeismSettings(1);
    AddSeismSettings(2);
    TOrvPipe model;
    model.AppendSeismValue(9.0f);
    pipe->FillFittingModel(model);
    EXPECT_EQ(SeismValues(model), (std::vector<float>{2.2f, 1.8f, 2.2f}));
}

// With two actions the valid numbers are 1 and 2, so 3 lies just past the end and 0 just before
// the start. The valid record in front of the bad one shows how far the export got before it
// threw.
TEST_F(SegmentExportTest, SettingsRecordWithoutItsActionFailsTheExport)
{
    AddSeismAction(1.8f);
    AddSeismAction(2.2f);
    for (int bad : {3, 0, -1}) {
        // Without this the record with 3 from the first round would stay in front and throw each
        // time, and 0 and -1 would never be reached.
        pipeline->SeismParamsList.DeleteAll();
        AddSeismSettings(1);
        AddSeismSettings(bad);
        TOrvPipe model;
        model.Er = Untouched;
        pipe->Er = 2.1e5f;
        EXPECT_THROW_TEXT(pipe->FillFittingModel(model), "Не найдено воздействие");
        // What came before the failing record stays filled.
        EXPECT_EQ(model.Er, 2.1e5f) << bad;
        EXPECT_EQ(SeismValues(model), (std::vector<float>{1.8f})) << bad;
    }
}

// Shows the order inside the export: name and class are written before record 0 is needed, Er and
// Tx after. A caller that catches the error is left with a partly filled model.
TEST_F(SegmentExportTest, WithoutLoadRecordsOnlyTheMaterialNameAndClassArrive)
{
    pipe->Loads.Resize(0);
    std::strcpy(pipe->MatName, "20");
    pipe->MatType = 1;
    pipe->Er = 2.0e5f;
    TOrvPipe model;
    model.Er = Untouched;
    model.Tx = Untouched;
    EXPECT_THROW_TEXT(pipe->FillFittingModel(model), "Нарушение дипазона");
    EXPECT_STREQ(model.Title, "20");
    EXPECT_EQ(model.MatType, 1);
    EXPECT_EQ(model.Tx, Untouched);
    EXPECT_EQ(model.Er, Untouched);

    STAC_LOAD1 loadCase;
    EXPECT_THROW_TEXT(pipe->FillStaticLoad(0, 1, loadCase), "Нарушение дипазона");
}

// Types 1 to 4, 6 and 7 take all four values from the load record. Type 5 takes PGIDR and TGIDR
// from the segment but the TE temperature from the record. Types 8 to 10 take the matching PD and
// TD pair and leave two temperatures alone. A type outside 1 to 10 changes nothing.
TEST_F(SegmentExportTest, StaticLoadCaseByLoadType)
{
    // Record 0 and record 1 differ so that the group's record shows.
    pipe->Loads[1].P = 1.5f;
    pipe->Loads[1].Tx = 10.0f;
    pipe->Loads[1].Tr = 150.0f;
    pipe->Loads[1].Te = 120.0f;
    pipe->PGIDR = 2.0f;
    pipe->TGIDR = 25.0f;
    pipe->PD1 = 3.0f;
    pipe->TD1 = 160.0f;
    pipe->PD2 = 3.5f;
    pipe->TD2 = 170.0f;
    pipe->PD3 = 4.0f;
    pipe->TD3 = 180.0f;
    const float u = Untouched;
    const struct {
        int type;
        int stage;
        float p, tx, tr, te;
    } cases[] = {
        {1, 1, 1.5f, 10.0f, 150.0f, 120.0f},  {2, 2, 1.5f, 10.0f, 150.0f, 120.0f},
        {3, 3, 1.5f, 10.0f, 150.0f, 120.0f},  {4, 4, 1.5f, 10.0f, 150.0f, 120.0f},
        {5, 11, 2.0f, u, 25.0f, 120.0f},      {6, 21, 1.5f, 10.0f, 150.0f, 120.0f},
        {7, 22, 1.5f, 10.0f, 150.0f, 120.0f}, {8, 31, 3.0f, u, 160.0f, u},
        {9, 32, 3.5f, u, 170.0f, u},          {10, 33, 4.0f, u, 180.0f, u},
        {0, 99, u, u, u, u},                  {11, 99, u, u, u, u},
        {-1, 99, u, u, u, u},
    };
    for (const auto& c : cases) {
        // Marked afresh for each case, so values from the previous type can't pass for new ones.
        // No known type produces stage 99.
        STAC_LOAD1 loadCase = MarkedLoadCase(99, u);
        pipe->FillStaticLoad(1, c.type, loadCase);
        EXPECT_EQ(loadCase.StageCode, c.stage) << "type " << c.type;
        EXPECT_EQ(loadCase.Pressure, c.p) << "type " << c.type;
        EXPECT_EQ(loadCase.TempTX, c.tx) << "type " << c.type;
        EXPECT_EQ(loadCase.TempT, c.tr) << "type " << c.type;
        EXPECT_EQ(loadCase.TempTE, c.te) << "type " << c.type;
    }
}

// Group 2 weighs the variants by 1 and 0.5: pressure 2 + 0.5 * 4 = 4 and temperature 100 + 0.5 *
// 60 = 130. Group 3 ignores variant 0 and doubles variant 1, giving 8 and 120. Groups 1 and 2
// agree in pressure, so the temperature tells them apart.
TEST_F(SegmentExportTest, GroupSelectsAVariantOrACombination)
{
    pipe->Loads[0].P = 2.0f;
    pipe->Loads[0].Tr = 100.0f;
    pipe->Loads[1].P = 4.0f;
    pipe->Loads[1].Tr = 60.0f;
    AddCombination({1.0f, 0.5f});
    AddCombination({0.0f, 2.0f});
    const struct {
        int group;
        float p, tr;
    } cases[] = {{0, 2.0f, 100.0f}, {1, 4.0f, 60.0f}, {2, 4.0f, 130.0f}, {3, 8.0f, 120.0f}};
    for (const auto& c : cases) {
        STAC_LOAD1 loadCase;
        pipe->FillStaticLoad(c.group, 1, loadCase);
        EXPECT_EQ(loadCase.Pressure, c.p) << "group " << c.group;
        EXPECT_EQ(loadCase.TempT, c.tr) << "group " << c.group;
    }
}

// Two variants and one combination make groups 0 to 2 valid, so 3 is the first one refused. The
// marks prove that the group is checked before the load case is written to.
TEST_F(SegmentExportTest, GroupThatNamesNothingIsRefused)
{
    AddCombination({1.0f, 1.0f});
    for (int group : {-1, 3, 50}) {
        STAC_LOAD1 loadCase = MarkedLoadCase(99, Untouched);
        EXPECT_THROW_TEXT(pipe->FillStaticLoad(group, 1, loadCase), "Нарушение дипазона");
        EXPECT_EQ(loadCase.StageCode, 99) << group;
        EXPECT_EQ(loadCase.Pressure, Untouched) << group;
    }
    // A variant of the pipeline that the segment has no record for.
    pipe->Loads.Resize(1);
    // Group 1 is still a variant of the pipeline here, so the refusal has to come from the
    // segment's own record count.
    STAC_LOAD1 loadCase;
    EXPECT_THROW_TEXT(pipe->FillStaticLoad(1, 1, loadCase), "Нарушение дипазона");
}

// The sums are compared exactly, so adding in another order or in double precision could change
// the last bit and fail. For Te the sum is 3 * -5 + 0.1 * 15, about -13.5.
TEST_F(SegmentExportTest, CombinationSumsFourValuesAndKeepsTheOthers)
{
    pipe->Loads[0].P = 0.1f;
    pipe->Loads[0].Tx = 20.0f;
    pipe->Loads[0].Tr = 0.3f;
    pipe->Loads[0].Te = -5.0f;
    pipe->Loads[1].P = 0.2f;
    pipe->Loads[1].Tx = -20.0f;
    pipe->Loads[1].Tr = 0.7f;
    pipe->Loads[1].Te = 15.0f;
    const TLoadCombination* combination = AddCombination({3.0f, 0.1f});

    TSegmentLoad result;
    // Neither value takes part in the sum; the caller's own numbers must survive the call.
    result.Kx = 0.75f;
    result.PipeQpro = 12.0f;
    pipe->SumCombination(result, *combination);
    // Single precision, summed in variant order from 0.
    EXPECT_EQ(result.P, 0.0f + 3.0f * 0.1f + 0.1f * 0.2f);
    EXPECT_EQ(result.Tx, 0.0f + 3.0f * 20.0f + 0.1f * -20.0f);
    EXPECT_EQ(result.Tr, 0.0f + 3.0f * 0.3f + 0.1f * 0.7f);
    EXPECT_EQ(result.Te, 0.0f + 3.0f * -5.0f + 0.1f * 15.0f);
    EXPECT_EQ(result.Kx, 0.75f);
    EXPECT_EQ(result.PipeQpro, 12.0f);
}

// Three factors face two load records. The sizes are compared before anything is added, so the 7
// in the result stays.
TEST_F(SegmentExportTest, CombinationOfAnotherSizeIsRefused)
{
    const TLoadCombination* three = AddCombination({1.0f, 1.0f, 1.0f});
    TSegmentLoad result;
    result.P = 7.0f;
    EXPECT_THROW_TEXT(pipe->SumCombination(result, *three), "Load.GetCount() != pComb->koef.GetCount()");
    EXPECT_EQ(result.P, 7.0f);

    // Through a load case as well.
    STAC_LOAD1 loadCase;
    // Group 2 does name an existing combination, so the group lookup lets it through and the size
    // check is what throws.
    EXPECT_THROW_TEXT(pipe->FillStaticLoad(2, 1, loadCase), "Load.GetCount() != pComb->koef.GetCount()");
}
