// The stand-in element library's editors of an FE material and of a
// cross-section: what they show, what they refuse, the properties of the
// shaped sections against their closed forms, the scripted answers, and
// "Редактир." of the FE list dialog in the started program reaching them.
// Named with the library tests: they load and unload a stand-in library,
// which the leak check cannot follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ElementLibrary.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridEditRecords.h"
#include "GridListDlg.h"
#include "GridModel.h"
#include "GridSection.h"
#include "MainFormFixture.h"
#include "ProjectDoc.h"
#include "QtText.h"

namespace {

// The tests that compare computed areas and moments use this value, and 1e-6 relative tolerance
// leaves no room for a shortened pi.
constexpr double kPi = std::numbers::pi;

// Holds a library in its own slot for the length of one test. The destructor unloads it on every
// way out, including the early return of a failed ASSERT. Loading does not throw here but leaves
// its result in Loaded, so a test has to check that before it calls through Slot.Execute.
class TLoadedLibrary {
public:
    TLoadedLibrary() { Loaded = LoadElementLibrary(Slot, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER); }
    ~TLoadedLibrary() { UnloadElementLibrary(Slot); }
    TElementLibrarySlot Slot;
    bool Loaded = false;
};

// Gives null when no modal widget is up, when it is not a QDialog, or when its object name
// differs. The timers below rely on this to poll quietly while another dialog, or none, is in
// front.
QDialog* ModalDialog(const char* name)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->objectName() == QLatin1String(name) ? dialog : nullptr;
}

// A missing field is a fatal failure, but ASSERT returns only from this helper: the calling step
// carries on with its next field. The text goes through Latin-1, so values have to stay within it.
void SetField(QDialog* dialog, const char* name, const char* text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(nullptr, edit) << name;
    edit->setText(QString::fromLatin1(text));
}

// A missing label or a text that is no number gives NaN. EXPECT_NEAR fails on NaN whatever the
// expected value, so a property that is not shown cannot pass as zero.
double Shown(QDialog* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    bool number = false;
    const double value = label != nullptr ? label->text().toDouble(&number) : 0.0;
    return number ? value : std::nan("");
}

// click() runs the directly connected handlers before it returns. Callers can therefore look at
// isVisible() and the message on the next line to learn whether the values were accepted.
void PressOk(QDialog* dialog)
{
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// An absent label gives an empty string, which the checks for an expected text then fail on.
QString Message(QDialog* dialog)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("Message"));
    return label != nullptr ? label->text() : QString();
}

