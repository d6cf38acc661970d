// What the FE view reads of a fitting: the current load case and its
// series, the end forces by name, the strength kind tests, the load-case
// dialog's record and the result items' buffer form.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "TextError.h"

namespace {
// The base's own answers.
struct TBareFitting : TOrvElement {
    bool AcceptsAnalysisKind(int) const override { return true; }
};
} // namespace

namespace {

TEST(FittingResults, TheCurrentItemNamesTheCaseAndItsSeismicSeries)
{
    // The pipe answers its own case untyped whatever the item; a given case
    // does not land in it, and it hands out no typed case.
    TOrvPipe pipe;
    pipe.ModelLoad.Pressure = 4.0f;
    pipe.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    for (const int item : {0, 1}) {
        pipe.SetCurrentItem(item);
        EXPECT_EQ(&pipe.ModelLoad, pipe.GetCurrentLoad()) << item;
        EXPECT_EQ(nullptr, pipe.GetCurrentLoad1()) << item;
    }
    STAC_LOAD1 given;
    given.StageCode = 31;
    given.Pressure = 2.0f;
    pipe.SetCurrentLoad(given);
    EXPECT_EQ(0, pipe.ModelLoad.StageCode);
    EXPECT_FLOAT_EQ(4.0f, pipe.ModelLoad.Pressure);
    EXPECT_EQ(0, pipe.StaticLoads[0]->StageCode);
    // The elbow answers its own case whatever the item.
    TOrvElbow elbow;
    EXPECT_EQ(&elbow.CurrentLoad, elbow.GetCurrentLoad());
    for (int i = 0; i < 2; ++i)
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    auto set = std::make_unique<SEISM_LOAD1>(3);
    set->ActionNumber = 2;
    set->ActionKind = 21;
    set->Values = {0.1f, 0.2f, 0.3f};
    elbow.SeismicLoads.push_back(std::move(set));
    elbow.SetCurrentItem(1);
    EXPECT_EQ(&elbow.CurrentLoad, elbow.GetCurrentLoad());
    EXPECT_EQ(&elbow.CurrentLoad, elbow.GetCurrentLoad1());
    EXPECT_EQ(nullptr, elbow.GetCurrentLoad2());
    EXPECT_EQ(nullptr, elbow.GetCurrentLoad3());
    // Only a case of factor source 4 has a series: the set at the position
    // its stage code names.
    EXPECT_EQ(nullptr, elbow.GetResultSeries().Values);
    elbow.CurrentLoad.FactorSource = 4;
    elbow.CurrentLoad.StageCode = 1;
    const TFittingSeries series = elbow.GetResultSeries();
    ASSERT_NE(nullptr, series.Values);
    EXPECT_EQ(21, series.Kind);
    EXPECT_EQ(3, series.GetItemCount());
    for (const int beyond : {0, 2}) {
        elbow.CurrentLoad.StageCode = beyond;
        EXPECT_EQ(nullptr, elbow.GetResultSeries().Values) << beyond;
    }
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
        {0, 3, false, false},    {302, 3, false, true},  {4, 8, false, false},  {402, 11, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.A, StrengthKindTestA(c.Norm, c.Kind)) << c.Norm << " " << c.Kind;
        EXPECT_EQ(c.B, StrengthKindTestB(c.Norm, c.Kind)) << c.Norm << " " << c.Kind;
    }
    // The other three families.
    const struct {
        int Norm, Kind;
        bool Range, Amplitude, NeutralAxis;
    } families[] = {
        {0, 7, true, false, false},  {8, 13, false, true, false}, {1, 12, true, false, false},
        {1, 15, false, true, false}, {302, 2, true, false, false}, {2, 9, false, true, false},
        {202, 18, false, true, false}, {702, 4, false, true, false}, {702, 3, false, false, false},
        {4, 5, false, false, true},  {402, 8, false, false, true}, {3, 8, false, false, false},
    };
    for (const auto& c : families) {
        TResultItem item;
        item.Kind = c.Kind;
        EXPECT_EQ(c.Range, item.IsRangeCategory(c.Norm)) << c.Norm << " " << c.Kind;
        EXPECT_EQ(c.Amplitude, item.IsAmplitudeCategory(c.Norm)) << c.Norm << " " << c.Kind;
        EXPECT_EQ(c.NeutralAxis, item.IsNeutralAxisCategory(c.Norm)) << c.Norm << " " << c.Kind;
    }
    TBareFitting fitting;
    fitting.NormCode = 302;
    fitting.ResultItems.resize(2);
    fitting.ResultItems[1].Kind = 13;
    EXPECT_FALSE(fitting.HasStrengthCheckA());
    EXPECT_TRUE(fitting.HasStrengthCheckB());
    EXPECT_FALSE(fitting.ShowsItemUnderOwnName(0));
    EXPECT_TRUE(fitting.ShowsItemUnderOwnName(1));
    EXPECT_FALSE(fitting.ShowsItemUnderOwnName(2));
}

