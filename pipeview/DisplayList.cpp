#include "DisplayList.h"

#include <algorithm>

#include "QuantityCatalogue.h"

namespace {

// The visualisation commands in toolbar order: the source pipeline and the
// coordinates, the materials, the strength values, the loads, the
// coefficients, the soil, the dynamic model, the section and insulation
// quantities, the supports and springs, and the checks.
constexpr std::uint32_t Ids[] = {
    1594, 1595, 1000, 1001, 1002, 1006, 1004, 1003, 1005, 1059, 1008, 1007, 1010, 1009, 1011, 1013, 1012,
    1016, 1015, 1014, 1017, 1018, 1023, 1025, 1026, 1028, 1029, 1031, 1019, 1020, 1021, 1022, 1032, 1033,
    1034, 1035, 1036, 1037, 1039, 1040, 1041, 1042, 1043, 1045, 1044, 1046, 1047, 1048, 1049, 1050, 1051,
    1052, 1053, 1054, 1055, 1056, 1057, 1067, 1069, 1070, 1071, 1093, 1092, 1094, 1095, 1096, 1097, 1098,
    1099, 1100, 1072, 1611, 1612, 1613, 1614, 1615, 1596, 1597, 1598, 1623, 1600, 1297, 1298, 1299, 1300,
    1301, 1303, 1304, 1305, 1306, 1307, 1308, 1086, 1087, 1101, 1073, 1074, 1075, 1076, 1077, 1078, 1108,
    1109, 1110, 1111, 1113, 1079, 1081, 1088, 1105, 1106, 1107, 1125, 1126, 1127, 1601, 1602, 1606, 1607,
    1603, 1608, 1604, 1605, 1621, 1599, 1637, 1622, 1625, 1624, 1290, 1291, 1292, 1294, 1295, 1296, 1636,
    1185, 1186, 1197, 1195, 1278, 1616, 1617, 1619, 1618, 1626, 1627, 1628, 1629, 1630, 1631, 1632, 1633,
    1634, 1422, 1423, 1424, 1425, 1638, 1639, 1084, 1085, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155,
    1156, 1157, 1158, 1640, 1641, 1609, 1610, 1620, 1635,
};

} // namespace

std::span<const std::uint32_t> DisplayListIds()
{
    return Ids;
}

std::optional<TDisplayEntry> FindDisplayEntry(std::uint32_t id)
{
    if (id == 0 || std::find(std::begin(Ids), std::end(Ids), id) == std::end(Ids))
        return std::nullopt;
    return TDisplayEntry{id, FindQuantityInfo(id)};
}
