// Narvel driven in its window: the values it writes against closed forms,
// the grid against a shape's closed form, and cancel writing nothing.
#include "NarvelWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

#include "CrossSection.h"

namespace fs = std::filesystem;

namespace {
constexpr double Pi = 3.14159265358979323846;

// Gives each test a folder of its own, so the result file does not exist until a window writes it.
class NarvelTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/narvel-test-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        result = (folder / "NarvelOut.txt").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The shape chosen and its dimensions typed; OK pressed; the lines read.
    std::map<std::string, double> Run(int shape, const std::vector<const char*>& dimensions, const std::string& contour = {})
    {
        // A new window for each run, so text typed for one shape cannot reach the next.
        TNarvelWindow window(result);
        window.ShapeBox->setCurrentIndex(shape);
        for (std::size_t i = 0; i < dimensions.size(); ++i)
            QTest::keyClicks(window.DimensionEdits[i], QString::fromLatin1(dimensions[i]));
        if (!contour.empty())
            window.ContourEdit->setText(QString::fromStdString(contour));
        // exec blocks until the dialog closes, so the click has to be queued first; the zero timer
        // fires once exec runs its event loop.
        QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(window.OkBtn, Qt::LeftButton); });
        EXPECT_EQ(1, window.exec());
        return Read();
    }
    std::map<std::string, double> Read() const
    {
        // A missing file gives an empty map, and the at() calls in the tests then throw and fail
        // the test.
        std::map<std::string, double> values;
        std::FILE* file = std::fopen(result.c_str(), "r");
        if (file == nullptr)
            return values;
        char name[16];
        double value = 0;
        // The width 15 leaves room for the terminator in name. Reading stops at the first line
        // that does not match, and a value that was not written has no key.
        while (std::fscanf(file, "%15s = %lf\n", name, &value) == 2)
            values[name] = value;
        std::fclose(file);
        return values;
    }
    fs::path folder;
    std::string result;
};

// The Saint-Venant torsion constant of a b x h rectangle (b <= h).
double RectangleTorsion(double b, double h)
{
    // The series runs over odd n and its terms fall with the fifth power, so the hundred terms up
    // to 199 are ample. For 0.1 x 0.2 m the result is about 4.58e-5 m4.
    double sum = 0;
    for (int n = 1; n < 200; n += 2)
        sum += std::tanh(n * Pi * h / (2 * b)) / std::pow(n, 5);
    return h * b * b * b / 3 * (1 - 192 / std::pow(Pi, 5) * b / h * sum);
}

void ExpectNear(double expected, double actual, double relative, const char* what)
{
    // The tolerance scales with the expected value, as the moments here are as small as 1e-6 m4;
    // an expected 0 would leave no tolerance at all.
    EXPECT_NEAR(expected, actual, std::fabs(expected) * relative) << what;
}
} // namespace

TEST_F(NarvelTest, ARectangleGivesItsClosedForms)
{
    // 100 x 200 mm gives F = 0.02 m2, Ix = 6.667e-5 m4 and Iy = 1.667e-5 m4. The closed forms are
    // held to 1e-9, the shear factor 6/5 only to 1 % because it comes from the grid.
    const auto v = Run(0, {"100", "200"});
    const double b = 0.1, h = 0.2;
    ExpectNear(b * h, v.at("F"), 1e-9, "F");
    ExpectNear(b * h * h * h / 12, v.at("Ix"), 1e-9, "Ix");
    ExpectNear(h * b * b * b / 12, v.at("Iy"), 1e-9, "Iy");
    ExpectNear(RectangleTorsion(b, h), v.at("Ik"), 0.005, "Ik");
    ExpectNear(1.2, v.at("Kx"), 0.01, "Kx");
    ExpectNear(1.2, v.at("Ky"), 0.01, "Ky");
}