// Runs the step on the dialog once it is shown, then calls the library.
int32_t WithDialog(TLoadedLibrary& library, int32_t code, void* record, const char* name,
                   std::function<void(QDialog*)> step)
{
    // Queued before the call because Execute blocks in the modal dialog's own event loop; the zero
    // timer fires inside that loop, once the dialog is up. The name and the step are captured by
    // value, since the timer keeps the lambda.
    QTimer::singleShot(0, [name, step] {
        QDialog* dialog = ModalDialog(name);
        ASSERT_NE(nullptr, dialog) << name;
        step(dialog);
        // A step that leaves the dialog open, as after refused values, has to be followed by a
        // reject, or the modal loop would not end and Execute would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Returns after the dialog has closed, so whatever the step stored in the caller's variables
    // is set by then.
    return library.Slot.Execute(code, record, 0, 0);
}

// Puts a script in force for its own lifetime: the file and the environment variable naming it
// come and go together. There is one variable and one path per process, so two of these must not
// overlap.
class TScript {
public:
    explicit TScript(const std::string& text)
    {
        // The process id keeps test processes running side by side from overwriting each other's
        // script.
        path = std::filesystem::temp_directory_path() / ("kestrune-fe-editor-" + std::to_string(::getpid()) + ".txt");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the variable points to it.
        std::ofstream(path) << text;
        setenv("KESTRUNE_LIBRARY_SCRIPT", path.c_str(), 1);
    }
    ~TScript()
    {
        // Unset so that later tests in this process get the dialogs again and no name of a removed
        // file remains.
        unsetenv("KESTRUNE_LIBRARY_SCRIPT");
        std::filesystem::remove(path);
    }

private:
    std::filesystem::path path;
};

} // namespace

// Each case types the dimensions into the section editor, compares the four properties displayed
// before OK, and then checks which words of the record were written.
TEST(ElementLibraryTest, SectionEditorShowsTheClosedFormPropertiesOfItsShape)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    // Rectangle: F = ab, Jx = ab^3/12, Jy = ba^3/12, torsion beta * a * b^3
    // with beta 0.229 at a/b = 2 and 0.141 for the square (Roark). Tube of
    // mean radius R, wall S: outer and inner radii R +- S/2. Circle: pi r^4/4
    // and the polar moment twice that.
    const double ro = 0.11, ri = 0.09, r = 0.05;
    // Fields pairs an edit's object name with the text typed into it; the doubles are the expected
    // results. For the first rectangle, a = 0.2 and b = 0.1: F = 0.02, Jx = 0.2 * 0.001 / 12 =
    // 1.67e-5, Jy = 0.1 * 0.008 / 12 = 6.67e-5. The square's B is typed as "0,1" to show that a
    // decimal comma is taken too. The tube's R = 0.1 and S = 0.02 give the radii 0.11 and 0.09
    // used above.
    struct Case {
        std::int32_t Kind;
        std::vector<std::pair<const char*, const char*>> Fields;
        double F, Jx, Jy, Jp;
    } cases[] = {
        {CGridSection::kRect, {{"A", "0.2"}, {"B", "0.1"}}, 0.02, 0.2 * 0.001 / 12, 0.1 * 0.008 / 12, 0.229 * 0.2 * 0.001},
        {CGridSection::kRect, {{"A", "0.1"}, {"B", "0,1"}}, 0.01, 1e-4 / 12, 1e-4 / 12, 0.141 * 1e-4},
        {CGridSection::kTube, {{"R", "0.1"}, {"S", "0.02"}}, kPi * (ro * ro - ri * ri),
         kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4, kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4,
         kPi * (std::pow(ro, 4) - std::pow(ri, 4)) / 2},
        {CGridSection::kSolid, {{"R", "0.05"}}, kPi * r * r, kPi * std::pow(r, 4) / 4, kPi * std::pow(r, 4) / 4,
         kPi * std::pow(r, 4) / 2},
    };
    for (const Case& c : cases) {
        TFESectionEditRecord record;
        record.Kind = c.Kind;
        // The number is expected back in the window title, checked for the tube at the end of the
        // loop.
        record.Number = 2;
        record.Data[CGridSection::kSpare1] = 9.0f; // a word no editor shows stays
        QString title;
        const int32_t answer = WithDialog(library, 7, &record, "FESectionDialog", [&](QDialog* dialog) {
            title = dialog->windowTitle();
            for (const auto& [name, text] : c.Fields)
                SetField(dialog, name, text);
            // Read while the dialog is still open and before OK, so the labels have to follow the
            // typing itself. The tolerance is scaled by the expected value because areas near 1e-2
            // and moments near 1e-5 share one loop.
            const double expected[] = {c.F, c.Jx, c.Jy, c.Jp};
            const char* names[] = {"PropF", "PropJX", "PropJY", "PropJP"};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(expected[i], Shown(dialog, names[i]), 1e-6 * expected[i]) << c.Kind << " " << names[i];
            PressOk(dialog);
        });
        EXPECT_EQ(1, answer) << c.Kind;
        for (const auto& [name, text] : c.Fields) {
            // Translates the edit's name into the index of its word. Any name other than A, B and
            // R falls through to S, so a case with a new field needs its own branch here.
            const int word = std::string(name) == "A" ? CGridSection::A
                             : std::string(name) == "B" ? CGridSection::B
                             : std::string(name) == "R" ? CGridSection::R
                                                        : CGridSection::S;
            // QString::toFloat reads the C locale, where "0,1" is no number and gives 0, so the
            // comma is turned into a point before comparing.
            EXPECT_FLOAT_EQ(QString::fromLatin1(text).replace(QLatin1Char(','), QLatin1Char('.')).toFloat(), record.Data[word]) << name;
        }
        EXPECT_EQ(9.0f, record.Data[CGridSection::kSpare1]);
        EXPECT_EQ(0.0f, record.Data[CGridSection::F]) << "the shown properties are not stored";
        if (c.Kind == CGridSection::kTube) {
            EXPECT_EQ(ToQString("Кольцевое сечение №2"), title);
        }
    }
}

