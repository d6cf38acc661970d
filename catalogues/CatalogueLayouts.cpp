// The built-in description of the catalogues.
#include "CatalogueLayouts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CaseTables.h"

namespace {

// Closes every field list. The lists carry no length, so CountFields walks until it meets this
// null name; a list without it would be read past its end.
constexpr TCatalogueField End = {nullptr, nullptr, 0, 0, 0};

// Each row holds the column name, its caption, the type ('C' for text, 'N' for a number), the
// width and the decimals. GetLabelLayout falls back to this list for any kind it has no case for.
constexpr TCatalogueField MaterialLabel[] = {{"LABEL", "Марка", 'C', 12, 0},   {"GOST", "Документ", 'C', 10, 0},
                                             {"FILEID", "Файл", 'C', 40, 0},   {"SORT", "Комментарии", 'C', 255, 0},
                                             {"TYPE", "Тип", 'N', 2, 0},       {"KID", "KID", 'N', 3, 0},
                                             End};
// Shared by kinds 13, 14, 15, 18, 19, 20 and 21, so a column changed here changes the label table
// of all seven.
constexpr TCatalogueField DetailLabel[] = {{"NAME", "Описание", 'C', 255, 0}, {"OST", "Документ", 'C', 255, 0},
                                           {"FILEID", "Файл", 'C', 40, 0},    {"TYPE", "Тип", 'N', 5, 0},
                                           End};
constexpr TCatalogueField ValveLabel[] = {{"NAME", "Описание", 'C', 255, 0}, {"OST", "Документ", 'C', 255, 0},
                                          {"FILEID", "Файл", 'C', 40, 0},    End};
constexpr TCatalogueField JointLabel[] = {{"NOTE", "Описание", 'C', 255, 0}, {"OST", "Документ", 'C', 255, 0},
                                          {"FILEID", "Файл", 'C', 40, 0},    {"TYPE", "Тип", 'N', 2, 0},
                                          {"KOL", "Количество линз", 'N', 5, 0}, End};
// The file column is called FID here, while the other label lists name it FILEID, so code that
// looks the column up by name must allow for both.
constexpr TCatalogueField SealLabel[] = {{"ISP1", "Исполнение уплотнителя", 'C', 1, 0},
                                         {"ISP2", "Исполнение прокладки", 'C', 12, 0},
                                         {"FID", "Файл", 'C', 40, 0},
                                         End};
constexpr TCatalogueField SpectrumLabel[] = {{"DESCR", "Описание", 'C', 255, 0},
                                             {"FILEID", "Файл", 'C', 80, 0},
                                             {"UNIT1", "Единицы изм. частоты", 'C', 10, 0},
                                             {"UNIT2", "Единицы изм. ускорения", 'C', 10, 0},
                                             End};
constexpr TCatalogueField AccelerogramLabel[] = {{"DESCR", "Описание", 'C', 255, 0},
                                                 {"FILEID", "Файл", 'C', 80, 0},
                                                 {"UNIT1", "Единицы изм. времени", 'C', 10, 0},
                                                 {"UNIT2", "Единицы изм. ускорения", 'C', 10, 0},
                                                 End};

// Soils have a single table: this list is both the label layout and the detail layout of kind 11,
// and a row holds the soil data itself instead of naming a file.
constexpr TCatalogueField Soil[] = {
    {"NAME", "Наименование", 'C', 32, 0},
    {"COMMENT", "Описание", 'C', 128, 0},
    {"E", "Модуль деформации, МПа", 'N', 16, 3},
    {"NU", "Коэф. Пуассона", 'N', 5, 2},
    {"EPS", "Коэф. пористости", 'N', 5, 2},
    {"PHI", "Угол внутреннего трения, град", 'N', 5, 0},
    {"RHO", "Плотность, т/м^3", 'N', 7, 2},
    {"S", "Сцепление, МПа", 'N', 8, 6},
    {"R", "Несущая способность, МПа", 'N', 8, 4},
    {"C", "Коэф. сопротивления продольным перемещениям, кН/м^3", 'N', 8, 1},
    {"THETA1", "Угол крутизны откоса при глубине траншеи h<=1,5 м, град", 'N', 3, 0},
    {"THETA2", "Угол крутизны откоса при глубине траншеи h<=3,0 м, град", 'N', 3, 0},
    {"THETA3", "Угол крутизны откоса при глубине траншеи h<=5,0 м, град", 'N', 3, 0},
    {"TYPE", "Тип", 'N', 3, 0},
    End};
constexpr TCatalogueField SlidingSupport[] = {{"NAME", "Описание", 'C', 40, 0},
                                              {"COMMENT", "Комментарии", 'C', 40, 0},
                                              {"DH", "Наружный диаметр трубы, мм", 'N', 10, 1},
                                              {"PCTAC", "Допускаемая нагрузка (СТАЦ), кН", 'N', 5, 2},
                                              {"PSEISM", "Допускаемая нагрузка (СЕЙСМ), кН", 'N', 5, 2},
                                              End};
constexpr TCatalogueField RigidHanger[] = {{"NOTE", "Описание", 'C', 40, 0},
                                           {"COM", "Комментарии", 'C', 40, 0},
                                           {"DH", "Наружный диаметр трубы, мм", 'N', 5, 2},
                                           {"PSTAC", "Допускаемая нагрузка (СТАЦ), кН", 'N', 5, 2},
                                           {"PSEISM", "Допускаемая нагрузка (СЕЙСМ), кН", 'N', 5, 2},
                                           End};
constexpr TCatalogueField Pipe[] = {{"DU", "Условный проход, мм", 'N', 10, 1},
                                    {"DH", "Наружный диаметр, мм", 'N', 10, 1},
                                    {"S", "Толщина стенки, мм", 'N', 10, 1},
                                    {"C1", "Допуск на утонение, мм", 'N', 10, 2},
                                    {"QST", "Погонный вес материала, кг/м", 'N', 10, 3},
                                    {"QPR", "Погонный вес продукта, кг/м", 'N', 10, 3},
                                    {"QISO", "Погонный вес изоляции, кг/м", 'N', 10, 3},
                                    {"DISO", "Диаметр кожуха изоляции, мм", 'N', 10, 1},
                                    {"B", "Ширина траншеи, м", 'N', 10, 3},
                                    {"TU", "ТУ", 'C', 40, 0},
                                    {"MAT", "Материал (спр.)", 'C', 40, 0},
                                    End};
constexpr TCatalogueField Valve[] = {{"NOTE", "Описание", 'C', 40, 0},
                                     {"DU", "Условный проход, мм", 'N', 6, 1},
                                     {"DH", "Наружный диаметр присоединяемых труб, мм", 'N', 6, 1},
                                     {"L", "Длина, мм", 'N', 6, 1},
                                     {"M", "Масса, кг", 'N', 6, 1},
                                     End};
constexpr TCatalogueField Joint[] = {{"NOTE", "Описание", 'C', 80, 0},
                                     {"COM", "Комментарии", 'C', 80, 0},
                                     {"PU", "Условное давление, МПа", 'N', 8, 2},
                                     {"DU", "Условный проход, мм", 'N', 8, 1},
                                     {"DH", "Наружный диаметр присоединяемых труб, мм", 'N', 8, 1},
                                     {"D", "Наружный диаметр линзы, мм", 'N', 8, 1},
                                     {"S", "Толщина стенки присоединяемых труб, мм", 'N', 8, 1},
                                     {"S1", "Толщина стенки линзы, мм", 'N', 8, 1},
                                     {"L", "Длина, мм", 'N', 8, 1},
                                     {"SE", "Эффективная площадь, м^2", 'N', 8, 3},
                                     {"DO", "Осевой ход, мм", 'N', 8, 1},
                                     {"CO", "Осевая жёсткость, кН/м", 'N', 8, 1},
                                     {"DA", "Поворот, град", 'N', 8, 1},
                                     {"CA", "Угловая жёсткость, Н*м/град", 'N', 8, 1},
                                     {"DS", "Сдвиг, мм", 'N', 8, 1},
                                     {"CS", "Сдвиговая жёсткость, кН/м", 'N', 8, 1},
                                     {"M", "Масса, кг", 'N', 8, 2},
                                     End};
// The captions of the pipes the reducer joins have a blank before the comma.
constexpr TCatalogueField Reducer[] = {{"NOTE", "Описание", 'C', 80, 0},
                                       {"COM", "Комментарии", 'C', 80, 0},
                                       {"PU", "Pу, МПа", 'N', 6, 2},
                                       {"DU1", "Dу(1), мм", 'N', 6, 1},
                                       {"DU2", "Dу(2), мм", 'N', 6, 1},
                                       {"DTRU1", "Dн(1) присоед. труб , мм", 'N', 6, 1},
                                       {"STRU1", "S(1) присоед. труб , мм", 'N', 6, 1},
                                       {"DTRU2", "Dн(2) присоед. труб , мм", 'N', 6, 1},
                                       {"STRU2", "S(2) присоед. труб , мм", 'N', 6, 1},
                                       {"DH1", "Dн(1), мм", 'N', 6, 1},
                                       {"S1", "S(1), мм", 'N', 6, 1},
                                       {"DH2", "Dн(2), мм", 'N', 6, 1},
                                       {"S2", "S(2), мм", 'N', 6, 1},
                                       {"L", "L, мм", 'N', 6, 1},
                                       {"L1", "L прямого участка (1), мм", 'N', 6, 1},
                                       {"L2", "L прямого участка (2), мм", 'N', 6, 1},
                                       {"M", "Масса, кг", 'N', 8, 2},
                                       {"MAT", "Материал (марка, ТУ)", 'C', 80, 0},
                                       End};
// The inner diameter's name is a Latin D and the Cyrillic letters М and Т.
constexpr TCatalogueField Seal[] = {{"ISP1", "Исполнение", 'C', 1, 0},
                                    {"DY", "Условный проход, мм", 'N', 5, 0},
                                    {"PY", "Условное давление, кг/см^2", 'N', 5, 0},
                                    {"DN", "Наружный диаметр прокладки, мм", 'N', 5, 0},
                                    {"DМТ", "Внутренний диаметр прокладки, мм", 'N', 5, 0},
                                    End};
// Has the same column names and formats as the accelerogram list; just the caption of X differs, f
// here and t there. Code that reads by column name can treat the two alike.
constexpr TCatalogueField Spectrum[] = {{"X", "f", 'N', 10, 5},
                                        {"Y1", "a1", 'N', 10, 5},
                                        {"Y2", "a2", 'N', 10, 5},
                                        {"Y3", "a3", 'N', 10, 5},
                                        End};
constexpr TCatalogueField Accelerogram[] = {{"X", "t", 'N', 10, 5},
                                            {"Y1", "a1", 'N', 10, 5},
                                            {"Y2", "a2", 'N', 10, 5},
                                            {"Y3", "a3", 'N', 10, 5},
                                            End};
// The polymer coefficients as the material editor writes them and the
// grades read them back: the name, the branch count, A1 ... K4.
#define K_COL(name) {name, name, 'N', 12, 0}
// Two text and count columns and twelve coefficients, 14 in all. K_COL uses the column name as the
// caption too.
constexpr TCatalogueField Koeff[] = {{"NAME", "Название", 'C', 40, 0},
                                     {"NKRIV", "Ветви", 'N', 1, 0},
                                     K_COL("A1"), K_COL("B1"), K_COL("G1"), K_COL("J1"),
                                     K_COL("A2"), K_COL("B2"), K_COL("G2"), K_COL("J2"),
                                     K_COL("K1"), K_COL("K2"), K_COL("K3"), K_COL("K4"), End};
#undef K_COL

// The eight columns both elbow layouts begin with. It is a macro because one array cannot be
// spliced into the initializer of another. A column added here moves all later columns in both
// layouts.
#define ELBOW_HEAD                                                                                             \
    {"NOTE", "Описание", 'C', 40, 0}, {"COM", "Комментарии", 'C', 40, 0}, {"PU", "Pу, МПа", 'N', 6, 2},        \
        {"DU", "Ду, мм", 'N', 6, 1}, {"DTRU", "Дн присоединяемых труб, мм", 'N', 6, 1},                         \
        {"STRU", "S присоединяемых труб, мм", 'N', 6, 1}, {"DH", "Дн, мм", 'N', 6, 1}, {"S", "S, мм", 'N', 6, 1}
// Eight common columns and nine of its own, 17 in all. Three elbow kinds use it: 1001, 3001 and
// 3002.
constexpr TCatalogueField BentElbow[] = {ELBOW_HEAD,
                                         {"SVNE", "Sвне, мм", 'N', 6, 1},
                                         {"SVNU", "Sвну, мм", 'N', 6, 1},
                                         {"A", "A, %", 'N', 6, 1},
                                         {"R", "R, мм", 'N', 6, 1},
                                         {"ANGLE", "Угол, град", 'N', 6, 1},
                                         {"L1", "L1 прямого участка, мм", 'N', 6, 1},
                                         {"L2", "L2 прямого участка, мм", 'N', 6, 1},
                                         {"MAT", "Материал (марка, ТУ)", 'C', 40, 0},
                                         {"M", "Масса гнутой части, кг", 'N', 8, 2},
                                         End};
constexpr TCatalogueField SectorElbow[] = {ELBOW_HEAD,
                                           {"R", "R, мм", 'N', 6, 1},
                                           {"ANGLE", "Угол, град", 'N', 6, 1},
                                           {"KSEK", "Количество секторов", 'N', 6, 1},
                                           {"ASEK", "Угол скоса сектора, град", 'N', 6, 2},
                                           {"LKRA", "Длина крайних секторов, мм", 'N', 6, 1},
                                           {"LSRE", "Длина средних секторов, мм", 'N', 6, 1},
                                           {"MAT", "Материал (марка, ТУ)", 'C', 40, 0},
                                           {"M", "Масса гнутой части, кг", 'N', 8, 2},
                                           End};
#undef ELBOW_HEAD

// The fifteen columns all four tee layouts begin with; each layout adds its own between this head
// and TEE_TAIL.
#define TEE_HEAD                                                                                               \
    {"NOTE", "Описание", 'C', 40, 0}, {"COM", "Комментарии", 'C', 40, 0},                                      \
        {"P", "Условное давление, МПа", 'N', 6, 2}, {"DU1", "Условный проход корпуса, мм", 'N', 6, 1},          \
        {"DU2", "Условный проход штуцера, мм", 'N', 6, 1},                                                      \
        {"DTRU1", "Наружный диаметр присоединяемых труб (корпус), мм", 'N', 6, 1},                              \
        {"STRU1", "Толщина стенки присоединяемых труб (корпус), мм", 'N', 6, 1},                                \
        {"DTRU2", "Наружный диаметр присоединяемых труб (штуцер), мм", 'N', 6, 1},                              \
        {"STRU2", "Толщина стенки присоединяемых труб (штуцер), мм", 'N', 6, 1},                                \
        {"DH1", "Наружный диаметр корпуса, мм", 'N', 6, 1}, {"S1", "Толщина стенки корпуса, мм", 'N', 6, 1},    \
        {"DH2", "Наружный диаметр штуцера, мм", 'N', 6, 1}, {"S2", "Толщина стенки штуцера, мм", 'N', 6, 1},    \
        {"LMAG", "Длина магистрали, мм", 'N', 6, 1}, {"LSTU", "Длина штуцера, мм", 'N', 6, 1}
// Contains End as well, so it has to be the last thing in a layout: a column placed after it would
// never be reached by CountFields.
#define TEE_TAIL {"MAT", "Материал (марка, ТУ)", 'C', 40, 0}, {"M", "Масса, кг", 'N', 8, 2}, End
// No columns of its own, so 15 + 2 = 17. The pad tee has 19, the stamped tee 21 and the forged tee
// 24.
constexpr TCatalogueField WeldedTee[] = {TEE_HEAD, TEE_TAIL};
constexpr TCatalogueField PadTee[] = {TEE_HEAD,
                                      {"BN", "Ширина накладки, мм", 'N', 6, 1},
                                      {"SN", "Толщина накладки, мм", 'N', 6, 1},
                                      TEE_TAIL};
constexpr TCatalogueField StampedTee[] = {TEE_HEAD,
                                          {"RI", "Внутренний радиус горловины, мм", 'N', 6, 1},
                                          {"RO", "Внешний радиус горловины, мм", 'N', 6, 1},
                                          {"HB", "Высота горловины, мм", 'N', 6, 1},
                                          {"SB", "Толщина горловины, мм", 'N', 6, 1},
                                          TEE_TAIL};
constexpr TCatalogueField ForgedTee[] = {TEE_HEAD,
                                         {"L1", "Размер зоны усиления 1 (длина), мм", 'N', 6, 1},
                                         {"L2", "Размер зоны усиления 2 (ширина), мм", 'N', 6, 1},
                                         {"L3", "Размер зоны усиления 3 (высота), мм", 'N', 6, 1},
                                         {"DMU", "Диаметр усиления магистрали, мм", 'N', 6, 1},
                                         {"DSU", "Диаметр усиления штуцера, мм", 'N', 6, 1},
                                         {"LMU", "Длина усиления магистрали, мм", 'N', 6, 1},
                                         {"LSU", "Длина усиления штуцера, мм", 'N', 6, 1},
                                         TEE_TAIL};
#undef TEE_HEAD
#undef TEE_TAIL

// The scan ends at the row without a caption, and that is tested before the code. The closing
// row's code of 0 is therefore never returned as a match. The result points into the table itself,
// so nothing is to be freed.
const TDetailKind* FindKind(const TDetailKind* table, std::int32_t code)
{
    for (; table->Caption != nullptr; ++table)
        if (table->Code == code)
            return table;
    return nullptr;
}

// Gives the row number instead of the row: code 3002 in ElbowKinds is row 3. An unknown code gives
// -1, which callers must test before indexing.
int KindIndex(const TDetailKind* table, std::int32_t code)
{
    for (int i = 0; table[i].Caption != nullptr; ++i)
        if (table[i].Code == code)
            return i;
    return -1;
}

// The reverse of looking up a caption, without regard to case. Null and unknown text both give -1,
// which is no code in the elbow and tee tables.
std::int32_t KindByName(const TDetailKind* table, const char* text)
{
    if (text == nullptr)
        return -1;
    for (; table->Caption != nullptr; ++table)
        if (CompareNoCase(text, table->Caption) == 0)
            return table->Code;
    return -1;
}

// Where the tables of one catalogue kind lie. The paths are relative and use backslashes, the form
// ResolveCatalogueFile takes apart.
struct TCatalogueFiles {
    const char* Folder;
    const char* Label;
    const char* Caption;
    // Null for kinds 18, 19 and 21, whose prefix depends on the detail type and comes from the
    // TableName of its row.
    const char* Prefix;
};

// Kinds 1 to 24, by kind - 1; kind 12 names no catalogue.
constexpr TCatalogueFiles Catalogues[24] = {
    {"MATERIALS\\AES", "MATERIALS\\AES\\stlabel.dbf", "БД по материалам (АЭС)", "MAT"},
    {"MATERIALS\\TES", "MATERIALS\\TES\\stlabel.dbf", "БД по материалам (ТЭС, ТЕПЛОСЕТЬ)", "MAT"},
    {"MATERIALS\\OIL", "MATERIALS\\OIL\\stlabel.dbf", "БД по материалам (НЕФТЕХИМ РТМ 38.001-94)", "MAT"},
    {"MATERIALS\\OIL2", "MATERIALS\\OIL2\\stlabel.dbf", "БД по материалам (НЕФТЕХИМ ГОСТ 32388-2013)", "MAT"},
    {"MATERIALS\\TES", "MATERIALS\\TES\\stlabel.dbf", "БД по материалам (ТЭС, ТЕПЛОСЕТЬ)", "MAT"},
    {"MATERIALS\\NET2", "MATERIALS\\NET2\\stlabel.dbf", "БД по материалам (ТЕПЛОСЕТЬ ГОСТ 55596-2013)", "MAT"},
    {"MATERIALS\\MAG", "MATERIALS\\MAG\\stlabel.dbf", "БД по материалам (МАГИСТР)", "MAT"},
    {"MATERIALS\\SVD", "MATERIALS\\SVD\\stlabel.dbf", "БД по материалам (СВД ГОСТ Р 55600-2013)", "MAT"},
    {"MATERIALS\\VD", "MATERIALS\\VD\\stlabel.dbf", "БД по материалам (СВД РД РТМ 26-01-44-78)", "MAT"},
    {"MATERIALS\\SUDPROM", "MATERIALS\\SUDPROM\\stlabel.dbf", "БД по материалам (СУДПРОМ)", "MAT"},
    {"GROUND", "GROUND\\GROUNDS.dbf", "БД по грунтам", "GROUNDS"},
    {nullptr, nullptr, nullptr, nullptr},
    {"ОПОРЫ\\СКОЛЬЗЯЩИЕ", "ОПОРЫ\\СКОЛЬЗЯЩИЕ\\OPORLBL.dbf", "БД по опорам скольжения / качения", "OPOR"},
    {"ОПОРЫ\\ПОДВЕСКИ", "ОПОРЫ\\ПОДВЕСКИ\\PODVESLBL.dbf", "БД по жёстким подвескам", "PODVES"},
    {"PIPES", "PIPES\\PIPELBL.dbf", "БД по трубам", "PIPES"},
    {"ARMATURES", "ARMATURES\\ARMLBL.dbf", "БД по арматуре", "ARMATURES"},
    {"COMPENSES", "COMPENSES\\COMPLBL.dbf", "БД по компенсаторам", "COMPENSES"},
    {"NKOLC", "NKOLC\\NKOLCLBL.dbf", "БД по металлопрокату", nullptr},
    {"ELBOWS", "ELBOWS\\ELBLBL.dbf", "БД по отводам", nullptr},
    {"REDUCERS", "REDUCERS\\REDULBL.dbf", "БД по переходам", "REDUCERS"},
    {"TEES", "TEES\\TEELBL.dbf", "БД по тройникам", nullptr},
    {"FLANGES", "FLANGES\\FLLABEL.dbf", "БД по уплотнителям фланцев", "FLANGES"},
    {"SEISM\\SPECTR", "SEISM\\SPECTR\\SPECTRLBL.dbf", "БД по спектрам", "SPECTR"},
    {"SEISM\\ACS", "SEISM\\ACS\\ACSLBL.dbf", "БД по акселерограммам", "ACS"},
};

// The one place that checks a kind before it becomes an index: 24 gives row 23, while 0, 25 and
// the gap at 12 give null. Kind 12 must be refused here, so that callers need test just the
// pointer and not the null strings in its row.
const TCatalogueFiles* FilesOf(int kind)
{
    return kind >= 1 && kind <= 24 && kind != 12 ? &Catalogues[kind - 1] : nullptr;
}

} // namespace

