#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "Cp1251Assert.h"
#include "CrossSection.h"
#include "TextError.h"

namespace {
constexpr double kPi = std::numbers::pi;

std::filesystem::path TempDir()
{
    auto dir = std::filesystem::temp_directory_path() / ("kestrune_section_" + std::to_string(::getpid()) +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

TEST(CrossSection, ClosedForms)
{
    struct Case {
        const char* name;
        std::shared_ptr<CSection> section;
        double F, xc, yc, Ix, Iy, Ik;
    };
    const double ringIx = kPi * (std::pow(200.0, 4) - std::pow(190.0, 4)) / 64;
    // I: flanges 10 x 1, web 1 x 8, height 10.
    const double iIx = 2 * (10.0 / 12 + 10 * 4.5 * 4.5) + 512.0 / 12;
    const Case cases[] = {
        {"rect", std::make_shared<CRectSection>(2, 1), 2, 1, 0.5, 1.0 / 6, 2.0 / 3, 0.458},
        {"circle", std::make_shared<CCircleSection>(1), kPi, 1, 1, kPi / 4, kPi / 4, kPi / 2},
        {"ring", std::make_shared<CRingSection>(100, 95), kPi * (10000 - 9025), 100, 100, ringIx, ringIx, 2 * ringIx},
        {"I", std::make_shared<CISection>(10, 1, 1, 10, 1, 10), 28, 5, 5, iIx, 2 * 1000.0 / 12 + 8.0 / 12,
         (1 - 0.0506) * 10},
        {"I unequal flanges", std::make_shared<CISection>(8, 1, 1, 10, 1, 10), 26, 5, 121.0 / 26,
         -1, -1, 0},
        {"cross 5 x 1", std::make_shared<CCrossSection>(5, 1), 9, 2.5, 2.5, -1, -1, (2 - 0.46 / 5) * 5 / 3},
        {"channel a = b/2", std::make_shared<CCSection>(5, 10, 1, 1), 18, -1, 5, -1, -1, (10 + 10 - 2.6) / 3},
    };
    for (const Case& c : cases) {
        c.section->Calculate();
        double xc, yc, F, Ix, Iy, Ik, Kx, Ky, Alfa;
        c.section->GetResults(xc, yc, F, Ix, Iy, Ik, Kx, Ky, Alfa);
        EXPECT_NEAR(F, c.F, 1e-9 * std::max(1.0, c.F)) << c.name;
        if (c.xc >= 0) {
            EXPECT_NEAR(xc, c.xc, 1e-9 * std::max(1.0, c.xc)) << c.name;
        }
        EXPECT_NEAR(yc, c.yc, 1e-9 * std::max(1.0, c.yc)) << c.name;
        if (c.Ix >= 0) {
            EXPECT_NEAR(Ix, c.Ix, 1e-9 * c.Ix) << c.name;
            EXPECT_NEAR(Iy, c.Iy, 1e-9 * c.Iy) << c.name;
        }
        EXPECT_NEAR(Ik, c.Ik, 1e-9 * std::max(1.0, c.Ik)) << c.name;
        EXPECT_EQ(Alfa, 0.0) << c.name;
    }
    CCrossSection cross(5, 1);
    cross.Calculate();
    EXPECT_NEAR(cross.Ix, cross.Iy, 1e-9);
}

TEST(CrossSection, TorsionFactorAndTheFixedFormulas)
{
    EXPECT_DOUBLE_EQ(RectTorsionFactor(1), 0.141);
    EXPECT_DOUBLE_EQ(RectTorsionFactor(10), 0.312);
    EXPECT_DOUBLE_EQ(RectTorsionFactor(1.5), 0.185);
    EXPECT_EQ(RectTorsionFactor(0.5), 0.0);
    // The cross stays positive below a/b = 3 and meets the upper formula there.
    for (const double ratio : {1.5, 2.0, 2.5, 2.999}) {
        CCrossSection cross(ratio, 1);
        cross.Calculate();
        EXPECT_GT(cross.Ik, 0.0) << ratio;
    }
    CCrossSection below(2.9999999, 1), above(3, 1);
    below.Calculate();
    above.Calculate();
    EXPECT_NEAR(below.Ik, above.Ik, 0.01 * above.Ik);
    // Thin ring: shear coefficients only from R / (R - r) >= 20.
    CRingSection thin(100, 95), thick(100, 94);
    thin.Calculate();
    thick.Calculate();
    EXPECT_EQ(thin.Kx, 2.0);
    EXPECT_EQ(thick.Ky, 0.0);
    // The plate on its box, as its contour draws it: 10 x 1 on 8 x 9 less 6 x 8.
    CCPSection plate(10, 10, 1, 1, 1, 1);
    plate.Calculate();
    EXPECT_NEAR(plate.F, 10 + 72 - 48, 1e-9);
    EXPECT_NEAR(plate.xc, 5, 1e-9);
}

TEST(CrossSection, ValidateAppendsTheFirstFailedCondition)
{
    std::string messages = "prefix ";
    EXPECT_FALSE(CTSection(10, 5, 1, 5).Validate(messages));
    EXPECT_TEXT_EQ(messages.c_str(), "prefix Не выполнено условие: b<d !");
    messages.clear();
    EXPECT_FALSE(CISection(10, 10, 1, 10, 10, 10).Validate(messages));
    EXPECT_TEXT_EQ(messages.c_str(), "Не выполнено условие: b<f !");
    EXPECT_FALSE(CRingSection(1, 1).Validate(messages));
    EXPECT_TEXT_EQ(messages.c_str(), "Не выполнено условие: b<f !Не выполнено условие: b<a !");
    messages.clear();
    EXPECT_TRUE(CISection(10, 1, 1, 10, 1, 10).Validate(messages));
    EXPECT_TRUE(CRectSection(1, 1).Validate(messages));
    EXPECT_TRUE(messages.empty());
}

TEST(CrossSection, ContourMethodMatchesTheClosedForms)
{
    const auto dir = TempDir();
    const std::string file = (dir / "contour.txt").string();
    CRectSection rect(2, 1);
    rect.WriteContour(file);
    CSection numeric;
    numeric.CalculateFromContour(file);
    EXPECT_NEAR(numeric.F, 2.0, 1e-6);
    EXPECT_NEAR(numeric.xc, 1.0, 1e-6);
    EXPECT_NEAR(numeric.yc, 0.5, 1e-6);
    EXPECT_NEAR(numeric.Ix, 1.0 / 6, 1e-5);
    EXPECT_NEAR(numeric.Iy, 2.0 / 3, 1e-5);
    EXPECT_NEAR(numeric.Alfa, 0.0, 1e-12);
    EXPECT_EQ(numeric.Ik, 0.0);
    // A solid rectangle's shear coefficient is 6/5.
    EXPECT_NEAR(numeric.Kx, 1.2, 0.02);
    EXPECT_TRUE(std::filesystem::exists(dir / "Output.txt"));

    // A square: equal moments give a defined angle.
    CRectSection(1, 1).WriteContour(file);
    numeric.CalculateFromContour(file);
    EXPECT_FALSE(std::isnan(numeric.Alfa));
    EXPECT_NEAR(numeric.Ix, 1.0 / 12, 1e-5);

    // A ring by its arcs and hole.
    CRingSection(1, 0.5).WriteContour(file);
    numeric.CalculateFromContour(file);
    EXPECT_NEAR(numeric.F, kPi * 0.75, 0.01);
    EXPECT_NEAR(numeric.Ix, kPi * (16 - 1) / 64, 0.01);
    std::filesystem::remove_all(dir);
}

TEST(CrossSection, BadContourFilesAreRefusedAndKeepTheResults)
{
    const auto dir = TempDir();
    const std::string file = (dir / "bad.txt").string();
    CSection section;
    section.F = 7;
    const char* bad[] = {
        "4\n1 0 0\n2 1 0\n3 1 1\n4 0 1\n4\n1 1 2 0\n2 2 3 0\n3 3 9 0\n4 4 1 0\n0\n", // index outside
        "999999999\n1 0 0\n",                                                        // count past the file
        "4\n1 0 0\n2 1 0\n3 1 0\n4 0 0\n4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n0\n", // flat
        "4\n1 0 0\n2 1 0\n",                                                         // short
    };
    for (const char* text : bad) {
        std::ofstream(file) << text;
        EXPECT_THROW(section.CalculateFromContour(file), CTextError) << text;
        EXPECT_EQ(section.F, 7.0);
    }
    EXPECT_THROW(section.CalculateFromContour((dir / "missing.txt").string()), CTextError);
    std::filesystem::remove_all(dir);
}

TEST(CrossSection, AngleSection)
{
    // Equal legs 10 x 1: symmetric about the diagonal.
    CAngleSection angle(10.0, 10.0, 1.0, 1.0);
    angle.Calculate();
    EXPECT_DOUBLE_EQ(angle.F, 19.0);
    EXPECT_NEAR(angle.xc, angle.yc, 1e-12);
    EXPECT_NEAR(std::fabs(angle.angle), kPi / 4, 1e-12);
    EXPECT_LT(angle.Imin, angle.Imax);
    const double inputs[4] = {10, 10, 1, 1};
    CAngleSection same(inputs);
    same.Calculate();
    EXPECT_EQ(same.Imin, angle.Imin);
}
