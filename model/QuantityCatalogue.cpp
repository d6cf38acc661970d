// The display catalogue, the hooks of the segment quantity table and of the
// template sets, and the lookup by id.
#include "QuantityCatalogue.h"

#include "PropertyTable.h"

namespace {

// Holds the catalogue of display quantities and gives one lookup by id over two tables, the
// replaceable segment table first and the display table second. Both are constant-initialised, so
// lookups already work while other static objects are being built. The template sets are reached
// through two installed function pointers; installing them also rewrites the template pointers
// kept in the records. The tables, the segment table pointer and the two lookups are state shared
// by the whole program, and the code here does no locking.
constexpr std::uint32_t AllNormsWithButton = QuantityToolbarBit | QuantityAllNorms;
// Bits are rows of the norm table, not norm codes. 0xD7 sets bits 0, 1, 2, 4, 6 and 7, and 0x400
// is bit 10 although it stands for norm 7, so reordering the norm table would change what these
// masks mean.
constexpr std::uint32_t ThinningNorms = 0xD7;  // norms 0, 1, 2, 3, 4 and 402
constexpr std::uint32_t AutofrettageNorms = 0x400; // norm 7
constexpr std::uint32_t OvalityNorms = 0x300;  // norms 403 and 404

// These numbers go to GetPipelineUnitGroup by way of TQuantityInfo::GetUnitGroup; a record with a
// negative number has no units.
constexpr std::int32_t DistributedLoadUnits = 5;
constexpr std::int32_t ForceUnits = 9;
constexpr std::int32_t LinearStiffnessUnits = 11;
constexpr std::int32_t FractionUnits = 16;
// The rod length's record has always held its own id here, which is no unit
// group; GetUnitGroup answers null for it, so nothing formats through it.
constexpr std::int32_t RodLengthUnits = 1629;

// Builds a record that names something to show but carries no value: its type is QuantityNone, so
// IsGiven and IsValueGiven answer true without reading data. The initialiser is positional and
// depends on the member order of TQuantityInfo.
constexpr TQuantityInfo Display(std::uint32_t id, const char* key, const char* name, const char* group,
                                std::int32_t unitGroup = -1, std::uint32_t normMask = QuantityAllNorms)
{
    return TQuantityInfo{id, nullptr, key, name, group, QuantityNone, -1, nullptr, nullptr, 0, 0, 0, 0,
                         unitGroup, normMask};
}

constexpr char Loads[] = "Нагрузка";
constexpr char DynamicModel[] = "Динамическая модель";
constexpr char Pipe[] = "Труба";
constexpr char Support[] = "Опора";
constexpr char Spring[] = "Пружина";
constexpr char Autofrettage[] = "Автофретирование";
constexpr char Ovality[] = "Проверка овальности";

// Constant-initialised, so it is complete before any static initialiser
// runs; afterwards only actions, images and templates are set in it.
constinit TQuantityInfo DisplayQuantities[DisplayQuantityCount + 1] = {
    Display(1594, "Source", "Исходный трубопровод", nullptr, -1, AllNormsWithButton),
    Display(1595, "Coord", "Координаты сечений", nullptr, -1, AllNormsWithButton),
    Display(1611, "Qst", "Погонный вес материала", Loads, DistributedLoadUnits, AllNormsWithButton),
    Display(1612, "Qpr", "Погонный вес продукта", Loads, DistributedLoadUnits, AllNormsWithButton),
    Display(1613, "Qiso", "Погонный вес изоляции", Loads, DistributedLoadUnits, AllNormsWithButton),
    Display(1614, "Qsum", "Суммарный погонный вес без учёта коэффициентов", Loads, DistributedLoadUnits,
            AllNormsWithButton),
    Display(1615, "SumK", "Суммарный погонный вес с учётом коэффициентов", Loads, DistributedLoadUnits,
            AllNormsWithButton),
    Display(1596, "Q1", "Распределенная нагрузка по оси X", Loads, DistributedLoadUnits),
    Display(1597, "Q2", "Распределенная нагрузка по оси Y", Loads, DistributedLoadUnits),
    Display(1598, "Q3", "Распределенная нагрузка по оси Z", Loads, DistributedLoadUnits, AllNormsWithButton),
    Display(1623, "M3", "Погонный момент по Z от неравномерного прогрева", Loads, ForceUnits),
    Display(1600, "ValuePower", "Сосредоточенные нагрузки", Loads),
    Display(1601, "DynLib", "Динамические степени свободы", DynamicModel),
    Display(1602, "DisposeMass", "Расположение (величины) масс", DynamicModel),
    Display(1606, "ValueMass", "Сосредоточенные массы", DynamicModel),
    Display(1607, "VibrSource", "Вибровоздействия", DynamicModel),
    Display(1603, "Vibr", "Вибровоздействия (с массами)", DynamicModel),
    Display(1608, "DynSource", "Динамические воздействия ", DynamicModel),
    Display(1604, "Dyn", "Динамические воздействия (с массами)", DynamicModel),
    Display(1605, "VibrMeterage", "Виброизмерения", DynamicModel),
    Display(1621, "PipeSort", "Сортамент труб", Pipe, -1, AllNormsWithButton),
    Display(1599, "Iso", "Тип изоляции", Pipe),
    Display(1637, "Siso", "Толщина изоляции", Pipe),
    Display(1622, "Diso", "Диаметр кожуха изоляции", Pipe),
    Display(1625, "C1", "Допуск на утонение", Pipe, -1, ThinningNorms),
    Display(1624, "C1R", "Допуск на утонение (%)", Pipe, FractionUnits, ThinningNorms),
    Display(1636, "ElbSort", "Сортамент отводов", "Отвод"),
    Display(1278, "CompenseType", "Типы компенсаторов", "Компенсаторы"),
    Display(1616, "OporDisp", "Собственные перемещения опор", Support),
    Display(1617, "OporLCS", "Опоры в локальной СК", Support),
    Display(1619, "OporKtr", "Коэффициенты трения", Support),
    Display(1618, "OporStiff", "Жёсткости опор", Support),
    Display(1626, "PrugSort", "Сортамент пружин", Spring),
    Display(1627, "PrugUK", "Жёсткость цепи", Spring, LinearStiffnessUnits),
    Display(1628, "PrugPU", "Рабочая нагрузка", Spring, ForceUnits),
    Display(1629, "PrugUL", "Длина тяги", Spring, RodLengthUnits),
    Display(1630, "PrugUN", "Количество тяг", Spring),
    Display(1631, "PrugDNAGR", "Изменение нагрузки на пружину", Spring),
    Display(1632, "PrugKNAGR", "Коэффициент запаса по нагрузке для пружины", Spring),
    Display(1633, "PrugCasting", "Подбор пружин", Spring),
    Display(1634, "PrugZ", "Структура цепи", Spring),
    Display(1638, "AutoFreWant", "Необходимость проведения автофретирования", Autofrettage, -1, AutofrettageNorms),
    Display(1639, "AutoFrePOpt", "Оптимальное давление автофретирования", Autofrettage, -1, AutofrettageNorms),
    Display(1640, "GostGetOval", "Значение овальности", Ovality, -1, OvalityNorms),
    Display(1641, "GostCheckOval", "Проверка овальности", Ovality, -1, OvalityNorms),
    Display(1609, "Parts", "Компоненты", nullptr),
    Display(1610, "Collision", "Коллизии в исходной схеме", nullptr),
    Display(1620, "Rastag", "Монтажный растяг", nullptr),
    Display(1635, "VrezkRigid", "Жёсткости штуцеров оборудования", nullptr),
    Display(0, nullptr, nullptr, nullptr),
};

// The property table is in place before any dynamic initialiser runs.
constinit TQuantityInfo* SegmentQuantities = PropertyTable.data();
// Null until SetQuantityTemplateSets runs; until then the two template getters answer null.
constinit TTemplateLookup FilterSet = nullptr;
constinit TTemplateLookup PatternSet = nullptr;

// Only a null name ends a table; a record without a key is still a record.
TQuantityInfo* FindIn(TQuantityInfo* table, std::uint32_t id)
{
    // A removed segment table arrives here as null and counts as holding nothing, which lets the
    // search go on to the display catalogue.
    if (table == nullptr)
        return nullptr;
    // The tables are not sorted by id (1615 is followed by 1596), so the scan is linear and the
    // first match wins. The name is tested before the id, so looking up 0 in the display catalogue
    // gives null and not its closing record.
    for (TQuantityInfo* record = table; record->name != nullptr; ++record) {
        if (record->id == id)
            return record;
    }
    return nullptr;
}

} // namespace