// Three kinds are divided into detail types, each with its own layout and table name. Null means
// that the kind is not divided, and GetCatalogueFilePrefix and GetDetailLayout use it to choose
// their second path.
const TDetailKind* DetailKindTable(int kind)
{
    switch (kind) {
    case 18:
        return ProfileKinds;
    case 19:
        return ElbowKinds;
    case 21:
        return TeeKinds;
    default:
        return nullptr;
    }
}

// The row with the null caption ends the scans and is not counted in ElbowKindCount. Kinds 3001
// and 3002 share the layout of 1001 and differ from it in caption and table name. The codes are
// not evenly spaced, so an index has to be turned into a code by reading the table.
TDetailKind ElbowKinds[ElbowKindCount + 1] = {
    {1001, "Гнутые и крутоизогнутые", "OGNUT", BentElbow, -1, 103210},
    {2001, "Секторные", "OSEKT", SectorElbow, -1, 103210},
    {3001, "Штампосварные со сварными швами в плоскости кривизны", "OSHTAV", BentElbow, -1, 103210},
    {3002, "Штампосварные со сварными швами по нейтральной линии", "OSHTAI", BentElbow, -1, 103210},
    {0, nullptr, nullptr, nullptr, -1, 0},
};

// The codes must stay 1001 + 1000 * row: TeeKindByIndex computes them and does not read this
// table. A new kind that breaks the step, or a change of order, would make it disagree with
// TeeKindIndex.
TDetailKind TeeKinds[TeeKindCount + 1] = {
    {1001, "Тройник сварной", "TSVAR", WeldedTee, -1, 103230},
    {2001, "Тройник сварной с накладкой", "TSVSN", PadTee, -1, 103230},
    {3001, "Тройник штампованный / штампосварной", "TSHTA", StampedTee, -1, 103230},
    {4001, "Тройник кованный", "TKOVA", ForgedTee, -1, 103230},
    {0, nullptr, nullptr, nullptr, -1, 0},
};