// The record as the library reads it: values at byte offsets, pointers
// followed by hand, no layout type of the program.
template <class T>
T At(const void* base, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
    return value;
}
template <class T>
void Put(void* base, std::size_t offset, T value)
{
    std::memcpy(static_cast<std::uint8_t*>(base) + offset, &value, sizeof value);
}
// The first record of the ring whose head lies at the offset: the last
// node's successor, then the node's record.
const void* FirstOfRing(const void* record, std::size_t head)
{
    const void* last = At<const void*>(record, head + 8);
    return last != nullptr ? At<const void*>(At<const void*>(last, 0), 8) : nullptr;
}

// The places of a static load case with three ends and the values the test
// gives them; each end component k carries 10 + k.
struct TCasePlace {
    const char* Name;
    std::size_t Offset;
    bool Integer;
    float Value;
};
const TCasePlace kCasePlaces[] = {
    {"StageCode", 8, true, 22},      {"Pressure", 24, false, 2.5f},  {"TempTX", 28, false, 110.0f},
    {"TempT", 32, false, 120.0f},    {"TempTE", 36, false, 130.0f},  {"Temperature", 40, false, 40.0f},
    {"FactorSource", 44, true, 3},   {"GroupIndex", 48, true, -1},
};
void GiveCaseValues(STAC_LOAD3& load)
{
    load.StageCode = 22;
    load.Pressure = 2.5f;
    load.TempTX = 110.0f;
    load.TempT = 120.0f;
    load.TempTE = 130.0f;
    load.Temperature = 40.0f;
    load.FactorSource = 3;
    load.GroupIndex = -1;
    for (int k = 0; k < 18; ++k)
        load.Components[k] = 10.0f + static_cast<float>(k);
}
void ExpectCaseAt(const void* load, const char* what)
{
    ASSERT_NE(nullptr, load) << what;
    EXPECT_NE(nullptr, At<const void*>(load, 0)) << what << ": the first table";
    EXPECT_NE(nullptr, At<const void*>(load, 56)) << what << ": the second table";
    for (const TCasePlace& place : kCasePlaces)
        if (place.Integer)
            EXPECT_EQ(static_cast<std::int32_t>(place.Value), At<std::int32_t>(load, place.Offset)) << what << place.Name;
        else
            EXPECT_FLOAT_EQ(place.Value, At<float>(load, place.Offset)) << what << place.Name;
    for (int k = 0; k < 18; ++k)
        EXPECT_FLOAT_EQ(10.0f + static_cast<float>(k), At<float>(load, 64 + 4 * static_cast<std::size_t>(k)))
            << what << " component " << k;
}

