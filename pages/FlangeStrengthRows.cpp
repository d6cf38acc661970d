// The strength-input block of the flange-joint page: the rows of the
// joint's strength and tightness calculation and the rules that show them.
#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FlangeRowBuilder.h"
#include "Item.h"
#include "OporPage.h"
#include "ResultGlobals.h"

namespace {
// These texts are the unit-group names by which the builder looks units up, so their spelling
// matters.
const char* const L = "Диаметры, толщины";
const char* const P = "Давление, напряжение";
const char* const T = "Температура";
const char* const M = "Момент";
const char* const I = "Ударная вязкость";
const char* const Deg = "град";
// The builder compares this text and prints it as the unit itself, so such rows never enter
// UnitRows and never change units.
const char* const PerDeg = "1/град";

// In these arrays the position of a text is the code stored in the joint. UpdateRowStates compares
// against those numbers, for example load mode 1 for "Вручную", so reordering entries changes the
// meaning of stored data. The counts given to List are written by hand and must follow the array
// lengths.
const char* const LoadModes[] = {"Авто", "Вручную"};
// Codes 0 to 5 also serve as bit numbers in the GasketRows masks.
const char* const GasketTypes[] = {"Зубчатая с углом зубца 90 град", "Плоская металлическая", "Паронитовая ",
                                   "Резиновая средней твёрдости",   "Спирально навитая",     "Фторопластовая"};
const char* const BoltTypes[] = {"Болт", "Шпилька"};
const char* const YesNo[] = {"Нет", "Да"};
const char* const ThreadTypes[] = {"Не указан", "Метрическая"};
const char* const Presence[] = {"Нет", "Есть"};
const char* const TipSections[] = {"Черт. 8: а,б,в", "Черт. 8: г,д"};
const char* const SectionsWhole[] = {"Тип I", "Тип II", "Тип III"};
const char* const SectionsFree[] = {"Тип I", "Тип II"};

bool On(std::int32_t value)
{
    return value != IntNotGiven && value != 0;
}
// Unlike On, this accepts 0, which is a real choice in the lists, such as the first joint type.
bool Given(std::int32_t value)
{
    return value != IntNotGiven;
}
} // namespace

