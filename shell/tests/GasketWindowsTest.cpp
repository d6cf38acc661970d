// The flange page in the started program: "Выбор из БД" opens the gasket
// grades over a fixture catalogue folder, a grade its executions, and the
// chosen execution lands in the flange as one step.
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "AttributeBox.h"
#include "DbfTable.h"
#include "FrameDlg.h"
#include "PanelVvoda.h"
#include "SectionAttachments.h"
#include "ShellServices.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FlForms.h"
#include "Item.h"
#include "MainFormFixture.h"
#include "QtText.h"
#include "ResultCheckDialogs.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

namespace {

// Polls every 5 ms until the active modal widget is a T, then acts on it once. It has to be armed
// before the call that opens the window, because that call returns only when the window closes;
// the timer fires from the window's own event loop. Other modal windows are passed over, so
// handlers for windows opened one from another can be nested. The action must close the window, or
// the caller stays blocked.
template <class T> void OnModal(std::function<void(T&)> act)
{
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before acting, so one handler serves one window. The deletion is deferred
            // because the timer is still sending the signal that runs this code.
            timer->stop();
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start();
}

// Values made up for the test, in the catalogue's layout of texts.
void WriteTable(const fs::path& file, const std::vector<std::vector<const char*>>& rows)
{
    // The first row fixes the number of fields, so rows must not be empty and no later row may be
    // longer than it. A failed ASSERT here leaves only this helper; the test itself goes on.
    fs::create_directories(file.parent_path());
    CDbfTable table(file.string(), true);
    for (std::size_t f = 0; f < rows[0].size(); ++f)
        ASSERT_TRUE(table.AddField("F" + std::to_string(f + 1), 'C', 20, 0));
    // One record is appended per pass to a new table, so the record just added has index r.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(table.AppendRecord());
        for (std::size_t f = 0; f < rows[r].size(); ++f)
            ASSERT_TRUE(table.SetFieldText(static_cast<int>(r), static_cast<int>(f), rows[r][f]));
    }
    ASSERT_TRUE(table.Save()) << table.GetErrorText();
}

class GasketWindowsTest : public MainFormTest {};

} // namespace

