// The FE document's fitting commands: kind changes through the new kind's
// parameter dialog, the parameter command's outcomes and the deletion, with
// a library that answers as each test says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ElementLibrary.h"
#include "ElementType.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "OrvJoint.h"
#include "OrvLayout.h"
#include "OrvTroinik.h"

namespace {

struct TLibrary {
    static inline std::int32_t Answer = 1;
    static inline std::vector<std::int32_t> Codes;
    static inline std::vector<int> IsNew;
    static inline std::function<void(std::uint8_t*)> Edit;
    static std::int32_t Execute(std::int32_t code, void* data, std::int32_t, std::int32_t)
    {
        Codes.push_back(code);
        auto* bytes = static_cast<std::uint8_t*>(data);
        for (int kind = 1; kind < 7; ++kind)
            if (kFittingDialogCode[kind] == code)
                IsNew.push_back(bytes[kOrvClassSize[kind] + 5]);
        if (Edit)
            Edit(bytes);
        return Answer;
    }
};

// Answers the questions in turn, then the plain answer.
struct TAnsweringShell : RecordingShell {
    std::vector<int> answers;
    int ShowAppMessage(const char* text, const char* caption, std::uint32_t flags) override
    {
        const int plain = RecordingShell::ShowAppMessage(text, caption, flags);
        if (answers.empty())
            return plain;
        const int next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
};

struct TFittingCommands : testing::Test {
    TFittingCommands()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-cmd-XXXXXX").string();
        EXPECT_NE(nullptr, ::mkdtemp(pattern.data()));
        Folder = pattern + "/";
        doc.PathStem = Folder + "part";
        doc.Shell = &shell;
        doc.FittingFile = &file;
        doc.FittingPort = &file;
        file.Balloon = [this](const char* text, int) { Balloons.push_back(text); };
        file.EditionMode = [this] { return Mode; };
        saved = ElementLibraryPrimary.Execute;
        ElementLibraryPrimary.Execute = &TLibrary::Execute;
        TLibrary::Answer = 1;
        TLibrary::Codes.clear();
        TLibrary::IsNew.clear();
        TLibrary::Edit = nullptr;
    }
    ~TFittingCommands() override
    {
        ElementLibraryPrimary.Execute = saved;
        file.Release();
        doc.DeleteContents();
        std::filesystem::remove_all(Folder);
    }
    // The document's fitting as an elbow with one model shared with the document.
    TOrvElbow& Elbow()
    {
        file.ChangeFittingKind(FittingElbow, 0);
        auto* elbow = static_cast<TOrvElbow*>(doc.Fitting);
        EXPECT_NE(nullptr, elbow);
        auto* model = new CGridModel(&doc);
        elbow->AddModel(model);
        doc.AddModel(model);
        shell.calls.clear();
        Balloons.clear();
        TLibrary::Codes.clear();
        return *elbow;
    }
    void Touch(const std::string& name) { std::ofstream(Folder + name) << "x"; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder + name); }

    std::string Folder;
    TGridDoc doc;
    TAnsweringShell shell;
    TFittingModelFile file{doc};
    std::vector<std::string> Balloons;
    int Mode = 0;
    TElementExecute saved = nullptr;
};

