#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "MertvOpor.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {

class CommonOporTest : public SupportFixture {
protected:
    std::string DatText(TCommonOpor& support)
    {
        TScratch file;
        support.WriteDatRecords(file.File, 1);
        return file.Text();
    }
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(CommonOporTest, DataFileDirectionsAreJudgedOverEveryVariant)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    // X rigid everywhere, Y rigid in the first variant only, Z free in the
    // first variant but elastic in the second, RZ free everywhere.
    support->Stiffness.At(0).Values[0] = 1.0f;
    support->Stiffness.At(1).Values[0] = 1.0f;
    support->Stiffness.At(0).Values[1] = 1.0f;
    support->Stiffness.At(1).Values[1] = 250.0f;
    support->Stiffness.At(1).Values[2] = 40.0f;
    support->Oneway = 1;
    support->Ktr1 = 0.3f;
    support->Displacements.At(1).Values[3] = 2.5f;
    const std::string text = DatText(*support);
    EXPECT_EQ(0u, text.find("SUPPORT,1,1\nDISP,0,0,0,0,0,0,0\nDISP,0,0,0,2.5,0,0,1\nTYPECS,0\n")) << text;
    EXPECT_TRUE(Contains(text, "LINK,1,1\nONEWAY,0\nCF_FRIC,0.3,0\nEND\n")) << text;
    EXPECT_TRUE(Contains(text, "LINK,2,2\nSTIFF,1,0\nSTIFF,250,1\nONEWAY,0\n")) << text;
    EXPECT_TRUE(Contains(text, "LINK,3,2\nSTIFF,0,0\nSTIFF,40,1\nONEWAY,1\n")) << text;
    EXPECT_FALSE(Contains(text, "LINK,6")) << text;

    // Reading it back gives the same values in every variant.
    TScratch file;
    file.Set(text.substr(text.find('\n') + 1));
    TCommonOpor back;
    ASSERT_TRUE(back.ReadDatRecords(file.File));
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(support->Stiffness.At(i).Values[d], back.Stiffness.At(i).Values[d]) << i << d;
            EXPECT_EQ(support->Displacements.At(i).Values[d], back.Displacements.At(i).Values[d]) << i << d;
        }
    EXPECT_EQ(1, back.Oneway);
    EXPECT_FLOAT_EQ(0.3f, back.Ktr1);
}

TEST_F(CommonOporTest, DataFileReaderRules)
{
    SetVariantCount(2);
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"DISP,1,2,3,4,5,6,2\nEND\n", false, "Нарушение дипазона"},
        {"LINK,1,2\nSTIFF,5,7\nEND\nEND\n", false, "Нарушение дипазона"},
        {"LINK,9,2\nSTIFF,5,7\nEND\nEND\n", true, nullptr}, // bad direction: nothing stored
        {"ONEWAY,1\nLINK,1,1\nONEWAY,1\nEND\nEND\n", true, nullptr},
        {"TYPECS,1\nANGLE,30\n", true, nullptr}, // the file ends without END
    };
    for (const Case& c : cases) {
        TScratch file;
        file.Set(c.text);
        TCommonOpor support;
        if (c.error != nullptr) {
            EXPECT_THROW_TEXT(support.ReadDatRecords(file.File), c.error);
        } else {
            EXPECT_EQ(c.ok, support.ReadDatRecords(file.File)) << c.text;
            EXPECT_EQ(0, support.Oneway) << c.text; // only the Z block sets it
        }
    }
}

TEST_F(CommonOporTest, ProjectRecordLayoutsByRelease)
{
    SetVariantCount(2);
    TCommonOpor support;
    support.Stiffness.At(0).Values[2] = 1.0f;
    support.Stiffness.At(1).Values[2] = 5.0f;
    support.Displacements.At(0).Values[4] = 0.25f;
    support.Pdop[2][0] = 100.0f;
    support.Pdop[2][1] = 150.0f;
    support.Ldop[1] = 3.0f;
    support.LCS = 1;
    support.Angle = 45.0f;
    struct Case {
        int release;
        long size;
    };
    const Case cases[] = {
        {202505, 4 + 48 + 4 + 48 + 20 + 48 + 12},
        {202110, 24 + 12 + 20 + 12 + 48 + 12},
        {201811, 24 + 12 + 20 + 12 + 48 + 12},
        {201810, 24 + 12 + 20 + 12 + 24 + 12},
        {200510, 24 + 12 + 20},
    };
    for (const Case& c : cases) {
        TScratch file;
        support.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size()) << c.release;
        file.Rewind();
        TCommonOpor back;
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release)) << c.release;
        EXPECT_EQ(1.0f, back.Stiffness.At(0).Values[2]);
        EXPECT_EQ(c.release > 202110 ? 5.0f : 0.0f, back.Stiffness.At(1).Values[2]) << c.release;
        EXPECT_EQ(45.0f, back.Angle);
        EXPECT_EQ(c.release >= 200511 ? 0.25f : 0.0f, back.Displacements.At(0).Values[4]);
        EXPECT_EQ(c.release >= 200511 ? 100.0f : 0.0f, back.Pdop[2][0]);
        EXPECT_EQ(c.release >= 201811 ? 150.0f : 0.0f, back.Pdop[2][1]) << c.release;
    }
}

