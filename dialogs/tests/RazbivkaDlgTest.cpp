// The partition editor on a document of its own: partitions added, renamed
// and deleted, axis tables with their naming schemes and units, and what
// "Применить", OK and Cancel leave in the model.
#include "RazbivkaDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "ComboBox98.h"
#include "ControlDialogs.h"
#include "Item.h"
#include "MyTable.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "Razbivka.h"
#include "Cp1251Assert.h"
#include "UnitTables.h"

namespace {

// Records the text of each box and returns Answer, so a test plays the user by setting Answer
// before the action that asks.
class TAnswers : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return Answer;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes;
    int Answer = idYes;
};

class RazbivkaDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        SetControlDialogs(&answers);
    }
    void TearDown() override
    {
        // The unit groups are global. One test switches lengths to metres, and without this reset
        // the tests after it would see their steps and captions in metres.
        PipelineUnitGroups[0].SetCurrent(0);
        SetControlDialogs(nullptr);
    }
    // Puts a partition straight into the document, so it has to be called before the dialog is
    // made. The partition has its naming schemes but no lines yet on its axes.
    TRazbivka* AddGrid(const char* name, bool shown = true)
    {
        auto* grid = new TRazbivka();
        grid->SetPipeline(&document);
        grid->SetName(name);
        grid->SetVisible(shown);
        grid->ApplyDefaultNaming();
        document.Razbivki.Append(grid);
        return grid;
    }
    // A new partition named through the name dialog's stand-in.
    static void AddPartition(TRazbivkaDlg& dialog, const char* name, std::string* proposed = nullptr)
    {
        // The lambda refers to the arguments of this call, so it serves just the AddActionExecute
        // below. A test that raises the name question again sets its own AskName.
        dialog.AskName = [&](const char*, std::string& text) {
            // The text arrives holding the name the dialog offers, so it is copied out before
            // being overwritten.
            if (proposed != nullptr)
                *proposed = text;
            text = name;
            return true;
        };
        dialog.AddActionExecute();
    }
    // Chooses the entry of a row's pick list as a click does.
    static void Pick(TRazbivkaDlg& dialog, int id, int entry)
    {
        CItem* row = dialog.RowById(id);
        ASSERT_NE(nullptr, row) << id;
        TPickList* list = dialog.AttributeBox->GetPickList();
        list->clear();
        // A yes/no row gets its two entries here, with "Нет" first, so entry 0 means no and 1
        // means yes. Other rows are filled by the dialog's own handler, and entry is an index into
        // that list.
        if (row->GetType() == itYesNo) {
            list->AddEntry("Нет");
            list->AddEntry("Да");
        } else {
            ASSERT_TRUE(dialog.AttributeBoxCreateList(row, list));
        }
        list->setCurrentRow(entry);
        // As the box does after its handler.
        bool accept = true;
        dialog.AttributeBoxPickListClick(row, list, accept);
        // The handler may clear accept when it has dealt with the choice itself, and the row is
        // then left alone. Otherwise a yes/no row takes a flag and other rows take the text of the
        // entry.
        if (accept && row->GetType() == itYesNo)
            row->SetYesNo(entry != 0);
        else if (accept)
            row->SetText(list->GetEntry(entry).c_str());
    }
    // Types into column 0 through the real cell editor. Committing does not judge the number:
    // "abc" goes in as well, and it is StoreCurrent that refuses it. Row 0 is no use here, as its
    // step cannot be edited.
    static void TypeStep(TRazbivkaDlg& dialog, int axis, int row, const char* text)
    {
        TMyTable* table = dialog.TableOf(axis);
        table->SelectRow(row);
        ASSERT_TRUE(table->OpenCellEditor(row, 0));
        table->GetEditBox()->setText(QString::fromUtf8(text));
        ASSERT_TRUE(table->CommitEdit());
    }
    static std::vector<std::string> Column(const TMyTable& table, int column)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < table.GetRowCount(); ++i)
            cells.push_back(table.GetRow(i)->GetCell(column));
        return cells;
    }
    static std::string Caption(TMyTable& table, int column) { return table.GetColumn(column)->Caption; }

    TAnswers answers;
    TPipelineDoc document;
};

} // namespace

