/*
 * Drives the list of seismic actions through its button and menu handlers and checks the document
 * behind it: deleting, creating, copying, enveloping, reading from databases, converting
 * accelerograms and importing. A subclass answers the nested dialogs without opening them and
 * records what the editor was given. The fixture fills the document and points the program-wide
 * hooks for messages, files and catalogues at test data. Handlers act on the current selection, so
 * a test selects lines first and then compares list texts, points and records of use.
 */
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "../../document/tests/DocumentFixture.h"
#include "ActionDialogFixture.h"
#include "CatalogueFolder.h"
#include "ConverterRuns.h"
#include "DbfTable.h"
#include "DetailSortDlg.h"
#include "FloatEdit.h"
#include "FreqDialog.h"
#include "SeismAffect.h"
#include "SeismAffectsDialog.h"
#include "SeismAffectsRules.h"
#include "SeismParams.h"

namespace fs = std::filesystem;

namespace {

// The editors and dialogs answered as the test says; what the editor was
// shown is kept.
class TAnsweredSeismList : public TSeismAffectsDlg {
public:
    using TSeismAffectsDlg::TSeismAffectsDlg;
    // 1 makes the editor accept; the tests use 2 for a refusal.
    int Result = 1;
    struct TShown {
        std::int32_t Kind;
        int Points;
        std::string Description;
        bool InUse;
        bool Force;
    };
    std::vector<TShown> Shown;
    int NormResult = QDialog::Accepted;
    std::string Accelerogram;

protected:
    int ExecuteSeismEditor(TSeismAffect& action, bool inUse, bool forceModified) override
    {
        // Values are copied out rather than keeping a reference, so the record stays valid
        // whatever the list does with the action after the editor returns.
        Shown.push_back({action.Kind, action.GetPointCount(), action.Description, inUse, forceModified});
        return Result;
    }
    int ExecuteFreqDlg(TFreqDlg& dialog) override
    {
        // Two frequency rows are supplied, and the converter test accordingly expects a spectrum
        // of two points.
        dialog.SetRows({{"0"}, {"5"}});
        dialog.EditXS->SetValue(0.0f);
        dialog.EditU->SetValue(0.0f);
        return 1;
    }
    int ExecuteNormDlg(QDialog&) override { return NormResult; }
};

// The catalogue source is installed as a plain function without arguments, so the fixture's folder
// has to reach it through this variable.
std::string CatalogueRoot;
std::string CatalogueRootSource() { return CatalogueRoot; }

class SeismAffectsDialogTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        SetControlDialogs(&messages);
        CatalogueRoot = Folder;
        SetCatalogueFolderSource(&CatalogueRootSource);
    }
    void TearDown() override
    {
        // Single tests install choosers that may hold references to their own locals. Clearing
        // them here, whether set or not, keeps a later test from calling one after those locals
        // are gone.
        SetDetailSortChooser(nullptr);
        SetCatalogueFolderSource(nullptr);
        SetControlDialogs(nullptr);
        SetActionFileChooser(nullptr);
        DocumentTest::TearDown();
    }
    // Actions of the kinds; the analysis uses those numbered in used.
    void Fill(const std::vector<std::int32_t>& kinds, const std::vector<int>& used)
    {
        // Action n gets one point with X = n. That X works as an identity mark: after a deletion
        // the remaining X values tell which of the original actions survived, although their
        // numbers have changed.
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto* action = new TSeismAffect(kinds[i]);
            action->AppendPoint(static_cast<float>(i + 1), 1.0f);
            document.SeismAffects.Append(action);
        }
        for (int n : used) {
            auto* record = new TSeismParams();
            // Records refer to actions by their number in the list, counted from 1, not by
            // pointer. That is why deletions have to renumber them.
            record->ActionNumber = n;
            document.SeismParamsList.Append(record);
        }
    }
    static void Select(TSeismAffectsDlg& list, const std::vector<int>& numbers)
    {
        // The dialog selects a line by itself, so the old selection is cleared before the
        // requested one is made. Numbers count from 1 and rows from 0.
        list.ListBox1->clearSelection();
        for (int n : numbers)
            list.ListBox1->item(n - 1)->setSelected(true);
    }
    std::vector<int> UsedNumbers() const
    {
        std::vector<int> numbers;
        for (const TSeismParams* record : document.SeismParamsList)
            numbers.push_back(record->ActionNumber);
        return numbers;
    }
    std::vector<float> FirstArguments() const
    {
        std::vector<float> xs;
        for (const TSeismAffect* action : document.SeismAffects)
            xs.push_back(action->Points.front().X);
        return xs;
    }
    TRecordingMessages messages;
};

} // namespace