// The section panel's flange button opens the flange page; its "Выбор из БД"
// opens the grades, a grade its executions, and OK of the page brings the
// chosen gasket into the flange as one step.
TEST_F(GasketWindowsTest, TheFlangePageTakesTheChosenGasketAsOneStep)
{
    Start({Example()});
    form->show();
    ASSERT_NE(nullptr, InputPanel);
    TSectionPanel* panel = InputPanel->SectionPanel;
    ASSERT_NE(nullptr, panel);
    // The folder is set and published before the flange page opens, since the grades and
    // executions come from the tables written below it.
    DatabaseFolder = (root / "DB").string();
    PublishDatabaseFolder();
    // The third text of the grade names the table of its executions, so it has to match the file
    // name written next.
    WriteTable(root / "DB" / "FLANGES" / "FLLABEL.dbf", {{"Паронит ПОН", "ГОСТ 481-80", "PON.DBF"}});
    // In an execution's row the third text is the pressure, the fourth the outer and the fifth the
    // inner diameter. The second row, 10, 142 and 89, is the one chosen below.
    WriteTable(root / "DB" / "FLANGES" / "PON.DBF",
               {{"1-50", "50", "40", "107", "57"}, {"1-80", "80", "10", "142", "89"}});

    // A flange calculated by РТМ 38.001-94 on an inner section of the example.
    TFlanc* flange = nullptr;
    // Neither loop is left early; once a flange has been placed, the test on flange skips the
    // remaining segments. Only start sections of segments are looked at, without the run's section
    // 0 and without sections at nodes.
    for (TSuperElement* run : document->GetRuns())
        for (TSegment* segment : run->GetSegments()) {
            const int index = segment->GetStartIndex();
            TSection* section = run->GetSection(index);
            if (flange != nullptr || index == 0 || section == nullptr || section->IsAtNode())
                continue;
            bool taken = false;
            // A section that already carries a flange is passed over, so the one added is the only
            // flange there.
            for (TElement* element : section->Elements)
                taken = taken || dynamic_cast<TFlanc*>(element) != nullptr;
            if (taken)
                continue;
            // The flange is put in directly and not by a command. The selection and the panel's
            // refresh come last, so that the panel's button meets the finished flange on the
            // current section.
            flange = new TFlanc();
            flange->FlancRtm = 1;
            section->Elements.Append(flange);
            flange->AttachToSection(section);
            flange->SetVariantCount(document->LoadVariants.GetCount());
            document->SelectAt(segment, index, 4);
            GetShellServices().UpdateInputPanel();
        }
    ASSERT_NE(nullptr, flange);
    // Taken after the flange was added, so that the comparison of steps counts only what the page
    // does.
    const float outerBefore = flange->FlancDHG;
    const int steps = document->GetUndoList().GetCount();

    bool seen = false;
    // The handlers follow the windows: the button opens the frame, the page's button the grades, a
    // grade its executions. Each inner handler is armed just before the action that opens its
    // window.
    OnModal<TFrameDlg>([&](TFrameDlg& frame) {
        auto* page = dynamic_cast<TFlangePage*>(frame.GetPage());
        ASSERT_NE(nullptr, page);
        OnModal<TFlLabelForm>([&](TFlLabelForm& grades) {
            ASSERT_EQ(1, grades.ListView1->topLevelItemCount());
            EXPECT_EQ("ГОСТ 481-80", FromQString(grades.ListView1->topLevelItem(0)->text(1)));
            OnModal<TFlForm>([&](TFlForm& executions) {
                // Checks inside a handler never run if its window does not come up; this flag,
                // tested after the click, makes that case fail.
                seen = true;
                ASSERT_EQ(2, executions.ListView1->topLevelItemCount());
                executions.ListView1->setCurrentItem(executions.ListView1->topLevelItem(1));
                emit executions.ListView1->itemDoubleClicked(executions.ListView1->topLevelItem(1), 0);
            });
            grades.ListView1->setCurrentItem(grades.ListView1->topLevelItem(0));
            emit grades.ListView1->itemDoubleClicked(grades.ListView1->topLevelItem(0), 0);
        });
        // Returns after both list windows have closed, so the next line already finds the chosen
        // 142 in the page, before OK.
        page->AttributeBox->OnBtnClick(page->RtmHeader->FindById(1005));
        EXPECT_EQ(142.0f, *static_cast<float*>(page->GasketOuter->GetData()));
        frame.OkBtnClick();
        // If OK did not close the frame, it is rejected here; otherwise the click that opened it
        // would never return.
        if (frame.isVisible())
            frame.reject();
    });
    panel->Button(TAttachKind::Flange)->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(142.0f, flange->FlancDHG);
    EXPECT_EQ(89.0f, flange->FlancDBG);
    // 10 kgf/cm2.
    EXPECT_EQ(0.981f, flange->FlancPF);
    // Two diameters and a pressure have changed, yet the list has grown by one step, and a single
    // Undo takes the outer diameter back.
    EXPECT_EQ(steps + 1, document->GetUndoList().GetCount());
    document->Undo();
    EXPECT_EQ(outerBefore, flange->FlancDHG);
}