// In each case the fields are filled, OK is refused with a message, and the dialog is then
// cancelled by WithDialog.
TEST(ElementLibraryTest, EditorsRefuseUnsoundValuesAndCancelKeepsTheRecord)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    // KindOrClass is written to both records below, but only the record chosen by Code (6
    // material, 7 section) reaches the library. The cases sit on or past a limit: a wall of 0.3
    // exceeds 2R = 0.2, a Poisson ratio of exactly 0.5 is already out, and an empty field counts
    // as a wrong number, not as zero.
    struct Case {
        int32_t Code;
        std::int32_t KindOrClass;
        std::vector<std::pair<const char*, const char*>> Fields;
        const char* Expected; // part of the message
    } cases[] = {
        {7, CGridSection::kRect, {{"A", "0"}, {"B", "0.1"}}, "должно быть больше нуля"},
        {7, CGridSection::kTube, {{"R", "0.1"}, {"S", "0.3"}}, "не может быть больше 2R"},
        {7, CGridSection::kShell, {{"THICK", "abc"}}, "Неверное число"},
        {7, CGridSection::kAsec, {{"F", "1"}, {"JX", "-2"}}, "не может быть отрицательным"},
        {6, kEditMaterialIso, {{"E", "2e5"}, {"NU", "0.5"}}, "меньше 0.5"},
        {6, kEditMaterialIso, {{"E", "0"}, {"NU", "0.3"}}, "больше нуля"},
        {6, kEditMaterialOrtho, {{"E1", "1e5"}, {"E2", "1e5"}, {"E3", ""}}, "Неверное число"},
    };
    for (const Case& c : cases) {
        TFEMaterialEditRecord material;
        TFESectionEditRecord section;
        material.Class = c.KindOrClass;
        section.Kind = c.KindOrClass;
        section.Data[CGridSection::THICK] = 0.004f;
        void* record = c.Code == 6 ? static_cast<void*>(&material) : static_cast<void*>(&section);
        // Word 0 of the record in use is kept for comparison after the cancel.
        const float before = c.Code == 6 ? material.Words[0] : section.Data[0];
        bool open = false;
        QString message;
        const int32_t answer =
            WithDialog(library, c.Code, record, c.Code == 6 ? "FEMaterialDialog" : "FESectionDialog", [&](QDialog* d) {
                for (const auto& [name, text] : c.Fields)
                    SetField(d, name, text);
                PressOk(d);
                // Both have to be read inside the step: as soon as it returns, WithDialog rejects
                // the dialog.
                open = d->isVisible();
                message = Message(d);
            });
        // The 0 comes from that reject; the refused OK by itself does not end the call.
        EXPECT_EQ(0, answer) << c.Expected;
        EXPECT_TRUE(open) << "the editor stays open on " << c.Expected;
        EXPECT_TRUE(message.contains(ToQString(c.Expected))) << message.toStdString();
        EXPECT_EQ(before, c.Code == 6 ? material.Words[0] : section.Data[0]) << "cancelled: nothing written";
    }
}

