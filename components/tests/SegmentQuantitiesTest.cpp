/*
 * Checks how a segment presents its quantities: the text shown for a value, whether it may be
 * edited, and whether it counts as equal. A quantity is addressed by its numeric id alone, and the
 * answer also depends on the pipeline: its material list, current variant, norm code and the
 * segments in its runs. The tests therefore change the shared pipeline step by step and ask again,
 * so the order of the statements within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "Mat.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Everything but the id and the unit group is zero, so a result rests on the id and not on
// leftover settings.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo quantity{};
    quantity.id = id;
    quantity.unitGroup = -1;
    return quantity;
}

class SegmentQuantitiesTest : public ComponentTest {
protected:
    void SetUp() override { UsePipeline(1, 2); }

    std::string Format(TSegment& segment, std::uint32_t id)
    {
        const TQuantityInfo quantity = Quantity(id);
        char text[128];
        // The buffer starts with text in it, so a value without a word must really yield an empty
        // string and not what was there before.
        std::strcpy(text, "stale");
        return segment.FormatValue(&quantity, text, sizeof text);
    }
};
} // namespace

TEST_F(SegmentQuantitiesTest, CodedValuesAreShownAsWords)
{
    auto* first = new TMat(1);
    first->Name = "Сталь 20";
    auto* second = new TMat(1);
    second->Name = "09Г2С";
    second->Code = 17;
    pipeline->Materials.Append(first);
    pipeline->Materials.Append(second);
    TKindSegment segment;
    segment.SetVariantCount(2);

    struct Case {
        std::uint32_t id;
        std::int32_t TSegment::*field;
        std::int32_t value;
        const char* text;
    };
    // MatDB counts from 1 in the material list, so 2 is the second grade, shown with its Code.
    // With two grades, 5 and -3 point at nothing and only the number is shown. TH counts from 0
    // but is shown from 1, and codes without a word give an empty text.
    const Case cases[] = {
        {1000, &TSegment::MatDB, 0, "Задан характеристиками"},
        {1000, &TSegment::MatDB, 2, "2. 09Г2С (17)"},
        {1000, &TSegment::MatDB, 5, "5. "},
        {1000, &TSegment::MatDB, -3, "-3. "},
        {1060, &TSegment::TypeIso, 1, "ППУ+ПЭ"},
        {1060, &TSegment::TypeIso, 5, "Битумкерамзит"},
        {1060, &TSegment::TypeIso, 6, ""},
        {1101, &TSegment::TH, -1, "Не задана"},
        {1101, &TSegment::TH, 0, "Температурная история №1"},
        {1101, &TSegment::TH, 0x7FFFFFFF, ""},
    };
    for (const Case& c : cases) {
        segment.*c.field = c.value;
        EXPECT_TEXT_EQ(c.text, Format(segment, c.id).c_str());
    }
    EXPECT_EQ(Format(segment, 1002), std::string(MaterialClassName(1, segment.MatType)));
}

TEST_F(SegmentQuantitiesTest, VariantValuesFollowTheCurrentVariantAndNorm)
{
    TKindSegment segment;
    segment.SetVariantCount(2);
    // Only variant 1 is changed, so the words differ between variants just if the current one is
    // really consulted.
    segment.Loads[1].STEX = 1;
    segment.Loads[1].TRANSP = 1;
    pipeline->CurrentVariant = 0;
    EXPECT_TEXT_EQ("Эксплуатация", Format(segment, 1084).c_str());
    EXPECT_TEXT_EQ("Не указано", Format(segment, 1085).c_str());
    pipeline->CurrentVariant = 1;
    EXPECT_TEXT_EQ("Строительство", Format(segment, 1084).c_str());
    EXPECT_TEXT_EQ("Импульсный или топливный газ", Format(segment, 1085).c_str());
    // The same stored TRANSP of 1 reads differently under this norm.
    pipeline->NormCode = 404;
    EXPECT_TEXT_EQ("Сероводородсодержащие продукты", Format(segment, 1085).c_str());
    // Two variants exist, so index 2 is the first one out of range and is refused with an
    // exception.
    pipeline->CurrentVariant = 2;
    EXPECT_THROW_TEXT(Format(segment, 1084), "Нарушение дипазона");
}

namespace {
// A run of one segment of the material class, owned by the pipeline.
TSegment* AddRunWith(TPipeline& pipeline, TSegment* segment, std::int32_t matType)
{
    auto* run = new TSuperElement(&pipeline);
    // Two sections are needed: the first carries the increment of 1000 and the segment, the second
    // ends the run with a zero increment.
    for (float d : {0.0f, 1000.0f}) {
        auto* section = new TSection();
        section->Distance = d;
        section->Increment = d == 0.0f ? CVector3D(1000.0f, 0.0f, 0.0f) : CVector3D();
        run->AddSection(section);
    }
    segment->MatType = matType;
    run->GetSection(0)->Segment = segment;
    run->GetSection(0)->RelinkElements();
    pipeline.AppendRun(run);
    return segment;
}
} // namespace

TEST_F(SegmentQuantitiesTest, EditRightsFollowWhatTheModelHolds)
{
    // The probe is not put into any run and its own values stay as they were. The answers change
    // only through what is added to the pipeline.
    TKindSegment probe;
    auto canEdit = [&](std::uint32_t id) {
        const TQuantityInfo quantity = Quantity(id);
        return probe.CanEdit(&quantity);
    };
    // An empty model: only the values every model has.
    for (std::uint32_t id : {1004u, 1030u, 1118u, 1005u, 1124u, 1047u, 1095u, 1296u, 1308u})
        EXPECT_FALSE(canEdit(id)) << id;
    for (std::uint32_t id : {1000u, 1002u, 1060u, 1101u, 1131u})
        EXPECT_TRUE(canEdit(id)) << id;

    // The runs add up, so each step opens quantities on top of those opened before: class 2 brings
    // 1004 and 1118, class 6 brings 1046, class 7 brings 1053.
    AddRunWith(*pipeline, new TKindSegment(), 2);
    EXPECT_TRUE(canEdit(1004));
    EXPECT_TRUE(canEdit(1118));
    EXPECT_FALSE(canEdit(1046));
    AddRunWith(*pipeline, new TKindSegment(), 6);
    EXPECT_TRUE(canEdit(1046));
    EXPECT_FALSE(canEdit(1053));
    AddRunWith(*pipeline, new TKindSegment(), 7);
    EXPECT_TRUE(canEdit(1053));

    // These rights hang on a setting of the pipeline and not on a material class: the value 2
    // opens 1096 and 1098 but neither 1097 nor 1100.
    pipeline->cDopRe = 2;
    EXPECT_TRUE(canEdit(1096));
    EXPECT_TRUE(canEdit(1098));
    EXPECT_FALSE(canEdit(1097));
    EXPECT_FALSE(canEdit(1100));
}

TEST_F(SegmentQuantitiesTest, UnderNorm202MaterialValuesCompareByClass)
{
    pipeline->NormCode = 202;
    TKindSegment metal;
    metal.MatType = 1;
    TKindSegment polymer;
    polymer.MatType = 6;
    const TQuantityInfo ex = Quantity(1004);
    const TQuantityInfo ep = Quantity(1005);
    const TQuantityInfo a2 = Quantity(1047);
    EXPECT_TRUE(metal.IsValueEqual(&ex));
    EXPECT_FALSE(polymer.IsValueEqual(&ex));
    EXPECT_FALSE(metal.IsValueEqual(&ep));
    EXPECT_TRUE(polymer.IsValueEqual(&ep));
    EXPECT_FALSE(polymer.IsValueEqual(&a2));
    // Nothing but the class changes between the two checks of 1047, so the class alone decides: 6
    // fails and 7 passes.
    polymer.MatType = 7;
    EXPECT_TRUE(polymer.IsValueEqual(&a2));
}
