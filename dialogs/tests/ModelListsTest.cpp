// The profile, material, history and soil lists over a document holding
// results: which commands ask before the results go, what a refusal leaves,
// and the line the material list remembers.
#include "NkolcSortDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "GroundProps.h"
#include "GroundsDlg.h"
#include "ImportChooser.h"
#include "IntEdit.h"
#include "Mat.h"
#include "MaterialsDlg.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "ResultGlobals.h"
#include "THistory.h"
#include "THistoryDlg.h"
#include "UnitTables.h"

namespace {

// Runs the profile, material, history and soil dialogs over a document with loaded results, and
// compares the list lines, the model, the modified flag, the stale mask and StaticResults after
// each command. SetUp ends with two profiles, live results and both flags at zero, so a change
// seen later comes from the test itself. A test queues replies in shell.Answers before a command
// and counts shell.Questions after it. Database picks, new materials, editors and the project
// chooser are swapped through global hooks, which must be cleared again because they outlive the
// test.
class ModelListsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        AddRun(1, 1, 2, 2);
        // Two entries are the least that shows renumbering after a deletion. The area 0.001 is
        // read back later to prove that a refused edit did not write into the entry.
        for (const char* name : {"Уголок 50x5", "Швеллер 10"}) {
            auto* entry = new TRolledSteelSection();
            entry->Name = name;
            entry->Area = 0.001f;
            document.RolledSections.Append(entry);
        }
        // The path comes before the results: the set is written under the name "proj", the same as
        // the project file without its extension, and is then loaded for that document.
        document.SetPathName((Folder + "proj.kep").c_str());
        WriteResultSet("proj", 1);
        document.LoadResults(0);
        // Both marks are zeroed last, after the steps that fill the document, so that the tests
        // can expect exactly false and 0 when a command is refused.
        document.SetModified(0);
        document.SetStaleResults(0);
        // Stands for the user's pick in the database: it fills the entry it is handed and answers
        // true. An answer of false means a cancelled pick.
        DatabaseRolledSteelSource = [](TRolledSteelSection& entry) {
            entry.Name = "Двутавр 20";
            entry.Area = 26.8e-4f;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook and the results are reached through globals, so they are dropped here, before
        // the base fixture takes its own part down.
        DatabaseRolledSteelSource = nullptr;
        document.DestroyAllResults();
        DocumentTest::TearDown();
    }
    // Reads the text shown in the widget, number prefix included, and not the document. A list
    // that was not refilled after a change therefore fails even when the model is right.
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
    // The reply has to be queued before the trigger, because the question is asked and answered
    // inside that call.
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
    ASSERT_NE(nullptr, dialog.NoteLabel);
    EXPECT_EQ("Список металлопроката не сохраняется в файле проекта", FromQString(dialog.NoteLabel->text()))
        << "the list is lost at a reopening: the user must be told";
    // The hook from SetUp supplies the third profile. It lands at index 2, is shown with the
    // number 3 and becomes the current row.
    dialog.NewFromlDBItem->trigger();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ((std::vector<std::string>{"1. Уголок 50x5", "2. Швеллер 10", "3. Двутавр 20"}), Lines(dialog));
    EXPECT_EQ(2, dialog.ListBox1->currentRow());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(63, document.GetStaleResults());
    // The stale mark and the loaded results are separate things: here the mask is set while the
    // results stay in memory, unlike a confirmed deletion, which drops them.
    EXPECT_NE(nullptr, StaticResults);
    // A cancelled pick changes nothing.
    document.SetModified(0);
    // The modified flag was reset just above, so it now reports on the cancelled pick alone. The
    // count stays at 3 from the first pick.
    DatabaseRolledSteelSource = [](TRolledSteelSection&) { return false; };
    dialog.NewFromlDBItem->trigger();
    EXPECT_EQ(3, document.RolledSections.GetCount());
    EXPECT_FALSE(document.IsModified());
}

