// The FE window's dialogs as the stand-in element library shows them: each
// lies with its frame on a 1280x800 screen with OK and Cancel in sight,
// speaks captions rather than field names, offers codes by name and gives
// back the stored codes; and the view commands that used to show nothing
// open their windows and change the view.
// Named with the library tests: they load and unload a stand-in library,
// which the leak check cannot follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CalcOptions.h"
#include "ColorBands.h"
#include "ElementLibrary.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridEditRecords.h"
#include "GridListDlg.h"
#include "GridModel.h"
#include "GridView.h"
#include "LibraryBlocks.h"
#include "MainFormFixture.h"
#include "MashtabDlg.h"
#include "OffscreenViewHost.h"
#include "OrvLayout.h"
#include "OrvTroinik.h"
#include "Podval.h"
#include "ProjectDoc.h"
#include "QtText.h"
#include "Show.h"
#include "StrengthReportSettings.h"
#include "Toolbar98.h"
#include "ViewDialogs.h"

namespace {

// What a window manager's frame and title bar add around a window, at most.
constexpr int kFrameWidth = 16;
// With these margins a dialog's client area may be at most 1264 x 752 (1280 - 16 by 800 - 48),
// whatever margins the platform running the test reports.
constexpr int kFrameHeight = 48;

// Loads the element library into a slot of its own and points ElementLibraryPrimary.Execute at it
// while the object lives, so code under test that goes through the primary slot reaches the same
// library as Execute below. The constructor carries on when loading fails, so a test has to assert
// Loaded before it opens a dialog.
class TLoadedLibrary {
public:
    TLoadedLibrary()
    {
        Loaded = LoadElementLibrary(Slot, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER);
        Saved = ElementLibraryPrimary.Execute;
        ElementLibraryPrimary.Execute = Slot.Execute;
    }
    ~TLoadedLibrary()
    {
        // The earlier pointer goes back before the unload; the other way round, the primary slot
        // would hold an address inside a library that is already gone.
        ElementLibraryPrimary.Execute = Saved;
        UnloadElementLibrary(Slot);
    }
    // Calls the slot directly, with zero for the last two arguments. The tests below expect 1
    // after OK and 0 after a cancelled dialog.
    int32_t Execute(int32_t code, void* record) { return Slot.Execute(code, record, 0, 0); }
    TElementLibrarySlot Slot;
    TElementExecute Saved = nullptr;
    bool Loaded = false;
};

// Runs the call while answer handles the first modal dialog it opens (then
// cancelled unless the answer closed it); false when none opened.
bool WithDialog(const std::function<void()>& call, const std::function<void(QDialog&)>& answer)
{
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    // A modal dialog keeps call() from returning while it runs its own event loop, so the answer
    // has to come from inside that loop. The timer polls every 10 ms until a modal QDialog is up.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || seen)
            return;
        seen = true;
        // The timer stops before the answer runs, so an answer that lets events through is not
        // entered again. It also means that a second modal dialog opened by the same call gets no
        // answer and would hold the test up: call should open just one.
        timer.stop();
        answer(*dialog);
        // A failed ASSERT inside the answer only leaves the lambda, with the dialog still open.
        // Rejecting it here lets call() return, so the failure is reported instead of the test
        // hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer.start();
    call();
    timer.stop();
    return seen;
}

// Returns void because the ASSERT_ macros need it. A failed ASSERT therefore ends this check but
// not the caller's.
void ExpectOnScreen(QDialog& dialog, const std::string& what)
{
    const QRect frame = dialog.frameGeometry();
    EXPECT_LE(dialog.width() + kFrameWidth, 1280) << what;
    EXPECT_LE(dialog.height() + kFrameHeight, 800) << what;
    // This second check is about position: the frame must lie inside the usable area of the screen
    // the dialog is really on, so a small dialog placed partly outside still fails.
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame)) << what << ": " << frame.x() << "," << frame.y() << " " << frame.width()
                                        << "x" << frame.height();
    // Nothing is cut off sideways: the body is as wide as its fields want.
    if (auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("DialogScroll"))) {
        // A scroll bar whose maximum is 0 has nowhere to go, so the contents are no wider than the
        // viewport. Scrolling up and down is allowed, and a dialog without a DialogScroll area
        // skips the check.
        EXPECT_EQ(0, scroll->horizontalScrollBar()->maximum()) << what;
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(nullptr, buttons) << what;
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QPushButton* button = buttons->button(which);
        ASSERT_NE(nullptr, button) << what;
        EXPECT_TRUE(button->isVisible()) << what;
        // The button's own coordinates start inside the button box, so its corner is mapped into
        // the dialog before the two rectangles are compared. Visibility alone would not show that
        // a button is clipped by the window's edge.
        const QRect shown(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog.rect().contains(shown)) << what << ": a button lies outside the window";
    }
}

