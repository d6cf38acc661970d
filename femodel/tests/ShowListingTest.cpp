// The text listing of a show: its layout, the principal, Tresca and von
// Mises values, the column headings every sixty nodes, and the sections of
// each load variant read from that variant's own blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Cp1251Assert.h"
#include "NumberFields.h"
#include "ShowFixtures.h"
#include "TestStreams.h"

namespace {
std::string ReadText(const std::string& path)
{
    // Binary mode hands the bytes over untranslated, so the expected strings can spell out line
    // ends as \n.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "<none>";
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

// Expected numbers pass through WriteExpE with width 11 and 5 digits, so the tests pin down the
// placing and value of a column and not the formatter's own rules.
std::string E115(double v)
{
    TestStream s;
    WriteExpE(s, 11, 5, v);
    return s.Contents();
}

// The search resumes one character after a hit, so overlapping matches would count separately.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The numbers of a listing line after its label.
std::vector<double> Numbers(const std::string& line)
{
    // The search for a space starts at index 2 to get past the label. In " 1(5) ..." it finds the
    // space after the bracket, so the label is dropped. In "     2..." index 2 is itself a space,
    // so the node number is read as the first value. An empty line makes substr throw, so the line
    // must have been found.
    std::istringstream in(line.substr(line.find(' ', 2)));
    std::vector<double> values;
    double v;
    while (in >> v)
        values.push_back(v);
    return values;
}

// The start is matched together with the newline before it, so the first line of a text cannot be
// found. The result excludes both newlines, and "" means that there is no such line.
std::string LineStarting(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos)
        return "";
    // On a last line without a newline, find gives npos and the length becomes huge, which substr
    // cuts to the end of the text.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The eleven columns are six stress components, three principal values, then Tresca and von Mises.
// The numbers parsed from a point line follow the same order.
const char* const ElementHeading =
    "\n         ЭЛЕМЕНТ №1, ВАРИАНТ НАГРУЗКИ №1 \n\n №     СИГМА X\"   СИГМА Y\"    СИГМА Z\"    ТАУ XY\"     "
    "ТАУ XZ\"     ТАУ YZ\"     СИГМА 1     СИГМА 2     СИГМА 3    СИГМА-ТР.   СИГМА-МИЗ.\n\n";
} // namespace

// Fills one hexahedron's show by hand, without result files, and checks the listing from its first
// byte to its last.
TEST(ShowListing, LayoutOfNodesElementsAndSummary)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CGridModel& model = *doc.GetFirstModel();
    ASSERT_EQ(model.loadVariants.GetCount(), 1);
    CShow show;
    CShowSE& se = *show.AddModel(&model);
    for (std::size_t i = 0; i < se.nodeCodes.size(); ++i)
        se.nodeCodes[i] = 3;
    // NodeIndex turns a node number into the position shared by nodeCodes and nodalValues.
    const int serial = se.NodeIndex(1);
    se.nodeCodes[static_cast<std::size_t>(serial)] = 6;
    // The first three values have length sqrt(1 + 4 + 4) = 3, which is the last column expected
    // for this node.
    se.nodalValues[static_cast<std::size_t>(serial)] = {1.0f, 2.0f, 2.0f, 0.1f, 0.2f, 0.3f};
    CShowFE& fe = *se.GetElement(0);
    // The XY block is 3, 1 with shear 2, so its principal values are 2 ± sqrt(1 + 4). The Z stress
    // of 2 has no shear and is the third.
    const float t[6] = {3, 1, 2, 2, 0, 0};
    std::copy_n(t, 6, fe.points[0].tensor);