TEST_F(RazbivkaDlgTest, ANewPartitionGetsItsLinesNamedByTheSchemes)
{
    TRazbivkaDlg dialog(document);
    dialog.show();
    // Without a partition there is nothing to choose or to add lines to, so the box and the
    // buttons are off until one is added.
    EXPECT_FALSE(dialog.RazbivkaBox->isEnabled());
    EXPECT_FALSE(dialog.btnNewOtm[0]->isEnabled());
    std::string proposed;
    AddPartition(dialog, "Корпус", &proposed);
    EXPECT_TEXT_EQ("Основные", proposed.c_str());
    ASSERT_EQ(1, dialog.GetWorkingCount());
    EXPECT_TRUE(dialog.RazbivkaBox->isEnabled());
    EXPECT_EQ(ToQString("1. Корпус"), dialog.RazbivkaBox->itemText(0));

    TMyTable& x = *dialog.TableX;
    for (int i = 0; i < 3; ++i)
        dialog.AddOtmActionExecute(RazbivkaLongAxis);
    // A step is the distance from the line before, so the first line has none and its cell is
    // empty. The following lines get the default of 1000.
    EXPECT_EQ((std::vector<std::string>{"", "1000", "1000"}), Column(x, 0));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Column(x, 1));
    EXPECT_NE(0, x.GetRow(0)->GetCellFlag(0)) << "the first step cannot be edited";
    // Inserted after the first line: the lines behind are named again.
    x.SelectRow(0);
    dialog.AddOtmActionExecute(RazbivkaLongAxis);
    EXPECT_EQ(1, x.GetCurrentRow());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4"}), Column(x, 1));
    // Deleting the inserted line closes the gap in the names: 1, 2, 3, 4 becomes 1, 2, 3. The
    // marks of the current partition are counted next, to show they follow the table.
    x.SelectRow(1);
    dialog.DelOtmActionExecute(RazbivkaLongAxis);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Column(x, 1));
    EXPECT_EQ(3, dialog.Current()->LongAxes.GetMarkCount());

    // Transverse: 22 Cyrillic letters, then two of them.
    for (int i = 0; i < 24; ++i)
        dialog.AddOtmActionExecute(RazbivkaCrossAxis);
    // Counted from 0, names[21] is the last single letter and names[22] the first pair. In the
    // full 33-letter alphabet the 22nd letter would be "Ф", so the scheme leaves some letters out.
    const std::vector<std::string> names = Column(*dialog.TableY, 1);
    EXPECT_TEXT_EQ("А", names[0].c_str());
    EXPECT_TEXT_EQ("Я", names[21].c_str());
    EXPECT_TEXT_EQ("АА", names[22].c_str());
    EXPECT_TEXT_EQ("АБ", names[23].c_str());

    // Longitudinal switched to Latin letters with 28 lines.
    for (int i = 0; i < 25; ++i)
        dialog.AddOtmActionExecute(RazbivkaLongAxis);
    // Three lines were left and 25 were added, which makes 28: 26 single letters, then "AA" and
    // "AB" at indexes 26 and 27. Picking the scheme renames the lines already there.
    Pick(dialog, 3, RazbivkaNamingLatin);
    const std::vector<std::string> latin = Column(x, 1);
    ASSERT_EQ(28u, latin.size());
    EXPECT_EQ("Z", latin[25]);
    EXPECT_EQ("AA", latin[26]);
    EXPECT_EQ("AB", latin[27]);
    EXPECT_TEXT_EQ("A,B,C,...", dialog.RowById(3)->GetText());

    // Levels show their heights over the level origin.
    dialog.AddOtmActionExecute(RazbivkaLevelAxis);
    dialog.AddOtmActionExecute(RazbivkaLevelAxis);
    EXPECT_TEXT_EQ("Уровень, мм", Caption(*dialog.TableZ, 1).c_str());
    // The second column sums the steps: the first level is at 0 and the next at 0 + 1000.
    EXPECT_EQ((std::vector<std::string>{"0", "1000"}), Column(*dialog.TableZ, 1));
    EXPECT_EQ(isEditPickList, dialog.RowById(10)->GetStyle()) << "the plan Z offers the levels";
    // Entry 1 is the second level, so the plan origin moves to its height of 1000.
    Pick(dialog, 10, 1);
    EXPECT_FLOAT_EQ(1000.0f, dialog.Current()->PlanOrigin.z);
    // Switches the second column of the levels from heights to names, which shows in its caption.
    Pick(dialog, 5, 0);
    EXPECT_TEXT_EQ("Название", Caption(*dialog.TableZ, 1).c_str());

    // StoreCurrent takes the tables into the current partition and reports whether their steps
    // were usable. OkActionExecute then brings the partitions into the document.
    ASSERT_TRUE(dialog.StoreCurrent());
    dialog.OkActionExecute();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    ASSERT_EQ(1, document.Razbivki.GetCount());
    const TRazbivka* stored = document.Razbivki.At(0);
    EXPECT_EQ(28, stored->LongAxes.GetMarkCount());
    EXPECT_EQ(24, stored->CrossAxes.GetMarkCount());
    EXPECT_FLOAT_EQ(1000.0f, stored->LongAxes.GetPosition(1));
    EXPECT_EQ(0, document.CurrentGrid);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(RazbivkaDlgTest, StepsAreTypedInTheLengthUnitAndInDegreesOnPolarRays)
{
    // Set before the dialog is built, so its captions and cells come up in metres from the start.
    PipelineUnitGroups[0].SetCurrent(2); // metres
    AddGrid("Сетка");
    TRazbivkaDlg dialog(document);
    dialog.show();
    EXPECT_TRUE(dialog.RowById(2)->GetReadOnly() == false);
    CItem* radius = dialog.AttributeBox->FindItemByName("Внутренний радиус (для полярной СК)");
    ASSERT_NE(nullptr, radius);
    EXPECT_TRUE(radius->GetReadOnly());
    EXPECT_TEXT_EQ("Шаг, м", Caption(*dialog.TableY, 0).c_str());
    // The polar kind turns just the cross axis into angles. The long axis keeps its length unit,
    // and the inner radius, locked until now, can be edited.
    Pick(dialog, 2, RazbivkaPolar);
    EXPECT_TEXT_EQ("Шаг, град", Caption(*dialog.TableY, 0).c_str());
    EXPECT_TEXT_EQ("Шаг, м", Caption(*dialog.TableX, 0).c_str());
    EXPECT_FALSE(radius->GetReadOnly());
    for (int axis : {RazbivkaLongAxis, RazbivkaCrossAxis, RazbivkaLevelAxis})
        for (int i = 0; i < 2; ++i)
            dialog.AddOtmActionExecute(axis);
    EXPECT_EQ("1", dialog.TableX->GetRow(1)->GetCell(0)) << "1000 mm in metres";
    EXPECT_EQ("15", dialog.TableY->GetRow(1)->GetCell(0)) << "the default ray step";
    for (int axis : {RazbivkaLongAxis, RazbivkaCrossAxis, RazbivkaLevelAxis})
        TypeStep(dialog, axis, 1, "6");
    EXPECT_EQ("6", dialog.TableZ->GetRow(1)->GetCell(1)) << "the level follows the step";
    ASSERT_TRUE(dialog.StoreCurrent());
    const TRazbivka* grid = dialog.Current();
    // Lengths are stored in millimetres whatever unit is shown, so 6 typed in metres becomes 6000.
    // The ray step is an angle and stays 6.
    EXPECT_FLOAT_EQ(6000.0f, grid->LongAxes.GetMark(1)->Step);
    EXPECT_FLOAT_EQ(6.0f, grid->CrossAxes.GetMark(1)->Step);
    EXPECT_FLOAT_EQ(6000.0f, grid->Levels.GetMark(1)->Step);
    EXPECT_EQ(RazbivkaPolar, grid->Kind);
}