// Texts of letters and digits alone are field names: every caption the
// dialogs show is Russian.
std::vector<std::string> FieldNamesShown(QDialog& dialog)
{
    std::vector<std::string> names;
    auto check = [&](const QString& text) {
        if (text.isEmpty())
            return;
        // One character outside ASCII, or one that is neither letter nor digit, clears the whole
        // text. "NodeMapping" is reported, while a Cyrillic caption or one with a space is not. A
        // label holding only digits or a single Latin letter counts as a field name too.
        for (const QChar c : text)
            if (c.unicode() > 127 || !c.isLetterOrNumber())
                return;
        names.push_back(text.toStdString());
    };
    // Only labels and check boxes are searched; combo box entries, buttons and the window title
    // are left to the tests that compare them by text.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        check(label->text());
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        check(box->text());
    return names;
}

// Finds a field by its object name and asks the form layout that holds it for the label beside it.
// A missing widget, a parent without a form layout or a field without a QLabel all give an empty
// string, so a comparison with the expected caption fails without a crash.
QString CaptionOf(QDialog& dialog, const char* field)
{
    auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(field));
    if (widget == nullptr || widget->parentWidget() == nullptr)
        return QString();
    auto* form = qobject_cast<QFormLayout*>(widget->parentWidget()->layout());
    auto* label = form != nullptr ? qobject_cast<QLabel*>(form->labelForField(widget)) : nullptr;
    return label != nullptr ? label->text() : QString();
}

// Selects an entry by its visible caption, so a test does not depend on the order of the list. A
// missing box or caption fails the test but returns only from this function; the answer that
// called it goes on.
void Choose(QDialog& dialog, const char* field, const char* caption)
{
    auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(field));
    ASSERT_NE(nullptr, box) << field;
    // findText answers -1 when no entry matches, hence the check for 0 or more before the index is
    // used.
    const int index = box->findText(ToQString(caption));
    ASSERT_GE(index, 0) << field << ": " << caption;
    box->setCurrentIndex(index);
}

QString Current(QDialog& dialog, const char* field)
{
    auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(field));
    // The placeholder keeps a missing combo box apart from one that is there with an empty text.
    return box != nullptr ? box->currentText() : QStringLiteral("<none>");
}

// Clicks the real button, so whatever the dialog does on OK runs before it closes. The dialog
// needs a QDialogButtonBox with an OK button; the scale dialog is answered through TypeScale
// instead.
void PressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// A grid document with a fitting model attached through both FittingFile and FittingPort, its path
// stem inside a temporary folder made for this object alone.
struct TFittingDocument {
    TFittingDocument()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-fedlg-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer of
        // unchanged length; afterwards the same string holds the folder's real name.
        EXPECT_NE(nullptr, ::mkdtemp(pattern.data()));
        Folder = pattern;
        doc.PathStem = Folder + "/part";
        doc.Shell = &shell;
        doc.FittingFile = &file;
        doc.FittingPort = &file;
    }
    ~TFittingDocument()
    {
        // The fitting file was built on doc, so it lets go first, while the document still has its
        // contents. The folder is removed last, after both are done.
        file.Release();
        doc.DeleteContents();
        std::filesystem::remove_all(Folder);
    }
    std::string Folder;
    // The order of declaration matters: file is constructed from doc and so must follow it, and on
    // destruction it goes before doc.
    TGridDoc doc;
    RecordingShell shell;
    TFittingModelFile file{doc};
};

} // namespace