// Builds a printf format from the column and then applies it. With width 10 and 3 decimals the
// format is "%10.3f", and "12.5" becomes four blanks and 12.500. Text is padded on the left too.
// The width is a minimum and cuts nothing, so the buffer must hold the longer of the width and the
// value, plus the closing zero. For a type other than 'N' and 'C' the buffer comes back unchanged.
char* TCatalogueField::FormatForExport(const char* value, char* buffer) const
{
    char format[32];
    if (Type == 'N') {
        std::snprintf(format, sizeof format, "%%%d.%df", static_cast<int>(Width), static_cast<int>(Decimals));
        // A null value is read as empty text, for which atof gives 0, so a missing number is
        // exported as zero and not as blanks.
        std::sprintf(buffer, format, std::atof(value != nullptr ? value : ""));
    } else if (Type == 'C') {
        std::snprintf(format, sizeof format, "%%%ds", static_cast<int>(Width));
        std::sprintf(buffer, format, value != nullptr ? value : "");
    }
    return buffer;
}

// Kinds 1 to 10 are the material catalogues, one after another in the Catalogues table; a material
// kind added outside that range would also lose its help page in GetCatalogueHelpContext.
bool IsMaterialCatalogue(int kind)
{
    return kind >= 1 && kind <= 10;
}