TEST_F(SeismAffectsDialogTest, TheListOpensItsOwnHelpPage)
{
    TAnsweredSeismList list(nullptr, document);
    EXPECT_EQ(100520, list.property("HelpContext").toInt());
}

TEST_F(SeismAffectsDialogTest, DeletingLinesTwoAndFourOfFiveRenumbersTheRecordsOfUse)
{
    Fill({11, 11, 12, 21, 22}, {3, 5});
    TAnsweredSeismList list(nullptr, document);
    EXPECT_EQ((std::vector<int>{1}), list.SelectedNumbers()) << "the first line comes selected";
    Select(list, {2, 4});
    // Editing needs a single line, while deleting works on several.
    EXPECT_FALSE(list.EditBtn->isEnabled());
    EXPECT_TRUE(list.DelBtn->isEnabled());
    list.DelButtonClick();
    EXPECT_TRUE(messages.Balloons.empty());
    EXPECT_EQ((std::vector<std::string>{"Вы действительно хотите удалить эти воздействия?"}), messages.Boxes);
    EXPECT_EQ((std::vector<std::string>{"1. Спектр (проекции)", "2. Спектр (модуль)", "3. Акселерограмма (модуль)"}),
              list.GetLines());
    EXPECT_EQ((std::vector<float>{1.0f, 3.0f, 5.0f}), FirstArguments());
    // Action 3 has one deleted line before it and becomes 2; action 5 has two and becomes 3.
    // Without this step the records would point at other actions or past the end of the list.
    EXPECT_EQ((std::vector<int>{2, 3}), UsedNumbers());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SeismAffectsDialogTest, UsedActionsStayAndTheOthersGoAfterTheQuestion)
{
    struct TCase {
        std::vector<int> selected;
        int answer;
        const char* balloon;   // null: none
        const char* question;  // null: none
        std::vector<float> left;
    };
    const char* one = "Воздействие используется в модели. Его удалить нельзя!";
    const char* many = "Воздействия используется в модели. Их удалить нельзя!";
    // Actions 2 and 4 are in use. The balloon's wording follows the number of used lines selected,
    // the question's the number of unused ones: selecting 1, 2, 3 leaves 1 and 3 to delete, hence
    // the plural, while 2, 3 leaves only 3, hence the singular. With nothing left to delete no
    // question is asked.
    const TCase cases[] = {
        {{1, 2, 3}, idYes, one, "Вы действительно хотите удалить эти воздействия?", {2, 4}},
        {{2, 3}, idYes, one, "Вы действительно хотите удалить это воздействие?", {1, 2, 4}},
        {{1, 2, 3}, idNo, one, "Вы действительно хотите удалить эти воздействия?", {1, 2, 3, 4}},
        {{2, 4}, idYes, many, nullptr, {1, 2, 3, 4}},
    };
    for (const TCase& c : cases) {
        // The document is shared by all cases, so it is emptied and refilled each time, and the
        // dialog is built afterwards to load the new content.
        document.SeismAffects.DeleteAll();
        document.SeismParamsList.DeleteAll();
        Fill({11, 11, 11, 11}, {2, 4});
        messages.Boxes.clear();
        messages.Balloons.clear();
        messages.Answer = c.answer;
        TAnsweredSeismList list(nullptr, document);
        Select(list, c.selected);
        list.DelButtonClick();
        EXPECT_EQ(std::vector<std::string>{c.balloon}, messages.Balloons);
        EXPECT_EQ(c.question != nullptr ? std::vector<std::string>{c.question} : std::vector<std::string>{},
                  messages.Boxes);
        EXPECT_EQ(c.left, FirstArguments());
        // The visible rows must match the document also after a "no" or a refused deletion.
        EXPECT_EQ(c.left.size(), static_cast<std::size_t>(list.ListBox1->count()));
    }
}

