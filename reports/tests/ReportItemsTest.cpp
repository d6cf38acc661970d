/*
 * Checks the catalogue of report items reached by number through ReportItem, which gives out
 * references to shared objects. Kinds, captions, classes and defaults are read first; then item 34
 * is changed, compared with item 7 and put back.
 */
#include "ReportItems.h"

#include <gtest/gtest.h>

#include <string>

#include "TextError.h"

// The objects stand in their order with their kinds, classes and defaults,
// and each keeps its own choices even where kind and caption repeat.
TEST(ReportItemsTest, TheCatalogueOfItemsKeepsItsOrderClassesAndDefaults)
{
    struct Case {
        int number;
        int kind;
        const char* caption;
    };
    const Case cases[] = {
        {1, 1, "Исходные данные"},
        {7, 12, "Нагрузки на опорные конструкции"},
        {25, 39, "Прочность и плотность фланцев"},
        {26, 202, "Собственные частоты..."},
        {34, 12, "Нагрузки на опорные конструкции"},
        {35, 30, "Нагрузки на жёсткие подвески"},
        {51, 211, "Перемещение/скорость/ускорение для выбранного сечения..."},
        {56, 305, "Нагрузки на патрубки арматуры"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportItem(c.number).Kind, c.kind) << c.number;
        // Wrapping in std::string compares the text; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_EQ(std::string(ReportItem(c.number).Caption), c.caption) << c.number;
    }
    // A reference cast throws std::bad_cast on the wrong class, so these loops check the class as
    // well as the default.
    for (int n : {3, 11})
        EXPECT_EQ(dynamic_cast<TReportDisplItem&>(ReportItem(n)).DisplType, 1) << n;
    for (int n : {28, 29})
        EXPECT_EQ(dynamic_cast<TReportSeismItem&>(ReportItem(n)).Lcs, 0) << n;
    for (int n : {49, 50, 51}) {
        auto& dva = dynamic_cast<TReportDVAItem&>(ReportItem(n));
        EXPECT_EQ(dva.ShowD + dva.ShowV + dva.ShowA, 3) << n;
        EXPECT_EQ(dva.DisplType, 1) << n;
        EXPECT_EQ(dva.Lcs, 0) << n;
    }
    EXPECT_EQ(dynamic_cast<TReportDisplItem*>(&ReportItem(2)), nullptr);
    int classed = 0;
    for (int n = 1; n <= ReportItemCount; ++n)
        classed += dynamic_cast<TReportDisplItem*>(&ReportItem(n)) != nullptr ||
                   dynamic_cast<TReportSeismItem*>(&ReportItem(n)) != nullptr ||
                   dynamic_cast<TReportDVAItem*>(&ReportItem(n)) != nullptr;
    // Items 3, 11, 28, 29, 49, 50 and 51 make seven, so no other item may have one of these
    // classes.
    EXPECT_EQ(classed, 7);

    // The support loads of the seismic window are their own object.
    ReportItem(34).Marker = 1;
    ReportItem(34).Stages = {2, 0};
    EXPECT_EQ(ReportItem(7).Marker, 0);
    EXPECT_TRUE(ReportItem(7).Stages.empty());
    EXPECT_EQ(&ReportItem(34), &ReportItem(34));
    // The changes outlive this test, so they are undone; a failed EXPECT does not return early and
    // skip this.
    ReportItem(34).Marker = 0;
    ReportItem(34).Stages.clear();

    // Numbering starts at 1, and 0 and 57 lie just outside the valid range.
    EXPECT_THROW(ReportItem(0), CTextError);
    EXPECT_THROW(ReportItem(57), CTextError);
}