// Not to be confused with the overload without arguments, which returns the database root: this
// one gives the folder of one kind below that root, or null for an unknown kind. Kinds 2 and 5
// give the same folder.
const char* GetCatalogueFolder(int kind)
{
    const TCatalogueFiles* files = FilesOf(kind);
    return files != nullptr ? files->Folder : nullptr;
}

// The path includes the folder of the kind, so it must not be appended to
// GetCatalogueFolder(kind). For kind 11 it names the soil table itself.
const char* GetLabelFile(int kind)
{
    const TCatalogueFiles* files = FilesOf(kind);
    return files != nullptr ? files->Label : nullptr;
}

const char* GetCatalogueCaption(int kind)
{
    const TCatalogueFiles* files = FilesOf(kind);
    return files != nullptr ? files->Caption : nullptr;
}

// The type matters just for the divided kinds: (21, 2001) gives "TSVSN" and (19, 3002) gives
// "OSHTAI", while kind 15 gives "PIPES" for any type. An unknown kind or type gives an empty
// string.
std::string GetCatalogueFilePrefix(int kind, int type)
{
    if (const TDetailKind* table = DetailKindTable(kind)) {
        const TDetailKind* found = FindKind(table, type);
        return found != nullptr ? found->TableName : "";
    }
    const TCatalogueFiles* files = FilesOf(kind);
    // The prefix is tested as well as the row, because a std::string must not be built from a null
    // pointer.
    return files != nullptr && files->Prefix != nullptr ? files->Prefix : "";
}