// An id held by both tables is answered from the segment table. Display record 1278 lies inside
// the segment range of 1000 to 1593, so it is returned only while the segment table has no record
// with that id.
TQuantityInfo* FindQuantityInfo(std::uint32_t id)
{
    if (TQuantityInfo* record = FindIn(SegmentQuantities, id))
        return record;
    return FindIn(DisplayQuantities, id);
}

// Hands out the live records, not a copy, so a change made through the pointer is seen by later
// lookups.
TQuantityInfo* GetDisplayQuantities()
{
    return DisplayQuantities;
}

// Keeps just the pointer: the table must outlive its use here, and the template pointers in its
// records are left as they are.
void SetSegmentQuantityTable(TQuantityInfo* table)
{
    SegmentQuantities = table;
}

// Returns the pointer last installed, null included, so a caller can keep it and put it back
// afterwards.
TQuantityInfo* GetSegmentQuantityTable()
{
    return SegmentQuantities;
}

void SetQuantityTemplateSets(TTemplateLookup filterSet, TTemplateLookup patternSet)
{
    // Both lookups are stored before anything is bound, because the getters used below read them
    // and BindPropertyTemplates receives no arguments.
    FilterSet = filterSet;
    PatternSet = patternSet;
    BindPropertyTemplates();
    // "VibrMeterage" names no value but owns the vibration measurement kind.
    if (TQuantityInfo* meterage = FindIn(DisplayQuantities, 1605)) {
        // With null lookups installed both getters return null, so removing the sets also clears
        // these pointers and leaves none to a former template.
        meterage->filterTemplate = GetFilterSetTemplate(CatalogueVibrMeterageKind);
        meterage->patternTemplate = GetPatternSetTemplate(CatalogueVibrMeterageKind);
    }
}

void GetQuantityTemplateSets(TTemplateLookup& filterSet, TTemplateLookup& patternSet)
{
    filterSet = FilterSet;
    patternSet = PatternSet;
}

// Asks the lookup afresh on each call and keeps no result, so a newly installed set takes effect
// at once.
TElement* GetFilterSetTemplate(int kindCode)
{
    return FilterSet != nullptr ? FilterSet(kindCode) : nullptr;
}

TElement* GetPatternSetTemplate(int kindCode)
{
    return PatternSet != nullptr ? PatternSet(kindCode) : nullptr;
}