// «Нет» after an editor gave its entry: a hand-made profile, a profile or a
// material changed by "Редактир.". The list, the entry and the results stay.
TEST_F(ModelListsTest, ANoAfterAnEditorKeepsTheListTheEntryAndTheResults)
{
    // Takes the place of the material editor and accepts at once with a new material named "Ст3".
    // The name differs from the listed "Ст20", so an edit that slipped through would show. Runs
    // proves that the editor was really reached before the refusal.
    struct TMaterialEditor : TModalDialogs {
        TPipelineDoc* Document = nullptr;
        int Runs = 0;
        int RunMaterialAttribDlg(TMat*& made) override
        {
            ++Runs;
            made = TMat::CreateForNorm(Document->NormCode);
            made->SetName("Ст3");
            return ModalResultOk;
        }
    } materialEditor;
    // The document must be set before the editor runs, since the norm code for the new material is
    // read through this pointer.
    materialEditor.Document = &document;
    SetModalDialogs(&materialEditor);
    document.Materials.Append(TMat::CreateForNorm(document.NormCode));
    document.Materials.At(0)->SetName("Ст20");
    // The address is kept as well as the name: after a refusal the list must hold the same object,
    // not an equal copy of it.
    const TMat* material = document.Materials.At(0);
    const std::vector<std::string> profiles = {"1. Уголок 50x5", "2. Швеллер 10"};
    int formsFilled = 0;
    // The profile form, filled in and accepted once it is shown.
    const auto fillProfile = [&formsFilled] {
        // The trigger that opens the form does not return until the form closes, so the filling is
        // queued beforehand. The zero timer fires in the form's own event loop, when the form is
        // already the active modal widget.
        QTimer::singleShot(0, [&formsFilled] {
            // The cast gives null if some other window is modal. The assertion then leaves only
            // this lambda, and the form is not counted as filled.
            auto* form = dynamic_cast<TRolledSteelDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, form);
            form->EditName->setText(ToQString("Двутавр 20"));
            form->EditQmat->SetValue(0.021f);
            form->EditArea->SetValue(26.8e-4f);
            form->EditIx->SetValue(1.84e-5f);
            form->EditIy->SetValue(1.15e-6f);
            form->EditIk->SetValue(7e-9f);
            form->OKBtnClick();
            // Counted after OK was pressed, so the total tells that the form was found, filled and
            // accepted, and not merely scheduled.
            ++formsFilled;
        });
    };
    struct TCase {
        const char* what;
        std::function<void()> act;
    };
    const TCase cases[] = {
        {"hand-made profile",
         [&] {
             TNkolcSortDlg list(document);
             // Must come before the trigger; queued afterwards, the filling would have no open
             // form to work on.
             fillProfile();
             list.NewItem->trigger();
             EXPECT_EQ(profiles, Lines(list));
         }},
        {"profile edit",
         [&] {
             TNkolcSortDlg list(document);
             list.ListBox1->setCurrentRow(0);
             fillProfile();
             list.EditAction->trigger();
             EXPECT_EQ(profiles, Lines(list));
         }},
        {"material edit",
         [&] {
             std::int32_t remembered = 0;
             TMaterialsDlg list(document, remembered);
             list.ListBox1->setCurrentRow(0);
             const std::vector<std::string> before = Lines(list);
             list.EditAction->trigger();
             EXPECT_EQ(1, materialEditor.Runs);
             EXPECT_EQ(before, Lines(list));
         }},
    };
    // The cases share one document and each starts with an empty question list and a single No. As
    // every refusal must leave the model untouched, the same checks fit after each case.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        shell.Questions.clear();
        shell.Answers = {IDNO};
        c.act();
        EXPECT_EQ(1u, shell.Questions.size()) << "the results are asked about";
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(0, document.GetStaleResults());
        ASSERT_EQ(2, document.RolledSections.GetCount());
        EXPECT_EQ("Уголок 50x5", document.RolledSections.At(0)->Name);
        // The form typed 26.8e-4, so finding 0.001 here shows that the edit did not reach the
        // listed entry before the question was answered.
        EXPECT_FLOAT_EQ(0.001f, document.RolledSections.At(0)->Area);
        ASSERT_EQ(1, document.Materials.GetCount());
        EXPECT_EQ(material, document.Materials.At(0));
        EXPECT_EQ("Ст20", document.Materials.At(0)->Name);
    }
    // Two of the three cases go through the profile form; the material case uses the replaced
    // editor instead.
    EXPECT_EQ(2, formsFilled);
    // The editor is a local object, so the global pointer to it must not stay behind when the test
    // ends.
    SetModalDialogs(nullptr);
}

