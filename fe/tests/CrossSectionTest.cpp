#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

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

// The T, double-T, Z and hollow shapes against sums worked by hand: area,
// centroid, the moments about the centroidal axes, the torsion constant of
// each formula and its fallback to 0.
TEST(CrossSection, ComposedShapesByHand)
{
    struct Case {
        const char* name;
        std::shared_ptr<CSection> section;
        double F, xc, yc, Ix, Iy, Ik;
    };
    const Case cases[] = {
        // Flange 10 x 2 at (5, 11), web 2 x 10 at (5, 5).
        {"T", std::make_shared<CTSection>(10, 2, 2, 12), 40, 5, 8, 1600.0 / 3, 520.0 / 3, (10 + 12 - 1.8) * 8 / 3},
        // Height half the flange: the short formula.
        {"T d = a/2", std::make_shared<CTSection>(10, 1, 1, 5), 14, 5, 53.0 / 14, -1, -1, (1 - 0.556 / 5) * 5},
        // Flange thicker than the web: no formula.
        {"T b != c", std::make_shared<CTSection>(10, 2, 1, 12), 30, 5, 9, -1, -1, 0},
        // Flange 20 x 2 at (10, 9), webs 2 x 8 at (4, 4) and (16, 4).
        {"double T", std::make_shared<CTTSection>(20, 10, 2, 2, 3), 72, 10, 61.0 / 9, 5656.0 / 9, 2496, 0},
        // Flanges 6 x 1 at (3, 0.5) and (8, 9.5), web 1 x 8 at (5.5, 5).
        {"Z", std::make_shared<CZSection>(6, 10, 1, 1, 6, 1), 20, 5.5, 5, 860.0 / 3, 335.0 / 3, 19.4 / 3},
        // Flanges of half the height: the thin-walled formula all the same.
        {"Z a = b/2", std::make_shared<CZSection>(5, 10, 1, 1, 5, 1), 18, -1, 5, -1, -1, 17.4 / 3},
        {"Z unequal flanges", std::make_shared<CZSection>(6, 10, 1, 1, 4, 1), 18, -1, -1, -1, -1, 0},
        // Square box 10 x 10, walls 1: 10^4/12 - 8^4/12; r = 5.
        {"hollow square", std::make_shared<CHollowSection>(10, 10, 1, 1, 1, 1), 36, 5, 5, 492, 492,
         8 * (125 - 1.2704 * 25 + 0.661 * 5 - 0.1043)},
        // Box 12 x 8 less the hole 9 x 5 at (6.5, 4.5): walls 1, 2, 1, 2.
        {"hollow uneven walls", std::make_shared<CHollowSection>(12, 8, 1, 2, 1, 2), 51, 189.0 / 34, 121.0 / 34,
         27001.0 / 68, 56241.0 / 68, 0},
    };
    for (const Case& c : cases) {
        double xc, yc, F, Ix, Iy, Ik, Kx, Ky, Alfa;
        c.section->Kx = c.section->Ky = -7;
        c.section->Calculate();
        c.section->GetResults(xc, yc, F, Ix, Iy, Ik, Kx, Ky, Alfa);
        EXPECT_NEAR(F, c.F, 1e-9 * c.F) << c.name;
        if (c.xc >= 0) {
            EXPECT_NEAR(xc, c.xc, 1e-9 * c.xc) << c.name;
        }
        if (c.yc >= 0) {
            EXPECT_NEAR(yc, c.yc, 1e-9 * c.yc) << c.name;
        }
        if (c.Ix >= 0) {
            EXPECT_NEAR(Ix, c.Ix, 1e-9 * c.Ix) << c.name;
            EXPECT_NEAR(Iy, c.Iy, 1e-9 * c.Iy) << c.name;
        }
        EXPECT_NEAR(Ik, c.Ik, 1e-9 * std::max(1.0, c.Ik)) << c.name;
        EXPECT_EQ(Alfa, 0.0) << c.name;
        // The shear coefficients are the numerical method's alone.
        EXPECT_EQ(Kx, -7.0) << c.name;
        EXPECT_EQ(Ky, -7.0) << c.name;
    }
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
    // Each shape's conditions in their order: the first one failed is told.
    const std::pair<std::shared_ptr<CSection>, const char*> failed[] = {
        {std::make_shared<CTSection>(10, 1, 10, 5), "Не выполнено условие: c<a !"},
        {std::make_shared<CTTSection>(20, 10, 10, 2, 3), "Не выполнено условие: c<b !"},
        {std::make_shared<CTTSection>(20, 10, 2, 5, 6), "Не выполнено условие: e+d<a/2 !"},
        {std::make_shared<CZSection>(1, 10, 1, 1, 6, 1), "Не выполнено условие: d<a !"},
        {std::make_shared<CZSection>(8, 10, 1, 7, 6, 1), "Не выполнено условие: d<e !"},
        {std::make_shared<CZSection>(6, 2, 1, 1, 6, 1), "Не выполнено условие: c+f<b !"},
        {std::make_shared<CHollowSection>(10, 10, 1, 5, 5, 1), "Не выполнено условие: d+e<a !"},
        {std::make_shared<CHollowSection>(10, 10, 5, 1, 1, 5), "Не выполнено условие: c+f<b !"},
    };
    for (const auto& [section, message] : failed) {
        messages.clear();
        EXPECT_FALSE(section->Validate(messages)) << message;
        EXPECT_TEXT_EQ(messages.c_str(), message);
    }
    messages.clear();
    for (const auto& valid : std::initializer_list<std::shared_ptr<CSection>>{
             std::make_shared<CTSection>(10, 2, 2, 12), std::make_shared<CTTSection>(20, 10, 2, 2, 3),
             std::make_shared<CZSection>(6, 10, 1, 1, 6, 1), std::make_shared<CHollowSection>(12, 8, 1, 2, 1, 2)})
        EXPECT_TRUE(valid->Validate(messages));
    EXPECT_TRUE(CISection(10, 1, 1, 10, 1, 10).Validate(messages));
    EXPECT_TRUE(CRectSection(1, 1).Validate(messages));
    EXPECT_TRUE(messages.empty());
}

