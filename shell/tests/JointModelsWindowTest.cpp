// A weld seam chosen in the FE document gets one whole welded model with
// the actual case, a mitre joint its three quarter shell models, neither
// with the balloon of a model that could not be made; the reopened
// project's FE view draws the mesh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "ElementLibrary.h"
#include "GModelWnd.h"
#include "GridModel.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "OrvJoint.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"

namespace {
namespace fs = std::filesystem;

class TJointDialogs : public TControlDialogs {
public:
    std::vector<std::string> Messages;
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idNo;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Messages.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

// The parameter dialog accepted as it opens.
std::int32_t AcceptJoint(std::int32_t, void*, std::int32_t, std::int32_t) { return 1; }
} // namespace

TEST(JointModelsWindowTest, TheDefaultJointGetsOneWeldedModelAndShowsItsMesh)
{
    char pattern[] = "/tmp/kestrune-joint-models-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const TElementExecute savedPrimary = ElementLibraryPrimary.Execute;
    TJointDialogs dialogs;
    SetControlDialogs(&dialogs);
    ElementLibraryPrimary.Execute = &AcceptJoint;
    struct TCase {
        std::int32_t jointType;
        TJointBuilder builder;
        std::size_t models;
        int variants;
    } cases[] = {{1, TJointBuilder::Weld, 1, 1}, {0, TJointBuilder::Shell, 3, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.jointType);
        dialogs.Messages.clear();
        const fs::path project = folder / (c.jointType != 0 ? "weld.orv" : "mitre.orv");
        int elements = 0;
        {
            TProjectDoc document;
            document.GridPart().FittingKindExecute(5, c.jointType);
            auto* joint = dynamic_cast<TOrvJoint*>(document.GridPart().Fitting);
            ASSERT_NE(nullptr, joint);
            EXPECT_EQ(c.builder, joint->ChooseBuilder());
            EXPECT_EQ(c.jointType != 0 ? 1 : 0, joint->FullLoading);
            EXPECT_EQ(c.jointType != 0 ? 2 : 0, joint->ModelForm);
            ASSERT_EQ(c.models, document.GridPart().GetModels().size());
            const CGridModel* model = document.GridPart().GetModels().front();
            elements = model->elements.GetCount();
            EXPECT_GT(elements, c.jointType != 0 ? 10000 : 100);
            if (c.variants > 0) {
                EXPECT_EQ(c.variants, model->loadVariants.GetCount());
            }
            for (const std::string& message : dialogs.Messages)
                EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
            ASSERT_TRUE(document.Save(project.string().c_str()));
        }
        {
            TProjectDoc document;
            std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
            form->resize(1100, 750);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            QCoreApplication::processEvents();
            ASSERT_EQ(c.models, document.GridPart().GetModels().size());
            EXPECT_EQ(elements, document.GridPart().GetModels().front()->elements.GetCount());
            TProjectWnd* window = form->GetMainProjectWindow();
            ASSERT_NE(nullptr, window);
            TGModelWnd* viewWindow = window->GetViewWindow();
            ASSERT_NE(nullptr, viewWindow);
            ASSERT_NE(nullptr, dynamic_cast<TGridView*>(viewWindow->GetFEView()));
            QWidget* control = viewWindow->GetViewControl();
            const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
            const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb background = shot.pixel(area.topLeft() + QPoint(2, 2));
            int drawn = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    drawn += shot.pixel(x, y) != background ? 1 : 0;
            EXPECT_GT(drawn, area.width() * area.height() / 50);
            document.GridPart().SetModified(false);
            document.SetModified(0);
            EXPECT_TRUE(form->close());
            form.reset();
            SetCurrentDocument(nullptr);
        }
    }
    ElementLibraryPrimary.Execute = savedPrimary;
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}
