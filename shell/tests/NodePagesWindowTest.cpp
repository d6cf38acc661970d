// The tee page in the OK/Cancel host of the tee insertion, and the nozzle
// page's stiffness run by the suite's Pellick, in the started program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Armature.h"
#include "ArmaturePage.h"
#include "AttributeBox.h"
#include "Compense.h"
#include "CompensePage.h"
#include "DataLaunchers.h"
#include "DocumentDialogs.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "ElbowPage.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FrameDlg.h"
#include "Item.h"
#include "MainFormFixture.h"
#include "Node.h"
#include "Pipe.h"
#include "QtText.h"
#include "Reducer.h"
#include "ReducerPage.h"
#include "Troinik.h"
#include "TroinikPage.h"
#include "UnitTables.h"
#include "UndoRecord.h"
#include "Vessel.h"
#include "VesselPage.h"

namespace {

// Edits fitting pages in the started program and checks what reaches the elements, the document
// and its undo list. The fixture builds a small junction of three pipe runs for the tests. Where a
// page opens in a modal OK/Cancel host, a 20 ms timer passes the active modal widget to a step,
// which edits the page's own copy and clicks a button, and the blocked call then returns to the
// test. For the stiffnesses the nozzle page runs a separate program from the folder named in
// SiblingProgramFolder, either Pellick or a scripted fake, and the results are compared with a
// direct run or with the untouched state.
class TModalSteps {
public:
    explicit TModalSteps(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(20);
    }

private:
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

// The page is a member so that the plain pointer returned by NozzlePage stays good until the test
// ends.
class NodePagesWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Start({});
        InitPipelineUnitGroups();
        // Main line 1-2-3 along x, the branch 2-4 along y.
        main1 = AddPipeRun(*document, 1, 1, 2, 1, CVector3D(2000.0f, 0.0f, 0.0f));
        // The second run and the branch both begin at node 2, so their sections are placed at 2000
        // along x, where the first run ends.
        AddPipeRun(*document, 2, 2, 3, 1, CVector3D(2000.0f, 0.0f, 0.0f))->GetSection(0)->Coordinates =
            CVector3D(2000.0f, 0.0f, 0.0f);
        branch = AddPipeRun(*document, 3, 2, 4, 1, CVector3D(0.0f, 2000.0f, 0.0f));
        branch->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        auto* stub = static_cast<TPipe*>(branch->GetSection(0)->Segment);
        // The branch gets its own size, 108 by 4, so that the main pipe's 219 by 8 and the branch
        // cannot be mistaken for each other in a search key. The cast relies on the section
        // holding a TPipe.
        stub->Dh = 108.0f;
        stub->S = 4.0f;
        // All runs get the same Er, the value that PellickAnswer also writes, and each run's
        // geometry is updated before the document processes them together.
        for (TSuperElement* run : document->GetRuns()) {
            static_cast<TPipe*>(run->GetSection(0)->Segment)->Er = 200000.0f;
            run->UpdateGeometry();
        }
        document->ProcessRuns(nullptr);
        document->SelectAt(main1->GetSection(0)->Segment, 1, 4);
    }
    void TearDown() override
    {
        // The folder and the two environment variables belong to the whole process and would
        // otherwise steer the runs of a later test.
        SiblingProgramFolder.clear();
        unsetenv("KESTRUNE_FAKE_EXIT");
        unsetenv("KESTRUNE_FAKE_TEXT");
        MainFormTest::TearDown();
    }
    // The nozzle at node 2 selected, its page docked over it.
    TVesselPage* NozzlePage(TVessel*& nozzle)
    {
        document->SetVesselAtNode();
        // The cast relies on kind 5 being a vessel. A missing node or element gives null, which
        // the tests check before they use the page.
        nozzle = document->FindNode(2) != nullptr
                     ? static_cast<TVessel*>(document->FindNode(2)->FindElementOfKind(5))
                     : nullptr;
        if (nozzle == nullptr)
            return nullptr;
        nozzle->Podatl = 1;
        page = std::make_unique<TVesselPage>();
        page->InitRows();
        page->LoadFromElement(nozzle);
        page->Refresh();
        page->show();
        return page.get();
    }
    void Press(TPrpPage* shown, CItem* button)
    {
        // Goes the way a user does: the item's line is selected, its editor opened and the button
        // in it clicked. The item must therefore have a line in the box.
        TAttributeBox* box = shown->AttributeBox;
        box->SelectLine(box->LineOfItem(button));
        box->OpenEditor();
        box->ButtonClick();
    }
    // Pellick's own answer for the junction, in thousands.
    bool PellickAnswer(float values[6])
    {
        const std::string input = (root / "peer.inp").string(), output = (root / "peer.outp").string();
        // This is the junction built in SetUp with its sizes in metres: the main pipe of 219 by 8
        // mm becomes 0.219 and 0.008, the branch 0.108 and 0.004. The first number is the pipes'
        // Er, unchanged.
        const float five[5] = {200000.0f, 0.219f, 0.008f, 0.108f, 0.004f};
        if (!WritePellickInput(input.c_str(), five))
            return false;
        const std::string command = std::string(KESTRUNE_PELLICK_FOLDER) + "Pellick " + output + " " + input;
        // Only -1, when no process could be started, counts as a failure here. The exit status is
        // left alone, and the output file decides.
        if (std::system(command.c_str()) == -1)
            return false;
        std::FILE* file = std::fopen(output.c_str(), "r");
        if (file == nullptr)
            return false;
        // A space in the format matches any run of blanks and line ends, so the line break in the
        // output does not matter. Output that stops after kmx gives 4 instead of 6, and the
        // function then returns false.
        const int read = std::fscanf(file, " kfx= %f  kfy= %f  kfz= %f kmx= %f kmy= %f kmz= %f", &values[0],
                                     &values[1], &values[2], &values[3], &values[4], &values[5]);
        std::fclose(file);
        return read == 6;
    }
    TSuperElement* main1 = nullptr;
    TSuperElement* branch = nullptr;
    std::unique_ptr<TVesselPage> page;
};

} // namespace

