// The geometry editing commands of the started program on the example: each
// opens its real form, and what the form answers lands as one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <functional>

#include "CreateGridDlg.h"
#include "ExtraSectionSettings.h"
#include "Elbow.h"
#include "FloatEdit.h"
#include "InsDlg.h"
#include "IntEdit.h"
#include "MainFormFixture.h"
#include "ModalDialogs.h"
#include "OffsetDialogs.h"
#include "Pipe.h"
#include "PipelineWindowDialogs.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TransformDialogs.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {
// Acts on each modal window as it comes up; a window left open is seen again.
class TModalStep {
public:
    // The step runs every 20 ms for as long as a modal window of whatever type is active, so it
    // has to filter by type and, where its answers differ, count its calls. The object is created
    // before the command that opens the form and lives until that command returns; its destruction
    // ends the polling. The timer is declared after the step and so is destroyed before it.
    explicit TModalStep(std::function<void(QWidget*)> step) : m_Step(std::move(step))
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

class GeometryCommandsTest : public MainFormTest {
protected:
    // Starts the example with the frame shown and questions answered with yes. The first unit
    // group is shared by the whole process, so it is set to its entry 0 here; the numbers in the
    // forms can then be compared directly with the model's lengths.
    void Open()
    {
        Start({Example()});
        form->show();
        dialogs.Answer = idYes;
        PipelineUnitGroups[0].SetCurrent(0);
    }
    // A straight pipe of two points, optionally one that follows an elbow.
    TPipe* FindPipe(bool afterElbow)
    {
        // Takes the first match in run order and gives null if there is none, so callers assert
        // the result. A length of exactly 100 still passes.
        for (TSuperElement* run : document->GetRuns())
            for (TSegment* segment : run->GetSegments()) {
                auto* pipe = dynamic_cast<TPipe*>(segment);
                if (pipe == nullptr || segment->GetPointCount() != 2 || segment->GetLength() < 100.0f)
                    continue;
                // A segment without a predecessor is no match either, as the cast of a null
                // pointer gives null.
                if (!afterElbow || dynamic_cast<TElbow*>(segment->GetPrevSegment()) != nullptr)
                    return pipe;
            }
        return nullptr;
    }
    std::vector<CVector3D> Points(const TSuperElement* run) const
    {
        // The coordinates are copied, so the list still holds the old positions after the document
        // has been edited. Entry i belongs to section i of the run.
        std::vector<CVector3D> points;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            points.push_back(run->GetSection(i)->Coordinates);
        return points;
    }
};
} // namespace

