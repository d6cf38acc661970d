/*
 * Decides which tables, window settings and paper sizes are offered for a result type. The model
 * facts are turned into a sequence of conditional additions, and the order of those calls is the
 * order of the rows. Each accepted table also records its position, so the sequence must be kept
 * when tables are added. The paper helpers format the printer's sizes and complete the list with
 * A3 and A4.
 */
#include "ReportCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "ReportItems.h"

namespace {

// Rows stand in result-type order, because FindReportWindowKind takes row resultType - 1.
const TReportWindowKind WindowKinds[6] = {
    {"Сводные таблицы (СТАЦ)", 102200, false, false, true},
    {"Сводные таблицы (ФОРМ)", 102400, true, false, false},
    {"Сводные таблицы (СЕЙСМ)", 102200, true, false, true},
    {"Сводные таблицы (ВИБР)", 102460, true, false, true},
    {"Сводные таблицы (ДИН)", 102470, true, false, true},
    {"Сводные таблицы пользователя (ЖДН)", 102480, false, true, false},
};

// Gathers pointers to items obtained from ReportItem; it doesn't own them, so they must outlive
// the returned list.
class TCatalogue {
public:
    void Add(int number, bool condition)
    {
        // A refused item uses up no position. If three items are in the list, Add(4, false)
        // followed by Add(5, true) gives item 5 the Order 3.
        if (!condition)
            return;
        TReportItem& item = ReportItem(number);
        // Taken before the push, so the first item gets 0.
        item.Order = static_cast<std::int32_t>(Items.size());
        Items.push_back(&item);
    }
    std::vector<TReportItem*> Items;
};

// Items added with true are offered for every static result; the rest depend on what the model
// holds.
void FillStatic(TCatalogue& c, const TReportModelFacts& f)
{
    c.Add(1, true);
    c.Add(2, true);
    c.Add(3, true);
    c.Add(4, f.HasCompense);
    c.Add(5, f.HasPrug);
    c.Add(6, f.HasUpOpor);
    c.Add(7, f.HasOpor);
    c.Add(8, f.HasPodvesk);
    c.Add(9, true);
    c.Add(10, f.HasArmature);
    c.Add(11, true);
    c.Add(12, f.PipeSortaments);
    c.Add(13, f.ElbowSortaments);
    c.Add(14, f.TeeSortaments);
    c.Add(15, f.PipeSortaments);
    c.Add(16, f.ElbowSortaments);
    c.Add(17, f.TeeSortaments);
    c.Add(18, f.HasCompenseStress);
    c.Add(19, true);
    c.Add(20, f.TeeSortaments);
    c.Add(21, f.NormCode == 3 && f.HasInsulation1);
    c.Add(22, f.NormCode == 3 && f.HasInsulation2);
    c.Add(23, f.HasReducer);
    c.Add(24, f.HasFlangeCheck2);
    c.Add(25, f.NormCode == 8 && f.HasFlangeCheck8);
}

// Serves types 3, 4 and 5 from one sequence. The numbers near the end are not ascending: the
// calls, not the numbers, set the row order.
void FillDynamic(TCatalogue& c, int type, const TReportModelFacts& f)
{
    const bool seism = type == 3;
    const bool vibr = type == 4;
    const bool dyn = type == 5;
    // Vibration of kind 1 offers no support or equipment loads; dynamics no
    // spring, support or rigid-hanger loads.
    const bool vibrLoads = vibr && f.VibrationKind == 2;
    // For dynamics this is false while anyLoads is true, so type 5 can offer item 36 but not 32 to
    // 35. Vibration of kind 1 makes both false.
    const bool supports = seism || vibrLoads;
    const bool anyLoads = seism || vibrLoads || dyn;
    // Each analysis has its own method flag; the last branch is dynamics. Only item 37 depends on
    // it.
    const bool full = seism ? f.SeismFullMethod : vibr ? f.VibrFullMethod : f.DynFullMethod;
    c.Add(30, seism);
    c.Add(31, true);
    c.Add(32, supports && f.HasPrug);
    c.Add(33, supports && f.HasUpOpor);
    c.Add(34, supports && f.HasOpor);
    c.Add(35, supports && f.HasPodvesk);
    c.Add(36, anyLoads && f.HasAmort);
    c.Add(37, anyLoads && f.HasDamper && full);
    c.Add(38, anyLoads);
    c.Add(39, f.PipeSortaments);
    c.Add(40, f.ElbowSortaments);
    c.Add(41, f.TeeSortaments);
    c.Add(42, f.PipeSortaments);
    c.Add(43, f.ElbowSortaments);
    c.Add(44, f.TeeSortaments);
    c.Add(46, seism);
    c.Add(29, seism);
    c.Add(28, seism && f.SeismOutBySteps);
    c.Add(49, seism && f.SeismOutBySteps);
    c.Add(51, dyn);
    c.Add(50, vibr);
    c.Add(47, seism);
    c.Add(48, seism && f.TeeSortaments);
}

} // namespace

// For example, type 3 gives WindowKinds[2]; 0 and 7 give null.
const TReportWindowKind* FindReportWindowKind(int resultType)
{
    if (resultType < 1 || resultType > 6)
        return nullptr;
    return &WindowKinds[resultType - 1];
}

// An unknown type returns an empty list.
std::vector<TReportItem*> FillReportCatalogue(int resultType, const TReportModelFacts& facts)
{
    TCatalogue catalogue;
    switch (resultType) {
    case 1:
        FillStatic(catalogue, facts);
        break;
    case 2:
        catalogue.Add(26, true);
        catalogue.Add(27, true);
        break;
    case 3:
    case 4:
    case 5:
        FillDynamic(catalogue, resultType, facts);
        break;
    case 6:
        catalogue.Add(52, true);
        catalogue.Add(53, true);
        catalogue.Add(54, facts.HasBasePrug);
        catalogue.Add(55, facts.HasType2Prug);
        catalogue.Add(56, facts.HasArmature);
        break;
    default:
        break;
    }
    return catalogue.Items;
}

TPaperEntry MakePaperEntry(const char* name, const PaperInfo& info)
{
    char text[128];
    // Sizes come in tenths of a millimetre: 2100 prints as 210 and 2159 as 215.9. Text longer than
    // the buffer is cut.
    std::snprintf(text, sizeof text, "%s (%G x %G мм)", name, info.Width / 10.0, info.Height / 10.0);
    return {text, info};
}

void AddStandardPapers(std::vector<TPaperEntry>& papers)
{
    // Papers are compared by code, not by name or size, so a printer's own entry with code 9 keeps
    // the standard A4 out. The list is captured by reference, so each call sees its current
    // content.
    auto has = [&papers](std::int32_t code) {
        return std::any_of(papers.begin(), papers.end(), [code](const TPaperEntry& e) { return e.Info.Code == code; });
    };
    char text[64];
    if (!has(8)) {
        std::snprintf(text, sizeof text, "%s (%d x %d мм)", "A3", 297, 420);
        papers.push_back({text, {2970, 4200, 8}});
    }
    if (!has(9)) {
        std::snprintf(text, sizeof text, "%s (%d x %d мм)", "A4", 210, 297);
        papers.push_back({text, {2100, 2970, 9}});
    }
}
