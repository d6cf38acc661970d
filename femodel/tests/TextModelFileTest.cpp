/*
 * Checks the text model format in both directions: what WriteTextModel puts into a file, what
 * ReadTextFile makes of one, and how the document's import functions replace its models with the
 * result. Build supplies the model to be written and Read feeds hand-written records to the
 * reader. The reader answers in three ways, which the tests keep apart: a faulty record is listed
 * and skipped, a number out of range or a cancel throws, and a file that cannot be opened gives
 * false. After a throw the model or document must be as it was before. The listing file is the
 * second result of a reading and is checked nearly as often as the model.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "ElementAttachList.h"
#include "GridDoc.h"
#include "GridDocFakes.h"
#include "GridDocPorts.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "ReadCancel.h"
#include "IPFE.h"
#include "TextError.h"

namespace {
namespace fs = std::filesystem;

// A type code the reader can make elements for, in contrast to the 9990 of the faulty records.
constexpr int kHexaCode = 8440;

// A missing file gives an empty string, so a search in a listing that was not made simply finds
// nothing.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa". Callers put a line break before a record name to count it at the start of a line only.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Holds a document and the two paths that the tests share. A test that writes a model and reads it
// back uses the same path for both, so the text of the first file has to be taken before the
// second is written.
class TextModelFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to be an array, since mkdtemp writes the name it chose into it.
        char pattern[] = "/tmp/kestrune-textmodel-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        doc.PathStem = (folder / "m").string();
        path = (folder / "m.vlt").string();
        listing = (folder / "m.lst").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Nodes 1, 2, 5 (5 with a second position), a hexahedron type, one
    // material, and `elements` hexahedra, the first without a section.
    void Build(CGridModel& model, int elements, bool withSection)
    {
        auto* material = new CMaterialIso;
        model.AddMaterial(material);
        material->SetProperty("EX", 2.1e5f, 0.0f, 0.0f);
        if (withSection)
            model.AddSection(new CGridSection(CGridSection::kShell));
        auto* type = new CElementType(kHexaCode);
        model.AddElementType(type);
        // Together with KEYOPT these values appear in the file as ET, 1, 8440, 2, 2, 3.
        type->SetOptions(2, 2, 0);
        type->KEYOPT = 3;
        // Node k lives in slot k - 1, so slots 3 and 4 stay null. The file therefore starts its
        // block with NBLOCK,5,3: highest number 5, three nodes.
        model.nodes.SetCount(5);
        const int numbers[3] = {1, 2, 5};
        for (int k : numbers) {
            auto* node = new CGridNode(&model);
            node->SetPosition(k);
            node->SetCoords(1.5f * static_cast<float>(k), -0.25f, 0.0f);
            model.nodes.SetAt(k - 1, node);
        }
        // A second position adds three more columns to this node's line, and to no other.
        model.GetNode(5)->SetAltCoords(7.0f, 8.0f, 9.0f);
        // SetValue counts degrees of freedom from one, while the values array starts at zero: 1 is
        // UX and values[0], 3 is UZ and values[2].
        model.GetNode(1)->GetOrAddConstraints()->SetValue(1, 0.0f);
        model.GetNode(2)->GetOrAddForces(); // all zeros: no F line
        model.GetNode(2)->GetOrAddStiffnesses()->SetValue(3, 1000.0f);
        model.GetNode(2)->GetOrAddMasses()->SetValue(2, 35.5f);
        model.GetNode(5)->GetOrAddForces()->SetValue(2, -12.5f);
        for (int i = 0; i < elements; ++i) {
            auto* element = new CIPFE_8_6;
            element->typeNumber = 1;
            element->materialNumber = 1;
            // Element 1 keeps section 0 even when the model has a section, so the tests also cover
            // an element that names none.
            element->sectionNumber = withSection && i > 0 ? 1 : 0;
            // The three existing nodes are repeated to fill eight corners. The shape is
            // meaningless, but the tests compare only the numbers.
            element->nodeNumbers = {1, 2, 5, 1, 2, 5, 1, 2};
            // Element 2 is the hidden one, which the writer shows as 0 in the Key column.
            element->SetVisible(i != 1);
            model.AddElement(element);
        }
    }

    // Replaces the file at path with the given text and reads it into the model. Errors in records
    // still give true; what went wrong stands in the listing.
    bool Read(CGridModel& model, const std::string& text)
    {
        // The stream is a temporary and is closed at the end of this statement, so the whole text
        // is on disk before the reader opens the file. Binary mode passes the \r\n of some texts
        // through unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return model.ReadTextFile(path, listing);
    }

    fs::path folder;
    std::string path;
    std::string listing;
    TGridDoc doc;
};

// 85 elements are enough for the column comments to appear three times, as they come again after
// every 40 elements.
TEST_F(TextModelFileTest, TheWriterGivesTheRecordsInTheirOrderAndForms)
{
    CGridModel model(&doc);
    Build(model, 85, false);
    ASSERT_TRUE(model.WriteTextModel(path));
    const std::string text = ReadAll(path);
    // A position of 0 ties the records to the very start of the file and so fixes their order as
    // well.
    EXPECT_EQ(0u, text.find("PROBLEM, ELASTIC\nNUMOFF, MAT, 1\nNUMOFF, SECT, 0\nNUMOFF, ET, 1\nNUMOFF, NODE, 5\n"
                            "NUMOFF, ELEM, 85\nNUMOFF, LOAD, 0\nNUMOFF, CEQN, 0\nNUMOFF, MATRIX, 0\n"
                            "NUMOFF, POLYGARMONIC, 0\n"));
    EXPECT_EQ(std::string::npos, text.find("*СЕЧЕНИЯ"));
    EXPECT_NE(std::string::npos, text.find("ET,    1, 8440,    2,    2,    3\n"));
    // Coordinates have nine digits. Node 1 has x = 1.5 * 1 and node 5 has 1.5 * 5 = 7.5.
    EXPECT_NE(std::string::npos, text.find("NBLOCK,5,3\n    1  .150000000E+01 -.250000000E+00  .000000000E+00\n"));
    EXPECT_NE(std::string::npos, text.find("    5  .750000000E+01 -.250000000E+00  .000000000E+00"
                                           "  .700000000E+01  .800000000E+01  .900000000E+01\n"));
    EXPECT_NE(std::string::npos, text.find("EBLOCK,85,85\n*   №"));
    EXPECT_NE(std::string::npos, text.find("\n    1     1      0      1      1     1     2     5"));
    EXPECT_NE(std::string::npos, text.find("\n    2     1      0      1      0     1     2     5"));
    // The column comments stand before elements 1, 41 and 81.
    EXPECT_EQ(3, CountOf(text, "*   №    Мат    Сеч    Тип    Key\t Номера узлов\n"));
    EXPECT_NE(std::string::npos, text.find("*---|-----|------|------|------|-----|-----|--- ...\n   41 "));
    EXPECT_NE(std::string::npos, text.find("*---|-----|------|------|------|-----|-----|--- ...\n   81 "));
    // Free DOFs and zero values carry nothing.
    EXPECT_EQ(1, CountOf(text, "\nD,"));
    EXPECT_NE(std::string::npos, text.find("\nD,1,UX,0\n"));
    EXPECT_NE(std::string::npos, text.find("\nSTIFF,2,UZ,1000\n"));
    EXPECT_EQ(1, CountOf(text, "\nF,"));
    EXPECT_NE(std::string::npos, text.find("\nF,5,UY,-12.5\n"));

    // The same model is written again to show that the kind alone changes the PROBLEM word and
    // adds the LIMITLOAD line. The section added next brings in the caption that was absent from
    // the first file.
    doc.CalcOptions.kind = AnalysisLimitLoad;
    model.AddSection(new CGridSection(CGridSection::kShell));
    ASSERT_TRUE(model.WriteTextModel(path));
    const std::string limit = ReadAll(path);
    EXPECT_EQ(0u, limit.find("PROBLEM, PLASTIC\nLIMITLOAD, 1\nNUMOFF, MAT, 1\nNUMOFF, SECT, 0\n"));
    EXPECT_NE(std::string::npos, limit.find("\n*СЕЧЕНИЯ\n"));
}

// The records that depend on the analysis kind, beside the PROBLEM line.
TEST_F(TextModelFileTest, TheRunRecordsFollowTheAnalysisKind)
{
    CGridModel model(&doc);
    Build(model, 1, false);
    auto* variant = new CGridLoadVariant;
    variant->weightKind = 2;
    variant->acceleration = CVector3D(0.0f, 0.0f, -9.81f);
    // The empty variant comes first, so the ACEL record has to carry the variant's own number, 2,
    // and not a count of the records written.
    model.loadVariants.Append(new CGridLoadVariant);
    model.loadVariants.Append(variant);
    auto* face = new CWinklerFace(2);
    face->values[0] = 1.5f;
    face->values[1] = -0.25f;
    // The flag appears as the last column of the W record, after the three coefficients, the third
    // of which is left at 0.
    face->flag = 1;
    model.GetElement(1)->winklerList = new CElementAttachList(model.GetElement(1));
    model.GetElement(1)->winklerList->records.Append(face);
    // Param[0] is written as BETA. The GAMMA of 0.5 is not set here and comes from the options'
    // defaults.
    doc.DynOptions.Param[0] = 0.3f;
    doc.DynOptions.Time = 2.0f;
    doc.DynOptions.dt = 0.005f;
    for (int kind = 0; kind <= 9; ++kind) {
        doc.CalcOptions.kind = kind;
        ASSERT_TRUE(model.WriteTextModel(path));
        const std::string text = ReadAll(path);
        EXPECT_EQ(kind == 7, text.find("\nLIMITLOAD, 1\n") != std::string::npos) << kind;
        // Newmark's parameters and the time of the dynamics options, for the dynamics run only.
        EXPECT_EQ(kind == 8, text.find("\nCALCOPT, MDAMETHOD, NEWMARK\nCALCOPT, BETA, 0.3\nCALCOPT, GAMMA, 0.5\n"
                                       "CALCOPT, TIME, 2\nCALCOPT, DT, 0.005\n") != std::string::npos)
            << kind;
        // The weight of variant 2 (variant 1 has none), except in a heat problem.
        EXPECT_EQ(kind != 2, text.find("\n*ВЕСОВАЯ НАГРУЗКА\nACEL,    2,0,0,-9.81\n") != std::string::npos) << kind;
        EXPECT_EQ(0, CountOf(text, "ACEL,    1"));
        EXPECT_NE(std::string::npos,
                  text.find("\n*ОСНОВАНИЕ ВИНКЛЕРА\n*       №    стор      Cf1             Cf2             Cf3            "
                            "ЛСК\n*-------|-----|---------|---------------|---------------|--------------|\n"
                            "W,      1,    2,  .150000000E+01, -.250000000E+00,  .000000000E+00,    1\n"))
            << kind;
    }
}

// Writes, reads into a second model, compares the parts, then writes that model and compares the
// two texts. The last step catches what the single checks do not name.
TEST_F(TextModelFileTest, AWrittenModelReadsBackAsItWas)
{
    CGridModel model(&doc);
    Build(model, 3, true);
    ASSERT_TRUE(model.WriteTextModel(path));
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(path, listing));
    EXPECT_NE(std::string::npos, ReadAll(listing).find("Ошибки 0, Предупреждения 0"));

    ASSERT_EQ(1, read.materials.GetCount());
    ASSERT_NE(nullptr, dynamic_cast<CMaterialIso*>(read.GetMaterial(1)));
    EXPECT_EQ(1, read.GetMaterial(1)->GetPosition());
    ASSERT_EQ(1, read.sections.GetCount());
    ASSERT_NE(nullptr, read.GetSection(1));
    ASSERT_NE(nullptr, read.GetElementType(1));
    EXPECT_EQ(kHexaCode, read.GetElementType(1)->code);
    EXPECT_EQ(2, read.GetElementType(1)->IN1);
    EXPECT_EQ(3, read.GetElementType(1)->KEYOPT);
    // Compared with the source model and not with a fixed number, so the check still holds if the
    // rule behind the count changes.
    EXPECT_EQ(model.GetElementType(1)->pointCount, read.GetElementType(1)->pointCount);

    // The count is that of the slots, 5 and not 3: the numbering gaps must come back as null
    // entries.
    ASSERT_EQ(5, read.nodes.GetCount());
    EXPECT_EQ(nullptr, read.GetNode(3));
    EXPECT_EQ(nullptr, read.GetNode(4));
    for (int k : {1, 2, 5}) {
        ASSERT_NE(nullptr, read.GetNode(k)) << k;
        EXPECT_FLOAT_EQ(model.GetNode(k)->coords.x, read.GetNode(k)->coords.x);
        EXPECT_FLOAT_EQ(-0.25f, read.GetNode(k)->coords.y);
        // A node points back to the model that owns it, and after reading this has to be the model
        // the caller passed in.
        EXPECT_EQ(&read, read.GetNode(k)->model);
    }
    EXPECT_TRUE(read.GetNode(5)->hasSecondPosition);
    EXPECT_FLOAT_EQ(8.0f, read.GetNode(5)->secondPosition.y);
    ASSERT_NE(nullptr, read.GetNode(1)->constraints);
    EXPECT_EQ(0.0f, read.GetNode(1)->constraints->values[0]);
    // FLT_MAX marks a degree of freedom without a condition. It has to differ from 0, which is a
    // real constraint value.
    EXPECT_EQ(FLT_MAX, read.GetNode(1)->constraints->values[1]);
    ASSERT_NE(nullptr, read.GetNode(2)->stiffnesses);
    EXPECT_FLOAT_EQ(1000.0f, read.GetNode(2)->stiffnesses->values[2]);
    ASSERT_NE(nullptr, read.GetNode(2)->masses);
    EXPECT_FLOAT_EQ(35.5f, read.GetNode(2)->masses->values[1]);
    ASSERT_NE(nullptr, read.GetNode(5)->forces);
    EXPECT_FLOAT_EQ(-12.5f, read.GetNode(5)->forces->values[1]);
    // The file has no record for this list; the reader fills it from the D record of node 1.
    EXPECT_EQ(1, read.constrainedNodes.GetCount());

    // The element without a section survives its own file.
    ASSERT_EQ(3, read.elements.GetCount());
    for (int e = 1; e <= 3; ++e) {
        const CBaseFE* element = read.GetElement(e);
        ASSERT_NE(nullptr, element) << e;
        EXPECT_EQ(e == 1 ? 0 : 1, element->sectionNumber);
        EXPECT_EQ(1, element->materialNumber);
        EXPECT_EQ(model.GetElement(e)->nodeNumbers, element->nodeNumbers);
    }

    // Written again, the model gives the same file, but for element 2's
    // selection: read elements are all selected.
    std::string first = ReadAll(path);
    const std::string unselected = "\n    2     1      1      1      0 ";
    // The row must be found before it is replaced, as replace throws when it is given a position
    // of npos.
    ASSERT_NE(std::string::npos, first.find(unselected));
    first.replace(first.find(unselected), unselected.size(), "\n    2     1      1      1      1 ");
    ASSERT_TRUE(read.WriteTextModel(path));
    EXPECT_EQ(first, ReadAll(path));
}

// A model read back from its own file gives a solid its material's number
// as the section, naming none: the solver's file must keep the element.
TEST_F(TextModelFileTest, AnElementWhoseSectionNumberNamesNoneIsWrittenWithout)
{
    CGridModel model(&doc);
    Build(model, 2, false);
    // The model has no sections at all, so 1 refers to nothing. The writer has to turn it into 0:
    // written as it stands, it would bring the reader's warning about a missing section.
    model.GetElement(2)->sectionNumber = 1;
    ASSERT_TRUE(model.WriteTextModel(path));
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(path, listing));
    EXPECT_NE(std::string::npos, ReadAll(listing).find("Ошибки 0, Предупреждения 0")) << ReadAll(listing);
    ASSERT_NE(nullptr, read.GetElement(2));
    EXPECT_EQ(0, read.GetElement(2)->sectionNumber);
}

// Paths are the program's texts: a folder of a Russian name is found on disk.
TEST_F(TextModelFileTest, AFileInAFolderOfARussianNameIsRead)
{
    // The names stay in the program's encoding when they go to the writer and the reader, which
    // convert them themselves. The test converts only what it passes to the file system on its
    // own.
    const std::string named = folder.string() + "/модели";
    fs::create_directories(Cp1251ToUtf8(named));
    const std::string model = named + "/балка.vlt";
    const std::string list = named + "/балка.lst";
    {
        CGridModel source(&doc);
        Build(source, 2, true);
        ASSERT_TRUE(source.WriteTextModel(model));
    }
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(model, list));
    EXPECT_EQ(2, read.elements.GetCount());
    EXPECT_NE(std::string::npos, ReadAll(Cp1251ToUtf8(list)).find("Ошибки 0, Предупреждения 0"));
}

// Each case is one small file with a fault, and the reading returns true for all of them. Faults
// that stop the reading are covered separately by the range test.
TEST_F(TextModelFileTest, FaultyRecordsAreListedAndTheReadingGoesOn)
{
    struct Case {
        const char* text;
        const char* listed;
        int errors, warnings;
    };
    // The texts show what the listing names: the word that was not understood, in capitals even if
    // the file had it in lower case, or the number and the limit it broke, such as node 3 in a
    // block that allows 2. Node or element counts of two thousand million must end as a listed
    // error, so that case compares just the beginning of the message.
    const Case cases[] = {
        {"", "Ошибки 0, Предупреждения 0", 0, 0},
        {"sectype,1,pipe\n", "[Ошибка] Не найден идентификатор типа сечения PIPE\n", 1, 0},
        {"SECTYPE, 2 , BEAM, OVAL\n", "[Ошибка] Не найден идентификатор сечения OVAL\n", 1, 0},
        {"NBLOCK,2,1\n3 0 0 0\n", "[Ошибка] Номер узла 3 превышает максимально возможный 2\n", 1, 0},
        {"NBLOCK,2,2\n1 0 0 0\n", "[Ошибка] Файл кончился: прочитано строк блока 1 из 2\n", 1, 0},
        {"NBLOCK,2,1\n1 0 0 0\nD,1,UW,0\n", "[Ошибка] Не найден идентификатор UW для D,1\n", 1, 0},
        {"EBLOCK,2,1\n3 0 0 1 1\n", "[Ошибка] КЭ №3 номер больше максимального 2\n", 1, 0},
        {"EBLOCK,2,1\n0 0 0 1 1\n", "[Ошибка] КЭ №0 номер <= 0\n", 1, 0},
        {"EBLOCK,2,1\n1 0 0 1 1\n", "[Ошибка] КЭ №1 тип элемента 1 не найден\n", 1, 0},
        {"ET,1,8440\nEBLOCK,2,1\n1 0 4 1 1\n", "[Предупреждение] КЭ №1 сечение 4 не найдено\n", 0, 1},
        {"ET,1,8440\nEBLOCK,2,1\n1 7 0 1 1\n", "[Предупреждение] КЭ №1 материал 7 не найден\n", 0, 1},
        {"ET,1,9990\nEBLOCK,2,1\n1 0 0 1 1\n", "[Ошибка] Неизвестный код элемента 9990\n", 1, 0},
        {"NBLOCK,2000000000,2000000000\n1 0 0 0\n", "[Ошибка] NBLOCK,2000000000,2000000000:", 1, 0},
    };
    for (const Case& c : cases) {
        // Removes the listing of the previous case, whose text might otherwise satisfy the next
        // one.
        fs::remove(listing);
        CGridModel model(&doc);
        EXPECT_TRUE(Read(model, c.text)) << c.text;
        const std::string listed = ReadAll(listing);
        EXPECT_NE(std::string::npos, listed.find(c.listed)) << c.text;
        EXPECT_NE(std::string::npos, listed.find("Ошибки " + std::to_string(c.errors) + ", Предупреждения " +
                                                 std::to_string(c.warnings)))
            << c.text;
    }
}

TEST_F(TextModelFileTest, LowerCaseRecordsAndCommentsInBlocksAreRead)
{
    CGridModel model(&doc);
    // The block announces three data lines and holds a comment between them, which must not be
    // counted. Its first number is 0, and nodes up to 3 are still accepted, whereas a 2 there
    // would refuse node 3. Blanks around commas and numbers such as 4E2 are read too.
    ASSERT_TRUE(Read(model, "* a comment\r\nnblock,0,3\r\n1 0 0 0\r\n* inside\r\n2 1 0 0\r\n3 1 1 0\r\n"
                            "d,2,uy,0.5\r\nf , 3 , rotz , 4E2\r\nstiff,3,ux,abc\r\nPROBLEM, THERMAL\r\nACEL,1,0,0,-9.8\r\n"));
    ASSERT_EQ(3, model.nodes.GetCount());
    ASSERT_NE(nullptr, model.GetNode(3));
    EXPECT_FLOAT_EQ(1.0f, model.GetNode(3)->coords.y);
    ASSERT_NE(nullptr, model.GetNode(2)->constraints);
    EXPECT_FLOAT_EQ(0.5f, model.GetNode(2)->constraints->values[1]);
    ASSERT_NE(nullptr, model.GetNode(3)->forces);
    EXPECT_FLOAT_EQ(400.0f, model.GetNode(3)->forces->values[5]);
    // A field that is no number reads as 0.
    ASSERT_NE(nullptr, model.GetNode(3)->stiffnesses);
    EXPECT_EQ(0.0f, model.GetNode(3)->stiffnesses->values[0]);
}

// These numbers lie outside the tables they index, such as a node 3 in a model of two or a
// material -2. The reader gives up with an exception instead of listing the fault and going on.
TEST_F(TextModelFileTest, ARangeViolationNamesFileAndLineAndKeepsTheModel)
{
    const char* const texts[] = {
        "NBLOCK,2,1\n1 0 0 0\nD,3,UX,0\n",
        "NBLOCK,2,1\n-1 0 0 0\n",
        "SECDATA,1,2\n",
        "ET,0,8440\n",
        "MAT,-2,TYPE,ISO\n",
    };
    for (const char* text : texts) {
        CGridModel model(&doc);
        // The model is filled first, so that a reading that fails half way can be seen to have
        // left all of it in place.
        Build(model, 1, false);
        try {
            Read(model, text);
            ADD_FAILURE() << text;
        } catch (const CTextError& error) {
            // The caller gets the plain text; the file and line are listed.
            EXPECT_EQ("Нарушение дипазона", error.Text()) << text;
        }
        // The exception carries just the plain text, so the listing is the one place where the
        // user learns the file and the line.
        EXPECT_NE(std::string::npos, ReadAll(listing).find(path + ", строка ")) << text;
        fs::remove(listing);
        EXPECT_EQ(5, model.nodes.GetCount()) << text;
        EXPECT_EQ(1, model.elements.GetCount()) << text;
        EXPECT_NE(nullptr, model.GetMaterial(1)) << text;
    }
    CGridModel model(&doc);
    // Files that cannot be opened give false and no exception. In the second call the model file
    // exists, left by the loop above, and it is the listing that cannot be created.
    EXPECT_FALSE(model.ReadTextFile((folder / "none.vlt").string(), listing));
    EXPECT_FALSE(model.ReadTextFile(path, (folder / "none" / "m.lst").string()));
}

} // namespace

namespace {
TEST_F(TextModelFileTest, AnImportedFileReplacesTheModelsOfTheDocument)
{
    RecordingMessages messages(listing);
    // Without a message port there is no path for the listing, and the import refuses before it
    // touches the document.
    EXPECT_FALSE(doc.ImportFile(path)); // no listing port
    doc.Messages = &messages;
    CGridModel* kept = doc.AddModel();
    EXPECT_FALSE(doc.ImportFile((folder / "none.VLT").string()));
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetFirstModel());

    {
        CGridModel source(&doc);
        Build(source, 2, true);
        ASSERT_TRUE(source.WriteTextModel(path));
    }
    messages.calls.clear();
    ASSERT_TRUE(doc.ImportFile(path));
    // The order matters: the panel is cleared first, then made visible, then given the listing of
    // this reading.
    EXPECT_EQ((std::vector<std::string>{"reset", "visible", "show:" + listing}), messages.calls);
    ASSERT_EQ(1, doc.GetModelCount());
    CGridModel* model = doc.GetActiveModel();
    ASSERT_NE(nullptr, model);
    // The pointer kept is used for comparison alone from here on, since the import has replaced
    // the model it belonged to.
    EXPECT_NE(kept, model);
    EXPECT_EQ(2, model->elements.GetCount());
    // Element nodes are asked for by an index from zero, so 2 is the third corner, which Build
    // numbers 5. Equal pointers show that the numbers were linked to the nodes of the new model.
    EXPECT_EQ(model->GetNode(5), model->GetElement(1)->GetNode(2));
    EXPECT_TRUE(doc.IsModified());

    // A reading that stops leaves the document as it was.
    std::ofstream(path, std::ios::binary) << "NBLOCK,1,1\n1 0 0 0\nD,9,UX,0\n";
    // D,9 is outside the table of one node, so the reading throws. The earlier model stays active
    // because the new one takes its place only after a complete reading.
    EXPECT_THROW(doc.ImportTextModel(path), CTextError);
    EXPECT_EQ(model, doc.GetActiveModel());
    EXPECT_EQ(1, doc.GetModelCount());

    // An element naming a node the file does not hold refuses the file.
    std::ofstream(path, std::ios::binary) << "ET,1,8440\nNBLOCK,1,1\n1 0 0 0\nEBLOCK,1,1\n1 0 0 1 1 1 99\n";
    try {
        doc.ImportTextModel(path);
        ADD_FAILURE();
    } catch (const CTextError& error) {
        // The text starts with the path, so that the message tells which file was refused.
        EXPECT_EQ(0u, error.Text().find(path + ": "));
    }
    EXPECT_EQ(model, doc.GetActiveModel());
    EXPECT_EQ(1, doc.GetModelCount());

    // A listing that cannot be made is said in the panel.
    messages.listing = (folder / "none" / "m.lst").string();
    messages.calls.clear();
    EXPECT_FALSE(doc.ImportTextModel(path));
    EXPECT_EQ("line:Ошибка доступа к файлу \"" + messages.listing + "\"", messages.calls.back());
}

// Files that fail are left out and the others are imported. The document changes if at least one
// file could be read.
TEST_F(TextModelFileTest, SeveralFilesBecomeOneSuperelementEach)
{
    RecordingMessages messages(listing);
    EXPECT_FALSE(doc.ImportTextModels({path}));
    doc.Messages = &messages;
    const std::string second = (folder / "b.vlt").string();
    const std::string broken = (folder / "c.vlt").string();
    {
        CGridModel source(&doc);
        Build(source, 2, true);
        ASSERT_TRUE(source.WriteTextModel(path));
        ASSERT_TRUE(source.WriteTextModel(second));
    }
    // Its records are well formed, but the element names node 99, so the failure comes from the
    // linking and not from a single line.
    std::ofstream(broken, std::ios::binary) << "ET,1,8440\nNBLOCK,1,1\n1 0 0 0\nEBLOCK,1,1\n1 0 0 1 1 1 99\n";
    CGridModel* kept = doc.AddModel();
    // When no file reads, the document keeps its models.
    EXPECT_FALSE(doc.ImportTextModels({(folder / "none.vlt").string(), broken}));
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetFirstModel());
    EXPECT_FALSE(doc.IsModified());
    messages.calls.clear();
    // The two readable files stand first and last, with a missing and a refused one between them.
    // They become models 1 and 2: the failures leave no gap in the numbering.
    ASSERT_TRUE(doc.ImportTextModels({path, (folder / "none.vlt").string(), broken, second}));
    ASSERT_EQ(2, doc.GetModelCount());
    EXPECT_EQ(doc.GetModel(0), doc.GetActiveModel());
    EXPECT_EQ(2, doc.GetModel(1)->number);
    EXPECT_EQ(2, doc.GetModel(1)->elements.GetCount());
    // The failed file's line follows the listing, which clears the panel.
    ASSERT_EQ(3u, messages.calls.size());
    EXPECT_EQ("reset", messages.calls[0]);
    EXPECT_EQ("show:" + listing, messages.calls[1]);
    EXPECT_EQ(0u, messages.calls[2].find("line:" + broken + ": ")) << messages.calls[2];
    EXPECT_TRUE(doc.IsModified());

    // Without a listing nothing is read, and the panel says why once.
    CGridModel* imported = doc.GetActiveModel();
    messages.listing = (folder / "none" / "m.lst").string();
    messages.calls.clear();
    EXPECT_FALSE(doc.ImportTextModels({path, second}));
    EXPECT_EQ((std::vector<std::string>{"reset", "line:Ошибка доступа к файлу \"" + messages.listing + "\""}),
              messages.calls);
    EXPECT_EQ(imported, doc.GetActiveModel());
    EXPECT_EQ(2, doc.GetModelCount());
}

// Stopping the reading of the first file ends the whole import: the next
// file is not read and the document keeps its models.
TEST_F(TextModelFileTest, ACancelInTheFirstFileEndsTheImport)
{
    RecordingMessages messages(listing);
    doc.Messages = &messages;
    const std::string second = (folder / "b.vlt").string();
    {
        CGridModel source(&doc);
        Build(source, 2, true);
        ASSERT_TRUE(source.WriteTextModel(path));
        ASSERT_TRUE(source.WriteTextModel(second));
    }
    CGridModel* kept = doc.AddModel();
    doc.SetActiveModel(kept);
    // An answer of 0 asks the reader to stop, so the import ends at the first progress report.
    ProgressCallback = [](const char*, const char*, std::int32_t, std::int32_t) -> std::int32_t { return 0; };
    std::string error;
    try {
        // A cancel leaves the import as an exception. It is not treated like a refused file, after
        // which the next one would be tried.
        doc.ImportTextModels({path, second});
        ADD_FAILURE();
    } catch (const CReadCancelled& thrown) {
        error = thrown.Text();
    }
    // The callback is global. It is taken back before the checks, so that it does not stop the
    // readings of later tests.
    ProgressCallback = nullptr;
    EXPECT_EQ("Прервано по требованию", error);
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetFirstModel());
    EXPECT_EQ(kept, doc.GetActiveModel());
    EXPECT_FALSE(doc.IsModified());
    // The second file is not mentioned in the listing, which shows that its reading did not begin.
    // The listing of the first is still shown to the user.
    EXPECT_EQ(std::string::npos, ReadAll(listing).find(second));
    EXPECT_EQ("show:" + listing, messages.calls.back());
}
// The heat problem writes its isotropic materials under their own type
// word: its file must read back with them, or every element is dropped.
TEST_F(TextModelFileTest, AThermalModelReadsBackWithItsMaterials)
{
    // Set before the writing, because the kind in the document decides the type word of the
    // material: HEAT here.
    doc.CalcOptions.kind = AnalysisThermal;
    CGridModel model(&doc);
    Build(model, 3, true);
    ASSERT_TRUE(model.WriteTextModel(path));
    ASSERT_NE(std::string::npos, ReadAll(path).find("\nMAT,1,TYPE,HEAT\n"));
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(path, listing));
    EXPECT_NE(std::string::npos, ReadAll(listing).find("Ошибки 0, Предупреждения 0"));
    ASSERT_EQ(1, read.materials.GetCount());
    // HEAT has to give the same class as the isotropic word of the other kinds, or the elements
    // would refer to a material that is not there.
    EXPECT_NE(nullptr, dynamic_cast<CMaterialIso*>(read.GetMaterial(1)));
    ASSERT_EQ(3, read.elements.GetCount());
    for (int e = 1; e <= 3; ++e) {
        ASSERT_NE(nullptr, read.GetElement(e)) << e;
        EXPECT_EQ(1, read.GetElement(e)->materialNumber) << e;
    }
}

// The link records are appended to a written file, so they come after the elements they refer to.
TEST_F(TextModelFileTest, ALinkLineAttachesToItsElementOnce)
{
    CGridModel model(&doc);
    Build(model, 2, true);
    ASSERT_TRUE(model.WriteTextModel(path));
    // Element 9 lies beyond the table: its line does nothing.
    std::ofstream(path, std::ios::app) << "POEL,1,2,RIGID\nPOEL,1,3,STIFF2,40\nPOEL,9,2,RIGID\n";
    CGridModel read(&doc);
    ASSERT_TRUE(read.ReadTextFile(path, listing));
    CBaseFE* first = read.GetElement(1);
    ASSERT_NE(nullptr, first);
    // Two records name element 1, yet it is entered once in the list of linked elements; both
    // links are held in its own linkList.
    EXPECT_EQ(1, read.linkedElements.GetCount());
    EXPECT_TRUE(read.linkedElements.Contains(first));
    EXPECT_EQ(nullptr, read.GetElement(2)->linkList);
    ASSERT_NE(nullptr, first->linkList);
    EXPECT_EQ(2, first->linkList->GetCount());
    const auto* rigid = dynamic_cast<const CElementLink*>(first->linkList->FindRecord(2));
    ASSERT_NE(nullptr, rigid);
    EXPECT_EQ(CElementLink::kRigid, rigid->flags);
    const auto* elastic = dynamic_cast<const CElementLink*>(first->linkList->FindRecord(3));
    ASSERT_NE(nullptr, elastic);
    // The digit of STIFF2 counts from one, so its 40 is found in stiffnesses[1].
    EXPECT_FLOAT_EQ(40.0f, elastic->stiffnesses[1]);
}

// Stands in for the progress window: it notes every position reported and answers 0 at the call
// whose number is stopAt. Its state is static because Answer has no object. A test has to clear
// positions and set stopAt first.
struct BlockProgress {
    static std::int32_t Answer(const char* caption, const char* text, std::int32_t, std::int32_t position)
    {
        EXPECT_EQ(nullptr, caption);
        EXPECT_EQ(nullptr, text);
        positions.push_back(position);
        // The position is stored before the comparison, so the count is at least 1 here and a
        // stopAt of 0 lets the reading run to its end.
        return static_cast<int>(positions.size()) == stopAt ? 0 : 1;
    }
    static inline std::vector<std::int32_t> positions;
    static inline int stopAt = 0;
};

// Before data line i of a block of n lines: (i + 1) * 32767 / n; a 0 answer
// stops the reading and leaves the model as it was.
TEST_F(TextModelFileTest, BlocksReportTheirLinesAndStopWhenAsked)
{
    const std::string text = "NBLOCK,3,3\n1 0 0 0\n2 1 0 0\n3 2 0 0\n";
    ProgressCallback = &BlockProgress::Answer;
    BlockProgress::positions.clear();
    BlockProgress::stopAt = 0;
    CGridModel model(&doc);
    EXPECT_TRUE(Read(model, text));
    // The division drops the fraction: 1 * 32767 / 3 gives 10922, 2 * 32767 / 3 gives 21844, and
    // the last line reaches the full 32767.
    EXPECT_EQ((std::vector<std::int32_t>{10922, 21844, 32767}), BlockProgress::positions);
    EXPECT_EQ(3, model.nodes.GetCount());

    BlockProgress::positions.clear();
    // Stops before the second of the three lines, when one node has already been read. The model
    // must still show its own 5 nodes and 1 element, none of them from the file.
    BlockProgress::stopAt = 2;
    CGridModel kept(&doc);
    Build(kept, 1, false);
    std::string error;
    try {
        Read(kept, text);
    } catch (const CTextError& thrown) {
        error = thrown.Text();
    }
    // Reset before the checks, as the callback would otherwise go on answering for whatever reads
    // a file next.
    ProgressCallback = nullptr;
    EXPECT_EQ("Прервано по требованию", error);
    EXPECT_EQ(2u, BlockProgress::positions.size());
    EXPECT_EQ(5, kept.nodes.GetCount());
    EXPECT_EQ(1, kept.elements.GetCount());
}

} // namespace