TEST_F(RazbivkaDlgTest, ABadStepKeepsThePartitionAndShowsItsCell)
{
    AddGrid("Сетка");
    TRazbivkaDlg dialog(document);
    dialog.show();
    dialog.AddOtmActionExecute(RazbivkaCrossAxis);
    // Two lines are needed, because the first has no step that could be made bad.
    dialog.AddOtmActionExecute(RazbivkaCrossAxis);
    for (const char* bad : {"0", "-5", "abc"}) {
        answers.Boxes.clear();
        // Another page is put in front, and below another row is selected, so that finding page 1
        // and row 1 afterwards proves StoreCurrent went to the bad cell itself.
        dialog.PageControl1->setCurrentIndex(2);
        TypeStep(dialog, RazbivkaCrossAxis, 1, bad);
        dialog.TableY->SelectRow(0);
        EXPECT_FALSE(dialog.StoreCurrent()) << bad;
        ASSERT_EQ(1u, answers.Boxes.size()) << bad;
        EXPECT_NE(std::string::npos, answers.Boxes[0].find("Шаг")) << bad;
        EXPECT_EQ(1, dialog.PageControl1->currentIndex()) << bad;
        EXPECT_EQ(1, dialog.TableY->GetCurrentRow()) << bad;
        EXPECT_NE(nullptr, dialog.TableY->GetEditBox()) << "the step cell is open: " << bad;
        // The refusal leaves the cell editor open, so it is closed before the next round opens one
        // again.
        dialog.TableY->CloseEditors();
    }
    // The cell still holds "abc" from the last round, so OK is refused too and the dialog stays
    // open.
    dialog.OkActionExecute();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    // The two lines were added to the dialog's working partition, while the document's own still
    // has none.
    EXPECT_EQ(0, document.Razbivki.At(0)->CrossAxes.GetMarkCount()) << "the model is untouched";
}

