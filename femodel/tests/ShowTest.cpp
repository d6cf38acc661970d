// The result show's structure: superelements of a document, shown states
// and their notices, the face and outline lists, element references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Cp1251Assert.h"
#include "ShowFixtures.h"
#include "SolidTestModels.h"
#include "SuperElementAssembly.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// A row of nx hexahedra of edge 1 along X in one model.
struct HexRow {
    explicit HexRow(int nx)
    {
        doc.BuildHexahedronBox(static_cast<float>(nx), 1.0f, 1.0f, nx, 1, 1);
        model = doc.GetFirstModel();
    }
    TGridDoc doc;
    CGridModel* model;
};

class CountingShow : public CShow {
public:
    void SetChanged(int value) override
    {
        ++notices;
        CShow::SetChanged(value);
    }
    int notices = 0;
};

std::vector<int> ShownNumbers(const CShowSE& se)
{
    std::vector<int> shown;
    for (const CShowFE* fe : se.elements)
        if (fe != nullptr && fe->IsShown())
            shown.push_back(fe->element->GetPosition());
    return shown;
}
} // namespace

TEST(ShowStructure, AttachMirrorsTheModelsAndBindsEveryElement)
{
    HexRow row(2);
    CShow show(&row.doc);
    ASSERT_EQ(show.GetCount(), 1);
    CShowSE& se = *show.GetAt(0);
    EXPECT_EQ(se.GetModel(), row.model);
    EXPECT_EQ(se.GetOwner(), &show);
    EXPECT_EQ(se.GetElementCount(), row.model->elements.GetCount());
    EXPECT_EQ(se.nodeCount, 12);
    EXPECT_EQ(se.nodalValues.size(), 12u);
    for (int i = 0; i < se.GetElementCount(); ++i) {
        CShowFE* fe = se.GetElement(i);
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->element, row.model->GetElement(i + 1));
        EXPECT_EQ(fe->element->show, fe);
        EXPECT_EQ(fe->GetNodeCount(), 8);
        EXPECT_EQ(fe->GetFaceCentreCount(), 6);
        EXPECT_EQ(fe->pointCount, fe->element->GetIntegrationPointCount());
    }
    // Superelement numbers are set by AddModel only.
    EXPECT_EQ(se.GetPosition(), 0);
    CShow single;
    EXPECT_EQ(single.AddModel(row.model)->GetPosition(), 1);
    EXPECT_EQ(single.AddModel(row.model)->GetPosition(), 2);

    TGridDoc empty;
    show.Attach(&empty);
    EXPECT_EQ(show.GetCount(), 0);
    show.UpdateAll();
    EXPECT_EQ(show.GetCount(), 0);
}

TEST(ShowStructure, ShellsHaveTwoDisplayNodesPerNode)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildQuadPlate(1.0f, 1.0f, 1, 1, 0.1f, 0));
    CShow show(&doc);
    const CShowFE* fe = show.GetAt(0)->GetElement(0);
    ASSERT_NE(fe, nullptr);
    EXPECT_EQ(fe->GetNodeCount(), 8);
}