    const std::string path = TempStem("listing.txt");
    // The 5 combines 1 for displacements and 4 for stresses, which the last test requests one at a
    // time.
    ASSERT_TRUE(CShow::WriteListing(show, path, 5));
    const std::string text = ReadText(path);
    // Searching backwards from position 0 can match only there, so this checks that the text
    // begins with the heading.
    EXPECT_EQ(text.rfind("\n\nНАГРУЗКА №1\n        ПЕРЕМЕЩЕНИЯ УЗЛОВ\n\n\n  УЗЕЛ    X-КОМП.    Y-КОМП.    Z-КОМП.    "
                         "СУММ.\n\n",
                         0),
              0u);
    // Node 1 has code 6: six values and the length of the first three.
    EXPECT_TEXT_EQ("     1" + E115(1) + E115(2) + E115(2) + E115(0.1f) + E115(0.2f) + E115(0.3f) + E115(3),
                   LineStarting(text, "     1"));
    // Code 3: the number, three values and the length.
    EXPECT_EQ(Numbers(LineStarting(text, "     2")).size(), 1u + 3u + 1u);
    EXPECT_NE(text.find(ElementHeading), std::string::npos);
    // Point 1 stands at a corner: its label names the element's node there.
    const std::string label = " 1(" + std::to_string(fe.element->nodeNumbers[0]) + ") ";
    const std::string line = LineStarting(text, label);
    ASSERT_FALSE(line.empty());
    std::vector<double> v = Numbers(line);
    ASSERT_EQ(v.size(), 11u);
    std::vector<double> principal(v.begin() + 6, v.begin() + 9);
    // Sorting keeps the check independent of the order in which the principal values are listed.
    std::sort(principal.begin(), principal.end());
    EXPECT_NEAR(principal[0], 2 - std::sqrt(5.0), 1e-4);
    EXPECT_NEAR(principal[1], 2.0, 1e-4);
    EXPECT_NEAR(principal[2], 2 + std::sqrt(5.0), 1e-4);
    // Tresca is the largest principal value less the smallest: (2 + sqrt 5) - (2 - sqrt 5).
    EXPECT_NEAR(v[9], 2 * std::sqrt(5.0), 1e-4);
    // Von Mises squared is (4 + 1 + 1) / 2 from the normal stresses plus 3 · 4 from the shear,
    // that is 15.
    EXPECT_NEAR(v[10], std::sqrt(15.0), 1e-4);
    // A point of zeros lists zeros.
    const std::vector<double> zeros = Numbers(LineStarting(text, " 2("));
    EXPECT_EQ(zeros, std::vector<double>(11, 0.0));
    const std::string summary = "\n         МАКСИМАЛЬНЫЕ НАРЯЖЕНИЯ, ВАРИАНТ НАГРУЗКИ №1 \n\n  ТРЕСКА " +
                                E115(2 * std::sqrt(5.0f)) + "  ЭЛЕМЕНТ №1\n   МИЗЕС " + E115(std::sqrt(15.0f)) +
                                "  ЭЛЕМЕНТ №1\n";
    // The summary must be the very end of the file, with nothing after it.
    EXPECT_EQ(text.substr(text.size() - summary.size()), summary);
}

TEST(ShowListing, HeadingsEverySixtyNodesAndPlainLabels)
{
    // Sixty beams have 61 nodes, one more than a heading covers, so exactly one further heading is
    // due.
    BeamChain chain(60);
    CShow show;
    show.AddModel(&chain.model);
    const std::string path = TempStem("nodes.txt");
    ASSERT_TRUE(CShow::WriteListing(show, path, 5));
    const std::string text = ReadText(path);
    EXPECT_EQ(Count(text, "  УЗЕЛ    X-КОМП."), 2);
    const std::size_t second = text.find("  УЗЕЛ", text.find("  УЗЕЛ") + 1);
    EXPECT_EQ(text.find("\n    61", second) != std::string::npos, true);
    // With the check above, this places the second heading between nodes 60 and 61.
    EXPECT_LT(text.find("\n    60"), second);
    // Beams name no corner points: labels without node numbers; all zero,
    // the largest values stay at 0 for element 0.
    EXPECT_FALSE(LineStarting(text, " 1 ").empty());
    EXPECT_EQ(text.find(" 1("), std::string::npos);
    EXPECT_NE(text.find("  ТРЕСКА " + E115(0) + "  ЭЛЕМЕНТ №0\n"), std::string::npos);
}

TEST(ShowListing, EmptyListingsAndFilesThatCannotBeMade)
{
    BeamChain chain(2);
    CShow show;
    show.AddModel(&chain.model);
    const std::string path = TempStem("empty.txt");
    ASSERT_TRUE(CShow::WriteListing(show, path, 0));
    EXPECT_EQ(ReadText(path), "");
    // Without load variants there is nothing to list, even when both parts are requested.
    BeamChain noVariants(2, 0);
    CShow bare;
    bare.AddModel(&noVariants.model);
    ASSERT_TRUE(CShow::WriteListing(bare, path, 5));
    EXPECT_EQ(ReadText(path), "");
    // A listing that cannot be created is reported.
    EXPECT_FALSE(CShow::WriteListing(show, "/nonexistent-folder/listing.txt", 5));
}