// Covers three material classes in turn, then records that must be turned down before any dialog
// opens.
TEST(ElementLibraryTest, MaterialEditorEditsTheWordsOfItsClass)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    // Class is left at its default, which the title below shows to be the isotropic one.
    TFEMaterialEditRecord iso;
    iso.Number = 4;
    // Set beforehand to a value no field types, so that a write to this word would show.
    iso.Words[CMaterialIso::ANGLE] = 3.0f;
    QString title;
    EXPECT_EQ(1, WithDialog(library, 6, &iso, "FEMaterialDialog", [&](QDialog* d) {
                  title = d->windowTitle();
                  SetField(d, "E", "210000");
                  SetField(d, "NU", "0.28");
                  SetField(d, "ALPHA", "1.2e-05");
                  SetField(d, "RHO", "7.85");
                  PressOk(d);
              }));
    EXPECT_EQ(ToQString("Изотропный материал №4"), title);
    EXPECT_FLOAT_EQ(210000.0f, iso.Words[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(0.28f, iso.Words[CMaterialIso::NU]);
    EXPECT_FLOAT_EQ(1.2e-5f, iso.Words[CMaterialIso::ALPHA]);
    EXPECT_FLOAT_EQ(7.85f, iso.Words[CMaterialIso::RHO]);
    EXPECT_EQ(3.0f, iso.Words[CMaterialIso::ANGLE]) << "a word the editor does not show stays";

    // The orthotropic editor shows the named words; the fluid none.
    TFEMaterialEditRecord ortho;
    ortho.Class = kEditMaterialOrtho;
    int edits = 0;
    EXPECT_EQ(1, WithDialog(library, 6, &ortho, "FEMaterialDialog", [&](QDialog* d) {
                  // Counts every line edit below the dialog, nested ones included, so any further
                  // edit in this dialog changes the number.
                  edits = static_cast<int>(d->findChildren<QLineEdit*>().size());
                  for (const char* name : {"E1", "E2", "E3"})
                      SetField(d, name, "1000");
                  // 0.7 is accepted here, though the isotropic editor already refuses 0.5: the
                  // limit on NU is not applied to this class.
                  SetField(d, "NU3", "0.7");
                  PressOk(d);
              }));
    EXPECT_EQ(15, edits) << "E1 to CK";
    EXPECT_FLOAT_EQ(1000.0f, ortho.Words[CMaterialOrtho::E3]);
    EXPECT_FLOAT_EQ(0.7f, ortho.Words[CMaterialOrtho::NU3]);
    TFEMaterialEditRecord fluid;
    fluid.Class = kEditMaterialFluid;
    EXPECT_EQ(1, WithDialog(library, 6, &fluid, "FEMaterialDialog", [&](QDialog* d) {
                  // Overwrites the 15 left by the orthotropic editor. If this step did not run,
                  // that 15 would remain and fail the check for 0.
                  edits = static_cast<int>(d->findChildren<QLineEdit*>().size());
                  PressOk(d);
              }));
    EXPECT_EQ(0, edits);

    // A record of another layout or an unknown kind is not touched.
    TFESectionEditRecord unknown;
    unknown.Kind = 4;
    // Called directly, with no timer waiting to close a dialog: the library has to answer 0
    // without opening one, or the test would hang here.
    EXPECT_EQ(0, library.Slot.Execute(7, &unknown, 0, 0));
    TFEMaterialEditRecord small;
    small.Size = 8;
    EXPECT_EQ(0, library.Slot.Execute(6, &small, 0, 0));
    // The proper size is put back so that the next refusal can only come from the unknown class.
    small.Size = sizeof small;
    small.Class = 3;
    EXPECT_EQ(0, library.Slot.Execute(6, &small, 0, 0));
}

// No dialog is driven here: the script file supplies the values and the answer, and the same
// limits have to hold.
TEST(ElementLibraryTest, ScriptedEditorsCheckTheValuesAsTheDialogDoes)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    // Word is the one word looked at after the call. In the refused cases it is a word the script
    // set validly, yet it is expected at its initial 0: with E=2e5 and NU=0.7, E stays 0, so a
    // script is taken whole or not at all. A name the editor does not have, such as Q for a
    // material or A for a shell, refuses the script as well.
    struct Case {
        int32_t Code;
        std::int32_t KindOrClass;
        const char* Script;
        int32_t Answer;
        int Word;
        float Value; // the word afterwards
    } cases[] = {
        {6, kEditMaterialIso, "accept\nE=2e5\nNU=0.3\n", 1, CMaterialIso::NU, 0.3f},
        {6, kEditMaterialIso, "accept\nE=2e5\nNU=0.7\n", 0, CMaterialIso::E, 0.0f},
        {6, kEditMaterialIso, "accept\nE=2e5\nQ=1\n", 0, CMaterialIso::E, 0.0f},
        {6, kEditMaterialIso, "cancel\nE=2e5\n", 0, CMaterialIso::E, 0.0f},
        {7, CGridSection::kRect, "accept\nA=0.3\n", 0, CGridSection::A, 0.0f}, // B stays 0
        {7, CGridSection::kRect, "accept\nA=0.3\nB=0.2\nANGLE=-30\n", 1, CGridSection::ANGLE, -30.0f},
        {7, CGridSection::kShell, "accept\nTHICK=0.012\n", 1, CGridSection::THICK, 0.012f},
        {7, CGridSection::kShell, "accept\nTHICK=0.012\nA=1\n", 0, CGridSection::THICK, 0.0f},
    };
    for (const Case& c : cases) {
        // Made anew for each case and destroyed at the end of the pass, so no script carries over
        // into the next.
        TScript script(c.Script);
        TFEMaterialEditRecord material;
        TFESectionEditRecord section;
        material.Class = c.KindOrClass;
        section.Kind = c.KindOrClass;
        void* record = c.Code == 6 ? static_cast<void*>(&material) : static_cast<void*>(&section);
        EXPECT_EQ(c.Answer, library.Slot.Execute(c.Code, record, 0, 0)) << c.Script;
        EXPECT_FLOAT_EQ(c.Value, c.Code == 6 ? material.Words[c.Word] : section.Data[c.Word]) << c.Script;
    }
}