TEST_F(GeometryCommandsTest, TurningTheSelectedRunsAboutASectionIsOneStepKeptInTheFile)
{
    Open();
    TSuperElement* run = document->GetRuns().First();
    ASSERT_NE(nullptr, run);
    TSegment* first = run->GetSegments()[0];
    // Selecting the end of the first segment makes that section current and its run selected: the
    // centre of the turn and the thing turned.
    document->SelectAt(first, first->GetEndIndex(), 4);
    ASSERT_FALSE(document->GetSelectedRuns().IsEmpty());
    const CVector3D centre = document->GetCurrentSection()->Coordinates;
    const std::vector<CVector3D> before = Points(run);
    int shown = 0;
    // Both calls see the same form. The first OK is refused and leaves it open, so the next tick
    // finds it again with shown at 1; the second OK closes it. Hence two calls for a single
    // command.
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TRotateDlg*>(modal);
        if (dialog == nullptr)
            return;
        if (shown++ == 0) {
            EXPECT_EQ(ToQString("Поворот"), dialog->windowTitle());
            dialog->OKBtn->click(); // all zero: refused, stays open
            return;
        }
        // The field evaluates the sum, so the turn is 90 degrees.
        dialog->EditRZ->SetText("45+45");
        dialog->OKBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    // Returns only when the form has closed, with both answers given.
    document->RotateSelectedRuns(); // "Повернуть участки..."
    EXPECT_EQ(2, shown);
    ASSERT_EQ(1u, dialogs.Messages.size());
    EXPECT_EQ("Все углы нулевые!", dialogs.Messages[0]);
    // The refused attempt left a message but no undo step.
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Поворот выбранных участков", document->GetUndoList().Last()->GetName());
    const std::vector<CVector3D> after = Points(run);
    // With the centre at (100, 200) a section at (400, 200) has to arrive at (100, 500): x = 100 -
    // 0 and y = 200 + 300. The heights stay.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A quarter turn about Z: (x, y) from the centre becomes (-y, x).
        EXPECT_NEAR(centre.x - (before[i].y - centre.y), after[i].x, 0.05f) << i;
        EXPECT_NEAR(centre.y + (before[i].x - centre.x), after[i].y, 0.05f) << i;
        EXPECT_NEAR(before[i].z, after[i].z, 0.05f) << i;
    }

    const std::string saved = (root / "turned.kep").string();
    ASSERT_TRUE(document->SaveFile(saved.c_str()));
    TPipelineDoc reopened;
    ASSERT_TRUE(reopened.OpenFile(saved.c_str()));
    // The reopened document has objects of its own, so the run is looked up by its number. The
    // sizes are compared before the positions, which are read by index.
    const TSuperElement* again = reopened.FindRun(run->GetNumber());
    ASSERT_NE(nullptr, again);
    const std::vector<CVector3D> read = Points(again);
    ASSERT_EQ(after.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_NEAR(after[i].x, read[i].x, 0.05f) << i;
        EXPECT_NEAR(after[i].y, read[i].y, 0.05f) << i;
    }
}

TEST_F(GeometryCommandsTest, SplittingOnePipeIntoFourPiecesIsOneStep)
{
    Open();
    TPipe* pipe = FindPipe(false);
    ASSERT_NE(nullptr, pipe);
    document->SelectAt(pipe, pipe->GetStartIndex(), 4);
    // Kept from before the command, as the expected distances are parts of the undivided length.
    const float length = pipe->GetLength();
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TCrashOptionsDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_EQ(ToQString("Параметры разбиения"), dialog->windowTitle());
        EXPECT_NEAR(length, dialog->EditL->GetValue(), 0.01f);
        EXPECT_NEAR(pipe->Dh, dialog->EditDH->GetValue(), 0.01f);
        // Setting the count recalculates the piece length at once, without OK: 2000 in 4 pieces
        // shows 500.
        dialog->EditN->SetText("4");
        EXPECT_NEAR(length / 4.0f, dialog->EditH->GetValue(), 0.01f);
        dialog->OkBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    document->DivideSelectedSegments(); // "Разбить деталь на части..."
    EXPECT_EQ(1, shown);
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    // The pipe stays one segment and gains three inner points, so four pieces have five points and
    // the pointer to the pipe can still be used.
    ASSERT_EQ(5, pipe->GetPointCount());
    TSuperElement* run = pipe->GetRun();
    const CVector3D start = run->GetSection(pipe->GetStartIndex())->Coordinates;
    // The pipe is straight, so the distance between two sections equals the way along it. For a
    // length of 2000 the inner points lie at 500, 1000 and 1500.
    for (int k = 1; k < 4; ++k) {
        const CVector3D d = run->GetSection(pipe->GetStartIndex() + k)->Coordinates - start;
        EXPECT_NEAR(length * static_cast<float>(k) / 4.0f, d.Length(), 0.05f) << k;
    }
    // A single undo has to remove all three inner points.
    document->Undo();
    EXPECT_EQ(2, pipe->GetPointCount());
}