struct TLoadDialog {
    static inline int32_t Code = 0;
    static inline int32_t Answer = 1;
    static int32_t Execute(int32_t code, void* record, int32_t, int32_t)
    {
        Code = code;
        // The static ring: two cases, the first one's pressure, the second's
        // every place and name.
        EXPECT_EQ(2, At<std::int32_t>(record, 0));
        const void* first = FirstOfRing(record, 0);
        EXPECT_FLOAT_EQ(3.0f, At<float>(first, 24));
        EXPECT_EQ(nullptr, At<const char*>(first, 16));
        const void* lastNode = At<const void*>(record, 8);
        const void* second = At<const void*>(lastNode, 8);
        ExpectCaseAt(second, "second static case ");
        EXPECT_STREQ("Этап 2", At<const char*>(second, 16));
        EXPECT_EQ(lastNode, At<const void*>(At<const void*>(At<const void*>(record, 8), 0), 0))
            << "two nodes close the ring";
        // The seismic ring: one set of two modes.
        EXPECT_EQ(1, At<std::int32_t>(record, 16));
        const void* set = FirstOfRing(record, 16);
        EXPECT_NE(nullptr, At<const void*>(set, 0));
        EXPECT_EQ(5, At<std::int32_t>(set, 8));
        EXPECT_EQ(21, At<std::int32_t>(set, 12));
        EXPECT_EQ(2, At<std::int32_t>(set, 16));
        EXPECT_FLOAT_EQ(0.5f, At<float>(At<const void*>(set, 24), 4));
        // Items of a table pointer and 18 components: item 1, component 3.
        const void* items = At<const void*>(set, 32);
        EXPECT_NE(nullptr, At<const void*>(items, 80));
        EXPECT_FLOAT_EQ(4.0f, At<float>(items, 80 + 8 + 4 * 3));
        EXPECT_EQ(9, At<std::int32_t>(set, 40 + 8)) << "the work case's stage";
        // The operations by their places in each record's table: the set's
        // item load (+40), the cases' size (+16) and scale (+40), the end
        // components' size (+0 of the tables at case +56 and at an item).
        using TItemLoad = void* (*)(void*, std::int32_t);
        using TCaseSize = std::int32_t (*)(const void*);
        using TScale = void (*)(void*, float);
        auto* work = At<TItemLoad>(At<const void*>(set, 0), 40)(const_cast<void*>(set), 1);
        EXPECT_EQ(static_cast<const std::uint8_t*>(set) + 40, work);
        if (work != nullptr) {
            EXPECT_EQ(5, At<std::int32_t>(work, 8)) << "the action's number as the stage";
            EXPECT_FLOAT_EQ(4.0f, At<float>(work, 64 + 4 * 3));
        }
        EXPECT_EQ(nullptr, At<TItemLoad>(At<const void*>(set, 0), 40)(const_cast<void*>(set), 2));
        EXPECT_EQ(140 + static_cast<std::int32_t>(std::strlen(At<const char*>(second, 16))),
                  At<TCaseSize>(At<const void*>(second, 0), 16)(second));
        EXPECT_EQ(140, At<TCaseSize>(At<const void*>(first, 0), 16)(first)) << "no name";
        EXPECT_EQ(80, At<TCaseSize>(At<const void*>(second, 56), 0)(static_cast<const std::uint8_t*>(second) + 56));
        EXPECT_EQ(80, At<TCaseSize>(At<const void*>(items, 80), 0)(static_cast<const std::uint8_t*>(items) + 80));
        At<TScale>(At<const void*>(first, 0), 40)(const_cast<void*>(first), 2.0f);
        EXPECT_FLOAT_EQ(6.0f, At<float>(first, 24)) << "the pressure scaled";
        // The buffer form through slots 4 and 3: the second case's form read
        // back by the program's class, then into the first case in place.
        using TPack = void (*)(const void*, void*);
        using TUnpack = void (*)(void*, void*);
        CByteBuffer buffer(256);
        At<TPack>(At<const void*>(second, 0), 32)(second, &buffer);
        buffer.Rewind();
        STAC_LOAD3 back;
        back.UnpackFromBuffer(buffer);
        EXPECT_EQ(22, back.StageCode);
        EXPECT_FLOAT_EQ(130.0f, back.TempTE);
        EXPECT_FLOAT_EQ(27.0f, back.Components[17]);
        EXPECT_EQ(At<const char*>(second, 16), back.Name);
        buffer.Rewind();
        At<TUnpack>(At<const void*>(first, 0), 24)(const_cast<void*>(first), &buffer);
        ExpectCaseAt(first, "first case unpacked ");
        EXPECT_STREQ(At<const char*>(second, 16), At<const char*>(first, 16));
        // The edited case right after the lists, its name by pointer.
        ExpectCaseAt(static_cast<const std::uint8_t*>(record) + 32, "current case ");
        EXPECT_STREQ("Этап 2", At<const char*>(record, 32 + 16));
        EXPECT_FLOAT_EQ(0.25f, At<float>(record, 32 + 136));
        EXPECT_FLOAT_EQ(0.2f, At<float>(record, 32 + 140));
        EXPECT_EQ(1, At<std::uint8_t>(record, 32 + 144));
        Put(record, 32 + 24, 7.5f);
        Put(record, 32 + 64 + 17 * 4, -2.0f);
        static const char name[] = "Испытания";
        Put<const char*>(record, 32 + 16, name);
        return Answer;
    }
};

