// The load variants and load combinations windows on a document with a run,
// an anchor carrying per-variant displacements and two combinations: each
// variant step is one undo step that keeps the combinations in step, and the
// combination table goes through its text file and back.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "ElementTemplates.h"
#include "Segment.h"
#include "DocumentFixture.h"
#include "LoadCombinationDlg.h"
#include "LoadCombinationFile.h"
#include "LoadVariant.h"
#include "LoadVariantsDlg.h"
#include "MertvOpor.h"
#include "MyTable.h"
#include "QtText.h"
#include "Section.h"
#include "SuperElement.h"
#include "TableRow.h"

namespace {

class TRecordingDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return Answer;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Balloons.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    int Answer = IDYES;
    std::vector<std::string> Boxes, Balloons;
};

class LoadVariantsDlgTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetControlDialogs(&dialogs);
        Run = AddRun(1, 1, 2, 2);
        document.LoadVariants.At(0)->SetName("Основная нагрузка");
        document.AddLoadVariant("Второй", 0, nullptr);
        document.AddLoadVariant("Третий", 0, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto* c = new TLoadCombination(&document);
            c->SetName(i == 0 ? "К1" : "К2");
            c->SetVariantCount(3);
            c->SetFactor(1, 0.5f * (i + 1));
            c->SetFactor(2, -2.0f);
            document.LoadCombinations.Append(c);
        }
        Anchor = new TMertvOpor();
        Run->GetSection(1)->Elements.Append(Anchor);
        Anchor->AttachToSection(Run->GetSection(1));
        Anchor->SetVariantCount(3);
        for (int v = 0; v < 3; ++v)
            Anchor->Displacements.GetData()[v].Values[2] = 10.0f * (v + 1);
        TLoadVariantsDlg::AskName = [this](QWidget*, const std::string& proposal, std::string& name) {
            Proposals.push_back(proposal);
            if (Names.empty())
                return false;
            name = Names.front();
            Names.erase(Names.begin());
            return true;
        };
    }
    void TearDown() override
    {
        TLoadVariantsDlg::AskName = nullptr;
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    std::vector<std::string> Lines(TLoadVariantsDlg& dialog)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            lines.push_back(FromQString(dialog.ListBox1->item(i)->text()));
        return lines;
    }
    std::vector<float> Factors(int combination) { return document.LoadCombinations.At(combination)->GetFactors(); }
    int Steps() { return document.GetUndoList().GetCount(); }

    TRecordingDialogs dialogs;
    TSuperElement* Run = nullptr;
    TMertvOpor* Anchor = nullptr;
    std::vector<std::string> Names, Proposals;
};

TEST_F(LoadVariantsDlgTest, AddingCopiesTheSelectedVariantAndUndoKeepsTheCombinationsInStep)
{
    TLoadVariantsDlg dialog(document);
    EXPECT_EQ((std::vector<std::string>{"Основная нагрузка", "1. Второй", "2. Третий"}), Lines(dialog));
    EXPECT_FALSE(dialog.DelBtn->isEnabled());
    dialog.ListBox1->setCurrentRow(2);
    EXPECT_TRUE(dialog.DelBtn->isEnabled());
    Names = {"  Четвёртый "};
    const int steps = Steps();
    dialog.AddBtn->click();
    EXPECT_EQ(steps + 1, Steps());
    ASSERT_EQ(4, document.LoadVariants.GetCount());
    EXPECT_STREQ("Четвёртый", document.LoadVariants.At(3)->GetName());
    EXPECT_EQ("3. Четвёртый", Lines(dialog)[3]);
    EXPECT_EQ(3, dialog.ListBox1->currentRow());
    ASSERT_EQ(4, Anchor->Displacements.GetCount());
    EXPECT_FLOAT_EQ(30.0f, Anchor->Displacements.GetData()[3].Values[2]);
    EXPECT_EQ((std::vector<float>{1.0f, 0.5f, -2.0f, 1.0f}), Factors(0));
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, -2.0f, 1.0f}), Factors(1));
    // Undo takes it out of every element and combination; redo puts it back.
    document.Undo();
    EXPECT_EQ(3, document.LoadVariants.GetCount());
    EXPECT_EQ(3, Anchor->Displacements.GetCount());
    EXPECT_EQ((std::vector<float>{1.0f, 0.5f, -2.0f}), Factors(0));
    document.Redo();
    EXPECT_EQ(4, document.LoadVariants.GetCount());
    EXPECT_EQ(4, Anchor->Displacements.GetCount());
    EXPECT_EQ(4u, Factors(1).size());
    // A cancelled name window adds nothing; a duplicate name warns but adds.
    TLoadVariantsDlg again(document);
    again.AddBtnClick();
    EXPECT_EQ(4, document.LoadVariants.GetCount());
    Names = {"Второй"};
    again.AddBtnClick();
    EXPECT_EQ(5, document.LoadVariants.GetCount());
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Вариант нагрузки с именем \"Второй\" уже существует!", dialogs.Balloons[0]);
}

