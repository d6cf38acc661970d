// Lookups in the reference lists and what of them the model uses.
#include <cmath>
#include <limits>
#include <vector>

#include "Affects.h"
#include "Cp1251Assert.h"
#include "Dyn.h"
#include "Ground.h"
#include "GroundProps.h"
#include "JunctionTestSupport.h"
#include "LoadVariant.h"
#include "Part.h"
#include "SeismParams.h"
#include "Vibr.h"

namespace {
using Numbers = std::vector<std::int32_t>;

// Fixture with one run, on whose sections and nodes the tests put loads and soil. Records are
// addressed in two ways: the Get and IndexOf calls work with an index from 0, while loads, soil
// elements and the collected lists name a record by a number from 1.
class ReferenceListsTest : public JunctionTest {
protected:
    // Tests with a case table also call this by hand for each case, so it has to build everything
    // a case relies on. The base goes first, as the run is added to what it sets up. Pointers
    // taken in the previous case must not be used after the call.
    void SetUp() override
    {
        JunctionTest::SetUp();
        run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(1000.0f, 0.0f, 0.0f)});
    }

    // Links both ways, the section's list to the element and the element to its section. The
    // element comes back with its own type, so a test can go on to set fields such as GrnO.
    template <class T>
    T* PutOnSection(std::int32_t i, T* element)
    {
        TSection* section = run->GetSection(i);
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }
    // Handing back the concrete type lets the call stand inside PutOnSection or AttachToNode. The
    // number counts from 1, and some tests pass one that names no action on purpose.
    template <class Load>
    static Load* WithAction(Load* load, std::int32_t number)
    {
        load->ActionNumber = number;
        return load;
    }
    // Vibration actions with one harmonic per frequency given.
    void AddVibrAction(std::initializer_list<float> frequencies)
    {
        auto* action = new TVibrAffect();
        for (float f : frequencies)
            action->AppendHarmonic({1.0f, f, 0.0f});
        // Appending fixes the number: after SetUp the first action added is 1, the second 2.
        pipeline->VibrAffects.Append(action);
    }
    void AddSoilRecords(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* props = new TGroundProps();
            // The index as name ("0", "1", "2") makes the records differ, so that a search by
            // content can tell them apart.
            props->SetName(std::to_string(i).c_str());
            pipeline->GroundPropsList.Append(props);
        }
    }

    TSuperElement* run = nullptr;
};

TEST_F(ReferenceListsTest, SoilRecordsByIndexAndByContent)
{
    AddSoilRecords(3);
    // With three records the indices run from 0 to 2; -1 and 3 lie just outside and give null, not
    // an exception.
    EXPECT_EQ(nullptr, pipeline->GetGroundProps(-1));
    EXPECT_EQ(nullptr, pipeline->GetGroundProps(3));
    EXPECT_EQ(pipeline->GroundPropsList.At(2), pipeline->GetGroundProps(2));

    // A separate object, so the match at index 1 can come from its content but not from its
    // address. Changing nothing but the name then turns the result into -1, which shows that the
    // name takes part in the comparison.
    TGroundProps copy;
    copy.Assign(*pipeline->GroundPropsList.At(1));
    EXPECT_EQ(1, pipeline->IndexOfGroundProps(copy));
    copy.SetName("other");
    EXPECT_EQ(-1, pipeline->IndexOfGroundProps(copy));
}