namespace {
// Makes the main form fixture usable as a local object. GoogleTest does not allow TEST and TEST_F
// with different fixture classes in one suite, and these tests belong to the ElementLibraryTest
// suite. The empty TestBody makes the class concrete, and the using lines make the inherited
// members callable; SetUp and TearDown then have to be called by hand.
class TMainFormRun : public MainFormTest {
public:
    void TestBody() override {}
    using MainFormTest::SetUp;
    using MainFormTest::StartProject;
    using MainFormTest::TearDown;
};
} // namespace

// In the started program: the FE window's material and section lists open
// the library's editors with "Редактир.", and the accepted values land in
// the active model's objects.
TEST(ElementLibraryTest, EditInTheFeListOpensTheLibrarysEditorsInTheProgram)
{
    TMainFormRun main;
    main.SetUp();
    // Loaded into the program's shared slot instead of a TLoadedLibrary, because the commands
    // under test reach the library through that slot. It therefore has to be unloaded explicitly
    // at the end.
    ASSERT_TRUE(LoadElementLibrary(ElementLibraryPrimary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    TProjectDoc& project = main.StartProject({});
    TGridDoc& fe = project.GridPart();
    CGridModel* model = fe.AddModel();
    fe.SetActiveModel(model);
    // SetAt takes a zero-based index while GetMaterial and GetSection take a number from one:
    // index 1 here is material 2 below, and index 0 in the next line is section 1.
    model->materials.SetAt(1, CreateMaterialByCode(1));
    model->sections.SetAt(0, new CGridSection(CGridSection::kTube));
    // Cleared after the preparation, so that a set flag later can only come from the edit.
    fe.SetModified(false);

    // The list dialog asks for the edit; the editor, once up, is filled and
    // accepted; then the list closes with OK.
    const auto run = [&](const char* editor, std::vector<std::pair<const char*, const char*>> fields,
                         std::function<void()> open) {
        // Progress through two nested modal dialogs: 0 waits for the list, 1 has pressed its edit
        // button, 2 has accepted the editor, 3 has closed the list. Each action is tied to one
        // stage, so repeated ticks do not repeat it.
        int stage = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* list = dynamic_cast<TGridListDlg*>(modal)) {
                if (stage == 0) {
                    // Advanced before acting, because the actions may run event loops in which the
                    // timer ticks again.
                    stage = 1;
                    list->ListBox1->setCurrentRow(0);
                    // Queued instead of clicked here: the handler has to return before the
                    // editor's modal loop starts, so that the timer is free to fire inside that
                    // loop and find the editor.
                    QTimer::singleShot(0, list->EditBtn, &QPushButton::click);
                } else if (stage == 2) {
                    stage = 3;
                    // Reached when the list is the active modal widget again, that is, after the
                    // editor has closed.
                    list->OkBtn->click();
                }
            } else if (QDialog* dialog = ModalDialog(editor); dialog != nullptr && stage == 1) {
                stage = 2;
                for (const auto& [name, text] : fields)
                    SetField(dialog, name, text);
                PressOk(dialog);
            }
        });
        timer.start(20);
        // Blocks until the list dialog closes; everything above happens during this call.
        open();
        // Any dialog that did not appear, or appeared out of turn, leaves a smaller stage.
        EXPECT_EQ(3, stage) << editor;
    };
    run("FEMaterialDialog", {{"E", "195000"}, {"NU", "0.3"}}, [&] { fe.ShowMaterialList(); });
    const auto* iso = dynamic_cast<CMaterialIso*>(model->GetMaterial(2));
    ASSERT_NE(nullptr, iso);
    EXPECT_FLOAT_EQ(195000.0f, iso->properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(0.3f, iso->properties[CMaterialIso::NU]);
    EXPECT_TRUE(fe.IsModified());
    // The edited material has also become the model's current one.
    EXPECT_EQ(iso, model->GetCurrentMaterial());

    // Reset once more, so that the section edit has to set the flag on its own.
    fe.SetModified(false);
    run("FESectionDialog", {{"R", "0.05"}, {"S", "0.004"}}, [&] { fe.ShowSectionList(); });
    EXPECT_FLOAT_EQ(0.05f, model->GetSection(1)->data[CGridSection::R]);
    EXPECT_FLOAT_EQ(0.004f, model->GetSection(1)->data[CGridSection::S]);
    EXPECT_TRUE(fe.IsModified());

    UnloadElementLibrary(ElementLibraryPrimary);
    main.TearDown();
}