TEST(ShowListing, EachVariantReadsItsOwnBlocks)
{
    TGridDoc doc;
    ASSERT_TRUE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    CGridModel& model = *doc.GetFirstModel();
    // The box comes with one variant, so this makes two.
    model.loadVariants.Append(new CGridLoadVariant);
    doc.PathStem = TempStem("job");
    CShow show(&doc);
    const int nodes = show.GetAt(0)->nodeCount;
    // Every node of block v moves by v along X, so a section read from the wrong block shows the
    // wrong number. The length column equals v too.
    ResultBytes displ;
    for (int v = 1; v <= 2; ++v)
        for (int i = 0; i < nodes; ++i)
            displ.Node(3, {static_cast<float>(v), 0, 0, 0, 0, 0});
    // The programs name the files in capitals.
    displ.Save(doc.PathStem + "_DISPL.001");
    const std::string path = TempStem("variants.txt");
    ASSERT_TRUE(CShow::WriteListing(show, path, 5));
    std::string text = ReadText(path);
    const std::size_t first = text.find("НАГРУЗКА №1"), second = text.find("НАГРУЗКА №2");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Cutting the text at the second heading keeps a line of variant 2 from satisfying the check
    // for variant 1.
    EXPECT_NE(text.substr(first, second - first).find("     1" + E115(1) + E115(0) + E115(0) + E115(1)),
              std::string::npos);
    EXPECT_NE(text.substr(second).find("     1" + E115(2) + E115(0) + E115(0) + E115(2)), std::string::npos);
    // No stress file: no element sections, but a line per variant naming the file.
    EXPECT_EQ(text.find("ЭЛЕМЕНТ №"), std::string::npos);
    // Both messages quote the same name, because the variants are blocks of one file.
    const std::string stressName = doc.GetResultFileName("stress", 1);
    for (int v = 1; v <= 2; ++v)
        EXPECT_NE(text.find("\n  ВАРИАНТ НАГРУЗКИ №" + std::to_string(v) + ": НАПРЯЖЕНИЯ НЕ ПРОЧИТАНЫ ИЗ ФАЙЛА \"" +
                            stressName + "\"\n"),
                  std::string::npos)
            << v;

    // A file with the first variant's block only: the second variant's
    // section says that its displacements did not read.
    displ.bytes.resize(static_cast<std::size_t>(nodes) * 28);
    // A record is one code and six floats, 28 bytes, so the cut ends exactly after the first
    // block. Saving replaces the longer file.
    displ.Save(doc.PathStem + "_DISPL.001");
    ASSERT_TRUE(CShow::WriteListing(show, path, 1));
    text = ReadText(path);
    EXPECT_EQ(Count(text, "НАГРУЗКА №"), 2);
    EXPECT_EQ(Count(text, "ПЕРЕМЕЩЕНИЯ УЗЛОВ"), 1);
    EXPECT_NE(text.find("\n\nНАГРУЗКА №2\n  ПЕРЕМЕЩЕНИЯ НЕ ПРОЧИТАНЫ ИЗ ФАЙЛА \"" +
                        doc.GetResultFileName("displ", 1) + "\"\n"),
              std::string::npos);

    // Element sections from the stress file.
    ResultBytes stress;
    const int points = show.GetAt(0)->GetElement(0)->pointCount;
    for (int v = 1; v <= 2; ++v)
        for (int p = 0; p < points; ++p) {
            // A single normal stress v has principal values v, 0 and 0, so the Tresca value is v
            // and tells the blocks apart.
            const float local[3] = {0, 0, 0}, c[6] = {static_cast<float>(v), 0, 0, 0, 0, 0};
            stress.Point(local, c);
        }
    stress.Save(doc.PathStem + "_STRESS.001");
    ASSERT_TRUE(CShow::WriteListing(show, path, 4));
    text = ReadText(path);
    EXPECT_NE(text.find("  ТРЕСКА " + E115(1) + "  ЭЛЕМЕНТ №1\n"), std::string::npos);
    EXPECT_NE(text.find("  ТРЕСКА " + E115(2) + "  ЭЛЕМЕНТ №1\n"), std::string::npos);
}