TEST(ElementLibraryTest, EveryFittingParameterDialogFitsTheScreenAndSpeaksCaptions)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    struct TKind {
        int Kind;
        std::int32_t JointType;
        const char* What;
    };
    // Kind 5 appears twice because the joint type chooses between two cases there: 0 is the joint
    // and 1 the weld. The other kinds are tried with type 0.
    const TKind kinds[] = {{1, 0, "tee"},          {2, 0, "elbow"}, {3, 0, "reducer"},
                           {4, 0, "expansion joint"}, {5, 0, "joint"}, {5, 1, "weld"}, {6, 0, "pipe"}};
    for (const TKind& kind : kinds) {
        // Each kind gets a new document, so no parameters of the previous kind can reach its
        // dialog.
        TFittingDocument fitting;
        std::vector<std::string> names;
        QString title;
        // The answer only looks and presses nothing, so WithDialog cancels each dialog afterwards.
        // Title and names are copied out because the dialog may be gone once the call returns.
        const bool shown = WithDialog([&] { fitting.file.ChangeFittingKind(kind.Kind, kind.JointType); },
                                      [&](QDialog& dialog) {
                                          title = dialog.windowTitle();
                                          ExpectOnScreen(dialog, kind.What);
                                          names = FieldNamesShown(dialog);
                                      });
        ASSERT_TRUE(shown) << kind.What;
        EXPECT_EQ(ToQString("Параметры элемента"), title) << kind.What;
        EXPECT_TRUE(names.empty()) << kind.What << ": " << (names.empty() ? "" : names.front());
    }
}

TEST(ElementLibraryTest, TheElbowDialogNamesItsShapeFieldsAndOffersItsShapeByName)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    TFittingDocument fitting;
    // Pairs a widget's object name, which the test uses to find it, with the caption a user must
    // see beside it.
    struct TCase {
        const char* Field;
        const char* Caption;
    };
    const TCase cases[] = {
        {"ElbowParam8", "Длина прямых участков за концами отвода, м"},
        {"ShapeCount", "Число секторов секторного отвода"},
        {"ShapeParamA", "Длина средних секторов по внутренней образующей, м"},
        {"ShapeParamB", "Длина концевых секторов по внутренней образующей, м"},
        {"FaceParam1", "Коэффициент теплоотдачи наружной поверхности"},
        {"FaceParam2", "Температура окружающей среды, °C"},
        {"ElbowVector", "Направление силы тяжести (X, Y, Z)"},
    };
    const bool shown = WithDialog([&] { fitting.file.ChangeFittingKind(FittingElbow, 0); }, [&](QDialog& dialog) {
        for (const TCase& c : cases)
            EXPECT_EQ(ToQString(c.Caption), CaptionOf(dialog, c.Field)) << c.Field;
        // A new elbow is bent (shape 0); the shape is offered by name.
        EXPECT_EQ(ToQString("Гнутый (крутоизогнутый) отвод"), Current(dialog, "ElbowShape"));
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("ElbowShape"));
        ASSERT_NE(nullptr, box);
        // The entry's data carries the stored code, here 1 for the sector elbow. If the caption
        // were missing, findText would give -1, the data would be empty and toInt would give 0, so
        // the comparison would fail as well.
        EXPECT_EQ(1, box->itemData(box->findText(ToQString("Секторный отвод"))).toInt());
    });
    EXPECT_TRUE(shown);
}