// These counts are the lengths of the three name arrays below and bound every index into them, so
// an array and its count must change together.
int MaterialClassCount(int normCode)
{
    return normCode == 202 ? 8 : normCode == 702 ? 3 : 2;
}

namespace {
// The position in the array is the class number that MaterialClassName takes and
// MaterialClassByName returns. Names may be added at the end, but one put in the middle renumbers
// those after it.
const char* const Classes202[8] = {"Углеродистая сталь",
                                   "Низколегированная сталь",
                                   "Аустенитная хромоникелевая сталь",
                                   "Алюминий и его сплавы",
                                   "Медь и её сплавы",
                                   "Титан и его сплавы",
                                   "Полимерный материал (тип 1)",
                                   "Полимерный материал (тип 2)"};
const char* const Classes702[3] = {"Углеродистая сталь", "Низколегированная сталь", "Аустенитная сталь"};
const char* const ClassesOther[2] = {"Неаустенитная сталь", "Аустенитная сталь"};
} // namespace

// A class out of range is treated differently by norm. Where there are two classes, any other
// number, negative ones included, reads as the austenitic one: class 5 under norm 0 gives the
// second name. Norms 202 and 702 give an empty string instead, so class 8 under 202 has no name.
const char* MaterialClassName(int normCode, int materialClass)
{
    const int count = MaterialClassCount(normCode);
    const char* const* names = normCode == 202 ? Classes202 : normCode == 702 ? Classes702 : ClassesOther;
    if (materialClass >= 0 && materialClass < count)
        return names[materialClass];
    return count == 2 ? ClassesOther[1] : "";
}