// An execution whose diameters or pressure are not numbers is refused with a
// message naming its table; the window stays for another choice.
TEST_F(GasketWindowsTest, AnExecutionThatIsNotANumberIsRefusedWithAMessage)
{
    Start({});
    const fs::path table = root / "DB" / "FLANGES" / "PON.DBF";
    // Row 0 is good; each of the others has one field that is no number: the pressure in row 1,
    // the outer diameter in row 2, the inner in row 3. So each field's check is met on its own.
    WriteTable(table, {{"1-50", "50", "40", "107", "57"},
                       {"1-80", "80", "сорок", "142", "89"},
                       {"1-90", "90", "10", "нет", "99"},
                       {"1-99", "99", "10", "150", "-"}});
    // The window is never run modally. Its result starts as Rejected, and only an accepted choice
    // can change it.
    TFlForm executions(form.get());
    executions.SetFileName(table.string());
    ASSERT_TRUE(executions.Load());
    ASSERT_EQ(4, executions.ListView1->topLevelItemCount());
    for (int bad : {1, 2, 3}) {
        dialogs.Messages.clear();
        // The double click's handler takes no argument and works on the current item, so the row
        // is made current first.
        executions.ListView1->setCurrentItem(executions.ListView1->topLevelItem(bad));
        executions.ListView1DblClick();
        ASSERT_EQ(1u, dialogs.Messages.size()) << bad;
        EXPECT_EQ("Ошибка в записи базы данных " + table.string(), dialogs.Messages.back()) << bad;
        EXPECT_NE(QDialog::Accepted, executions.result()) << bad;
    }
    dialogs.Messages.clear();
    executions.ListView1->setCurrentItem(executions.ListView1->topLevelItem(0));
    // The same window takes a good row after three refusals, so a refusal leaves nothing behind
    // that blocks a later choice. The pressure comes to 40 * 0.0981 = 3.924.
    executions.ListView1DblClick();
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(QDialog::Accepted, executions.result());
    EXPECT_EQ(107.0f, executions.OuterDiameter);
    EXPECT_EQ(57.0f, executions.InnerDiameter);
    EXPECT_FLOAT_EQ(40.0f * 0.0981f, executions.AllowedPressure);
}

// The strength assessment's window in the started program: the flange page
// in its host, on the screen, with the weights and bolt counts locked and
// the calculation inputs open; OK brings what was picked into the joint.
TEST_F(GasketWindowsTest, TheStrengthAssessmentOpensTheFlangePageWithTheWeightsLocked)
{
    Start({Example()});
    form->show();
    // The joint belongs to no section of the document; the request only points to it, so it has to
    // outlive the call that runs the page.
    TFlanc joint;
    joint.SetVariantCount(document->LoadVariants.GetCount());
    // Preset to 0, so the 1 found at the end can only come from the pick made in the page.
    joint.Connection.SetInt(3, 0);
    bool seen = false;
    OnModal<TFrameDlg>([&](TFrameDlg& frame) {
        auto* page = dynamic_cast<TFlangePage*>(frame.GetPage());
        ASSERT_NE(nullptr, page);
        seen = true;
        EXPECT_TRUE(page->IsEmbedded());
        EXPECT_TRUE(page->HasAutoLoads);
        // The request's T arrives as load 0 and its Mb as load 3.
        EXPECT_FLOAT_EQ(250.0f, page->AutoLoads[0]) << "the design temperature";
        EXPECT_FLOAT_EQ(4.5f, page->AutoLoads[3]) << "the bending moment";
        for (CItem* row : {page->WholeWeight, page->Overload, page->BoltCount, page->BoltCount2})
            EXPECT_TRUE(row->GetReadOnly()) << row->GetName();
        EXPECT_FALSE(page->GasketOuter->GetReadOnly());
        EXPECT_TRUE(frame.screen()->availableGeometry().contains(frame.frameGeometry()))
            << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
        TAttributeBox* box = page->AttributeBox;
        // The steps build on each other: the line is selected, its editor opened, and the editor's
        // button brings up the pick list. Row 1 of the list stands for the value 1.
        box->SelectLine(box->LineOfItem(box->FindItemById(1)));
        box->OpenEditor();
        box->ButtonClick();
        ASSERT_NE(nullptr, box->GetPickList());
        box->GetPickList()->setCurrentRow(1);
        box->PickListClick(1);
        frame.OkBtnClick();
        if (frame.isVisible())
            frame.reject();
    });
    TFlangePageRequest request;
    request.Joint = &joint;
    request.T = 250.0f;
    request.Mb = 4.5f;
    // Blocks until the handler has closed the frame, so the checks after it see the finished
    // joint.
    EXPECT_TRUE(GetResultCheckDialogs().ExecuteFlangePage(request));
    EXPECT_TRUE(seen);
    EXPECT_EQ(1, joint.Connection.Int(3)) << "the joint type picked: loose flange";
}
