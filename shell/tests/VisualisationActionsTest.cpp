// The visualisation actions of the pipeline window: built from the display
// list and the catalogue, with the marked quantities on the toolbar, and
// colouring the active project view by their quantity.
#include "VisualisationActions.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <set>
#include <string>
#include <vector>

#include "Document.h"
#include "OffscreenViewHost.h"
#include "PipelineDoc.h"
#include "ProjectView.h"
#include "QuantityCatalogue.h"
#include "QtAction.h"
#include "QtText.h"
#include "SuperElement.h"
#include "Toolbar98.h"
#include "ToolbarsManager.h"
#include "UnitTables.h"

namespace {

// The view that ActiveView hands to the actions. The actions hold the function and not the view,
// so a test changes the active view by assigning here, without building the actions again.
TPipelineView* ShownView = nullptr;
TPipelineView* ActiveView()
{
    return ShownView;
}

// One complete set of actions with its own list, toolbar and images. Members are initialised in
// the order they are declared, so List, Toolbar and Images must stay above Result, whose
// initialiser passes them to CreateVisualisationActions.
struct TBuilt {
    TActionList List;
    TToolbar98 Toolbar;
    TImageList Images;
    TVisualisationResult Result = CreateVisualisationActions(List, &Toolbar, Images, &ActiveView);

    // Finds an action by the quantity id kept in its tag, scanning the list in order. Null means
    // that no action carries the id, which the first test expects for 1197.
    TQtAction* ById(int id) const
    {
        for (TQtAction* action : Result.Actions)
            if (ActionTag(action) == id)
                return action;
        return nullptr;
    }
};

} // namespace

// Checks the built set from both sides: each action must lead by its tag to a catalogue record
// that points back to the same action, and the toolbar must hold the marked quantities in the
// expected order.
TEST(VisualisationActionsTest, OneActionPerCatalogueRecordAndButtonsForTheMarkedOnes)
{
    TBuilt built;
    ASSERT_EQ(178u, built.Result.Actions.size()); // 1197 has no record
    EXPECT_EQ(nullptr, built.ById(1197));
    int unnamed = 0;
    std::set<std::string> names;
    for (TQtAction* action : built.Result.Actions) {
        EXPECT_EQ("Визуализация", ActionCategory(action));
        // The tag is the key into the catalogue, so a wrong tag shows up here as a missing record
        // or as a record that belongs to another action.
        const TQuantityInfo* info = FindQuantityInfo(static_cast<std::uint32_t>(ActionTag(action)));
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(info->action, static_cast<void*>(action));
        EXPECT_EQ(info->name, action->GetCaption());
        EXPECT_EQ(info->name, action->GetHint());
        if (action->GetName().empty())
            ++unnamed;
        else
            names.insert(action->GetName());
    }
    EXPECT_EQ(9, unnamed); // the records without a key
    // A set drops duplicates, so reaching 169 names proves that the named actions all have
    // different names.
    EXPECT_EQ(size_t(178 - 9), names.size());
    EXPECT_EQ("ShowSourceAction", built.Result.Actions[0]->GetName());
    EXPECT_EQ("ShowMatDBAction", built.ById(1000)->GetName());

    // Thirteen buttons in list order, a separator where the group changes.
    const std::vector<int> expected = {1594, 1595, 0, 1000, 0, 1067, 1069, 1070, 1611,
                                       1612, 1613, 1614, 1615, 1598, 0, 1621};
    std::vector<int> shown;
    // Counts controls from 1, separators included, and each button's GroupIndex must equal that
    // position. For example, 1594 has 1, 1595 has 2, the separator takes 3 and 1000 has 4, so no
    // two buttons share a group.
    int group = 0;
    for (int i = 0; i < built.Toolbar.ControlCount(); ++i) {
        QWidget* control = built.Toolbar.ControlAt(i);
        ++group;
        if (auto* button = dynamic_cast<TToolbarButton98*>(control)) {
            shown.push_back(ActionTag(button->Action()));
            EXPECT_EQ(group, button->GroupIndex);
        } else {
            // A control that is not a button must be a separator. It is recorded as 0, which is
            // how the expected list marks one.
            EXPECT_NE(nullptr, dynamic_cast<TToolbarSep98*>(control));
            shown.push_back(0);
        }
    }
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(13, built.Result.Buttons);
    EXPECT_EQ(3, built.Result.Separators);
}

TEST(VisualisationActionsTest, AMissingBitmapLeavesACaptionButtonSizedToIt)
{
    const char* folder = VisualisationBitmapFolder;
    // The folder has to be changed before TBuilt is constructed, because its construction looks
    // for the bitmaps. The variable is global, so it is put back at once for the tests that
    // follow.
    VisualisationBitmapFolder = "/nonexistent/";
    TBuilt built;
    VisualisationBitmapFolder = folder;
    EXPECT_EQ(0, built.Images.Count());
    for (const TQuantityBitmap& row : QuantityBitmaps())
        EXPECT_EQ(-1, row.ImageIndex) << row.Name;
    EXPECT_EQ(-1, QuantityImageIndex(1594));
    // The table has no stored length here: a record with a null name ends it.
    for (TQuantityInfo* info = GetSegmentQuantityTable(); info->name != nullptr; ++info)
        if (info->id == 1000) {
            EXPECT_EQ(-1, info->imageIndex);
        }
    auto* button = dynamic_cast<TToolbarButton98*>(built.Toolbar.ControlAt(0));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_EQ(Qt::ToolButtonTextOnly, button->toolButtonStyle());
    // Without an icon the button must be as wide as its caption in its own font plus 4 pixels, so
    // a caption 50 pixels wide needs a minimum width of 54.
    EXPECT_EQ(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 4, button->minimumWidth());
}

