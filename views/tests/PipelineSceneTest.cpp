// The pipeline document's scene: numbering against the pick order, the order
// of the items and the recolouring without a rebuild.
#include <limits>

#include "Colors.h"
#include "Flanc.h"
#include "Marker.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "PipelineSceneFixture.h"
#include "ProgramSettings.h"
#include "Prug.h"
#include "SlideOpor.h"
#include "Troinik.h"

TEST_F(PipelineSceneTest, EmptyPipelineHasNoItemsAndAnEmptyTable)
{
    Scene().Rebuild(0);
    EXPECT_EQ(0, Scene().GetItemCount());
    EXPECT_EQ(0, Scene().ObjectCount());
}

// Three legs give four sections, with the pipes held by the first three. Within a run the pipes
// are numbered before the supports on its sections, then comes the next run, and elements placed
// on nodes come last.
TEST_F(PipelineSceneTest, NumbersFollowRunsSectionsThenNodes)
{
    TSuperElement* first = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}});
    TSuperElement* second = AddRun(3, 4, CVector3D(0, 5000, 0), {{0, 1000, 0}, {0, 1000, 0}, {0, 1000, 0}});
    // Section 1 also holds a pipe; the support on it is a separate object with its own number.
    auto* slide = PutElement<TSlideOpor>(first->GetSection(1));
    auto* guide = PutElement<TNaprOpor>(first->GetSection(2));
    auto* spring = PutElement<TPrug>(document.GetOrCreateNode(4));
    // Old numbers are replaced.
    slide->SetNumber(77);

    Scene().Rebuild(0);
    const std::vector<CStdObject*> expected = {first->GetSection(0)->Segment,  first->GetSection(1)->Segment,
                                               first->GetSection(2)->Segment,  slide,
                                               guide,                          second->GetSection(0)->Segment,
                                               second->GetSection(1)->Segment, second->GetSection(2)->Segment,
                                               spring};
    // Stops the test on a wrong size, before the loop asks for entries that may not exist.
    ASSERT_EQ(int(expected.size()), Scene().ObjectCount());
    for (int n = 1; n <= int(expected.size()); ++n) {
        // Numbers start at 1, so number n belongs to entry n - 1 of the list.
        EXPECT_EQ(expected[size_t(n - 1)], Scene().ObjectAt(n)) << n;
        EXPECT_EQ(n, expected[size_t(n - 1)]->GetNumber());
    }
    // Each of these elements gives exactly one main item, so the items repeat the table's order
    // and item i has number i + 1.
    const std::vector<TSceneItem*> items = MainItems();
    ASSERT_EQ(expected.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(expected[i], items[i]->Object) << i;
        EXPECT_EQ(int(i) + 1, items[i]->Number);
    }
    // A second build numbers afresh, without growing the table.
    Scene().Rebuild(0);
    // Rebuilding has to empty the table first: appending to the old one would give 18 entries, and
    // the spring would no longer be number 9.
    EXPECT_EQ(int(expected.size()), Scene().ObjectCount());
    EXPECT_EQ(9, spring->GetNumber());
}

// Numbering and drawing are separate: an element takes its number even when it gives no item of
// its own, so the elements after it keep theirs.
TEST_F(PipelineSceneTest, NumberedElementsWithoutItems)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}});
    auto* marker = PutElement<TMarker>(run->GetSection(1));
    auto* mass = PutElement<TMass>(run->GetSection(2));
    auto* flange = PutElement<TFlanc>(run->GetSection(2));
    // The third pipe runs from section 2 to section 3, so a NaN in the last increment spoils that
    // pipe alone. It is set after the run is built, just before the scene is.
    run->GetSection(3)->Increment.x = std::numeric_limits<float>::quiet_NaN();

    Scene().Rebuild(0);
    // Three pipes and three section elements, the broken pipe included.
    EXPECT_EQ(6, Scene().ObjectCount());
    EXPECT_EQ(4, marker->GetNumber());
    EXPECT_EQ(5, mass->GetNumber());
    EXPECT_EQ(6, flange->GetNumber());
    const std::vector<TSceneItem*> items = MainItems();
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(run->GetSection(0)->Segment, items[0]->Object);
    EXPECT_EQ(run->GetSection(1)->Segment, items[1]->Object);
    EXPECT_EQ(nullptr, ItemOf(run->GetSection(2)->Segment));
    // The pipe without an item still holds number 3, which is why the marker gets 4.
    EXPECT_EQ(3, run->GetSection(2)->Segment->GetNumber());
}

