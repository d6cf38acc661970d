/*
 * Feeds text commands to TCmdLine and checks what they do to a live TGridDoc and its model. The
 * fixture connects the command line to a document with one active model, a shell that records help
 * and option calls, and a view that counts rebuilds. Many commands act on the current selection,
 * which is the visible flag of nodes and elements, so the order of lines within a test matters. A
 * command can fail in two ways: Execute returns false, in some cases with a reason in cmd.Refusal,
 * or it throws a range error. Tests that replace the model have to fetch its pointer again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CmdLine.h"
#include "Cp1251Assert.h"
#include "ElementAttachList.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridModel.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

class RecordingCmdShell : public TCmdShell {
public:
    // A fixed folder makes the help file's full path predictable: it becomes
    // /opt/kestrune/veltor.chm.
    std::string ProgramFolder() override { return "/opt/kestrune"; }
    void ShowHelpContext(const std::string& file, int topic) override
    {
        helpFile = file;
        topics.push_back(topic);
    }
    void SetEditionMode(int mode) override { edition = mode; }
    // A flag other than GLExtFlag is stored as newDraw.
    void SetDrawFlag(TDrawFlag flag, bool value) override { (flag == GLExtFlag ? glExt : newDraw) = value; }

    std::string helpFile;
    std::vector<int> topics;
    // -1 means that no edition was set.
    int edition = -1;
    bool glExt = false;
    bool newDraw = false;
};

class RecordingView : public TCmdView {
public:
    void RebuildScene() override { ++rebuilds; }
    void Redraw() override { ++redraws; }
    int rebuilds = 0;
    int redraws = 0;
};

class CmdLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        model = document.AddModel();
        document.SetActiveModel(model);
        // The model is added and made active first, so the command line meets a document that is
        // ready for use.
        cmd.SetDocument(&document);
        cmd.Shell = &shell;
        cmd.View = &view;
    }

    // Takes the line by value because Execute rewrites its argument in upper case. The copy lets
    // tests pass literals.
    bool Run(std::string line) { return cmd.Execute(line); }

    // Three quadrilateral shells in a row: nodes 1..4 on y = 0, 5..8 on
    // y = 1; element 3 of material 2 and type 2.
    void BuildStrip()
    {
        // Both types and the first material must exist before the E lines, since an element takes
        // its type and material from the current ones.
        for (const char* line : {"ET,1,4440", "ET,2,4440", "MATADD,ISO", "N,1,0,0,0", "N,2,1,0,0", "N,3,2,0,0",
                                 "N,4,3,0,0", "N,5,0,1,0", "N,6,1,1,0", "N,7,2,1,0", "N,8,3,1,0"})
            ASSERT_TRUE(Run(line)) << line;
        // Set directly, because ET alone does not make a type current. Elements 1 to 3 are thus
        // created with type 1.
        model->currentElementType = model->GetElementType(1);
        // The second material is added after the E lines, so all three elements start with
        // material 1 and EMODIF moves just element 3 to material 2 and type 2.
        for (const char* line : {"E,1,2,6,5", "E,2,3,7,6", "E,3,4,8,7", "MATADD,ISO", "EMODIF,3,MAT,2",
                                 "EMODIF,3,TYPE,2"})
            ASSERT_TRUE(Run(line)) << line;
    }

    // Returns the numbers of the visible elements or nodes, counted from 1. Deleted or skipped
    // numbers leave null slots in the lists, hence the null tests.
    std::vector<int> Selected(bool elements) const
    {
        std::vector<int> out;
        if (elements) {
            for (int i = 0; i < model->elements.GetCount(); ++i)
                if (const CBaseFE* e = model->elements.GetAt(i); e != nullptr && e->IsVisible())
                    out.push_back(i + 1);
        } else {
            for (int i = 0; i < model->nodes.GetCount(); ++i)
                if (const CGridNode* n = model->nodes.GetAt(i); n != nullptr && n->IsVisible())
                    out.push_back(i + 1);
        }
        return out;
    }

    TGridDoc document;
    // Not owned. It goes stale when a command or a builder replaces the document's model, and must
    // then be read again from GetActiveModel.
    CGridModel* model = nullptr;
    TCmdLine cmd;
    RecordingCmdShell shell;
    RecordingView view;
};

TEST_F(CmdLineTest, LinesAreSplitTrimmedAndUpperCased)
{
    BuildStrip();
    // A named string instead of Run, so that the rewriting of the caller's line can be seen.
    std::string line = "nsel,s,node,1,5";
    EXPECT_TRUE(cmd.Execute(line));
    EXPECT_EQ(line, "NSEL,S,NODE,1,5");
    EXPECT_EQ(Selected(false), (std::vector<int>{1, 2, 3, 4, 5}));
    // Blanks around fields and a trailing comma are ignored, so this reads as NSEL,S,NODE,2,3.
    EXPECT_TRUE(Run("  NSEL , s ,  node , 2 , 3 , "));
    EXPECT_EQ(Selected(false), (std::vector<int>{2, 3}));

    // Names must match in full: NSE is not taken as a short form of NSEL, and "NSEL S" has no
    // comma to end the name.
    for (const char* refused : {"", "   ", "NOSUCH,1", "NSE,S,NODE,1", "NSEL S"})
        EXPECT_FALSE(Run(refused)) << refused;
    EXPECT_EQ(Selected(false), (std::vector<int>{2, 3}));

    // Numbers take their longest leading form; what follows is dropped, a
    // field without digits is 0.
    EXPECT_TRUE(Run("N,9, +2.5e1xyz ,abc,-.5"));
    EXPECT_FLOAT_EQ(model->GetNode(9)->coords.x, 25.0f);
    EXPECT_FLOAT_EQ(model->GetNode(9)->coords.y, 0.0f);
    EXPECT_FLOAT_EQ(model->GetNode(9)->coords.z, -0.5f);

    // Commands that do nothing keep or refuse the line as listed.
    EXPECT_FALSE(Run("LOADVADD"));
    EXPECT_TRUE(Run("SOLVE"));
    EXPECT_TRUE(Run("GRAPH"));
}

TEST_F(CmdLineTest, HelpWordsOpenTheirTopics)
{
    BuildStrip();
    const std::vector<std::pair<const char*, int>> cases = {
        {"?", 100810},         {"HELP", 100810},     {"ESEL,H", 101030},    {"NSEL,?", 101280},
        {"NSLE,H", 101290},    {"POEL,?", 101410},   {"FORMOPT,H", 100930}, {"DYNOPT,?", 100920},
        {"SEISMOPT,H", 100940}, {"D,H", 101280},      {"OPT,?", 101280},     {"NUMCMP,H", 101280}};
    // H or ? as the first field opens the command's topic instead of running it. D, OPT and NUMCMP
    // lead to the same topic as NSEL.
    for (const auto& [line, topic] : cases) {
        shell.topics.clear();
        EXPECT_TRUE(Run(line)) << line;
        EXPECT_EQ(shell.topics, std::vector<int>{topic}) << line;
    }
    EXPECT_EQ(shell.helpFile, "/opt/kestrune/veltor.chm");
}

TEST_F(CmdLineTest, SelectionWords)
{
    BuildStrip();
    // Holds the expected return value and the complete selection after the line. A refused S form
    // still empties the selection first: "NSEL,S" returns false and leaves no nodes. Going from
    // elements to nodes, NSLE,S,ALL with elements 2 and 3 selected gives 2, 3, 4, 6, 7, 8. In the
    // other direction, ESLN,U with node 2 selected removes elements 1 and 2, which contain it, and
    // leaves 3.
    struct Case {
        const char* line;
        bool result;
        std::vector<int> elements;
        std::vector<int> nodes;
    };
    // Each line acts on the state the line before left.
    const std::vector<Case> cases = {
        {"ESEL,S,MAT,2", true, {3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,A,ET,1", true, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,U,ELEM,2", true, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,INVE", true, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,S,SE,1", false, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,ALL", true, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,S,NODE,1", true, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,A,ELEM,1", true, {1}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,,ELEM,2,3", true, {2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"NSLE,S,ALL", true, {2, 3}, {2, 3, 4, 6, 7, 8}},
        {"NSEL,U,NODE,3,4", true, {2, 3}, {2, 6, 7, 8}},
        {"NSLE,S,CORNER", true, {2, 3}, {}},
        {"NSEL,A,NODE,1", true, {2, 3}, {1}},
        {"ESLN,S", true, {1}, {1}},
        {"NSEL,ALL", true, {1}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESLN,A,0,ALL", true, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"NSEL,S,NODE,2", true, {1, 2, 3}, {2}},
        {"ESLN,U", true, {3}, {2}},
        {"NSEL", false, {3}, {2}},
        {"NSEL,S", false, {3}, {}},
        {"NSEL,NONE", true, {3}, {}},
        {"NSEL,INVE", true, {3}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ESEL,NONE", true, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ALLSEL,ELEM", true, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // Both selections are compared after each line, since the next line starts from them. After a
    // first mismatch the later ones may just be its consequence.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.result) << c.line;
        EXPECT_EQ(Selected(true), c.elements) << c.line;
        EXPECT_EQ(Selected(false), c.nodes) << c.line;
    }
    EXPECT_GT(view.rebuilds, 0);
}

TEST_F(CmdLineTest, CommandFileBuildsLoadsAndConstrainsAModel)
{
    char pattern[] = "/tmp/kestrune-cmd-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder = pattern;
    const fs::path path = folder / "build.mac";
    {
        // Binary mode writes the line ends as given, so the file mixes \r\n and \n and ends
        // without a line break.
        std::ofstream out(path, std::ios::binary);
        out << "! a strip of two shells\n"
            << "ETADD,4440\nMATADD,ISO\nSECADD,SHELL\n"
            << "N,1,0,0,0\nN,2,1,0,0\nN,3,2,0,0\nN,4,0,1,0\nN,5,1,1,0\nN,6,2,1,0\n"
            << "E,1,2,5,4\r\nE,2,3,6,5\n"
            // A comment longer than any buffer: no part of it is a command.
            << "!" << std::string(300, ' ') << "NDEL,ALL\n"
            << "D,1,ALL,,4\n"
            << "D,3,UX,0.25\n"
            << "F,6,UZ,-1.5e3\n"
            << "ACEL,1,0,0,-9.81\n"
            << "PRESS,1,1,2.5,ALL\n"
            << "T,1,120\n"
            << "CE,2,0.5,3,UY,1.0,6,UY,-1.0\n"
            << "CERIG,2,5\n"
            << "W,1,10,20,30,ALL\n"
            << "CM,TOP,NODE\n"
            // The tail of a long line stays in its line.
            << "N,7,3,0,0," << std::string(300, ' ') << ",N,8\n"
            << "NRENUM,7,9";
    }
    // A file that cannot be opened gives false and leaves the model to the next call.
    EXPECT_FALSE(cmd.RunCommandFile((folder / "missing.mac").string()));
    ASSERT_TRUE(cmd.RunCommandFile(path.string()));

    EXPECT_EQ(model->elements.GetCount(), 2);
    EXPECT_EQ(model->GetElement(2)->nodeNumbers, (std::vector<std::int32_t>{2, 3, 6, 5}));
    // Number 1 comes from the MATADD and SECADD lines, which made their entries current before the
    // E lines.
    EXPECT_EQ(model->GetElement(1)->materialNumber, 1);
    EXPECT_EQ(model->GetElement(1)->sectionNumber, 1);
    // "D,1,ALL,,4" has an empty value, read as 0, and the range 1 to 4. Node 5 lies outside it and
    // has no record at all.
    for (int n : {1, 2, 3, 4})
        EXPECT_FLOAT_EQ(model->GetNode(n)->constraints->values[5], 0.0f) << n;
    // The later line for node 3 overwrites the 0 that the range had set for UX.
    EXPECT_FLOAT_EQ(model->GetNode(3)->constraints->values[0], 0.25f);
    EXPECT_EQ(model->GetNode(5)->constraints, nullptr);
    EXPECT_FLOAT_EQ(model->GetNode(6)->forces->values[2], -1500.0f);
    ASSERT_NE(nullptr, model->GetLoadVariant(1));
    EXPECT_EQ(model->GetLoadVariant(1)->weightKind, 2);
    EXPECT_FLOAT_EQ(model->GetLoadVariant(1)->acceleration.z, -9.81f);
    EXPECT_FLOAT_EQ(model->GetElement(2)->FindFacePressure(1, 1)->value, 2.5f);
    EXPECT_DOUBLE_EQ(model->GetNode(4)->FindTemperature(1)->value, 120.0);
    // CE makes one equation and CERIG,2,5 the other six. CE came first, so its equation is the
    // first in the list.
    ASSERT_EQ(model->constraintEquations.GetCount(), 7);
    const CConstraintEq* ce = model->constraintEquations.GetFirst();
    EXPECT_FLOAT_EQ(ce->constant, 0.5f);
    ASSERT_EQ(ce->GetTermCount(), 2);
    EXPECT_EQ(ce->terms[1]->node, model->GetNode(6));
    // Equation terms count DOFs from 1, so UY is 2, while the values arrays of the node records
    // count from 0 and keep UY at index 1.
    EXPECT_EQ(ce->terms[1]->dof, 2);
    EXPECT_FLOAT_EQ(ce->terms[1]->coefficient, -1.0f);
    EXPECT_FLOAT_EQ(model->GetElement(1)->FindWinklerFace(1)->values[1], 20.0f);
    ASSERT_NE(nullptr, model->FindComponent("top"));
    // Six and not seven, because CM ran before node 7 was created: a component takes the selection
    // of that moment.
    EXPECT_EQ(model->FindComponent("TOP")->members.GetCount(), 6);
    // The last line of the file has no line end and is still carried out, so node 7 became 9.
    EXPECT_EQ(model->GetNode(7), nullptr);
    ASSERT_NE(model->GetNode(9), nullptr);
    EXPECT_FLOAT_EQ(model->GetNode(9)->coords.x, 3.0f);
    // Node 8 would exist if the tail of the overlong N,7 line had been run as a command of its
    // own.
    EXPECT_EQ(model->GetNode(8), nullptr);
    fs::remove_all(folder);
}

TEST_F(CmdLineTest, RenumberingChains)
{
    // Each node's x equals its original number, which lets the checks follow a node through
    // renumbering.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(Run("N," + std::to_string(i) + "," + std::to_string(i)));
    EXPECT_TRUE(Run("NUMOFF,NODE,100,ALL"));
    // The count includes empty slots: three nodes at 101 to 103 make a list of 103.
    EXPECT_EQ(model->nodes.GetCount(), 103);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(model->GetNode(100 + i), nullptr);
        EXPECT_FLOAT_EQ(model->GetNode(100 + i)->coords.x, static_cast<float>(i));
    }
    EXPECT_FALSE(Run("NUMOFF,NODE,1"));

    // An offset inside the span shifts every selected number once: 101..103
    // to 102..104 and the node met at 104 (none) leaves 101 empty.
    ASSERT_TRUE(Run("N,5,55"));
    ASSERT_TRUE(Run("NSEL,S,NODE,101,103"));
    ASSERT_TRUE(Run("N,104,7"));
    // Node 104, at x = 7, is taken out of the selection yet stands where 103 has to go.
    ASSERT_TRUE(Run("NSEL,U,NODE,104"));
    // The selected nodes move to 102, 103 and 104 with x = 1, 2, 3, and the node that was in the
    // way ends up at 101. Node 5 is not selected and stays.
    EXPECT_TRUE(Run("NUMOFF,NODE,1,ALL"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(model->GetNode(101 + i)->coords.x, static_cast<float>(i)) << i;
    ASSERT_NE(model->GetNode(101), nullptr);
    EXPECT_FLOAT_EQ(model->GetNode(101)->coords.x, 7.0f); // the displaced node
    EXPECT_FLOAT_EQ(model->GetNode(5)->coords.x, 55.0f);

    // 101 - 200 is below the first number, so the command throws. Node 102 still has x = 1, so the
    // failed shift moved nothing there.
    EXPECT_THROW_TEXT(Run("NUMOFF,NODE,-200,ALL"), "Нарушение дипазона");
    EXPECT_FLOAT_EQ(model->GetNode(102)->coords.x, 1.0f);
    EXPECT_TRUE(Run("NRENUM,5,1"));
    // Number 1 was free after the first offset, so node 5 simply takes it, x = 55 included.
    EXPECT_FLOAT_EQ(model->GetNode(1)->coords.x, 55.0f);
    EXPECT_THROW_TEXT(Run("NRENUM,0,1"), "Нарушение дипазона");
}

TEST_F(CmdLineTest, DeletingAndMoving)
{
    BuildStrip();
    ASSERT_TRUE(Run("N,9,9,9,9"));
    // ALL removes nodes that no element uses: the loose node 9 goes and node 1 of the strip stays.
    EXPECT_TRUE(Run("NDEL,ALL"));
    EXPECT_EQ(model->GetNode(9), nullptr);
    EXPECT_NE(model->GetNode(1), nullptr);

    EXPECT_TRUE(Run("MOVE,ALL,0,0,2"));
    EXPECT_FLOAT_EQ(model->GetNode(8)->coords.z, 2.0f);
    // The fields are offsets, not positions: node 8 goes from x = 3 to x = 4.
    EXPECT_TRUE(Run("MOVE,8,1"));
    EXPECT_FLOAT_EQ(model->GetNode(8)->coords.x, 4.0f);

    // P is accepted without deleting anything.
    EXPECT_TRUE(Run("EDEL,P"));
    EXPECT_EQ(model->elements.GetCount(), 3);
    EXPECT_TRUE(Run("EDEL,2"));
    EXPECT_EQ(model->elements.GetCount(), 2);
    // Deleting an element closes the gap, so the old element 3, with material 2, is now number 2.
    // Deleted nodes leave an empty number instead.
    EXPECT_EQ(model->GetElement(2)->materialNumber, 2);
    EXPECT_TRUE(Run("ESEL,S,ELEM,1"));
    // With no field EDEL takes the selected elements, here element 1. The survivor moves up to
    // number 1 and is not selected.
    EXPECT_TRUE(Run("EDEL"));
    EXPECT_EQ(model->elements.GetCount(), 1);
    EXPECT_EQ(model->GetElement(1)->materialNumber, 2);
    // These nodes can go now, because the one remaining element uses 3, 4, 8 and 7.
    EXPECT_TRUE(Run("NDEL,1,2"));
    EXPECT_EQ(model->GetNode(1), nullptr);
    EXPECT_EQ(model->GetNode(2), nullptr);
    EXPECT_NE(model->GetNode(3), nullptr);
    EXPECT_TRUE(Run("EMODIF,1,MAT,1")); // unselected: left as it is
    EXPECT_EQ(model->GetElement(1)->materialNumber, 2);
    EXPECT_TRUE(Run("ESEL,ALL"));
    // Material 5 does not exist. The element has to be selected first, or the line would pass
    // without effect as it did above.
    EXPECT_THROW_TEXT(Run("EMODIF,1,MAT,5"), "Нарушение дипазона");
    EXPECT_TRUE(Run("EMODIF,ALL,MAT,1"));
    EXPECT_EQ(model->GetElement(1)->materialNumber, 1);
    EXPECT_FALSE(Run("EMODIF,1,SEC,1"));
}

TEST_F(CmdLineTest, ConstraintEquationsAreWholeOrNone)
{
    BuildStrip();
    // The fields end before the second term: no equation is kept.
    EXPECT_THROW_TEXT(Run("CE,2,0.0,5,UX,1.0"), "Нарушение дипазона");
    EXPECT_TRUE(model->constraintEquations.IsEmpty());
    // Node 99 lies beyond the node list, which makes this an error and not a plain refusal.
    EXPECT_THROW_TEXT(Run("CE,1,0.0,99,UX,1.0"), "Нарушение дипазона");
    EXPECT_TRUE(model->constraintEquations.IsEmpty());
    // Creating and deleting node 12 leaves the list long enough for 11 to be a valid but empty
    // number. The next line is therefore refused with false instead of throwing, and its first
    // term is not kept either.
    ASSERT_TRUE(Run("N,12"));
    ASSERT_TRUE(Run("NDEL,12"));
    EXPECT_FALSE(Run("CE,2,0.0,1,UX,1.0,11,UX,1.0"));
    EXPECT_TRUE(model->constraintEquations.IsEmpty());
    // Zero terms are accepted and add no equation, as the count of 1 below shows.
    EXPECT_TRUE(Run("CE,0"));
    EXPECT_TRUE(Run("CE,1,2.0,1,ROTZ,3.0"));
    ASSERT_EQ(model->constraintEquations.GetCount(), 1);
    EXPECT_EQ(model->constraintEquations.GetFirst()->terms[0]->dof, 6);
    // Selecting by an equation takes the nodes in its terms.
    EXPECT_TRUE(Run("NSEL,S,CE,1"));
    EXPECT_EQ(Selected(false), std::vector<int>{1});
    EXPECT_TRUE(Run("CEDEL,ALL"));
    EXPECT_TRUE(model->constraintEquations.IsEmpty());
    EXPECT_FALSE(Run("CERIG,1,10"));
}

TEST_F(CmdLineTest, DofRecords)
{
    BuildStrip();
    // A missing value means 0. The DOFs not named hold FLT_MAX, which marks a value as free.
    EXPECT_TRUE(Run("D,5,UX"));
    EXPECT_FLOAT_EQ(model->GetNode(5)->constraints->values[0], 0.0f);
    EXPECT_FLOAT_EQ(model->GetNode(5)->constraints->values[1], FLT_MAX);
    // SUPPORT fills a separate record, so node 5 now has constraints and supports, and DDEL below
    // has to remove both.
    EXPECT_TRUE(Run("D,5,ALL,SUPPORT"));
    for (float v : model->GetNode(5)->supports->values)
        EXPECT_FLOAT_EQ(v, 0.0f);
    // Node 0 is accepted without effect and is not taken for node 1.
    EXPECT_TRUE(Run("D,0,UX,0"));
    EXPECT_EQ(model->GetNode(1)->constraints, nullptr);
    EXPECT_TRUE(Run("DDEL,5"));
    EXPECT_EQ(model->GetNode(5)->constraints, nullptr);
    EXPECT_EQ(model->GetNode(5)->supports, nullptr);
    EXPECT_TRUE(model->supportedNodes.IsEmpty());

    // Unlike D, F needs a single DOF and refuses ALL.
    EXPECT_FALSE(Run("F,2,ALL,5"));
    // The last field ends the range, so nodes 2 and 3 both get the force.
    EXPECT_TRUE(Run("F,2,UY,5,3"));
    EXPECT_FLOAT_EQ(model->GetNode(3)->forces->values[1], 5.0f);
    // Accepted, but the forces of node 2 stay.
    EXPECT_TRUE(Run("DELINN,ALL,2"));
    EXPECT_NE(model->GetNode(2)->forces, nullptr);
    EXPECT_TRUE(Run("D,2,UZ,1"));
    // UX was free already, so the record stays for the sake of UZ. Freeing UZ leaves nothing set,
    // and the record is removed.
    EXPECT_TRUE(Run("DELINN,D,2,UX"));
    EXPECT_FLOAT_EQ(model->GetNode(2)->constraints->values[2], 1.0f);
    EXPECT_TRUE(Run("DELINN,D,2,UZ"));
    EXPECT_EQ(model->GetNode(2)->constraints, nullptr);

    EXPECT_TRUE(Run("M,3,FREE"));
    EXPECT_TRUE(Run("NSEL,S,NODE,7,8"));
    // ALL means the selected nodes, 7 and 8. FREE is stored as flag 1 and FIX as 0.
    EXPECT_TRUE(Run("M,ALL,FIX"));
    std::vector<std::pair<int, int>> externals;
    for (const CExternalNode* e : model->externalNodes)
        externals.emplace_back(e->nodeNumber, e->freeFlag);
    EXPECT_EQ(externals, (std::vector<std::pair<int, int>>{{3, 1}, {7, 0}, {8, 0}}));

    // The load number is cut to a whole number, so 2.9 becomes 2.
    EXPECT_TRUE(Run("VIBR,4,2.9,1,2,3"));
    EXPECT_EQ(model->GetNode(4)->polyharmonicLoad->loadNumber, 2);
    EXPECT_FLOAT_EQ(model->GetNode(4)->polyharmonicLoad->factors[2], 3.0f);
}

TEST_F(CmdLineTest, LoadScaleAndVariants)
{
    BuildStrip();
    EXPECT_THROW_TEXT(Run("ACEL,0,1"), "Нарушение дипазона");
    // Variant 2 on an empty list makes two slots, and the first stays null until ACEL,1 fills it.
    EXPECT_TRUE(Run("ACEL,2,1,2,3"));
    EXPECT_EQ(model->loadVariants.GetCount(), 2);
    EXPECT_EQ(model->GetLoadVariant(1), nullptr);
    EXPECT_TRUE(Run("ACEL,1"));
    // The variant 1.9 is cut to 1. The rest reads as face 2, value 4, elements 1 to 3.
    EXPECT_TRUE(Run("P,1.9,2,4.0,1,3"));
    EXPECT_TRUE(Run("T,1,50,1,8"));
    // Scales pressures and temperatures of variant 1 alike: 4 becomes 2 and 50 becomes 25.
    EXPECT_TRUE(Run("LOADSCALE,1,0.5"));
    EXPECT_FLOAT_EQ(model->GetElement(3)->FindFacePressure(1, 2)->value, 2.0f);
    EXPECT_DOUBLE_EQ(model->GetNode(8)->FindTemperature(1)->value, 25.0);
    // A missing factor is read as 0. The values become 0 but their records stay, until PDEL
    // removes those of the pressure.
    EXPECT_TRUE(Run("LOADSCALE,1"));
    EXPECT_FLOAT_EQ(model->GetElement(1)->FindFacePressure(1, 2)->value, 0.0f);
    EXPECT_DOUBLE_EQ(model->GetNode(1)->FindTemperature(1)->value, 0.0);
    EXPECT_TRUE(Run("PDEL,1,2"));
    EXPECT_EQ(model->GetElement(1)->FindFacePressure(1, 2), nullptr);
    EXPECT_EQ(model->GetLoadVariant(1)->loadKinds[0], 0);
    // Deleting where there is nothing to delete is accepted.
    EXPECT_TRUE(Run("WDEL,1"));
    // The range starts and ends at element 2, so element 1 gets no list at all.
    EXPECT_TRUE(Run("W,3,1,1,1,X,2"));
    EXPECT_EQ(model->GetElement(1)->winklerList, nullptr);
    EXPECT_NE(model->GetElement(2)->FindWinklerFace(3), nullptr);
    EXPECT_TRUE(Run("WDEL,3,X,2"));
    EXPECT_FALSE(model->HasWinklerFaces());
}

TEST_F(CmdLineTest, ElementLinks)
{
    BuildStrip();
    // Element 1 keys 1..4, then element 2 key 1.
    const std::vector<std::pair<const char*, std::int32_t>> kinds = {
        {"R", 1}, {"E", 2}, {"RE", 3}, {"ER", 3}, {"X", 0}};
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        // The fifth word, i = 4, lands on element 2, key 1. An unknown word such as X still makes
        // a link, with flags 0.
        const int element = 1 + i / 4, key = 1 + i % 4;
        const auto& [word, flags] = kinds[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Run("ADDLINK," + std::to_string(element) + "," + std::to_string(key) + "," + word)) << word;
        auto* link = dynamic_cast<CElementLink*>(model->GetElement(element)->linkList->FindRecord(key));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->flags, flags) << word;
    }
    // Counts elements, not links: five links sit on two elements.
    EXPECT_EQ(model->linkedElements.GetCount(), 2);
    EXPECT_THROW_TEXT(Run("ADDLINK,4,1,R"), "Нарушение дипазона");

    EXPECT_TRUE(Run("POEL,2,7,DY,0.5"));
    // POEL takes a node number where ADDLINK takes a key. Node 7 is the third node of element 2
    // (2, 3, 7, 6), so the link is found under key 3.
    auto* link = dynamic_cast<CElementLink*>(model->GetElement(2)->linkList->FindRecord(3));
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->firstOffset.y, 0.5f);
    // Element 2 was listed already and is not added twice.
    EXPECT_EQ(model->linkedElements.GetCount(), 2);
    EXPECT_TRUE(Run("ESEL,S,ELEM,3"));
    // The first ALL means the selected elements, here just 3, and the second all four of its
    // nodes.
    EXPECT_TRUE(Run("POEL,ALL,ALL,RIGID"));
    EXPECT_EQ(model->GetElement(3)->linkList->GetCount(), 4);
    EXPECT_EQ(model->linkedElements.GetCount(), 3);
    // POEL refuses a missing element with false, where ADDLINK throws.
    EXPECT_FALSE(Run("POEL,9,1,RIGID"));
}

TEST_F(CmdLineTest, OptionKeys)
{
    // Order counts here: CSTEP,2 sets the number of steps, so STEP,2 is accepted and STEP,3
    // refused. KCORR takes positions 1 to 3 and refuses 4.
    const std::vector<std::pair<const char*, bool>> lines = {
        {"FORMOPT,MAXIT,500", true},  {"FORMOPT,TYPSTEP,1", false}, {"FORMOPT,RANGEFRE,1.5,30", true},
        {"FORMOPT,METHOD,3", true},   {"DYNOPT,TIME,2.5", true},    {"DYNOPT,PARAM,0.3,0.6", true},
        {"DYNOPT,CSTEP,2", true},     {"DYNOPT,STEP,2,0.5,7", true}, {"DYNOPT,STEP,3,1,1", false},
        {"SEISMOPT,CFORM,3", true},   {"SEISMOPT,KCORR,3,0.7", true}, {"SEISMOPT,KCORR,4,1", false},
        {"SEISMOPT,TYPCOR,1", false}, {"SEISMOPT,CDIR,2", true},    {"VIBROPT,X", false},
    };
    for (const auto& [line, result] : lines)
        EXPECT_EQ(Run(line), result) << line;
    EXPECT_EQ(document.FormOptions.MaxIt, 500);
    EXPECT_FLOAT_EQ(document.FormOptions.RangeFre[1], 30.0f);
    EXPECT_EQ(document.FormOptions.Solver, 3);
    EXPECT_FLOAT_EQ(document.DynOptions.Time, 2.5f);
    EXPECT_FLOAT_EQ(document.DynOptions.Param[1], 0.6f);
    // STEP,2,0.5,7 fills the second row, and 7 is its second value. Commands count from 1 and the
    // arrays from 0.
    EXPECT_DOUBLE_EQ(document.DynOptions.steps[1][1], 7.0);
    EXPECT_FLOAT_EQ(document.SeismOptions.KCorr[2], 0.7f);
    EXPECT_EQ(document.SeismOptions.TypCor, 0);
    EXPECT_EQ(document.SeismOptions.cDir, 2);
    EXPECT_TRUE(document.IsModified());
    // A count this large is rejected by a range error.
    EXPECT_THROW_TEXT(Run("DYNOPT,CSTEP,2000000000"), "Нарушение дипазона");

    EXPECT_TRUE(Run("OPT,VELTOR"));
    EXPECT_EQ(shell.edition, 2);
    EXPECT_TRUE(Run("OPT,GLEXT,1"));
    EXPECT_TRUE(shell.glExt);
    EXPECT_FALSE(Run("OPT,NOSUCH"));

    // The listings are the document's own, in its text window.
    RecordingWindows windows;
    document.Windows = &windows;
    EXPECT_TRUE(Run("NLIST"));
    EXPECT_EQ(windows.caption, "NLIST");
    EXPECT_TRUE(Run("ET,1,4440"));
    // Drops the NLIST output, so that the lines checked below come from ETLIST.
    windows.window.lines.clear();
    EXPECT_TRUE(Run("ETLIST"));
    EXPECT_EQ(windows.caption, "ELIST");
    ASSERT_GE(windows.window.lines.size(), 3u);
    EXPECT_NE(std::find(windows.window.lines.begin(), windows.window.lines.end(),
                        "Number Code NMAT IN1 IN2 NSIG KEY1 KEY2 KEY3 KEYOPT"),
              windows.window.lines.end());
    document.Windows = nullptr;
}

TEST_F(CmdLineTest, TypesMaterialsAndSections)
{
    // Type 3 on an empty list leaves numbers 1 and 2 as empty slots, so the count is 3.
    EXPECT_TRUE(Run("ET,3,4440"));
    EXPECT_EQ(model->elementTypes.GetCount(), 3);
    EXPECT_EQ(model->GetElementType(3)->typeNumber, 3);
    // A number in use is not overwritten, and 0 is not a number.
    EXPECT_FALSE(Run("ET,3,8440"));
    EXPECT_FALSE(Run("ET,0,8440"));
    // ETADD picks the number itself, the one after the last slot.
    EXPECT_TRUE(Run("ETADD,2220"));
    EXPECT_EQ(model->GetElementType(4)->code, 2220);
    EXPECT_TRUE(Run("ETDEL,ALL"));
    EXPECT_EQ(model->GetElementType(3), nullptr);
    EXPECT_FALSE(Run("MATADD,STEEL"));
    EXPECT_TRUE(Run("MATADD,ORTHO"));
    EXPECT_EQ(model->GetCurrentMaterial(), model->GetMaterial(1));
    EXPECT_TRUE(Run("SECADD,CTUBE"));
    EXPECT_EQ(model->GetCurrentSection()->kind, CGridSection::kTube);
    EXPECT_FALSE(Run("SECADD"));

    EXPECT_TRUE(Run("SEADD"));
    EXPECT_EQ(document.GetModelCount(), 2);
    // The new model becomes the active one. Deleting it below makes the first model active again.
    EXPECT_EQ(document.GetActiveModel(), document.GetModel(1));
    EXPECT_TRUE(Run("SEDEL,2"));
    EXPECT_FALSE(Run("SEDEL,2"));
    EXPECT_EQ(document.GetActiveModel(), model);
}

// Components are made from the selection and found by name; the freeing
// commands drop a record once every value of it is free; NUMCMP takes what
// no element uses.
TEST_F(CmdLineTest, ComponentsFreeingAndCompaction)
{
    BuildStrip();
    ASSERT_TRUE(Run("NSEL,S,NODE,1,3"));
    ASSERT_TRUE(Run("CM,left,NODE"));
    ASSERT_EQ(model->components.GetCount(), 1);
    const CGridComponent* left = model->components.GetFirst();
    EXPECT_STREQ(left->GetName(), "LEFT");
    EXPECT_EQ(left->kind, CGridComponent::kNodes);
    EXPECT_EQ(left->members.GetCount(), 3);
    // The line counts as accepted even though no component comes of it.
    EXPECT_TRUE(Run("CM,NONE,FACE")); // another word makes nothing
    EXPECT_EQ(model->components.GetCount(), 1);
    ASSERT_TRUE(Run("NSEL,S,NODE,7"));
    EXPECT_TRUE(Run("CMSEL,S,LEFT"));
    EXPECT_FALSE(Run("CMSEL,S,RIGHT"));
    EXPECT_EQ(Selected(false), (std::vector<int>{7})); // CMSEL selects nothing
    EXPECT_TRUE(Run("CMDEL,LEFT"));
    EXPECT_FALSE(Run("CMDEL,LEFT"));
    EXPECT_TRUE(model->components.IsEmpty());

    for (const char* line : {"F,2,UY,5", "F,2,UZ,3", "D,5,ALL", "D,5,UX,SUPPORT"})
        ASSERT_TRUE(Run(line)) << line;
    EXPECT_TRUE(Run("FDEL,2,UY"));
    ASSERT_NE(model->GetNode(2)->forces, nullptr);
    // The freed UY is marked with FLT_MAX, and the record stays because UZ still has a value.
    EXPECT_EQ(model->GetNode(2)->forces->values[1], FLT_MAX);
    EXPECT_FLOAT_EQ(model->GetNode(2)->forces->values[2], 3.0f);
    // Without a DOF all values are freed, so the record goes and the node leaves the list of
    // loaded nodes.
    EXPECT_TRUE(Run("FDEL,2"));
    EXPECT_EQ(model->GetNode(2)->forces, nullptr);
    EXPECT_EQ(model->loadedNodes.GetCount(), 0);
    // DELPOEL does what DDEL does: the constraint and the support record go.
    EXPECT_TRUE(Run("DELPOEL,5"));
    EXPECT_EQ(model->GetNode(5)->constraints, nullptr);
    EXPECT_EQ(model->GetNode(5)->supports, nullptr);

    // Node 12 leaves 9 to 11 empty, so the list has 12 slots. The new material is the third, after
    // the two of the strip, and no element uses it.
    for (const char* line : {"N,12,9,9,0", "MATADD,ISO"})
        ASSERT_TRUE(Run(line)) << line;
    ASSERT_EQ(model->nodes.GetCount(), 12);
    ASSERT_EQ(model->materials.GetCount(), 3);
    // NODE drops the empty numbers and the unused node 12, which leaves 8, and does not touch the
    // materials.
    EXPECT_TRUE(Run("NUMCMP,NODE"));
    EXPECT_EQ(model->nodes.GetCount(), 8);
    EXPECT_EQ(model->materials.GetCount(), 3);
    EXPECT_TRUE(Run("NUMCMP,ALL"));
    EXPECT_EQ(model->materials.GetCount(), 2);
    EXPECT_EQ(model->GetElement(3)->materialNumber, 2);
    // Element 3 has nodes 3, 4, 8, 7 and GetNode counts from 0, so its third node is still node 8.
    EXPECT_EQ(model->GetElement(3)->GetNode(2), model->GetNode(8));
}

// TURNOUT's fields: ALL and no range turn every element; a range (a, b)
// turns the positions after a up to b.
TEST_F(CmdLineTest, TurnOutTurnsTheElementsItsFieldsName)
{
    ASSERT_TRUE(document.BuildHexahedronBox(3.0f, 1.0f, 1.0f, 3, 1, 1));
    // The builder puts its own model in place, so the fixture's pointer has to be renewed before
    // Selected or the checks use it.
    model = document.GetActiveModel();
    ASSERT_EQ(model->elements.GetCount(), 3);
    std::vector<std::vector<std::int32_t>> original;
    for (int i = 1; i <= 3; ++i)
        original.push_back(model->GetElement(i)->nodeNumbers);
    // Lists the elements whose node order differs from the starting one. Turning an element twice
    // restores that order, so it drops out again.
    const auto turned = [&] {
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i)
            if (model->GetElement(i)->nodeNumbers != original[static_cast<std::size_t>(i - 1)])
                out.push_back(i);
        return out;
    };
    EXPECT_TRUE(Run("TURNOUT,ALL"));
    EXPECT_EQ(turned(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Run("TURNOUT"));
    EXPECT_TRUE(turned().empty());
    EXPECT_TRUE(Run("TURNOUT,E,1,3"));
    EXPECT_EQ(turned(), (std::vector<int>{2, 3}));
    // The bounds are put in order first, so 3,2 means the position after 2 up to 3. Element 3 is
    // turned back and element 2 stays turned.
    EXPECT_TRUE(Run("TURNOUT,E,3,2"));
    EXPECT_EQ(turned(), (std::vector<int>{2}));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(CmdLineTest, SaveAndResumeKeepTheDocumentOnFailure)
{
    char pattern[] = "/tmp/kestrune-resume-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder = pattern;
    document.SetPathName((folder / "project.orv").string());
    BuildStrip();
    // The whole line is upper-cased, file name included, so "copy,fem" becomes COPY.FEM in the
    // project's folder.
    EXPECT_TRUE(Run("SAVE,copy,fem"));
    ASSERT_TRUE(fs::exists(folder / "COPY.FEM"));

    // A missing or broken file leaves the models there are.
    EXPECT_FALSE(Run("RESUME,NONE,FEM"));
    EXPECT_EQ("Не удалось открыть файл \"" + (folder / "NONE.FEM").string() + "\"", cmd.Refusal);
    {
        std::ofstream broken(folder / "BROKEN.FEM", std::ios::binary);
        broken << "abc";
    }
    // The refusal names the file and says why it was not read.
    EXPECT_FALSE(Run("RESUME,BROKEN,FEM"));
    EXPECT_EQ((folder / "BROKEN.FEM").string() + ": Ошибка при чтении файла!", cmd.Refusal);
    ASSERT_EQ(document.GetModelCount(), 1);
    EXPECT_EQ(document.GetActiveModel(), model);
    EXPECT_EQ(model->elements.GetCount(), 3);

    // Emptying the model first means that the three elements found below can come from the file
    // alone.
    ASSERT_TRUE(Run("EDEL,ALL"));
    ASSERT_TRUE(Run("RESUME,COPY,FEM"));
    ASSERT_EQ(document.GetModelCount(), 1);
    // RESUME replaced the document's model, so the checks use the new pointer and not the
    // fixture's.
    CGridModel* read = document.GetActiveModel();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->elements.GetCount(), 3);
    EXPECT_EQ(read->GetElement(3)->materialNumber, 2);

    // The folder "gone" does not exist, so the file cannot be created.
    document.SetPathName((folder / "gone" / "project.orv").string());
    EXPECT_FALSE(Run("SAVE,COPY,FEM"));
    // Compares the beginning of the text, as the part after the colon is not fixed by the test.
    EXPECT_EQ(0u, cmd.Refusal.find("Не удалось создать файл \"" + (folder / "gone" / "COPY.FEM").string() + "\": "))
        << cmd.Refusal;
    fs::remove_all(folder);
}

// E makes nothing without what an element needs, and says which is missing;
// a line that is accepted leaves no reason behind.
TEST_F(CmdLineTest, AnElementThatCannotBeMadeSaysWhy)
{
    for (const char* line : {"N,1,0,0,0", "N,2,1,0,0", "ET,1,2222"})
        ASSERT_TRUE(Run(line)) << line;
    // Each row supplies what the row before lacked, which also fixes the order of the checks:
    // type, material, section, nodes. In "E,1" the missing second field is read as node 0.
    const struct {
        const char* before; // run first; "" none
        const char* line;
        const char* reason; // "" accepted
    } steps[] = {
        {"", "E,1,2", "Элемент не создан: не выбран текущий тип элемента"},
        {"", "E,1,2", "Элемент не создан: не задан текущий материал (MATADD)"},
        {"MATADD,ISO", "E,1,2", "Элемент не создан: для стержня не задано текущее сечение (SECADD)"},
        {"SECADD,RECT", "E,1,3", "Элемент не создан: нет узла 3"},
        {"", "E,1", "Элемент не создан: нет узла 0"},
        {"", "E,1,2", ""},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(testing::Message() << i << ": " << step.line);
        // The first row fails although ET,1 has been run: defining a type does not make it
        // current.
        if (i == 1)
            model->currentElementType = model->GetElementType(1);
        if (step.before[0] != '\0')
            ASSERT_TRUE(Run(step.before));
        const int before = model->elements.GetCount();
        EXPECT_EQ(step.reason[0] == '\0', Run(step.line));
        EXPECT_TEXT_EQ(step.reason, cmd.Refusal);
        EXPECT_EQ(before + (step.reason[0] == '\0' ? 1 : 0), model->elements.GetCount());
    }
    EXPECT_TRUE(model->GetElement(1)->IsBeam());
    // A successful line that follows leaves the reason empty.
    EXPECT_TRUE(Run("N,3,2,0,0"));
    EXPECT_TRUE(cmd.Refusal.empty());
}

// Reads in binary mode, so the table text with its line ends can be compared exactly.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The former's beam carried on by the panel: its far node moved, a node
// made and an element between them, a clamp and a load. The new node takes
// the model's node type, E rebuilds the view, the solver tables list node 3
// with its six DOFs, and the model file keeps both elements.
TEST_F(CmdLineTest, AnElementOfTheCommandsIsWrittenSavedAndReopened)
{
    char pattern[] = "/tmp/kestrune-cmdbeam-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder = pattern;
    document.SetPathName((folder / "beam.orv").string());
    ASSERT_TRUE(document.BuildBeamLine(1.0f, 1, 1.0f, 1.0f));
    model = document.GetActiveModel();
    // Taken after the beam is built, so the difference below counts just the rebuilds of the five
    // lines.
    const int rebuilds = view.rebuilds;
    // Node 2 exists already, so N moves it from x = 1 to x = 2. Node 3 has to be made before E can
    // use it.
    for (const char* line : {"N,2,2,0,0", "N,3,4,0,0", "E,2,3", "D,1,ALL", "F,3,UY,-0.01"})
        ASSERT_TRUE(Run(line)) << line << ": " << cmd.Refusal;
    EXPECT_EQ(rebuilds + 1, view.rebuilds);
    ASSERT_EQ(2, model->elements.GetCount());
    const CGridNode* made = model->GetNode(3);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(model->GetNode(1)->GetNodeType(), made->GetNodeType());
    EXPECT_EQ(6, made->dofCount);
    // Nodes 1 and 2 take DOFs 1 to 12, so node 3 begins at 13.
    EXPECT_EQ(13, made->firstDof);
    EXPECT_EQ(1, model->nodeTypes.GetCount());

    ASSERT_TRUE(document.WriteModelTables((folder / "beam.dat").string(), model));
    const std::string tables = ReadText(folder / "beam.dat");
    // The table writes 4 as .4E+01, with a fraction below one.
    EXPECT_NE(std::string::npos, tables.find("\n    3  .400000000E+01  .000000000E+00  .000000000E+00\n")) << tables;
    EXPECT_NE(std::string::npos, tables.find("\n2 2 3 1 \n")) << tables;
    EXPECT_NE(std::string::npos, tables.find("(ТАБЛИЦА 4.2)\n*NCOM   NB\n    6    1\n   3  .000E+00 -.100E-01  .000E+00"))
        << tables;

    ASSERT_TRUE(Run("SAVE,again,fem"));
    ASSERT_TRUE(Run("RESUME,AGAIN,FEM")) << cmd.Refusal;
    // Checked on the model that was read back, since RESUME has replaced the one built above.
    const CGridModel* read = document.GetActiveModel();
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(2, read->elements.GetCount());
    EXPECT_EQ((std::vector<int>{2, 3}), read->GetElement(2)->nodeNumbers);
    ASSERT_NE(nullptr, read->GetNode(3));
    EXPECT_EQ(6, read->GetNode(3)->dofCount);
    EXPECT_FLOAT_EQ(4.0f, read->GetNode(3)->coords.x);
    ASSERT_NE(nullptr, read->GetNode(3)->forces);
    EXPECT_FLOAT_EQ(-0.01f, read->GetNode(3)->forces->values[1]);
    fs::remove_all(folder);
}

// A model without node types gets one of six DOFs with its first node; the
// nodes after it share it and a node that has its type keeps it.
TEST_F(CmdLineTest, TheFirstNodeOfAModelMakesItsNodeType)
{
    ASSERT_TRUE(Run("N,1,0,0,0"));
    ASSERT_EQ(1, model->nodeTypes.GetCount());
    CNodeType* made = model->GetNodeType(1);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(62000, made->GetTypeCode());
    EXPECT_EQ(made, model->currentNodeType);
    EXPECT_EQ(made, model->GetNode(1)->GetNodeType());
    auto* three = new CNodeType(model);
    three->digits[0] = 3;
    // Adding a type also makes it the one for new nodes, as node 2 shows below.
    model->AddNodeType(three);
    ASSERT_TRUE(Run("N,2,1,0,0"));
    EXPECT_EQ(three, model->GetNode(2)->GetNodeType());
    // Node 1 exists, so the line changes its position and not its type.
    ASSERT_TRUE(Run("N,1,5,0,0"));
    EXPECT_EQ(made, model->GetNode(1)->GetNodeType());
    EXPECT_EQ(6, model->GetNode(1)->dofCount);
    // Node 1 has six DOFs, 1 to 6, so node 2 begins at 7.
    EXPECT_EQ(7, model->GetNode(2)->firstDof);
}

TEST_F(CmdLineTest, WithoutModelCommandsRefuse)
{
    // Leaves the document without a model, so the fixture's model pointer must not be used after
    // this.
    document.DeleteContents();
    for (const char* line : {"NSEL,ALL", "N,1", "E,1,2", "D,1,UX", "CE,1,0,1,UX,1", "ET,1,4440"})
        EXPECT_FALSE(Run(line)) << line;
    // Help and the document's own options need no model and still work.
    EXPECT_TRUE(Run("?"));
    EXPECT_TRUE(Run("FORMOPT,MAXIT,5"));
}
} // namespace
