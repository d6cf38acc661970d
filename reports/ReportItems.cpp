/*
 * Turns a fixed table of rows into the report item objects and hands them out by number. The first
 * call to ReportItem builds the whole collection, with MakeItem choosing the C++ type of each
 * object from its row; later calls only index it. Callers get a reference to the shared object, so
 * a change made through it is seen by everyone who asks for the same number.
 */
#include "ReportItems.h"

#include <memory>
#include <string>
#include "TextError.h"

namespace {

// Selects the C++ type of the item, not its kind code: Displ marks kinds 20 and 34, Seism 207 and
// 208, DVA 209 to 211.
enum TItemClass { Plain, Displ, Seism, DVA };

struct TItemRow {
    std::int32_t Kind;
    TItemClass Class;
    const char* Caption;
};

// The position of a row is its public number less one, so inserting or moving a row renumbers the
// items after it. Number 3 is the row at index 2, kind 20. A kind code does not identify a row: 10
// stands at numbers 2 and 31. ReportItemCount must grow with the table; with too few rows the rest
// would be zero-filled, with a null caption.
constexpr TItemRow ItemRows[ReportItemCount] = {
    {1, Plain, "Исходные данные"},
    {10, Plain, "Максимальные перемещения"},
    {20, Displ, "Перемещения по этапам..."},
    {33, Plain, "Взаимные перемещения торцов компенсаторов..."},
    {11, Plain, "Характеристики пружинных подвесок"},
    {36, Plain, "Характеристики пружинных опор"},
    {12, Plain, "Нагрузки на опорные конструкции"},
    {30, Plain, "Нагрузки на жесткие подвески"},
    {13, Plain, "Нагрузки на оборудование и конструкции"},
    {31, Plain, "Нагрузки на патрубки арматуры"},
    {34, Displ, "Усилия по этапам..."},
    {4, Plain, "Максимальные напряжения по системе в прямых трубах"},
    {5, Plain, "Максимальные напряжения по системе в отводах"},
    {6, Plain, "Максимальные напряжения по системе в тройниках"},
    {7, Plain, "Максимальные напряжения по сортаментам прямых труб..."},
    {8, Plain, "Максимальные напряжения по сортаментам отводов..."},
    {9, Plain, "Максимальные напряжения по сортаментам тройников..."},
    {14, Plain, "Напряжения в компенсаторах"},
    {17, Plain, "Напряжения в сечениях..."},
    {18, Plain, "Напряжения в тройниках..."},
    {16, Plain, "Напряжения в изоляции ППУ + ПЭ..."},
    {15, Plain, "Напряжения в изоляции (кроме ППУ + ПЭ)..."},
    {35, Plain, "Напряжения в переходах..."},
    {32, Plain, "Герметичность фланцев"},
    {39, Plain, "Прочность и плотность фланцев"},
    {202, Plain, "Собственные частоты..."},
    {201, Plain, "Собственные формы..."},
    {208, Seism, "Усилия для выбранного сечения..."},
    {207, Seism, "Усилия для максимальных напряжений..."},
    {204, Plain, "Сейсмовоздействия..."},
    {10, Plain, "Максимальные перемещения"},
    {11, Plain, "Нагрузки на пружинные подвески"},
    {36, Plain, "Нагрузки на пружинные опоры"},
    {12, Plain, "Нагрузки на опорные конструкции"},
    {30, Plain, "Нагрузки на жёсткие подвески"},
    {37, Plain, "Нагрузки на амортизаторы"},
    {38, Plain, "Нагрузки на демпферы"},
    {13, Plain, "Нагрузки на оборудование и конструкции"},
    {4, Plain, "Максимальные напряжения по системе в прямых трубах"},
    {5, Plain, "Максимальные напряжения по системе в отводах"},
    {6, Plain, "Максимальные напряжения по системе в тройниках"},
    {7, Plain, "Максимальные напряжения по сортаментам прямых труб..."},
    {8, Plain, "Максимальные напряжения по сортаментам отводов..."},
    {9, Plain, "Максимальные напряжения по сортаментам тройников..."},
    {14, Plain, "Напряжения в компенсаторах"},
    {203, Plain, "Ускорения..."},
    {205, Plain, "Оценка сейсмостойкости МГС в сечениях..."},
    {206, Plain, "Оценка сейсмостойкости МГС в тройниках..."},
    {209, DVA, "Перемещение/скорость/ускорение для выбранного сечения..."},
    {210, DVA, "Перемещение/скорость/ускорение для выбранного сечения..."},
    {211, DVA, "Перемещение/скорость/ускорение для выбранного сечения..."},
    {301, Plain, "Нагрузки на неподвижные опоры трубопроводов и оборудование"},
    {302, Plain, "Нагрузки на скользящие опоры и жесткие подвески и перемещения в них"},
    {303, Plain, "Нагрузки и перемещения в пружинных подвесках и опорах"},
    {304, Plain, "Нагрузки и перемещения в подвесках со спецпружинами"},
    {305, Plain, "Нагрузки на патрубки арматуры"},
};

// Plain leaves the switch and shares the final return, so there is a result on every path. The
// derived objects are held through the base pointer, which works because TReportItem has a virtual
// destructor.
std::unique_ptr<TReportItem> MakeItem(const TItemRow& row)
{
    switch (row.Class) {
    case Displ: return std::make_unique<TReportDisplItem>(row.Kind, row.Caption);
    case Seism: return std::make_unique<TReportSeismItem>(row.Kind, row.Caption);
    case DVA: return std::make_unique<TReportDVAItem>(row.Kind, row.Caption);
    case Plain: break;
    }
    return std::make_unique<TReportItem>(row.Kind, row.Caption);
}

// Made on first use, in the order of the rows, and kept to the end.
std::vector<std::unique_ptr<TReportItem>>& Items()
{
    // A function-local static is initialised once, even with several threads calling. The vector
    // holds pointers, so the items themselves stay at fixed addresses.
    static std::vector<std::unique_ptr<TReportItem>> items = [] {
        std::vector<std::unique_ptr<TReportItem>> made;
        for (const TItemRow& row : ItemRows)
            made.push_back(MakeItem(row));
        return made;
    }();
    return items;
}

} // namespace

TReportItem& ReportItem(int number)
{
    // Numbers start at 1, so 0 and 57 both throw. The check has to precede the cast below, where 0
    // - 1 would turn into a huge index.
    if (number < 1 || number > ReportItemCount)
        throw CTextError("Нет элемента отчёта " + std::to_string(number));
    return *Items()[static_cast<std::size_t>(number - 1)];
}
