// "Температурные истории..." of the started program: a new steel history
// from the current segment's temperatures, its ranges stored largest first,
// a history in use kept, a deletion that lowers the segments' references,
// the polymer refusals in their order, and the copies of another project's
// histories and soils, all kept by a save and a reopening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FolderTreeView.h"
#include "GroundProps.h"
#include "GroundsDlg.h"
#include "IntEdit.h"
#include "MainFormFixture.h"
#include "OpenProjectDlg.h"
#include "PipelineWnd.h"
#include "ProjectImport.h"
#include "ActionLists.h"
#include "ProjectWnd.h"
#include "QtAction.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "THistory.h"
#include "THistoryDlg.h"

namespace {

// A timer per nesting level of modal windows: a timer does not fire again
// while its own handler waits in a dialog.
class TLevel {
public:
    // Takes the step to run on whichever dialog is modal at a tick. The step is called again on
    // later ticks while a dialog stays open, so it must recognise its own dialog type and guard
    // itself against repeating.
    explicit TLevel(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        // The lambda holds this, and the connection ends with m_Timer. As m_Timer is declared
        // after m_Step, it is destroyed first, so no tick can reach a destroyed step.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        // The timer repeats every 10 ms, because the dialog to be driven is not open yet when the
        // level is created.
        m_Timer.start(10);
    }

private:
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

// One history row as plain data, for building and comparing. For steel the codes 1, 2, 3 and 4
// stand for per year, month, week and day; for a polymer 0, 1 and 2 stand for working, maximum and
// emergency.
struct TRow {
    float Value;
    std::int32_t Count;
    std::int32_t Code;
};

// Returns a raw new object; callers pass it straight to THistories.Append. Rows are stored in the
// order given, with no sorting or checking, so a test can set up what it needs without the dialog.
TTHistory* MakeHistory(bool polymer, const std::vector<TRow>& rows, std::int32_t life = 25)
{
    auto* history = new TTHistory();
    history->Polymer = polymer ? 1 : 0;
    history->SROK = life;
    for (const TRow& row : rows) {
        TTHistoryPoint* point = history->AppendPoint();
        point->Value = row.Value;
        point->Count = row.Count;
        point->Code = row.Code;
    }
    return history;
}

// Flattens a history in its stored order, so a comparison also checks the sorting done by the
// editor.
std::vector<TRow> Rows(const TTHistory& history)
{
    std::vector<TRow> rows;
    for (int i = 0; i < history.GetPointCount(); ++i)
        rows.push_back({history.GetPoint(i)->Value, history.GetPoint(i)->Count, history.GetPoint(i)->Code});
    return rows;
}

// A size mismatch leaves only this helper, before the loop could index past the shorter list; the
// calling test goes on. The text in what tells which comparison failed.
void ExpectRows(const std::vector<TRow>& expected, const std::vector<TRow>& actual, const char* what)
{
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(expected[i].Value, actual[i].Value) << what << " row " << i;
        EXPECT_EQ(expected[i].Count, actual[i].Count) << what << " row " << i;
        EXPECT_EQ(expected[i].Code, actual[i].Code) << what << " row " << i;
    }
}

// The cell must already hold an item, since the result of item() is dereferenced unchecked. Rows
// made by the dialog's own buttons and defaults are the ones read here.
std::string Cell(const QTableWidget& grid, int row, int column)
{
    return FromQString(grid.item(row, column)->text());
}

// Writes the item directly, without opening a cell editor. The text therefore has to be one the
// dialog can read back, such as the exact name of a type.
void SetCell(QTableWidget& grid, int row, int column, const char* text)
{
    grid.item(row, column)->setText(ToQString(text));
}

std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(FromQString(list.item(i)->text()));
    return lines;
}