TEST_F(TFittingCommands, AKindChangeGoesThroughTheNewKindsDialog)
{
    // No fitting yet: nothing is asked; the pipe's dialog opens as new.
    file.ChangeFittingKind(FittingPipe, 0);
    ASSERT_NE(nullptr, doc.Fitting);
    EXPECT_EQ(FittingPipe, doc.Fitting->GetKind());
    EXPECT_EQ(std::vector<std::int32_t>{15}, TLibrary::Codes);
    EXPECT_EQ(std::vector<int>{1}, TLibrary::IsNew);
    EXPECT_TRUE(file.IsFittingKind(FittingPipe, 0));
    EXPECT_TRUE(doc.IsModified());
    // The pipe's mesh builds: its one model, which carries the whole load,
    // and no word of a failure.
    EXPECT_EQ(1u, doc.Fitting->GetModels().size());
    EXPECT_EQ(1, doc.Fitting->FullLoading);
    EXPECT_EQ(1, doc.Fitting->GetVariantCount());
    EXPECT_TRUE(Balloons.empty());
    for (const std::string& call : shell.calls)
        EXPECT_EQ(std::string::npos, call.find("message:"));

    // The same kind again: nothing is asked and no dialog opens.
    shell.calls.clear();
    file.ChangeFittingKind(FittingPipe, 0);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(1u, TLibrary::Codes.size());

    // Another kind: asked first; No keeps the pipe.
    TOrvElement* pipe = doc.Fitting;
    shell.answer = 7;
    file.ChangeFittingKind(FittingJoint, 1);
    EXPECT_EQ(pipe, doc.Fitting);
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ("message:Вы уверены, что хотите изменить тип элемента?", shell.calls[0]);
    EXPECT_EQ(1u, TLibrary::Codes.size());

    // Yes, then the dialog cancelled: the old fitting is back as it was.
    shell.answer = 6;
    pipe->CalcOptions.kind = AnalysisAutofrettage;
    TLibrary::Answer = 0;
    file.ChangeFittingKind(FittingJoint, 1);
    EXPECT_EQ(pipe, doc.Fitting);
    EXPECT_EQ(FittingPipe, doc.Fitting->GetKind());
    EXPECT_EQ(17, TLibrary::Codes.back());

    // Accepted: a weld with the pipe's options, on the full model.
    TLibrary::Answer = 1;
    file.ChangeFittingKind(FittingJoint, 1);
    ASSERT_EQ(FittingJoint, doc.Fitting->GetKind());
    EXPECT_EQ(1, static_cast<TOrvJoint*>(doc.Fitting)->JointType);
    EXPECT_EQ(AnalysisAutofrettage, doc.Fitting->CalcOptions.kind);
    EXPECT_EQ(2, doc.Fitting->ModelForm);
    EXPECT_TRUE(file.IsFittingKind(FittingJoint, 1));
    EXPECT_FALSE(file.IsFittingKind(FittingJoint, 0));

    // The weld to a skew joint is a kind change too.
    shell.calls.clear();
    file.ChangeFittingKind(FittingJoint, 0);
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_EQ("message:Вы уверены, что хотите изменить тип элемента?", shell.calls.front());
    EXPECT_EQ(0, static_cast<TOrvJoint*>(doc.Fitting)->JointType);
}

// Accepting the dialog unchanged keeps the models, and the result files
// unless a run follows; a change deletes the results and rebuilds.
TEST_F(TFittingCommands, TheParameterCommandKeepsWhatAnUnchangedDialogLeaves)
{
    TOrvElbow& elbow = Elbow();
    CGridModel* model = doc.GetFirstModel();
    Touch("part.report");
    doc.SetModified(false);

    ASSERT_TRUE(file.EditFittingParams(false, false));
    EXPECT_EQ(model, doc.GetFirstModel());
    EXPECT_TRUE(Exists("part.report"));
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_EQ(model, doc.GetFirstModel());
    EXPECT_TRUE(Exists("part.report")) << "the run that follows sets the old results aside itself";

    // A changed angle: the document is modified, the old model is gone with
    // the rebuild into the three quarter shell models, the views are told,
    // and the run may follow.
    Touch("part.report");
    TLibrary::Edit = [](std::uint8_t* record) {
        const float angle = 45.0f;
        std::memcpy(record + 1524, &angle, sizeof angle);
    };
    EXPECT_TRUE(file.EditFittingParams(false, true));
    EXPECT_FLOAT_EQ(45.0f, elbow.BendAngle);
    EXPECT_EQ(3, doc.GetModelCount());
    EXPECT_NE(model, doc.GetFirstModel());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("views:" + std::to_string(0x9001), shell.calls.back());
    EXPECT_TRUE(Balloons.empty());

    // A model mode of no model: the warning, no model, and no run.
    TLibrary::Edit = [](std::uint8_t* record) {
        const std::int32_t shape = 2;
        std::memcpy(record + 1504, &shape, sizeof shape);
    };
    EXPECT_FALSE(file.EditFittingParams(false, true));
    EXPECT_EQ(2, elbow.ElbowShape);
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(1u, Balloons.size());

    // The library refusing changes nothing.
    TLibrary::Answer = 0;
    EXPECT_FALSE(file.EditFittingParams(false, false));
    ElementLibraryPrimary.Execute = nullptr;
    EXPECT_FALSE(file.EditFittingParams(false, false));
}