TEST(ElementLibraryTest, EveryViewAndAnalysisDialogFitsTheScreen)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    TResultDisplayRecord displacements, stresses, fittingStresses;
    // The next test shows what this word selects under code 29: with 16 the Mises stress is on
    // offer, while 4, 8 and 14 bring up strains instead.
    fittingStresses.Word = 16;
    TCalcOptionsExchange options;
    TDynOptionsExchange dynamics;
    TSeismOptionsExchange seismic;
    TFragmentRecord fragments;
    // The sum is 27, so the bits 1, 2, 8 and 16 are set and 4 is left clear.
    fragments.Parts = 3 + 8 + 16;
    TImageOptionsRecord image;
    TNumberingRecord numbering;
    TClipVolumeRecord clip;
    TStrengthReportRecord report;
    TColorBands bands;
    TFEMaterialEditRecord material;
    material.Class = kEditMaterialOrtho;
    TFESectionEditRecord section;
    // The unit loads of a tee: capacity word, kind, ten weights, two bytes.
    std::uint8_t factors[4 + 46] = {};
    // The capacity counts what follows it and not itself: 4 bytes of kind, ten weights of 4 bytes
    // and two single bytes give 4 + 40 + 2 = 46. The array is therefore 50 bytes long.
    const std::uint32_t capacity = 46;
    const std::int32_t tee = 1;
    // The values are copied byte by byte because the record is a plain byte array: capacity at
    // offset 0, kind at offset 4. The rest stays zero.
    std::memcpy(factors, &capacity, sizeof capacity);
    std::memcpy(factors + 4, &tee, sizeof tee);
    // The record travels as void*, so the compiler cannot check that it fits the code beside it. A
    // new row must pair a code with the record type the library expects for it.
    struct TDialogCase {
        int32_t Code;
        void* Record;
        const char* What;
    };
    const TDialogCase cases[] = {
        {27, &displacements, "displacements"}, {28, &stresses, "stresses"},
        {29, &fittingStresses, "fitting stresses"}, {11, &options, "calculation options"},
        {41, &dynamics, "dynamic options"},    {42, &seismic, "seismic options"},
        {23, &fragments, "fragments"},         {24, &image, "image options"},
        {25, &numbering, "numbering"},         {31, &clip, "clip volume"},
        {32, &report, "report settings"},      {4, &bands, "colour bands"},
        {6, &material, "orthotropic material"}, {7, &section, "section"},
        {19, factors, "unit loads of a tee"},
    };
    for (const TDialogCase& c : cases) {
        std::vector<std::string> names;
        // The answer does not press OK, so the dialog is cancelled and the library has to answer
        // 0.
        const bool shown = WithDialog([&] { EXPECT_EQ(0, library.Execute(c.Code, c.Record)) << c.What; },
                                      [&](QDialog& dialog) {
                                          ExpectOnScreen(dialog, c.What);
                                          names = FieldNamesShown(dialog);
                                      });
        EXPECT_TRUE(shown) << c.What;
        EXPECT_TRUE(names.empty()) << c.What << ": " << (names.empty() ? "" : names.front());
    }
    // The tee's load case, the longest of the load dialogs.
    TOrvTroinik fitting;
    // This dialog is opened by the fitting itself, which is handed the library's entry point as an
    // argument, so there is no code and record to put in the table above.
    const bool shown = WithDialog([&] { fitting.EditLoadCase(library.Slot.Execute); },
                                  [&](QDialog& dialog) { ExpectOnScreen(dialog, "tee load case"); });
    EXPECT_TRUE(shown);
}