// The material source lambdas below capture nothing, so they reach the counter and the document
// through these two variables. The test sets both before the first trigger.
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
    // The source answers -1 here, meaning that no material was made, so there is nothing to ask
    // about.
    dialog.NewMaterialItem->trigger();
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_NE(nullptr, StaticResults);
    EXPECT_EQ(1, document.Materials.GetCount());
    EXPECT_FALSE(document.IsModified());
    // The source itself appends the material and returns its index: with one listed, the count
    // becomes 2 and the answer is 1.
    NewMaterialSource = [] {
        ++MaterialsMade;
        ListedDocument->Materials.Append(TMat::CreateForNorm(ListedDocument->NormCode));
        return ListedDocument->Materials.GetCount() - 1;
    };
    // By the time the question comes the new material is already in the document, so a No has to
    // take it out again. The count goes from 1 to 2 and back to 1, while MaterialsMade stays at 1.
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
    // The counter runs on from the refused attempt, hence 2 made, and only the second of them
    // joins the original material in the list.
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
    // The selection is moved to row 2 while the remembered line starts at 0, so the two outcomes
    // differ: 2 means the line was stored, 0 means it was left alone.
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
        // The dialog is shown first; otherwise the later check that it is not visible would pass
        // without any closing.
        dialog.show();
        dialog.ListBox1->setCurrentRow(2);
        c.Close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.Name;
        EXPECT_EQ(c.Expected, remembered) << c.Name;
    }
}