// What the dialog changed is told by the class's comparison: places it does
// not compare change nothing, and a NaN left as it was counts as changed.
TEST_F(TFittingCommands, TheDialogsChangeIsTheClassesComparison)
{
    struct TCase {
        const char* name;
        std::uint32_t at;
        float value;
        bool rebuilt;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const TCase& c : {TCase{"the uncompared float at 112", 112, 3.5f, false},
                           TCase{"the uncompared word at 520", 520, 0.0f, false},
                           TCase{"a NaN left as it was", 68, nan, true}}) {
        SCOPED_TRACE(c.name);
        TOrvElbow& elbow = Elbow();
        if (std::isnan(c.value))
            elbow.Tx = nan;
        CGridModel* model = doc.GetFirstModel();
        Touch("part.report");
        doc.SetModified(false);
        TLibrary::Edit = [&c](std::uint8_t* record) {
            if (c.at == 520) {
                const std::int32_t word = 7;
                std::memcpy(record + c.at, &word, sizeof word);
            } else if (!std::isnan(c.value)) {
                std::memcpy(record + c.at, &c.value, sizeof c.value);
            }
        };
        EXPECT_TRUE(file.EditFittingParams(false, false));
        EXPECT_EQ(c.rebuilt, doc.IsModified());
        EXPECT_EQ(c.rebuilt, model != doc.GetFirstModel());
        if (!c.rebuilt)
            EXPECT_TRUE(Exists("part.report"));
        // The places the class does not copy stay the fitting's.
        EXPECT_EQ(0, elbow.P520);
        EXPECT_FLOAT_EQ(0.0f, elbow.P112);
        TLibrary::Edit = nullptr;
        file.Release();
        doc.DeleteContents();
    }
}

TEST_F(TFittingCommands, DeletingTheFittingByEditionMode)
{
    for (const int mode : {0, 2}) {
        for (const int keep : {6, 7}) {
            if (mode == 0 && keep == 7)
                continue;
            Mode = mode;
            Elbow();
            // The elbow's three quarter shell models and the one added.
            const int models = doc.GetModelCount();
            EXPECT_EQ(4, models);
            Touch("part.report");
            shell.answers = {6, keep};
            file.DeleteFitting();
            EXPECT_EQ(nullptr, doc.Fitting);
            EXPECT_FALSE(Exists("part.report"));
            EXPECT_EQ("message:Вы уверены, что хотите удалить элемент?", shell.calls.front());
            const bool kept = mode == 2 && keep == 6;
            EXPECT_EQ(kept ? models : 0, doc.GetModelCount()) << mode << " " << keep;
            EXPECT_EQ("views:" + std::to_string(0x1000), shell.calls.back());
            doc.DeleteContents();
        }
    }
    // No answers no: the fitting stays.
    Mode = 0;
    TOrvElbow& elbow = Elbow();
    shell.answer = 7;
    file.DeleteFitting();
    EXPECT_EQ(&elbow, doc.Fitting);
}

} // namespace