// NumberElements called directly appends to the table, unlike Rebuild, which starts it anew. With
// one entry already there, the pipe becomes number 2.
TEST_F(PipelineSceneTest, NumbersFollowEntriesAlreadyInTheTable)
{
    AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    TMarker other;
    Scene().Objects.push_back(&other);
    Scene().NumberElements();
    ASSERT_EQ(2, Scene().ObjectCount());
    EXPECT_EQ(&other, Scene().ObjectAt(1));
    EXPECT_EQ(2, Scene().ObjectAt(2)->GetNumber());
}

namespace {

// The mask tells which part of the item a vertex belongs to. Both tag and colour must match
// exactly, so a zone painted in the wrong colour lowers the count.
int CountTag(const TSceneItem& item, uint32_t tag, const CVector3D& color)
{
    int n = 0;
    for (int i = 0; i < item.Vertices.GetCount(); ++i) {
        const TSceneVertex& v = item.Vertices.GetData()[i];
        if (v.Mask == tag && v.Color == color)
            ++n;
    }
    return n;
}

} // namespace

TEST_F(PipelineSceneTest, TeeZonesKeepTheTeeColourOnTheSourceModel)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    // Both ends on junctions of three runs: a main line along X, a branch along Y.
    AddRun(3, 1, CVector3D(-1000, 0, 0), {{1000, 0, 0}});
    // Together with the next two runs this makes three runs meet at node 1 and three at node 2.
    AddRun(1, 4, CVector3D(), {{0, 1000, 0}});
    AddRun(2, 5, CVector3D(1000, 0, 0), {{1000, 0, 0}});
    AddRun(2, 6, CVector3D(1000, 0, 0), {{0, 1000, 0}});
    auto* startTee = PutElement<TTroinik>(document.GetOrCreateNode(1));
    auto* endTee = PutElement<TTroinik>(document.GetOrCreateNode(2));
    TSegment* pipe = run->GetSection(0)->Segment;
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(pipe);
    ASSERT_NE(nullptr, item);
    // The count and first position are kept to show at the end that recolouring did not rebuild
    // the geometry.
    const int count = item->Vertices.GetCount();
    const CVector3D firstPosition = item->Vertices.GetData()[0].Position;

    TColourView view;
    const CVector3D startColor(0.25f, 0.5f, 0.75f);
    // The end tee gets no entry, so the view answers (-1, -1, -1) for it and its own display
    // colour is expected instead.
    view.Colors[{startTee, 0}] = startColor;
    Scene().UpdateColors(&view);
    // Each tee zone is one band of 26 vertices.
    EXPECT_EQ(26, CountTag(*item, 1, startColor));
    EXPECT_EQ(26, CountTag(*item, 2, endTee->GetDisplayColor(true)));
    EXPECT_LT(0, CountTag(*item, 0, pipe->GetDisplayColor(true)));

    // Another quantity shown: the view's pipe colour everywhere.
    const CVector3D green(0, 1, 0);
    view.Colors[{pipe, 0}] = green;
    view.SetDisplayQuantity(1602, true);
    Scene().UpdateColors(&view);
    // The view still has a colour for the start tee, but with another quantity shown the pipe's
    // colour covers the zones too.
    for (int i = 0; i < item->Vertices.GetCount(); ++i)
        ASSERT_EQ(green, item->Vertices.GetData()[i].Color) << i;
    // Back to the source model: the zones take the tees' colours again.
    view.SetDisplayQuantity(SourceModelQuantity, true);
    Scene().UpdateColors(&view);
    // The tags outlived the green pass, so the zones can be found again without a rebuild.
    EXPECT_EQ(26, CountTag(*item, 1, startColor));
    EXPECT_EQ(26, CountTag(*item, 2, endTee->GetDisplayColor(true)));
    // The view still answers green for the pipe, so its body stays green although the source model
    // is back.
    EXPECT_LT(0, CountTag(*item, 0, green));
    // Only colours changed.
    EXPECT_EQ(count, item->Vertices.GetCount());
    EXPECT_EQ(firstPosition, item->Vertices.GetData()[0].Position);
}

