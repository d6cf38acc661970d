/*
 * Holds the two arrays of unit groups that convert internal values to the units shown, and fills
 * them from constant rows. An Init call copies each row's name, units and factors into its group
 * through Fill, then applies the exceptions for single groups. Afterwards callers reach the shared
 * groups by pointer, and the current choices can be copied out or, for the model table, written to
 * and read from a buffer. A group is identified by its place in the array alone.
 */
#include "UnitTables.h"

#include <array>

#include "ByteBuffer.h"

// Until the Init call a group has no units, so even GetCurrentFactor, which asks for unit 0,
// throws.
CUnitGroup PipelineUnitGroups[PipelineUnitGroupCount];
CUnitGroup ModelUnitGroups[ModelUnitGroupCount];

namespace {

struct UnitRow {
    const char* name;
    // Internal units in one of this unit: 5 typed in "см" of the pipeline's "Геометрия" is kept as
    // 5 * 10 = 50 and shown again as 50 / 10 = 5.
    float factor;
    const char* altName; // null: as the name
};

// At most four units a group; the rows after the last unit are empty.
struct GroupRow {
    const char* name;
    UnitRow units[4];

    // Rows left out of the initializer have null names, and the first of them ends the count:
    // "Угол" gives 2.
    int Count() const
    {
        int n = 0;
        // The bound is tested first, because a full row such as the four units of the pipeline's
        // "Ускорение" has no null name to stop at and units[4] must not be read.
        while (n < 4 && units[n].name)
            ++n;
        return n;
    }
};

// Factors are the stored floats: 57.295776 is 180/pi, 0.017453292 pi/180,
// 0.15915494 1/(2 pi), 0.1019368 and 0.001019368 are 1/9.81 and 1/981.
// "c" in "c^-1", "c" and "рад/c^2" is the Latin letter, as is the C of "°C".
const GroupRow PipelineRows[PipelineUnitGroupCount] = {
    {"Геометрия", {{"мм", 1, nullptr}, {"см", 10, nullptr}, {"м", 1000, nullptr}}},
    {"Диаметры, толщины", {{"мм", 1, nullptr}, {"см", 10, nullptr}, {"м", 1000, nullptr}}},
    {"Площадь сечения", {{"м^2", 1, nullptr}, {"см^2", 0.0001f, nullptr}}},
    {"Момент инерции", {{"м^4", 1, nullptr}, {"см^4", 1e-8f, nullptr}}},
    {"Угол", {{"рад", 1, nullptr}, {"град", 0.017453292f, nullptr}}},
    {"Распределенная нагрузка", {{"кН/м", 1, nullptr}, {"кг/см", 0.981f, nullptr}, {"кг/м", 0.00981f, nullptr}}},
    {"Давление, напряжение", {{"МПа", 1, nullptr}, {"кг/см^2", 0.0981f, "кг/см&#178"}}},
    {"Плотность", {{"т/м^3", 1, nullptr}, {"кг/м^3", 0.001f, nullptr}}},
    {"Удельный вес, коэффициент постели", {{"кН/м^3", 1, nullptr}, {"кг/см^3", 9810, nullptr}}},
    {"Сила", {{"кН", 1, nullptr}, {"кг", 0.00981f, nullptr}, {"т", 9.81f, nullptr}}},
    {"Момент", {{"кН*м", 1, nullptr}, {"кг*см", 9.81e-5f, nullptr}, {"т*м", 9.81f, nullptr}}},
    {"Линейные жесткости", {{"кН/м", 1, nullptr}, {"кг/см", 0.981f, nullptr}}},
    {"Угловые жесткости",
     {{"кН*м/рад", 1, nullptr}, {"кг*см/рад", 9.81e-5f, nullptr}, {"Н*м/град", 0.05729578f, nullptr}}},
    {"Частота", {{"Гц", 1, nullptr}, {"рад/с", 0.15915494f, nullptr}}},
    {"Температура", {{"°C", 1, nullptr}}},
    {"Ускорение (исх. данные)", {{"\"g\"", 1, nullptr}, {"м/с^2", 0.1019368f, nullptr}, {"см/с^2", 0.001019368f, nullptr}}},
    {"Доли", {{"%", 1, nullptr}}},
    {"Ударная вязкость", {{"кДж/м^2", 1, nullptr}}},
    {"Линейное демпфирование", {{"кН*с/м", 1, nullptr}, {"кг*с/см", 0.981f, nullptr}}},
    {"Угловое демпфирование",
     {{"кН*м*с/рад", 1, nullptr}, {"кг*см*с/рад", 9.81e-5f, nullptr}, {"Н*м*с/град", 0.05729578f, nullptr}}},
    {"Коэффициент Alfa", {{"c^-1", 1, nullptr}}},
    {"Коэффициент Beta", {{"c", 1, nullptr}}},
    {"Сосредоточенная масса", {{"т", 1, nullptr}}},
    {"Сосредоточенный массовый момент инерции", {{"т*м^2", 1, nullptr}}},
    {"Скорость", {{"м/с", 1, nullptr}, {"см/с", 0.01f, nullptr}, {"мм/с", 0.001f, nullptr}}},
    {"Угловая скорость", {{"рад/с", 1, nullptr}, {"град/с", 0.017453292f, nullptr}}},
    {"Ускорение",
     {{"м/с^2", 1, nullptr}, {"см/с^2", 0.01f, nullptr}, {"мм/с^2", 0.001f, nullptr}, {"\"g\"", 9.81f, nullptr}}},
    {"Угловое ускорение", {{"рад/c^2", 1, nullptr}, {"град/с^2", 0.017453292f, nullptr}}},
};

// Internal units differ from the pipeline table: lengths are in metres, not millimetres, and
// angles in degrees, not radians, so an internal value can't pass between the tables unconverted.
// Here 2 typed in "рад" becomes 2 * 57.295776 = 114.59 degrees.
const GroupRow ModelRows[ModelUnitGroupCount] = {
    {"Размеры", {{"м", 1, nullptr}, {"см", 0.01f, nullptr}, {"мм", 0.001f, nullptr}}},
    {"Угол", {{"град", 1, nullptr}, {"рад", 57.295776f, nullptr}}},
    {"Площадь сечения", {{"м^2", 1, nullptr}, {"см^2", 0.0001f, nullptr}}},
    {"Момент инерции", {{"м^4", 1, nullptr}, {"см^4", 1e-8f, nullptr}}},
    {"Давление, напряжение", {{"МПа", 1, nullptr}, {"кг/см^2", 0.0981f, "кг/см<sup>2</sup>"}}},
    {"Плотность", {{"кт/м^3", 1, nullptr}, {"т/м^3", 0.001f, nullptr}, {"кг/м^3", 1e-6f, nullptr}}},
    {"Сила", {{"кН", 1, nullptr}, {"кг", 0.00981f, nullptr}}},
    {"Момент", {{"кН*м", 1, nullptr}, {"кг*см", 9.81e-5f, nullptr}}},
    {"Температура", {{"°C", 1, nullptr}}},
    {"Коэффициент теплопроводности", {{"Вт/м/°C", 1, nullptr}}},
    {"Коэффициент теплоемкости", {{"Дж/кг/°C", 1, nullptr}}},
    {"Коэффициент конвекции", {{"Вт/м^2/°C", 1, nullptr}}},
    {"Частота", {{"Гц", 1, nullptr}, {"рад/с", 0.15915494f, nullptr}}},
    {"Жёсткость основания Винклера", {{"МН/м^3", 1, nullptr}}},
    {"Линейные перемещения (результаты)", {{"м", 1, nullptr}, {"см", 0.01f, nullptr}, {"мм", 0.001f, nullptr}}},
    {"Угловые перемещения (результаты)", {{"град", 1, nullptr}, {"рад", 57.295776f, nullptr}}},
    {"Напряжения (результаты)", {{"МПа", 1, nullptr}, {"кг/см^2", 0.0981f, "кг/см<sup>2</sup>"}}},
};

template <std::size_t N>
void Fill(CUnitGroup (&groups)[N], const GroupRow (&rows)[N])
{
    for (std::size_t g = 0; g < N; ++g) {
        CUnitGroup& group = groups[g];
        group.SetName(rows[g].name);
        const int count = rows[g].Count();
        group.SetCount(count);
        for (int i = 0; i < count; ++i)
            group.SetUnit(i, rows[g].units[i].factor, rows[g].units[i].name, rows[g].units[i].altName);
        group.SetListed(true);
    }
    // SetCount keeps the old current index, so without this pass a repeated Init would keep the
    // earlier choice.
    for (CUnitGroup& group : groups)
        group.SetCurrent(0);
}

} // namespace