TEST(ElementLibraryTest, ResultAndOptionChoicesByNameKeepTheStoredCodes)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    // Shown: the stored codes come up by their names.
    TResultDisplayRecord record;
    // The codes are set before the call, so the captions read in the dialog must come from the
    // record and not from a default.
    record.Kind = 73;
    record.AxesMode = 1;
    record.NodeMapping = 2;
    record.NodeAveraging = 0;
    WithDialog([&] { library.Execute(28, &record); }, [&](QDialog& dialog) {
        EXPECT_EQ(ToQString("Главное напряжение S1"), Current(dialog, "Kind"));
        EXPECT_EQ(ToQString("Глобальная система координат"), Current(dialog, "AxesMode"));
        EXPECT_EQ(ToQString("Значение в ближайшей точке интегрирования"), Current(dialog, "NodeMapping"));
        EXPECT_EQ(ToQString("Без осреднения"), Current(dialog, "NodeAveraging"));
    });
    // Chosen by name: the record gets the codes.
    struct TChoice {
        const char* Field;
        const char* Caption;
        // A pointer to member lets one row name both the widget and the record field it must
        // change; edited.*c.Value reads that field after the dialog closes.
        std::int32_t TResultDisplayRecord::*Value;
        std::int32_t Code;
    };
    // The codes are not positions in the list: a NodeMapping caption has to store 100 and a Kind
    // caption 77. A dialog that saved the index of the entry would fail these rows.
    const TChoice choices[] = {
        {"Kind", "Эквивалентное напряжение Мизеса", &TResultDisplayRecord::Kind, 77},
        {"AxesMode", "Система координат точки интегрирования", &TResultDisplayRecord::AxesMode, 2},
        {"AxesMode", "Локальная система координат элемента", &TResultDisplayRecord::AxesMode, 0},
        {"NodeMapping", "Аппроксимация по методу наименьших квадратов", &TResultDisplayRecord::NodeMapping, 3},
        {"NodeMapping", "Наименьшее по модулю в точках элемента", &TResultDisplayRecord::NodeMapping, 100},
        {"NodeAveraging", "Наибольшее по модулю по элементам узла", &TResultDisplayRecord::NodeAveraging, 2},
    };
    for (const TChoice& c : choices) {
        // A new record for each row keeps one choice from being mistaken for the result of an
        // earlier one.
        TResultDisplayRecord edited;
        edited.Word = 16;
        int32_t answer = 0;
        WithDialog([&] { answer = library.Execute(29, &edited); }, [&](QDialog& dialog) {
            Choose(dialog, c.Field, c.Caption);
            PressOk(dialog);
        });
        // The answer 1 says the dialog was accepted; only then is the record expected to hold the
        // new code.
        EXPECT_EQ(1, answer) << c.Caption;
        EXPECT_EQ(c.Code, edited.*c.Value) << c.Caption;
    }
    // The displacements offer displacement kinds only, the total one first
    // when another picture was shown.
    TResultDisplayRecord displacement;
    displacement.Kind = 3;
    WithDialog([&] { library.Execute(27, &displacement); }, [&](QDialog& dialog) {
        EXPECT_EQ(ToQString("Суммарные перемещения"), Current(dialog, "Kind"));
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("Kind"));
        ASSERT_NE(nullptr, box);
        // The count is exact, so an extra kind in the displacement list fails here even when it is
        // not the Mises stress looked for next.
        EXPECT_EQ(7, box->count());
        EXPECT_LT(box->findText(ToQString("Эквивалентное напряжение Мизеса")), 0);
    });
    // The strains a step analysis left: the command's word names the files.
    struct TStrains {
        // The word is a sum of bits. 4 brings the total strain, 8 the plastic strain, and 4 + 8 +
        // 2 = 14 offers both together with the elastic strain. The stress kind is absent for 4 and
        // for 14.
        std::int32_t Word;
        std::vector<const char*> Offered, Absent;
    };
    const TStrains strains[] = {
        {4, {"Полная деформация Мизеса"}, {"Пластическая деформация Мизеса", "Эквивалентное напряжение Мизеса"}},
        {8, {"Пластическая деформация Мизеса"}, {"Полная деформация Мизеса", "Упругая деформация Мизеса"}},
        {4 + 8 + 2,
         {"Полная деформация Мизеса", "Упругая деформация Мизеса", "Пластическая деформация Мизеса"},
         {"Эквивалентное напряжение Мизеса"}},
    };
    for (const TStrains& c : strains) {
        TResultDisplayRecord strain;
        strain.Word = c.Word;
        WithDialog([&] { library.Execute(29, &strain); }, [&](QDialog& dialog) {
            auto* box = dialog.findChild<QComboBox*>(QStringLiteral("Kind"));
            ASSERT_NE(nullptr, box);
            // Offered names must be found at an index of 0 or more, and absent ones must give the
            // -1 of findText. The word is printed with the name because the same caption occurs in
            // several rows.
            for (const char* name : c.Offered)
                EXPECT_GE(box->findText(ToQString(name)), 0) << c.Word << " " << name;
            for (const char* name : c.Absent)
                EXPECT_LT(box->findText(ToQString(name)), 0) << c.Word << " " << name;
        });
    }
    // The calculation options: the solver and the kind by name.
    TCalcOptionsExchange options;
    int32_t answer = 0;
    WithDialog([&] { answer = library.Execute(11, &options); }, [&](QDialog& dialog) {
        EXPECT_EQ(ToQString("Параметры расчёта"), dialog.windowTitle());
        Choose(dialog, "Solver", "Метод сопряжённых градиентов");
        Choose(dialog, "Kind", "Расчёт собственных частот и форм");
        Choose(dialog, "OutresMode", "Каждый N-й шаг");
        PressOk(dialog);
    });
    EXPECT_EQ(1, answer);
    // Three captions come back as three codes, 100, 4 and 2, which again shows that the stored
    // values belong to the names and not to the order of the list.
    EXPECT_EQ(100, options.calc.solver);
    EXPECT_EQ(4, options.calc.kind);
    EXPECT_EQ(2, options.calc.outresMode);
}