TEST(ShowStructure, ShowSuperElementsChoosesPositions)
{
    HexRow row(1);
    struct Case {
        int first, last;
        std::vector<bool> hidden;
    } cases[] = {
        {0, 0, {true, true, true, true, true, true}},
        {2, 2, {false, true, false, false, false, false}},
        {2, 5, {false, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        CShow show;
        for (int i = 0; i < 6; ++i)
            show.AddModel(row.model);
        show.ShowSuperElements(false, c.first, c.last);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ShownNumbers(*show.GetAt(i)).empty(), c.hidden[static_cast<std::size_t>(i)])
                << c.first << ".." << c.last << " at " << i + 1;
    }
}

TEST(ShowStructure, SelectionsByNumberAndMaterial)
{
    HexRow row(10);
    for (int n = 1; n <= 10; ++n)
        row.model->GetElement(n)->materialNumber = n % 2 == 0 ? 3 : 1;
    struct Case {
        const char* name;
        void (CShowSE::*select)(bool, int, int);
        int first, last;
        std::vector<int> shown;
    } cases[] = {
        {"number 5 alone", &CShowSE::SetShownByNumber, 5, 0, {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"numbers up to 7", &CShowSE::SetShownByNumber, 0, 7, {8, 9, 10}},
        {"numbers 3..4", &CShowSE::SetShownByNumber, 3, 4, {1, 2, 5, 6, 7, 8, 9, 10}},
        {"material 3", &CShowSE::SetShownByMaterial, 3, 0, {1, 3, 5, 7, 9}},
        {"every material", &CShowSE::SetShownByMaterial, 0, 0, {}},
    };
    for (const Case& c : cases) {
        CShow show(&row.doc);
        (show.GetAt(0)->*c.select)(false, c.first, c.last);
        EXPECT_EQ(ShownNumbers(*show.GetAt(0)), c.shown) << c.name;
    }
    // Material state 1 leaves hidden elements hidden.
    CShow show(&row.doc);
    CShowSE& se = *show.GetAt(0);
    se.SetShownByNumber(false, 2, 0);
    se.SetShownByMaterial(true, 3, 0);
    EXPECT_FALSE(se.GetElement(1)->IsShown());
}

TEST(ShowStructure, ShownChangesNotifyOnceBeforeStoringAndOnlyOnChange)
{
    HexRow row(2);
    CountingShow show;
    show.Attach(&row.doc);
    CShowFE& fe = *show.GetAt(0)->GetElement(0);
    fe.SetShown(true, false);
    EXPECT_EQ(show.notices, 0);
    fe.SetShown(false, false);
    EXPECT_EQ(show.notices, 1);
    EXPECT_EQ(show.changed, 1);
    EXPECT_TRUE(fe.element->IsVisible()); // not passed on
    fe.SetShown(true, true);
    EXPECT_EQ(show.notices, 2);
    show.GetAt(0)->InvertShown();
    EXPECT_EQ(ShownNumbers(*show.GetAt(0)), std::vector<int>{});
    fe.element->SetVisible(true);
    show.SyncShownFromElements();
    EXPECT_EQ(ShownNumbers(*show.GetAt(0)), (std::vector<int>{1, 2}));
    std::vector<bool> bits{false, true};
    show.GetAt(0)->SetShownFromBits(bits);
    EXPECT_EQ(ShownNumbers(*show.GetAt(0)), std::vector<int>{2});
    EXPECT_THROW_TEXT(show.GetAt(0)->SetShownFromBits(std::vector<bool>{true}), "Ая-яй");
}

TEST(ShowStructure, FaceAndOutlineLists)
{
    // A beam: one outline segment, no face.
    BeamChain beams(1);
    CShow beamShow;
    CShowSE& b = *beamShow.AddModel(&beams.model);
    b.UpdateAll();
    ASSERT_EQ(b.GetOutline().size(), 1u);
    EXPECT_EQ(b.GetOutline()[0]->nodes[0], beams.model.GetNode(1));
    EXPECT_EQ(b.GetOutline()[0]->nodes[1], beams.model.GetNode(2));
    EXPECT_EQ(b.GetOutline()[0]->nodes[2], nullptr);
    EXPECT_TRUE(b.GetFaces().empty());

    // One solid: its six faces outline, no shared face.
    HexRow one(1);
    CShow oneShow(&one.doc);
    oneShow.UpdateAll();
    EXPECT_EQ(oneShow.GetAt(0)->GetOutline().size(), 6u);
    EXPECT_TRUE(oneShow.GetAt(0)->GetFaces().empty());

    // Two solids: the shared face twice in the face list, each record naming
    // both elements' faces; of one material it is no outline.
    HexRow two(2);
    CShow twoShow(&two.doc);
    CShowSE& se = *twoShow.GetAt(0);
    se.UpdateAll();
    ASSERT_EQ(se.GetFaces().size(), 2u);
    for (const CFaceKey* f : se.GetFaces()) {
        ASSERT_EQ(f->faces.size(), 2u);
        EXPECT_NE(f->faces[0].element, f->faces[1].element);
    }
    EXPECT_EQ(se.GetOutline().size(), 10u);
    // Of two materials the shared face is drawn as an outline too.
    two.model->GetElement(2)->materialNumber = 2;
    se.UpdateAll();
    EXPECT_EQ(se.GetFaces().size(), 2u);
    EXPECT_EQ(se.GetOutline().size(), 12u);
    // A hidden neighbour leaves the face unshared.
    se.GetElement(1)->SetShown(false, false);
    se.UpdateAll();
    EXPECT_TRUE(se.GetFaces().empty());
    EXPECT_EQ(se.GetOutline().size(), 6u);

    // Two solids that meet only along an edge share no face: each keeps its
    // six faces as outlines.
    TGridDoc corner;
    ASSERT_TRUE(corner.BuildHexahedronBox(2.0f, 2.0f, 1.0f, 2, 2, 1));
    CShow cornerShow(&corner);
    CShowSE& cs = *cornerShow.GetAt(0);
    cs.GetElement(1)->SetShown(false, false);
    cs.GetElement(2)->SetShown(false, false);
    cs.UpdateAll();
    EXPECT_TRUE(cs.GetFaces().empty());
    EXPECT_EQ(cs.GetOutline().size(), 12u);

    // Two flat shells of one material: their shared side is a face of both
    // and no outline; their surfaces and the other sides are.
    TGridDoc plate;
    ASSERT_TRUE(plate.BuildQuadPlate(2.0f, 1.0f, 2, 1, 0.1f, 0));
    CShow plateShow(&plate);
    CShowSE& ps = *plateShow.GetAt(0);
    ps.UpdateAll();
    ASSERT_EQ(ps.GetFaces().size(), 2u);
    for (const CFaceKey* f : ps.GetFaces()) {
        ASSERT_EQ(f->faces.size(), 2u);
        EXPECT_EQ(f->nodes[2], nullptr);
        EXPECT_GE(f->faces[1].face, 2); // the neighbour's side, not its surface
    }
    EXPECT_EQ(ps.GetOutline().size(), 2u * 2u + 6u);
    plate.GetFirstModel()->GetElement(2)->materialNumber = 2;
    ps.UpdateAll();
    EXPECT_EQ(ps.GetOutline().size(), 2u * 2u + 6u + 2u);

    // Copies carry the lists' nodes.
    CShowSE copy;
    copy.Assign(se);
    EXPECT_EQ(copy.GetOutline().size(), 6u);
    EXPECT_TRUE(copy.GetOutline()[0]->faces.empty());
}

TEST(ShowStructure, ElementReferencesAndNodeIndexAreBounded)
{
    HexRow row(2);
    CShow show(&row.doc);
    const std::int32_t ref = CShow::PackElementRef(1, 2);
    EXPECT_EQ(ref, 2 | (1 << 24));
    EXPECT_EQ(show.FindElementByRef(ref), show.GetAt(0)->GetElement(1));
    for (const std::int32_t bad : {CShow::PackElementRef(0, 1), CShow::PackElementRef(1, 0), CShow::PackElementRef(1, 3),
                                   CShow::PackElementRef(2, 1)})
        EXPECT_THROW_TEXT(show.FindElementByRef(bad), "Нарушение дипазона");
    const CShowSE& se = *show.GetAt(0);
    EXPECT_EQ(se.NodeIndex(1), row.model->GetNode(1)->serial);
    EXPECT_THROW_TEXT(se.NodeIndex(0), "Нарушение дипазона");
    EXPECT_THROW_TEXT(se.NodeIndex(13), "Нарушение дипазона");
}

TEST(ShowStructure, CopyFromMovesTheBackPointersAndKeepsStates)
{
    HexRow row(2);
    CShow show(&row.doc);
    show.GetAt(0)->GetElement(1)->SetShown(false, false);
    show.GetAt(0)->GetElement(0)->points[0].tensor[0] = 7.0f;
    CShow copy;
    copy.CopyFrom(show);
    ASSERT_EQ(copy.GetCount(), 1);
    const CShowFE* first = copy.GetAt(0)->GetElement(0);
    EXPECT_EQ(first->owner, copy.GetAt(0));
    EXPECT_EQ(first->element->show, first);
    EXPECT_EQ(first->points[0].tensor[0], 7.0f);
    EXPECT_FALSE(copy.GetAt(0)->GetElement(1)->IsShown());
}

// A report or a copy builds its own presentation of the view's model for a
// while; the view's node visibility asks the elements' back-pointers, which
// must not be left naming the freed records.
TEST(ShowStructure, APresentationMadeForAWhileLeavesNoElementPointingAtIt)
{
    HexRow row(3);
    CShow view(&row.doc);
    view.GetAt(0)->GetElement(2)->SetShown(false, false);
    // The third hexahedron's far face (x = 3) touches no other element.
    const CGridNode* farNode = nullptr;
    const CGridNode* sharedNode = nullptr;
    for (const CGridNode* node : row.model->nodes)
        if (node != nullptr && node->coords.x == 3.0f)
            farNode = node;
        else if (node != nullptr && node->coords.x == 1.0f)
            sharedNode = node;
    ASSERT_NE(farNode, nullptr);
    ASSERT_NE(sharedNode, nullptr);

    struct {
        const char* name;
        void (*make)(CShow& view, TGridDoc& doc, std::vector<const void*>& records);
    } const cases[] = {
        {"attached to the document",
         [](CShow&, TGridDoc& doc, std::vector<const void*>& records) {
             CShow report(&doc);
             for (const CShowFE* fe : report.GetAt(0)->elements)
                 records.push_back(fe);
         }},
        {"copied from the view",
         [](CShow& view, TGridDoc&, std::vector<const void*>& records) {
             CShow copy;
             copy.CopyFrom(view);
             for (const CShowFE* fe : copy.GetAt(0)->elements)
                 records.push_back(fe);
         }},
        {"a superelement of the model alone",
         [](CShow& view, TGridDoc&, std::vector<const void*>& records) {
             CShowSE part(view.GetAt(0)->GetModel());
             for (const CShowFE* fe : part.elements)
                 records.push_back(fe);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const void*> gone;
        c.make(view, row.doc, gone);
        ASSERT_EQ(gone.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const CBaseFE* element = row.model->GetElement(i + 1);
            EXPECT_EQ(std::count(gone.begin(), gone.end(), static_cast<const void*>(element->show)), 0)
                << "element " << i + 1 << " points at a freed record";
        }
        view.BindElements();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row.model->GetElement(i + 1)->show, view.GetAt(0)->GetElement(i));
        // The view's own states again: the hidden element's far nodes are not shown.
        EXPECT_FALSE(farNode->IsShownIn(nullptr));
        EXPECT_TRUE(sharedNode->IsShownIn(nullptr));
    }
}

// A document cleared under a view frees the elements first; the view's
// presentation is rebuilt afterwards and must not touch them.
TEST(ShowStructure, APresentationOutlivingItsElementsIsFreedWithoutThem)
{
    auto row = std::make_unique<HexRow>(2);
    CShowFE* survivor = nullptr;
    {
        CShow view(&row->doc);
        survivor = view.GetAt(0)->GetElement(0)->Clone();
    }
    EXPECT_EQ(survivor->element->show, nullptr);
    EXPECT_FALSE(survivor->elementAlive.expired());
    row.reset();
    EXPECT_TRUE(survivor->elementAlive.expired());
    delete survivor;
}

TEST(ShowStructure, ShownStateBlockAndModelSize)
{
    HexRow row(3);
    CShow show(&row.doc);
    show.GetAt(0)->GetElement(1)->SetShown(false, false);
    TestStream stream;
    show.WriteShownState(stream);
    const std::string bytes = stream.Contents();
    ASSERT_EQ(bytes.size(), 4u + 4u + 3u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes.substr(8), std::string("\1\0\1", 3));
    EXPECT_FLOAT_EQ(show.ComputeModelSize(), 3.0f);
    EXPECT_FLOAT_EQ(show.GetAt(0)->MaxElementSize(), 1.0f);
    EXPECT_TRUE(!show.NothingShown(false));
    show.GetAt(0)->SetShownByNumber(false, 0, 0);
    EXPECT_TRUE(show.NothingShown(false));
}

TEST(ShowStructure, SelectionsByBoxNodesAndFlags)
{
    HexRow row(4); // elements n span x = n - 1 .. n
    CShow show(&row.doc);
    CShowSE& se = *show.GetAt(0);
    const float box[6] = {0.5f, 4.0f, -1.0f, 2.0f, -1.0f, 2.0f};
    se.SetShownInBox(false, box);
    EXPECT_EQ(ShownNumbers(se), std::vector<int>{1});
    se.SetShownByNumber(true, 0, 0);

    // By nodes: the elements' own flags, not the shown state.
    const std::int32_t shared = row.model->GetElement(2)->nodeNumbers[0];
    se.SetShownByNodes(false, shared, 0);
    std::vector<int> flagged;
    for (int n = 1; n <= 4; ++n)
        if (!row.model->GetElement(n)->IsVisible())
            flagged.push_back(n);
    EXPECT_EQ(flagged.size(), 2u);
    EXPECT_EQ(ShownNumbers(se), (std::vector<int>{1, 2, 3, 4}));
    se.SetShownByNodes(false, 0, 0);
    EXPECT_TRUE(ShownNumbers(se).empty());

    row.model->GetElement(3)->SetFlags(1);
    se.SetShownByFlags(1, true);
    EXPECT_EQ(ShownNumbers(se), std::vector<int>{3});
    EXPECT_FALSE(show.NothingShown(false));
    se.GetElement(2)->SetShown(false, false);
    EXPECT_TRUE(show.NothingShown(false));
    EXPECT_FALSE(show.NothingShown(true)); // element 3's flags word is 1

    EXPECT_EQ(se.FindByNumber(4), se.GetElement(3));
    EXPECT_EQ(se.FindByNumber(5), nullptr);
    se.SetElementFlagsInBox(true, box);
    EXPECT_TRUE(row.model->GetElement(2)->IsVisible());
    se.SetNodeFlagsInBox(false, box);
    EXPECT_FALSE(row.model->GetNode(shared)->IsVisible());
}

TEST(ShowStructure, AnAssemblyShowsItsMembersInTheirOrder)
{
    HexRow row(3);
    CGridModel* second = row.doc.AddModel();
    ASSERT_EQ(row.doc.GetModelCount(), 2);
    auto* assembly = new CSuperElementAssembly(&row.doc);
    for (CGridModel* model : {second, row.model}) {
        auto* member = new CAssemblyMember;
        member->model = model;
        member->modelNumber = model == second ? 2 : 1;
        member->scale = CVector3D(1.0f, 1.0f, 4.0f);
        assembly->members.Append(member);
    }
    row.doc.Assemblies.Append(assembly);
    CShow show(&row.doc);
    ASSERT_EQ(show.GetCount(), 2);
    EXPECT_EQ(show.GetAt(0)->GetModel(), second);
    EXPECT_EQ(show.GetAt(1)->GetModel(), row.model);
    // The size comes from the members' boxes: the row of 3 stretched to 4 in z.
    EXPECT_FLOAT_EQ(show.ComputeModelSize(), 4.0f);
}

// A hexahedron type of short order 3, as a file gives it, counts the 18
// points of the rule 332 its element expands the order to: its records,
// the solver's and the show's stay one count before and after.
TEST(ShowStructure, AShortHexahedronOrderCountsItsRulesPointsFromTheStart)
{
    SolidModel m(AllSolids()[3], CVector3D(1.0f, 1.0f, 1.0f), 3, 4);
    TestStream stream;
    for (int word : {8440, 1, 3, 4, 0, 0, 0, 0, 8})
        stream.PutInt(word);
    stream.Rewind();
    ASSERT_TRUE(m.type->ReadFromStream(stream, 201200));
    EXPECT_EQ(m.type->IN1, 3);
    EXPECT_EQ(m.type->pointCount, 18);
    EXPECT_EQ(m.element->GetIntegrationPointCount(), 18);
    EXPECT_EQ(m.type->IN1, 332);
    EXPECT_EQ(m.type->pointCount, 18);
    EXPECT_EQ(m.type->GetResultPointCount(), 18);
    m.element->InitPointResults(CVector3D(0, 0, 1));
    ASSERT_EQ(m.element->GetPointResultCount(), 18);
    CShowFE show;
    EXPECT_NO_THROW(show.SetElement(m.element));
    EXPECT_EQ(show.pointCount, 18);
    show.SetElement(nullptr);
    m.element->show = nullptr;
}