class THistoriesWindowTest : public MainFormTest {
protected:
    // Must come first in a test that uses document, run or segment. It also sets the norm, so a
    // test that needs another one has to change it afterwards.
    void Open()
    {
        StartProject({Example()});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        // Both pointers refer into the open document and are not owned here; segment belongs to
        // the first section of the first run.
        run = document->GetRuns().At(0);
        segment = run->GetSection(0)->GetSegment();
        ASSERT_NE(nullptr, segment);
        // A norm that keeps temperature histories.
        document->NormCode = 3;
    }
    // The trigger returns only after the dialog it opens has closed, so TLevel objects that drive
    // and close that dialog must exist before the call. Results can be checked right after it.
    void Trigger(const char* name)
    {
        TQtAction* action = form->GetMainProjectWindow()->GetViewWindow()->FindWindowAction(name);
        ASSERT_NE(nullptr, action);
        // The enabled state is computed by the update handler, so it is refreshed before being
        // checked and before the trigger, which does nothing on a disabled action.
        action->OnUpdate(*action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    // The project chooser of "Из проекта ...": the file of the folder.
    static void Choose(QWidget* modal, const fs::path& file)
    {
        // The level calls this for whatever window is modal, including the list beneath the
        // chooser, so other dialogs are passed over.
        auto* chooser = dynamic_cast<TOpenProjectDlg*>(modal);
        if (chooser == nullptr)
            return;
        // The folder is set first, because the search below runs over the file list of that
        // folder. The comparison is by file name alone.
        chooser->FolderTreeView1->SetPath(file.parent_path().string());
        for (int i = 0; i < chooser->FileListBox1->count(); ++i)
            if (FromQString(chooser->FileListBox1->item(i)->text()) == file.filename().string())
                chooser->FileListBox1->setCurrentRow(i);
        // A file that is no project cannot be chosen here.
        if (chooser->OkBtn->isEnabled())
            chooser->OkBtn->click();
        else
            chooser->CancelBtn->click();
    }
    // A chooser that answers a file the project dialog would not offer.
    struct TFixedChooser : TOpenProjectPort {
        explicit TFixedChooser(std::string path) : Path(std::move(path)) {}
        // Answering true means a file was chosen, so the import goes on to read the path instead
        // of stopping as after a cancel.
        bool ChooseProject(std::string& path) override
        {
            path = Path;
            return true;
        }
        std::string Path;
    };
    // FileBtn clicked with the chooser answering path.
    static void ImportFixed(QPushButton& button, const fs::path& path)
    {
        TFixedChooser fixed(path.string());
        TOpenProjectPort* kept = ImportProjectChooser;
        ImportProjectChooser = &fixed;
        button.click();
        ImportProjectChooser = kept;
    }
    // The example with two histories and two soils of its own, saved apart.
    fs::path WriteSourceProject()
    {
        fs::create_directories(root / "source");
        const fs::path path = root / "source" / "other.kep";
        TPipeline source;
        source.LoadFromFile(Example().c_str());
        // The example's own histories are dropped, so the indexes and counts expected after an
        // import depend only on the two added below: one steel, then one polymer.
        source.THistories.DeleteAll();
        // The life of 40 differs from the helper's default of 25, so the later check can tell a
        // copied value from a default.
        source.THistories.Append(MakeHistory(false, {{70.0f, 3, 2}}, 40));
        source.THistories.Append(MakeHistory(true, {{60.0f, 1000, 0}, {90.0f, 10, 2}}, 1));
        source.GroundPropsList.DeleteAll();
        for (const char* name : {"Песок", ""}) {
            auto* soil = new TGroundProps();
            soil->Init();
            if (*name != '\0')
                soil->SetName(name);
            // A recognisable value, looked up again in the importing document to show that the
            // properties came across and not just the names.
            soil->E = 12.0f;
            source.GroundPropsList.Append(soil);
        }
        // EXPECT is used because ASSERT can only be placed in a function returning void.
        EXPECT_TRUE(source.SaveToFile(path.string().c_str(), CurrentProjectRelease));
        return path;
    }
    // The document saved and read back into a pipeline of its own.
    std::unique_ptr<TPipeline> Reopen()
    {
        // Reads the file into a separate pipeline, so what a test compares comes from the file and
        // not from the document still in memory.
        const std::string path = (root / "saved.kep").string();
        EXPECT_TRUE(document->SaveToFile(path.c_str(), CurrentProjectRelease));
        auto back = std::make_unique<TPipeline>();
        back->LoadFromFile(path.c_str());
        return back;
    }
    TSuperElement* run = nullptr;
    TSegment* segment = nullptr;
};

TEST_F(THistoriesWindowTest, ANewSteelHistoryIsSortedAndADeletionLowersTheReferences)
{
    Open();
    // The starting list is steel, polymer, steel. The middle one shows the polymer mark in the
    // list, and the last one will be the history in use.
    document->THistories.DeleteAll();
    document->THistories.Append(MakeHistory(false, {{40.0f, 5, 1}}));
    document->THistories.Append(MakeHistory(true, {{60.0f, 100, 0}}, 1));
    document->THistories.Append(MakeHistory(false, {{20.0f, 7, 3}}));
    // Ends as the last segment found after the first section, so that the one selected is not
    // simply the first segment of the run.
    TSegment* current = nullptr;
    for (int i = 1; i < run->GetSectionCount(); ++i)
        if (TSegment* later = run->GetSection(i)->GetSegment())
            current = later;
    ASSERT_NE(nullptr, current);
    ASSERT_GT(current->Loads.GetCount(), 0);
    // The editor takes its first range from the difference of the two: 150 - 20 = 130.
    current->Loads[0].Tr = 150.0f;
    current->Loads[0].Tx = 20.0f;
    document->ClearSelection();
    document->SelectSegment(current);
    ASSERT_EQ(current, document->GetCurrentSegment());
    // The other segments of the run share no history.
    for (int i = 0; i < run->GetSectionCount(); ++i)
        if (TSegment* other = run->GetSection(i)->GetSegment())
            other->TH = -1;
    // Set after the loop, which clears this segment too. The index counts from zero, so 2 means
    // the history listed as №3.
    segment->TH = 2;
    document->SetModified(0);

    // Both handlers share this counter: 0 waits for the list, 1 for the editor, 2 means the editor
    // was handled and 3 that the list was finished. A handler that never ran shows up in the
    // checks after Trigger.
    int stage = 0;
    std::vector<std::string> defaults;
    // Runs while the list's handler is still inside its click on AddBtn, which is why it needs a
    // level of its own.
    TLevel editor([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryDlg*>(modal);
        if (dialog == nullptr || stage != 1)
            return;
        // Advanced before anything else, so later ticks that find the editor still open do not
        // start the steps again.
        stage = 2;
        EXPECT_EQ(ToQString("Температурная история"), dialog->windowTitle());
        EXPECT_LE(dialog->frameGeometry().width(), 1280) << "the editor fits a 1280x800 screen";
        EXPECT_LE(dialog->frameGeometry().height(), 800);
        EXPECT_TRUE(dialog->EditSrok->isVisibleTo(dialog));
        EXPECT_EQ("25", FromQString(dialog->EditSrok->text()));
        QTableWidget& grid = *dialog->StringGrid1;
        EXPECT_EQ("Перепад температуры", FromQString(grid.horizontalHeaderItem(0)->text()));
        // Only recorded here, as the cells are overwritten below; the comparison follows once the
        // dialogs are closed.
        for (int r = 0; r < grid.rowCount(); ++r)
            defaults.push_back(Cell(grid, r, 0) + "/" + Cell(grid, r, 1) + "/" + Cell(grid, r, 2));
        // A row without a range is refused and made current.
        SetCell(grid, 1, 0, "0");
        // The refusal must leave the editor open, since the same grid is then corrected and
        // accepted.
        dialog->OKBtnClick();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ("Нулевой размах температуры!", dialogs.Messages.back());
        EXPECT_EQ(1, grid.currentRow());
        // Three rows entered as 10, 50, 30.
        grid.setCurrentCell(3, 0);
        // Deletes the current row, the fourth default. The three left keep their default counts 1,
        // 2, 4 and periods year, month, week, and only their ranges are replaced. Sorting must
        // move whole rows: 10, 50, 30 become 50 with 2 per month, 30 with 4 per week and 10 with 1
        // per year.
        dialog->DelBtnClick();
        EXPECT_EQ(3, grid.rowCount());
        SetCell(grid, 0, 0, "10");
        SetCell(grid, 1, 0, "50");
        SetCell(grid, 2, 0, "30");
        dialog->OKBtnClick();
    });
    TLevel list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryesDlg*>(modal);
        if (dialog == nullptr || stage != 0)
            return;
        // Set before the click on AddBtn, because that click does not return until the editor has
        // closed, and the editor's handler waits for this value.
        stage = 1;
        EXPECT_EQ(ToQString("Температурные истории"), dialog->windowTitle());
        EXPECT_EQ((std::vector<std::string>{"Температурная история №1", "Температурная история №2 (полимер)",
                                            "Температурная история №3"}),
                  Lines(*dialog->ListBox1));
        dialog->AddBtn->click();
        EXPECT_EQ(2, stage) << "the editor opened at once";
        EXPECT_EQ(4, dialog->ListBox1->count());
        EXPECT_EQ("Температурная история №4", Lines(*dialog->ListBox1).back());
        // Row 2 is the history the first segment refers to, so the deletion must be refused with a
        // balloon and the list must stay at four.
        dialog->ListBox1->setCurrentRow(2);
        dialog->DelBtn->click();
        EXPECT_EQ(4, dialog->ListBox1->count()) << "history 3 is in use";
        EXPECT_EQ("Данная температурная история используется в модели. Её удалить нельзя!", dialogs.Balloons.back());
        // Row 0 is not in use. Removing it moves the later ones up: the polymer becomes №1 and the
        // history in use №2, as the numbers come from the position.
        dialog->ListBox1->setCurrentRow(0);
        dialog->DelBtn->click();
        EXPECT_EQ((std::vector<std::string>{"Температурная история №1 (полимер)", "Температурная история №2",
                                            "Температурная история №3"}),
                  Lines(*dialog->ListBox1));
        stage = 3;
        dialog->OkBtn->click();
    });
    Trigger("THistoryesAction");
    EXPECT_EQ(3, stage);
    // Each default row halves the range and doubles the count of the one before: 130, 65, 32.5,
    // 16.25 with 1, 2, 4, 8.
    EXPECT_EQ((std::vector<std::string>{"130/1/в год", "65/2/в месяц", "32.5/4/в неделю", "16.25/8/в день"}),
              defaults);
    ASSERT_EQ(3, document->THistories.GetCount());
    // Appended at index 3 and moved to 2 by the deletion in front of it.
    const TTHistory& made = *document->THistories.At(2);
    EXPECT_FALSE(made.IsPolymer());
    EXPECT_EQ(25, made.SROK);
    ExpectRows({{50.0f, 2, 2}, {30.0f, 4, 3}, {10.0f, 1, 1}}, Rows(made), "stored largest first");
    // Was 2 before the deletion of history 0; the reference must follow its history to the new
    // index.
    EXPECT_EQ(1, segment->TH);
    EXPECT_TRUE(document->IsModified());

