// The ".orv" file of a fitting and of a plain FE model: the version gates,
// the refusals, the round trips through the FE document, and the work and
// result files of a fitting's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <iterator>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "FileBlocks.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "OrvFittings.h"
#include "Show.h"
#include "TextError.h"

namespace {

// Gives each test its own temporary folder and a document joined to one fitting file object. The
// order of the members matters: doc stands before file because file is built from it, and file is
// therefore destroyed first. The balloon texts are collected in order, so a test can check that a
// warning came or that none did.
struct TFittingFileTest : testing::Test {
    TFittingFileTest()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and afterwards it holds the real folder name. The slash added to Folder lets the
        // tests append a bare file name.
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-orv-XXXXXX").string();
        EXPECT_NE(nullptr, ::mkdtemp(pattern.data()));
        Folder = pattern + "/";
        // Each text is kept, but only the last flags, so BalloonFlags belongs to the last entry of
        // Balloons.
        file.Balloon = [this](const char* text, int flags) {
            Balloons.push_back(text);
            BalloonFlags = flags;
        };
        // Both pointers of the document name the same object, so an open through doc.Open ends in
        // the object whose Report and GetFailureReason a test looks at.
        doc.FittingFile = &file;
        doc.FittingPort = &file;
    }
    ~TFittingFileTest() override
    {
        // The document is emptied here, while file is still alive. After this body file is
        // destroyed before doc, although doc still points to it.
        doc.DeleteContents();
        std::filesystem::remove_all(Folder);
    }
    static std::string Bytes(const std::string& path)
    {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an
        // empty string and no error, so a comparison with expected bytes is what shows it missing.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteWords(const std::string& path, const std::vector<std::int32_t>& words)
    {
        // Writes the words in the machine's own byte order, four bytes each, with nothing before
        // or between them: six words make a file of 24 bytes.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    }
    void Touch(const std::string& name)
    {
        // The unnamed stream closes at the end of the statement, so the one-byte file is on disk
        // before the next call looks for it.
        std::ofstream(Folder + name) << "x";
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder + name); }

    std::string Folder;
    TGridDoc doc;
    TFittingModelFile file{doc};
    std::vector<std::string> Balloons;
    int BalloonFlags = 0;
};

// An elbow as the export makes it: two load cases and one seismic set.
void FillElbow(TOrvElbow& elbow)
{
    elbow.OuterDiameter = 0.426f;
    elbow.WallThickness = 0.011f;
    elbow.WallThickness2 = 0.012f;
    elbow.BendRadius = 0.6f;
    elbow.BendAngle = 60.0f;
    elbow.Ovality = 4.0f;
    elbow.ElbowVector = {{1.0f, 2.0f, 3.0f}};
    // A model mode of no model.
    elbow.ElbowShape = 2;
    elbow.ZoneOn = 1;
    elbow.ZoneSize = 0.01f;
    elbow.Material2.SetPosition(2);
    elbow.Material2.properties[CMaterialIso::E] = 180000.0f;
    elbow.NormCode = 3;
    elbow.NormOption = 1;
    elbow.SetTitle("Сталь 20");
    // The two stages give different pressures, 2.5 * 1 = 2.5 and 2.5 * 21 = 52.5, so a reader that
    // mixes up the cases or drops one is noticed.
    for (int stage : {1, 21}) {
        auto load = std::make_unique<STAC_LOAD1>();
        load->StageCode = stage;
        load->Pressure = 2.5f * static_cast<float>(stage);
        load->Components[3] = 0.125f;
        load->SetName(stage == 1 ? "Этап 1" : "Этап 2 (фиктивная т-ра)");
        elbow.StaticLoads.push_back(std::move(load));
    }
    auto set = std::make_unique<SEISM_LOAD1>(2);
    set->ActionNumber = 1;
    set->Values = {1.5f, 3.0f};
    elbow.SeismicLoads.push_back(std::move(set));
    elbow.AppendSeismValue(0.3f);
    // The current case gets a pressure that neither listed case has (2.5 and 52.5). Reading 7 back
    // therefore proves that the file carries this case by itself.
    elbow.CurrentLoad.Pressure = 7.0f;
}

// Each row is written as a bare file of words and read over a document that holds one model. A
// refused file must leave that model, an accepted one must replace it with its own empty list, so
// the model count tells the two apart.
TEST_F(TFittingFileTest, TheVersionAndHeaderWordsDecideWhetherAFileOpens)
{
    const char* const newer = "Файл создан более новой версией программы!";
    const char* const intermediate = "Выбранный файл создан в промежуточной версии программы";
    // A plain FE model without models behind each header.
    const struct {
        // The first word is the version and the rest is what follows it in that version's layout,
        // so the rows differ in length. In the 202505 rows the third word is the one that
        // HeaderWordB takes: -1 there is refused and 5 is accepted.
        std::vector<std::int32_t> words;
        const char* refusal;
    } cases[] = {
        {{202506, 1, 0, 0, 0, 0}, newer},
        {{202404, 1, 0, 0, 0, 0, 0, 0}, intermediate},
        {{202505, 1, -1, 0, 0, 0}, intermediate},
        {{202505, 1, 5, 0, 0, 0}, nullptr},
        {{202405, 1, 0, 3, 1, 0, 0, 0}, nullptr},
        {{201310, 3, 1, 0, 0}, nullptr},
        // No header words: the norm words follow the version directly.
        {{201905, 3, 1, 0, 0}, nullptr},
        // Not a release, though the oldest layout would read it.
        {{201910, 3, 1, 0, 0}, intermediate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[0]);
        const std::string path = Folder + "case.orv";
        WriteWords(path, c.words);
        // One model is put in before each read. Without it a count of 0 after a successful read
        // would prove nothing, and a refusal could not be seen to keep the contents.
        doc.AddModel();
        if (c.refusal != nullptr) {
            EXPECT_THROW_TEXT(file.ReadModelFile(path), c.refusal);
            // The document keeps what it held.
            EXPECT_EQ(1, doc.GetModelCount());
        } else {
            ASSERT_NO_THROW(file.ReadModelFile(path));
            EXPECT_EQ(0, doc.GetModelCount());
            EXPECT_EQ(c.words[0], doc.FileVersion);
            // Only versions from 201911 on have this header word. The 202505 row gives 5, while
            // the 201905 row expects 0 although its third word is 1, because there that word
            // already belongs to what follows the header.
            EXPECT_EQ(c.words[0] >= 201911 ? c.words[2] : 0, file.HeaderWordB);
        }
        doc.DeleteContents();
    }
    EXPECT_TRUE(IsKnownFittingRelease(201311));
    EXPECT_TRUE(IsKnownFittingRelease(201602));
    EXPECT_FALSE(IsKnownFittingRelease(201606));
        EXPECT_EQ(0, ReleaseList[34]);
}

TEST_F(TFittingFileTest, APlainModelIsWrittenAsKindZeroAndReadBack)
{
    // Without models: kind 0, count 0 and an empty display block.
    const std::string empty = Folder + "empty.orv";
    file.WriteModelFile(empty);
    // The fourth word is the kind, the fifth the count of models and the last the display block's
    // count of groups. The whole file is these 24 bytes.
    const std::int32_t words[] = {202505, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(words), sizeof words), Bytes(empty));

