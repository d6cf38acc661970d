// The caption lines of the pipeline view: the title line, the caption of a
// shown result with its legend title and value format, the one-line result
// title, and the caption of a source quantity.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <memory>
#include <string>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "LoadVariant.h"
#include "PipelineViewFixture.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultGlobals.h"
#include "TestApplication.h"
#include "UnitTables.h"

namespace {

const char* const Stage1 = "Этап 1. Вес и давление в рабочем состоянии";
const char* const Stress1 = "Этап 1. Приведённые напряжения от давления";

// A static result set of the pipeline: displacement and force stages {1, 5,
// 2} and {1, 5}, stress stages {1, 8, 2}, support-load stages {1, 3}.
class CaptionTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        // The unit groups are global and some tests switch them, so they are reset both here and
        // in TearDown.
        InitPipelineUnitGroups();
        // The norm decides the document named in the title line; 1 gives the "РД 10-249-98"
        // expected there.
        document.NormCode = 1;
        std::snprintf(document.IdentObject, sizeof document.IdentObject, "%s", "Котельная №2");
        base = ScratchResultPath("captions");
        // The header words are the numbers of displacement, force and stress stages, and the stage
        // codes follow in that order. So {3, 2, 3} is followed by 1, 5, 2, then 1, 5, then 1, 8,
        // 2. A changed count needs the same change in the codes.
        ASSERT_TRUE(TResultFileWriter().Head(202505, {3, 2, 3}).Int32(1).Int32(5).Int32(2).Int32(1).Int32(5)
                        .Int32(1).Int32(8).Int32(2).Save(base + ".rsta"));
        ASSERT_TRUE(TResultFileWriter().Head(1, {1, 3}).Save(base + ".lsta"));
        // Built after both files are saved, since it is opened by their common base name.
        statics = std::make_unique<TResStac>(base, &document);
        StaticResults = statics.get();
        // Shown in the displacement captions as "Масштаб = 100".
        view.DeformScale = 100.0f;
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object is deleted, and the files are deleted
        // after the object is gone.
        StaticResults = nullptr;
        statics.reset();
        TResStac::DeleteResultFiles(base);
        InitPipelineUnitGroups();
        PipelineViewTest::TearDown();
    }

    std::string base;
    std::unique_ptr<TResStac> statics;
};

// One row of the caption table. Param and Flag are shared by several settings of the view, and the
// quantity decides which of them matters for the row.
struct TCaptionCase {
    const char* Name;
    int Quantity;
    int Kind;
    int Param; // FDisplParam, FForceParam or the spring kind
    bool Flag; // FViewAngle, FForceWCS or the relative values
    // The expected lines are joined by "\r\n": the first names the analysis and the quantity, the
    // second the item.
    const char* Caption;
    const char* LegendTitle;
    const char* Format;
};