    const std::unique_ptr<TPipeline> back = Reopen();
    ASSERT_EQ(3, back->THistories.GetCount());
    EXPECT_TRUE(back->THistories.At(0)->IsPolymer());
    ExpectRows(Rows(made), Rows(*back->THistories.At(2)), "reopened");
    EXPECT_EQ(1, back->GetRuns().At(0)->GetSection(0)->GetSegment()->TH);
}

// Rows of a polymer history: value and the type's text, and the refusal
// (none: accepted).
struct TPolymerCase {
    // Listed in the order they are typed in. The count is not given, so the value the editor puts
    // into a new row stays.
    std::vector<std::pair<float, const char*>> Rows;
    const char* Refusal;
};

TEST_F(THistoriesWindowTest, ThePolymerRefusalsComeInTheirOrder)
{
    Open();
    // Replaces the norm set by Open, so it has to come after that call. Under this norm adding a
    // history first offers a choice of kind.
    document->NormCode = 202;
    document->THistories.DeleteAll();
    const char* const work = "рабочая";
    const char* const maximum = "максимальная";
    const char* const emergency = "аварийная";
    // Several cases break more than one rule, and the expected text shows which check comes first.
    // In the third both the emergency and the maximum are doubled, and the emergency is reported.
    // With 95, 90 and 85 the working value is also too high, yet maximum against emergency is
    // reported. The sixth has two working rows, which is allowed, but 85 exceeds the maximum of
    // 80.
    const std::vector<TPolymerCase> cases = {
        {{}, "Не задана рабочая температура!"},
        {{{60.0f, maximum}}, "Не задана рабочая температура!"},
        {{{80.0f, work}, {90.0f, emergency}, {95.0f, emergency}, {91.0f, maximum}, {92.0f, maximum}},
         "Допускается только одна аварийная температура!"},
        {{{80.0f, work}, {90.0f, maximum}, {95.0f, maximum}}, "Допускается только одна максимальная температура!"},
        {{{95.0f, work}, {90.0f, maximum}, {85.0f, emergency}}, "Максимальная температура больше аварийной!"},
        {{{70.0f, work}, {85.0f, work}, {80.0f, maximum}}, "Рабочая температура больше максимальной!"},
        {{{80.0f, work}, {60.0f, emergency}}, "Рабочая температура больше аварийной!"},
        // A temperature of 0 is a temperature.
        {{{0.0f, work}, {80.0f, maximum}, {90.0f, emergency}}, nullptr},
    };
    int stage = 0;
    // Counts the cases actually submitted, so a loop that ended early cannot pass unnoticed.
    std::size_t tried = 0;
    TLevel editor([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryDlg*>(modal);
        if (dialog == nullptr || stage != 1)
            return;
        stage = 2;
        // A polymer history has no life to enter; the field is hidden and the stored value is
        // expected to be 1.
        EXPECT_FALSE(dialog->EditSrok->isVisibleTo(dialog));
        QTableWidget& grid = *dialog->StringGrid1;
        EXPECT_EQ(1, grid.rowCount());
        EXPECT_EQ(work, Cell(grid, 0, 2));
        EXPECT_EQ("Время работы, ч", FromQString(grid.horizontalHeaderItem(1)->text()));
        for (const TPolymerCase& c : cases) {
            // One editor serves all the cases, since a refusal leaves it open; each case starts
            // from an empty grid.
            grid.setRowCount(0);
            for (const auto& [value, type] : c.Rows) {
                dialog->AddBtnClick();
                const int r = grid.rowCount() - 1;
                SetCell(grid, r, 0, HistoryCellText(value).c_str());
                SetCell(grid, r, 2, type);
            }
            // Comparing counts shows that each refusal gives exactly one message, which the text
            // of the last message alone would not prove.
            const std::size_t before = dialogs.Messages.size();
            dialog->OKBtnClick();
            ++tried;
            // The accepted case has to be the last in the table: it closes the editor, and no
            // further rows could be submitted.
            if (c.Refusal == nullptr) {
                EXPECT_EQ(before, dialogs.Messages.size());
                EXPECT_FALSE(dialog->isVisible());
                return;
            }
            EXPECT_EQ(before + 1, dialogs.Messages.size()) << c.Refusal;
            EXPECT_EQ(c.Refusal, dialogs.Messages.back());
            EXPECT_TRUE(dialog->isVisible());
        }
        dialog->CancelBtnClick();
    });
    TLevel list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryesDlg*>(modal);
        if (dialog == nullptr || stage != 0)
            return;
        stage = 1;
        // Returns with the editor still unopened, which the unchanged stage proves. The menu is
        // then hidden and its polymer item triggered directly; that call lasts until the editor
        // closes.
        dialog->AddBtnClick();
        EXPECT_EQ(1, stage) << "norm 202 asks for the kind first";
        dialog->PopupMenu1->hide();
        dialog->PlastikItem->trigger();
        EXPECT_EQ((std::vector<std::string>{"Температурная история №1 (полимер)"}), Lines(*dialog->ListBox1));
        stage = 3;
        dialog->OkBtn->click();
    });
    Trigger("THistoryesAction");
    EXPECT_EQ(3, stage);
    EXPECT_EQ(cases.size(), tried);
    ASSERT_EQ(1, document->THistories.GetCount());
    const TTHistory& made = *document->THistories.At(0);
    EXPECT_TRUE(made.IsPolymer());
    EXPECT_EQ(1, made.SROK);
    // The codes follow the type texts, and the counts of 1 come from the added rows. Unlike steel
    // ranges, these values are not sorted largest first.
    ExpectRows({{0.0f, 1, 0}, {80.0f, 1, 1}, {90.0f, 1, 2}}, Rows(made), "the accepted rows in their order");
}