namespace {
// A reducer file opened, its length changed in the library's dialog, the
// document marked, saved and opened again with the new length.
TEST_F(TFittingCommands, AReducersChangedLengthIsSavedAndOpensAgain)
{
    TOrvReducer written;
    written.OuterDiameter1 = 0.377f;
    written.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
    const std::string path = Folder + "reducer.orv";
    ASSERT_TRUE(WriteFittingFile(path, written));
    ASSERT_TRUE(file.ReadFittingFile(path));
    auto* reducer = dynamic_cast<TOrvReducer*>(doc.Fitting);
    ASSERT_NE(nullptr, reducer);
    EXPECT_TRUE(reducer->IsEqual(written));
    doc.SetModified(false);

    TLibrary::Edit = [](std::uint8_t* record) {
        float length = 0.0f;
        std::memcpy(&length, record + 1520, sizeof length);
        EXPECT_FLOAT_EQ(0.5f, length);
        length = 0.8f;
        std::memcpy(record + 1520, &length, sizeof length);
    };
    file.EditFittingParams(false, false);
    EXPECT_EQ(14, TLibrary::Codes.back());
    EXPECT_FLOAT_EQ(0.8f, reducer->ReducerLength);
    EXPECT_FLOAT_EQ(0.377f, reducer->OuterDiameter1);
    EXPECT_TRUE(doc.IsModified());

    const std::string again = Folder + "again.orv";
    file.WriteModelFile(again);
    TGridDoc second;
    TFittingModelFile secondFile{second};
    ASSERT_TRUE(secondFile.ReadFittingFile(again));
    auto* reopened = dynamic_cast<TOrvReducer*>(second.Fitting);
    ASSERT_NE(nullptr, reopened);
    EXPECT_FLOAT_EQ(0.8f, reopened->ReducerLength);
    EXPECT_TRUE(reopened->IsEqual(*reducer));
    EXPECT_EQ(1u, reopened->StaticLoads.size());
    secondFile.Release();
    second.DeleteContents();
}
} // namespace

namespace {
// A solid elbow from its dialog: the rebuild makes its three quarter models,
// shared with the document, and says no word of a failure; a run may start.
TEST_F(TFittingCommands, ASolidElbowGetsItsThreeQuarterModels)
{
    TOrvElbow& elbow = Elbow();
    TLibrary::Edit = [](std::uint8_t* record) {
        const std::int32_t form = 2;
        std::memcpy(record + 532, &form, sizeof form);
        const float angle = 60.0f;
        std::memcpy(record + 1524, &angle, sizeof angle);
    };
    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_EQ(2, elbow.ModelForm);
    ASSERT_EQ(3u, elbow.GetModels().size());
    ASSERT_EQ(3, doc.GetModelCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(elbow.GetModels()[static_cast<std::size_t>(i)], doc.GetModel(i));
        EXPECT_GT(doc.GetModel(i)->elements.GetCount(), 0);
    }
    EXPECT_TRUE(Balloons.empty());
}
} // namespace

namespace {
// Parameters the bend's builder refuses: no model, the refusal's text in
// the balloon in place of the plain failure, and a run refused.
TEST_F(TFittingCommands, RefusedBendParametersAreShownByTheirText)
{
    TOrvElbow& elbow = Elbow();
    elbow.AutoMesh = 0;
    elbow.MeshGrowthRatio = 1.0f;
    TLibrary::Edit = [](std::uint8_t* record) {
        const std::int32_t form = 2;
        std::memcpy(record + 532, &form, sizeof form);
    };
    EXPECT_FALSE(file.EditFittingParams(false, true));
    EXPECT_TRUE(elbow.GetModels().empty());
    EXPECT_EQ(0, doc.GetModelCount());
    ASSERT_EQ(1u, Balloons.size());
    EXPECT_NE(std::string::npos, Balloons.front().find("q = 1")) << Balloons.front();
}
} // namespace

// A tee asking for the matrix superelement gets its shell model from the
// parameter command: the model is the fitting's and the document's, built
// whole and numbered.
TEST_F(TFittingCommands, TheParameterCommandBuildsTheTeesShellModel)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    tee->CalcOptions.kind = AnalysisMatrix;
    tee->ModelForm = 0;
    tee->TeeExtraValue1 = 1.0f;
    tee->TeeExtraValue2 = 0.5f;
    tee->ForceRebuild = 1;
    Balloons.clear();
    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_TRUE(Balloons.empty());
    ASSERT_EQ(1u, tee->GetModels().size());
    CGridModel* model = tee->GetModels().front();
    EXPECT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(model, doc.GetFirstModel());
    EXPECT_EQ(6578, model->nodes.GetCount());
    EXPECT_EQ(2160 + 96, model->elements.GetCount());
    EXPECT_EQ(3, model->externalNodes.GetCount());
    EXPECT_EQ(1, tee->GenericResults);
}