// Each category test against its whole table: the listed kinds answer true,
// every other kind from 0 to 30 false, and a norm no row names false.
TEST(FittingResults, EveryResultItemCategoryByItsWholeTable)
{
    using TTest = bool (TResultItem::*)(std::int32_t) const;
    const struct {
        const char* Name;
        TTest Test;
        std::vector<int> Norms;
        std::set<int> Kinds;
    } rows[] = {
        {"range", &TResultItem::IsRangeCategory, {0, 8}, {3, 7, 8, 9, 10}},
        {"range", &TResultItem::IsRangeCategory, {1}, {5, 10, 11, 12}},
        {"range", &TResultItem::IsRangeCategory, {302}, {2, 9, 10, 11}},
        {"cycles", &TResultItem::IsCycleCountCategory, {3}, {4, 9, 11, 13}},
        {"cycles", &TResultItem::IsCycleCountCategory, {202}, {5, 21, 22, 23}},
        {"cycles", &TResultItem::IsCycleCountCategory, {302}, {3, 12, 13, 14}},
        {"damage", &TResultItem::IsDamageCategory, {3}, {3, 8, 10, 12}},
        {"damage", &TResultItem::IsDamageCategory, {4, 402}, {3, 10, 11, 12}},
        {"damage", &TResultItem::IsDamageCategory, {403, 404}, {11, 22, 23, 24}},
        {"amplitude", &TResultItem::IsAmplitudeCategory, {0, 8}, {4, 11, 12, 13}},
        {"amplitude", &TResultItem::IsAmplitudeCategory, {1}, {6, 13, 14, 15}},
        {"amplitude", &TResultItem::IsAmplitudeCategory, {2}, {5, 9, 10, 11}},
        {"amplitude", &TResultItem::IsAmplitudeCategory, {202}, {3, 18, 19, 20}},
        {"amplitude", &TResultItem::IsAmplitudeCategory, {702}, {4}},
        {"neutral axis", &TResultItem::IsNeutralAxisCategory, {4, 402}, {1, 4, 5, 8}},
    };
    const auto expected = [&](TTest test, int norm, int kind) {
        for (const auto& row : rows)
            if (row.Test == test && std::find(row.Norms.begin(), row.Norms.end(), norm) != row.Norms.end())
                return row.Kinds.count(kind) != 0;
        return false;
    };
    for (const auto& row : rows)
        for (const int norm : {0, 1, 2, 3, 4, 5, 7, 8, 202, 302, 401, 402, 403, 404, 702})
            for (int kind = 0; kind <= 30; ++kind) {
                TResultItem item;
                item.Kind = kind;
                EXPECT_EQ(expected(row.Test, norm, kind), (item.*row.Test)(norm))
                    << row.Name << " norm " << norm << " kind " << kind;
            }
}

