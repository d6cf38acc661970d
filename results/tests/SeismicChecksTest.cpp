// The seismic sections of the listing: the exceedances of the maxima and the
// check by the seismic margin method against the static results.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using TPairs = std::vector<std::pair<int, std::vector<float>>>;

// One action before release 202505 with only the maximum of its full
// stresses (at 84), and the maxima over all actions of both stress groups
// (at 276 and 468). The fixture's model: E = 11, T = 2, 192-byte records.
class SeismicChecksTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        base = ScratchResultPath("seismchecks");
        listing = base + ".outp";
        file.Head(202412, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1}).Repeat(0.0f, 3 * 48);
    }
    void TearDown() override
    {
        TResSeism::DeleteResultFiles(base);
        TResStac::DeleteResultFiles(base);
        std::remove(listing.c_str());
        ResultFixture::TearDown();
    }
    // Element pairs (start value, start allowable, end value, end allowable)
    // and the two tee pairs of the record at the offset.
    static void Put(TResultFileWriter& into, std::size_t at, const TPairs& elements, const float tees[4])
    {
        for (const auto& [element, values] : elements)
            for (std::size_t k = 0; k < values.size(); ++k)
                into.SetFloat(at + 16 * static_cast<std::size_t>(element) + 4 * k, values[k]);
        for (int k = 0; k < 4; ++k)
            into.SetFloat(at + 176 + 4 * static_cast<std::size_t>(k), tees[k]);
    }
    std::string base;
    std::string listing;
    TResultFileWriter file;
};

const char* const SeismBanner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СЕЙСМ) -------------\n\n";