TEST_F(CaptionTest, ResultCaptionsNameAnalysisQuantityUnitsAndItem)
{
    // Kind gives the prefix of the caption. For displacements, velocities and accelerations Param
    // 0 stands for all components, 1 to 3 for the shifts along X, Y, Z and 4 to 6 for the
    // rotations about them, which have their own unit and five decimals. Flag then decides whether
    // the angle unit is listed. Just the static result is loaded, so rows of other kinds have an
    // empty item line, as in "\r\n." for the vibration. The last row pairs displacements with a
    // kind that has no such result and expects "Неизвестно" as the prefix.
    const TCaptionCase cases[] = {
        {"displacements with angles", 1643, 1, 0, true,
         "ПОСТ-СТАЦ. Перемещения в ГСК (мм, рад). Масштаб = 100.\r\nЭтап 1. Вес и давление в рабочем состоянии.", "мм",
         "%3.2f"},
        {"displacements without angles", 1643, 1, 0, false,
         "ПОСТ-СТАЦ. Перемещения в ГСК (мм). Масштаб = 100.\r\nЭтап 1. Вес и давление в рабочем состоянии.", "мм",
         "%3.2f"},
        {"displacement along Y", 1643, 1, 2, true,
         "ПОСТ-СТАЦ. Перемещения по оси Y (мм). Масштаб = 100.\r\nЭтап 1. Вес и давление в рабочем состоянии.", "мм",
         "%3.2f"},
        {"rotation about Z", 1643, 1, 6, true,
         "ПОСТ-СТАЦ. Перемещения вокруг оси Z (рад). Масштаб = 100.\r\nЭтап 1. Вес и давление в рабочем состоянии.",
         "рад", "%3.5f"},
        {"vibration velocity along X", 1644, 4, 1, true, "ПОСТ-ВИБР. Скорости по оси X (м/с). Масштаб = 100.\r\n.",
         "м/с", "%3.2f"},
        {"dynamic angular acceleration", 1645, 5, 4, true,
         "ПОСТ-ДИН. Ускорения вокруг оси X (рад/c^2). Масштаб = 100.\r\n.", "рад/c^2", "%3.5f"},
        {"stresses", 1646, 1, 0, false, "ПОСТ-СТАЦ. Расчётные напряжения (МПа).\r\nЭтап 1. Приведённые напряжения от давления",
         "МПа", "%3.2f"},
        {"relative stresses", 1646, 1, 0, true,
         "ПОСТ-СТАЦ. Относительные напряжения.\r\nЭтап 1. Приведённые напряжения от давления.", "", "%3.2f"},
        {"seismic stresses", 1646, 3, 0, false, "ПОСТ-СЕЙСМ. Расчётные напряжения (МПа).\r\n", "МПа", "%3.2f"},
        {"support loads", 1647, 1, 0, false,
         "ПОСТ-СТАЦ. Нагрузки на опоры: P1,P2,P3 (кН), M1,M2,M3 (кН*м).\r\nРабочее состояние.", "", "%3.3f"},
        {"forces in global axes", 1648, 1, 0, true,
         "ПОСТ-СТАЦ. Силовые факторы в ГСК: Px,Py,Pz (кН), Mx,My,Mz (кН*м).\r\nЭтап 1. Вес и давление в рабочем состоянии",
         "", "%3.3f"},
        {"forces in local axes", 1648, 1, 0, false,
         "ПОСТ-СТАЦ. Силовые факторы в ЛСК: Qx',Qy',Nz' (кН), Mx',My',Mz' (кН*м).\r\nЭтап 1. Вес и давление в рабочем "
         "состоянии",
         "", "%3.3f"},
        {"axial force", 1648, 1, 3, false,
         "ПОСТ-СТАЦ. Силовой фактор Nz' (ЛСК).\r\nЭтап 1. Вес и давление в рабочем состоянии", "кН", "%3.2f"},
        {"moment about y", 1648, 1, 5, true,
         "ПОСТ-СТАЦ. Силовой фактор My (ГСК).\r\nЭтап 1. Вес и давление в рабочем состоянии", "кН*м", "%3.2f"},
        {"spring settlement has no unit", 1651, 1, 8, false, "ПОСТ-СТАЦ. Результаты по пружинам\r\nОсадка", "", "%3.3f"},
        {"spring cold load", 1651, 1, 2, false,
         "ПОСТ-СТАЦ. Результаты по пружинам\r\nНагрузка в холодном состоянии (кН)", "", "%3.3f"},
        {"spring displacement", 1651, 1, 5, false,
         "ПОСТ-СТАЦ. Результаты по пружинам\r\nПолное премещение на этапе 2 (мм)", "", "%3.3f"},
        {"spring height", 1651, 1, 11, false,
         "ПОСТ-СТАЦ. Результаты по пружинам\r\nВысота пружины в рабочем состоянии (мм)", "", "%3.3f"},
        {"seismic criteria", 1652, 3, 0, false, "ПОСТ-СЕЙСМ. МГС. Интегральный параметр (g).\r\n.", "", "%3.2f"},
        {"relative seismic criteria", 1652, 3, 0, true,
         "ПОСТ-СЕЙСМ. МГС. Интегральный параметр (относительные значения).\r\n.", "", "%3.2f"},
        {"mode shape without modes", 1650, 2, 0, false, "ПОСТ-ФОРМ. Форма № 3 (f =  0.000 Гц)", "", "%3.3f"},
        {"unknown analysis", 1643, 2, 1, true, "Неизвестно. Перемещения по оси X (мм). Масштаб = 100.\r\n.", "мм", "%3.2f"},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both legend values are reset for each row, so nothing is inherited from the row before.
        // Rows that expect an empty title and "%3.3f" expect exactly these start values after the
        // update.
        view.LegendTitle.clear();
        view.LegendFormat = "%3.3f";
        view.FQuantity = c.Quantity;
        // For the springs the shown value is chosen by the item, so Param goes there: the height
        // row becomes {1, 11, -1, 0}. Other quantities use item 0, the first stage of the result.
        view.FResultChoice = {c.Kind, c.Quantity == 1651 ? c.Param : 0, -1, 0};
        // Param and Flag are written to every setting they may stand for, which saves a branch per
        // quantity. A row therefore also shows that the settings of other quantities do not
        // disturb its caption.
        view.FDisplParam = c.Param;
        view.FForceParam = c.Param;
        view.FViewAngle = c.Flag;
        view.FForceWCS = c.Flag;
        view.RelativeValues = c.Flag;
        // The index counts from 0 and the caption from 1, so 2 is shown as "Форма № 3". With no
        // modes loaded the frequency reads 0.000.
        view.FModeIndex = 2;
        view.UpdateResultCaption();
        EXPECT_TEXT_EQ(c.Caption, view.CaptionLines);
        EXPECT_TEXT_EQ(c.LegendTitle, view.LegendTitle);
        EXPECT_EQ(c.Format, view.LegendFormat);
    }
}