char* MaterialClassName(int normCode, int materialClass, char* buffer)
{
    const char* name = MaterialClassName(normCode, materialClass);
    // With no name the buffer keeps what it held, so a caller that may pass a class out of range
    // has to fill it beforehand.
    if (*name != '\0')
        std::strcpy(buffer, name);
    return buffer;
}

// The comparison is exact, case included, unlike that of the elbow, tee and pipe names. The same
// text can have different numbers: "Аустенитная сталь" is class 2 under norm 702 and class 1 under
// a norm with two classes.
int MaterialClassByName(int normCode, const char* text)
{
    if (text == nullptr)
        return 0;
    const int count = MaterialClassCount(normCode);
    const char* const* names = normCode == 202 ? Classes202 : normCode == 702 ? Classes702 : ClassesOther;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, names[i]) == 0)
            return i;
    // Unknown text gives the first class, as null does, so the result alone does not tell whether
    // the name was found.
    return 0;
}

// Never returns null: kinds 1 to 10, the gap at 12 and numbers outside the table all get the
// material labels. Whether a kind exists has to be asked elsewhere, for instance through
// GetLabelFile.
const TCatalogueField* GetLabelLayout(int kind)
{
    switch (kind) {
    case 11:
        return Soil;
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
        return DetailLabel;
    case 16:
        return ValveLabel;
    case 17:
        return JointLabel;
    case 22:
        return SealLabel;
    case 23:
        return SpectrumLabel;
    case 24:
        return AccelerogramLabel;
    default:
        return MaterialLabel;
    }
}

