/*
 * Checks that adding, deleting, undoing and redoing a load variant keeps the per-variant arrays as
 * long as the pipeline's variant list, and that variants and combinations survive their file,
 * buffer and text forms. Tests that need a model of supports first call BuildModel, which plants
 * marker values at known indexes; after a change to the variant list, ExpectInStep compares the
 * lengths gathered by Counts with that list. The markers show whether the right entry moved, which
 * lengths alone cannot tell. Undo tests play a record through Apply, which fills a second record
 * that reverses the step. The reading and writing tests use bare objects and look at what a
 * refused read leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "ElementTemplates.h"
#include "LoadVariant.h"
#include "Segment.h"
#include "SupportFixture.h"
#include "TextError.h"

namespace {

class LoadVariantTest : public SupportFixture {
protected:
    // A run with a general support inside, a node carrying two general
    // supports (a model error that must still stay in step) and two
    // combinations; every array holds variant count entries.
    void BuildModel()
    {
        // The template sets must start with the same variant count as the model, which is one
        // here. Counts includes them, so a set left at another size would make ExpectInStep fail
        // before the tested change is even looked at.
        for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
            set->SetVariantCount(1);
            set->ClearAll();
        }
        run = MakeRun(3);
        onRun = Put<TCommonOpor>(run->GetSection(1));
        TNode* node = pipeline.GetOrCreateNode(1);
        first = Put<TCommonOpor>(node);
        second = Put<TCommonOpor>(node);
        for (int k = 0; k < 2; ++k) {
            auto* combination = new TLoadCombination(&pipeline);
            // Sizing comes first: SetFactor(0, ...) needs an entry 0 to write to.
            combination->SetVariantCount(pipeline.LoadVariants.GetCount());
            // The factors are 2 and 3, both different from the 1 that a new variant gets, and
            // different from each other so that the order of the combinations can be checked after
            // an undo.
            combination->SetFactor(0, 2.0f + static_cast<float>(k));
            pipeline.LoadCombinations.Append(combination);
        }
        // Markers for the copy checks: one on the run's support and one on the node's second
        // support, the one that code handling a single support per node would miss.
        onRun->Stiffness.At(0).Values[0] = 7.0f;
        second->Displacements.At(0).Values[2] = 3.0f;
    }

    // Walks the model in a fixed order, so the result also serves as a snapshot: two calls around
    // a refused change must give equal vectors. It reads onRun for its kind code, so BuildModel
    // must have run.
    std::vector<int> Counts()
    {
        std::vector<TElement*> elements;
        pipeline.CollectVariantElements(elements);
        std::vector<int> counts;
        for (TElement* element : elements) {
            // A support contributes two counts and a segment one; an element of another kind is
            // passed over.
            if (auto* support = dynamic_cast<TCommonOpor*>(element)) {
                counts.push_back(support->Stiffness.GetCount());
                counts.push_back(support->Displacements.GetCount());
            } else if (auto* segment = dynamic_cast<TSegment*>(element)) {
                counts.push_back(segment->Loads.GetCount());
            }
        }
        for (const TLoadCombination* combination : pipeline.LoadCombinations)
            counts.push_back(combination->GetFactorCount());
        // Both template sets follow the current model.
        for (const TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
            counts.push_back(SegmentTemplate(*set).Loads.GetCount());
            const auto* support = dynamic_cast<const TCommonOpor*>(set->GetTemplate(onRun->GetKindCode()));
            // ASSERT_NE cannot be used here because it returns without a value and this method
            // returns a vector. Hence the non-fatal check, followed by the test for null before
            // the pointer is used.
            EXPECT_NE(nullptr, support);
            if (support != nullptr)
                counts.push_back(support->Stiffness.GetCount());
        }
        return counts;
    }

    void ExpectInStep()
    {
        // The expected length is read at the time of the call, so this must run after the change
        // to the variant list. With two variants, a segment still holding one load entry is
        // reported as 2 against 1.
        const int n = pipeline.LoadVariants.GetCount();
        for (int count : Counts())
            EXPECT_EQ(n, count);
    }

    // Kind code 0 has to be the segment's template, since the static_cast does not verify it. The
    // reference is writable even for a const set, and tests use that to plant loads.
    static TSegment& SegmentTemplate(const TElementTemplates& set)
    {
        return *static_cast<TSegment*>(set.GetTemplate(0));
    }

    // These four stay null until BuildModel has run; tests that build no model must not use them.
    TSuperElement* run = nullptr;
    TCommonOpor* onRun = nullptr;
    TCommonOpor* first = nullptr;
    TCommonOpor* second = nullptr;
};

TEST_F(LoadVariantTest, AddingCopiesTheSourceIntoEveryElementAndAppendsFactorOne)
{
    BuildModel();
    // Index 0 is the source to copy from, and the null record means that no undo is kept.
    TLoadVariant* added = pipeline.AddLoadVariant("Вариант 2", 0, nullptr);
    ASSERT_EQ(2, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(added, pipeline.LoadVariants.Last());
    EXPECT_TEXT_EQ("Вариант 2", added->GetName());
    ExpectInStep();
    // Entry 1 is new and carries the 7 planted in entry 0, so the source was copied rather than a
    // default entry added. The factors behave differently: they become 1 although the source's are
    // 2 and 3.
    EXPECT_EQ(7.0f, onRun->Stiffness.At(1).Values[0]);
    // The node's second support follows as well.
    EXPECT_EQ(3.0f, second->Displacements.At(1).Values[2]);
    for (const TLoadCombination* combination : pipeline.LoadCombinations)
        EXPECT_EQ(1.0f, combination->GetFactor(1));
}

TEST_F(LoadVariantTest, AddingFromASourceThatIsNoVariantChangesNothing)
{
    BuildModel();
    const std::vector<int> before = Counts();
    // The model has one variant, so 1 is the first index past the end and -1 lies just below the
    // range. Both must throw before any array has grown, which the comparison with the earlier
    // snapshot confirms.
    EXPECT_THROW_TEXT(pipeline.AddLoadVariant("x", 1, nullptr), "Нарушение дипазона");
    EXPECT_THROW_TEXT(pipeline.AddLoadVariant("x", -1, nullptr), "Нарушение дипазона");
    EXPECT_EQ(1, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(before, Counts());
}

TEST_F(LoadVariantTest, DeletingRemovesTheEntryEverywhere)
{
    BuildModel();
    pipeline.AddLoadVariant("B", 0, nullptr);
    pipeline.AddLoadVariant("C", 0, nullptr);
    // With variants 0, 1 and 2 present, the markers go into the last entry. Deleting variant 1
    // must move them down to index 1; removing the wrong entry would lose the 9 and the 5 although
    // the lengths still agreed.
    onRun->Stiffness.At(2).Values[0] = 9.0f;
    for (TLoadCombination* combination : pipeline.LoadCombinations)
        combination->SetFactor(2, 5.0f);
    ASSERT_TRUE(pipeline.DeleteLoadVariant(pipeline.LoadVariants.At(1), nullptr));
    ASSERT_EQ(2, pipeline.LoadVariants.GetCount());
    ExpectInStep();
    EXPECT_EQ(9.0f, onRun->Stiffness.At(1).Values[0]);
    for (const TLoadCombination* combination : pipeline.LoadCombinations)
        EXPECT_EQ(5.0f, combination->GetFactor(1));
    // It was constructed with this pipeline but never added to its list, so deletion finds no such
    // variant and reports false.
    TLoadVariant stranger(&pipeline);
    EXPECT_FALSE(pipeline.DeleteLoadVariant(&stranger, nullptr));
}

TEST_F(LoadVariantTest, TheCurrentVariantStaysValidAfterADeletion)
{
    struct Case {
        int current;
        int deleted;
        int expected;
    };
    // Each row starts from three variants. In the second, variant 2 is current and variant 0 goes,
    // so the same variant now sits at 1. In the third, the deleted variant lies behind the current
    // one and the index stays.
    const Case cases[] = {
        {2, 2, 1}, // the last one goes: its predecessor
        {2, 0, 1}, // an earlier one goes: the same variant stays current
        {0, 2, 0},
        {1, 1, 1}, // the successor takes the place
    };
    for (const Case& c : cases) {
        TPipeline local;
        CurrentPipeline = &local;
        // A new pipeline already holds one variant, so two additions make the indexes 0 to 2 that
        // the cases use.
        local.AddLoadVariant("B", 0, nullptr);
        local.AddLoadVariant("C", 0, nullptr);
        local.CurrentVariant = c.current;
        ASSERT_TRUE(local.DeleteLoadVariant(local.LoadVariants.At(c.deleted), nullptr));
        EXPECT_EQ(c.expected, local.CurrentVariant) << c.current << " " << c.deleted;
        EXPECT_LT(local.CurrentVariant, local.LoadVariants.GetCount());
    }
    // Each local pipeline is destroyed at the end of its round, so the global pointer must return
    // to the fixture's pipeline rather than point at a dead object.
    CurrentPipeline = &pipeline;
}

TEST_F(LoadVariantTest, DeletingTheOnlyVariantLeavesNoCombination)
{
    BuildModel();
    pipeline.CurrentVariant = 0;
    ASSERT_TRUE(pipeline.DeleteLoadVariant(pipeline.LoadVariants.First(), nullptr));
    EXPECT_EQ(0, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(0, pipeline.LoadCombinations.GetCount());
    // With no variant left the index rests at 0, not -1. It is then no valid position in the list,
    // so code that uses it must look at the count first.
    EXPECT_EQ(0, pipeline.CurrentVariant);
    EXPECT_EQ(0, onRun->Stiffness.GetCount());
    EXPECT_EQ(0, second->Stiffness.GetCount());
}

TEST_F(LoadVariantTest, UndoAndRedoOfAnAdditionKeepElementsAndFactorsInStep)
{
    BuildModel();
    TUndoRecord undo;
    TLoadVariant* added = pipeline.AddLoadVariant("B", 0, &undo);
    EXPECT_EQ(1, added->Index);
    // Makes the added variant current, so that undoing the addition takes away the very variant
    // the index refers to and has to bring it back to 0.
    pipeline.CurrentVariant = 1;

    TUndoRecord redo;
    Apply(undo, &redo);
    EXPECT_EQ(1, pipeline.LoadVariants.GetCount());
    // The pointer is only compared here. The redo below must put back this same object, not a new
    // one with the same name.
    EXPECT_FALSE(pipeline.LoadVariants.Contains(added));
    EXPECT_EQ(0, pipeline.CurrentVariant);
    ExpectInStep();
    EXPECT_EQ(2.0f, pipeline.LoadCombinations.First()->GetFactor(0));

    TUndoRecord again;
    Apply(redo, &again);
    ASSERT_EQ(2, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(added, pipeline.LoadVariants.At(1));
    ExpectInStep();
    EXPECT_EQ(1.0f, pipeline.LoadCombinations.First()->GetFactor(1));
}

TEST_F(LoadVariantTest, TheTemplateSetsTakeTheNewVariant)
{
    BuildModel();
    // Planted before the addition, since the new entry of the copy set is expected to repeat entry
    // 0.
    SegmentTemplate(CopyTemplates).Loads[0].P = 5.0f;
    SegmentTemplate(SelectionTemplates).Loads[0].P = 6.0f;
    pipeline.AddLoadVariant("B", 0, nullptr);
    ExpectInStep();
    // The copy set shows the source's values in every variant; the selection
    // set asks for nothing in the new one.
    EXPECT_EQ(5.0f, SegmentTemplate(CopyTemplates).Loads[1].P);
    std::uint32_t bits = 0;
    // The bits are compared because this pattern is a NaN, and a NaN is not equal even to itself:
    // EXPECT_EQ on the floats would fail for the right value too.
    std::memcpy(&bits, &SegmentTemplate(SelectionTemplates).Loads[1].P, sizeof bits);
    EXPECT_EQ(0x7FFFFFFFu, bits);
    EXPECT_EQ(6.0f, SegmentTemplate(SelectionTemplates).Loads[0].P);

    // A pipeline that is not the current one leaves them alone, and so do
    // sets not sized to the model: the change goes through whole.
    TPipeline other;
    other.AddLoadVariant("elsewhere", 0, nullptr);
    EXPECT_EQ(2, SegmentTemplate(CopyTemplates).Loads.GetCount());
    // The model now has two variants and this set only one. Adding and deleting variant 2 must
    // neither throw nor resize the set.
    SelectionTemplates.SetVariantCount(1);
    pipeline.AddLoadVariant("C", 0, nullptr);
    EXPECT_NO_THROW(pipeline.DeleteLoadVariant(pipeline.LoadVariants.At(2), nullptr));
    EXPECT_EQ(2, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(1, SelectionTemplates.GetVariantCount());
}

TEST_F(LoadVariantTest, UndoOfADeletionBringsBackEntriesAndFactors)
{
    BuildModel();
    pipeline.AddLoadVariant("B", 0, nullptr);
    pipeline.AddLoadVariant("C", 0, nullptr);
    // All three markers belong to variant 1, the middle one, so the undo has to insert at that
    // index. Appending at the end would restore the lengths but leave the markers at index 2.
    onRun->Stiffness.At(1).Values[4] = 11.0f;
    second->Displacements.At(1).Values[1] = 12.0f;
    pipeline.LoadCombinations.First()->SetFactor(1, 0.5f);
    TLoadVariant* middle = pipeline.LoadVariants.At(1);

    TUndoRecord undo;
    ASSERT_TRUE(pipeline.DeleteLoadVariant(middle, &undo));
    ExpectInStep();
    TUndoRecord redo;
    Apply(undo, &redo);
    ASSERT_EQ(3, pipeline.LoadVariants.GetCount());
    EXPECT_EQ(middle, pipeline.LoadVariants.At(1));
    // After the undo the restored variant is the current one.
    EXPECT_EQ(1, pipeline.CurrentVariant);
    ExpectInStep();
    EXPECT_EQ(11.0f, onRun->Stiffness.At(1).Values[4]);
    EXPECT_EQ(12.0f, second->Displacements.At(1).Values[1]);
    EXPECT_EQ(0.5f, pipeline.LoadCombinations.First()->GetFactor(1));
    EXPECT_EQ(1.0f, pipeline.LoadCombinations.First()->GetFactor(2));

    TUndoRecord again;
    Apply(redo, &again);
    EXPECT_EQ(2, pipeline.LoadVariants.GetCount());
    ExpectInStep();
    // The last record owns the variant deleted again; it goes with the record.
}

TEST_F(LoadVariantTest, UndoOfDeletingTheLastVariantBringsBackTheCombinationsInOrder)
{
    BuildModel();
    // The pointers are kept because deleting the only variant empties the combination list; the
    // undo must return these two objects, in this order and with factors 2 and 3.
    TLoadCombination* a = pipeline.LoadCombinations.At(0);
    TLoadCombination* b = pipeline.LoadCombinations.At(1);
    TUndoRecord undo;
    ASSERT_TRUE(pipeline.DeleteLoadVariant(pipeline.LoadVariants.First(), &undo));
    EXPECT_EQ(0, pipeline.LoadCombinations.GetCount());
    TUndoRecord redo;
    Apply(undo, &redo);
    ASSERT_EQ(2, pipeline.LoadCombinations.GetCount());
    EXPECT_EQ(a, pipeline.LoadCombinations.At(0));
    EXPECT_EQ(b, pipeline.LoadCombinations.At(1));
    EXPECT_EQ(2.0f, a->GetFactor(0));
    EXPECT_EQ(3.0f, b->GetFactor(0));
    ExpectInStep();
}

TEST_F(LoadVariantTest, ProjectRecordsRoundTrip)
{
    TScratch file;
    TLoadVariant variant(&pipeline);
    variant.SetName("Монтаж");
    variant.WriteToStream(file.File, 202505);
    TLoadCombination combination(&pipeline);
    combination.SetName("Сочетание");
    combination.SetVariantCount(3);
    combination.SetFactor(2, -1.5f);
    combination.WriteToStream(file.File, 202505);
    // name length, name, then name, count, factors
    EXPECT_EQ(4 + 6 + 4 + 9 + 4 + 12, file.Size());

    file.Rewind();
    // Reading needs no pipeline: both targets are built with a null one.
    TLoadVariant readVariant(nullptr);
    TLoadCombination readCombination(nullptr);
    ASSERT_TRUE(readVariant.ReadFromStream(file.File, 202505));
    ASSERT_TRUE(readCombination.ReadFromStream(file.File, 202505));
    EXPECT_TEXT_EQ("Монтаж", readVariant.GetName());
    EXPECT_TEXT_EQ("Сочетание", readCombination.GetName());
    EXPECT_EQ(combination.GetFactors(), readCombination.GetFactors());
}

TEST_F(LoadVariantTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    // Gives the four raw bytes of the number in the machine's byte order. The explicit length
    // matters, since a zero byte would end a C string.
    auto word = [](std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // Each record breaks at a different point. For the third, 2^30 factors of four bytes make 2^32
    // bytes, which wraps to 0 in 32-bit arithmetic. The last announces two factors, eight bytes,
    // and supplies four.
    const std::string records[] = {
        word(-1),                                  // negative name length
        word(1000) + "ab",                         // name longer than the file
        word(2) + "ab" + word(1 << 30),            // factor count beyond the file
        word(2) + "ab" + word(-3),                 // negative factor count
        word(2) + "ab" + word(2) + std::string(4, '\0'), // short factors
    };
    for (const std::string& bytes : records) {
        TScratch file;
        file.Set(bytes);
        TLoadCombination combination(&pipeline);
        combination.SetName("old");
        combination.SetVariantCount(1);
        EXPECT_FALSE(combination.ReadFromStream(file.File, 202505));
        // Several records hold a valid name "ab" before the damage, so the old name survives only
        // if nothing is stored until the whole record has been read.
        EXPECT_TEXT_EQ("old", combination.GetName());
        EXPECT_EQ(1, combination.GetFactorCount());
    }
    TScratch file;
    file.Set(word(50) + "short");
    TLoadVariant variant(&pipeline);
    variant.SetName("old");
    EXPECT_FALSE(variant.ReadFromStream(file.File, 202505));
    EXPECT_TEXT_EQ("old", variant.GetName());
}

TEST_F(LoadVariantTest, VariantBufferImageAndItsBounds)
{
    TLoadVariant variant(&pipeline);
    variant.SetName("Испытания");
    std::vector<char> buffer(static_cast<std::size_t>(variant.GetDataSize()));
    char* out = buffer.data();
    // The pointer is passed by reference and moves past what was written. Ending exactly at the
    // buffer's end ties GetDataSize to the real image size.
    variant.SaveToBuffer(out);
    EXPECT_EQ(buffer.data() + buffer.size(), out);

    TLoadVariant copy(nullptr);
    const char* in = buffer.data();
    copy.LoadFromBuffer(in, buffer.size());
    EXPECT_TEXT_EQ("Испытания", copy.GetName());
    EXPECT_EQ(buffer.data() + buffer.size(), in);

    TLoadVariant cut(nullptr);
    cut.SetName("old");
    in = buffer.data();
    // One byte short is enough to throw, and neither the name nor the read position may have
    // changed by then.
    EXPECT_THROW_TEXT(cut.LoadFromBuffer(in, buffer.size() - 1), "Не достаточная длина буфера");
    EXPECT_TEXT_EQ("old", cut.GetName());
    EXPECT_EQ(buffer.data(), in);
}

TEST_F(LoadVariantTest, CombinationBlockOfTheDataFile)
{
    SetVariantCount(3);
    {
        TScratch file;
        // Comments, blank lines, a leading space, a lower-case key, a trailing comma and an
        // unrelated key are all accepted. 2E1 reads as 20, and the KOEF after END does not count.
        file.Set("* comment\n\n koef, 0.5,\nKOEF,2E1,\nTYPECS,1\nEND\nKOEF,9\n");
        TLoadCombination combination(&pipeline);
        ASSERT_TRUE(combination.ReadDatRecords(file.File));
        ASSERT_EQ(3, combination.GetFactorCount());
        EXPECT_EQ(0.5f, combination.GetFactor(0));
        EXPECT_EQ(20.0f, combination.GetFactor(1));
        EXPECT_EQ(0.0f, combination.GetFactor(2)); // not filled by the block
    }
    {
        TScratch file;
        // Four factors for three variants: the fourth has no entry and is refused instead of
        // enlarging the list.
        file.Set("KOEF,1\nKOEF,2\nKOEF,3\nKOEF,4\nEND\n");
        TLoadCombination combination(&pipeline);
        EXPECT_THROW_TEXT(combination.ReadDatRecords(file.File), "Нарушение дипазона");
    }
    {
        TScratch file;
        // The end of the file closes the block just as END does, and the last line needs no line
        // break.
        file.Set("KOEF,1\nKOEF,2");
        TLoadCombination combination(&pipeline);
        EXPECT_TRUE(combination.ReadDatRecords(file.File));
        EXPECT_EQ(2.0f, combination.GetFactor(1));
    }
    TLoadCombination combination(&pipeline);
    EXPECT_FALSE(combination.ReadDatRecords(nullptr));
}

TEST_F(LoadVariantTest, FactorEdgeCases)
{
    TLoadCombination combination(&pipeline);
    // A combination without factors counts as all zero.
    EXPECT_TRUE(combination.AllFactorsZero());
    combination.SetVariantCount(2);
    // Removing outside the range is silently ignored, unlike GetFactor, which throws for a bad
    // index.
    combination.RemoveFactor(-1);
    combination.RemoveFactor(2);
    EXPECT_EQ(2, combination.GetFactorCount());
    EXPECT_FALSE(combination.AllFactorsZero());
    combination.SetFactor(0, 0.0f);
    // Negative zero compares equal to zero and counts as zero; the NaN below compares unequal and
    // does not.
    combination.SetFactor(1, -0.0f);
    EXPECT_TRUE(combination.AllFactorsZero());
    combination.SetFactor(1, std::nanf(""));
    EXPECT_FALSE(combination.AllFactorsZero());
    // Returns the index of the new factor, which equals the count before the call.
    EXPECT_EQ(2, combination.AppendFactor());
    EXPECT_EQ(1.0f, combination.GetFactor(2));
    EXPECT_THROW_TEXT(combination.GetFactor(3), "Нарушение дипазона");
}

} // namespace