TEST_F(GeometryCommandsTest, OffsetsFromAKinkStopWhereThePipeEnds)
{
    Open();
    TPipe* pipe = FindPipe(true);
    ASSERT_NE(nullptr, pipe) << "the example has a pipe after an elbow";
    document->SelectAt(pipe, pipe->GetStartIndex(), 4);
    const float length = pipe->GetLength();
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOffsetDlg*>(modal);
        if (dialog == nullptr)
            return;
        // The first OK asks for a point at the pipe's very end; it is refused with a balloon and
        // the form stays open, so the next tick brings the second answer.
        if (shown++ == 0) {
            EXPECT_TRUE(dialog->FractureCB->isEnabled()) << "the point follows an elbow";
            dialog->EditD->SetValue(length); // the end itself is not inside
            dialog->OKBtn->click();
            return;
        }
        // Three asked, room for two.
        dialog->EditD->SetValue(length * 0.4f);
        // On a pipe of 1000 the three points would lie at 400, 800 and 1200. The third is past the
        // end, so two are added and the pipe goes from 2 points to 4.
        dialog->EditND->SetText("3");
        dialog->OKBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    document->InsertOffsets(); // "Добавить сечения..."
    EXPECT_EQ(2, shown);
    // The one balloon comes from the first answer; leaving out the third point raises none.
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Невозможно вставить смещение!", dialogs.Balloons[0]);
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Добавление смещения", document->GetUndoList().Last()->GetName());
    EXPECT_EQ(4, pipe->GetPointCount());
}

// "От точки излома" counts the distance from the elbow's kink point: the
// elbow's arm plus 100 mm lands 100 mm from the pipe's start.
TEST_F(GeometryCommandsTest, AnOffsetFromTheKinkPointCountsTheElbowsArm)
{
    Open();
    TPipe* pipe = FindPipe(true);
    ASSERT_NE(nullptr, pipe) << "the example has a pipe after an elbow";
    document->SelectAt(pipe, pipe->GetStartIndex(), 4);
    // Measured this way the pipe's own start section gives a negative value whose size is the
    // elbow's arm. The sign is turned here, and the next line requires the result to be positive.
    const float arm = -pipe->GetPointDistance(*pipe->GetStartSection(), 0.0f, true);
    ASSERT_GT(arm, 0.0f);
    ASSERT_GT(pipe->GetLength(), 100.0f);
    const int points = pipe->GetPointCount();
    int shown = 0;
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOffsetDlg*>(modal);
        // The count goes up only when the form is a TOffsetDlg, since the other condition is
        // tested first.
        if (dialog == nullptr || shown++ != 0)
            return;
        dialog->FractureCB->setChecked(true);
        // With an arm of 300 the form gets 400, and the point has to appear 100 from the pipe's
        // start.
        dialog->EditD->SetValue(arm + 100.0f);
        dialog->EditND->SetText("1");
        dialog->OKBtn->click();
    });
    document->InsertOffsets();
    EXPECT_EQ(1, shown);
    EXPECT_EQ(points + 1, pipe->GetPointCount());
    EXPECT_NE(nullptr, pipe->FindPointNear(100.0f, 0.5f));
    // A point at the typed distance would mean that the arm was not taken off. The check makes
    // sense only where that distance still lies within the pipe.
    if (arm + 100.0f < pipe->GetLength()) {
        EXPECT_EQ(nullptr, pipe->FindPointNear(arm + 100.0f, 0.5f));
    }
}