TEST_F(CaptionTest, DisplacementsInLocalAxesAndWithCollisions)
{
    view.FQuantity = 1643;
    view.FResultChoice = {1, 0, -1, 0};
    // Turns the axes named in the caption from "ГСК" to "ЛСК".
    view.FResultLCS = true;
    // Collisions take over the legend title alone; the caption still lists the units.
    view.FShowCollision = true;
    // A fractional scale is written without trailing zeros, as 2.5, just as 100 has no decimals in
    // the other tests.
    view.DeformScale = 2.5f;
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("ПОСТ-СТАЦ. Перемещения в ЛСК (мм, рад). Масштаб = 2.5.\r\nЭтап 1. Вес и давление в рабочем состоянии.",
                   view.CaptionLines);
    EXPECT_TEXT_EQ("Коллизии", view.LegendTitle);
    // Velocities are never titled by collisions.
    view.FQuantity = 1644;
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("м/с", view.LegendTitle);
}

// Shifts start from two decimals and gain one for each power of ten in the unit's factor:
// centimetres (10) give 2 + 1 = 3, metres (1000) give 2 + 3 = 5. Rotations start from five.
TEST_F(CaptionTest, DecimalsGrowWithTheUnitFactor)
{
    struct {
        // Index into PipelineUnitGroups; Unit is the position within that group. The rows use
        // group 0 for lengths and group 4 for angles.
        int Group;
        int Unit;
        int Component;
        const char* Title;
        const char* Format;
        // Size of the chosen unit in the base unit: 10 mm in a centimetre, pi / 180 = 0.017453292
        // rad in a degree.
        float Divisor;
    } cases[] = {
        {0, 1, 1, "см", "%3.3f", 10.0f},
        {0, 2, 3, "м", "%3.5f", 1000.0f},
        // Degrees have a factor below 1: d = 0, so the rotations keep five decimals.
        {4, 1, 5, "град", "%3.5f", 0.017453292f},
    };
    view.FQuantity = 1643;
    view.FResultChoice = {1, 0, -1, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // Goes back to the default units first, so a row changes one group alone and does not keep
        // the unit of the row before.
        InitPipelineUnitGroups();
        PipelineUnitGroups[c.Group].SetCurrent(c.Unit);
        view.FDisplParam = c.Component;
        view.UpdateResultCaption();
        EXPECT_TEXT_EQ(c.Title, view.LegendTitle);
        EXPECT_EQ(c.Format, view.LegendFormat);
        EXPECT_FLOAT_EQ(c.Divisor, view.ValueDivisor);
    }
    // The criteria keep two decimals in any unit.
    view.FQuantity = 1652;
    view.FResultChoice.Kind = 3;
    view.UpdateResultCaption();
    EXPECT_EQ("%3.2f", view.LegendFormat);
    EXPECT_FLOAT_EQ(1.0f, view.ValueDivisor);
}

