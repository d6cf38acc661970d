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
#include "FeRunDriver.h"
#include "FittingWindowRun.h"
#include "GModelWnd.h"
#include "GridModel.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "OrvJoint.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "ScreenPixels.h"

namespace {
namespace fs = std::filesystem;

// The parameter dialog accepted as it opens.
std::int32_t AcceptJoint(std::int32_t, void*, std::int32_t, std::int32_t) { return 1; }
} // namespace

TEST(JointModelsWindowTest, TheDefaultJointGetsOneWeldedModelAndShowsItsMesh)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("joint-models", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path& folder = scope.Folder;
    ElementLibraryPrimary.Execute = &AcceptJoint;
    // The weld row expects one model with one load variant; the mitre row expects three models and
    // gives its variants as -1, which switches that check off below.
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
            // The first document lives in its own block, so it is destroyed before the second one
            // opens the saved file; the element count crosses over in elements.
            TProjectDoc document;
            document.GridPart().FittingKindExecute(5, c.jointType);
            auto* joint = dynamic_cast<TOrvJoint*>(document.GridPart().Fitting);
            // A fitting of another class gives null from the cast, and the assertion stops the
            // test before joint is dereferenced.
            ASSERT_NE(nullptr, joint);
            EXPECT_EQ(c.builder, joint->ChooseBuilder());
            // The dialog hook changes no parameter, so these are the joint's own defaults: 1 and 2
            // for the weld, 0 and 0 for the mitre.
            EXPECT_EQ(c.jointType != 0 ? 1 : 0, joint->FullLoading);
            EXPECT_EQ(c.jointType != 0 ? 2 : 0, joint->ModelForm);
            ASSERT_EQ(c.models, document.GridPart().GetModels().size());
            const CGridModel* model = document.GridPart().GetModels().front();
            elements = model->elements.GetCount();
            EXPECT_GT(elements, c.jointType != 0 ? 10000 : 100);
            if (c.variants > 0) {
                EXPECT_EQ(c.variants, model->loadVariants.GetCount());
            }
            // Messages was cleared at the top of the row, so a failure text found here belongs to
            // this joint.
            for (const std::string& message : dialogs.Messages)
                EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
            ASSERT_TRUE(document.Save(project.string().c_str()));
        }
        {
            TProjectDoc document;
            std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
            ASSERT_EQ(c.models, document.GridPart().GetModels().size());
            EXPECT_EQ(elements, document.GridPart().GetModels().front()->elements.GetCount());
            const TFeViewShot view = ShootFeView(*form);
            ASSERT_NE(nullptr, view.window);
            const QRect& area = view.area;
            const QImage& shot = view.shot;
            // The mesh has to cover more than one fiftieth of the view: an area of 800 by 600
            // needs over 9600 drawn pixels.
            EXPECT_GT(DrawnPixels(shot, area), area.width() * area.height() / 50);
            CloseUnsaved(document, form);
        }
    }
}
