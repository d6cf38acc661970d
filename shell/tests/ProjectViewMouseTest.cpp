// The project window with the mouse as a user meets it (under an X server:
// the view draws and picks through GL): a double click on a
// pipe of the example selects it and brings its page up on the input panel.
#include <QTest>
#include <QWindow>

#include "ElementSheet.h"
#include "MainFormFixture.h"
#include "OpenGLWidget.h"
#include "PanelVvoda.h"
#include "PipePage.h"
#include "Pipe.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "Section.h"
#include "SuperElement.h"
#include "GModelWnd.h"

using ProjectViewMouseTest = MainFormTest;

TEST_F(ProjectViewMouseTest, ADoubleClickOnAPipeSelectsItAndOpensItsPage)
{
    TProjectDoc& project = StartProject({Example()});
    form->resize(1100, 750);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    TProjectWnd* window = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, window);
    auto* view = dynamic_cast<TProjectView*>(window->GetView());
    TOpenGLWidget* control = window->GetViewWindow()->GetViewControl();
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, control);
    ASSERT_NE(nullptr, InputPanel);
    // As the window shows the opened model: fitted into it.
    form->grab();
    view->ViewAll();

    // The longest straight pipe of the example, at its middle.
    TPipe* pipe = nullptr;
    CVector3D middle;
    float longest = 0.0f;
    for (TSuperElement* run : project.GetRuns())
        for (std::int32_t i = 0; i + 1 < run->GetSectionCount(); ++i)
            if (auto* candidate = dynamic_cast<TPipe*>(run->GetSection(i)->GetSegment());
                candidate != nullptr && candidate->GetKindCode() == 101) {
                const CVector3D a = run->GetSection(i)->Coordinates, b = run->GetSection(i + 1)->Coordinates;
                if ((b - a).Length() > longest) {
                    longest = (b - a).Length();
                    pipe = candidate;
                    middle = (a + b) * 0.5f;
                }
            }
    ASSERT_NE(nullptr, pipe);
    const TWindowPoint w = view->Camera.ToWindow(middle, false);
    const QPoint at(WindowPointX(w), WindowPointY(w));
    ASSERT_TRUE(control->rect().contains(at)) << at.x() << ", " << at.y() << " in " << control->width() << " x "
                                              << control->height();
    // The panel shows its first tab until a page is asked for.
    InputPanel->PageControl->setCurrentIndex(0);

    // Through the window system, as X delivers them. One click selects and
    // leaves the panel as it is; a double click (press, release, press,
    // release) brings the page up.
    QWindow* handle = control->window()->windowHandle();
    const QPoint onWindow = handle->mapFromGlobal(control->mapToGlobal(at));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, onWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(pipe, project.GetCurrentSegment());
    EXPECT_EQ(0, InputPanel->PageControl->currentIndex());
    static_cast<TPipelineDoc&>(project).ClearSelection();
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, onWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(1, project.GetSelectedSegments().GetCount());
    EXPECT_EQ(pipe, project.GetCurrentSegment());
    ASSERT_NE(nullptr, ElementSheet);
    EXPECT_EQ(InputPanel->tbsDetal, InputPanel->PageControl->currentWidget());
    EXPECT_EQ(InputPanel->tbsDetal, ElementSheet->parentWidget());
    EXPECT_TRUE(ElementSheet->isVisible());
    auto* page = dynamic_cast<TPipePage*>(ElementSheet->GetCurrentPage());
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(InputPanel->window()->isVisible());
}