TEST_F(ReferenceListsTest, UsedSoilNumbersInReferenceOrderWithoutRepeats)
{
    struct Case {
        std::int32_t base, backfill, side;
        Numbers expected;
    };
    // The fields are listed as base, backfill, side but are collected as base, side, backfill, so
    // 3, 1, 2 comes out as 3, 2, 1. In the first case the side repeats the base's 2, which is
    // listed once, and -1 is dropped.
    const Case cases[] = {
        {2, -1, 2, {2}},
        {3, 1, 2, {3, 2, 1}}, // base, side, backfill
        {0, 4, -1, {}},       // 0 and a number past the list name nothing
    };
    for (const Case& c : cases) {
        // Without a fresh pipeline the records would pile up to nine by the third case, and its
        // number 4 would then name one.
        SetUp();
        AddSoilRecords(3);
        auto* soil = PutOnSection(0, new TGround());
        soil->GrnO = c.base;
        soil->GrnZ = c.backfill;
        soil->GrnB = c.side;
        // The 99 must be gone after the call: the result replaces what the vector held and is not
        // appended to it.
        Numbers numbers = {99};
        EXPECT_EQ(static_cast<std::int32_t>(c.expected.size()), pipeline->CollectUsedGroundProps({run}, numbers));
        EXPECT_EQ(c.expected, numbers);
        // No runs means no soil elements to look at; the numbers left by the call before are
        // cleared.
        EXPECT_EQ(0, pipeline->CollectUsedGroundProps({}, numbers));
        EXPECT_TRUE(numbers.empty());
    }
}

TEST_F(ReferenceListsTest, OnlyTheFirstVibrationLoadOfANodeCounts)
{
    AddVibrAction({10.0f});
    AddVibrAction({20.0f});
    // Both loads sit on node 2, so their order of attachment decides: action 1 counts and action 2
    // stays unused.
    AttachToNode(2, WithAction(new TVibr(), 1));
    AttachToNode(2, WithAction(new TVibr(), 2));
    EXPECT_TRUE(pipeline->IsVibrAffectUsed(1));
    EXPECT_FALSE(pipeline->IsVibrAffectUsed(2));
    Numbers numbers;
    // Node loads are collected even when the list of runs is empty.
    EXPECT_EQ(1, pipeline->CollectUsedVibrAffects({}, numbers));
    EXPECT_EQ(Numbers({1}), numbers);

    // On a run every load counts; numbers naming no action are left out.
    PutOnSection(1, WithAction(new TVibr(), 2));
    // There are two actions, so number 3 names none and must not show up in the count below.
    PutOnSection(1, WithAction(new TVibr(), 3));
    EXPECT_TRUE(pipeline->IsVibrAffectUsed(2));
    // The run's load comes before the node's, hence 2 ahead of 1: the order is that of the search,
    // not of the numbers.
    EXPECT_EQ(2, pipeline->CollectUsedVibrAffects({run}, numbers));
    EXPECT_EQ(Numbers({2, 1}), numbers);
}

TEST_F(ReferenceListsTest, DynamicLoadsOnRunsAndNodes)
{
    pipeline->DynAffects.Append(new TDynAffect());
    pipeline->DynAffects.Append(new TDynAffect());
    EXPECT_FALSE(pipeline->IsDynAffectUsed(1));
    PutOnSection(0, WithAction(new TDyn(), 2));
    AttachToNode(1, WithAction(new TDyn(), 1));
    EXPECT_TRUE(pipeline->IsDynAffectUsed(1));
    EXPECT_TRUE(pipeline->IsDynAffectUsed(2));
    Numbers numbers;
    // As with vibration, the run's action 2 precedes the node's action 1.
    EXPECT_EQ(2, pipeline->CollectUsedDynAffects({run}, numbers));
    EXPECT_EQ(Numbers({2, 1}), numbers);
}