// Stress stages that are no stresses: dimensionless values in the
// stage's own decimals, without a unit; only a stage with a relative form
// keeps the relative-values switch.
TEST_F(CaptionTest, DimensionlessStressStagesKeepTheRelativeSwitchOnlyWhereTheyHaveARelativeForm)
{
    // The norm and the stage code together select the text of the item line. Each stage is asked
    // for once with the relative switch off and once with it on.
    struct {
        const char* Name;
        int Norm;
        int Stage;
        bool Relative;
        const char* Caption;
        // The switch as the view leaves it. The update may turn it off itself: fatigue damage goes
        // from true to false, local stability stays true.
        bool RelativeAfter;
    } cases[] = {
        {"fatigue damage", 2, 6, false,
         "ПОСТ-СТАЦ. Расчётные значения.\r\nЭтап 3б. Повреждение от усталости и ползучести", false},
        {"fatigue damage asked relative", 2, 6, true,
         "ПОСТ-СТАЦ. Расчётные значения.\r\nЭтап 3б. Повреждение от усталости и ползучести", false},
        {"local stability", 403, 5, false, "ПОСТ-СТАЦ. Расчётные значения.\r\nЭтап 1. Местная устойчивость", false},
        {"local stability relative", 403, 5, true,
         "ПОСТ-СТАЦ. Относительные значения.\r\nЭтап 1. Местная устойчивость.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        document.NormCode = c.Norm;
        // A base name of its own, so the files of the fixture's result are neither overwritten nor
        // deleted.
        const std::string path = ScratchResultPath("stress_stage");
        // One stage of each sort, with the case's code as the stress stage: the fatigue rows write
        // 1, 1, 6.
        ASSERT_TRUE(TResultFileWriter().Head(202505, {1, 1, 1}).Int32(1).Int32(1).Int32(c.Stage).Save(path + ".rsta"));
        ASSERT_TRUE(TResultFileWriter().Head(1, {1}).Save(path + ".lsta"));
        TResStac result(path, &document);
        // The global points to a local object for the length of one pass. It is set back to the
        // fixture's result below, before this object is destroyed.
        StaticResults = &result;
        view.FQuantity = 1646;
        view.FResultChoice = {1, 0, -1, 0};
        view.RelativeValues = c.Relative;
        // Leftovers of a quantity with a unit. The update has to clear the title and set the
        // divisor back to 1, or the dimensionless values would be shown divided by 10 and labelled
        // in MPa.
        view.LegendTitle = "МПа";
        view.ValueDivisor = 10.0f;
        view.UpdateResultCaption();
        EXPECT_TEXT_EQ(c.Caption, view.CaptionLines);
        EXPECT_TEXT_EQ("", view.LegendTitle);
        EXPECT_EQ("%3.5f", view.LegendFormat);
        EXPECT_FLOAT_EQ(1.0f, view.ValueDivisor);
        EXPECT_EQ(c.RelativeAfter, view.RelativeValues);
        StaticResults = statics.get();
        TResStac::DeleteResultFiles(path);
    }
}

TEST_F(CaptionTest, ForceCaptionClearsTheSectionMarks)
{
    AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    // The marks are sized from the runs in the document, so this follows AddRun and precedes any
    // access to a mark.
    view.ResizeSectionMarks();
    // Any value other than 0 would do; it shows that the caption update wipes a mark that was
    // really set.
    view.SectionMarksOf(0).At(1) = 7;
    view.FQuantity = 1648;
    view.FResultChoice = {1, 0, -1, 0};
    view.UpdateResultCaption();
    EXPECT_EQ(0, view.SectionMarksOf(0).At(1));
}

TEST_F(CaptionTest, TitleLineNamesNormReleaseAndObject)
{
    // The title line is rebuilt by the same call as the caption, although this test selects no
    // quantity.
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("ДАРМИН'2025 (202505). РД 10-249-98. Котельная №2", view.TitleLine);
    // A norm outside the table names neither branch nor document.
    document.NormCode = 999;
    view.UpdateResultCaption();
    EXPECT_TEXT_EQ("'2025 (202505). . Котельная №2", view.TitleLine);
}

TEST_F(CaptionTest, ResultTitleIsOneLineWithoutScale)
{
    // These titles resemble the captions but are not cut from them: the support loads name their
    // axes here, which the caption does not, and no scale is given.
    struct {
        const char* Name;
        int Quantity;
        int Kind;
        int Param;
        bool Flag;
        const char* Title;
    } cases[] = {
        {"displacements", 1643, 1, 0, true, "ПОСТ-СТАЦ. Перемещения в ГСК (мм, рад)."},
        {"accelerations without angles", 1645, 4, 0, false, "ПОСТ-ВИБР. Ускорения в ГСК (м/с^2)."},
        {"rotation", 1643, 1, 4, true, "ПОСТ-СТАЦ. Перемещения вокруг оси X (рад)."},
        {"stresses", 1646, 1, 0, false, "ПОСТ-СТАЦ. Расчетные напряжения (МПа)."},
        {"relative stresses", 1646, 1, 0, true, "ПОСТ-СТАЦ. Относительные напряжения."},
        {"support loads", 1647, 1, 0, false, "ПОСТ-СТАЦ. Нагрузки на опоры (ГСК): P1,P2,P3 (кН), M1,M2,M3 (кН*м)."},
        {"force component", 1648, 1, 2, true, "ПОСТ-СТАЦ. Силовой фактор Py (ГСК)."},
        {"seismic results add the item line", 1643, 3, 3, true, "ПОСТ-СЕЙСМ. Перемещения по оси Z (мм).\r\n"},
        {"other quantities have none", 1651, 1, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        view.FQuantity = c.Quantity;
        // Item 0 for every row. The seismic row ends in "\r\n" with nothing behind it, because no
        // seismic result is loaded to name the item.
        view.FResultChoice = {c.Kind, 0, -1, 0};
        view.FDisplParam = c.Param;
        view.FForceParam = c.Param;
        view.FViewAngle = c.Flag;
        view.FForceWCS = c.Flag;
        view.RelativeValues = c.Flag;
        // The text is returned directly, so UpdateResultCaption is not needed first.
        EXPECT_TEXT_EQ(c.Title, view.BuildResultTitle());
    }
}

TEST_F(CaptionTest, SupportLoadTitleNamesTheAxesOfTheSupportAtTheCurrentSection)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0)});
    // The plain pointer is kept to change the axes later; the test does not delete the support
    // after appending it to the section.
    auto* support = new TCommonOpor();
    run->GetSection(1)->Elements.Append(support);
    support->AttachToSection(run->GetSection(1));
    // The title looks for the support at the current section, so the section has to be selected
    // before the title is built.
    document.SelectSection(run->GetSection(1));
    view.FQuantity = 1647;
    view.FResultChoice = {1, 0, -1, 0};
    EXPECT_TEXT_EQ("ПОСТ-СТАЦ. Нагрузки на опоры (ГСК): P1,P2,P3 (кН), M1,M2,M3 (кН*м).", view.BuildResultTitle());
    // The axes are read from the support on each call, so the next title changes without any other
    // update.
    support->LCS = 1;
    EXPECT_TEXT_EQ("ПОСТ-СТАЦ. Нагрузки на опоры (ЛСК): P1,P2,P3 (кН), M1,M2,M3 (кН*м).", view.BuildResultTitle());
}