TEST_F(GeometryCommandsTest, PlacingSectionsWithTheDefaultsAddsThemAsOneStep)
{
    Open();
    // Counts the sections of all runs, since with nothing selected the command is not limited to
    // one run.
    const auto count = [this] {
        std::int32_t n = 0;
        for (const TSuperElement* run : document->GetRuns())
            n += run->GetSectionCount();
        return n;
    };
    const std::int32_t before = count();
    const TExtraSectionSettings kept = document->ExtraSections;
    int shown = 0;
    // Here each call belongs to a form of its own: the first command's is cancelled, the second
    // command's accepted. The steps are checked between the two commands.
    TModalStep step([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TCreateGridDlg*>(modal);
        if (dialog == nullptr)
            return;
        if (++shown == 1) {
            // Edited, then cancelled: the settings stay as they were.
            dialog->rbStepItems[1]->click();
            dialog->EditStep->SetText("7");
            dialog->CancelBtn->click();
            return;
        }
        EXPECT_FALSE(dialog->rbSelect->isEnabled()) << "no run is selected";
        // Mode and step are first moved away from the defaults, so that the default button visibly
        // has to bring back mode 0 and step 5.
        dialog->rbStepItems[1]->click();
        dialog->EditStep->SetText("0");
        dialog->DefaultBtn->click();
        EXPECT_EQ(0, dialog->StepMode());
        EXPECT_FLOAT_EQ(5.0f, dialog->EditStep->GetValue());
        dialog->OkBtn->click();
    });
    const int steps = document->GetUndoList().GetCount();
    // Has to come before the command, as the form's choice of selected runs is expected to be
    // disabled.
    document->ClearSelection();
    document->InsertSectionsAuto(); // "Автоматическая расстановка сечений"
    EXPECT_EQ(1, shown);
    EXPECT_EQ(steps, document->GetUndoList().GetCount());
    EXPECT_EQ(before, count());
    // The edited mode and the 7 typed into the cancelled form must not have reached the document.
    EXPECT_EQ(kept.Step, document->ExtraSections.Step);
    EXPECT_EQ(kept.InDiameters, document->ExtraSections.InDiameters);
    document->InsertSectionsAuto();
    EXPECT_EQ(2, shown);
    ASSERT_EQ(steps + 1, document->GetUndoList().GetCount());
    EXPECT_STREQ("Добавление доп. сечений", document->GetUndoList().Last()->GetName());
    EXPECT_GT(count(), before);
    EXPECT_FLOAT_EQ(0.1f, document->ExtraSections.NearSupportStep);
    // Mode 0 of the form is kept in the document as InDiameters 1.
    EXPECT_EQ(1, document->ExtraSections.InDiameters);
}

TEST_F(GeometryCommandsTest, TheOtherGeometryPortsOpenTheirForms)
{
    Open();
    TSuperElement* run = document->GetRuns().First();
    document->SelectAt(run->GetSegments()[0], 0, 4);
    // Each entry pairs the title expected with a call that opens the form. The commands are
    // followed by a comma and true so that all lambdas return bool; the loop does not look at the
    // value. The last two go to the dialog services directly, without a document command.
    struct {
        const char* Title;
        std::function<bool()> Open;
    } cases[] = {
        {"Перенос", [&] { return (document->MoveSelectedRuns(), true); }},
        {"Отражение", [&] { return (document->ReflectSelectedRuns(), true); }},
        {"Координаты сечения в ГСК", [&] { return (document->SetSectionCoordinates(), true); }},
        {"Смещение", [&] { return (document->MoveSelectedSection(), true); }},
        {"Координаты сечения в ГСК",
         [] {
             TCoordDlgData data;
             data.SectionMode = true;
             return GetPipelineWindowDialogs().ExecuteCoordDlg(data);
         }},
        {"Вставка",
         [] {
             TInsDlgData data;
             return GetModalDialogs().RunInsDlg(data) == ModalResultOk;
         }},
    };
    const int steps = document->GetUndoList().GetCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // Empty again for each case, so a form that never came up fails the comparison of titles.
        QString title;
        // Made anew for each case and gone at the end of the pass, so it writes only to its own
        // title.
        TModalStep step([&](QWidget* modal) {
            auto* dialog = dynamic_cast<QDialog*>(modal);
            if (dialog == nullptr)
                return;
            title = dialog->windowTitle();
            // The form for inserting offsets also serves for moving a section; there its count
            // field is hidden.
            if (auto* offset = dynamic_cast<TOffsetDlg*>(dialog)) {
                EXPECT_TRUE(offset->EditND->isHidden()) << "moving a section asks no count";
            }
            dialog->reject();
        });
        c.Open();
        EXPECT_EQ(ToQString(c.Title), title);
    }
    EXPECT_EQ(steps, document->GetUndoList().GetCount()) << "cancelled forms change nothing";
}
