#include "CalcStacRules.h"

#include <gtest/gtest.h>

TEST(CalcStacRules, NRStaLoadsAndStoresThroughTheListAndTheSwitch)
{
    struct Case {
        int nrsta, item;
        bool gidro;
        int stored;
    };
    const Case cases[] = {
        {1, 2, false, 1},  {2, 0, false, 2},  {3, 2, false, 1},   {4, 0, false, 2},  {8, 1, false, 8},
        {10, 2, true, 10}, {11, 0, true, 11}, {12, 1, true, 12},  {5, 0, false, 2},  {0, 0, false, 2},
        {13, 0, true, 11}, {-3, 0, false, 2}, {9, 0, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item, TypeCalcItemOfNRSta(c.nrsta)) << c.nrsta;
        EXPECT_EQ(c.gidro, GidroOfNRSta(c.nrsta)) << c.nrsta;
        EXPECT_EQ(c.stored, NRStaOf(TypeCalcItemOfNRSta(c.nrsta), GidroOfNRSta(c.nrsta))) << c.nrsta;
    }
    EXPECT_EQ(-1, NRStaOf(-1, false));
    EXPECT_EQ(-1, NRStaOf(3, true));
}

TEST(CalcStacRules, AFrictionSettingOutsideTheListIsTheInitialItem)
{
    for (int t : {0, 1, 2})
        EXPECT_EQ(t, TrenieItemOfTypTre(t));
    for (int t : {3, 5, 9, 10, 100, -1})
        EXPECT_EQ(1, TrenieItemOfTypTre(t)) << t;
}

TEST(CalcStacRules, TheNormShapesTheWindow)
{
    const TStacNormLayout n2 = StacLayoutForNorm(2);
    EXPECT_EQ("Коэффициент перегрузки по температурным деформациям", n2.KPCaption);
    EXPECT_EQ((std::vector<std::string>{"Среднетемпературный", "Высокотемпературный"}), n2.TypePipeItems);
    EXPECT_TRUE(n2.ShowKP && n2.ShowModesAndLenses && n2.TypePipeEnabled);

    const TStacNormLayout n7 = StacLayoutForNorm(7);
    EXPECT_FALSE(n7.ShowModesAndLenses || n7.TypePipeEnabled || n7.ShowKP);
    EXPECT_EQ("Коэффициент перегрузки", n7.KPCaption);

    EXPECT_EQ(3u, StacLayoutForNorm(202).TypePipeItems.size());
    for (int norm : {3, 4, 302, 402, 403, 404}) {
        const TStacNormLayout layout = StacLayoutForNorm(norm);
        EXPECT_FALSE(layout.TypePipeEnabled) << norm;
        EXPECT_FALSE(layout.ShowKP) << norm;
        EXPECT_TRUE(layout.ShowModesAndLenses) << norm;
    }
    const TStacNormLayout n702 = StacLayoutForNorm(702);
    EXPECT_FALSE(n702.ShowKP);
    EXPECT_TRUE(n702.TypePipeEnabled);
    EXPECT_EQ((std::vector<std::string>{"Низкотемпературный", "Высокотемпературный"}), StacLayoutForNorm(1).TypePipeItems);
}