TEST_F(LoadVariantsDlgTest, RenamingDeletingAndClosing)
{
    TLoadVariantsDlg dialog(document);
    dialog.ListBox1->setCurrentRow(1);
    const int steps = Steps();
    // A duplicate, the present name and an unchanged line record nothing.
    for (const char* name : {"Третий", "Второй", " Второй  "}) {
        Names = {name};
        dialog.RenameBtnClick();
    }
    EXPECT_EQ(steps, Steps());
    EXPECT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Второй", Proposals[0]);
    // An empty name numbers the line alone; undo gives the name back.
    Names = {""};
    dialog.RenameBtnClick();
    EXPECT_EQ(steps + 1, Steps());
    EXPECT_EQ("1.", Lines(dialog)[1]);
    document.Undo();
    EXPECT_STREQ("Второй", document.LoadVariants.At(1)->GetName());
    // Deleting the middle line renumbers the one behind it; No keeps it.
    dialogs.Answer = IDNO;
    dialog.DelBtnClick();
    EXPECT_EQ(3, document.LoadVariants.GetCount());
    dialogs.Answer = IDYES;
    TLoadVariantsDlg second(document);
    second.ListBox1->setCurrentRow(1);
    second.DelBtnClick();
    EXPECT_EQ((std::vector<std::string>{"Основная нагрузка", "1. Третий"}), Lines(second));
    EXPECT_EQ(1, second.ListBox1->currentRow());
    EXPECT_FLOAT_EQ(30.0f, Anchor->Displacements.GetData()[1].Values[2]);
    EXPECT_EQ((std::vector<float>{1.0f, -2.0f}), Factors(0));
    document.Undo();
    EXPECT_EQ(3, document.LoadVariants.GetCount());
    EXPECT_EQ((std::vector<float>{1.0f, 0.5f, -2.0f}), Factors(0));
    EXPECT_FLOAT_EQ(20.0f, Anchor->Displacements.GetData()[1].Values[2]);
    // Closing makes the selected line the current variant.
    TLoadVariantsDlg third(document);
    third.ListBox1->setCurrentRow(2);
    third.OkBtn->click();
    EXPECT_EQ(2, document.CurrentVariant);
}