// FillRows calls this after the weight and RTM rows. Each row is tied to a numbered word of the
// copy, so a wrong number would silently edit another quantity.
void TFlangePage::AddStrengthRows()
{
    TFlanc* copy = Flanc();
    // The second value marks every row made here as a block row.
    TFlangeRowBuilder make{*this, true};
    // The row groups are filled with push_back or reassigned below; pointers left from an earlier
    // fill would reach UpdateRowStates.
    GasketRows.clear();
    BoltCreepRows.clear();
    ThreadRows.clear();
    for (int k = 0; k < 2; ++k) {
        BevelRows[k].clear();
        CreepRows[k].clear();
    }

    RdHeader = AttributeBox->AddHeader("Расчёт по РД5Р.5137-73", isPickList, itInteger, nullptr, 1.0f);
    // Handled by Id together with 1001 in the page's list handlers, as this header is not in
    // CodeLists either.
    RdHeader->Id = 1002;
    RdHeader->SetData(&copy->FlancRd);

    auto& connection = copy->Connection;
    auto& loads = copy->Loads.V;
    // The cast to CHeader holds because a null group makes List return a header. Id 10 lets the
    // pick handler recognise a switch to "Авто".
    LoadHeader = static_cast<CHeader*>(make.List(nullptr, "Нагрузка", connection.Address(4), LoadModes, 2, 10));
    make.Real(LoadHeader, "Условное давление", P, connection.Address(5), 0, 0.0f);
    // The order of Loads must match AutoLoads, since the pick handler copies index by index. The
    // five values lie in two places: both temperatures in Connection, the pressure and the two
    // moments in the Loads block. Creep reads this same design temperature as Connection word 6.
    Loads[0] = make.Real(LoadHeader, "Расчётная температура", T, connection.Address(6), 0, 0.0f);
    Loads[1] = make.Real(LoadHeader, "Холодная температура", T, connection.Address(7), 0, 0.0f);
    Loads[2] = make.Real(LoadHeader, "Рабочее давление", P, loads.Address(1), 0, 0.0f);
    Loads[3] = make.Real(LoadHeader, "Изгибающий момент в рабочем состоянии", M, loads.Address(2), 0, 0.0f);
    Loads[4] = make.Real(LoadHeader, "Крутящий момент в рабочем состоянии", M, loads.Address(3), 0, 0.0f);
    // A starting state only; UpdateRowStates unlocks the loads when the mode is "Вручную".
    for (CItem* row : Loads)
        row->SetReadOnly(true);
    // This flag decides whether the mounting moment row below is shown.
    make.List(LoadHeader, "Признак задания монтажного момента", loads.Address(5), Presence, 2, 7);
    MountingMoment = make.Real(LoadHeader, "Изгибающий момент в монтажном состоянии", M, loads.Address(4), 0, 0.0f);

    auto& g = copy->Gasket.V;
    GasketHeader = AttributeBox->AddHeader("Прокладка", isNone, itNone, nullptr, 1.0f);
    make.List(GasketHeader, "Тип", g.Address(1), GasketTypes, 6, 2);
    make.Real(GasketHeader, "Внутренний радиус", L, g.Address(2), 2, 0.0f);
    make.Real(GasketHeader, "Наружный радиус", L, g.Address(3), 2, 0.0f);
    make.Real(GasketHeader, "Толщина", L, g.Address(9), 2, 0.0f);
    CItem* teeth = make.Integer(GasketHeader, "Количество зубцов", g.Address(10), 2, 0);
    CItem* pitch = make.Real(GasketHeader, "Шаг зубцов", L, g.Address(12), 2, 0.0f);
    CItem* tip = make.Real(GasketHeader, "Ширина притупления вершины зубца", L, g.Address(11), 2, 0.0f);
    CItem* modulus = make.Real(GasketHeader, "Модуль упругости", P, g.Address(5), 2, 0.0f);
    // The range runs from 0 to 0.5, the upper limit of Poisson's ratio for an isotropic material.
    CItem* poisson = make.Real(GasketHeader, "Коэффициент Пуассона", nullptr, g.Address(4), 1, 0.0f, 2, 0.5f);
    CItem* yieldNorm = make.Real(GasketHeader, "Предел текучести при норм. темп.", P, g.Address(7), 2, 0.0f);
    CItem* yieldDesign = make.Real(GasketHeader, "Предел текучести при расч. темп.", P, g.Address(8), 2, 0.0f);
    CItem* seating = make.Real(GasketHeader, "Удельное давление обжатия", P, g.Address(14), 2, 0.0f);
    CItem* tightness =
        make.Real(GasketHeader, "Коэффициент сохранения плотности соединения", nullptr, g.Address(6), 2, 0.0f);
    make.Real(GasketHeader, "Коэффициент трения привалочных плоскостей", nullptr, g.Address(13), 1, 0.0f, 1, 1.0f);
    // Bit g set means the row is shown for gasket type g. So 0b100111 shows the tightness factor
    // for types 0, 1, 2 and 5, and 0b1011 the modulus for 0, 1 and 3. No mask has bit 4, so none
    // of these rows appears for the spirally wound type. Rows left out of the table, such as the
    // radii and the thickness, do not depend on the type.
    GasketRows = {{poisson, 0b11},   {yieldNorm, 0b11}, {modulus, 0b1011}, {yieldDesign, 0b1},
                  {tightness, 0b100111}, {teeth, 0b1},    {tip, 0b1},        {pitch, 0b1},
                  {seating, 0b100}};

    // The ring has no block of its own: its flag and sizes are further words of the gasket block.
    RingHeader = static_cast<CHeader*>(
        make.List(nullptr, "Ограничительное кольцо", g.Address(19), Presence, 2, 5));
    make.Real(RingHeader, "Внутренний радиус", L, g.Address(20), 2, 0.0f);
    make.Real(RingHeader, "Наружный радиус", L, g.Address(21), 2, 0.0f);
    make.Real(RingHeader, "Толщина", L, g.Address(24), 2, 0.0f);
    make.Real(RingHeader, "Модуль упругости", P, g.Address(23), 2, 0.0f);
    make.Real(RingHeader, "Коэффициент Пуассона", nullptr, g.Address(22), 1, 0.0f, 2, 0.5f);

    auto& b = copy->Bolts.V;
    BoltHeader = AttributeBox->AddHeader("Болты / шпильки", isNone, itNone, nullptr, 1.0f);
    make.List(BoltHeader, "Тип", b.Address(1), BoltTypes, 2, 3);
    make.List(BoltHeader, "Затяг тарируемым ключом", b.Address(2), YesNo, 2, 4);
    make.List(BoltHeader, "Тип резьбы", b.Address(3), ThreadTypes, 2, 9);
    // Bound to the same word as BoltCount among the weights, hence the mirroring in
    // AttributeBoxEditExit and the same lock.
    BoltCount2 = make.Integer(BoltHeader, "Количество", copy->Whole.V.Address(6), 2, 1008);
    BoltCount2->SetReadOnly(WeightsLock);
    // The bolt circle is kept with the first flange; ApplyToElement copies it to the second along
    // with the bolt count.
    make.Real(BoltHeader, "Радиус расположения отверстий", L, copy->Whole.V.Address(22), 2, 0.0f);
    // Collected because the calculated and mean thread diameters are shown only for some thread
    // types.
    ThreadRows.push_back(make.Real(BoltHeader, "Расчётный диаметр", L, b.Address(12), 2, 0.0f));
    make.Real(BoltHeader, "Расчётная длина", L, b.Address(20), 2, 0.0f);
    make.Real(BoltHeader, "Диаметр резьбы", L, b.Address(13), 1, 12.0f);
    ThreadRows.push_back(make.Real(BoltHeader, "Средний диаметр резьбы", L, b.Address(15), 2, 0.0f));
    make.Real(BoltHeader, "Шаг резьбы", L, b.Address(14), 2, 0.0f);
    make.Real(BoltHeader, "Угол профиля резьбы", Deg, b.Address(17), 1, 0.0f, 2, 180.0f);
    make.Real(BoltHeader, "Наружный диаметр контактного кольца гайки", L, b.Address(19), 2, 0.0f);
    make.Real(BoltHeader, "Высота гайки", L, b.Address(11), 2, 0.0f);
    make.Real(BoltHeader, "Модуль упругости", P, b.Address(5), 2, 0.0f);
    make.Real(BoltHeader, "Коэффициент линейного температурного расширения", PerDeg, b.Address(6), 2, 0.0f);
    make.Real(BoltHeader, "Предел текучести при норм. темп.", P, b.Address(7), 2, 0.0f);
    make.Real(BoltHeader, "Предел текучести при расч. темп.", P, b.Address(8), 2, 0.0f);
    // Long-term strength matters only in creep, so this row and its safety factor are shown
    // together when Creep holds.
    BoltCreepRows.push_back(make.Real(BoltHeader, "Предел длительной прочности при расч. темп.", P, b.Address(9), 2,
                                      0.0f));
    make.Real(BoltHeader, "Расчётная температура", T, b.Address(4), 0, 0.0f);
    make.Real(BoltHeader, "Коэффициент трения фрикционной пары", nullptr, b.Address(16), 1, 0.0f, 1, 1.0f);
    make.Real(BoltHeader, "Коэффициент трения на торце гайки", nullptr, b.Address(18), 1, 0.0f, 1, 1.0f);
    make.Real(BoltHeader, "Экспериментальный коэффициент затяжки гаек", nullptr, b.Address(10), 1, 0.0f, 1, 1.0f);
    make.Real(BoltHeader, "Коэффициент запаса по пределу текучести при норм. темп.", nullptr, b.Address(21), 1, 1.0f);
    make.Real(BoltHeader, "Коэффициент запаса по пределу текучести при расч. темп.", nullptr, b.Address(22), 1, 1.0f);
    BoltCreepRows.push_back(make.Real(BoltHeader, "Коэффициент запаса по пределу длительной прочности при расч. темп.",
                                      nullptr, b.Address(23), 1, 1.0f));
    make.Real(BoltHeader, "Поправочный коэффициент (0 - по нормам)", nullptr, b.Address(24), 1, 0.0f, 1, 1.0f)
        ->SetExemptValue(0.0f);

    auto& w = copy->Washers.V;
    WasherHeader = static_cast<CHeader*>(make.List(nullptr, "Шайбы", w.Address(1), Presence, 2, 6));
    make.Real(WasherHeader, "Высота", L, w.Address(2), 2, 0.0f);
    make.Real(WasherHeader, "Наружный диаметр", L, w.Address(3), 2, 0.0f);
    make.Real(WasherHeader, "Внутренний диаметр", L, w.Address(4), 2, 0.0f);
    make.Real(WasherHeader, "Модуль упругости", P, w.Address(5), 2, 0.0f);

    // Both flanges use the same word numbers, so one loop serves them: k = 0 is the whole flange,
    // k = 1 the free one. Words 2, 24, 26 and 27 get rows for the free flange only.
    for (int k = 0; k < 2; ++k) {
        auto& f = (k == 0 ? copy->Whole : copy->Free).V;
        const bool free = k == 1;
        CHeader* h = AttributeBox->AddHeader(free ? "Свободный фланец" : "Цельный фланец", isNone, itNone, nullptr,
                                             1.0f);
        // Many row names repeat in both flange groups; the Ids 100 and 101 tell the groups apart.
        h->Id = free ? 101 : 100;
        FlangeHeaders[k] = h;
        // The whole flange offers three section types and the free one two, so the array and its
        // count must be switched together.
        make.List(h, "Тип поперечного сечения (черт. 5-7)", f.Address(1), free ? SectionsFree : SectionsWhole,
                  free ? 2 : 3, free ? 201 : 200);
        if (free)
            make.List(h, "Тип поперечного сечения наконечника", f.Address(2), TipSections, 2, 8);
        make.Real(h, "Условный диаметр", L, f.Address(3), 2, 0.0f);
        make.Real(h, free ? "Длина конусной части наконечника" : "Длина конусной части втулки", L, f.Address(4), 2,
                  0.0f);
        make.Real(h, free ? "Начальная толщина конусной части наконечника" : "Начальная толщина конусной части втулки",
                  L, f.Address(5), 2, 0.0f);
        make.Real(h, "Толщина стенки втулки у основания", L, f.Address(25), 2, 0.0f);
        make.Real(h, "Наружный радиус", L, f.Address(18), 2, 0.0f);
        make.Real(h, free ? "Внутренний радиус наконечника" : "Внутренний радиус", L, f.Address(16), 2, 0.0f);
        make.Real(h, "Внутренний радиус кольца", L, f.Address(17), 2, 0.0f);
        make.Real(h, "Толщина кольца", L, f.Address(19), 2, 0.0f);
        // Both bevel sizes are grouped because UpdateRowStates hides them for section code 1, "Тип
        // II".
        BevelRows[k].push_back(make.Real(h, "Ширина скоса", L, f.Address(20), 2, 0.0f));
        BevelRows[k].push_back(make.Real(h, "Высота скоса", L, f.Address(21), 2, 0.0f));
        make.Real(h, "Диаметр отверстий под болты / шпильки", L, f.Address(23), 2, 0.0f);
        if (free) {
            make.Real(h, "Радиус фаски", L, f.Address(24), 2, 0.0f);
            make.Real(h, "Высота бурта наконечника", L, f.Address(26), 2, 0.0f);
            make.Real(h, "Радиус бурта наконечника", L, f.Address(27), 2, 0.0f);
        }
        make.Real(h, "Модуль упругости", P, f.Address(8), 2, 0.0f);
        make.Real(h, "Коэффициент Пуассона втулки", nullptr, f.Address(9), 1, 0.0f, 2, 0.5f);
        make.Real(h, "Коэффициент линейного температурного расширения", PerDeg, f.Address(10), 2, 0.0f);
        make.Real(h, "Предел прочности при расч. темп.", P, f.Address(11), 2, 0.0f);
        make.Real(h, "Предел текучести при расч. темп.", P, f.Address(12), 2, 0.0f);
        CreepRows[k].push_back(make.Real(h, "Предел длительной прочности при расч. темп.", P, f.Address(13), 2, 0.0f));
        make.Real(h, "Ударная вязкость", I, f.Address(14), 2, 0.0f);
        make.Real(h, "Расчётная температура", T, f.Address(7), 0, 0.0f);
        make.Real(h, "Коэффициент снижения прочности сварного шва", nullptr, f.Address(15), 2, 0.0f, 1, 1.0f);
        // The lower limit is 1, yet 0 is a meaningful entry that selects the value of the norms,
        // so it is exempted from the range.
        make.Real(h, "Коэффициент запаса по пределу прочности при расч. темп. (0 - по нормам)", nullptr,
                  f.Address(28), 1, 1.0f)
            ->SetExemptValue(0.0f);
        // Kept in a variable because the row needs the exemption for 0 and also a place among the
        // creep rows.
        CItem* creepSafety = make.Real(
            h, "Коэффициент запаса по пределу длительной прочности при расч. темп. (0 - по нормам)", nullptr,
            f.Address(29), 1, 1.0f);
        creepSafety->SetExemptValue(0.0f);
        CreepRows[k].push_back(creepSafety);
    }
}