// The elbow, the joint and the expansion joint answer the load slots with
// the case their model is built for, not the current item of the list.
TEST(FittingResults, TheLoadSlotsAnswerTheClasssOwnCase)
{
    TOrvElbow elbow;
    TOrvJoint joint;
    TOrvCompense compense;
    const struct {
        const char* Name;
        TOrvElement* Fitting;
        STAC_LOAD* Own;
    } rows[] = {
        {"elbow", &elbow, &elbow.CurrentLoad},
        {"joint", &joint, &joint.CurrentLoad},
        {"expansion joint", &compense, &compense.CurrentLoad},
    };
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    compense.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
    for (const auto& row : rows) {
        TOrvElement& f = *row.Fitting;
        EXPECT_EQ(row.Own, f.GetCurrentLoad()) << row.Name;
        f.SetLoadPressure(2.5f);
        EXPECT_FLOAT_EQ(2.5f, row.Own->Pressure) << row.Name;
        EXPECT_FLOAT_EQ(2.5f, f.GetLoadPressure()) << row.Name;
        STAC_LOAD given;
        given.StageCode = 31;
        f.SetCurrentLoad(given);
        EXPECT_EQ(31, row.Own->StageCode) << row.Name;
        EXPECT_EQ(row.Own, f.GetCurrentLoad1() != nullptr ? static_cast<STAC_LOAD*>(f.GetCurrentLoad1())
                                                           : static_cast<STAC_LOAD*>(f.GetCurrentLoad2()))
            << row.Name;
    }
    EXPECT_FLOAT_EQ(1.0f, elbow.StaticLoads[0]->Pressure);
    EXPECT_EQ(0, compense.StaticLoads[0]->StageCode);
}

TEST(FittingResults, TheLoadCaseDialogGivesBackTheModelLoadOnly)
{
    TOrvTroinik tee;
    // The dialog gets half of each of the two values the solid builder reads.
    tee.TeeExtraValue1 = 0.5f;
    tee.TeeExtraValue2 = 0.2f;
    for (int i = 0; i < 2; ++i)
        tee.StaticLoads.push_back(std::make_unique<STAC_LOAD3>());
    tee.StaticLoads[0]->Pressure = 3.0f;
    GiveCaseValues(*tee.StaticLoads[1]);
    tee.StaticLoads[1]->SetName("Этап 2");
    tee.SeismicLoads.push_back(std::make_unique<SEISM_LOAD3>(2));
    tee.SeismicLoads[0]->ActionNumber = 5;
    tee.SeismicLoads[0]->ActionKind = 21;
    tee.SeismicLoads[0]->Values[1] = 0.5f;
    tee.SeismicLoads[0]->Items[1].Components[3] = 4.0f;
    tee.SeismicLoads[0]->WorkLoad.StageCode = 9;
    // The tee's edited case is the one built into its model.
    GiveCaseValues(tee.ModelLoad);
    tee.ModelLoad.SetName("Этап 2");
    EXPECT_FALSE(tee.EditLoadCase(nullptr));
    TLoadDialog::Answer = 0;
    EXPECT_FALSE(tee.EditLoadCase(&TLoadDialog::Execute));
    EXPECT_EQ(20, TLoadDialog::Code);
    EXPECT_FLOAT_EQ(2.5f, tee.ModelLoad.Pressure);
    EXPECT_EQ("Этап 2", tee.ModelLoad.Name);
    TLoadDialog::Answer = 1;
    EXPECT_TRUE(tee.EditLoadCase(&TLoadDialog::Execute));
    EXPECT_FLOAT_EQ(7.5f, tee.ModelLoad.Pressure);
    EXPECT_FLOAT_EQ(-2.0f, tee.ModelLoad.Components[17]);
    EXPECT_EQ("Испытания", tee.ModelLoad.Name);
    EXPECT_FLOAT_EQ(3.0f, tee.StaticLoads[0]->Pressure);
    EXPECT_FLOAT_EQ(2.5f, tee.StaticLoads[1]->Pressure);
    EXPECT_EQ("Этап 2", tee.StaticLoads[1]->Name);

    // One and two loaded ends go to codes 22 and 21.
    TOrvElbow elbow;
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    TLoadDialog::Answer = 0;
    auto record = [](int32_t code, void*, int32_t, int32_t) {
        TLoadDialog::Code = code;
        return int32_t{0};
    };
    EXPECT_FALSE(elbow.EditLoadCase(record));
    EXPECT_EQ(22, TLoadDialog::Code);
    TOrvReducer reducer;
    reducer.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
    EXPECT_FALSE(reducer.EditLoadCase(record));
    EXPECT_EQ(21, TLoadDialog::Code);
}