TEST_F(ReferenceListsTest, DistinctFrequenciesOfUsedActions)
{
    struct Case {
        std::vector<std::vector<float>> actions; // every action used
        // Serves both as the room in the output and as the number of distinct frequencies
        // required: the call succeeds on an exact match, so 2 found for 1 fails just as 1 found
        // for 2 does. No actions and a count of 0 is a match.
        std::int32_t count;
        bool expected;
        std::vector<float> values;
    };
    // 10.05 lies 0.5 per cent above 10 and merges into it, with 10 kept; 10.2 lies 2 per cent
    // above and stays separate. The values come out ascending across actions, so 30, 5 and 12 give
    // 5, 12, 30.
    const Case cases[] = {
        {{{10.0f}, {10.05f}}, 1, true, {10.0f}}, // within one per cent
        {{{10.0f}, {10.2f}}, 2, true, {10.0f, 10.2f}},
        {{{30.0f, 5.0f}, {12.0f}}, 3, true, {5.0f, 12.0f, 30.0f}},
        {{{10.0f}, {10.2f}}, 1, false, {}}, // one too many
        {{{10.0f}}, 2, false, {}},          // too few
        {{}, 0, true, {}},
        {{{10.0f}}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::int32_t number = 0;
        for (const auto& frequencies : c.actions) {
            auto* action = new TVibrAffect();
            for (float f : frequencies)
                action->AppendHarmonic({1.0f, f, 0.0f});
            pipeline->VibrAffects.Append(action);
            // The counter runs in step with the list, so this load names the action just appended
            // and none is left unused.
            PutOnSection(1, WithAction(new TVibr(), ++number));
        }
        // One slot more than the call is told of. Its -1 must survive, which catches a write past
        // the count, also when the count is 0.
        std::vector<float> values(static_cast<std::size_t>(c.count) + 1, -1.0f);
        EXPECT_EQ(c.expected, pipeline->CollectVibrFrequencies(values.data(), c.count)) << c.count;
        EXPECT_EQ(-1.0f, values.back()) << "written past the count";
        if (c.expected) {
            EXPECT_EQ(c.values, std::vector<float>(values.begin(), values.end() - 1));
        }
    }
}

TEST_F(ReferenceListsTest, UnusedVibrationActionsGiveNoFrequency)
{
    AddVibrAction({10.0f});
    AddVibrAction({20.0f});
    // Action 1 has no load, so its 10 is left out. If it counted, two frequencies would meet a
    // count of 1 and the call would return false.
    PutOnSection(1, WithAction(new TVibr(), 2));
    float value = 0.0f;
    EXPECT_TRUE(pipeline->CollectVibrFrequencies(&value, 1));
    EXPECT_EQ(20.0f, value);
}

TEST_F(ReferenceListsTest, EqualActionsAreFoundByContent)
{
    AddVibrAction({10.0f});
    AddVibrAction({20.0f});
    TVibrAffect vibr;
    vibr.AppendHarmonic({1.0f, 20.0f, 0.0f});
    EXPECT_EQ(1, pipeline->IndexOfVibrAffect(vibr));
    // A second harmonic makes the action differ from the stored one although the first still
    // agrees.
    vibr.AppendHarmonic({1.0f, 30.0f, 0.0f});
    EXPECT_EQ(-1, pipeline->IndexOfVibrAffect(vibr));

    auto* dyn = new TDynAffect();
    dyn->Init(DynPressure);
    pipeline->DynAffects.Append(dyn);
    TDynAffect other;
    other.Init(DynPressure);
    EXPECT_EQ(0, pipeline->IndexOfDynAffect(other));
    // The kind set by Init is compared too, so another kind finds nothing.
    other.Init(DynForceModulus);
    EXPECT_EQ(-1, pipeline->IndexOfDynAffect(other));
}

TEST_F(ReferenceListsTest, SeismicLoadsByTheKindOfTheirAction)
{
    struct Case {
        std::vector<std::int32_t> kinds;
        std::vector<std::int32_t> used; // action numbers of the seismic loads
        bool accelerogram, spectrum;
    };
    // An action in the list is not enough: with no load naming it both answers are false. In the
    // third case load number 2 leads to the accelerogram and number 1 to the spectrum, so both are
    // true.
    const Case cases[] = {
        {{SeismSpectrumModulus, SeismAccelerogramProjections}, {1}, false, true},
        {{SeismSpectrumModulus, SeismAccelerogramProjections}, {2}, true, false},
        {{SeismSpectrumProjections, SeismAccelerogramModulus}, {2, 1}, true, true},
        {{SeismAccelerogramModulus}, {}, false, false},
        {{SeismAccelerogramModulus}, {5, 0}, false, false}, // naming no action: skipped
    };
    for (const Case& c : cases) {
        SetUp();
        for (std::int32_t kind : c.kinds)
            pipeline->SeismAffects.Append(new TSeismAffect(kind));
        for (std::int32_t n : c.used) {
            auto* load = new TSeismParams();
            load->ActionNumber = n;
            // Seismic loads go into a list of the pipeline itself, not onto a section or node.
            pipeline->SeismParamsList.Append(load);
        }
        EXPECT_EQ(c.accelerogram, pipeline->UsesAccelerogramAction());
        EXPECT_EQ(c.spectrum, pipeline->UsesSpectrumAction());
    }
}

TEST_F(ReferenceListsTest, VariantsAndPartsByExactName)
{
    // The pipeline already holds one variant after SetUp, so this one is renamed and the second
    // appended.
    pipeline->LoadVariants.First()->SetName("Монтаж");
    auto* second = new TLoadVariant(pipeline.get());
    second->SetName("Работа");
    pipeline->LoadVariants.Append(second);
    auto* part = new TPart(pipeline.get());
    part->SetName("Узел А");
    pipeline->Parts.Append(part);

    EXPECT_EQ(second, pipeline->FindLoadVariant("Работа"));
    // The match is exact: a small first letter or a trailing blank is enough to miss.
    EXPECT_EQ(nullptr, pipeline->FindLoadVariant("работа"));
    EXPECT_EQ(nullptr, pipeline->FindLoadVariant("Работа "));
    EXPECT_EQ(part, pipeline->FindPart("Узел А"));
    EXPECT_EQ(nullptr, pipeline->FindPart("узел а"));
    EXPECT_EQ(nullptr, pipeline->FindPart(nullptr));
}

TEST_F(ReferenceListsTest, VariantInCombinationsByNonZeroFactor)
{
    auto* first = new TLoadCombination(pipeline.get());
    first->SetVariantCount(3);
    // A variant counts when its factor differs from 0 in at least one combination. Variant 0 is 0
    // in both, variant 1 has 1.5 in the second, and variant 2 has its NaN in the first.
    first->SetFactor(0, 0.0f);
    first->SetFactor(1, 0.0f);
    first->SetFactor(2, std::numeric_limits<float>::quiet_NaN());
    auto* second = new TLoadCombination(pipeline.get());
    second->SetVariantCount(3);
    second->SetFactor(0, 0.0f);
    second->SetFactor(1, 1.5f);
    second->SetFactor(2, 0.0f);
    pipeline->LoadCombinations.Append(first);
    pipeline->LoadCombinations.Append(second);

    EXPECT_FALSE(pipeline->IsLoadVariantInCombinations(0));
    EXPECT_TRUE(pipeline->IsLoadVariantInCombinations(1));
    EXPECT_TRUE(pipeline->IsLoadVariantInCombinations(2)); // a NaN is not 0
    // The combinations have factors 0 to 2, so 3 is the first index outside.
    EXPECT_THROW_TEXT(pipeline->IsLoadVariantInCombinations(3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipeline->IsLoadVariantInCombinations(-1), "Нарушение дипазона");
}

TEST_F(ReferenceListsTest, ClearingVariantsFreesEverySegmentsRecords)
{
    pipeline->LoadVariants.Append(new TLoadVariant(pipeline.get()));
    TSuperElement* other = AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)});
    // Makes sure there are load records to begin with; otherwise finding the lists empty below
    // would prove nothing.
    ASSERT_LT(0, run->GetSection(0)->Segment->Loads.GetCount());
    pipeline->ClearLoadVariants();
    EXPECT_TRUE(pipeline->LoadVariants.IsEmpty());
    for (const TSuperElement* r : {run, other})
        for (std::int32_t i = 0; i + 1 < r->GetSectionCount(); ++i)
            EXPECT_TRUE(r->GetSection(i)->Segment->Loads.IsEmpty());
}
} // namespace
