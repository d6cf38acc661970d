// The caption of the FE view's result pictures over documents with and
// without a fitting, and the load lines of each fitting kind.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

#include "Cp1251Assert.h"
#include "Document.h"
#include "GridDoc.h"
#include "GridView.h"
#include "OffscreenViewHost.h"
#include "OrvElementFake.h"
#include "ShowFE.h"
#include "ShowSE.h"
#include "TestApplication.h"
#include "UnitGroup.h"

namespace {

// One row of the caption table: Setup changes a fresh fixture and Expected is the whole caption,
// line breaks included. Name appears only in the failure message.
struct TCaptionCase {
    const char* Name;
    std::function<void(TGridView&, TGridDoc&, TOrvElementFake&)> Setup;
    const char* Expected;
};

// A hexahedron document, with the fitting only when the case sets one.
class TCaptionFixture {
public:
    TCaptionFixture()
    {
        // Setup lambdas run after this constructor, so they change a view that already has its
        // document attached.
        TestApplication();
        doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1);
        view.SetGridDocument(&doc);
        view.FOptions.FlaggedOnly = 0;
    }
    // Every point of the one element shows value; the first the second value.
    void SetPointValues(float value, float first)
    {
        // The element comes from the view's own FShow, so the document must already be attached.
        // The writes go straight into the result points the extremes are read from.
        CShowFE& fe = *view.FShow.GetAt(0)->GetElement(0);
        for (int p = 0; p < fe.pointCount; ++p)
            fe.points[p].accumulated = p == 0 ? first : value;
    }
    // The string starts non-empty so that a builder that appended, or returned without touching
    // it, would fail. The case expecting an empty caption depends on this.
    std::string Build()
    {
        std::string caption = "old text";
        view.BuildResultCaption(caption);
        return caption;
    }

    // Members are destroyed in reverse order, so the view goes first, while the document, fitting
    // and host it can reach through pointers still exist.
    TGridDoc doc;
    TOrvElementFake fitting;
    TOffscreenViewHost host;
    TGridView view{&host};
};

// Attaches the fixture's fake by plain pointer; the fixture keeps owning it. The kind decides
// which load record a case must fill: the tee cases use Load3, the reducer Load2, the elbow and
// joint Load1.
void WithFitting(TGridView& view, TGridDoc& doc, TOrvElementFake& fitting, int kind)
{
    fitting.Kind = kind;
    doc.Fitting = &fitting;
    (void)view;
}