namespace {

// Gives each test a view on a grid of two hexahedra with the library loaded and the scale dialogs
// installed. Commands are run by name through Run, and tests then look at the view's public
// settings or at the number of shown elements.
class TFEViewCommands : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Library.Loaded);
        // The box measures 2 x 1 x 1 and is divided 2 x 1 x 1, so it holds two unit elements side
        // by side along X. The clip volume test relies on the boundary between them at the middle.
        ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        view.SetGridDocument(&doc);
        InstallMashtabDlg();
    }
    void TearDown() override
    {
        // The handlers live in an object shared by the whole test program and would outlast this
        // fixture, so they are taken out again for the tests that follow.
        GetViewDialogs().AskValue = nullptr;
        GetViewDialogs().AskValueFrom = nullptr;
        GetViewDialogs().AskAngle = nullptr;
    }
    // The command of that name, with the first dialog it opens answered.
    bool Run(const char* name, const std::function<void(QDialog&)>& answer)
    {
        for (const TGridCommand& c : GridCommandTable)
            if (c.Name != nullptr && std::string(c.Name) == name)
                return WithDialog([&] { (view.*c.Execute)(); }, answer);
        // A name missing from the table is a failure of its own, so a misspelt command is not
        // taken for one that shows no dialog.
        ADD_FAILURE() << name;
        return false;
    }
    // Counts over the parts in the view's show list. Entries may be null and then count as not
    // shown.
    int ShownElements()
    {
        int shown = 0;
        for (CShowSE* part : view.FShow.GetList())
            for (CShowFE* element : part->elements)
                shown += element != nullptr && element->IsShown() ? 1 : 0;
        return shown;
    }
    static void TypeScale(QDialog& dialog, const char* text)
    {
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("MBox"));
        ASSERT_NE(nullptr, box);
        // The text is typed into the editable combo box, so the scale need not be among its
        // entries. This dialog has a push button named OkBtn, which is why PressOk is not used.
        box->setEditText(QString::fromLatin1(text));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    }

    // Members are destroyed in reverse order, so the view goes first, then its host and the
    // document, and the library is unloaded only after all of them. The view also needs host to
    // exist when it is built.
    TLoadedLibrary Library;
    TGridDoc doc;
    TOffscreenViewHost host;
    TGridView view{&host};
};

} // namespace

TEST_F(TFEViewCommands, TheNumberingAndImageOptionsLandInTheViewSettings)
{
    EXPECT_TRUE(Run("GridNumberSetupAction", [](QDialog& dialog) {
        ExpectOnScreen(dialog, "numbering");
        dialog.findChild<QCheckBox*>(QStringLiteral("ShowNodeNumbers"))->setChecked(true);
        Choose(dialog, "ElementLabelMode", "Номер материала");
        Choose(dialog, "NodeLabelPlace", "На срединной поверхности");
        PressOk(dialog);
    }));
    // The captions chosen above must arrive as codes: the check box as 1, the material number as 2
    // and the middle surface as 1.
    EXPECT_EQ(1, view.FOptions.ShowNodeNumbers);
    EXPECT_EQ(2, view.FOptions.ElementLabelMode);
    EXPECT_EQ(1, view.FOptions.NodeLabelPlace);

    EXPECT_TRUE(Run("GridOptionsSetupAction", [](QDialog& dialog) {
        Choose(dialog, "ShadingMode", "Закрашивать с освещением");
        Choose(dialog, "EdgeMode", "Рёбра между некомпланарными гранями");
        dialog.findChild<QCheckBox*>(QStringLiteral("ShowNodes"))->setChecked(true);
        // One box is switched on and one off, so both directions are seen to reach the view.
        dialog.findChild<QCheckBox*>(QStringLiteral("ShowLegend"))->setChecked(false);
        PressOk(dialog);
    }));
    EXPECT_EQ(2, view.FOptions.ShadingMode);
    EXPECT_EQ(2, view.FOptions.EdgeMode);
    EXPECT_EQ(1, view.FOptions.ShowNodes);
    EXPECT_EQ(0, view.FOptions.ShowLegend);

    // Cancelled, nothing changes.
    EXPECT_TRUE(Run("GridNumberSetupAction", [](QDialog& dialog) {
        Choose(dialog, "ElementLabelMode", "Номер сечения");
        dialog.reject();
    }));
    // The value 2 is the one stored by the first run. It has to survive although another entry was
    // selected before the dialog was rejected.
    EXPECT_EQ(2, view.FOptions.ElementLabelMode);
}