TEST_F(CommonOporTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    auto word = [](std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const std::string records[] = {
        word(-1),
        word(1 << 28) + std::string(24, '\0'),
        word(1) + std::string(24, '\0') + word(1) + std::string(24, '\0') + std::string(10, '\0'),
    };
    for (const std::string& bytes : records) {
        TScratch file;
        file.Set(bytes);
        TCommonOpor support;
        support.Ktr1 = 0.7f;
        support.Stiffness.At(0).Values[0] = 3.0f;
        EXPECT_FALSE(support.ReadFromStream(file.File, 202505));
        EXPECT_EQ(0.7f, support.Ktr1);
        EXPECT_EQ(1, support.Stiffness.GetCount());
        EXPECT_EQ(3.0f, support.Stiffness.At(0).Values[0]);
    }
}

TEST_F(CommonOporTest, BufferImageIsExactAndBounded)
{
    for (int variants : {1, 3}) {
        TPipeline local;
        CurrentPipeline = &local;
        for (int i = 1; i < variants; ++i)
            local.AddLoadVariant("v", 0, nullptr);
        TCommonOpor support;
        support.Stiffness.At(variants - 1).Values[5] = 8.0f;
        support.Pdop[5][1] = 4.0f;
        std::vector<char> buffer(static_cast<std::size_t>(support.GetDataSize()));
        EXPECT_EQ(88u + 24u * 2u * static_cast<unsigned>(variants), buffer.size());
        char* out = buffer.data();
        support.SaveToBuffer(out);
        EXPECT_EQ(buffer.data() + buffer.size(), out);

        TCommonOpor copy;
        const char* in = buffer.data();
        copy.LoadFromBuffer(in, buffer.size());
        EXPECT_EQ(8.0f, copy.Stiffness.At(variants - 1).Values[5]);
        EXPECT_EQ(4.0f, copy.Pdop[5][1]);

        TCommonOpor cut;
        cut.Ktr2 = 0.1f;
        in = buffer.data();
        EXPECT_THROW_TEXT(cut.LoadFromBuffer(in, buffer.size() - 1), "Не достаточная длина буфера");
        EXPECT_EQ(0.1f, cut.Ktr2);
        EXPECT_EQ(buffer.data(), in);
    }
    CurrentPipeline = &pipeline;
}

TEST_F(CommonOporTest, ModelCheckWarnings)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Displacements.At(0).Values[0] = 1.0f;
    TScratch file;
    EXPECT_TRUE(support->CheckModel(file.File, 0));
    const std::string text = file.Text();
    EXPECT_TRUE(Contains(text, "[Предупреждение] Участок №1(1). Опора общего вида: все жёсткости нулевые.\n")) << text;
    EXPECT_TRUE(Contains(text, "не задана жёсткость при заданных собственных перемещениях.\n"));
    EXPECT_EQ(2, CheckWarningCount);
    EXPECT_EQ(0, CheckErrorCount);

    // A stiffness in the second variant only: not "all zero".
    support->Displacements.At(0).Values[0] = 0.0f;
    support->Stiffness.At(1).Values[3] = 10.0f;
    TScratch second;
    CheckWarningCount = 0;
    EXPECT_TRUE(support->CheckModel(second.File, 0));
    EXPECT_EQ(0, CheckWarningCount) << second.Text();

    bool directions[6];
    support->GetActiveDirections(directions);
    EXPECT_TRUE(directions[3]);
    EXPECT_FALSE(directions[0]);
}

