/*
 * Checks the document from its file format up to its user commands. The file tests work in a fresh
 * temporary folder and cover round trips, the exact byte layout, damaged files, cancelled reads
 * and failed writes. The others cover the model list, assemblies, import and export, material
 * colours and the view options dialog. Recording fakes take the place of the shell, the messages
 * panel and the exchange code, and log each call as a string, so a test can compare both the calls
 * and their order. The progress callback, the library entry point and the view options are
 * globals, which have to be put back after use.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "ElementLibrary.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "UnitTables.h"
#include "ModelBodyFixture.h"
#include "ProgressCallback.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own folder and a file path inside it, and removes the folder with whatever
// the test left there.
class DocumentFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kestrune-griddoc-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        path = (folder / "doc.bin").string();
    }
    void TearDown() override
    {
        // The callback is global. Clearing it here works even when a failed ASSERT leaves the test
        // body early, because TearDown still runs.
        ProgressCallback = nullptr;
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string path;
};

TEST_F(DocumentFileTest, SaveAndResumeGiveTheSameDocumentBack)
{
    TGridDoc saved;
    BuildModelWithEveryRecord(*saved.AddModel());
    saved.AddModel()->GetOrCreateNode(4)->SetCoords(1.0f, 2.0f, 3.0f);
    // At least one field changes in each of the four option records, and the flag too, so a record
    // skipped or read out of order shows up below.
    saved.CalcOptions.kind = AnalysisModal;
    saved.CalcOptions.tolerance = 1e-8f;
    saved.FormOptions.MCMS = 3;
    saved.DynOptions.NStep = 7;
    saved.SeismOptions.SetFormCount(2);
    saved.AlignmentFlag = 0;
    std::string error;
    ASSERT_TRUE(saved.SaveModelFile(path, &error)) << error;
    // Saving also stamps the document with the version number it wrote.
    EXPECT_EQ(202411, saved.FileVersion);

    TGridDoc resumed;
    ASSERT_TRUE(resumed.LoadModelFile(path, &error)) << error;
    ASSERT_EQ(2, resumed.GetModelCount());
    // After a load the first model is the active one.
    EXPECT_EQ(resumed.GetModel(0), resumed.GetActiveModel());
    EXPECT_EQ(AnalysisModal, resumed.CalcOptions.kind);
    EXPECT_FLOAT_EQ(1e-8f, resumed.CalcOptions.tolerance);
    EXPECT_EQ(3, resumed.FormOptions.MCMS);
    EXPECT_EQ(7, resumed.DynOptions.NStep);
    EXPECT_EQ(2, resumed.SeismOptions.GetFormCount());
    EXPECT_EQ(0, resumed.AlignmentFlag);
    EXPECT_EQ(3, resumed.GetModel(0)->elements.GetCount());
    EXPECT_FLOAT_EQ(2.0f, resumed.GetModel(1)->GetNode(4)->coords.y);
    // Saved again, the file is byte for byte the same.
    const std::string again = (folder / "again.bin").string();
    // The second save covers what the checks above do not name: a value lost in reading would make
    // the two files differ.
    ASSERT_TRUE(resumed.SaveModelFile(again));
    EXPECT_EQ(ReadAll(path), ReadAll(again));
}

// The file laid out by hand: the version word, the four option records,
// the alignment flag, the model count, then each body's blocks in the order
// 1, 4, 7, 3, 5, 9 (its list not empty), 18 and the end tag.
TEST_F(DocumentFileTest, TheFileIsLaidOutAsVersionOptionsFlagCountAndBodies)
{
    TGridDoc doc;
    doc.AlignmentFlag = 5;
    doc.CalcOptions.kind = AnalysisPlastic;
    CGridModel* model = doc.AddModel();
    // One load variant makes block 9 non-empty, while the five tables before it stay empty.
    auto* variant = new CGridLoadVariant;
    variant->weightKind = 2;
    variant->acceleration = CVector3D(0.0f, 0.0f, -9.81f);
    model->loadVariants.Append(variant);
    model->outputMode.KDSP = 1;
    ASSERT_TRUE(doc.SaveModelFile(path));

    TestStream expected;
    // The records write themselves into the expected stream too, so this test fixes their order
    // and the numbers around them, not the layout inside a record.
    expected.PutInt(202411);
    doc.CalcOptions.WriteStream(expected, 202411);
    doc.FormOptions.WriteStream(expected, 202411);
    doc.DynOptions.WriteStream(expected, 202411);
    doc.SeismOptions.WriteStream(expected, 202411);
    expected.PutInt(5);
    expected.PutInt(1);
    for (const int tag : {1, 4, 7, 3, 5}) {
        expected.PutInt(tag);
        expected.PutInt(0); // table size
        expected.PutInt(0); // objects present
    }
    expected.PutInt(9);
    // The list has a single number in front, its length, where the tables above have two.
    expected.PutInt(1);
    variant->Write(expected, 202411);
    // This block has no count: the one record follows its tag directly.
    expected.PutInt(18);
    model->outputMode.Write(expected, 202411);
    expected.PutInt(-1);
    EXPECT_EQ(ReadAll(path), expected.Contents());
}

TEST_F(DocumentFileTest, ABadFileLeavesTheDocumentAsItWas)
{
    TGridDoc saved;
    BuildModelWithEveryRecord(*saved.AddModel());
    ASSERT_TRUE(saved.SaveModelFile(path));
    const std::string whole = ReadAll(path);

    // The document starts with one active model and a changed option, so a load that replaced
    // anything before it failed would be noticed.
    TGridDoc doc;
    CGridModel* kept = doc.AddModel();
    doc.SetActiveModel(kept);
    doc.CalcOptions.kind = AnalysisThermal;
    std::string error;
    EXPECT_FALSE(doc.LoadModelFile((folder / "missing.bin").string(), &error));
    EXPECT_FALSE(error.empty());
    // Cut at the version word, inside the options, inside the model.
    for (std::size_t size : {std::size_t{2}, std::size_t{40}, whole.size() - 9}) {
        // Each pass rewrites the file from the intact bytes. The temporary stream is destroyed at
        // the end of the statement, which flushes and closes the file before the load opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<long>(size));
        EXPECT_FALSE(doc.LoadModelFile(path)) << size;
        ASSERT_EQ(1, doc.GetModelCount()) << size;
        EXPECT_EQ(kept, doc.GetActiveModel());
        EXPECT_EQ(AnalysisThermal, doc.CalcOptions.kind);
    }
}

// Answers 0 to stop and 1 to go on. It refuses only at the stage with this text, and only from
// position 1: position 0 still gets 1, so the read is broken off after it has begun.
std::int32_t RefuseAfterOne(const char*, const char* text, std::int32_t, std::int32_t position)
{
    return std::string(text) == "Чтение данных подконструкции" && position >= 1 ? 0 : 1;
}

TEST_F(DocumentFileTest, CancellingTheReadChangesNothing)
{
    TGridDoc saved;
    saved.AddModel();
    saved.AddModel();
    ASSERT_TRUE(saved.SaveModelFile(path));
    TGridDoc doc;
    // Set after the save, so only the load can be refused.
    ProgressCallback = RefuseAfterOne;
    std::string error;
    EXPECT_FALSE(doc.LoadModelFile(path, &error));
    EXPECT_EQ("Прервано по требованию", error);
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(nullptr, doc.GetActiveModel());
}

TEST_F(DocumentFileTest, ASaveThatCannotBeMadeIsReported)
{
    TGridDoc doc;
    doc.AddModel();
    std::string error;
    // The folder "none" is never created, so the file cannot be created either.
    const std::string missing = (folder / "none" / "doc.bin").string();
    EXPECT_FALSE(doc.SaveModelFile(missing, &error));
    EXPECT_EQ("Не удалось создать файл \"" + missing + "\": Нет такого файла или папки", error);
    // The save command says so in the messages panel and stays modified.
    RecordingMessages messages("");
    doc.Messages = &messages;
    doc.SetModified(true);
    EXPECT_FALSE(doc.Save(missing));
    // The panel gets the same text that SaveModelFile returned, and is then made visible.
    EXPECT_EQ((std::vector<std::string>{"line:" + error, "visible"}), messages.calls);
    EXPECT_TRUE(doc.IsModified());
    // A full device fails the write, and stays the device it was.
    if (fs::exists("/dev/full")) {
        error.clear();
        EXPECT_FALSE(doc.SaveModelFile("/dev/full", &error));
        EXPECT_EQ("Ошибка при записи в файл \"/dev/full\": Нет места на диске", error);
        // A save that deleted or replaced its target after a failed write would destroy the device
        // node.
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST(GridDocModels, TheActiveModelStaysInTheList)
{
    TGridDoc doc;
    EXPECT_EQ(nullptr, doc.GetModel(0));
    EXPECT_FALSE(doc.DeleteModel(0));
    CGridModel* first = doc.AddModel();
    CGridModel* second = doc.AddModel();
    EXPECT_EQ(nullptr, doc.GetModel(2));
    EXPECT_EQ(nullptr, doc.GetModel(-1));
    doc.SetActiveModel(first);
    EXPECT_TRUE(doc.DeleteModel(0));
    // Deleting the active model hands the role to the remaining one, which moves from index 1 to
    // 0. That is why deleting index 1 fails next and deleting index 0 works.
    EXPECT_EQ(second, doc.GetActiveModel());
    EXPECT_FALSE(doc.DeleteModel(1));
    EXPECT_TRUE(doc.DeleteModel(0));
    EXPECT_EQ(nullptr, doc.GetActiveModel());
    doc.AddModel();
    doc.Assemblies.Append(new CSuperElementAssembly(&doc));
    // Clears the assemblies along with the models.
    doc.DeleteContents();
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(0, doc.Assemblies.GetCount());
}

TEST(GridDocModels, AnAssemblyBoxTakesEachMemberScaledAndMoved)
{
    TGridDoc doc;
    auto* assembly = new CSuperElementAssembly(&doc);
    // Model 1 spans x 5..6 at y 0, and model 2 spans x 0..1 and y 0..1. Both reach z 0.5.
    for (int m = 0; m < 2; ++m) {
        CGridModel* model = doc.AddModel();
        model->GetOrCreateNode(1)->SetCoords(m == 0 ? 5.0f : 0.0f, 0.0f, 0.0f);
        model->GetOrCreateNode(2)->SetCoords(m == 0 ? 6.0f : 1.0f, m == 0 ? 0.0f : 1.0f, 0.5f);
        auto* beam = new CBeamFE;
        beam->nodeNumbers = {1, 2};
        model->AddElement(beam);
        auto* member = new CAssemblyMember;
        // Members refer to models by a number that starts at 1, while the model list is indexed
        // from 0.
        member->modelNumber = m + 1;
        member->offset = m == 0 ? CVector3D() : CVector3D(6.0f, 0.0f, 0.0f);
        // The second member is doubled and mirrored in y, so its node at y = 1 lands at -2. Its
        // offset moves x 0..1 to 6..7.
        member->scale = m == 0 ? CVector3D(1.0f, 1.0f, 1.0f) : CVector3D(1.0f, -2.0f, 1.0f);
        assembly->members.Append(member);
    }
    auto* empty = new CAssemblyMember;
    empty->modelNumber = 3; // no such model
    assembly->members.Append(empty);
    doc.Assemblies.Append(assembly);
    doc.AlignmentFlag = 0;
    // Has to come before the bounds are asked for, since preparing ties each member to its model.
    ASSERT_TRUE(doc.PrepareModels());
    // Starts inside out, minimum above maximum on each axis, so the first point sets both limits.
    // The order is min x, max x, min y, max y, min z, max z.
    float box[6] = {FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    assembly->UpdateBounds(box[0], box[1], box[2], box[3], box[4], box[5]);
    // x 5..6 and 6..7; y 0 and 0..-2 mirrored; z 0..0.5.
    EXPECT_EQ((std::vector<float>{5.0f, 7.0f, -2.0f, 0.0f, 0.0f, 0.5f}), std::vector<float>(box, box + 6));
    // A box already wider stays.
    float wide[6] = {-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f};
    assembly->UpdateBounds(wide[0], wide[1], wide[2], wide[3], wide[4], wide[5]);
    EXPECT_EQ((std::vector<float>{-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f}), std::vector<float>(wide, wide + 6));
}

TEST(GridDocModels, PreparingNumbersTheModelsAndAlignsTheAssemblies)
{
    TGridDoc doc;
    for (int m = 0; m < 2; ++m) {
        CGridModel* model = doc.AddModel();
        // Both models get the same wrong number, and preparing must replace it with 1 and 2 by
        // position in the list.
        model->number = 9;
        model->GetOrCreateNode(1)->SetCoords(m == 0 ? 5.0f : 0.0f, 0.0f, 0.0f);
        model->GetOrCreateNode(2)->SetCoords(m == 0 ? 6.0f : 1.0f, 0.0f, 0.0f);
        auto* external = new CExternalNode;
        // The external nodes are node 2 of model 1, at x = 6, and node 1 of model 2, at x = 0.
        // Joining them needs an offset of 6 - 0 = 6 for the second member.
        external->nodeNumber = m == 0 ? 2 : 1;
        model->externalNodes.Append(external);
    }
    auto* assembly = new CSuperElementAssembly(&doc);
    for (int m = 1; m <= 2; ++m) {
        auto* member = new CAssemblyMember;
        member->modelNumber = m;
        // Both members carry the same connection number for their one external node.
        member->connections = {100};
        assembly->members.Append(member);
    }
    auto* lost = new CAssemblyMember;
    lost->modelNumber = 3;
    assembly->members.Append(lost);
    doc.Assemblies.Append(assembly);
    ASSERT_TRUE(doc.PrepareModels());
    EXPECT_EQ(1, doc.GetModel(0)->number);
    EXPECT_EQ(2, doc.GetModel(1)->number);
    // A member whose model does not exist keeps a null pointer, and preparing still succeeds.
    EXPECT_EQ(nullptr, lost->model);
    // Model 2's node 1 joins model 1's node 2 at x = 6.
    const CAssemblyMember* second = *std::next(assembly->members.begin());
    EXPECT_EQ(doc.GetModel(1), second->model);
    EXPECT_FLOAT_EQ(6.0f, second->offset.x);
}

// Logs the paths it is given and succeeds or fails by two flags. Error texts begin with the path,
// so a test can follow them to the place where the user sees them.
class FakeAnsys : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel& model, std::string& error) override
    {
        imported.push_back(path);
        if (!answer) {
            error = path + ": refused";
            return false;
        }
        model.GetOrCreateNode(1);
        return true;
    }
    bool WriteCdbFiles(const std::string& stem, CGridModel&, std::string& error) override
    {
        exported.push_back(stem);
        if (!writes)
            error = stem + "_1.cdb: full";
        return writes;
    }
    bool WriteNumberedCdbFiles(const std::string& stem, CGridModel&, int& counter, std::string& error) override
    {
        // The counter is raised before use, so a caller that passes 0 gets the name ending in _1,
        // and the new value goes back through the reference.
        exported.push_back(stem + "_" + std::to_string(++counter) + ".cdb");
        if (!writes)
            error = exported.back() + ": full";
        return writes;
    }
    // Imports fail and exports succeed until a test switches the flags.
    bool answer = false;
    bool writes = true;
    std::vector<std::string> imported, exported;
};

TEST(GridDocCommands, TheCdbImportByExtensionAndItsFailure)
{
    TGridDoc doc;
    RecordingShell shell;
    FakeAnsys ansys;
    doc.Shell = &shell;
    doc.Ansys = &ansys;
    CGridModel* kept = doc.AddModel();
    doc.SetActiveModel(kept);
    // A failed import answers false and leaves the document, the progress
    // window closed and the reader's text told.
    EXPECT_FALSE(doc.ImportFile("/x/Model.CDB"));
    // The progress window closes before the message appears.
    EXPECT_EQ((std::vector<std::string>{"progress:Выполняется", "closed", "message:/x/Model.CDB: refused"}),
              shell.calls);
    // The model meant for the import is not left behind after a failure.
    EXPECT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetActiveModel());
    EXPECT_EQ(0, doc.CalcOptions.outputForm);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.ImportFile("/x/model.iges"));
    // The other extension was turned down before reaching the exchange object, so its log still
    // has one entry. The .CDB path above did reach it, so the case of the extension does not
    // matter.
    EXPECT_EQ(1u, ansys.imported.size());

    ansys.answer = true;
    shell.calls.clear();
    EXPECT_TRUE(doc.ImportFile("/x/model.cdb"));
    EXPECT_EQ((std::vector<std::string>{"progress:Выполняется", "closed", "scenes", "views:4097"}), shell.calls);
    ASSERT_EQ(2, doc.GetModelCount());
    // The imported model is added after the existing one and becomes active.
    EXPECT_EQ(doc.GetModel(1), doc.GetActiveModel());
    EXPECT_EQ(1, doc.CalcOptions.outputForm);
    EXPECT_TRUE(doc.IsModified());

    EXPECT_TRUE(doc.ExportFile("/x/out.part.cdb"));
    // Only the last extension is cut off: out.part.cdb becomes out.part.
    EXPECT_EQ((std::vector<std::string>{"/x/out.part"}), ansys.exported);
    // A dot in a folder name starts no extension.
    EXPECT_TRUE(doc.ExportFile("/x/run.2/out"));
    EXPECT_EQ("/x/run.2/out", ansys.exported.back());
    // A failed export answers false and names the file in the messages panel.
    RecordingMessages messages("");
    doc.Messages = &messages;
    ansys.writes = false;
    EXPECT_FALSE(doc.ExportFile("/x/out.cdb"));
    EXPECT_EQ((std::vector<std::string>{"line:/x/out_1.cdb: full", "visible"}), messages.calls);
    TGridDoc empty;
    empty.Ansys = &ansys;
    // With no model to write, export answers false even though an exchange object is set.
    EXPECT_FALSE(empty.ExportFile("/x/none.cdb"));
}

TEST(GridDocCommands, ModelInfoNamesSuperelementsOnlyWhenThereAreSeveral)
{
    TGridDoc doc;
    RecordingShell shell;
    doc.Shell = &shell;
    CGridModel* first = doc.AddModel();
    first->GetOrCreateNode(1);
    // Numbers 1 and 3 leave a hole at 2. The report counts the nodes that exist, so it says 2 and
    // not 3.
    first->GetOrCreateNode(3);
    first->AddElement(new CIPFE_8_6);
    doc.ShowModelInfo();
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_EQ("Количество узлов - 2\r\nКоличество КЭ - 1", shell.calls[0]);
    doc.AddModel()->GetOrCreateNode(1);
    doc.ShowModelInfo();
    // With a second model each part gets a heading, numbered from 1. With a single model there was
    // none.
    EXPECT_EQ("Суперэлемент №1:\r\nКоличество узлов - 2\r\nКоличество КЭ - 1"
              "Суперэлемент №2:\r\nКоличество узлов - 1\r\nКоличество КЭ - 0",
              shell.calls[1]);
    // The total runs over both models: 1 + 0.
    EXPECT_EQ(1, doc.GetElementSlotTotal());
}

TEST(GridDocCommands, MaterialColoursFollowByNumber)
{
    TGridDoc doc;
    CGridModel* one = doc.AddModel();
    CGridModel* two = doc.AddModel();
    auto* source = new CMaterialIso;
    one->AddMaterial(source);
    auto* other = new CMaterialIso;
    two->AddMaterial(other);
    source->colour = 0x00FF00;
    EXPECT_TRUE(doc.SyncMaterialColor(*source));
    EXPECT_EQ(0x00FF00, other->colour);
    // The answer tells whether some colour changed. The second call finds the colours already
    // equal and returns false.
    EXPECT_FALSE(doc.SyncMaterialColor(*source));
    // Beyond a model's table: that model is left alone.
    auto* third = new CMaterialIso;
    // This is the second material of model one, and model two has only one, so there is no partner
    // to recolour.
    one->AddMaterial(third);
    third->colour = 0x0000FF;
    EXPECT_FALSE(doc.SyncMaterialColor(*third));
    // A material that belongs to no model has no number to match by, and the call throws.
    CMaterialIso loose;
    EXPECT_THROW(doc.SyncMaterialColor(loose), CTextError);
}

// The library's dialog: it reads what it was given, changes the symbol
// size, the legend colour and the first unit group, and answers behind a
// leading byte.
std::int32_t EditingDialog(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    // Handles only this one command code and answers 0 to others.
    if (code != 10)
        return 0;
    CByteBuffer given(data);
    FEViewOptions options;
    options.Unpack(given);
    // The unit choices follow the packed options in the same buffer, one integer per group, so the
    // options must be unpacked first.
    std::int32_t units[ModelUnitGroupCount];
    for (std::int32_t& unit : units)
        given.Read(unit);
    EXPECT_EQ(0x123456, options.LegendFontColor);
    EXPECT_EQ(0x00AB12, options.LoadColor); // the program's own record is shown
    options.SymbolSize = 9;
    options.LegendFontColor = 0x654321;
    units[0] = 1;
    // The answer goes into the same buffer from its start, in the order it was read but one byte
    // further on because of the leading byte.
    given.Rewind();
    given.Write(std::uint8_t{0});
    options.Pack(given);
    for (std::int32_t unit : units)
        given.Write(unit);
    return 1;
}

// Answers 0 and leaves the buffer alone, as when the user closes the dialog without accepting.
std::int32_t CancelledDialog(std::int32_t, void*, std::int32_t, std::int32_t)
{
    return 0;
}

TEST(GridDocCommands, ViewOptionsGoThroughTheLibraryDialog)
{
    InitModelUnitGroups();
    // The options and the entry point are global, so both are remembered here and put back at the
    // end.
    const FEViewOptions saved = g_FEViewOptions;
    g_FEViewOptions = FEViewOptions();
    g_FEViewOptions.LoadColor = 0x00AB12;
    TGridDoc doc;
    RecordingShell shell;
    doc.Shell = &shell;
    const TElementExecute before = ElementLibraryPacked.Execute;
    ElementLibraryPacked.Execute = nullptr;
    // Without a library function there is no dialog to show, and the command answers false.
    EXPECT_FALSE(doc.EditViewOptions());
    ElementLibraryPacked.Execute = CancelledDialog;
    EXPECT_FALSE(doc.EditViewOptions());
    EXPECT_EQ(2, doc.ViewOptions.SymbolSize);
    const int unit = ModelUnitGroups[0].GetCurrent();
    ElementLibraryPacked.Execute = EditingDialog;
    EXPECT_TRUE(doc.EditViewOptions());
    EXPECT_EQ(9, g_FEViewOptions.SymbolSize); // what the views and the settings store see
    EXPECT_EQ(0x00AB12, g_FEViewOptions.LoadColor);
    // The legend colour is also passed to the shell for its views.
    EXPECT_EQ(0x654321, shell.viewColor);
    EXPECT_EQ(1, ModelUnitGroups[0].GetCurrent());
    // The checks above are all EXPECT, which do not leave the test, so these restoring lines are
    // reached even after a failed check.
    ModelUnitGroups[0].SetCurrent(unit);
    ElementLibraryPacked.Execute = before;
    g_FEViewOptions = saved;
}

TEST_F(DocumentFileTest, TheSaveCommandAsksForANameOnceAndSavesAsOrv)
{
    TGridDoc doc;
    RecordingShell shell;
    doc.Shell = &shell;
    doc.AddModel()->GetOrCreateNode(1);
    doc.Modified = true;
    TActionBinding binding;
    // The save action is enabled exactly while the document is modified, as the check after the
    // save shows again.
    doc.UpdateSaveAction(binding);
    EXPECT_TRUE(binding.GetEnabled());
    // Cancelled: nothing written, still modified.
    EXPECT_FALSE(doc.SaveCommand());
    EXPECT_TRUE(doc.IsModified());
    // The chosen name has another extension, which the command replaces: first.dat is saved as
    // first.orv.
    shell.chosen = (folder / "first.dat").string();
    shell.calls.clear();
    ASSERT_TRUE(doc.SaveCommand());
    const std::string orv = (folder / "first.orv").string();
    // The first save reports the recent file twice. Once the document has a name, a save reports
    // it once.
    EXPECT_EQ((std::vector<std::string>{"save as:Проект ОРВИЯ-ВЕЛТОР (*.orv)|*.orv", "recent:" + orv, "recent:" + orv}),
              shell.calls);
    EXPECT_TRUE(fs::exists(orv));
    EXPECT_EQ(orv, doc.GetPathName());
    // The stem is the full path without its extension.
    EXPECT_EQ((folder / "first").string(), doc.PathStem);
    EXPECT_FALSE(doc.IsModified());
    doc.UpdateSaveAction(binding);
    EXPECT_FALSE(binding.GetEnabled());
    // Named now: no question.
    shell.calls.clear();
    ASSERT_TRUE(doc.SaveCommand());
    EXPECT_EQ((std::vector<std::string>{"recent:" + orv}), shell.calls);

    TGridDoc opened;
    // Opening the file in a second document proves that the command wrote a readable project and
    // not just a file of that name.
    ASSERT_TRUE(opened.Open(orv));
    EXPECT_EQ(1, opened.GetModelCount());
    // A save that cannot be written leaves the document modified.
    opened.Modified = true;
    EXPECT_FALSE(opened.Save((folder / "none" / "x.orv").string()));
    EXPECT_TRUE(opened.IsModified());
}
} // namespace