// In the started program: the FE window's parameter command opens the
// library's analysis dialog; the chosen kind and the heat-conduction
// pre-run land in the document, and Cancel leaves it as it was.
TEST(ElementLibraryTest, TheAnalysisDialogSetsTheKindInTheProgram)
{
    TMainFormRun main;
    main.SetUp();
    ASSERT_TRUE(LoadElementLibrary(ElementLibraryPrimary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    TProjectDoc& project = main.StartProject({});
    TGridDoc& fe = project.GridPart();
    fe.SetActiveModel(fe.AddModel());
    fe.SetModified(false);
    // Cancel goes first, while the document still holds 0 in both options. After an accepted pass
    // it would hold 4 and 1, and the zeros expected for Cancel would not fit.
    for (const bool ok : {false, true}) {
        bool shown = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QDialog* dialog = ModalDialog("AnalysisDialog");
            if (dialog == nullptr || shown)
                return;
            // Set before the fields are touched, so a later tick does not fill the dialog twice;
            // it also proves below that the dialog came up at all.
            shown = true;
            auto* kind = dialog->findChild<QComboBox*>(QStringLiteral("Kind"));
            auto* preRun = dialog->findChild<QCheckBox*>(QStringLiteral("ThermalPreRun"));
            ASSERT_NE(nullptr, kind);
            ASSERT_NE(nullptr, preRun);
            // Selected by the item's stored value, not by its position, so the order of the list
            // does not matter. The same 4 is expected in CalcOptions.kind.
            kind->setCurrentIndex(kind->findData(4));
            // Both controls are changed before either button is pressed, so that Cancel has real
            // changes to discard.
            preRun->setChecked(true);
            if (ok)
                PressOk(dialog);
            else
                dialog->reject();
        });
        timer.start(20);
        // Runs the dialog modally, with the timer working inside it; the result tells OK from
        // Cancel.
        EXPECT_EQ(ok, fe.EditCalcParameters());
        EXPECT_TRUE(shown);
        EXPECT_EQ(ok ? 4 : 0, fe.CalcOptions.kind);
        EXPECT_EQ(ok ? 1 : 0, fe.CalcOptions.WithThermal);
        EXPECT_EQ(ok, fe.IsModified());
    }
    UnloadElementLibrary(ElementLibraryPrimary);
    main.TearDown();
}

namespace {
// Runs the step on the generation window once it is up, then the command.
bool GenerateThroughWindow(std::function<void()> command, std::function<void(QDialog*)> step)
{
    bool shown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QDialog* dialog = ModalDialog("GenerationDialog");
        if (dialog == nullptr || shown)
            return;
        shown = true;
        step(dialog);
        // A window the step left open is cancelled, or the command would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Repeats until the window is found, so the command may do some work before opening it.
    timer.start(20);
    command();
    return shown;
}

// Empty both when the label is missing and when it shows nothing.
QString Totals(QDialog* dialog)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("Totals"));
    return label != nullptr ? label->text() : QString();
}
} // namespace