TEST_F(CaptionTest, SourceCaptionsByUnitsVariantsAndCombinations)
{
    // The document starts with one variant, which is load case 0 and is renamed here. The variant
    // added next is load case 1.
    document.LoadVariants.At(0)->SetName("Основной");
    auto* winter = new TLoadVariant(&document);
    winter->SetName("Зима");
    document.LoadVariants.Append(winter);
    auto* combination = new TLoadCombination(&document);
    combination->SetName("К1");
    // Load cases count the variants first and then the combinations. With two variants the first
    // combination is load case 2, and its caption restarts the numbering at №1.
    document.LoadCombinations.Append(combination);

    struct {
        int Quantity;
        // Set on some rows whose caption does not depend on it, such as the nozzle stiffnesses
        // with load case 1, to show that no variant is added to their text.
        int LoadCase;
        const char* Caption;
    } cases[] = {
        {1606, 0, "Сосредоточенные массы (т, т*м^2)"},
        {1616, 0, "Собственные перемещения опор (мм, рад)"},
        {1618, 0, "Жёсткости опор (кН/м, кН*м/рад)"},
        {1635, 1, "Линейные (кН/м) и угловые жесткости (кН*м/рад) штуцеров оборудования"},
        {1611, 0, "Погонный вес материала (кН/м)"},
        {1621, 0, "Сортамент труб"},
        {1594, 1, "Исходный трубопровод"},
        // Per-variant values name the load case unless it is the first one.
        {1067, 0, "Давление (МПа)"},
        {1067, 1, "Давление (Вариант нагрузки №1. Зима)"},
        {1067, 2, "Давление (Комбинация нагрузок №1. К1)"},
        {1084, 0, "Стадия работы"},
        // Results and ids the display list does not hold: no caption.
        {1646, 0, ""},
        {1999, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Quantity);
        document.CurrentVariant = c.LoadCase;
        // A text no caption has. The rows that expect an empty caption would fail if the update
        // merely left the old lines in place.
        view.CaptionLines = "stale";
        view.FQuantity = c.Quantity;
        // Kind 0 means source data, so the result quantity 1646 has no caption here although it
        // has one with kind 1.
        view.FResultChoice.Kind = 0;
        view.UpdateResultCaption();
        EXPECT_TEXT_EQ(c.Caption, view.CaptionLines);
    }
}