TEST_F(TFEViewCommands, TheFragmentsAndTheClipVolumeHideElements)
{
    // Both elements must be visible at the start, or the counts 1, 2 and 0 below would prove
    // nothing.
    ASSERT_EQ(2, ShownElements());
    EXPECT_TRUE(Run("GridFragmentClipVolumeAction", [](QDialog& dialog) {
        ExpectOnScreen(dialog, "clip volume");
        Choose(dialog, "Mode", "Скрыть элементы внутри объёма");
        // The elements span X from 0 to 1 and from 1 to 2. The range -0.1 to 1.05 holds the first
        // one whole and only a sliver of the second, so hiding what is inside takes the count from
        // 2 to 1. The margins in Y and Z keep those directions from deciding.
        const std::pair<const char*, double> box[] = {{"XMin", -0.1}, {"XMax", 1.05}, {"YMin", -0.1},
                                                      {"YMax", 1.1},  {"ZMin", -0.1}, {"ZMax", 1.1}};
        for (const auto& [name, value] : box)
            dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name))->setValue(value);
        PressOk(dialog);
    }));
    EXPECT_EQ(1, ShownElements());
    EXPECT_FLOAT_EQ(1.05f, view.FClipBox[1]);

    // Bounds typed the other way round: the same range, here showing the
    // hidden element again.
    EXPECT_TRUE(Run("GridFragmentClipVolumeAction", [](QDialog& dialog) {
        // This mode adds to what is shown: the second element is still visible, the first returns,
        // and the count goes from 1 to 2.
        Choose(dialog, "Mode", "Показать также элементы внутри объёма");
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("XMin"))->setValue(1.05);
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("XMax"))->setValue(-0.1);
        PressOk(dialog);
    }));
    EXPECT_EQ(2, ShownElements());
    // Entered as 1.05 and -0.1, the bounds must be stored in rising order, the lower at index 0
    // and the upper at index 1.
    EXPECT_FLOAT_EQ(-0.1f, view.FClipBox[0]);
    EXPECT_FLOAT_EQ(1.05f, view.FClipBox[1]);

    EXPECT_TRUE(Run("GridFragmentDlgAction", [](QDialog& dialog) {
        auto* first = dialog.findChild<QCheckBox*>(QStringLiteral("SuperElement1"));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(ToQString("Расчётный фрагмент"), first->text());
        // Both elements belong to this one fragment, so clearing its box takes the count from 2 to
        // 0.
        first->setChecked(false);
        PressOk(dialog);
    }));
    EXPECT_EQ(0, ShownElements());
}

// The FE window's own list dialogs: superelements, element types,
// materials, sections and load variants.
TEST_F(TFEViewCommands, TheListDialogsFitTheScreen)
{
    for (int mode = 0; mode < 5; ++mode) {
        const std::string what = "list " + std::to_string(mode);
        EXPECT_TRUE(WithDialog([&] { ExecuteGridListDlg(doc, mode, nullptr); }, [&](QDialog& dialog) {
            const QRect frame = dialog.frameGeometry();
            EXPECT_LE(dialog.width() + kFrameWidth, 1280) << what;
            EXPECT_LE(dialog.height() + kFrameHeight, 800) << what;
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(frame)) << what;
            // The cast gives access to OkBtn, since these windows are checked through their own
            // button and not through a QDialogButtonBox. That is also why the size checks are
            // repeated here instead of calling ExpectOnScreen.
            auto* list = dynamic_cast<TGridListDlg*>(&dialog);
            ASSERT_NE(nullptr, list) << what;
            QPushButton* ok = list->OkBtn;
            ASSERT_NE(nullptr, ok) << what;
            EXPECT_TRUE(ok->isVisible()) << what;
            EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size()))) << what;
        })) << what;
    }
}

TEST_F(TFEViewCommands, TheScaleCommandsOpenTheScaleDialogAndKeepTheValue)
{
    // The starting value differs from the 25 typed below, so the final comparison can only hold if
    // the dialog's answer was written back.
    view.DeformScale = 10.0f;
    EXPECT_TRUE(Run("GridSetMashtabAction", [](QDialog& dialog) {
        EXPECT_EQ(ToQString("Масштаб"), dialog.windowTitle());
        TypeScale(dialog, "25");
    }));
    EXPECT_FLOAT_EQ(25.0f, view.DeformScale);

    // The load symbols have a scale of their own, changed by another command through the same kind
    // of dialog.
    view.LoadSymbolScale = 1.0f;
    EXPECT_TRUE(Run("GridEltMashtabAction", [](QDialog& dialog) { TypeScale(dialog, "4"); }));
    EXPECT_FLOAT_EQ(4.0f, view.LoadSymbolScale);
}