TEST_F(SeismAffectsDialogTest, TheEnvelopeIsOfferedOnlyForSpectraOfOneKind)
{
    Fill({11, 11, 21, 12}, {});
    struct TCase {
        std::vector<int> selected;
        bool envelope;
    };
    // In order: an accelerogram among spectra, spectra of different kinds, two spectra of kind 11,
    // a single spectrum, a single accelerogram. Only the third can be enveloped.
    const TCase cases[] = {{{1, 2, 3}, false}, {{1, 4}, false}, {{1, 2}, true}, {{1}, false}, {{3}, false}};
    TAnsweredSeismList list(nullptr, document);
    for (const TCase& c : cases) {
        Select(list, c.selected);
        list.NewBtnClick();
        // The click updates the items and opens the menu without blocking; hiding it leaves no
        // popup open for the next case.
        list.PopupMenu1->hide();
        EXPECT_EQ(c.envelope, list.EnvelopeItem->isEnabled()) << c.selected.size();
        EXPECT_EQ(c.selected.size() == 1, list.CopyItem->isEnabled());
    }
    Select(list, {1, 2});
    list.EnvelopeItemClick();
    ASSERT_EQ(1u, list.Shown.size());
    EXPECT_EQ(11, list.Shown[0].Kind);
    EXPECT_EQ("Огибающая", list.Shown[0].Description);
    EXPECT_EQ("5. Спектр (проекции)", list.GetLines().back());
    EXPECT_EQ((std::vector<int>{5}), list.SelectedNumbers()) << "the new line alone is selected";
}

TEST_F(SeismAffectsDialogTest, NewActionsAreAppendedOnlyWhenTheEditorAccepts)
{
    Fill({21}, {1});
    TAnsweredSeismList list(nullptr, document);
    // This relies on the first line being selected when the dialog opens. Its action is referred
    // to by a record, so the editor is told that it is in use.
    list.EditBtnClick();
    ASSERT_EQ(1u, list.Shown.size());
    EXPECT_TRUE(list.Shown[0].InUse);
    list.Result = 2;
    list.Spectr1ItemClick();
    list.CopyItemClick();
    // The editor was opened for both the new spectrum and the copy, but neither reached the
    // document because it refused.
    EXPECT_EQ(1, document.SeismAffects.GetCount());
    list.Result = 1;
    list.Acs1ItemClick();
    Select(list, {1});
    list.CopyItemClick();
    EXPECT_EQ((std::vector<std::string>{"1. Акселерограмма (проекции)", "2. Акселерограмма (модуль)",
                                        "3. Акселерограмма (проекции)"}),
              list.GetLines());
    ASSERT_EQ(3, document.SeismAffects.GetCount());
    EXPECT_EQ(1, document.SeismAffects.At(2)->GetPointCount()) << "the copy has the points";
    // The source is in use, but its copy has no record referring to it yet.
    EXPECT_FALSE(list.Shown.back().InUse);
}

TEST_F(SeismAffectsDialogTest, NormSpectraAreFilledFromTheirDialogs)
{
    TAnsweredSeismList list(nullptr, document);
    // Rejecting the parameter dialog must end the command before the editor is reached, so nothing
    // is recorded.
    list.NormResult = QDialog::Rejected;
    list.SpectrSnipClick(0);
    list.SpectrNPClick();
    EXPECT_TRUE(list.Shown.empty());
    list.NormResult = QDialog::Accepted;
    list.SpectrSnipClick(1);
    list.SpectrNPClick();
    ASSERT_EQ(2u, list.Shown.size());
    // The point counts come from the filled spectra themselves; the editor double adds none.
    EXPECT_EQ(27, list.Shown[0].Points);
    EXPECT_EQ(25, list.Shown[1].Points);
    EXPECT_FALSE(list.Shown[0].Description.empty());
    EXPECT_EQ(2, document.SeismAffects.GetCount());
}

