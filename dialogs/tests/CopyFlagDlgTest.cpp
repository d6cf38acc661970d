// The property copy of a concentrated load: the checked values of the
// current load variant reach every variant of the copy set; unchecked ones
// are made not given, and a reopened dialog shows what was copied.
#include "CopyFlagDlg.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include <string>
#include <vector>

#include "CheckTree.h"
#include "DocumentFixture.h"
#include "ElementTemplates.h"
#include "PointValues.h"
#include "Power.h"
#include "QtAction.h"
#include "QtText.h"
#include "QuantityCatalogue.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "SpringTables.h"
#include "SuperElement.h"
#include "UpOpor.h"

namespace {

// The kind under which the copy templates keep the concentrated load; Copied() looks it up with
// this number.
constexpr int PowerKind = 210;

// Prepares a load whose values differ in each of three variants. The copy templates are shared by
// the whole program, so their variant count is remembered in SetUp and put back in TearDown, and
// their contents are cleared on both sides.
class CopyFlagDlgTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        VariantsBefore = CopyTemplates.GetVariantCount();
        TSuperElement* run = AddRun(1, 1, 2, 2);
        // Variants are added until there are three, whatever number the base fixture starts with,
        // to match the counts given to the templates and to the load.
        while (document.LoadVariants.GetCount() < 3)
            document.AddLoadVariant("Ещё", 0, nullptr);
        CopyTemplates.SetVariantCount(3);
        CopyTemplates.ClearAll();
        Source = new TPower();
        run->GetSection(1)->Elements.Append(Source);
        Source->AttachToSection(run->GetSection(1));
        Source->SetVariantCount(3);
        // Every value names its place: variant v, position i holds 10*v + i + 1, so variant 0 has
        // 1 to 6 and variant 2 has 21 to 26.
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 6; ++i)
                Source->GetRecord(v).Values[i] = static_cast<float>(10 * v + i + 1);
        // The last variant is made current, so a copy that took the first one by mistake would
        // show 1 to 6 instead of 21 to 26.
        document.CurrentVariant = 2;
    }
    void TearDown() override
    {
        document.CurrentVariant = 0;
        CopyTemplates.ClearAll();
        CopyTemplates.SetVariantCount(VariantsBefore);
        DocumentTest::TearDown();
    }
    // Items with a quantity record are the leaves; group items carry none and are passed over.
    static std::vector<QStandardItem*> Leaves(const TCopyFlagDlg& dialog)
    {
        std::vector<QStandardItem*> leaves;
        CheckTree::Walk(dialog.Model->invisibleRootItem(), [&](QStandardItem* item) {
            if (CheckTree::Record(item) != nullptr)
                leaves.push_back(item);
        });
        return leaves;
    }
    // Looked up anew at each call. The cast gives null when the template is missing or of another
    // class, which the test checks before it uses the copy.
    TPower* Copied() const { return dynamic_cast<TPower*>(CopyTemplates.GetTemplate(PowerKind)); }

    TPower* Source = nullptr;
    int VariantsBefore = 1;
};