namespace {
// The welded tee in shells, its four symmetry variants: the parameter
// command rebuilds them, titled by their symmetries, in the fitting's and
// the document's lists in the same order.
TEST_F(TFittingCommands, TheShellTeeGetsItsFourSymmetryModels)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    tee->CalcOptions.kind = AnalysisElastic;
    tee->TeeType = 0;
    tee->ModelForm = 0;
    tee->FullLoading = 0;
    tee->ForceRebuild = 1;
    Balloons.clear();
    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_TRUE(Balloons.empty()) << Balloons.front();
    ASSERT_EQ(4u, tee->GetModels().size());
    ASSERT_EQ(4, doc.GetModelCount());
    const char* const titles[] = {"С-С", "С-А", "А-С", "А-А"};
    for (int i = 0; i < 4; ++i) {
        CGridModel* model = tee->GetModels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(model, doc.GetModel(i));
        ASSERT_NE(nullptr, model->GetTitle());
        EXPECT_STREQ(titles[i], model->GetTitle());
        EXPECT_EQ(6, model->GetNodeType(1)->GetDofCount());
        EXPECT_GT(model->elements.GetCount(), 0);
    }
    EXPECT_EQ(0, tee->FullLoading);
}

// The limit load builds one model under the tee's case, whichever builder
// serves it: its first build sets the full loading, so no second is made.
TEST_F(TFittingCommands, TheLimitLoadBuildsOneTeeModel)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    for (const int source : {1, 2}) {
        SCOPED_TRACE(source);
        tee->CalcOptions.kind = 7;
        tee->ModelForm = 2;
        tee->FullLoading = 0;
        tee->TeeLayerCount2 = 1;
        tee->ModelLoad.FactorSource = source;
        tee->ForceRebuild = 1;
        Balloons.clear();
        ASSERT_TRUE(file.EditFittingParams(false, true));
        EXPECT_TRUE(Balloons.empty()) << Balloons.front();
        ASSERT_EQ(1u, tee->GetModels().size());
        EXPECT_EQ(1, doc.GetModelCount());
        EXPECT_EQ(1, tee->FullLoading);
        EXPECT_EQ(1, tee->GetModels().front()->loadVariants.GetCount());
    }
}

// A stress run after the heat run: the heat model comes first (one DOF per
// node, heat element codes), then the four stress models of the solid
// quarter.
TEST_F(TFittingCommands, TheSolidTeesHeatModelComesFirst)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    tee->CalcOptions.kind = AnalysisElastic;
    tee->CalcOptions.WithThermal = 1;
    tee->TeeType = 0;
    tee->ModelForm = 2;
    tee->FullLoading = 0;
    tee->TeeLayerCount2 = 1;
    tee->ForceRebuild = 1;
    Balloons.clear();
    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_TRUE(Balloons.empty()) << Balloons.front();
    EXPECT_EQ(AnalysisElastic, tee->CalcOptions.kind);
    ASSERT_EQ(5u, tee->GetModels().size());
    ASSERT_EQ(5, doc.GetModelCount());
    for (int i = 0; i < 5; ++i) {
        const CGridModel* model = tee->GetModels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(model, doc.GetModel(i));
        EXPECT_EQ(i == 0 ? 1 : 3, model->GetNodeType(1)->GetDofCount()) << i;
        ASSERT_GT(model->elementTypes.GetCount(), 0);
        for (const CElementType* type : model->elementTypes)
            EXPECT_EQ(i == 0, type->code % 10 == 1) << i << " " << type->code;
        // The stress models read the heat model's temperatures slot by slot.
        const CGridModel* heat = tee->GetModels().front();
        ASSERT_EQ(heat->nodes.GetCount(), model->nodes.GetCount()) << i;
        for (int n = 1; n <= model->nodes.GetCount(); ++n)
            ASSERT_EQ(0.0f, (heat->GetNode(n)->coords - model->GetNode(n)->coords).Length()) << i << " " << n;
    }
}
} // namespace