TEST_F(NodePagesWindowTest, TheTeeInsertionShowsTheTeePageKeyedByThePipes)
{
    int shown = 0;
    TModalSteps step([&](QWidget* modal) {
        auto* host = dynamic_cast<TFrameDlg*>(modal);
        if (host == nullptr)
            return;
        auto* tee = dynamic_cast<TTroinikPage*>(host->GetPage());
        // A failed ASSERT leaves only this step, not the test.
        ASSERT_NE(nullptr, tee);
        ++shown;
        EXPECT_EQ(host->windowTitle(), ToQString("Тройник-деталь"));
        // The key comes from the pipes at the node: diameter and wall of the main pipe, then of
        // the branch.
        const float* key = tee->GetSearchKey();
        EXPECT_FLOAT_EQ(key[0], 219.0f);
        EXPECT_FLOAT_EQ(key[1], 8.0f);
        EXPECT_FLOAT_EQ(key[2], 108.0f);
        EXPECT_FLOAT_EQ(key[3], 4.0f);
        EXPECT_TRUE(tee->IsEmbedded());
        // The page is a detail's: it shows the lengths, which OK reads back.
        tee->GetTeeCopy()->Lmag = 400.0f;
        // These lengths go into the page's copy. The checks at the end find them in the inserted
        // tee, after OK.
        tee->GetTeeCopy()->Lst = 200.0f;
        tee->Update();
        host->OkBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    document->InsertTees();
    EXPECT_EQ(shown, 1);
    // Inserting the tee is a single undo step, whatever was edited in the host.
    ASSERT_EQ(document->GetUndoList().GetCount(), steps + 1);
    auto* tee = static_cast<TTroinik*>(document->FindNode(2)->FindElementOfKind(4));
    ASSERT_NE(nullptr, tee);
    EXPECT_EQ(tee->Form, TeeFormDetail);
    EXPECT_FLOAT_EQ(tee->Lmag, 400.0f);
    EXPECT_FLOAT_EQ(tee->Lst, 200.0f);
}

TEST_F(NodePagesWindowTest, PellicksStiffnessesReachTheCurrentVariantOnceAndStay)
{
    float peer[6] = {};
    // The expected values are taken first, from a run that does not involve the page.
    ASSERT_TRUE(PellickAnswer(peer));
    // One force and one moment stiffness must be above zero; if all were zero, an untouched nozzle
    // would pass the comparison below.
    ASSERT_GT(peer[0], 0.0f);
    ASSERT_GT(peer[4], 0.0f);
    // The program folder, where the program is built beside the suite.
    SiblingProgramFolder = KESTRUNE_PELLICK_FOLDER;
    TVessel* nozzle = nullptr;
    TVesselPage* shown = NozzlePage(nozzle);
    ASSERT_NE(nullptr, shown);
    const int steps = document->GetUndoList().GetCount();
    Press(shown, shown->CalculateHeader);
    // The button adds exactly one undo step for all six values.
    ASSERT_EQ(document->GetUndoList().GetCount(), steps + 1);
    // The program answers in thousands, so an answer of 2.5 is stored as 2500.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(nozzle->Stiffnesses.At(0).Values[i], peer[i] * 1000.0f) << i;
    EXPECT_TRUE(dialogs.Messages.empty());
    const fs::path temp = root / "Temp";
    // No file with the program's name in it may be left behind. The folder itself must exist, as
    // the iterator throws otherwise.
    for (const auto& entry : fs::recursive_directory_iterator(temp))
        EXPECT_EQ(entry.path().filename().string().find("Pellick"), std::string::npos) << entry.path();

    const std::string project = (root / "nozzle.kep").string();
    ASSERT_TRUE(document->SaveFile(project.c_str()));
    // A second document reads the saved file, which shows that the values are stored in the
    // project and not only held in memory.
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(project.c_str()));
    const auto* kept = static_cast<const TVessel*>(reopened.FindNode(2)->FindElementOfKind(5));
    ASSERT_NE(nullptr, kept);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(kept->Stiffnesses.At(0).Values[i], peer[i] * 1000.0f) << i;
    // Makes the fixture's document the current one again before the second one goes out of scope.
    SetCurrentDocument(document.get());
}

TEST_F(NodePagesWindowTest, AFailedRunOrATwoRunNodeChangesNothing)
{
    TVessel* nozzle = nullptr;
    TVesselPage* shown = NozzlePage(nozzle);
    ASSERT_NE(nullptr, shown);
    const int steps = document->GetUndoList().GetCount();
    // The fake answers with exit code 0, or with a short output.
    SiblingProgramFolder = KESTRUNE_FAKE_SIBLINGS;
    // Each case breaks one condition: the first has all six numbers but exit code 0, the second
    // has code 1 but only four numbers. Neither refusal can hide the other.
    const std::pair<const char*, const char*> runs[] = {
        {"0", " kfx= 2.5  kfy= 1.0  kfz= 1.0\nkmx= 3.0 kmy= 4.0 kmz= 5.0\n"},
        {"1", " kfx= 2.5  kfy= 1.0  kfz= 1.0\nkmx= 3.0\n"},
    };
    for (const auto& [exit, text] : runs) {
        setenv("KESTRUNE_FAKE_EXIT", exit, 1);
        setenv("KESTRUNE_FAKE_TEXT", text, 1);
        EXPECT_FALSE(shown->CalculateStiffness()) << exit;
        // A refused run must leave no undo step and no partly written values, not even the 2.5
        // that both texts begin with.
        EXPECT_EQ(document->GetUndoList().GetCount(), steps);
        EXPECT_FLOAT_EQ(nozzle->Stiffnesses.At(0).Values[0], 0.0f);
    }
    // A nozzle whose node joins two runs only.
    SiblingProgramFolder.clear();
    // Without the branch, node 2 joins only the two main runs.
    document->DeleteRun(branch);
    // Messages from the failed runs are dropped, so that exactly one is expected below.
    dialogs.Messages.clear();
    EXPECT_FALSE(shown->CalculateStiffness());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0], "В данном узле невозможно расчитать жёсткости");
    EXPECT_EQ(GetApplicationTitle(), dialogs.Captions.back()) << "the program's own box";
}