// The caption as the overlay draws it: one text row per caption line from
// the top, the title line at the bottom.
TEST_F(CaptionTest, CaptionRowsAndTitleAreDrawnOverThePicture)
{
    // Qt needs an application object before fonts can be measured or text painted.
    TestApplication();
    // Counts pixels darker than mid-grey over the full width in rows y1 up to, but not including,
    // y2. Text is found by its ink, not by its shape, so the test does not depend on the glyphs.
    auto darkRows = [](const QImage& image, int y1, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    auto draw = [&] {
        QImage image(400, 200, QImage::Format_RGB32);
        // A new QImage has undefined content; without the fill the dark pixels could not be
        // counted.
        image.fill(Qt::white);
        // The title is placed from the bottom of the view, so the view must have the height of the
        // image.
        view.Height = image.height();
        QPainter painter(&image);
        view.DrawCaptions(&painter);
        return image;
    };
    view.FQuantity = 1646;
    view.FResultChoice = {1, 0, -1, 0};
    view.UpdateResultCaption();
    QImage image = draw();
    // Row height of the default font, used to split the picture into text rows.
    const int t = QFontMetrics(QFont()).height();
    EXPECT_GT(darkRows(image, 0, t), 0);
    EXPECT_GT(darkRows(image, t, 2 * t), 0);
    // The gap between caption and title stays blank, with a spare row left at both ends. For a
    // font 15 pixels high, the rows 45 to 169 of the 200 are checked.
    EXPECT_EQ(0, darkRows(image, 3 * t, image.height() - 2 * t));
    EXPECT_GT(darkRows(image, image.height() - t, image.height()), 0);

    // A source caption is a single row.
    view.FResultChoice.Kind = 0;
    view.FQuantity = 1621;
    view.UpdateResultCaption();
    image = draw();
    EXPECT_GT(darkRows(image, 0, t), 0);
    // Two pixels below the first row are left out as a margin; from there on a second caption row
    // would be noticed.
    EXPECT_EQ(0, darkRows(image, t + 2, image.height() - 2 * t));
}

} // namespace