// Puts a single bitmap in a temporary folder, so one quantity gets an image while the next one has
// to fall back to its caption in the same build.
TEST(VisualisationActionsTest, AFoundBitmapGivesAnImageWithItsCornerColourTransparent)
{
    const std::string folder = testing::TempDir() + "bitmaps/";
    QDir().mkpath(QString::fromStdString(folder));
    // RGB32 stores no transparency, so the clear corner checked below must come from the loading.
    // The black pixel at (8, 8) differs from the corner colour and has to stay opaque.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixel(8, 8, qRgb(0, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "SHOW_SOURCE.png")));
    const char* saved = VisualisationBitmapFolder;
    // The global takes only a pointer into the local string, so folder must stay alive and
    // unchanged until the saved pointer is restored.
    VisualisationBitmapFolder = folder.c_str();
    TBuilt built;
    VisualisationBitmapFolder = saved;
    ASSERT_EQ(1, built.Images.Count());
    // The only image gets index 0, and 1595, whose bitmap is not in the folder, keeps -1.
    EXPECT_EQ(0, QuantityImageIndex(1594));
    EXPECT_EQ(-1, QuantityImageIndex(1595));
    const QImage shown = built.Images.Icon(0).pixmap(16, 16).toImage();
    EXPECT_EQ(0, qAlpha(shown.pixel(0, 0)));
    EXPECT_EQ(255, qAlpha(shown.pixel(8, 8)));
    auto* source = dynamic_cast<TToolbarButton98*>(built.Toolbar.ControlAt(0));
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(1594, ActionTag(source->Action()));
    EXPECT_EQ(Qt::ToolButtonIconOnly, source->toolButtonStyle());
    auto* coord = dynamic_cast<TToolbarButton98*>(built.Toolbar.ControlAt(1));
    ASSERT_NE(nullptr, coord);
    EXPECT_EQ(Qt::ToolButtonTextOnly, coord->toolButtonStyle());
    QDir(QString::fromStdString(folder)).removeRecursively();
}

// Takes one view through three states, namely no active view, an empty pipeline and a loaded one,
// then follows the displayed quantity through a series of presses.
TEST(VisualisationActionsTest, PressingTheShownQuantityReturnsToTheSourcePipeline)
{
    InitPipelineUnitGroups();
    TPipelineDoc document;
    SetCurrentDocument(&document);
    TOffscreenViewHost host;
    TProjectView view(&host);
    view.SetDocument(&document);
    view.InitContext();
    view.ResizeView(120, 100);
    TBuilt built;
    TQtAction* material = built.ById(1000);
    TQtAction* source = built.ById(1594);
    TQtAction* unnamed = built.ById(1290);
    // All three are dereferenced below, so a missing action has to end the test here.
    ASSERT_TRUE(material && source && unnamed);

    // No active project view: every action greys.
    ShownView = nullptr;
    built.List.UpdateAll();
    for (TQtAction* action : built.Result.Actions)
        EXPECT_FALSE(action->isEnabled());
    material->trigger(); // and does nothing
    // A pipeline without runs: still grey, the check follows the view.
    ShownView = &view;
    built.List.UpdateAll();
    EXPECT_FALSE(material->isEnabled());
    EXPECT_TRUE(source->isChecked());

    // The qualified name calls the TPipeline loader directly, past any override in TPipelineDoc.
    // The test then sends the view its update by hand.
    document.TPipeline::LoadFromFile(KESTRUNE_EXAMPLE_FILE);
    ASSERT_GT(document.GetRuns().GetCount(), 0);
    view.OnDocumentUpdate(HintModelReplaced, 0);
    built.List.UpdateAll();
    EXPECT_TRUE(material->isEnabled());

    // The displayed quantity goes from 1594 to 1000, back to 1594 on the second press, stays there
    // when the source is pressed, and ends at 1290.
    material->trigger();
    EXPECT_EQ(1000, view.GetDisplayQuantity());
    // The check marks are refreshed by UpdateAll, so it has to run between a press and the reading
    // of isChecked.
    built.List.UpdateAll();
    EXPECT_TRUE(material->isChecked());
    EXPECT_FALSE(source->isChecked());
    material->trigger(); // pressed again
    EXPECT_EQ(1594, view.GetDisplayQuantity());
    source->trigger(); // the source while it is shown stays
    EXPECT_EQ(1594, view.GetDisplayQuantity());
    unnamed->trigger(); // an action without a name works as the others
    EXPECT_EQ(1290, view.GetDisplayQuantity());
    built.List.UpdateAll();
    EXPECT_TRUE(unnamed->isChecked());
    // Both globals point to locals of this test, so they are cleared before those locals are
    // destroyed.
    ShownView = nullptr;
    SetCurrentDocument(nullptr);
}