TEST_F(NodePagesWindowTest, EachFittingTemplateOpensItsPageInTheHost)
{
    TElbow elbow;
    TArmature valve;
    TCompense joint;
    TFlanc flange;
    TTroinik tee;
    struct Case {
        TTemplatePage Page;
        TElement* Template;
        const char* Caption;
        bool Ok;
    };
    // The last column chooses the button: the valve and the tee are confirmed, the others
    // cancelled. It is also the result expected from the call.
    const Case cases[] = {
        {TTemplatePage::Elbow, &elbow, "Отвод", false},       {TTemplatePage::Armature, &valve, "Арматура", true},
        {TTemplatePage::Compense, &joint, "Компенсатор", false}, {TTemplatePage::Flange, &flange, "Фланец", false},
        {TTemplatePage::Troinik, &tee, "Тройник-деталь", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TTemplatePageRequest request;
        request.Page = c.Page;
        request.Template = c.Template;
        // One request is filled for all pages, and the checks look at the fields a page takes: the
        // valve the pipe diameter, the joint the first diameter and wall.
        request.PipeDiameter = 219.0f;
        request.Dh1 = 219.0f;
        request.S1 = 8.0f;
        int shown = 0;
        TModalSteps step([&](QWidget* modal) {
            auto* host = dynamic_cast<TFrameDlg*>(modal);
            // A tick may find another dialog, or a host that has no page yet; the step then waits
            // for the next one.
            if (host == nullptr || host->GetPage() == nullptr)
                return;
            // A page that refuses OK would keep the host open: give up then.
            if (++shown > 1) {
                host->CancelBtn->click();
                return;
            }
            TPrpPage* page = host->GetPage();
            EXPECT_TRUE(page->IsEmbedded());
            EXPECT_LE(host->frameGeometry().width(), 1280) << "the host fits a 1280x800 screen";
            EXPECT_LE(host->frameGeometry().height(), 800);
            // rfind from position 0 is a test for a prefix, so a caption may go on after the
            // expected word.
            EXPECT_EQ(page->GetCaption().rfind(c.Caption, 0), 0u) << page->GetCaption();
            if (auto* valvePage = dynamic_cast<TArmaturePage*>(page)) {
                EXPECT_FLOAT_EQ(valvePage->PipeDiameter, 219.0f);
                // The length is written to the copy only. Finding 450 in valve after the call
                // shows that OK carried it over.
                valvePage->GetValveCopy()->Length = 450.0f;
                page->Refresh();
            }
            if (auto* jointPage = dynamic_cast<TCompensePage*>(page)) {
                EXPECT_FLOAT_EQ(jointPage->SearchKey[0], 219.0f);
                EXPECT_FLOAT_EQ(jointPage->SearchKey[1], 8.0f);
            }
            if (auto* teePage = dynamic_cast<TTroinikPage*>(page)) {
                TTroinik& copy = *teePage->GetTeeCopy();
                // All four sizes are filled in before OK is clicked.
                copy.Dmag = 325.0f, copy.Smag = 10.0f, copy.Dst = 159.0f, copy.Sst = 6.0f;
                page->Refresh();
            }
            (c.Ok ? host->OkBtn : host->CancelBtn)->click();
        });
        dialogs.Balloons.clear();
        EXPECT_EQ(GetDocumentDialogs().ExecuteTemplatePage(request), c.Ok);
        // A second visit means that the first click did not close the host, so the refusal handled
        // above also fails the test here.
        EXPECT_EQ(shown, 1);
        // Each balloon becomes a failure that carries its text, which tells why a page complained.
        for (const std::string& balloon : dialogs.Balloons)
            ADD_FAILURE() << balloon;
    }
    EXPECT_FLOAT_EQ(valve.Length, 450.0f);
    EXPECT_FLOAT_EQ(tee.Dmag, 325.0f);
}

TEST_F(NodePagesWindowTest, TheReducerTemplateOpensItsPageWithThePipeSizes)
{
    TReducer reducer;
    reducer.SetVariantCount(1);
    TTemplatePageRequest request;
    request.Page = TTemplatePage::Reducer;
    request.Template = &reducer;
    request.Dh1 = 325.0f;
    request.S1 = 8.0f;
    request.Dh2 = 219.0f;
    request.S2 = 6.0f;
    const std::int32_t typeBefore = reducer.Type;
    // The type picked later must differ from the one at the start, or the final comparison would
    // prove nothing.
    ASSERT_NE(typeBefore, ReducerTypeFromIndex(1));
    const int steps = document->GetUndoList().GetCount();
    // Cancel goes first because both rounds share one reducer. It must leave the reducer as it
    // was, and the OK round then starts from the same state; the other way round, the length would
    // already be 300.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        int shown = 0;
        TModalSteps step([&](QWidget* modal) {
            auto* host = dynamic_cast<TFrameDlg*>(modal);
            if (host == nullptr || host->GetPage() == nullptr)
                return;
            if (++shown > 1) {
                host->CancelBtn->click();
                return;
            }
            auto* page = dynamic_cast<TReducerPage*>(host->GetPage());
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->IsEmbedded());
            EXPECT_EQ(page->GetCaption(), "Переход");
            const float* key = page->GetPipeSizes();
            // The four sizes are copied into a vector so that one comparison covers them all and a
            // failure prints them together.
            EXPECT_EQ((std::vector<float>{key[0], key[1], key[2], key[3]}), (std::vector<float>{325, 8, 219, 6}));
            EXPECT_TRUE(page->AttributeBox->GetHeader(0)->GetVisible()) << "the length shows in the host";
            TReducer& copy = *page->GetReducerCopy();
            copy.Dh1 = 325.0f, copy.S1 = 8.0f, copy.Dh2 = 219.0f, copy.S2 = 6.0f, copy.Length = 300.0f;
            page->Refresh();
            // The type chosen in the host waits for OK with the rest.
            TAttributeBox* box = page->AttributeBox;
            CItem* type = box->FindItemById(TReducerPage::TypeId);
            ASSERT_NE(type, nullptr);
            // The type is chosen through the box as a user would do it: select the line, open the
            // editor, press its button and pick the second entry of the list.
            box->SelectLine(box->LineOfItem(type));
            box->OpenEditor();
            box->ButtonClick();
            ASSERT_NE(box->GetPickList(), nullptr);
            box->GetPickList()->setCurrentRow(1);
            // Setting the current row is not a click, so the click handler is called directly.
            box->PickListClick(1);
            EXPECT_EQ(document->GetUndoList().GetCount(), steps) << "no step before OK";
            EXPECT_EQ(reducer.Type, typeBefore) << "nothing written before OK";
            (ok ? host->OkBtn : host->CancelBtn)->click();
        });
        dialogs.Balloons.clear();
        EXPECT_EQ(GetDocumentDialogs().ExecuteTemplatePage(request), ok);
        EXPECT_EQ(shown, 1);
        for (const std::string& balloon : dialogs.Balloons)
            ADD_FAILURE() << balloon;
        // After Cancel the type is the old one and the sizes are still 0; after OK the picked type
        // and the edited sizes arrive together.
        EXPECT_EQ(reducer.Type, ok ? ReducerTypeFromIndex(1) : typeBefore);
        EXPECT_FLOAT_EQ(reducer.Length, ok ? 300.0f : 0.0f);
        EXPECT_FLOAT_EQ(reducer.Dh2, ok ? 219.0f : 0.0f);
    }
}
