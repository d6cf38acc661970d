// The input superelement list on its own: the mode count without a mass
// matrix, the file formats that are not read, and OK over an emptied list.
#include "MSEsDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "IntEdit.h"
#include "MSE.h"
#include "RecordingDialogs.h"
#include "ResultGlobals.h"

namespace {

class MSEsDlgTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        AddRun(1, 1, 2, 2);
        for (const char* name : {"Насос", "Бак"}) {
            auto* mse = new TMSE();
            mse->SetName(name);
            mse->Matrices.push_back(std::make_unique<TMSEMatrix>(MSEStiffness, 6, 6));
            document.UMSEList.Append(mse);
        }
    }
    TRecordingDialogs boxes;
};

TEST_F(MSEsDlgTest, WithoutAMassMatrixAnEmptyModeCountIsNotGiven)
{
    TMSEsDlg dialog(document, false);
    ASSERT_NE(nullptr, dialog.Current);
    dialog.MemoNode->setPlainText(QStringLiteral("1\n2\n"));
    dialog.EditNFR->SetText("");
    ASSERT_TRUE(dialog.StoreSuperElement(dialog.Current));
    EXPECT_EQ(INT_MAX, dialog.Current->ModeCount);
    dialog.EditNFR->SetText("12");
    ASSERT_TRUE(dialog.StoreSuperElement(dialog.Current)) << "no mass matrix, no bound";
    EXPECT_EQ(12, dialog.Current->ModeCount);
}

// The NASTRAN and ORVIYA-VELTOR filters are not read: the matrices stay.
TEST_F(MSEsDlgTest, TheFormatsThatAreNotReadKeepTheMatrices)
{
    TMSEsDlg dialog(document, false);
    ASSERT_NE(nullptr, dialog.Current);
    dialog.MemoNode->setPlainText(QStringLiteral("1\n"));
    for (int filter : {2, 4}) {
        dialog.OpenFile = [filter](std::string& path, int& chosen) {
            path = "model.dat";
            chosen = filter;
            return true;
        };
        boxes.Messages.clear();
        dialog.InFileBtnClick();
        ASSERT_EQ(1u, dialog.Current->Matrices.size()) << filter;
        EXPECT_EQ(MSEStiffness, dialog.Current->Matrices[0]->Type) << filter;
        ASSERT_EQ(1u, boxes.Messages.size()) << filter;
        EXPECT_NE(std::string::npos, boxes.Messages[0].text.find("model.dat")) << filter;
    }
}

// Deleting every superelement and OK empties the model's list once the
// results may go; a No keeps the list and the dialog.
TEST_F(MSEsDlgTest, OkOverAnEmptiedListEmptiesTheModelsList)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    TMSEsDlg dialog(document, false);
    dialog.show();
    ASSERT_EQ(2, dialog.cbSEs->count());
    dialog.DelBtnClick();
    dialog.DelBtnClick();
    EXPECT_EQ(0, dialog.cbSEs->count());
    EXPECT_EQ(nullptr, dialog.Current);
    shell.Answers = {IDNO};
    dialog.OkBtnClick();
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(2, document.UMSEList.GetCount());
    shell.Answers = {IDYES};
    dialog.OkBtnClick();
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(0, document.UMSEList.GetCount());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(nullptr, StaticResults);
}

} // namespace
