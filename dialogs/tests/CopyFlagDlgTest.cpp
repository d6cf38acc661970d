// The property copy of a concentrated load: the checked values of the
// current load variant reach every variant of the copy set; unchecked ones
// are made not given, and a reopened dialog shows what was copied.
#include "CopyFlagDlg.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <string>
#include <vector>

#include "CheckTree.h"
#include "DocumentFixture.h"
#include "ElementTemplates.h"
#include "PointValues.h"
#include "Power.h"
#include "QtText.h"
#include "Section.h"
#include "SuperElement.h"

namespace {

constexpr int PowerKind = 210;

class CopyFlagDlgTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        VariantsBefore = CopyTemplates.GetVariantCount();
        TSuperElement* run = AddRun(1, 1, 2, 2);
        while (document.LoadVariants.GetCount() < 3)
            document.AddLoadVariant("Ещё", 0, nullptr);
        CopyTemplates.SetVariantCount(3);
        CopyTemplates.ClearAll();
        Source = new TPower();
        run->GetSection(1)->Elements.Append(Source);
        Source->AttachToSection(run->GetSection(1));
        Source->SetVariantCount(3);
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 6; ++i)
                Source->GetRecord(v).Values[i] = static_cast<float>(10 * v + i + 1);
        document.CurrentVariant = 2;
    }
    void TearDown() override
    {
        document.CurrentVariant = 0;
        CopyTemplates.ClearAll();
        CopyTemplates.SetVariantCount(VariantsBefore);
        DocumentTest::TearDown();
    }
    static std::vector<QStandardItem*> Leaves(const TCopyFlagDlg& dialog)
    {
        std::vector<QStandardItem*> leaves;
        CheckTree::Walk(dialog.Model->invisibleRootItem(), [&](QStandardItem* item) {
            if (CheckTree::Record(item) != nullptr)
                leaves.push_back(item);
        });
        return leaves;
    }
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
        root->child(0)->setCheckState(Qt::Checked);
        for (QStandardItem* leaf : leaves)
            EXPECT_EQ(Qt::Checked, leaf->checkState()) << FromQString(leaf->text());
        dialog.OkBtnClick();
    }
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
    again.Model->invisibleRootItem()->child(0)->setCheckState(Qt::Unchecked);
    for (QStandardItem* leaf : leaves)
        EXPECT_EQ(Qt::Unchecked, leaf->checkState());
    again.OkBtnClick();
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(IsGivenValue(&Copied()->GetRecord(v).Values[i])) << v << "/" << i;
}

} // namespace