TEST_F(SeismAffectsDialogTest, DatabaseRowsGiveTheirUnitsInAnyCaseAndTheirPoints)
{
    fs::create_directories(fs::path(Folder) / "SEISM" / "SPECTR");
    // Writes a table with a frequency and three acceleration columns. The fields and the record
    // count are set before the header is written, and the records follow it.
    const auto writeTable = [&](const char* name, int records) {
        CDbfTable table((fs::path(Folder) / "SEISM" / "SPECTR" / name).string(), false);
        ASSERT_TRUE(table.Open(true));
        for (const char* field : {"F", "AX", "AY", "AZ"})
            ASSERT_TRUE(table.AddField(field, 'N', 10, 3));
        ASSERT_TRUE(table.SetRecordCount(static_cast<std::uint32_t>(records)));
        ASSERT_TRUE(table.WriteHeader());
        for (int r = 0; r < records; ++r) {
            table.ResetRecordBuffer();
            for (int f = 0; f < 4; ++f) {
                std::string text;
                // Record r and field f, both from 0, hold r + 1 + f * 0.5. The second record is
                // therefore 2.0, 2.5, 3.0, 3.5, which the last checks of this test read back as X
                // = 2 and Az = 3.5.
                ASSERT_TRUE(table.FormatFieldValue(std::to_string(r + 1 + f * 0.5), f, text));
                ASSERT_TRUE(table.SetBufferFieldText(f, text));
            }
            ASSERT_TRUE(table.WriteRecordBuffer());
        }
        table.Close();
    };
    writeTable("EL.dbf", 2);
    writeTable("EMPTY.dbf", 0);
    struct TCase {
        const char* file;
        const char* frequency;
        const char* acceleration;
        std::int32_t frequencyUnit;
        std::int32_t accelerationUnit;
        int points;
    };
    // File and unit names match in any letter case. An absent or unknown unit falls back to Hz or
    // m/s², as "об/мин" and "мм" show, and a table without records is read successfully with no
    // points.
    const TCase cases[] = {
        {"el.dbf", "РАД/С", "", SeismFrequencyRadPerS, SeismUnitMPerS2, 2},
        {"EL.dbf", "Гц", "Доли \"G\"", SeismFrequencyHz, SeismUnitG, 2},
        {"EL.dbf", "об/мин", "СМ/С^2", SeismFrequencyHz, SeismUnitCmPerS2, 2},
        {"EMPTY.dbf", "Гц", "мм", SeismFrequencyHz, SeismUnitMPerS2, 0},
    };
    // One object is reused for all cases on purpose: a read has to replace the earlier points, so
    // the empty table must bring the count from 2 back to 0.
    TSeismAffect read;
    for (const TCase& c : cases) {
        const TDetailSortRow row{{"Файл", c.file},
                                 {"Описание", "Эль-Центро"},
                                 {"Единицы изм. частоты", c.frequency},
                                 {"Единицы изм. ускорения", c.acceleration}};
        std::string error;
        ASSERT_TRUE(ReadSeismDbAction(SeismDbSpectra, row, read, error)) << c.file << " " << error;
        EXPECT_EQ(SeismSpectrumProjections, read.Kind);
        EXPECT_EQ(c.frequencyUnit, read.FrequencyUnit) << c.frequency;
        EXPECT_EQ(c.accelerationUnit, read.AccelerationUnit) << c.acceleration;
        ASSERT_EQ(c.points, read.GetPointCount());
        EXPECT_EQ("Эль-Центро", read.Description);
    }
    // This chooser answers only for spectra, so the request for an accelerogram ends like a
    // cancelled choice.
    SetDetailSortChooser([](int kind, int mode, TDetailSortRow& row) {
        if (kind != SeismDbSpectra || mode != DetailSortChoose)
            return false;
        row = {{"Файл", "EL.dbf"}, {"Описание", "x"}};
        return true;
    });
    TAnsweredSeismList list(nullptr, document);
    list.SeismDBClick(1);
    EXPECT_TRUE(list.Shown.empty()) << "no accelerogram was chosen";
    list.SeismDBClick(0);
    ASSERT_EQ(1u, list.Shown.size());
    // An action read from a database reaches the editor with forceModified set.
    EXPECT_TRUE(list.Shown[0].Force);
    EXPECT_EQ(2, list.Shown[0].Points);
    const TSeismPoint second = document.SeismAffects.At(0)->Points[1];
    EXPECT_FLOAT_EQ(2.0f, second.X);
    EXPECT_FLOAT_EQ(3.5f, second.Az);
}