// Creep needs a given, positive Connection word 1 and a design temperature strictly above 400: 400
// gives false, 401 gives true. No row of this page is bound to word 1, so a user cannot change
// that condition here.
bool TFlangePage::Creep() const
{
    const TFlanc* copy = Flanc();
    const std::int32_t mode = copy->Connection.Int(1);
    return mode != IntNotGiven && mode > 0 && copy->Connection.Real(6) > 400.0f;
}

// Derives visibility and locks from the copy alone, so it can be called again at any time after
// the rows exist. Update and the pick handler call it once the copy holds its new values.
void TFlangePage::UpdateRowStates()
{
    TFlanc* copy = Flanc();
    TAttributeBox* box = AttributeBox;
    const std::int32_t t = copy->Connection.Int(3);
    // Only the children are hidden: the header carries the yes/no choice and must stay reachable
    // to switch the check on.
    box->SetChildrenVisible(RtmHeader, On(copy->FlancRtm));
    // Joint type 0 is whole, 1 free and 2 combined. While the type is not given both weights stay
    // visible, unlike the flange groups further down, which need a known type.
    box->SetItemVisible(WholeWeight, t != 1);
    box->SetItemVisible(FreeWeight, t != 0);

    const bool on = On(copy->FlancRd);
    const std::int32_t mode = copy->Connection.Int(4);
    const std::int32_t gasket = copy->Gasket.V.Int(1);
    const bool creep = Creep();
    box->SetItemVisible(LoadHeader, on);
    for (CItem* row : Loads) {
        // A mode that was not given locks the loads just as "Авто" does.
        row->SetReadOnly(mode == 0 || !Given(mode));
        // In automatic mode the loads appear only when static results exist; in manual mode they
        // appear without them.
        box->SetItemVisible(row, on && (StaticResults != nullptr || mode == 1));
    }
    box->SetItemVisible(MountingMoment, on && On(copy->Loads.V.Int(5)));

    box->SetItemVisible(GasketHeader, on);
    // The range test comes before the shift, because shifting by a negative amount or by 32 or
    // more is undefined. For gasket type 3, 0b1011 shifted by 3 leaves 1 and shows the modulus,
    // while 0b100111 leaves 0b100, whose lowest bit is 0, and hides the tightness factor.
    for (const TShownFor& shown : GasketRows)
        box->SetItemVisible(shown.Row, gasket >= 0 && gasket < 32 && ((shown.Types >> gasket) & 1u) != 0);
    // The ring belongs to types 2 to 5; the toothed and flat metal gaskets, 0 and 1, have none.
    box->SetItemVisible(RingHeader, gasket >= 2 && gasket <= 5);
    box->SetChildrenVisible(RingHeader, On(copy->Gasket.V.Int(19)));

    box->SetItemVisible(BoltHeader, on);
    for (CItem* row : BoltCreepRows)
        box->SetItemVisible(row, creep);
    const std::int32_t thread = copy->Bolts.V.Int(3);
    // The two diameters are hidden for metric thread, code 1, and also while no code is given; "Не
    // указан", code 0, shows them.
    for (CItem* row : ThreadRows)
        box->SetItemVisible(row, Given(thread) && thread != 1);

    box->SetItemVisible(WasherHeader, on);
    box->SetChildrenVisible(WasherHeader, On(copy->Washers.V.Int(1)));

    // A combined joint, type 2, passes both tests and shows both flange groups.
    box->SetItemVisible(FlangeHeaders[0], on && Given(t) && t != 1);
    box->SetItemVisible(FlangeHeaders[1], on && Given(t) && t != 0);
    for (int k = 0; k < 2; ++k) {
        const auto& f = (k == 0 ? copy->Whole : copy->Free).V;
        // A section type that was not given differs from 1 and so leaves the bevel rows visible.
        for (CItem* row : BevelRows[k])
            box->SetItemVisible(row, f.Int(1) != 1);
        // The joint type is matched against listed codes, so a type that was not given hides the
        // creep rows.
        const bool ofType = k == 0 ? (t == 0 || t == 2) : (t == 1 || t == 2);
        for (CItem* row : CreepRows[k])
            box->SetItemVisible(row, creep && ofType);
    }
}