// Unlike GetLabelLayout this can return null: for the material kinds, for kind 12, for unknown
// kinds and for an unknown type of a divided kind. As examples, (21, 4001) gives the forged tee
// and (19, 3001) the bent elbow. For the other kinds the type is ignored.
const TCatalogueField* GetDetailLayout(int kind, int type)
{
    if (const TDetailKind* table = DetailKindTable(kind)) {
        const TDetailKind* found = FindKind(table, type);
        return found != nullptr ? found->Layout : nullptr;
    }
    switch (kind) {
    case 11:
        return Soil;
    case 13:
        return SlidingSupport;
    case 14:
        return RigidHanger;
    case 15:
        return Pipe;
    case 16:
        return Valve;
    case 17:
        return Joint;
    case 20:
        return Reducer;
    case 22:
        return Seal;
    case 23:
        return Spectrum;
    case 24:
        return Accelerogram;
    default:
        return nullptr;
    }
}

// Just database 4 has a table of coefficients; null tells the caller that there is none.
const TCatalogueField* GetKoeffLayout(int database)
{
    return database == 4 ? Koeff : nullptr;
}

// Counts the rows before End, so the seal layout gives 5. A null layout gives 0, so the result of
// GetDetailLayout or GetKoeffLayout can be passed on untested.
int CountFields(const TCatalogueField* layout)
{
    int count = 0;
    while (layout != nullptr && layout[count].Name != nullptr)
        ++count;
    return count;
}