TEST_F(SeismAffectsDialogTest, ADataFileOutsideTheFolderOrMissingIsRefused)
{
    fs::create_directories(fs::path(Folder) / "SEISM");
    std::ofstream(fs::path(Folder) / "SEISM" / "outside.dbf") << "x";
    for (const char* file : {"../outside.dbf", "..\\outside.dbf", "none.dbf", ""}) {
        // A successful read sets the kind to projections, so starting from modulus with one point
        // makes even a partly applied read visible.
        TSeismAffect action(SeismSpectrumModulus);
        action.AppendPoint(1.0f, 1.0f);
        std::string error;
        EXPECT_FALSE(ReadSeismDbAction(SeismDbSpectra, {{"Файл", file}}, action, error)) << file;
        EXPECT_EQ(std::string("Ошибка при открытии базы данных ") + file, error);
        EXPECT_EQ(SeismSpectrumModulus, action.Kind) << "the action stays as it was";
        EXPECT_EQ(1, action.GetPointCount());
    }
    SetDetailSortChooser([](int, int, TDetailSortRow& row) {
        row = {{"Файл", "none.dbf"}};
        return true;
    });
    TAnsweredSeismList list(nullptr, document);
    // Through the dialog the same error text lands in a message box, and the editor is not opened.
    list.SeismDBClick(0);
    EXPECT_EQ((std::vector<std::string>{"Ошибка при открытии базы данных none.dbf"}), messages.Boxes);
    EXPECT_TRUE(list.Shown.empty());
}

TEST_F(SeismAffectsDialogTest, ASpectrumFromAnAccelerogramComesFromTheConverter)
{
    const fs::path path = fs::path(Folder) / "acs.txt";
    {
        std::ofstream file(path);
        // 101 lines of time and acceleration, from 0 to 1.00 in steps of 0.01, with the value held
        // at 1.5. The inner block closes the file before the dialog reads it.
        for (int i = 0; i <= 100; ++i)
            file << i * 0.01 << " 1.5\n";
    }
    SetActionFileChooser([&](QWidget*, bool, std::string& chosen) {
        chosen = path.string();
        return true;
    });
    TAnsweredSeismList list(nullptr, document);
    list.Converter.ProgramFolder = KESTRUNE_BRANTEL_FOLDER;
    list.Converter.WorkParent = Folder;
    list.SpectrFromAcsClick(1);
    ASSERT_EQ(1u, list.Shown.size());
    EXPECT_EQ(SeismSpectrumModulus, list.Shown[0].Kind);
    ASSERT_EQ(2, document.SeismAffects.At(0)->GetPointCount());
    // 1.5 * 2 = 3.0: an undamped oscillator under a suddenly applied constant load peaks at twice
    // the static value.
    EXPECT_NEAR(3.0, document.SeismAffects.At(0)->Points[1].Ax, 1e-3) << "twice the held ground acceleration";
    EXPECT_EQ("1. Спектр (модуль)", list.GetLines().back());

    // With no converter to start, the count stays at one and the failure is reported in a balloon.
    list.Converter.ProgramFolder = Folder + "nowhere/";
    list.SpectrFromAcsClick(0);
    EXPECT_EQ(1u, list.Shown.size()) << "nothing is made without the converter";
    EXPECT_EQ(std::vector<std::string>{BrantelStartErrorText}, messages.Balloons);
}

TEST_F(SeismAffectsDialogTest, ImportAppendsTheSeismicActionsOfTheOtherProject)
{
    // Stands in for the project chooser and returns Path on every call, so the test can rewrite
    // the file between two imports.
    struct TChosen : TOpenProjectPort {
        bool ChooseProject(std::string& chosen) override
        {
            chosen = Path;
            return true;
        }
        std::string Path;
    } projects;
    projects.Path = Folder + "other.kep";
    {
        // The other project lives only long enough to be saved, so the import can take its data
        // from nowhere but the file.
        TPipeline other;
        ASSERT_TRUE(other.SaveToFile(projects.Path.c_str(), 202505));
    }
    Fill({21}, {});
    TAnsweredSeismList list(nullptr, document, &projects);
    list.FileBtnClick();
    EXPECT_FALSE(document.IsModified()) << "a project without seismic actions changes nothing";
    {
        TPipeline other;
        other.SeismAffects.Append(new TSeismAffect(11));
        other.SeismAffects.Append(new TSeismAffect(22));
        ASSERT_TRUE(other.SaveToFile(projects.Path.c_str(), 202505));
    }
    list.FileBtnClick();
    // Imported actions follow the existing one in their saved order and take the next numbers, 2
    // and 3.
    EXPECT_EQ((std::vector<std::string>{"1. Акселерограмма (проекции)", "2. Спектр (проекции)",
                                        "3. Акселерограмма (модуль)"}),
              list.GetLines());
    EXPECT_EQ(3, document.SeismAffects.GetCount());
    EXPECT_TRUE(document.IsModified());
}
