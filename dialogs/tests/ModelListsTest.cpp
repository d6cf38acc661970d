// The profile and material lists over a document holding results: which
// commands ask before the results go, what a refusal leaves, and the line
// the material list remembers.
#include "NkolcSortDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "Mat.h"
#include "MaterialsDlg.h"
#include "QtText.h"
#include "ResultGlobals.h"
#include "UnitTables.h"

namespace {

class ModelListsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        AddRun(1, 1, 2, 2);
        for (const char* name : {"Уголок 50x5", "Швеллер 10"}) {
            auto* entry = new TRolledSteelSection();
            entry->Name = name;
            entry->Area = 0.001f;
            document.RolledSections.Append(entry);
        }
        document.SetPathName((Folder + "proj.kep").c_str());
        WriteResultSet("proj", 1);
        document.LoadResults(0);
        document.SetModified(0);
        document.SetStaleResults(0);
        DatabaseRolledSteelSource = [](TRolledSteelSection& entry) {
            entry.Name = "Двутавр 20";
            entry.Area = 26.8e-4f;
            return true;
        };
    }
    void TearDown() override
    {
        DatabaseRolledSteelSource = nullptr;
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    static std::vector<std::string> Lines(const TModelListDlg& dialog)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            lines.push_back(FromQString(dialog.ListBox1->item(i)->text()));
        return lines;
    }
};

TEST_F(ModelListsTest, DeletingAsksFirstAndANoKeepsTheEntryAndTheResults)
{
    ASSERT_NE(nullptr, StaticResults);
    TNkolcSortDlg dialog(document);
    dialog.ListBox1->setCurrentRow(0);
    shell.Answers = {IDNO};
    dialog.DelAction->trigger();
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5", "2. Швеллер 10"}), Lines(dialog));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(0, document.GetStaleResults());
    EXPECT_NE(nullptr, StaticResults);

    shell.Answers = {IDYES};
    dialog.DelAction->trigger();
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_EQ((std::vector<std::string>{"1. Швеллер 10"}), Lines(dialog)) << "the lines are numbered again";
    EXPECT_EQ(0, dialog.ListBox1->currentRow());
    ASSERT_EQ(1, document.RolledSections.GetCount());
    EXPECT_EQ("Швеллер 10", document.RolledSections.At(0)->Name);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(63, document.GetStaleResults());
    EXPECT_EQ(nullptr, StaticResults);
}

// A row of the database is added without the question; the document is
// still marked changed for every analysis.
TEST_F(ModelListsTest, ADatabaseRowIsAddedWithoutAsking)
{
    TNkolcSortDlg dialog(document);
    dialog.NewFromlDBItem->trigger();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5", "2. Швеллер 10", "3. Двутавр 20"}), Lines(dialog));
    EXPECT_EQ(2, dialog.ListBox1->currentRow());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(63, document.GetStaleResults());
    EXPECT_NE(nullptr, StaticResults);
    // A cancelled pick changes nothing.
    document.SetModified(0);
    DatabaseRolledSteelSource = [](TRolledSteelSection&) { return false; };
    dialog.NewFromlDBItem->trigger();
    EXPECT_EQ(3, document.RolledSections.GetCount());
    EXPECT_FALSE(document.IsModified());
}

int MaterialsMade = 0;
TPipelineDoc* ListedDocument = nullptr;

TEST_F(ModelListsTest, AHandMadeMaterialAsksAboutTheResultsOnlyAfterItsPropertiesAreGiven)
{
    document.Materials.Append(TMat::CreateForNorm(document.NormCode));
    MaterialsMade = 0;
    ListedDocument = &document;
    std::int32_t remembered = 0;
    TMaterialsDlg dialog(document, remembered);
    // The property dialog cancelled: no question, the results stay.
    NewMaterialSource = [] { return -1; };
    dialog.NewMaterialItem->trigger();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_EQ(1, document.Materials.GetCount());
    EXPECT_FALSE(document.IsModified());
    NewMaterialSource = [] {
        ++MaterialsMade;
        ListedDocument->Materials.Append(TMat::CreateForNorm(ListedDocument->NormCode));
        return ListedDocument->Materials.GetCount() - 1;
    };
    shell.Answers = {IDNO};
    dialog.NewMaterialItem->trigger();
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(1, MaterialsMade);
    EXPECT_EQ(1, document.Materials.GetCount()) << "a refusal leaves the model as it was";
    EXPECT_EQ(1, dialog.ListBox1->count());
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_FALSE(document.IsModified());
    shell.Answers = {IDYES};
    dialog.NewMaterialItem->trigger();
    EXPECT_EQ(2, MaterialsMade);
    EXPECT_EQ(2, document.Materials.GetCount());
    EXPECT_EQ(2, dialog.ListBox1->count());
    EXPECT_EQ(1, dialog.ListBox1->currentRow());
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_EQ(63, document.GetStaleResults());
    NewMaterialSource = nullptr;
}

// The database pick answering a material already listed (the user took the
// listed one) selects its line and adds none.
TEST_F(ModelListsTest, ADatabaseGradeListedAlreadySelectsItsLine)
{
    for (const char* name : {"Ст20", "09Г2С"}) {
        document.Materials.Append(TMat::CreateForNorm(document.NormCode));
        document.Materials.At(document.Materials.GetCount() - 1)->SetName(name);
    }
    DatabaseMaterialSource = [] { return 0; };
    std::int32_t remembered = 1;
    TMaterialsDlg dialog(document, remembered);
    EXPECT_EQ(1, dialog.ListBox1->currentRow()) << "the remembered line";
    dialog.NewMaterialDBItem->trigger();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(2, dialog.ListBox1->count());
    EXPECT_EQ(2, document.Materials.GetCount());
    EXPECT_EQ(0, dialog.ListBox1->currentRow());
    EXPECT_NE(nullptr, StaticResults);
    DatabaseMaterialSource = nullptr;
}

// OK and Esc remember the selected line; the close box leaves it.
TEST_F(ModelListsTest, TheRememberedLineFollowsOkAndEscButNotTheCloseBox)
{
    for (int i = 0; i < 3; ++i)
        document.Materials.Append(TMat::CreateForNorm(document.NormCode));
    struct {
        const char* Name;
        void (*Close)(TMaterialsDlg&);
        std::int32_t Expected;
    } cases[] = {
        {"OK", [](TMaterialsDlg& d) { d.OkBtn->click(); }, 2},
        {"Esc", [](TMaterialsDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"close box", [](TMaterialsDlg& d) { d.close(); }, 0},
    };
    for (const auto& c : cases) {
        std::int32_t remembered = 0;
        TMaterialsDlg dialog(document, remembered);
        dialog.show();
        dialog.ListBox1->setCurrentRow(2);
        c.Close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.Name;
        EXPECT_EQ(c.Expected, remembered) << c.Name;
    }
}

} // namespace