TEST_F(CopyFlagDlgTest, TheCurrentVariantsValuesReachEveryVariantOfTheCopy)
{
    ASSERT_NE(nullptr, Copied());
    {
        TCopyFlagDlg dialog(Source, document);
        const std::vector<QStandardItem*> leaves = Leaves(dialog);
        ASSERT_EQ(6u, leaves.size());
        QStandardItem* root = dialog.Model->invisibleRootItem();
        ASSERT_EQ(1, root->rowCount()) << "only the load's own group";
        EXPECT_EQ(ToQString("Сосредоточенная нагрузка"), root->child(0)->text());
        for (QStandardItem* leaf : leaves)
            EXPECT_EQ(Qt::Unchecked, leaf->checkState()) << "nothing copied yet";
        // The tick is set on the group alone; the leaves below must follow it without being
        // touched.
        root->child(0)->setCheckState(Qt::Checked);
        for (QStandardItem* leaf : leaves)
            EXPECT_EQ(Qt::Checked, leaf->checkState()) << FromQString(leaf->text());
        dialog.OkBtnClick();
    }
    // The expected number does not depend on v: all three variants of the copy get the current
    // variant's 21 to 26, not their own source values.
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(static_cast<float>(20 + i + 1), Copied()->GetRecord(v).Values[i]) << v << "/" << i;

    // Reopened: the copied values show checked. Unchecking the group makes
    // every value of the copy not given again, in every variant.
    TCopyFlagDlg again(Source, document);
    const std::vector<QStandardItem*> leaves = Leaves(again);
    ASSERT_EQ(6u, leaves.size());
    for (QStandardItem* leaf : leaves)
        EXPECT_EQ(Qt::Checked, leaf->checkState()) << FromQString(leaf->text());
    EXPECT_EQ(Qt::Checked, again.Model->invisibleRootItem()->child(0)->checkState());
    // Clearing the group must reach each leaf, and OK then has to overwrite the earlier copy
    // instead of leaving it as it was.
    again.Model->invisibleRootItem()->child(0)->setCheckState(Qt::Unchecked);
    for (QStandardItem* leaf : leaves)
        EXPECT_EQ(Qt::Unchecked, leaf->checkState());
    again.OkBtnClick();
    // An unticked value becomes "not given", which differs from 0: a paste can then tell a missing
    // value from a real zero.
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(IsGivenValue(&Copied()->GetRecord(v).Values[i])) << v << "/" << i;
}

// Gives the quantity ids in the order of the tree walk, so ids[0] belongs to the first leaf.
std::vector<std::uint32_t> LeafIds(const TCopyFlagDlg& dialog)
{
    std::vector<std::uint32_t> ids;
    CheckTree::Walk(dialog.Model->invisibleRootItem(), [&](QStandardItem* item) {
        if (const TQuantityInfo* q = CheckTree::Record(item))
            ids.push_back(q->id);
    });
    return ids;
}

// Both ends of the range count, so 1290 to 1296 can give at most 7 when no id is repeated.
int CountIn(const std::vector<std::uint32_t>& ids, std::uint32_t first, std::uint32_t last)
{
    int n = 0;
    for (std::uint32_t id : ids)
        n += id >= first && id <= last ? 1 : 0;
    return n;
}

// A pipe lists the soil rows only in soil and the stiffening-ring rows only
// with rings (those exist under norm 202 alone).
TEST_F(CopyFlagDlgTest, SoilAndRingRowsOnlyForAPipeThatHasThem)
{
    // The norm is set before the dialogs are built, because it decides which rows they list; the
    // test puts it back to 0 at its end.
    document.NormCode = 202;
    TSuperElement* run = AddRun(2, 3, 4, 2);
    TSegment* pipe = run->GetSection(0)->GetSegment();
    ASSERT_NE(nullptr, pipe);
    {
        TCopyFlagDlg bare(pipe, document);
        const std::vector<std::uint32_t> ids = LeafIds(bare);
        // The same pipe is listed before and after it gets its soil and rings, so the difference
        // can only come from these two.
        EXPECT_EQ(0, CountIn(ids, 1290, 1296));
        EXPECT_EQ(0, CountIn(ids, 1297, 1308));
        EXPECT_GT(CountIn(ids, 1131, 1167), 0) << "the pipe's own rows";
    }
    // Both calls create the missing part on the pipe itself, so the next dialog finds them there.
    ASSERT_NE(nullptr, pipe->GetOrCreateGround());
    ASSERT_NE(nullptr, pipe->GetOrCreateRigidRing());
    TCopyFlagDlg full(pipe, document);
    const std::vector<std::uint32_t> ids = LeafIds(full);
    EXPECT_EQ(7, CountIn(ids, 1290, 1296));
    // 1306 and 1307 exist under norms 403 and 404 only.
    EXPECT_EQ(10, CountIn(ids, 1297, 1308));
    document.NormCode = 0;
}