TEST(CrossSection, ContourMethodMatchesTheClosedForms)
{
    const auto dir = TempDir();
    const std::string file = (dir / "contour.txt").string();
    // The report is written into the working folder: the test's own.
    const auto kept = std::filesystem::current_path();
    std::filesystem::create_directories(dir / "work");
    std::filesystem::current_path(dir / "work");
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
    {
        std::ifstream in(dir / "work" / "Output.txt");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TEXT_EQ("=============+Результаты расчета+===========\nПлощадь сечения F= 2\n\nКоординаты центра "
                       "тяжести:\nxc = 1\nyc = 0.5\n\nГлавные центральные моменты инерции:\nIx = 0.166667\nIy = "
                       "0.666667\n\nМомент инерции на кручение:\nIk = 0\n",
                       text.substr(0, text.find("\nУгол")));
        EXPECT_FALSE(std::filesystem::exists(dir / "Output.txt"));
    }

    // A square: equal moments give a defined angle.
    CRectSection(1, 1).WriteContour(file);
    numeric.CalculateFromContour(file);
    EXPECT_FALSE(std::isnan(numeric.Alfa));
    EXPECT_NEAR(numeric.Ix, 1.0 / 12, 1e-5);

    // The outlines of the composed shapes enclose what their closed forms
    // integrate: area and centroid within the grid's resolution, and the
    // moments of the shapes whose axes are principal by symmetry.
    struct Outline {
        const char* name;
        std::shared_ptr<CSection> section;
        bool principal;
    };
    const Outline outlines[] = {
        {"T", std::make_shared<CTSection>(10, 2, 2, 12), true},
        {"double T", std::make_shared<CTTSection>(20, 10, 2, 2, 3), true},
        {"Z", std::make_shared<CZSection>(6, 10, 1, 1, 6, 1), false},
        {"hollow", std::make_shared<CHollowSection>(12, 8, 1, 2, 1, 2), true},
        {"I", std::make_shared<CISection>(8, 1, 1, 10, 2, 10), true},
    };
    for (const Outline& o : outlines) {
        o.section->Calculate();
        o.section->WriteContour(file);
        numeric.CalculateFromContour(file);
        EXPECT_NEAR(numeric.F, o.section->F, 0.002 * o.section->F) << o.name;
        EXPECT_NEAR(numeric.xc, o.section->xc, 0.01) << o.name;
        EXPECT_NEAR(numeric.yc, o.section->yc, 0.01) << o.name;
        if (o.principal) {
            EXPECT_NEAR(numeric.Ix, o.section->Ix, 0.003 * o.section->Ix) << o.name;
            EXPECT_NEAR(numeric.Iy, o.section->Iy, 0.003 * o.section->Iy) << o.name;
        } else {
            // The Z's principal moments keep the sum of its centroidal ones.
            EXPECT_NEAR(numeric.Ix + numeric.Iy, o.section->Ix + o.section->Iy, 0.003 * (o.section->Ix + o.section->Iy))
                << o.name;
        }
    }

    // Shear across the hollow box (12 x 8, walls 1 top, 2 and 1 at the
    // sides, 2 at the bottom): F / Ix^2 * integral of S(y)^2 / b(y)^2 dA with
    // b the walls' width, 3 between the flanges, gives 2.0966 (F = 51,
    // yc = 3.5588, Ix = 397.07). Taking the outer span of 12 there gives 0.228.
    CHollowSection(12, 8, 1, 2, 1, 2).WriteContour(file);
    numeric.CalculateFromContour(file);
    EXPECT_NEAR(numeric.Kx, 2.0966, 0.02);

    // A ring by its arcs and hole.
    CRingSection(1, 0.5).WriteContour(file);
    numeric.CalculateFromContour(file);
    EXPECT_NEAR(numeric.F, kPi * 0.75, 0.01);
    EXPECT_NEAR(numeric.Ix, kPi * (16 - 1) / 64, 0.01);
    std::filesystem::current_path(kept);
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
    // Legs 10 x 1 at (5, 0.5) and 1 x 9 at (0.5, 5.5): Ix = Iy = 41041/228 and
    // Ixy = -2025/19, so the principal moments are Ix -+ |Ixy|.
    EXPECT_NEAR(angle.xc, 109.0 / 38, 1e-12);
    EXPECT_NEAR(angle.Sx, 109.0 / 2, 1e-12);
    EXPECT_NEAR(angle.Imin, 41041.0 / 228 - 2025.0 / 19, 1e-9);
    EXPECT_NEAR(angle.Imax, 41041.0 / 228 + 2025.0 / 19, 1e-9);
    // Unequal legs 8 x 1 and 2 x 11: Ix = 4337/10, Iy = 514/5, Ixy = -528/5.
    CAngleSection unequal(8.0f, 12.0f, 1.0f, 2.0f);
    unequal.Calculate();
    const double Ix = 433.7, Iy = 102.8, Ixy = -105.6;
    const double s = std::sqrt(4 * Ixy * Ixy + (Ix - Iy) * (Ix - Iy));
    EXPECT_DOUBLE_EQ(unequal.F, 30.0);
    EXPECT_NEAR(unequal.xc, 1.8, 1e-12);
    EXPECT_NEAR(unequal.yc, 4.9, 1e-12);
    EXPECT_NEAR(unequal.Imin, (Ix + Iy - s) / 2, 1e-9);
    EXPECT_NEAR(unequal.Imax, (Ix + Iy + s) / 2, 1e-9);
    EXPECT_NEAR(unequal.Imin, 71.9719765231, 1e-8);
    EXPECT_NEAR(unequal.angle, 0.284038660285, 1e-9);
}