TEST_F(PipelineSceneTest, FlangeDiscsKeepTheirEntryWithoutAViewColour)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    PutElement<TFlanc>(document.GetOrCreateNode(1));
    TSegment* pipe = run->GetSection(0)->Segment;
    Scene().Rebuild(0);
    TSceneItem* item = ItemOf(pipe);
    ASSERT_NE(nullptr, item);
    TColourView view;
    // The view holds no colours yet, so the pipe takes its display colour and the discs their
    // entry in the colour table.
    Scene().UpdateColors(&view);
    const CVector3D flange = ColorToVector(Colors3D[ColorFlanc]);
    int discs = 0, body = 0;
    for (int i = 0; i < item->Vertices.GetCount(); ++i) {
        const TSceneVertex& v = item->Vertices.GetData()[i];
        // Tag 8 marks the vertices of the flange discs inside the pipe's own item.
        if (v.Mask == 8) {
            EXPECT_EQ(flange, v.Color);
            ++discs;
        } else if (v.Color == pipe->GetDisplayColor(true)) {
            ++body;
        }
    }
    EXPECT_EQ(3 * 26, discs); // front face, rim and back face
    EXPECT_LT(0, body);

    // With a view colour the disc follows the view.
    const CVector3D blue(0, 0, 1);
    // The colour is entered for the pipe and not for the flange, yet the discs have to take it as
    // well.
    view.Colors[{pipe, 0}] = blue;
    Scene().UpdateColors(&view);
    for (int i = 0; i < item->Vertices.GetCount(); ++i)
        ASSERT_EQ(blue, item->Vertices.GetData()[i].Color);
}

TEST_F(PipelineSceneTest, AViewThatIsNoPipelineViewChangesNoColour)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {{1000, 0, 0}});
    Scene().Rebuild(0);
    TColourView pipelineView;
    // Attaches a pipeline view first, so that the later null shows the plain view replaced it.
    Scene().UpdateColors(&pipelineView);
    ASSERT_EQ(&pipelineView, static_cast<TOpenGLView*>(Scene().ViewObject));
    TSceneItem* item = ItemOf(run->GetSection(0)->Segment);
    // Plants a colour that the recolouring would overwrite; its survival proves the vertices were
    // not touched.
    item->Vertices.GetData()[0].Color = CVector3D(0.5f, 0.5f, 0.5f);
    // Derives from the GL view alone and lacks the interface that answers element colours.
    struct TPlainView : TOpenGLView {
    } plain;
    Scene().UpdateColors(&plain);
    EXPECT_EQ(nullptr, Scene().View);
    EXPECT_EQ(CVector3D(0.5f, 0.5f, 0.5f), item->Vertices.GetData()[0].Color);
}

TEST(PipelineSceneAlone, WithoutADocumentABuildKeepsWhatThereIs)
{
    struct TLoneScene : TPipelineScene {
        // TScene is a virtual base, so the most derived class has to construct it itself, ahead of
        // TPipelineScene.
        TLoneScene() : TScene(nullptr), TPipelineScene(nullptr) {}
    } scene;
    TMarker marker;
    scene.AddItem(&marker, 1);
    scene.Objects.push_back(&marker);
    // With no document there is nothing to build from, so the call must return before it clears
    // the items or the table.
    scene.Rebuild(0);
    EXPECT_EQ(1, scene.GetItemCount());
    EXPECT_EQ(1, scene.ObjectCount());
    // Adding items for an element also needs the document; without one the answer is null and no
    // item.
    EXPECT_EQ(nullptr, scene.AddElementItems(&marker, CVector3D()));
}