namespace {
// The forged tee in its four symmetry variants: the block's quarter of
// 20-node bricks each, the symmetric one with its five unit variants.
TEST_F(TFittingCommands, TheForgedTeeGetsItsFourQuarterModels)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    tee->CalcOptions.kind = AnalysisElastic;
    tee->TeeType = 3;
    tee->ModelForm = 2;
    tee->FullLoading = 0;
    tee->AutoMesh = 0;
    tee->CircumferentialDivisions = 4;
    tee->TeeLayerCount2 = 1;
    tee->ForceRebuild = 1;
    Balloons.clear();
    ASSERT_TRUE(file.EditFittingParams(false, true));
    EXPECT_TRUE(Balloons.empty()) << Balloons.front();
    ASSERT_EQ(4u, tee->GetModels().size());
    ASSERT_EQ(4, doc.GetModelCount());
    const int variants[] = {5, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        const CGridModel* model = tee->GetModels()[static_cast<std::size_t>(i)];
        EXPECT_EQ(model, doc.GetModel(i));
        EXPECT_EQ(20846, model->elementTypes.GetAt(0)->code);
        EXPECT_EQ(variants[i], model->loadVariants.GetCount()) << i;
    }
}
} // namespace

namespace {
// The tee with its weld seam modelled, without pad and with one welded at
// its edge, with and without the heat run first: the heat model (one DOF)
// leads, then the four symmetry quarters, the padded ones with the wedges
// of the pad's edge weld.
TEST_F(TFittingCommands, TheWeldSeamTeeGetsItsQuarterModelsAndItsHeatModelFirst)
{
    file.ChangeFittingKind(FittingTee, 0);
    auto* tee = static_cast<TOrvTroinik*>(doc.Fitting);
    ASSERT_NE(nullptr, tee);
    for (const int type : {0, 1})
        for (const int thermal : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " thermal " << thermal);
            tee->CalcOptions.kind = AnalysisElastic;
            tee->CalcOptions.WithThermal = thermal;
            tee->TeeType = type;
            tee->HasWeldSeams = 1;
            tee->Seams[0] = CTrnShov(0.0f, 0.004f, 0.0f);
            tee->Seams[1] = CTrnShov(0.007f, 0.008f, 0.0f);
            tee->PadWidth = 0.04f, tee->PadThickness = 0.007f, tee->WeldAngle1 = 45.0f;
            tee->TeeLayerCount1 = 2, tee->TeeLayerCount2 = 1, tee->TeeLayerCount3 = 1, tee->TeeLayerCount4 = 1;
            tee->ModelForm = 2;
            tee->FullLoading = 0;
            tee->AutoMesh = 0;
            tee->CircumferentialDivisions = 4;
            tee->ForceRebuild = 1;
            Balloons.clear();
            ASSERT_TRUE(file.EditFittingParams(false, true));
            EXPECT_TRUE(Balloons.empty()) << Balloons.front();
            const std::size_t first = thermal != 0 ? 1 : 0;
            ASSERT_EQ(first + 4, tee->GetModels().size());
            ASSERT_EQ(static_cast<int>(first + 4), doc.GetModelCount());
            if (thermal != 0) {
                EXPECT_EQ(1, tee->GetModels().front()->GetNodeType(1)->GetDofCount());
            }
            for (std::size_t i = 0; i < 4; ++i) {
                const CGridModel* model = tee->GetModels()[first + i];
                EXPECT_EQ(model, doc.GetModel(static_cast<int>(first + i)));
                EXPECT_EQ(3, model->GetNodeType(1)->GetDofCount());
                int wedges = 0;
                for (int e = 1; e <= model->elements.GetCount(); ++e)
                    wedges += model->GetElement(e)->GetNodeCount() == 15 ? 1 : 0;
                EXPECT_EQ(type == 1, wedges > 0) << i;
                EXPECT_GT(model->loadVariants.GetCount(), 0) << i;
            }
        }
}
} // namespace