// Editing an existing history: an unchanged OK changes nothing; a change
// of the third row alone is stored.
TEST_F(THistoriesWindowTest, AnEditIsStoredOnlyWhenTheGridDiffers)
{
    Open();
    document->THistories.DeleteAll();
    document->THistories.Append(MakeHistory(false, {{50.0f, 1, 1}, {30.0f, 2, 2}, {10.0f, 3, 3}}));
    document->SetModified(0);
    int stage = 0;
    TLevel editor([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryDlg*>(modal);
        // The editor is opened twice: stage 1 is the opening without a change and stage 3 the one
        // with an edit. The even stages mark an opening already handled.
        if (dialog == nullptr || (stage != 1 && stage != 3))
            return;
        QTableWidget& grid = *dialog->StringGrid1;
        EXPECT_FALSE(dialog->IsChanged());
        if (stage == 1) {
            stage = 2;
            dialog->OKBtnClick();
            return;
        }
        stage = 4;
        // Only the count and the period of the last row change while the ranges stay, so a
        // comparison that stopped early or looked at the ranges alone would miss it.
        SetCell(grid, 2, 1, "12");
        SetCell(grid, 2, 2, "в день");
        EXPECT_TRUE(dialog->IsChanged());
        dialog->OKBtnClick();
    });
    TLevel list([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTHistoryesDlg*>(modal);
        if (dialog == nullptr || stage != 0)
            return;
        stage = 1;
        dialog->ListBox1->setCurrentRow(0);
        dialog->EditBtn->click();
        EXPECT_EQ(2, stage);
        // Checked between the two openings, because the second one is meant to modify the
        // document.
        EXPECT_FALSE(document->IsModified()) << "an unchanged grid closes as Cancel";
        stage = 3;
        dialog->EditBtn->click();
        EXPECT_EQ(4, stage);
        EXPECT_EQ("Температурная история №1", FromQString(dialog->ListBox1->item(0)->text()));
        stage = 5;
        dialog->OkBtn->click();
    });
    Trigger("THistoryesAction");
    EXPECT_EQ(5, stage);
    ExpectRows({{50.0f, 1, 1}, {30.0f, 2, 2}, {10.0f, 12, 4}}, Rows(*document->THistories.At(0)), "edited");
    EXPECT_TRUE(document->IsModified());
}