// The pointer leads into the table itself: the caller doesn't own it, and SetCurrent through it
// changes the unit for every user of the group.
CUnitGroup* GetPipelineUnitGroup(int index)
{
    return index >= 0 && index < PipelineUnitGroupCount ? &PipelineUnitGroups[index] : nullptr;
}

CUnitGroup* GetModelUnitGroup(int index)
{
    return index >= 0 && index < ModelUnitGroupCount ? &ModelUnitGroups[index] : nullptr;
}

void InitPipelineUnitGroups()
{
    Fill(PipelineUnitGroups, PipelineRows);
    // Shares and impact toughness have one unit each and stay off the options page.
    PipelineUnitGroups[16].SetListed(false);
    // Must follow Fill, which marks every group as listed; 16 and 17 are row positions and shift
    // if a row is inserted above them.
    PipelineUnitGroups[17].SetListed(false);
}

void InitModelUnitGroups()
{
    Fill(ModelUnitGroups, ModelRows);
    // Comes after Fill, whose last pass would put unit 0 back. With "мм" current, an internal 0.25
    // m shows as 0.25 / 0.001 = 250.
    ModelUnitGroups[0].SetCurrent(2);
}

void GetPipelineCurrentUnits(std::span<int32_t, PipelineUnitGroupCount> units)
{
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        units[i] = PipelineUnitGroups[i].GetCurrent();
}

// One transfer of the whole block, so that a buffer without room takes or
// gives nothing.
void WriteModelUnitsBlock(CByteBuffer& buffer)
{
    std::array<int32_t, ModelUnitGroupCount> block;
    // The block carries no group names, so reordering ModelRows would give saved choices to other
    // groups.
    for (int i = 0; i < ModelUnitGroupCount; ++i)
        block[i] = ModelUnitGroups[i].GetCurrent();
    buffer.Write(block);
}

void ReadModelUnitsBlock(CByteBuffer& buffer)
{
    std::array<int32_t, ModelUnitGroupCount> block;
    // Reading into a local array first keeps the groups untouched if this throws.
    buffer.Read(block);
    for (int i = 0; i < ModelUnitGroupCount; ++i)
        ModelUnitGroups[i].SetCurrent(block[i]);
}