TEST_F(SeismicChecksTest, ExceedancesOfTheMaximaOverAllActions)
{
    EXPECT_EQ(72u, std::string(SeismBanner).size());
    const float noTees[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Point 1 of run 1: left (150, 150) reaches the allowable, right (10, 0) is not checked.
    Put(file, 276, {{0, {0.0f, 0.0f, 150.0f, 150.0f}}, {1, {10.0f, 0.0f}}}, noTees);
    // A tee without allowable at node 3, one above it at node 7; a tee is
    // listed whatever its allowable, so both are in either maximum.
    const float tees[4] = {0.0f, 0.0f, 20.0f, 10.0f};
    Put(file, 468, {{10, {150.0f, 150.0f}}}, tees);
    ASSERT_TRUE(file.Save(base + ".rsei"));
    document.uStaSei = 3;
    TResSeism results(base, &document);
    ASSERT_EQ(1, results.GetActionCount());
    results.WriteExceedanceSection(listing.c_str());
    EXPECT_EQ(6, results.ExceedanceCount);
    // Without ".lsei" the hanger of run 1 carries no load, and says so; the
    // support lines are not counted in the section's closing line.
    const std::string HangerLine = "[СЕЙСМ] Участок №1(2). Неположительная вертикальная нагрузка на пружинную подвеску. "
                                   "Воздействие №1 (LOAD0)\n";
    const std::string first = "Максимум по воздействиям. Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы).";
    const std::string second = "Максимум по воздействиям. Статика (давл. + вес) и сейсмика.";
    EXPECT_TEXT_EQ(SeismBanner + ("[СЕЙСМ] Участок №1(1). Превышение допускаемого напряжения. " + first + " (STRESS0)\n") +
                       "[СЕЙСМ] Узел №3. Превышение допускаемого напряжения. " + first + " (STRESS0)\n" +
                       "[СЕЙСМ] Узел №7. Превышение допускаемого напряжения. " + first + " (STRESS0)\n" +
                       "[СЕЙСМ] Участок №2(0). Превышение допускаемого напряжения. " + second + " (STRESS1)\n" +
                       "[СЕЙСМ] Узел №3. Превышение допускаемого напряжения. " + second + " (STRESS1)\n" +
                       "[СЕЙСМ] Узел №7. Превышение допускаемого напряжения. " + second + " (STRESS1)\n" + HangerLine +
                       " \n--------------------  Превышения 6  --------------------\n",
                   ReadText(listing));

    // With the second static stage, or the seismic action alone, no stress
    // is tested: the section says so and its count line does not read as a pass.
    const std::string notChecked = "[СЕЙСМ] Допускаемые напряжения не вычислены: напряжения проверяются только в "
                                   "полном сейсмическом расчёте (этап 1 статики + сейсмика), проверка не выполнялась.\n";
    const std::string closing =
        " \n--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  --------------------\n";
    for (const int setting : {7, 2}) {
        std::remove(listing.c_str());
        document.uStaSei = setting;
        results.WriteExceedanceSection(listing.c_str());
        EXPECT_EQ(0, results.ExceedanceCount);
        EXPECT_TEXT_EQ(SeismBanner + notChecked + HangerLine + closing, ReadText(listing)) << setting;
    }
}

TEST_F(SeismicChecksTest, MaximaWithoutAllowablesAreSaidNotToBeChecked)
{
    const float tees[4] = {500.0f, 0.0f, 500.0f, 0.0f};
    // Stresses far past any norm, every allowable 0.
    Put(file, 276, {{0, {900.0f, 0.0f, 900.0f, 0.0f}}}, tees);
    Put(file, 468, {{10, {900.0f, 0.0f, 900.0f, 0.0f}}}, tees);
    ASSERT_TRUE(file.Save(base + ".rsei"));
    document.uStaSei = 3;
    TResSeism results(base, &document);
    results.WriteExceedanceSection(listing.c_str());
    EXPECT_EQ(0, results.ExceedanceCount);
    const std::string text = ReadText(listing);
    const std::string line = "[СЕЙСМ] Допускаемые напряжения не вычислены (все равны 0): напряжения не проверялись. ";
    EXPECT_NE(std::string::npos,
              text.find(line + "Максимум по воздействиям. Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы). (STRESS0)\n"))
        << text;
    EXPECT_NE(std::string::npos,
              text.find(line + "Максимум по воздействиям. Статика (давл. + вес) и сейсмика. (STRESS1)\n"))
        << text;
    EXPECT_NE(std::string::npos,
              text.find("--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  "
                        "--------------------\n"))
        << text;
    EXPECT_EQ(std::string::npos, text.find("Превышения 0  ---")) << text;
}

TEST_F(SeismicChecksTest, MarginCheckAgainstTheStaticReferenceStage)
{
    // Norm 1: the stress stage of code 2, a seismic allowable of 110 / 1.1 = 100.
    document.NormCode = 1;
    TResultFileWriter statics;
    statics.Head(1, {0, 0, 1}).Int32(2).Repeat(0.0f, 48);
    const float staticTees[4] = {0.0f, 0.0f, 50.0f, 110.0f};
    Put(statics, 24,
        {{0, {40.0f, 110.0f, 40.0f, 110.0f}},
         {1, {0.0f, 0.0f, 0.0f, 110.0f}},
         {2, {120.0f, 110.0f}},
         {3, {50.0f, 0.0f}}},  // no static allowable: not checked
        staticTees);
    ASSERT_TRUE(statics.Save(base + ".rsta"));
    const float seismicTees[4] = {10.0f, 0.0f, 100.0f, 0.0f};
    // Margins: element 0 start 1.5 x 60 / 30 = 3, end 1.5 x 60 / 120 = 0.75;
    // element 1 end 1.1 (no seismic stress), element 2 start -1.1.
    Put(file, 84, {{0, {30.0f, 0.0f, 120.0f, 0.0f}}, {3, {10.0f, 0.0f}}}, seismicTees);
    ASSERT_TRUE(file.Save(base + ".rsei"));
    TResSeism results(base, &document);
    results.WriteMarginCheckSection(listing.c_str());
    EXPECT_EQ(3, results.ExceedanceCount);
    EXPECT_TEXT_EQ(std::string(SeismBanner) +
                       "[СЕЙСМ] Участок №1(1). Интегральный параметр сейсмостойкости меньше максимального ускорения. "
                       "Воздействие №1 (MGS0)\n"
                       "[СЕЙСМ] Участок №1(2). Нарушение критерия статической прочности. Воздействие №1 (MGS0)\n"
                       "[СЕЙСМ] Узел №7. Интегральный параметр сейсмостойкости меньше максимального ускорения. "
                       "Воздействие №1 (MGS0)\n"
                       " \n--------------------  Превышения 3  --------------------\n",
                   ReadText(listing));

    // Without static results there is nothing to compare with, and the
    // section says so rather than reading as a pass.
    TResStac::DeleteResultFiles(base);
    std::filesystem::remove(listing);
    results.WriteMarginCheckSection(listing.c_str());
    EXPECT_EQ(0, results.ExceedanceCount);
    EXPECT_TEXT_EQ(std::string(SeismBanner) +
                       "[СЕЙСМ] Напряжения статики для сравнения не найдены: критерии МГС не проверялись.\n"
                       " \n--------------------  Превышения 0, критерии МГС не проверены: критерии не вычислены  "
                       "--------------------\n",
                   ReadText(listing));
}

TEST_F(SeismicChecksTest, MarginLinesOfTheThirdAction)
{
    TResSeism results(base, &document);
    TElementResult& elbow = results.RunResults[0].Elements[6];
    elbow.EndStress = 0.5f;  // the elbow's middle point, below the limit
    elbow.EndAllowable = 1.0f;
    results.Tees[0].Value = -0.5f;  // a tee is tested whatever its limit
    results.Tees[0].Allowable = 0.0f;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    results.WriteMarginExceedances(stream, 2);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(stream);
    EXPECT_TEXT_EQ("[СЕЙСМ] Участок №1(5 отвод). Интегральный параметр сейсмостойкости меньше максимального ускорения. "
                   "Воздействие №3 (MGS2)\n"
                   "[СЕЙСМ] Узел №3. Нарушение критерия статической прочности. Воздействие №3 (MGS2)\n",
                   text);
    EXPECT_EQ(2, results.ExceedanceCount);
}

} // namespace