TEST_F(CommonOporTest, AtANodeFrictionIsAnErrorAndALocalSystemAWarning)
{
    TNode* node = pipeline.GetOrCreateNode(4);
    auto* support = Put<TCommonOpor>(node);
    support->Stiffness.At(0).Values[2] = 1.0f;
    support->Ktr1 = 0.2f;
    support->LCS = 1;
    TScratch file;
    EXPECT_FALSE(support->CheckModel(file.File, 0));
    const std::string text = file.Text();
    EXPECT_TRUE(Contains(text, "[Ошибка] Узел №4. Опора общего вида: в узле не может быть с трением или односторонней!\n"
                               "         Перенесите опору в рядом расположенное сечение\n"))
        << text;
    EXPECT_TRUE(Contains(text, "[Предупреждение] Узел №4. Опора общего вида: в узле не может быть в локальной СК."));
    EXPECT_EQ(1, CheckErrorCount);
    EXPECT_EQ(1, CheckWarningCount);
}

TEST_F(CommonOporTest, MultipleSelectionMergeAndApply)
{
    SetVariantCount(2);
    TCommonOpor a, b, target;
    a.Ktr1 = 0.1f;
    b.Ktr1 = 0.2f;
    a.Stiffness.At(1).Values[0] = 5.0f;
    b.Stiffness.At(1).Values[0] = 5.0f;
    a.Pdop[0][0] = 10.0f;
    b.Pdop[0][0] = 10.0f;
    TCommonOpor templ;
    templ.AssignGiven(&a);
    templ.MarkDifferences(&b);
    EXPECT_FALSE(templ.MatchesGiven(&target));
    templ.Pdop[0][0] = 20.0f; // the page's edit

    target.Ktr1 = 0.9f;
    TUndoRecord undo;
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 5));
    // stiffness X of variant 1 and the permissible load differ
    EXPECT_EQ(2, undo.GetEntryCount());
    EXPECT_EQ(5, undo.GetEntries().First()->updateFlags);        // the permissible load
    EXPECT_EQ(UndoAllFlags, undo.GetEntries().Last()->updateFlags); // the stiffness
    target.AssignGiven(&templ);
    EXPECT_EQ(0.9f, target.Ktr1); // not given in the template: kept
    EXPECT_EQ(5.0f, target.Stiffness.At(1).Values[0]);
    EXPECT_EQ(20.0f, target.Pdop[0][0]);
    EXPECT_TRUE(target.MatchesGiven(&templ));

    TCommonOpor undefined;
    EXPECT_FALSE(undefined.IsUndefined());
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
}

// From another kind of support the general support takes that support's
// general-support equivalent: an anchor is rigid in all six directions.
TEST_F(CommonOporTest, AssignGivenFromAnAnchorTakesItsEquivalent)
{
    SetVariantCount(2);
    TMertvOpor anchor;
    anchor.Displacements.At(1).Values[5] = 0.25f;
    anchor.Pdop[4][1] = 70.0f;
    TCommonOpor target;
    target.Ktr1 = 0.4f;
    target.AssignGiven(&anchor);
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(1.0f, target.Stiffness.At(i).Values[d]) << i << " " << d;
    EXPECT_EQ(0.25f, target.Displacements.At(1).Values[5]);
    EXPECT_EQ(70.0f, target.Pdop[4][1]);
    EXPECT_EQ(0.0f, target.Ktr1);
}