TEST(FittingResults, ResultItemsRoundTripThroughTheirBufferForm)
{
    TResultItem item;
    item.Kind = 12;
    item.LoadIndex = 3;
    item.PipeStress = 250.5f;
    item.PipeAllowable = 180.0f;
    item.SetCaption("Мембранные напряжения", "этап 2");
    // The reserve is four bytes more than the image.
    EXPECT_EQ(24u + item.GetCaption().size(), item.GetPackedSize());
    CByteBuffer buffer(item.GetPackedSize());
    item.PackToBuffer(buffer);
    EXPECT_EQ(4u, buffer.GetRemaining());
    buffer.Rewind();
    TResultItem read;
    read.UnpackFromBuffer(buffer);
    EXPECT_EQ(12, read.Kind);
    EXPECT_EQ(3, read.LoadIndex);
    EXPECT_FLOAT_EQ(250.5f, read.PipeStress);
    EXPECT_FLOAT_EQ(180.0f, read.PipeAllowable);
    EXPECT_EQ(item.GetCaption(), read.GetCaption());
    // A short image throws; what was read stays.
    CByteBuffer shortBuffer(8);
    shortBuffer.Write(int32_t(5));
    shortBuffer.Write(int32_t(6));
    shortBuffer.Rewind();
    EXPECT_THROW_TEXT(read.UnpackFromBuffer(shortBuffer), "Не достаточная длина буфера");
    EXPECT_EQ(5, read.Kind);
    EXPECT_EQ(6, read.LoadIndex);
}

} // namespace

namespace {
// The item's buffer image read back into a fresh item.
TResultItem ThroughBuffer(const TResultItem& item)
{
    CByteBuffer buffer(item.GetPackedSize());
    item.PackToBuffer(buffer);
    buffer.Rewind();
    TResultItem read;
    read.UnpackFromBuffer(buffer);
    return read;
}
} // namespace