int ElbowKindIndex(std::int32_t code)
{
    return KindIndex(ElbowKinds, code);
}

int TeeKindIndex(std::int32_t code)
{
    return KindIndex(TeeKinds, code);
}

std::int32_t ElbowKindByName(const char* text)
{
    return KindByName(ElbowKinds, text);
}

std::int32_t TeeKindByName(const char* text)
{
    return KindByName(TeeKinds, text);
}

// The reverse of ElbowKindIndex: index 3 gives 3002. The bound leaves out the closing row, and an
// index out of range, such as the -1 of a failed search, gives 0.
std::int32_t ElbowKindByIndex(int index)
{
    return index >= 0 && index < ElbowKindCount ? ElbowKinds[index].Code : 0;
}

// Computes the code from the even step of the tee codes: index 2 gives 3001. Out of range it gives
// 0, as for elbows.
std::int32_t TeeKindByIndex(int index)
{
    return index >= 0 && index < TeeKindCount ? 1001 + 1000 * index : 0;
}

// The caption belongs to the table and must not be freed; null for an unknown code, so it has to
// be tested before it is used as text.
const char* ElbowKindName(std::int32_t code)
{
    const TDetailKind* found = FindKind(ElbowKinds, code);
    return found != nullptr ? found->Caption : nullptr;
}

const char* TeeKindName(std::int32_t code)
{
    const TDetailKind* found = FindKind(TeeKinds, code);
    return found != nullptr ? found->Caption : nullptr;
}

// Reduces the four tee kinds to the smaller numbering of each norm. Stamped (3001) and forged
// (4001) tees count as one solid type, 2001 is the tee with a pad, and anything else is type 1.
// The number has a meaning just together with the norm: a forged tee is 2 under norm 0, 3 under
// norm 3 and 4 under norm 202.
int TeeTypeForNorm(int normCode, std::int32_t teeKind)
{
    const bool solid = teeKind == 4001 || teeKind == 3001;
    const bool padded = teeKind == 2001;
    switch (normCode) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 403:
    case 404:
        // These norms have no type for a pad, so a tee of kind 2001 gets 1 like a plain welded
        // one, and 2 stands for the solid tee.
        return solid ? 2 : 1;
    case 3:
    case 4:
    case 402:
        return solid ? 3 : padded ? 2 : 1;
    case 202:
    case 302:
        // The solid tee is 4 here, and 3 is never returned for these two norms.
        return solid ? 4 : padded ? 2 : 1;
    default:
        // Norms not listed, 702 among them, give 1 whatever the tee.
        return 1;
    }
}

// The buffer must hold the longest of the three texts and its closing zero. The text for an
// unknown type does not survive a round trip: PipeTypeByName turns it into -1, whatever number it
// came from.
char* PipeTypeName(int type, char* buffer)
{
    std::strcpy(buffer, type == 0 ? "Трубопроводы на опорах" : type == 1 ? "Подземные трубопроводы" : "Неизвестный");
    return buffer;
}

// Without regard to case, and the texts must match those PipeTypeName writes, since they are
// spelled out in both places.
int PipeTypeByName(const char* text)
{
    if (text == nullptr)
        return -1;
    if (CompareNoCase(text, "Трубопроводы на опорах") == 0)
        return 0;
    if (CompareNoCase(text, "Подземные трубопроводы") == 0)
        return 1;
    return -1;
}

// Zero stands for no help page. It is returned for kinds without a case, such as 12 and 15, and
// for an unknown type of kinds 18 and 21.
int GetCatalogueHelpContext(int kind, int type)
{
    if (IsMaterialCatalogue(kind))
        return 103190;
    switch (kind) {
    case 11:
        return 103460;
    case 13:
        return 103410;
    case 14:
        return 103420;
    case 16:
        return 103250;
    case 17:
        return 103240;
    case 18: {
        // The search gives -1 for an unknown type, so the index is tested before the table is
        // read.
        const int i = ProfileKindIndex(type);
        return i >= 0 ? ProfileKinds[i].HelpContext : 0;
    }
    case 19:
        // The same page for every elbow type, known or not; the rows of ElbowKinds hold this
        // number too, so a change has to be made in both places.
        return 103210;
    case 20:
        return 103220;
    case 21: {
        const int i = TeeKindIndex(type);
        return i >= 0 ? TeeKinds[i].HelpContext : 0;
    }
    case 22:
        return 103450;
    case 23:
        return 103470;
    case 24:
        return 103480;
    default:
        return 0;
    }
}