// A row that the copy's own template refuses to edit stays out of sight, yet
// OK copies it with its ticked group and clears it with an unticked one, so
// that no stale value of an earlier copy is pasted unseen.
TEST_F(CopyFlagDlgTest, ARowTheTemplateRefusesIsHiddenYetCopiedAndCleared)
{
    TSuperElement* run = AddRun(3, 3, 4, 2);
    auto* support = new TUpOpor();
    run->GetSection(1)->Elements.Append(support);
    support->AttachToSection(run->GetSection(1));
    support->SetVariantCount(3);
    // The support allows the casting row and has it set, while the template below gets flag 0 and
    // refuses it. The row is thus valid for the source but not for the copy.
    support->SpringType = SupportTypeUser;
    support->SelectionFlag = 1;
    const TQuantityInfo* casting = FindQuantityInfo(TUpOpor::CastingQuantity);
    ASSERT_NE(nullptr, casting);
    auto* pattern = dynamic_cast<TUpOpor*>(casting->patternTemplate);
    ASSERT_NE(nullptr, pattern);
    pattern->SpringType = SupportTypeUser;
    pattern->SelectionFlag = 0;
    // Checks the starting point: if the template accepted the row, nothing would be hidden and the
    // test would prove nothing.
    ASSERT_FALSE(pattern->CanEdit(casting));
    // The buffer starts empty, so a value that writes no text compares as "".
    const auto castingText = [casting](TElement& element) {
        char text[64] = "";
        element.FormatValue(casting, text, sizeof text);
        return std::string(text);
    };
    ASSERT_EQ("Да", castingText(*support));
    // The order matters: the first pass copies the value, and the unticked second pass must clear
    // what the first one left in the template.
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
        SCOPED_TRACE(state);
        TCopyFlagDlg dialog(support, document);
        QStandardItem* row = nullptr;
        for (QStandardItem* leaf : Leaves(dialog))
            if (CheckTree::Record(leaf) == casting)
                row = leaf;
        ASSERT_NE(nullptr, row) << "the refused row stays in the tree";
        ASSERT_NE(nullptr, row->parent());
        // The row is hidden only in the view. It stays in the model, which is why it can still be
        // found, ticked and copied.
        EXPECT_TRUE(dialog.VST->isRowHidden(row->row(), row->parent()->index()));
        QStandardItem* head = row->parent();
        // Climbs to the topmost group, so the tick has to pass through every level between it and
        // the hidden row.
        while (head->parent() != nullptr)
            head = head->parent();
        head->setCheckState(state);
        EXPECT_EQ(state, row->checkState());
        dialog.OkBtnClick();
        EXPECT_EQ(state == Qt::Checked, casting->IsValueGiven());
        EXPECT_EQ(state == Qt::Checked ? "Да" : "", castingText(*pattern));
        // The template is given the user type again before the next pass, as OK has just written
        // to it.
        pattern->SpringType = SupportTypeUser;
    }
}

// A leaf shows the picture of its row's display action; a row without one
// and a group show none.
TEST_F(CopyFlagDlgTest, ALeafShowsThePictureOfItsRowsDisplayAction)
{
    std::vector<std::uint32_t> ids;
    {
        TCopyFlagDlg probe(Source, document);
        // A first dialog is opened only to learn which quantities the first two leaves show; it is
        // gone before their actions are changed.
        ids = LeafIds(probe);
    }
    ASSERT_GE(ids.size(), 2u);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    TQtAction shown("ShowPowerAction", "Нагрузка", nullptr);
    shown.setIcon(QIcon(picture));
    TQuantityInfo* row = FindQuantityInfo(ids[0]);
    TQuantityInfo* other = FindQuantityInfo(ids[1]);
    // The quantity records are shared by the whole program, so their actions are kept aside for
    // the time of the test.
    void* const savedRow = row->action;
    void* const savedOther = other->action;
    row->action = &shown;
    other->action = nullptr;
    TCopyFlagDlg dialog(Source, document);
    // Restored right after the constructor, before any ASSERT can leave the test, so no record
    // keeps a pointer to the local action. The checks below still hold because the icons were
    // taken while the tree was built.
    row->action = savedRow;
    other->action = savedOther;
    const std::vector<QStandardItem*> leaves = Leaves(dialog);
    ASSERT_GE(leaves.size(), 2u);
    EXPECT_EQ(ids[0], CheckTree::Record(leaves[0])->id);
    // Equal cache keys mean the leaf shows the action's own picture and not just one that looks
    // like it.
    EXPECT_EQ(shown.icon().cacheKey(), leaves[0]->icon().cacheKey());
    EXPECT_TRUE(leaves[1]->icon().isNull());
    EXPECT_TRUE(dialog.Model->invisibleRootItem()->child(0)->icon().isNull());
}

} // namespace