TEST(FittingResults, CaptionsAssignAndDamageCategoriesOfAResultItem)
{
    // The caption's forms: the bracket added even when empty, nothing
    // without a first text; an item without caption reads back with an
    // empty one, not an absent one.
    struct TCase {
        const char* text;
        const char* bracket;
        const char* caption;
        bool given;
    } cases[] = {{"Мембранные", "этап 2", "Мембранные (этап 2)", true},
                 {"Мембранные", "", "Мембранные ()", true},
                 {"Мембранные", nullptr, "Мембранные", true},
                 {nullptr, "этап 2", "", false}};
    for (const TCase& c : cases) {
        TResultItem item;
        item.SetCaption(c.text, c.bracket);
        EXPECT_EQ(c.caption, item.GetCaption());
        EXPECT_EQ(c.given, item.HasCaption());
        EXPECT_EQ(24u + std::string(c.caption).size(), item.GetPackedSize());
        const TResultItem read = ThroughBuffer(item);
        EXPECT_EQ(c.caption, read.GetCaption());
        EXPECT_TRUE(read.HasCaption()) << "read back: empty, not absent";
    }
    TResultItem ten;
    ten.SetCaption("0123456789");
    EXPECT_EQ(34u, ten.GetPackedSize());

    // Assign takes kind, load index and caption; the pipeline's values stay.
    TResultItem from, to;
    from.Kind = 8, from.LoadIndex = 2, from.PipeStress = 1.0f, from.PipeAllowable = 2.0f;
    from.SetCaption("Повреждаемость");
    to.PipeStress = 30.0f, to.PipeAllowable = 40.0f;
    to.Assign(from);
    EXPECT_EQ(8, to.Kind);
    EXPECT_EQ(2, to.LoadIndex);
    EXPECT_EQ("Повреждаемость", to.GetCaption());
    EXPECT_EQ(30.0f, to.PipeStress);
    EXPECT_EQ(40.0f, to.PipeAllowable);

    // Damage: kind 8 under norm 3; under norm 402 kind 11, not 8.
    TResultItem eight, eleven;
    eight.Kind = 8, eleven.Kind = 11;
    EXPECT_TRUE(eight.IsDamageCategory(3));
    EXPECT_FALSE(eight.IsDamageCategory(402));
    EXPECT_TRUE(eleven.IsDamageCategory(402));
}

// The file form: kind, load index, the caption's length and characters
// without terminator, the two values; a short file reads as false with the
// fields read so far kept, and a length beyond the file is refused.
TEST(FittingResults, AResultItemsFileFormIsItsFieldsWithoutGaps)
{
    struct TCase {
        const char* caption;
        std::size_t bytes;
    } cases[] = {{nullptr, 20}, {"Этап 1", 26}};
    for (const TCase& c : cases) {
        TResultItem item;
        item.Kind = 7, item.LoadIndex = 2, item.PipeStress = 1.5f, item.PipeAllowable = 3.0f;
        item.SetCaption(c.caption);
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(nullptr, stream);
        item.WriteToStream(stream);
        EXPECT_EQ(static_cast<long>(c.bytes), std::ftell(stream));
        std::rewind(stream);
        std::vector<unsigned char> bytes(c.bytes);
        ASSERT_EQ(c.bytes, std::fread(bytes.data(), 1, c.bytes, stream));
        std::uint32_t length = 0;
        float allowable = 0.0f;
        std::memcpy(&length, bytes.data() + 8, 4);
        std::memcpy(&allowable, bytes.data() + c.bytes - 4, 4);
        EXPECT_EQ(c.bytes - 20, length);
        EXPECT_EQ(3.0f, allowable);
        std::rewind(stream);
        TResultItem read;
        ASSERT_TRUE(read.ReadFromStream(stream));
        EXPECT_EQ(7, read.Kind);
        EXPECT_EQ(2, read.LoadIndex);
        EXPECT_EQ(1.5f, read.PipeStress);
        EXPECT_EQ(3.0f, read.PipeAllowable);
        EXPECT_EQ(c.caption != nullptr ? c.caption : "", read.GetCaption());
        EXPECT_TRUE(read.HasCaption());
        std::fclose(stream);
    }
    // Cut after the caption's length: the kind and load index stay.
    std::FILE* stream = std::tmpfile();
    for (const std::int32_t value : {9, 4, 0})
        std::fwrite(&value, 4, 1, stream);
    std::rewind(stream);
    TResultItem cut;
    EXPECT_FALSE(cut.ReadFromStream(stream));
    EXPECT_EQ(9, cut.Kind);
    EXPECT_EQ(4, cut.LoadIndex);
    std::fclose(stream);
    // A caption length far beyond the file.
    stream = std::tmpfile();
    for (const std::int32_t value : {9, 4, 0x7fffffff, 0, 0})
        std::fwrite(&value, 4, 1, stream);
    std::rewind(stream);
    TResultItem huge;
    EXPECT_FALSE(huge.ReadFromStream(stream));
    std::fclose(stream);
}