// The fragment window's set and the copy set follow the variant list: a new
// variant copied from the third shows the third's values in every slot of
// the copy set, not given in the other; a deletion shortens both; a refused
// results question changes neither.
TEST_F(LoadVariantsDlgTest, BothTemplateSetsFollowTheVariants)
{
    const int before[2] = {SelectionTemplates.GetVariantCount(), CopyTemplates.GetVariantCount()};
    for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
        set->SetVariantCount(3);
        set->ClearAll();
    }
    auto* filter = static_cast<TSegment*>(SelectionTemplates.GetTemplate(0));
    auto* copy = static_cast<TSegment*>(CopyTemplates.GetTemplate(0));
    copy->Loads[0].Tr = 20.0f;
    copy->Loads[2].Tr = 150.0f;
    filter->Loads[2].Tr = 150.0f;
    const float notGiven = filter->Loads[0].Tr;

    TLoadVariantsDlg dialog(document);
    dialog.ListBox1->setCurrentRow(2);
    Names = {"Четвёртый"};
    dialog.AddBtnClick();
    ASSERT_EQ(4, CopyTemplates.GetVariantCount());
    ASSERT_EQ(4, SelectionTemplates.GetVariantCount());
    for (int v = 0; v < 4; ++v)
        EXPECT_FLOAT_EQ(150.0f, copy->Loads[v].Tr) << "copy set, variant " << v;
    EXPECT_FLOAT_EQ(150.0f, filter->Loads[2].Tr);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(notGiven), std::bit_cast<std::uint32_t>(filter->Loads[3].Tr));

    dialog.ListBox1->setCurrentRow(1);
    dialog.DelBtnClick();
    EXPECT_EQ(3, CopyTemplates.GetVariantCount());
    EXPECT_EQ(3, SelectionTemplates.GetVariantCount());
    EXPECT_FLOAT_EQ(150.0f, filter->Loads[1].Tr) << "the third variant moved up";

    // Results kept: neither the list, the elements, the sets nor the undo list change.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    const int steps = Steps();
    for (int line : {2, 1}) {
        dialog.ListBox1->setCurrentRow(line);
        shell.Answers = {IDNO};
        Names = {"Пятый"};
        if (line == 2)
            dialog.AddBtnClick();
        else
            dialog.DelBtnClick();
        EXPECT_EQ(3, document.LoadVariants.GetCount()) << line;
        EXPECT_EQ(3, dialog.ListBox1->count()) << line;
        EXPECT_EQ(3, Anchor->Displacements.GetCount()) << line;
        EXPECT_EQ(3, CopyTemplates.GetVariantCount()) << line;
        EXPECT_EQ(steps, Steps()) << line;
        EXPECT_NE(nullptr, StaticResults) << line;
    }
    document.DestroyAllResults();
    for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
        set->ClearAll();
        set->SetVariantCount(before[set == &CopyTemplates ? 1 : 0]);
    }
}