TEST(ElementLibraryTest, TheFEWindowsOptionsCommandEditsTheCalculationOptions)
{
    TLoadedLibrary library;
    ASSERT_TRUE(library.Loaded);
    TProjectDoc project;
    // The mode is set before the command runs; in mode 2 the options command is expected to bring
    // up the calculation options, as the title check confirms.
    project.SetMode(2);
    QString title;
    const bool shown = WithDialog([&] { project.OptionsExecute(); }, [&](QDialog& dialog) {
        title = dialog.windowTitle();
        ExpectOnScreen(dialog, "options");
        Choose(dialog, "Solver", "Метод сопряжённых градиентов");
        auto* steps = dialog.findChild<QSpinBox*>(QStringLiteral("LoadSteps"));
        ASSERT_NE(nullptr, steps);
        steps->setValue(25);
        PressOk(dialog);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(ToQString("Параметры расчёта"), title);
    // The same caption gave solver code 100 when the library was called directly. Here it must
    // also travel through the project into the options of its grid part.
    EXPECT_EQ(100, project.GridPart().CalcOptions.solver);
    EXPECT_EQ(25, project.GridPart().CalcOptions.LOADSTEP);
}

// The data check checks the pipeline and reports into the messages panel;
// the general-structures edition (the fitting's FE window) has neither, so
// it offers no button for it.
TEST_F(MainFormTest, TheDataCheckReportsIntoTheMessagesOrIsNotOffered)
{
    // Reads form each time it is called, so it serves both program starts. Controls that are not
    // buttons and buttons without an action are passed over. The actions belong to the current
    // window, so a list must not be used once form has been reset.
    auto buttons = [this] {
        std::vector<QAction*> actions;
        if (TToolbar98* toolbar = form->FindToolbar("StandartToolbar"))
            for (int i = 0; i < toolbar->ControlCount(); ++i)
                if (auto* button = dynamic_cast<TToolbarButton98*>(toolbar->ControlAt(i)))
                    if (button->Action() != nullptr)
                        actions.push_back(button->Action());
        return actions;
    };
    auto offered = [](const std::vector<QAction*>& actions, const char* name) -> QAction* {
        for (QAction* action : actions)
            if (action->objectName() == QLatin1String(name))
                return action;
        return nullptr;
    };
    StartProject({});
    const std::vector<QAction*> pipe = buttons();
    EXPECT_NE(nullptr, offered(pipe, "OptionsAction"));
    QAction* check = offered(pipe, "ControlDataAction");
    ASSERT_NE(nullptr, check);
    ASSERT_NE(nullptr, MessagesPanel);
    // The toolbar's commands act in the active window, the project's.
    form->show();
    const QList<QMdiSubWindow*> windows = form->GetMdiArea()->subWindowList();
    ASSERT_FALSE(windows.empty());
    form->GetMdiArea()->setActiveSubWindow(windows.front());
    // Lets the activation take effect before the command is triggered, since the command works on
    // whichever window is active at that moment.
    QApplication::processEvents();
    check->trigger();
    const std::vector<std::string> lines = MessagesPanel->GetMessageLines();
    // The heading may stand on any line of the panel. On failure the number of lines is printed,
    // which tells an empty panel from one with other messages.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("ПРОВЕРКА ИСХОДНЫХ ДАННЫХ") != std::string::npos;
    })) << lines.size();
    // The first program is taken down before the second starts, the window ahead of the document
    // it shows. EditionMode is global and would otherwise carry over into the next start.
    form.reset();
    document.reset();
    EditionMode = 0;

    StartProject({"-orviastd"});
    const std::vector<QAction*> structures = buttons();
    EXPECT_NE(nullptr, offered(structures, "OptionsAction"));
    EXPECT_EQ(nullptr, offered(structures, "ControlDataAction"));
}

// The views' scale commands ask through the main window's scale dialogs; a
// dialog a test put in their place stays.
TEST_F(MainFormTest, TheMainWindowInstallsTheViewsScaleDialogs)
{
    TViewDialogs& dialogs = GetViewDialogs();
    // Emptied handlers make the installation visible: if they are set after Start, the main window
    // set them. AskAngle is filled beforehand to see that it is left alone.
    dialogs.AskValue = nullptr;
    dialogs.AskValueFrom = nullptr;
    dialogs.AskAngle = [](float& degrees) {
        degrees = -7.0f;
        return true;
    };
    Start({});
    EXPECT_TRUE(dialogs.AskValue);
    EXPECT_TRUE(dialogs.AskValueFrom);
    float angle = 0.0f;
    // The handler must be present before it is called. The answer -7 then identifies it as the
    // test's own, because angle started at 0.
    ASSERT_TRUE(dialogs.AskAngle);
    EXPECT_TRUE(dialogs.AskAngle(angle));
    EXPECT_FLOAT_EQ(-7.0f, angle);
    // The handlers are shared by the whole program, so they are emptied again for later tests.
    dialogs.AskValue = nullptr;
    dialogs.AskValueFrom = nullptr;
    dialogs.AskAngle = nullptr;
}