    // The view's display: a group per part, its element count, then each
    // element's shown flag; an empty slot still takes its byte, so that the
    // count frames the bytes.
    TGridDoc three, one;
    ASSERT_TRUE(three.BuildHexahedronBox(3.0f, 1.0f, 1.0f, 3, 1, 1));
    ASSERT_TRUE(one.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CGridModel* first = three.GetFirstModel();
    // Detach takes the first of the three bricks out but leaves its slot, so the model still
    // counts three elements. The pointer is held in taken until it goes back into slot 1 after the
    // write.
    CBaseFE* taken = first->elements.Detach(1);
    {
        CShow show;
        show.AddModel(first);
        show.AddModel(one.GetFirstModel());
        ASSERT_EQ(nullptr, show.GetAt(0)->GetElement(1));
        show.GetAt(0)->GetElement(2)->SetShown(false, false);
        // The lambda refers to the local show, so the hook must be cleared before this block ends.
        // Otherwise the later write of the box would call it with a reference to a destroyed
        // object.
        file.DisplayShow = [&show]() -> const CShow* { return &show; };
        file.WriteModelFile(empty);
        file.DisplayShow = nullptr;
    }
    first->elements.SetAt(1, taken);
    // The sixth word counts two groups and the seventh gives the first group's three elements.
    // Three flag bytes follow, then the second group's count as the four bytes 1, 0, 0, 0 and its
    // single flag: 28 + 3 + 4 + 1 = 36 bytes. The string lengths are passed explicitly because the
    // text would otherwise end at the first zero byte.
    const std::int32_t head[] = {202505, 1, 0, 0, 0, 2, 3};
    const std::string shown = std::string(reinterpret_cast<const char*>(head), sizeof head) + std::string("\1\0\0", 3) +
                              std::string("\1\0\0\0", 4) + std::string(1, '\1');
    EXPECT_EQ(shown, Bytes(empty));

    ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
    const std::string box = Folder + "box.orv";
    file.WriteModelFile(box);
    // The document is emptied before the read, so the one model found afterwards can only come
    // from the file.
    doc.DeleteContents();
    file.ReadModelFile(box);
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(doc.GetFirstModel(), doc.GetActiveModel());
    EXPECT_EQ(nullptr, doc.Fitting);
    // Saving again gives the same bytes.
    const std::string again = Folder + "again.orv";
    file.WriteModelFile(again);
    EXPECT_EQ(Bytes(box), Bytes(again));
}

// Takes one elbow through the whole round: written from the bare object, read into the document,
// compared field by field and with Equals, then saved by the document. The last comparison of
// bytes also catches a field that is read wrongly but that neither comparison looks at.
TEST_F(TFittingFileTest, AnExportedElbowOpensAndSavesToTheSameBytes)
{
    TOrvElbow elbow;
    FillElbow(elbow);
    const std::string path = Folder + "elbow.orv";
    ASSERT_TRUE(WriteFittingFile(path, elbow));
    // The file ends with the empty display block.
    const std::string bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(std::string(4, '\0'), bytes.substr(bytes.size() - 4));

    file.ReadModelFile(path);
    auto* read = dynamic_cast<TOrvElbow*>(doc.Fitting);
    ASSERT_NE(nullptr, read);
    EXPECT_FLOAT_EQ(0.426f, read->OuterDiameter);
    EXPECT_FLOAT_EQ(0.012f, read->WallThickness2);
    EXPECT_FLOAT_EQ(4.0f, read->Ovality);
    EXPECT_FLOAT_EQ(3.0f, read->ElbowVector.v[2]);
    EXPECT_EQ(2, read->ElbowShape);
    EXPECT_EQ(1, read->ZoneOn);
    EXPECT_EQ(2, read->Material2.GetPosition());
    EXPECT_FLOAT_EQ(180000.0f, read->Material2.properties[CMaterialIso::E]);
    EXPECT_EQ(3, read->NormCode);
    EXPECT_TEXT_EQ("Сталь 20", read->Title);
    ASSERT_EQ(2u, read->StaticLoads.size());
    EXPECT_FLOAT_EQ(52.5f, read->StaticLoads[1]->Pressure);
    EXPECT_TEXT_EQ("Этап 2 (фиктивная т-ра)", read->StaticLoads[1]->Name);
    ASSERT_EQ(1u, read->SeismicLoads.size());
    EXPECT_FLOAT_EQ(3.0f, read->SeismicLoads[0]->Values[1]);
    // The file's own current case, not the first of the list.
    EXPECT_FLOAT_EQ(7.0f, read->CurrentLoad.Pressure);
    EXPECT_TRUE(elbow.Equals(*read));
    // Model mode 2 has no model: the warning, and no model.
    ASSERT_EQ(1u, Balloons.size());
    EXPECT_TEXT_EQ("Не удалось сгенерировать модель с заданными параметрами!", Balloons[0]);
    EXPECT_EQ(2, BalloonFlags);
    EXPECT_EQ(0, doc.GetModelCount());
    EXPECT_EQ(path, doc.GetPathName());

    // This save goes through the document's file object and not through WriteFittingFile, so equal
    // bytes show that both ways of writing give the same layout.
    const std::string saved = Folder + "saved.orv";
    file.WriteModelFile(saved);
    EXPECT_EQ(bytes, Bytes(saved));

    // A mitre bend of the shell form opens with its three quarter models of
    // 16 shells a layer, the first one shown.
    elbow.ElbowShape = 1;
    const std::string mitre = Folder + "mitre.orv";
    ASSERT_TRUE(WriteFittingFile(mitre, elbow));
    Balloons.clear();
    file.ReadModelFile(mitre);
    EXPECT_TRUE(Balloons.empty());
    ASSERT_EQ(3, doc.GetModelCount());
    EXPECT_EQ(doc.GetFirstModel(), doc.GetActiveModel());
    EXPECT_GT(doc.GetFirstModel()->elements.GetCount(), 0);
    EXPECT_EQ(0, doc.GetFirstModel()->elements.GetCount() % 16);
}

TEST_F(TFittingFileTest, ATruncatedOrUnknownFileIsRefusedAndTheDocumentKept)
{
    TOrvElbow elbow;
    FillElbow(elbow);
    const std::string path = Folder + "elbow.orv";
    ASSERT_TRUE(WriteFittingFile(path, elbow));
    const std::string bytes = Bytes(path);
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CGridModel* kept = doc.GetFirstModel();
    // Cut inside the loads, inside the tail, and the last byte.
    for (const std::size_t cut : {std::size_t{40}, bytes.size() / 2, bytes.size() - 40, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::string shortPath = Folder + "short.orv";
        std::ofstream(shortPath, std::ios::binary) << bytes.substr(0, cut);
        EXPECT_THROW_TEXT(file.ReadModelFile(shortPath), "Ошибка при чтении файла!");
        EXPECT_EQ(nullptr, doc.Fitting);
        ASSERT_EQ(1, doc.GetModelCount());
        EXPECT_EQ(kept, doc.GetFirstModel());
    }
    // An unknown kind code is no list of models.
    WriteWords(Folder + "kind.orv", {202505, 1, 0, 9, 0, 0});
    EXPECT_THROW_TEXT(file.ReadModelFile(Folder + "kind.orv"), "Ошибка при чтении файла!");
    EXPECT_THROW_TEXT(file.ReadModelFile(Folder + "missing.orv"), "Ошибка при чтении файла!");
    EXPECT_EQ(kept, doc.GetFirstModel());
    // The port reports the refusal and answers false.
    std::string reported;
    file.Report = [&](const char* text) { reported = text; };
    // ReadFittingFile turns the refusal that ReadModelFile throws into a false result and one call
    // of Report. The text has three lines: what failed, the file and the reason.
    EXPECT_FALSE(file.ReadFittingFile(Folder + "kind.orv"));
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\nФайл: \"" + Folder + "kind.orv\"\nПричина: неизвестный вид модели (9)",
                   reported);
}

TEST_F(TFittingFileTest, AFailedWriteKeepsTheFileOnDisk)
{
    TOrvElbow elbow;
    const std::string path = Folder + "kept.orv";
    std::ofstream(path) << "old";
    // A folder in the way of the work file.
    std::filesystem::create_directory(path + "~");
    EXPECT_THROW_TEXT(WriteFittingFile(path, elbow), "Ошибка при записи в файл");
    EXPECT_EQ("old", Bytes(path));
}

// A pipe has two ways out, the buffer and the file stream, and they do not carry the same fields.
// The same pipe goes through both, and ParamsDiffer then tells whether what came back still counts
// as equal.
TEST(OrvPipeRecord, TheRingCountTravelsInTheBufferButNotTheFile)
{
    TOrvPipe pipe;
    pipe.CircumferentialDivisions = 24;
    pipe.WallLayers = 7;
    pipe.Material2.properties[CMaterialIso::NU] = 0.28f;
    // Unbuilt, it has the four variants of any fitting without full loading.
    EXPECT_EQ(4, pipe.GetVariantCount());
    // The materials, the history, the seismic values, the three empty lists
    // and the class's 1920 bytes; the buffer of that size takes the pipe.
    EXPECT_EQ(pipe.WallMaterial.GetPackedSize() + pipe.Material2.GetPackedSize() +
                  (4 + 12 * pipe.THistory.GetPointCount()) + (4 + 4 * pipe.GetSeismValueCount()) + 3 * 4 + 1920,
              pipe.GetPackedSize());
    CByteBuffer buffer(static_cast<std::uint32_t>(pipe.GetPackedSize()));
    pipe.PackToBuffer(buffer);
    // After packing, the cursor stands at the end of the data, so unpacking has to start from a
    // rewound buffer.
    buffer.Rewind();
    TOrvPipe unpacked;
    unpacked.UnpackFromBuffer(buffer);
    EXPECT_EQ(24, unpacked.CircumferentialDivisions);
    EXPECT_EQ(7, unpacked.WallLayers);
    EXPECT_FALSE(unpacked.ParamsDiffer(pipe));

    std::FILE* stream = std::tmpfile();
    pipe.WriteToStream(stream, 202505);
    // WriteToStream writes the fitting's record without the display block, yet ReadFromStream at
    // this version reads on into it. Without this zero count the read would meet the end of the
    // stream.
    WriteFileValue(stream, std::int32_t{0}); // the file's empty display block
    std::rewind(stream);
    TOrvPipe read;
    ASSERT_TRUE(read.ReadFromStream(stream, 202505));
    std::fclose(stream);
    // The ring count of 24 comes back as 16 because the stream does not hold it, while the wall
    // layers keep their 7.
    EXPECT_EQ(16, read.CircumferentialDivisions);
    EXPECT_EQ(7, read.WallLayers);
    // Only the second material differs now.
    read.CircumferentialDivisions = 24;
    EXPECT_FALSE(read.ParamsDiffer(pipe));
    read.Material2.properties[CMaterialIso::NU] = 0.3f;
    EXPECT_TRUE(read.ParamsDiffer(pipe));
}

TEST(OrvPipeRecord, OlderFilesTakeTheCurrentCaseFromTheFirstCase)
{
    TOrvPipe pipe;
    pipe.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    pipe.StaticLoads[0]->Pressure = 4.0f;
    pipe.ModelLoad.Pressure = 9.0f;
    // The three seismic loads have no values appended to the pipe itself, only SeismicValue is
    // set. On reading, these old versions yield one value per load, each from that field: three
    // values, the last of them 2.5.
    for (int i = 0; i < 3; ++i)
        pipe.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
    pipe.SeismicValue = 2.5f;
    for (const int version : {201807, 201808, 202010}) {
        SCOPED_TRACE(version);
        std::FILE* stream = std::tmpfile();
        pipe.WriteToStream(stream, version);
        if (version >= 202105)
            WriteFileValue(stream, std::int32_t{0});
        std::rewind(stream);
        TOrvPipe read;
        ASSERT_TRUE(read.ReadFromStream(stream, version));
        std::fclose(stream);
        // 201808 is the first version here whose own current case is read. For 201807 the pressure
        // comes from the first static case, 4, and from 201808 on it is the pipe's 9.
        EXPECT_FLOAT_EQ(version < 201808 ? 4.0f : 9.0f, read.ModelLoad.Pressure);
        ASSERT_EQ(3, read.GetSeismValueCount());
        EXPECT_FLOAT_EQ(2.5f, read.GetSeismValue(2));
    }
    EXPECT_FALSE(pipe.AcceptsModelForm(1));
    EXPECT_FALSE(pipe.AcceptsAnalysisKind(4));
    // Layered only as a solid of more than one layer.
    const struct {
        // The two counts add up: 1 + 1 = 2 is layered and 1 + 0 = 1 is not. Form 0 is never
        // layered, even with 5 + 3.
        int form, count, count2;
        bool layered;
    } layers[] = {{0, 5, 3, false}, {2, 1, 0, false}, {2, 1, 1, true}, {2, 2, 0, true}};
    for (const auto& c : layers) {
        pipe.ModelForm = c.form;
        pipe.WallLayers = c.count;
        pipe.ExtraLayers = c.count2;
        EXPECT_EQ(c.layered, pipe.IsLayered());
    }
}

TEST(OrvElbowModel, VariantsSetsAndTheirFactors)
{
    TOrvElbow elbow;
    EXPECT_EQ(FittingElbow, elbow.GetKind());
    EXPECT_EQ(3, elbow.GetVariantCount());
    const char* const suffixes[] = {"_ss", "_as", "_aa", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(suffixes[i], elbow.GetVariantSuffix(i));
    EXPECT_TEXT_EQ("<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", elbow.GetVariantCaption(1));
    EXPECT_STREQ("", elbow.GetVariantCaption(3));
    // Sets 0..3 blocks of "_ss", 4 of "_as", 5 of "_aa".
    const int mirror[7] = {0, 0, 0, 0, 1, 2, 0};
    // The source is the set's place within its variant, so it starts again at 0 for sets 4 and 5.
    // Set 6 lies past the six sets and comes back as itself, with mirror 0.
    const int source[7] = {0, 1, 2, 3, 0, 0, 6};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(mirror[k], elbow.GetPartMirror(k)) << k;
        EXPECT_EQ(source[k], elbow.GetPartSource(k)) << k;
    }
    STAC_LOAD1 load;
    load.Pressure = 3.0f;
    load.Temperature = 150.0f;
    for (int c = 0; c < 6; ++c)
        load.Components[c] = 10.0f + static_cast<float>(c);
    // The factors of the shell form are the pressure, the temperature and then components 2 to 5
    // of the load. Components 0 and 1, the values 10 and 11, belong to no set.
    const float shell[6] = {3.0f, 150.0f, 12.0f, 13.0f, 14.0f, 15.0f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(shell[k], elbow.GetSetFactor(k, &load)) << k;
    elbow.ModelForm = 2;
    // In the solid form set 1 has the factor 1 and not the temperature of 150. With FactorSource 1
    // the pressure's set also drops from 3 to 1, and without a load the factor is 1 as well.
    EXPECT_FLOAT_EQ(1.0f, elbow.GetSetFactor(1, &load));
    load.FactorSource = 1;
    EXPECT_FLOAT_EQ(1.0f, elbow.GetSetFactor(0, &load));
    EXPECT_FLOAT_EQ(1.0f, elbow.GetSetFactor(3, nullptr));

    // Already a solid: no switch. Kind 6 always switches.
    EXPECT_FALSE(elbow.SwitchToFullModel());
    // The form must go back to 0 first, since an elbow that already has form 2 reports no switch
    // whatever its kind.
    elbow.ModelForm = 0;
    elbow.CalcOptions.kind = 6;
    EXPECT_TRUE(elbow.SwitchToFullModel());
    EXPECT_EQ(2, elbow.ModelForm);

    // Full loading replaces the three variants by one without a suffix, and the caption no longer
    // depends on the index: index 2 gives the caption of the full load.
    elbow.FullLoading = 1;
    EXPECT_EQ(1, elbow.GetVariantCount());
    EXPECT_TEXT_EQ("<< ПОЛНОЕ НАГРУЖЕНИЕ >>", elbow.GetVariantCaption(2));
    EXPECT_STREQ("", elbow.GetVariantSuffix(0));
}

TEST(OrvElbowModel, ABufferOneByteShortThrows)
{
    TOrvElbow elbow;
    CByteBuffer measure(static_cast<std::uint32_t>(elbow.GetPackedSize()));
    elbow.PackToBuffer(measure);
    const std::uint32_t used = measure.GetCursor();
    // The cursor counts the buffer's header too, so it is taken off before one byte is removed.
    // The result is exactly one byte less than the packed elbow needs, which catches a length
    // check that is off by one.
    CByteBuffer tight(used - CByteBuffer::kHeaderSize - 1);
    EXPECT_THROW_TEXT(elbow.PackToBuffer(tight), "Не достаточная длина буфера");
    measure.Rewind();
    TOrvElbow copy;
    copy.UnpackFromBuffer(measure);
    EXPECT_FLOAT_EQ(20.0f, copy.FaceParam2);
}

TEST_F(TFittingFileTest, ResultFilesAreFoundAndDeletedInAnyCase)
{
    const std::string base = Folder + "bend";
    TOrvElbow elbow;
    // The elbow's three variants, "_sa" not among them.
    for (const char* variant : {"_ss", "_as"}) {
        Touch(std::string("bend") + variant + "_DISPL.001");
        Touch(std::string("bend") + variant + "_stress.001");
    }
    // Two of three variants are complete, and that is not enough. For "_aa" the displacements
    // alone do not help either: a variant counts only with its stresses too.
    EXPECT_FALSE(elbow.HasStaticResults(base));
    Touch("bend_aa_displ.001");
    EXPECT_FALSE(elbow.HasStaticResults(base));
    Touch("bend_aa_STRESS.001");
    EXPECT_TRUE(elbow.HasStaticResults(base));
    EXPECT_EQ(1, elbow.HasResults(base));
    // The full model needs both of its own files.
    elbow.FullLoading = 1;
    // With full loading the files of the three symmetry variants no longer count; only the names
    // without a variant do, and here the stresses are absent.
    Touch("bend_DISPL.001");
    EXPECT_FALSE(elbow.HasStaticResults(base));
    Touch("bend_therm_displ.001");
    // The answer is a sum of flags: 1 was the static result above, and the thermal displacements
    // alone give 32. The static flag stays out because its stress file does not exist.
    EXPECT_EQ(32, elbow.HasResults(base));

    Touch("bend.dat");
    Touch("bend_SS.TBL5");
    Touch("bend.report");
    // This call takes only the work files, found whatever the case of their names, and leaves
    // results and report. The later call for all results also removes the "_aa" files, although
    // the elbow now stands at full loading and has no such variant.
    elbow.DeleteWorkFiles(base);
    EXPECT_FALSE(Exists("bend.dat"));
    EXPECT_FALSE(Exists("bend_SS.TBL5"));
    EXPECT_TRUE(Exists("bend_DISPL.001"));
    EXPECT_TRUE(Exists("bend.report"));
    elbow.DeleteAllResultFiles(base);
    EXPECT_FALSE(Exists("bend_DISPL.001"));
    EXPECT_FALSE(Exists("bend_aa_STRESS.001"));
    EXPECT_FALSE(Exists("bend.report"));
    EXPECT_EQ(0, elbow.HasResults(base));

    // The export's deletion: a name differing only in case goes too.
    for (const char* name : {"tee_ss.dat", "tee_SBramdel.001", "tee.tbl5", "tee.report", "tee_displ.001",
                             "tee_therm_limitload.txt"})
        Touch(name);
    // This name begins with "tee" as well but belongs to another fitting. The deletion must match
    // the whole base name, so six files go and this one stays.
    Touch("teeth.dat");
    EXPECT_EQ(6, DeleteFittingResultFiles(Folder + "tee"));
    EXPECT_FALSE(Exists("tee_displ.001"));
    EXPECT_TRUE(Exists("teeth.dat"));
}

TEST(ConvertOldStaticLoads, NamesTheCasesByStage)
{
    TOrvElbow elbow;
    // Without static cases there is nothing to convert, and the result is 0.
    EXPECT_EQ(0, ConvertOldStaticLoads(elbow, 1, 0));
    for (const int stage : {11, 22, 57}) {
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.back()->StageCode = stage;
    }
    // Under norm 1 the tests give kind 9 and the full-temperature stage kind 4.
    EXPECT_EQ(2, ConvertOldStaticLoads(elbow, 1, 0));
    EXPECT_EQ(9, elbow.ResultItems[0].Kind);
    EXPECT_EQ(0, elbow.ResultItems[0].LoadIndex);
    EXPECT_EQ(4, elbow.ResultItems[1].Kind);
    EXPECT_EQ(1, elbow.ResultItems[1].LoadIndex);
    EXPECT_TEXT_EQ("Испытания", elbow.StaticLoads[0]->Name);
    EXPECT_TEXT_EQ("Этап 2 (полная т-ра)", elbow.StaticLoads[1]->Name);
    EXPECT_TEXT_EQ("Группа (57)", elbow.StaticLoads[2]->Name);
}

} // namespace

namespace {
TEST_F(TFittingFileTest, MaterialColoursReachTheDocumentsModels)
{
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CMaterial* material = doc.GetFirstModel()->GetMaterial(1);
    ASSERT_NE(nullptr, material);
    TOrvElbow elbow;
    elbow.Document = &doc;
    elbow.Material1.colour = 0x123456;
    elbow.Material2.SetPosition(2);
    // The first call changes the colour in the document's model and says so. The second finds the
    // colours equal and answers false, so the answer can serve as a sign that something changed.
    EXPECT_TRUE(elbow.SyncMaterialColors());
    EXPECT_EQ(0x123456, material->colour);
    EXPECT_FALSE(elbow.SyncMaterialColors());
    TOrvPipe pipe;
    pipe.Document = &doc;
    pipe.WallMaterial.colour = 0x654321;
    EXPECT_TRUE(pipe.SyncMaterialColors());
    EXPECT_EQ(0x654321, material->colour);
}
} // namespace

namespace {
// Refused files through the document's open: each says the file and why,
// and the open model, its fitting and its name stay as they were.
TEST_F(TFittingFileTest, ACorruptedFileIsRefusedByNameAndReasonAndTheOpenModelKept)
{
    TOrvElbow elbow;
    FillElbow(elbow);
    elbow.StaticLoads.clear();
    for (int n = 1; n <= 10; ++n) {
        auto load = std::make_unique<STAC_LOAD1>();
        load->StageCode = n;
        load->Pressure = 1.0f * static_cast<float>(n);
        load->SetName(("Нагрузка " + std::to_string(n)).c_str());
        elbow.StaticLoads.push_back(std::move(load));
    }
    const std::string path = Folder + "elbow.orv";
    ASSERT_TRUE(WriteFittingFile(path, elbow));
    const std::string bytes = Bytes(path);
    // The intact file opens with its ten cases; it is the open model below.
    ASSERT_TRUE(doc.Open(path));
    TOrvElement* open = doc.Fitting;
    ASSERT_NE(nullptr, open);
    ASSERT_EQ(10u, static_cast<TOrvElbow*>(open)->StaticLoads.size());
    ASSERT_TRUE(file.GetFailureReason().empty());

    // From the count of the cases on: 4 bytes of count, then per case 9
    // words, a name of 10 or 11 bytes and 6 floats.
    const std::size_t first = bytes.find("Нагрузка 1") - 4 - 9 * 4 - 4;
    // The fixed seed gives the same noise in each run. The two noisy rows draw from one generator
    // in turn, so changing their order or number changes the bytes they get.
    std::mt19937 random(171);
    const auto noise = [&](std::size_t at) {
        std::string bad = bytes;
        for (std::size_t k = 0; k < 100; ++k)
            bad[at + k] = static_cast<char>(random() & 0xFF);
        return bad;
    };
    std::string newer = bytes;
    const std::int32_t release = 202506;
    newer.replace(0, 4, reinterpret_cast<const char*>(&release), 4);
    const std::string cases = "в файле число или запись, которых он не может содержать";
    const struct {
        const char* name;
        std::string content;
        const char* text;
        std::string reason;
    } rows[] = {
        {"noise over the cases' count", noise(first), "Ошибка при чтении файла!", cases},
        {"noise in the third case", noise(bytes.find("Нагрузка 3") - 8), "Ошибка при чтении файла!", cases},
        {"a count of cases past the file", [&] {
             std::string bad = bytes;
             // This is the highest byte of the count. With 0x7F there the count of 10, 0x0A,
             // becomes 0x7F00000A, more than two thousand million cases, which the reader must
             // refuse before it makes room for them.
             bad[first + 3] = 0x7F;
             return bad;
         }(), "Ошибка при чтении файла!", cases},
        {"cut inside the cases", bytes.substr(0, first + 200), "Ошибка при чтении файла!",
         "файл кончается раньше своих записей"},
        {"a newer release", newer, "Файл создан более новой версией программы!", "версия файла 202506, программы 202505"},
        {"missing", std::string(), "Ошибка при чтении файла!", "Нет такого файла или папки"},
    };
    std::vector<std::string> reported;
    file.Report = [&](const char* text) { reported.emplace_back(text); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bad = Folder + "bad.orv";
        // The file of the row before is removed first. The row with empty content writes nothing,
        // so its file is really missing; an existing file of zero length cannot be given as a row
        // here.
        std::filesystem::remove(bad);
        if (!row.content.empty())
            std::ofstream(bad, std::ios::binary) << row.content;
        reported.clear();
        EXPECT_FALSE(doc.Open(bad));
        // Exactly one report is expected, so the same failure must not be told again on its way up
        // through the document.
        ASSERT_EQ(1u, reported.size());
        EXPECT_TEXT_EQ(std::string(row.text) + "\nФайл: \"" + bad + "\"\nПричина: " + row.reason, reported[0]);
        EXPECT_EQ(open, doc.Fitting);
        EXPECT_EQ(10u, static_cast<TOrvElbow*>(doc.Fitting)->StaticLoads.size());
        EXPECT_EQ(path, doc.GetPathName());
    }
}
} // namespace

namespace {
// The class's own block as written at the head of its fitting record.
template <class T>
std::string BlockBytes(const T& fitting, int version)
{
    std::FILE* file = std::tmpfile();
    fitting.WriteToStream(file, version);
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    // A stream used for writing must be repositioned before it is read. The size was taken before
    // this, while the position still stood at the end of the record.
    std::rewind(file);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // A short read gives a shorter string instead of trailing zeros, and ExpectFields then stops
    // at its length check.
    bytes.resize(read);
    return bytes;
}

// Measures the two materials by writing them, so that the offsets of the fields behind them follow
// from the material's own format and need no number of their own.
std::size_t MaterialBytes(const CMaterialIso& a, const CMaterialIso& b, int version)
{
    std::FILE* file = std::tmpfile();
    a.WriteBinary(file, version);
    b.WriteBinary(file, version);
    const auto size = static_cast<std::size_t>(std::ftell(file));
    std::fclose(file);
    return size;
}

// One field at its offset: 'f' float32, 'i' int32, 'b' one byte.
struct TFieldAt {
    std::size_t Offset;
    char Type;
    // A double holds any int32 exactly, and a float value is cast back before it is compared, so
    // one column serves all three types.
    double Value;
};

void ExpectFields(const std::string& bytes, const std::vector<TFieldAt>& fields, const char* what)
{
    for (const TFieldAt& f : fields) {
        // Four bytes are required even for a one-byte field. A failure leaves only this function,
        // so the caller goes on to its next block.
        ASSERT_LE(f.Offset + 4, bytes.size()) << what << " " << f.Offset;
        if (f.Type == 'b') {
            EXPECT_EQ(static_cast<int>(f.Value), static_cast<unsigned char>(bytes[f.Offset])) << what << " " << f.Offset;
        } else if (f.Type == 'i') {
            std::int32_t v = 0;
            // The fields are packed without gaps, so an offset can be odd, such as 29 in the
            // expansion joint. Copying the bytes avoids reading a number from an unaligned
            // address.
            std::memcpy(&v, bytes.data() + f.Offset, 4);
            EXPECT_EQ(static_cast<std::int32_t>(f.Value), v) << what << " " << f.Offset;
        } else {
            float v = 0.0f;
            std::memcpy(&v, bytes.data() + f.Offset, 4);
            EXPECT_FLOAT_EQ(static_cast<float>(f.Value), v) << what << " " << f.Offset;
        }
    }
}
} // namespace

TEST(FittingClassBlocks, EveryFieldLiesAtItsPlaceInTheOrder)
{
    const int version = 202505;
    TOrvElbow elbow;
    elbow.OuterDiameter = 0.426f;
    elbow.WallThickness = 0.010f;
    elbow.WallThickness2 = 0.012f;
    elbow.BendRadius = 0.6f;
    elbow.BendAngle = 90.0f;
    elbow.Ovality = 4.0f;
    elbow.ElbowParam8 = 8.5f;
    elbow.ElbowVector = {{1.0f, 2.0f, 3.0f}};
    elbow.ElbowShape = 2;
    elbow.ShapeCount = 7;
    elbow.ShapeParamA = 0.25f;
    elbow.ShapeParamB = 0.75f;
    elbow.MeshSizeFactor = 0.3f;
    elbow.MeshGrowthRatio = 1.4f;
    elbow.MeshRingCount = 18;
    elbow.StiffenedEnds = 5;
    elbow.StiffeningFactor = 12.5f;
    elbow.EndMode = 3;
    elbow.ShellSection = 1;
    elbow.LayerCount = 4;
    elbow.ZoneCount = 6;
    elbow.ZoneOn = 1;
    elbow.ZoneSize = 0.007f;
    elbow.FaceParam1 = 760.0f;
    elbow.FaceParam2 = 21.0f;
    // Twenty fields of four bytes precede the materials, which makes 80. Behind them ShellSection
    // and ZoneOn take one byte each, which is why the offsets go from m to m + 1 and from m + 9 to
    // m + 10.
    const std::size_t m = 80 + MaterialBytes(elbow.Material1, elbow.Material2, version);
    ExpectFields(BlockBytes(elbow, version),
                 {{0, 'f', 0.426}, {4, 'f', 0.010}, {8, 'f', 0.012}, {12, 'f', 0.6}, {16, 'f', 90.0},
                  {20, 'f', 4.0}, {24, 'f', 8.5}, {28, 'f', 1.0}, {36, 'f', 3.0}, {40, 'i', 2},
                  {44, 'i', 7}, {48, 'f', 0.25}, {52, 'f', 0.75}, {56, 'f', 0.3}, {60, 'f', 1.4},
                  {64, 'i', 18}, {68, 'i', 5}, {72, 'f', 12.5}, {76, 'i', 3}, {m, 'b', 1},
                  {m + 1, 'i', 4}, {m + 5, 'i', 6}, {m + 9, 'b', 1}, {m + 10, 'f', 0.007},
                  {m + 14, 'f', 760.0}, {m + 18, 'f', 21.0}},
                 "elbow");

    TOrvCompense joint;
    joint.WaveInnerDiameter = 0.28f;
    joint.WaveOuterDiameter = 0.43f;
    joint.WaveThickness = 0.008f;
    joint.PipeDiameter = 0.29f;
    joint.PipeThickness = 0.009f;
    joint.WaveRadius = 0.04f;
    joint.WaveCount = 5;
    joint.AutoMesh = 0;
    joint.MeshSizeFactor = 0.15f;
    joint.MeshGrowthRatio = 1.3f;
    joint.MeshRingCount = 12;
    joint.StiffenedEnds = 2;
    joint.ModelForm = 1;
    joint.ShellSection = 1;
    joint.StiffeningFactor = 11.0f;
    joint.EndMode = 4;
    // Seven fields of four bytes, the single byte of AutoMesh at 28 and five more fields of four
    // bytes give 28 + 1 + 20 = 49. Unlike in the elbow, StiffeningFactor and EndMode come after
    // the materials here.
    const std::size_t n = 49 + MaterialBytes(joint.Material1, joint.Material2, version);
    ExpectFields(BlockBytes(joint, version),
                 {{0, 'f', 0.28}, {4, 'f', 0.43}, {8, 'f', 0.008}, {12, 'f', 0.29}, {16, 'f', 0.009},
                  {20, 'f', 0.04}, {24, 'i', 5}, {28, 'b', 0}, {29, 'f', 0.15}, {33, 'f', 1.3},
                  {37, 'i', 12}, {41, 'i', 2}, {45, 'i', 1}, {n, 'b', 1}, {n + 1, 'f', 11.0}, {n + 5, 'i', 4}},
                 "expansion joint");
}