// The answer «Нет» to the results question at every change of the histories
// and soils leaves the lists, the records and the results as they were.
TEST_F(ModelListsTest, ARefusedResultsQuestionLeavesHistoriesAndSoilsAsTheyWere)
{
    // The first history gets the value 40 and the term 25. The editor case types 55 and 30 over
    // them, so a leak past the refusal is seen in either number.
    for (float value : {40.0f, 70.0f}) {
        auto* history = new TTHistory();
        history->Init();
        history->SROK = 25;
        TTHistoryPoint* point = history->AppendPoint();
        point->Value = value;
        point->Count = 3;
        point->Code = 1;
        document.THistories.Append(history);
    }
    for (const char* name : {"Песок", "Глина"}) {
        auto* soil = new TGroundProps();
        soil->Init();
        soil->SetName(name);
        soil->GRNTYPE = 2;
        soil->E = soil->NU = soil->EPS = soil->PHI = soil->RHO = soil->S = soil->R = soil->C = 0.3f;
        document.GroundPropsList.Append(soil);
    }
    // A real project file with one soil that is not in the document. If the import went through in
    // spite of the No, the soil list would grow from 2 to 3.
    const std::string source = Folder + "source.kep";
    {
        TPipeline other;
        auto* soil = new TGroundProps();
        soil->Init();
        soil->SetName("Суглинок");
        other.GroundPropsList.Append(soil);
        ASSERT_TRUE(other.SaveToFile(source.c_str(), CurrentProjectRelease));
    }
    // Answers as if the user had picked the file, so the import case reaches the results question
    // without opening a file window.
    struct TChooser : TOpenProjectPort {
        std::string Path;
        bool ChooseProject(std::string& path) override
        {
            path = Path;
            return true;
        }
    } chooser;
    chooser.Path = source;
    ImportProjectChooser = &chooser;
    const auto listLines = [](const QListWidget& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.count(); ++i)
            lines.push_back(FromQString(list.item(i)->text()));
        return lines;
    };
    // Each call builds a fresh dialog, so the lines come from the document as it is now. The
    // temporary dialog lives until the whole expression ends, which keeps its list valid while it
    // is read.
    const auto historyLines = [&] { return listLines(*TTHistoryesDlg(document).ListBox1); };
    const auto soilLines = [&] { return listLines(*TGroundsDlg(document).ListBox1); };
    const std::vector<std::string> historiesBefore = historyLines();
    const std::vector<std::string> soilsBefore = soilLines();
    struct TCase {
        const char* what;
        std::function<void()> act;
    };
    const TCase cases[] = {
        {"history editor",
         [this] {
             TTHistoryDlg editor(*document.THistories.At(0), false, &document);
             editor.EditSrok->setText(QString::fromLatin1("30"));
             editor.StringGrid1->item(0, 0)->setText(QString::fromLatin1("55"));
             // The result is set to 0 before OK so that an accepted editor would show as a
             // different value.
             editor.setResult(0);
             editor.OKBtnClick();
             EXPECT_EQ(0, editor.result()) << "the editor stays open";
         }},
        {"history delete",
         [this] {
             TTHistoryesDlg list(document);
             list.ListBox1->setCurrentRow(0);
             list.DelBtnClick();
             EXPECT_EQ(2, list.ListBox1->count());
         }},
        {"soil editor",
         [this] {
             TGrnPropDlg editor(*document.GroundPropsList.At(0), &document);
             editor.EditE->setText(QString::fromLatin1("9"));
             editor.setResult(0);
             editor.OKBtnClick();
             EXPECT_EQ(0, editor.result()) << "the editor stays open";
         }},
        {"soil delete",
         [this] {
             TGroundsDlg list(document);
             list.ListBox1->setCurrentRow(0);
             list.DelBtnClick();
             EXPECT_EQ(2, list.ListBox1->count());
         }},
        {"soil import",
         [this] {
             TGroundsDlg list(document);
             list.FileBtn->click();
             EXPECT_EQ(2, list.ListBox1->count());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        shell.Questions.clear();
        shell.Answers = {IDNO};
        c.act();
        EXPECT_EQ(1u, shell.Questions.size()) << "the results are asked about";
        EXPECT_NE(nullptr, StaticResults);
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(0, document.GetStaleResults());
        ASSERT_EQ(2, document.THistories.GetCount());
        EXPECT_EQ(25, document.THistories.At(0)->SROK);
        ASSERT_EQ(1, document.THistories.At(0)->GetPointCount());
        EXPECT_FLOAT_EQ(40.0f, document.THistories.At(0)->GetPoint(0)->Value);
        // Compared through newly built dialogs, which catches a change in the records that the
        // dialog used in the case did not show.
        EXPECT_EQ(historiesBefore, historyLines());
        ASSERT_EQ(2, document.GroundPropsList.GetCount());
        EXPECT_FLOAT_EQ(0.3f, document.GroundPropsList.At(0)->E);
        EXPECT_EQ(soilsBefore, soilLines());
    }
    // «Да» lets the edit through and the results go.
    shell.Answers = {IDYES};
    // The same typing as in the refused case, now answered with Yes: the term goes from 25 to 30
    // and the point from 40 to 55. This shows that the No alone held the edit back before.
    TTHistoryDlg editor(*document.THistories.At(0), false, &document);
    editor.EditSrok->setText(QString::fromLatin1("30"));
    editor.StringGrid1->item(0, 0)->setText(QString::fromLatin1("55"));
    editor.OKBtnClick();
    EXPECT_EQ(30, document.THistories.At(0)->SROK);
    EXPECT_FLOAT_EQ(55.0f, document.THistories.At(0)->GetPoint(0)->Value);
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_TRUE(document.IsModified());
    ImportProjectChooser = nullptr;
}

} // namespace