TEST_F(RazbivkaDlgTest, ApplyMarksTheDocumentOnlyForAChange)
{
    AddGrid("Первая");
    TRazbivkaDlg dialog(document);
    dialog.show();
    // The dialog is unchanged at this point, so applying must neither mark the document nor leave
    // anything to apply.
    dialog.ApplyActionExecute();
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(dialog.ApplyActionUpdate());
    Pick(dialog, 6, RazbivkaMarkSquare);
    EXPECT_TRUE(dialog.ApplyActionUpdate());
    dialog.ApplyActionExecute();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(RazbivkaMarkSquare, document.Razbivki.At(0)->LongAxes.StartMark);
    // After applying, the dialog and the document agree again, so the action is off until the next
    // change.
    EXPECT_FALSE(dialog.ApplyActionUpdate());
    // Cancel keeps what was applied.
    dialog.reject();
    EXPECT_EQ(RazbivkaMarkSquare, document.Razbivki.At(0)->LongAxes.StartMark);
}

TEST_F(RazbivkaDlgTest, AHiddenPartitionIsGreyStaysSelectableAndGivesWayOnOk)
{
    AddGrid("Первая");
    AddGrid("Вторая");
    AddGrid("Скрытая", false);
    // Makes the first partition the one the dialog opens on, so the pick below hides that one.
    document.CurrentGrid = 0;
    TRazbivkaDlg dialog(document);
    dialog.show();
    EXPECT_TRUE(dialog.IsBoxItemGrey(2));
    EXPECT_FALSE(dialog.IsBoxItemGrey(0));
    // Row 1 is the visibility and entry 0 is "Нет". The entry turns grey at once, before anything
    // is stored in the document.
    Pick(dialog, 1, 0);
    EXPECT_TRUE(dialog.IsBoxItemGrey(0));
    EXPECT_TRUE(dialog.AttributeBox->FindItemByName("Отображать узлы")->GetReadOnly());
    // Another chosen and back: the hidden one can still be chosen.
    dialog.RazbivkaBox->setCurrentIndex(1);
    dialog.RazbivkaBoxChange();
    dialog.RazbivkaBox->setCurrentIndex(0);
    dialog.RazbivkaBoxChange();
    EXPECT_EQ(0, dialog.RazbivkaBox->currentIndex());
    EXPECT_TEXT_EQ("Первая", dialog.Current()->GetName());
    // The "Нет" picked earlier has survived the change to another partition and back, so leaving a
    // partition keeps its edits.
    EXPECT_TEXT_EQ("Нет", dialog.RowById(1)->GetText());
    dialog.OkActionExecute();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_FALSE(document.Razbivki.At(0)->IsVisible());
    // Partition 0 was hidden in the dialog and 2 was hidden from the start, so the current index
    // moves from 0 to 1.
    EXPECT_EQ(1, document.CurrentGrid) << "the first shown partition";
}

TEST_F(RazbivkaDlgTest, CancelAfterDeleteKeepsThePartitionButMarksTheDocument)
{
    AddGrid("Первая");
    AddGrid("Вторая");
    TRazbivkaDlg dialog(document);
    dialog.show();
    // A no to the question must leave both partitions and the unmodified document as they were.
    answers.Answer = idNo;
    dialog.DelActionExecute();
    EXPECT_EQ(2, dialog.GetWorkingCount());
    EXPECT_FALSE(document.IsModified());
    answers.Answer = idYes;
    dialog.DelActionExecute();
    ASSERT_EQ(1, dialog.GetWorkingCount());
    // The number in front is the place in the list, so the second partition moves up from 2 to 1.
    EXPECT_EQ(ToQString("1. Вторая"), dialog.RazbivkaBox->itemText(0));
    EXPECT_TEXT_EQ("Вторая", dialog.Current()->GetName());
    // The mark is set by the deletion itself, with no Apply or OK, and the reject further down
    // does not take the partition out of the document.
    EXPECT_TRUE(document.IsModified());
    dialog.AskName = [](const char*, std::string& name) {
        EXPECT_TEXT_EQ("Вторая", name.c_str());
        name = "Новая";
        return true;
    };
    dialog.RenameActionExecute();
    EXPECT_EQ(ToQString("1. Новая"), dialog.RazbivkaBox->itemText(0));
    // Removes the last one: there is no current partition then, Current() gives null, and the box
    // and the delete button go off.
    dialog.DelActionExecute();
    EXPECT_FALSE(dialog.RazbivkaBox->isEnabled());
    EXPECT_EQ(nullptr, dialog.Current());
    EXPECT_FALSE(dialog.btnDel->isEnabled());
    dialog.reject();
    ASSERT_EQ(2, document.Razbivki.GetCount());
    // Neither the deletions nor the rename reached the document's list, so both partitions are
    // there and the first has its old name.
    EXPECT_TEXT_EQ("Первая", document.Razbivki.At(0)->GetName());
}