TEST_F(NarvelTest, ASolidCircleAndAThinRingGiveTheirClosedForms)
{
    // The window takes the radius, 50 mm, while these formulas use the diameter. Ik is twice Ix
    // for a circle: 9.817e-6 against 4.909e-6 m4.
    const double d = 0.1;
    auto v = Run(1, {"50"});
    ExpectNear(Pi * d * d / 4, v.at("F"), 1e-9, "F");
    ExpectNear(Pi * std::pow(d, 4) / 64, v.at("Ix"), 1e-9, "Ix");
    ExpectNear(Pi * std::pow(d, 4) / 32, v.at("Ik"), 1e-9, "Ik");
    ExpectNear(10.0 / 9.0, v.at("Kx"), 0.015, "Kx");
    ExpectNear(10.0 / 9.0, v.at("Ky"), 0.015, "Ky");

    // Without this a ring run that wrote nothing would read the circle's values again.
    fs::remove(result);
    v = Run(2, {"100", "95"});
    // Diameters of the radii 100 and 95 mm; F is then about 3.063e-3 m2.
    const double D = 0.2, di = 0.19;
    ExpectNear(Pi * (D * D - di * di) / 4, v.at("F"), 1e-9, "ring F");
    const double I = Pi * (std::pow(D, 4) - std::pow(di, 4)) / 64;
    ExpectNear(I, v.at("Ix"), 1e-9, "ring Ix");
    ExpectNear(2 * I, v.at("Ik"), 1e-9, "ring Ik");
    // Over horizontal strips of a thin ring S = 2 R^2 t sin(q) and b = 2 t / sin(q),
    // so F / I^2 * integral (S / b)^2 dA = 2 * 3/4.
    ExpectNear(1.5, v.at("Kx"), 0.02, "ring Kx");
    ExpectNear(1.5, v.at("Ky"), 0.02, "ring Ky");
}

TEST_F(NarvelTest, AnISectionsClosedFormAgreesWithTheGridOverItsContour)
{
    // Flanges 200 x 16, web 10, height 400 mm.
    const auto closed = Run(4, {"200", "16", "10", "200", "16", "400"});
    // The same section built directly, in metres and in the order the window takes its dimensions.
    CISection shape(0.2, 0.016, 0.01, 0.2, 0.016, 0.4);
    const std::string contour = (folder / "i.txt").string();
    shape.WriteContour(contour);
    fs::remove(result);
    // The index one past the last shape selects the contour entry, which needs no dimensions.
    const auto grid = Run(static_cast<int>(NarvelShapes().size()), {}, contour);
    // The grid only approximates the outline, hence 1 %. With 2000 divisions over the 200 mm width
    // a cell is 0.1 mm, so the 10 mm web spans a hundred of them.
    for (const char* name : {"F", "Ix", "Iy"})
        ExpectNear(closed.at(name), grid.at(name), 0.01, name);
    EXPECT_EQ(0u, grid.count("Ik")) << "the grid computes no torsion";
    EXPECT_NEAR(closed.at("Kx"), grid.at("Kx"), 1e-9) << "the shape's shear comes from the same grid";
}

TEST_F(NarvelTest, BadDimensionsKeepTheWindowOpenAndCancelWritesNothing)
{
    TNarvelWindow window(result);
    window.ShapeBox->setCurrentIndex(2); // ring with the hole larger than the ring
    window.DimensionEdits[0]->setText(QStringLiteral("50"));
    window.DimensionEdits[1]->setText(QStringLiteral("60"));
    // Called without exec, so a refusal shows as a result code still at 0 and a message in the
    // label.
    window.OkClick();
    EXPECT_EQ(0, window.result());
    EXPECT_FALSE(window.ResultLabel->text().isEmpty());
    // Text that is no number must be refused as well, not read as some value.
    window.DimensionEdits[1]->setText(QStringLiteral("x"));
    window.OkClick();
    EXPECT_FALSE(fs::exists(result));
    QTimer::singleShot(0, &window, [&window] { QTest::mouseClick(window.CancelBtn, Qt::LeftButton); });
    EXPECT_EQ(0, window.exec());
    EXPECT_FALSE(fs::exists(result));

    // The program itself without its result file answers 0.
    const int status = std::system(NARVEL_PROGRAM " > /dev/null 2>&1");
    // The exit code has a meaning only if the program ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

int main(int argc, char** argv)
{
    // Set before QApplication, which reads it when constructed; the 0 keeps a platform already
    // chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // QApplication may take the locale from the environment, so this comes after it; a decimal
    // comma would break the reading of the result file.
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