TEST(GridViewCaption, LinesByAnalysisKindAndFitting)
{
    // Static because the view stores only a pointer to the unit. With 1000 per unit, the point
    // values 2000 and 5000 come out as 2 and 5.
    static CUnitGroup kpa;
    kpa.SetCount(1);
    kpa.SetUnit(0, 1000.0f, "кПа");
    const TCaptionCase cases[] = {
        {"source model without fitting", [](TGridView& v, TGridDoc&, TOrvElementFake&) { v.FOptions.DisplayKind = 2; },
         "Линейно-упругий расчёт ИПКЭ\r\nИсходная модель"},
        {"analysis kind 3 starts empty",
         [](TGridView& v, TGridDoc& d, TOrvElementFake&) {
             // This kind has no analysis name, so the heading begins with the space that normally
             // separates the name from the suffix.
             d.CalcOptions.kind = 3;
             v.FOptions.DisplayKind = 2;
         },
         " ИПКЭ\r\nИсходная модель"},
        {"tee of form 1 shows its form, not the families, nor the materials line",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingTee);
             // Form 1 changes the heading's suffix to the form's own text; the fitting cases that
             // leave ModelForm alone expect the family suffix. Display kind 3 then adds no second
             // line, so there is no trailing break either.
             f.ModelForm = 1;
             v.FOptions.DisplayKind = 3;
         },
         "Линейно-упругий расчёт (ИПКЭ 16)"},
        {"extreme values in the legend unit",
         [&](TGridView& v, TGridDoc&, TOrvElementFake&) {
             v.FOptions.DisplayKind = 77;
             v.FLegendUnit = &kpa;
         },
         "Линейно-упругий расчёт ИПКЭ\r\nЭквивалентное напряжение Мизеса\r\n"
         "Min/Max по точкам интегрирования 2 / 5 кПа"},
        {"component kind in global axes",
         [](TGridView& v, TGridDoc&, TOrvElementFake&) {
             v.FOptions.DisplayKind = 67;
             // The axes note follows the quantity name without a space. No legend unit is set
             // here, so the values stay 2000 and 5000 and the line ends with the space before the
             // absent unit name.
             v.FOptions.AxesMode = 1;
         },
         "Линейно-упругий расчёт ИПКЭ\r\nНормальное напряжение Sx(Глобальная СК)\r\n"
         "Min/Max по точкам интегрирования 2000 / 5000 "},
        {"deformed model with its scale",
         [](TGridView& v, TGridDoc&, TOrvElementFake&) {
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 25.0f;
         },
         "Линейно-упругий расчёт ИПКЭ\r\nДеформированная модель (Масштаб 25)"},
        {"limit load at the second of three steps",
         [](TGridView& v, TGridDoc& d, TOrvElementFake&) {
             d.CalcOptions.kind = 7;
             d.StepNumbers = {1, 5, 9};
             d.LoadParameters = {0.25f, 0.5f, 0.75f};
             // FLoadStep is a zero-based index into both arrays: 1 picks step number 5 and
             // parameter 0.5. The caption prints the stored step number, not the index.
             v.FLoadStep = 1;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 2.0f;
         },
         "Расчёт предельной нагрузки ИПКЭ\r\nДеформированная модель (Масштаб 2)\r\nНомер шага по нагрузке 5 (t = 0.5)"},
        {"mode shape with its frequency",
         [](TGridView& v, TGridDoc& d, TOrvElementFake&) {
             d.CalcOptions.kind = 4;
             // Frequencies are held in rad/s and the caption also gives hertz: 6.2831853 / 2π =
             // 1.0000. FModeIndex counts from zero, so 1 is printed as form 2.
             d.Frequencies = {1.0f, 6.2831853f};
             v.FModeIndex = 1;
             v.FOptions.DisplayKind = 126;
         },
         "Расчёт собственных частот и форм ИПКЭ\r\nФорма №2. Частота 6.2832 рад/с ( 1.0000 Гц )"},
        {"temperature field", [](TGridView& v, TGridDoc&, TOrvElementFake&) { v.FOptions.DisplayKind = 127; },
         "Линейно-упругий расчёт ИПКЭ\r\nПоле температур"},
        {"a geometric document part empties the caption",
         [](TGridView& v, TGridDoc&, TOrvElementFake&) {
             // Static because the view keeps the pointer after this lambda returns and reads it
             // when the caption is built.
             static TDocument part;
             part.SetDocumentKind(1);
             v.Document = &part;
         },
         ""},
        {"tee with pressure and branch force from the user's factors",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingTee);
             f.Load3.FactorSource = 2;
             f.Load3.Pressure = 2.5f;
             // Forces are scaled by 1000 for the caption, 0.004 giving 4 kN, while the pressure of
             // 2.5 is printed as stored. Switch 0 brings in the pressure line and switch 2 this
             // force.
             f.Load3.End(2)[2] = 0.004f;
             v.FLoadFactors.Switches[0] = 1.0f;
             v.FLoadFactors.Switches[2] = 1.0f;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие факторы\r\n"
         "Давление (C-C) (2.5 МПа)\r\nОсевые силы по торцу штуцера (C-C) (4 кН)"},
        {"unit factors give the lines without values",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingReducer);
             // Source 1 selects the unit-factor heading and drops the value in parentheses, so no
             // load numbers need to be set.
             f.Load2.FactorSource = 1;
             v.FLoadFactors.Switches[5] = 1.0f;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие единичные факторы\r\n"
         "Крутящий момент My (А-А)"},
        {"factors from a pipeline project",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             f.Load1.FactorSource = 3;
             f.Load1.SetName("Этап 2");
             // Moments are scaled like forces: 0.0125 becomes 12.5 kN·m. In this line the value
             // follows the section tag without a space, unlike the tee's force line, and the
             // expected text keeps that difference.
             f.Load1.End(0)[3] = 0.0125f;
             v.FLoadFactors.Switches[3] = 1.0f;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\n"
         "Нагружающие факторы из КЕСТРУН (Этап 2)\r\nИзгибающий момент Mx в плоскости (С-С)(12.5 кН*м)"},
        {"a seismic spectrum's form",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             f.Load1.FactorSource = 4;
             f.Load1.StageCode = 2;
             // GroupIndex counts from one, unlike FModeIndex: form 3 reads the third value, 3.5.
             // SeriesKind 12 gives the spectrum wording and hertz.
             f.Load1.GroupIndex = 3;
             f.HasSeries = true;
             f.SeriesKind = 12;
             f.SeriesValues = {1.5f, 2.5f, 3.5f};
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие факторы из МЕРВАН\r\n"
         "Воздействие №2 (спектр). Форма №3 (3.5 Гц)"},
        {"an accelerogram's point",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             f.Load1.FactorSource = 4;
             f.Load1.StageCode = 1;
             f.Load1.GroupIndex = 1;
             f.HasSeries = true;
             // SeriesKind 21 switches the wording to an accelerogram's point and the unit to
             // seconds; point 1 reads the first value, 0.02.
             f.SeriesKind = 21;
             f.SeriesValues = {0.02f};
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие факторы из МЕРВАН\r\n"
         "Воздействие №1 (акселерограмма). Точка №1 (0.02 сек)"},
        {"a seismic source without a series adds the line and its break",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingJoint);
             f.Load1.FactorSource = 4;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие факторы из МЕРВАН\r\n"},
        {"pressures shown on a fitting: the load picture's unit lines",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             f.Load1.FactorSource = 2;
             v.FLoadFactors.Switches[0] = 1.0f;
             // With display kind 5 the factor line has neither a load heading nor a value,
             // although source 2 gives both under display kind 10.
             v.FOptions.DisplayKind = 5;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nПоле поверхностного давления\r\nДавление (C-C)"},
        {"a step analysis of the fitting itself adds no load lines",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             // The kind is set on the fitting, not on the document, so the heading still names the
             // linear analysis. The load heading stays, but switch 0 adds no line under it.
             f.CalcOptions.kind = 5;
             v.FLoadFactors.Switches[0] = 1.0f;
             v.FOptions.DisplayKind = 10;
             v.DeformScale = 3.0f;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nДеформированная модель (Масштаб 3)\r\nНагружающие факторы"},
        {"a seismic strength action in relative values",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             // The action index counts from zero, so 1 is printed as action 2.
             v.FLoadFactors.SelectionWord2 = 1;
             v.FOptions.RelativeValues = 1;
             v.FOptions.DisplayKind = 131;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nОтносительные напряжения. Статика + Сейсмика. Воздействие №2.\r\n"
         "Min/Max по точкам интегрирования 2000 / 5000 "},
        {"a strength item the norm names itself",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             f.NormCode = 302;
             // Two items are needed because SelectionWord2 is 1 and picks the second; that item's
             // caption then replaces the general stress name.
             f.ResultItems.resize(2);
             f.ResultItems[1].Kind = 13;
             f.ResultItems[1].SetCaption("Местные напряжения");
             v.FLoadFactors.SelectionWord2 = 1;
             v.FOptions.DisplayKind = 129;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nМестные напряжения\r\nMin/Max по точкам интегрирования 2000 / 5000 "},
        {"a strength index past the list",
         [](TGridView& v, TGridDoc& d, TOrvElementFake& f) {
             WithFitting(v, d, f, FittingElbow);
             // No result items are filled, so index 4 matches nothing: the general name stays,
             // followed by its full stop and a space with no item text after them.
             v.FLoadFactors.SelectionWord2 = 4;
             v.FOptions.DisplayKind = 129;
         },
         "Линейно-упругий расчёт (СПКЭ)\r\nПриведённые напряжения. \r\nMin/Max по точкам интегрирования 2000 / 5000 "},
    };
    for (const TCaptionCase& c : cases) {
        TCaptionFixture f;
        // The first argument goes to every point but the first, so the minimum is 2000 and the
        // maximum 5000. A new fixture for each row keeps switches and options from leaking into
        // the next.
        f.SetPointValues(5000.0f, 2000.0f);
        c.Setup(f.view, f.doc, f.fitting);
        EXPECT_TEXT_EQ(c.Expected, f.Build().c_str()) << c.Name;
    }
}

TEST(GridViewCaption, NoPointValueGivesNoExtremeLine)
{
    TCaptionFixture f;
    // Zeroing the counts leaves no point to take an extreme from, while the elements themselves
    // stay in place. Null slots in the list are skipped.
    for (CShowFE* fe : f.view.FShow.GetAt(0)->elements)
        if (fe != nullptr)
            fe->pointCount = 0;
    f.view.FOptions.DisplayKind = 40;
    const std::string caption = f.Build();
    EXPECT_EQ(std::string::npos, caption.find("Min/Max"));
    // The break after the quantity name remains even when no extreme line follows it.
    EXPECT_EQ("\r\n", caption.substr(caption.size() - 2));
}

// The tags of each kind's lines byte by byte in the program's code page:
// Latin C (0x43) and A (0x41), Cyrillic С (0xD1) and А (0xC0).
TEST(GridViewCaption, SymmetryTagsKeepTheirLatinAndCyrillicLetters)
{
    const struct {
        int Kind;
        int Factor;
        // Written as hex escapes because the Latin and Cyrillic letters look alike in source text.
        // The hyphen and the closing bracket are not hex digits, so each escape ends after two.
        const char* Tag; // as the program's bytes
    } cases[] = {
        {FittingTee, 0, "(\x43-\x43)"},       {FittingTee, 5, "(\x43-\x41)"},       {FittingTee, 6, "(\x41-\x43)"},
        {FittingTee, 9, "(\x41-\x41)"},       {FittingElbow, 1, "(\x43-\x43)"},     {FittingElbow, 2, "(\xD1-\xD1)"},
        {FittingElbow, 4, "(\xC0-\xD1)"},     {FittingElbow, 5, "(\xC0-\xC0)"},     {FittingReducer, 2, "(\xD1-\xD1)"},
        {FittingReducer, 3, "(\xD1-\xC0)"},   {FittingReducer, 4, "(\xC0-\xD1)"},   {FittingExpansionJoint, 5, "(\xC0-\xC0)"},
    };
    for (const auto& c : cases) {
        TCaptionFixture f;
        WithFitting(f.view, f.doc, f.fitting, c.Kind);
        // The kind must be set first, since it determines which load record is returned. Source 1
        // prints no value, which leaves the tag as the end of the line.
        f.fitting.GetCurrentLoad()->FactorSource = 1;
        f.view.FLoadFactors.Switches[c.Factor] = 1.0f;
        f.view.FOptions.DisplayKind = 10;
        const std::string caption = f.Build();
        // Only one switch is on, so the text after the last break is that factor's line.
        const std::string line = caption.substr(caption.rfind("\r\n") + 2);
        // A tag is five bytes in a single-byte code page. A shorter line would make the
        // subtraction below wrap around, so the test stops here instead.
        ASSERT_GE(line.size(), 5u) << c.Kind << " " << c.Factor;
        EXPECT_EQ(std::string(c.Tag), line.substr(line.size() - 5)) << c.Kind << " " << c.Factor;
    }
}

} // namespace