TEST_F(LoadVariantsDlgTest, TheCombinationFileReadsBackWhatItWrote)
{
    // 20 variants, negative seven-digit values, a value too wide for the
    // fixed form and small ones.
    std::vector<std::vector<float>> rows(2);
    for (int v = 0; v < 20; ++v) {
        rows[0].push_back(-1234567.0f - static_cast<float>(v));
        rows[1].push_back(v == 3 ? -3.0e12f : 0.125f * static_cast<float>(v));
    }
    const std::string path = Folder + "komb.txt";
    std::string error;
    ASSERT_TRUE(WriteCombinationFile(path, rows, error));
    std::vector<std::vector<std::string>> read;
    ASSERT_TRUE(ReadCombinationFile(path, 20, read, error)) << error;
    ASSERT_EQ(2u, read.size()) << "long lines are one row each";
    for (std::size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(20u, read[r].size());
        for (std::size_t v = 0; v < 20; ++v) {
            double value = 0.0;
            ASSERT_TRUE(ParseCoefficient(read[r][v], value));
            EXPECT_FLOAT_EQ(rows[r][v], static_cast<float>(value)) << r << " " << v;
        }
    }
    // The bytes: a blank before each 15-character fixed field of 6 decimals, so
    // that a full negative field cannot fuse with the one before; a value too
    // wide for it goes in the exponent form; each line ends in CR LF.
    ASSERT_TRUE(WriteCombinationFile(Folder + "bytes.txt", {{1.0f, -0.5f, -1234567.0f, -1099511627776.0f}}, error));
    std::ifstream written(Folder + "bytes.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ("        1.000000       -0.500000 -1234567.000000  -.10995116E+13\r\n", bytes);
    // Fewer variants take the first tokens; a short line leaves cells out.
    std::ofstream(Folder + "short.txt") << " 1.5 2 3 4\n 7\n";
    read.clear();
    ASSERT_TRUE(ReadCombinationFile(Folder + "short.txt", 3, read, error));
    EXPECT_EQ((std::vector<std::string>{"1.5", "2", "3"}), read[0]);
    EXPECT_EQ((std::vector<std::string>{"7"}), read[1]);
    // A token that is no number refuses the whole file, naming it and the line.
    std::ofstream(Folder + "bad.txt") << " 1 2\n 3 x4\n";
    read.clear();
    EXPECT_FALSE(ReadCombinationFile(Folder + "bad.txt", 3, read, error));
    EXPECT_TRUE(read.empty());
    EXPECT_NE(std::string::npos, error.find("bad.txt"));
    EXPECT_NE(std::string::npos, error.find("строка 2"));
    EXPECT_FALSE(ReadCombinationFile(Folder + "missing.txt", 3, read, error));
    EXPECT_FALSE(WriteCombinationFile(Folder + "no/such/folder.txt", rows, error));
    // Cells: a comma is a decimal separator, an empty text is no number.
    const struct {
        const char* Text;
        bool Valid;
        double Value;
    } cells[] = {{"1,5", true, 1.5}, {"-2.25", true, -2.25}, {"", false, 0}, {"1e3", true, 1000}, {"1.2.3", false, 0}};
    for (const auto& c : cells) {
        double value = 0.0;
        EXPECT_EQ(c.Valid, ParseCoefficient(c.Text, value)) << c.Text;
        if (c.Valid) {
            EXPECT_DOUBLE_EQ(c.Value, value) << c.Text;
        }
    }
}

TEST_F(LoadVariantsDlgTest, TheCombinationTableIsCheckedAndTakenOnOk)
{
    TLoadCombinationDlg dialog(document);
    ASSERT_EQ(2, dialog.Table->GetRowCount());
    EXPECT_EQ("0.5", dialog.Table->GetRow(0)->GetCell(3));
    EXPECT_EQ("-2", dialog.Table->GetRow(1)->GetCell(4));
    // A zero row and an empty cell are refused, the model kept.
    dialog.InsertCombination(" Нулевая ");
    for (int c = 2; c < 5; ++c)
        dialog.Table->GetRow(1)->SetCell(c, "0");
    dialog.OkBtnClick();
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Присутствует комбинация с нулевыми коэффициентами!", dialogs.Balloons[0]);
    dialog.Table->GetRow(1)->SetCell(3, "");
    dialog.OkBtnClick();
    EXPECT_EQ("Неверный формат вещественного числа!", dialogs.Balloons.back());
    EXPECT_EQ(2, document.LoadCombinations.GetCount());
    // Answers to "Очистить содержимое?" on reading a file.
    dialog.Table->GetRow(1)->SetCell(3, "2,5");
    ASSERT_TRUE(dialog.WriteFile(Folder + "t.txt"));
    const struct {
        int Answer;
        int Rows;
    } answers[] = {{IDCANCEL, 3}, {IDNO, 6}, {IDYES, 3}};
    for (const auto& a : answers) {
        shell.OpenName = Folder + "t.txt";
        dialogs.Answer = a.Answer;
        dialog.FromFileBtnClick();
        EXPECT_EQ(a.Rows, dialog.Table->GetRowCount()) << a.Answer;
    }
    EXPECT_EQ("Комбинация №2", dialog.Table->GetRow(1)->GetCell(1));
    EXPECT_EQ("3", dialog.Table->GetRow(2)->GetCell(0));
    dialog.OkBtnClick();
    ASSERT_EQ(3, document.LoadCombinations.GetCount());
    EXPECT_STREQ("Комбинация №2", document.LoadCombinations.At(1)->GetName());
    EXPECT_EQ((std::vector<float>{0.0f, 2.5f, 0.0f}), Factors(1));
}

// With results loaded: a change of names alone asks nothing and keeps the
// results; an emptied table asks first, a No keeps every combination, a Yes
// deletes them all.
TEST_F(LoadVariantsDlgTest, OnlyChangedCoefficientsAskBeforeTheResultsGo)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    {
        TLoadCombinationDlg dialog(document);
        dialog.Table->GetRow(0)->SetCell(1, "  Монтаж ");
        dialog.OkBtnClick();
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_TRUE(shell.Questions.empty());
        EXPECT_NE(nullptr, StaticResults);
        ASSERT_EQ(2, document.LoadCombinations.GetCount());
        EXPECT_STREQ("Монтаж", document.LoadCombinations.At(0)->GetName());
        EXPECT_EQ((std::vector<float>{1.0f, 0.5f, -2.0f}), Factors(0));
        EXPECT_TRUE(document.IsModified());
    }
    TLoadCombinationDlg dialog(document);
    while (dialog.Table->GetRowCount() > 0)
        dialog.DelBtnClick();
    EXPECT_FALSE(dialog.DelBtn->isEnabled());
    shell.Answers = {IDNO};
    dialog.OkBtnClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(2, document.LoadCombinations.GetCount());
    EXPECT_NE(nullptr, StaticResults);
    shell.Answers = {IDYES};
    dialog.OkBtnClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(0, document.LoadCombinations.GetCount());
    EXPECT_EQ(nullptr, StaticResults);
}

} // namespace