// "Из проекта ..." in both lists: a file that is no project is refused with
// its path and changes nothing; a project's histories and soils are
// appended in their order, and a save keeps them.
TEST_F(THistoriesWindowTest, HistoriesAndSoilsAreCopiedFromAnotherProject)
{
    const fs::path source = WriteSourceProject();
    const fs::path bad = root / "source" / "broken.kep";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before anything tries to read it.
    std::ofstream(bad) << "no project";
    const fs::path bare = root / "source" / "bare.kep";
    {
        // The example without its soils: a readable project that has nothing to give to the soil
        // list.
        TPipeline withoutSoils;
        withoutSoils.LoadFromFile(Example().c_str());
        withoutSoils.GroundPropsList.DeleteAll();
        ASSERT_TRUE(withoutSoils.SaveToFile(bare.string().c_str(), CurrentProjectRelease));
    }
    Open();
    document->THistories.DeleteAll();
    document->THistories.Append(MakeHistory(false, {{40.0f, 5, 1}}));
    document->GroundPropsList.DeleteAll();
    auto* own = new TGroundProps();
    own->SetName("Свой");
    document->GroundPropsList.Append(own);
    document->SetModified(0);

    // Shared with the chooser's level by reference; it must be set before each click on FileBtn,
    // as the chooser is answered during that click.
    fs::path chosen;
    TLevel chooser([&](QWidget* modal) { Choose(modal, chosen); });
    int stage = 0;
    // One handler serves both dialogs. Stage 0 admits the histories and stage 2 the soils; the
    // test itself sets 2 between the two triggers.
    TLevel list([&](QWidget* modal) {
        if (auto* histories = dynamic_cast<TTHistoryesDlg*>(modal); histories != nullptr && stage == 0) {
            stage = 1;
            // The broken file is tried in two ways. In the real chooser OK stays disabled and
            // Choose cancels; with the fixed answer the import itself has to refuse the file.
            chosen = bad;
            histories->FileBtn->click();
            EXPECT_EQ(1, histories->ListBox1->count()) << "cancelled";
            ImportFixed(*histories->FileBtn, bad);
            EXPECT_EQ("Ошибки в файле " + bad.string(), dialogs.Messages.back());
            EXPECT_EQ(1, histories->ListBox1->count());
            EXPECT_FALSE(document->IsModified());
            chosen = source;
            histories->FileBtn->click();
            EXPECT_EQ((std::vector<std::string>{"Температурная история №1", "Температурная история №2",
                                                "Температурная история №3 (полимер)"}),
                      Lines(*histories->ListBox1));
            // The last history appended becomes the current row: one of its own and two copied
            // give index 2.
            EXPECT_EQ(2, histories->ListBox1->currentRow());
            histories->OkBtn->click();
        }
        if (auto* soils = dynamic_cast<TGroundsDlg*>(modal); soils != nullptr && stage == 2) {
            stage = 3;
            EXPECT_TRUE(soils->FileBtn->isVisibleTo(soils));
            // The histories' part already left the same message text, so the count is needed to
            // show that the soils' import reported it anew.
            const std::size_t shown = dialogs.Messages.size();
            ImportFixed(*soils->FileBtn, bad);
            EXPECT_EQ(shown + 1, dialogs.Messages.size());
            EXPECT_EQ("Ошибки в файле " + bad.string(), dialogs.Messages.back());
            EXPECT_EQ(1, soils->ListBox1->count());
            EXPECT_FALSE(document->IsModified());
            // A project without soils changes nothing.
            ImportFixed(*soils->FileBtn, bare);
            EXPECT_EQ(1, soils->ListBox1->count());
            EXPECT_FALSE(document->IsModified());
            chosen = source;
            soils->FileBtn->click();
            EXPECT_EQ((std::vector<std::string>{" 1. Свой", " 2. Песок", " 3. Без названия"}), Lines(*soils->ListBox1));
            EXPECT_EQ(2, soils->ListBox1->currentRow());
            // A second import appends the same soils again.
            soils->FileBtn->click();
            // Copies are not matched against soils already present, so one own soil and two
            // imports of two make five.
            EXPECT_EQ((std::vector<std::string>{" 1. Свой", " 2. Песок", " 3. Без названия", " 4. Песок",
                                                " 5. Без названия"}),
                      Lines(*soils->ListBox1));
            EXPECT_EQ(4, soils->ListBox1->currentRow());
            soils->OkBtn->click();
        }
    });
    Trigger("THistoryesAction");
    EXPECT_EQ(1, stage);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(3, document->THistories.GetCount());
    ExpectRows({{70.0f, 3, 2}}, Rows(*document->THistories.At(1)), "copied steel");
    EXPECT_EQ(40, document->THistories.At(1)->SROK);
    // Cleared so that the later check of the flag speaks for the soils alone.
    document->SetModified(0);
    stage = 2;
    Trigger("GroundsAction");
    EXPECT_EQ(3, stage);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(5, document->GroundPropsList.GetCount());
    // Indexes 1 and 3 hold the same source soil from the first and the second import, so both
    // copies must carry its value.
    EXPECT_FLOAT_EQ(12.0f, document->GroundPropsList.At(1)->E);
    EXPECT_FLOAT_EQ(12.0f, document->GroundPropsList.At(3)->E);

    const std::unique_ptr<TPipeline> back = Reopen();
    ASSERT_EQ(3, back->THistories.GetCount());
    ExpectRows({{60.0f, 1000, 0}, {90.0f, 10, 2}}, Rows(*back->THistories.At(2)), "reopened polymer");
    EXPECT_TRUE(back->THistories.At(2)->IsPolymer());
    ASSERT_EQ(5, back->GroundPropsList.GetCount());
    // GroundLine takes the number to print, counted from one, while At counts from zero.
    EXPECT_EQ(" 2. Песок", GroundLine(2, *back->GroundPropsList.At(1)));
    EXPECT_EQ(" 3. Без названия", GroundLine(3, *back->GroundPropsList.At(2)));
}

} // namespace