TEST_F(CommonOporTest, VariantSlotsAndTheirUndoEntries)
{
    SetVariantCount(2);
    TCommonOpor support;
    support.Stiffness.At(1).Values[1] = 6.0f;
    support.Displacements.At(1).Values[1] = 7.0f;
    TUndoRecord undo;
    support.DeleteVariant(1, &undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    EXPECT_EQ(1, entry->updateFlags);
    EXPECT_EQ(52u, entry->GetSize());
    EXPECT_EQ(1, support.Stiffness.GetCount());

    TUndoRecord redo;
    UndoVariantDelete(&redo, entry);
    EXPECT_EQ(6.0f, support.Stiffness.At(1).Values[1]);
    EXPECT_EQ(7.0f, support.Displacements.At(1).Values[1]);
    EXPECT_EQ(UndoVariantInserted, redo.GetEntries().First()->kind);

    EXPECT_THROW_TEXT(support.InsertVariant(3, nullptr), "Нарушение диапазона");
    EXPECT_EQ(2, support.InsertVariant(2, nullptr));
    EXPECT_THROW_TEXT(support.DeleteVariant(3, &undo), "Нарушение дипазона");
    support.DeleteVariant(3, nullptr); // nothing
    EXPECT_EQ(3, support.Stiffness.GetCount());
    EXPECT_THROW_TEXT(support.CopyVariant(0, 3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(support.ClearVariant(-1), "Нарушение дипазона");
    support.SetVariantCount(3);
    EXPECT_EQ(0.0f, support.Stiffness.At(1).Values[1]); // reset even for the same count
}

TEST_F(CommonOporTest, ResultCheckOfVerticalLoadAndLimits)
{
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Pdop[0][0] = 10.0f;
    support->Pdop[1][0] = 10.0f;
    support->Pdop[0][1] = 20.0f;
    struct Case {
        int kind;
        float fx, fy, fz;
        int oneway;
        const char* expected; // null: no line
        std::uint32_t mark;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1, "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n", SupportMarkLiftOff},
        {1, 0, 0, 1, 0, "[T] Участок №1(1). Вертикальная нагрузка вверх. Рабочее состояние (LOAD1)\n",
         SupportMarkUpwardLoad},
        {1, -10, 12, -1, 0, "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n",
         SupportMarkOverload},
        {3, 15, 0, 1, 1, nullptr, 0},  // seismic: only the limits, 20 applies
        {5, 0, 9.9f, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{c.fx, c.fy, c.fz, 0, 0, 0}, 0}});
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        support->Oneway = c.oneway;
        TScratch file;
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_EQ(c.expected != nullptr ? c.expected : "", file.Text()) << c.kind;
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark);
        EXPECT_EQ(c.expected != nullptr ? 1 : 0, result.CheckLineCount);
    }
}

// In the local system the vertical load is the global Z component of the
// loads along the place axes.
TEST_F(CommonOporTest, LocalSystemTakesTheVerticalLoadFromThePlaceAxes)
{
    TSuperElement* run = MakeRun(3);
    run->UpdateGeometry();
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Oneway = 1;
    CVector3D e1, e2, e3;
    support->GetPlaceAxes(e1, e2, e3);
    // Across a pipe along X: the second axis is up, the third along the pipe.
    ASSERT_NEAR(1.0f, e2.z, 1e-6f);
    ASSERT_NEAR(0.0f, e3.z, 1e-6f);
    struct Case {
        int lcs;
        float fy, fz;
        bool liftOff;
    };
    const Case cases[] = {
        {0, -5, 5, true},  // global: F3 up
        {1, -5, 5, false}, // local: F3 is along the pipe, F2 points down
        {1, 5, -5, true},
        {1, 0, 0, false},
    };
    for (const Case& c : cases) {
        support->LCS = c.lcs;
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = 1;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{0, c.fy, c.fz, 0, 0, 0}, 0}});
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        TScratch file;
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_EQ(c.liftOff ? "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n" : "", file.Text())
            << c.lcs << " " << c.fy << " " << c.fz;
        EXPECT_EQ(c.liftOff ? SupportMarkLiftOff : 0u, marks.FindRunRecord(1, 0)->Mark);
    }
}

TEST_F(CommonOporTest, NamedQuantityTexts)
{
    TCommonOpor support;
    TQuantityInfo oneway{};
    oneway.id = TCommonOpor::OnewayQuantity;
    char buffer[64];
    EXPECT_TEXT_EQ("Нет", support.FormatValue(&oneway, buffer, sizeof buffer));
    support.Oneway = 1;
    EXPECT_TEXT_EQ("Да", support.FormatValue(&oneway, buffer, sizeof buffer));
    support.Oneway = 0x7FFFFFFF;
    EXPECT_TEXT_EQ("", support.FormatValue(&oneway, buffer, sizeof buffer));
    EXPECT_TRUE(support.SetValue(&oneway, "Да", nullptr));
    EXPECT_EQ(1, support.Oneway);
    EXPECT_TRUE(support.SetValue(&oneway, "да", nullptr));
    EXPECT_EQ(0, support.Oneway);

    TQuantityInfo friction{};
    friction.id = TCommonOpor::FrictionViewQuantity;
    EXPECT_EQ(nullptr, support.GetEditFormat(&friction));
    support.Ktr2 = 0.5f;
    EXPECT_TEXT_EQ("(0, 0.5)", support.GetEditFormat(&friction));
    TQuantityInfo disp{};
    disp.id = OporDispQuantity;
    EXPECT_EQ(nullptr, support.GetEditFormat(&disp));
    pipeline.CurrentVariant = 3;
    EXPECT_THROW_TEXT(support.GetEditFormat(&disp), "Нарушение дипазона");
}

} // namespace