// In the started program: «Плита...», «Стержень...» and «Изокирпич...» open
// the library's generation window; the sizes, counts and element kind typed
// there reach the former, and the model is the grid or line they describe.
TEST(ElementLibraryTest, TheGenerationWindowsFieldsBuildTheModelTheyDescribe)
{
    TMainFormRun main;
    main.SetUp();
    ASSERT_TRUE(LoadElementLibrary(ElementLibraryPrimary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    TProjectDoc& project = main.StartProject({});
    TGridDoc& fe = project.GridPart();

    QString title, totals;
    // A plate of 2 by 1.5 cut into 4 by 3 cells, with one size typed with a decimal comma.
    ASSERT_TRUE(GenerateThroughWindow([&] { fe.GeneratePlate(); }, [&](QDialog* d) {
        title = d->windowTitle();
        for (const char* name : {"LX", "LY", "T", "NX", "NY"})
            EXPECT_NE(nullptr, d->findChild<QLineEdit*>(QString::fromLatin1(name))) << name;
        EXPECT_EQ(nullptr, d->findChild<QLineEdit*>(QStringLiteral("LZ")));
        SetField(d, "LX", "2");
        SetField(d, "LY", "1,5");
        SetField(d, "T", "0.02");
        SetField(d, "NX", "4");
        SetField(d, "NY", "3");
        // Taken before OK, so the totals have to follow the typed counts: (4 + 1) * (3 + 1) = 20
        // nodes and 4 * 3 = 12 elements.
        totals = Totals(d);
        PressOk(d);
    }));
    EXPECT_EQ(ToQString("Плита"), title);
    EXPECT_EQ(ToQString("узлов 20, элементов 12"), totals);
    {
        const CGridModel* plate = fe.GetActiveModel();
        ASSERT_NE(nullptr, plate);
        ASSERT_EQ(20, plate->nodes.GetCount());
        ASSERT_EQ(12, plate->elements.GetCount());
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 3; ++j) {
                // Numbers run along Y first, four nodes to a column. Both steps are 0.5 (2 / 4 and
                // 1.5 / 3), so i = 1, j = 2 is node 7 at x = 0.5, y = 1.
                const CGridNode* node = plate->GetNode(i * 4 + j + 1);
                EXPECT_FLOAT_EQ(0.5f * i, node->coords.x) << i << "," << j;
                EXPECT_FLOAT_EQ(0.5f * j, node->coords.y) << i << "," << j;
                EXPECT_EQ(0.0f, node->coords.z);
            }
        for (int e = 1; e <= 12; ++e)
            EXPECT_EQ(4u, plate->GetElement(e)->nodeNumbers.size()) << e;
        ASSERT_NE(nullptr, plate->GetSection(1));
        EXPECT_FLOAT_EQ(0.02f, plate->GetSection(1)->GetThickness());
    }

    // The triangles of the second kind: two to a cell.
    ASSERT_TRUE(GenerateThroughWindow([&] { fe.GeneratePlate(); }, [&](QDialog* d) {
        // Sizes are left as the window offers them; only the counts matter here: 3 * 3 = 9 nodes,
        // and 2 * 2 cells of two triangles make 8 elements.
        SetField(d, "NX", "2");
        SetField(d, "NY", "2");
        auto* kind = d->findChild<QComboBox*>(QStringLiteral("Variant"));
        ASSERT_NE(nullptr, kind);
        // Checked first so that index 1 below is known to exist.
        ASSERT_EQ(2, kind->count());
        kind->setCurrentIndex(1);
        totals = Totals(d);
        PressOk(d);
    }));
    EXPECT_EQ(ToQString("узлов 9, элементов 8"), totals);
    // The active model is asked for again, since the command has just built another one.
    EXPECT_EQ(8, fe.GetActiveModel()->elements.GetCount());
    EXPECT_EQ(3u, fe.GetActiveModel()->GetElement(1)->nodeNumbers.size());

    ASSERT_TRUE(GenerateThroughWindow([&] { fe.GenerateBeam(); }, [&](QDialog* d) {
        title = d->windowTitle();
        EXPECT_EQ(nullptr, d->findChild<QComboBox*>(QStringLiteral("Variant"))) << "beams are of one kind";
        SetField(d, "L", "3");
        SetField(d, "B", "0.1");
        SetField(d, "H", "0.2");
        SetField(d, "N", "6");
        totals = Totals(d);
        PressOk(d);
    }));
    EXPECT_EQ(ToQString("Стержень"), title);
    EXPECT_EQ(ToQString("узлов 7, элементов 6"), totals);
    {
        const CGridModel* line = fe.GetActiveModel();
        ASSERT_EQ(7, line->nodes.GetCount());
        ASSERT_EQ(6, line->elements.GetCount());
        for (int i = 0; i <= 6; ++i) {
            // Six elements over a length of 3 put the seven nodes 0.5 apart along X.
            EXPECT_NEAR(0.5 * i, line->GetNode(i + 1)->coords.x, 1e-6) << i;
            EXPECT_EQ(0.0f, line->GetNode(i + 1)->coords.y);
        }
        const CGridSection* section = line->GetElement(1)->GetSection();
        ASSERT_NE(nullptr, section);
        // The typed B and H become section properties: F = 0.1 * 0.2 = 0.02 and JX = B * H^3 / 12
        // = 0.1 * 0.008 / 12, about 6.67e-5.
        EXPECT_FLOAT_EQ(0.1f * 0.2f, section->data[CGridSection::F]);
        EXPECT_FLOAT_EQ(0.1f * 0.2f * 0.2f * 0.2f / 12.0f, section->data[CGridSection::JX]);
    }

    ASSERT_TRUE(GenerateThroughWindow([&] { fe.GenerateIsoBox(); }, [&](QDialog* d) {
        title = d->windowTitle();
        SetField(d, "LX", "1");
        SetField(d, "LY", "2");
        SetField(d, "LZ", "3");
        SetField(d, "NX", "1");
        SetField(d, "NY", "2");
        SetField(d, "NZ", "3");
        // The third kind of element, the tetrahedra: 1 * 2 * 3 = 6 cells with six each give the 36
        // elements, and 2 * 3 * 4 = 24 the nodes.
        d->findChild<QComboBox*>(QStringLiteral("Variant"))->setCurrentIndex(2);
        totals = Totals(d);
        PressOk(d);
    }));
    EXPECT_EQ(ToQString("Изокирпич"), title);
    EXPECT_EQ(ToQString("узлов 24, элементов 36"), totals);
    {
        const CGridModel* box = fe.GetActiveModel();
        ASSERT_EQ(24, box->nodes.GetCount());
        ASSERT_EQ(36, box->elements.GetCount()) << "six tetrahedra a cell";
        // The highest node number is the corner opposite the origin, so its coordinates are the
        // three typed sizes.
        EXPECT_FLOAT_EQ(1.0f, box->GetNode(24)->coords.x);
        EXPECT_FLOAT_EQ(2.0f, box->GetNode(24)->coords.y);
        EXPECT_FLOAT_EQ(3.0f, box->GetNode(24)->coords.z);
    }

    UnloadElementLibrary(ElementLibraryPrimary);
    main.TearDown();
}

// Values the formers cannot take keep the window open with a message naming
// the field; Cancel then leaves the model as it was.
TEST(ElementLibraryTest, TheGenerationWindowRefusesWhatCannotBeBuilt)
{
    TMainFormRun main;
    main.SetUp();
    ASSERT_TRUE(LoadElementLibrary(ElementLibraryPrimary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    TProjectDoc& project = main.StartProject({});
    TGridDoc& fe = project.GridPart();
    // A model made beforehand gives the refusals something to leave alone; its address and the
    // model count are compared after every case.
    CGridModel* before = fe.AddModel();
    fe.SetActiveModel(before);
    // beam selects the command; the fields not listed keep what the window offers. 2000 by 2000 is
    // within the limit for each count but not as the product 4000000, while 2000000000 is refused
    // by the limit on a single count, with X named first.
    const struct {
        bool beam;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* expected;
    } cases[] = {
        {false, {{"NX", "0"}}, "Значение \"Число элементов по X\" должно быть целым от 1 до 1000000"},
        {false, {{"NY", "2.5"}}, "Неверное целое число: \"Число элементов по Y\""},
        {false, {{"T", "-0.01"}}, "Значение \"Толщина\" должно быть больше нуля"},
        {false, {{"LX", "abc"}}, "Неверное число: \"Размер по X\""},
        {false, {{"NX", "2000"}, {"NY", "2000"}}, "Слишком много элементов: 4000000 (не более 1000000)"},
        {false, {{"NX", "2000000000"}, {"NY", "2000000000"}},
         "Значение \"Число элементов по X\" должно быть целым от 1 до 1000000"},
        {true, {{"L", "0"}}, "Значение \"Длина\" должно быть больше нуля"},
        {true, {{"N", ""}}, "Неверное целое число: \"Число элементов\""},
    };
    for (const auto& c : cases) {
        bool open = false;
        QString message, totals;
        ASSERT_TRUE(GenerateThroughWindow([&] { c.beam ? fe.GenerateBeam() : fe.GeneratePlate(); }, [&](QDialog* d) {
            for (const auto& [name, text] : c.fields)
                SetField(d, name, text);
            totals = Totals(d);
            PressOk(d);
            // Read before GenerateThroughWindow cancels the window that stayed open.
            open = d->isVisible();
            message = Message(d);
        }));
        EXPECT_TRUE(open) << c.expected;
        EXPECT_EQ(ToQString(c.expected), message);
        // No count is shown for a count that is none; the too large one is.
        if (std::string(c.expected).find("Слишком") == 0) {
            // 2001 * 2001 = 4004001 nodes: both counts are valid by themselves, so the totals are
            // shown although the model is refused.
            EXPECT_EQ(ToQString("узлов 4004001, элементов 4000000"), totals);
        } else if (std::string(c.expected).find("Число элементов") != std::string::npos) {
            // Reached for the messages about a count out of range or not an integer. The cases
            // with a wrong size or thickness take neither branch, and their totals are not
            // checked.
            EXPECT_TRUE(totals.isEmpty()) << totals.toStdString();
        }
        EXPECT_EQ(before, fe.GetActiveModel()) << c.expected;
        // Still the one model added above, after this refusal and those of the earlier cases.
        EXPECT_EQ(1, fe.GetModelCount());
    }
    UnloadElementLibrary(ElementLibraryPrimary);
    main.TearDown();
}
