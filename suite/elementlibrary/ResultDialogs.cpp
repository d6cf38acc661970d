/*
 * Edits the display settings of results and the options of calculations, taking the answers from a
 * library script if there is one and from a modal form otherwise. The entry points put the
 * editable values into working variables and describe them in tables of name, caption, pointer and
 * range. ApplyScript and ApplyRealScript write through those pointers from text, ShowFields from
 * widgets, so both ways share names and variables. Only after acceptance and the final checks are
 * the values put back into the caller's data. The result is 1 then, and 0 on refusal or when there
 * is neither script nor widget application.
 */
#include "ResultDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "CalcOptions.h"
#include "Cp1251.h"
#include "FittedDialog.h"
#include "GridDisplayKinds.h"
#include "LibraryBlocks.h"
#include "LibraryScript.h"
#include "TextError.h"

namespace {

// Captions here are CP1251 bytes, while QString::fromStdString expects UTF-8, hence the step
// between.
QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// strtol rather than from_chars: the latter's table is a unique symbol,
// which would keep the library from ever being unloaded.
bool ParseInt(const std::string& text, std::int32_t& value)
{
    // On an empty string strtol stops at the terminator and returns 0, which the test below would
    // take for a valid zero.
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" passes, "12a" and "1.5" do not. The range test matters
    // where long is wider than 32 bits, since the cast would cut the value. On failure the
    // caller's variable keeps its value.
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// A field that a dialog shows and a script sets by the same name.
struct TIntField {
    // Serves as the script key, compared exactly, and as the widget's object name.
    const char* Name;
    const char* Caption;
    // Points to the caller's variable, which must live until the script is applied or the form has
    // returned.
    std::int32_t* Value;
    // Both ends are included. A script value outside them is ignored, whereas the spin box clamps
    // a stored value to the nearer end.
    int Low, High;
};
// A flag has no range: a non-zero number from a script is stored as 1, and so is a ticked box.
struct TFlagField {
    const char* Name;
    const char* Caption;
    std::uint8_t* Value;
};
// The limits are compared in double before the value is narrowed to float.
struct TRealField {
    const char* Name;
    const char* Caption;
    float* Value;
    double Low, High;
};

// A field whose codes a user picks by name; a stored code without a name
// is offered by its number, so that it comes back as it was.
struct TChoiceField {
    // Only ShowFields takes these. Where a script may set the same variable, a TIntField names it
    // as well.
    const char* Name;
    const char* Caption;
    std::int32_t* Value;
    std::vector<std::pair<std::int32_t, const char*>> Items;
};

// Unlike ParseInt this writes to value even when it fails, so the result must be tested first.
// strtod also accepts "inf" and "nan", which the isfinite test turns away; "1e999" fails through
// errno.
bool ParseReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Values outside a field's range are not taken, as the dialog would not.
void ApplyRealScript(const TLibraryScript& script, const std::vector<TRealField>& reals)
{
    // Text that is no number and names without a field are passed over silently. With limits 0 to
    // 1, a scripted 0.5 is stored and a 2 leaves the old value.
    for (const auto& [name, value] : script.Values) {
        double number = 0.0;
        if (!ParseReal(value, number))
            continue;
        for (const TRealField& f : reals)
            if (name == f.Name && number >= f.Low && number <= f.High)
                *f.Value = static_cast<float>(number);
    }
}

void ApplyScript(const TLibraryScript& script, const std::vector<TIntField>& ints,
                 const std::vector<TFlagField>& flags)
{
    // Entries that are not whole numbers are skipped, not treated as errors, so one script can
    // hold reals as well and go through ApplyRealScript too. For a flag "5" stores 1, "0" stores 0
    // and "true" changes nothing.
    for (const auto& [name, value] : script.Values) {
        std::int32_t number = 0;
        if (!ParseInt(value, number))
            continue;
        for (const TIntField& f : ints)
            if (name == f.Name && number >= f.Low && number <= f.High)
                *f.Value = number;
        for (const TFlagField& f : flags)
            if (name == f.Name)
                *f.Value = number != 0 ? 1 : 0;
    }
}

// The fields in a form; true when accepted, the fields then hold the edits.
bool ShowFields(const char* objectName, const char* title, const std::vector<TIntField>& ints,
                const std::vector<TFlagField>& flags, QComboBox* choice = nullptr, const char* choiceCaption = nullptr,
                const std::vector<TRealField>& reals = {}, const std::vector<TChoiceField>& choices = {})
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(Text(title));
    auto* form = new QFormLayout(&dialog);
    // The caller's combo box becomes a child of the dialog while it is shown; it is filled and
    // named by the caller.
    if (choice != nullptr) {
        choice->setParent(&dialog);
        form->addRow(Text(choiceCaption), choice);
    }
    // This list and the three below keep the order of their field tables, as the values are read
    // back by index.
    std::vector<QComboBox*> boxesOfChoices;
    for (const TChoiceField& f : choices) {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(QString::fromLatin1(f.Name));
        for (const auto& [code, caption] : f.Items)
            box->addItem(Text(caption), code);
        // Adding the unnamed code first means that findData below finds an item, so the box opens
        // at the stored value.
        if (box->findData(*f.Value) < 0)
            box->addItem(QString::number(*f.Value), *f.Value);
        box->setCurrentIndex(box->findData(*f.Value));
        form->addRow(Text(f.Caption), box);
        boxesOfChoices.push_back(box);
    }
    std::vector<QSpinBox*> spins;
    for (const TIntField& f : ints) {
        auto* spin = new QSpinBox(&dialog);
        spin->setObjectName(QString::fromLatin1(f.Name));
        // The range has to come before the value: a new spin box runs from 0 to 99 and would clamp
        // a stored 1000 to 99.
        spin->setRange(f.Low, f.High);
        spin->setValue(*f.Value);
        form->addRow(Text(f.Caption), spin);
        spins.push_back(spin);
    }
    std::vector<QDoubleSpinBox*> realSpins;
    for (const TRealField& f : reals) {
        auto* spin = new QDoubleSpinBox(&dialog);
        spin->setObjectName(QString::fromLatin1(f.Name));
        spin->setDecimals(6);
        // As with the whole numbers, the default upper limit of 99.99 would cut a larger value set
        // before the range.
        spin->setRange(f.Low, f.High);
        spin->setValue(*f.Value);
        form->addRow(Text(f.Caption), spin);
        realSpins.push_back(spin);
    }
    std::vector<QCheckBox*> boxes;
    for (const TFlagField& f : flags) {
        auto* box = new QCheckBox(Text(f.Caption), &dialog);
        box->setObjectName(QString::fromLatin1(f.Name));
        box->setChecked(*f.Value != 0);
        form->addRow(box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    const bool accepted = ExecFittedDialog(dialog) == QDialog::Accepted;
    // The dialog deletes its children when it goes out of scope. Detaching the box, on cancel too,
    // keeps it alive for the caller, who still reads its index and deletes it.
    if (choice != nullptr)
        choice->setParent(nullptr);
    if (!accepted)
        return false;
    // The code is kept as item data, so what is stored does not depend on the item's place in the
    // list. Nothing has been written through the pointers before this point.
    for (std::size_t i = 0; i < choices.size(); ++i)
        *choices[i].Value = boxesOfChoices[i]->currentData().toInt();
    for (std::size_t i = 0; i < ints.size(); ++i)
        *ints[i].Value = spins[i]->value();
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i].Value = boxes[i]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < reals.size(); ++i)
        *reals[i].Value = static_cast<float>(realSpins[i]->value());
    return true;
}

// Upper limit for real fields that have no narrower one.
constexpr double Huge = 1e9;

// False also for a plain QCoreApplication, under which no widget may be created.
bool HasApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// Unpacks the block from data, lets the user or a script choose one entry with its combination,
// signs and flags, and packs it back into the same place. A block that cannot be unpacked gives 0,
// as a cancel does.
int32_t ExecuteStrengthDisplayDialog(void* data)
{
    CByteBuffer buffer(static_cast<std::uint8_t*>(data));
    TStrengthDisplayBlock block;
    try {
        block.Unpack(buffer);
    } catch (const CTextError&) {
        return 0;
    }
    const auto items = static_cast<std::int32_t>(block.Items.size());
    const auto actions = static_cast<std::int32_t>(block.ActionKinds.size());
    // One list: the result items by caption, then the seismic actions by kind.
    std::int32_t entry = block.ResultType == 129 ? block.ChosenIndex : items + block.ChosenIndex;
    // When a result item is chosen the block holds no combination, so 130 is the starting one.
    std::int32_t combination = block.ResultType >= 130 && block.ResultType <= 132 ? block.ResultType : 130;
    // The script uses both fields; the form takes only the caption of the second and offers the
    // two as named choices.
    const std::vector<TIntField> ints = {
        {"Combination", "Сочетание (130-132)", &combination, 130, 132},
        {"SignMode", "Знаки сейсмонапряжений", &block.SignMode, 0, 2},
    };
    const std::vector<TFlagField> flags = {
        {"Relative", "Относительные значения", &block.Relative},
        {"EndZones", "Без торцевых зон", &block.EndZones},
        {"TransverseShear", "Учёт поперечного сдвига", &block.TransverseShear},
        {"MembraneMask", "Мембранные вблизи срединной поверхности", &block.MembraneMask},
        {"OperatingState", "С рабочим состоянием", &block.OperatingState},
    };
    TLibraryScript script;
    if (ReadLibraryScript(script)) {
        if (!script.Accept)
            return 0;
        ApplyScript(script, ints, flags);
        // Entry has no row in the table because its upper limit depends on the block; it is tested
        // after both branches instead.
        for (const auto& [name, value] : script.Values) {
            std::int32_t number = 0;
            if (name == "Entry" && ParseInt(value, number))
                entry = number;
        }
    } else {
        if (!HasApplication())
            return 0;
        // Made without a parent, as ShowFields lends it to the dialog and hands it back; it is
        // deleted here on acceptance and on cancel.
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("Entry"));
        for (const TResultItem& item : block.Items)
            choice->addItem(Text(item.GetCaption().c_str()));
        for (const std::int32_t kind : block.ActionKinds) {
            char text[64];
            // The text takes at most 38 CP1251 bytes, even with the longest 32-bit number, so it
            // fits the buffer with its terminator.
            std::snprintf(text, sizeof text, "Сейсмическое воздействие (%d)", static_cast<int>(kind));
            choice->addItem(Text(text));
        }
        // An index outside the list leaves the box without a current item; if the user picks none,
        // the -1 read back is refused below.
        choice->setCurrentIndex(entry);
        // The seismic combinations by name, as the picture's caption names them.
        const std::vector<TChoiceField> combinations = {
            {"Combination", "Сочетание", &combination,
             {{130, "Сейсмика"}, {131, "Статика + Сейсмика"}, {132, "Статика - Сейсмика"}}},
            {"SignMode", ints[1].Caption, &block.SignMode,
             {{0, "Положительные"}, {1, "По знаку определяющей формы"}, {2, "Наихудшее сочетание"}}}};
        const bool accepted = ShowFields("StrengthDisplayDialog", "Оценка прочности", {}, flags, choice,
                                         "Результат", {}, combinations);
        // The index must be read before the box is deleted.
        entry = choice->currentIndex();
        delete choice;
        if (!accepted)
            return 0;
    }
    // Guards the scripted and the shown choice alike, including a block with no entries. With 5
    // items and 2 actions, entries 0 to 6 are valid.
    if (entry < 0 || entry >= items + actions)
        return 0;
    // Undoes the joining of the two lists. With 5 items, entry 3 becomes type 129 with index 3,
    // while entry 6 becomes the chosen combination with index 1, the second action. For a result
    // item the combination is not stored.
    if (entry < items) {
        block.ResultType = 129;
        block.ChosenIndex = entry;
    } else {
        block.ResultType = combination;
        block.ChosenIndex = entry - items;
    }
    try {
        // Unpacking has moved the buffer's position, and the block must be written from its start
        // again.
        buffer.Rewind();
        block.Pack(buffer);
    } catch (const CTextError&) {
        return 0;
    }
    return 1;
}

namespace {

// The named kinds of a range, in code order.
void AddKinds(std::vector<std::pair<std::int32_t, const char*>>& items, int first, int last)
{
    // Both ends are included, and codes without a display name are left out, so a range may have
    // gaps.
    for (int kind = first; kind <= last; ++kind)
        if (const char* name = GetDisplayKindName(kind))
            items.emplace_back(kind, name);
}

// The kinds a result dialog offers: displacements (code 27), the stresses
// and internal forces of a model (28), or what the files of a fitting hold
// by the command's word (29: 16 stresses, 4 total, 2 elastic and 8 plastic
// strains).
std::vector<std::pair<std::int32_t, const char*>> KindsOf(int32_t code, std::int32_t word)
{
    std::vector<std::pair<std::int32_t, const char*>> items;
    // For displacements the word plays no part.
    if (code == 27) {
        AddKinds(items, 13, 16);
        AddKinds(items, 19, 21);
        return items;
    }
    // Stresses are dropped only when the word asks for strains alone. Word 4 gives just 26 to 36,
    // word 20 (16 and 4) gives 66 to 96 and then 26 to 36, and word 0 falls back to the stresses.
    const bool strains = code == 29 && (word & (2 | 4 | 8)) != 0;
    if (!strains || (word & 16) != 0)
        AddKinds(items, 66, 96);
    if (code == 29 && (word & 4) != 0)
        AddKinds(items, 26, 36);
    if (code == 29 && (word & 2) != 0)
        AddKinds(items, 39, 49);
    if (code == 29 && (word & 8) != 0)
        AddKinds(items, 52, 62);
    if (code == 28)
        AddKinds(items, 99, 116);
    return items;
}

// The choices of the result passes, as the view applies them.
const std::vector<std::pair<std::int32_t, const char*>> kAxesModes = {
    {0, "Локальная система координат элемента"},
    {1, "Глобальная система координат"},
    {2, "Система координат точки интегрирования"},
};
// Code 100 stands beside its counterpart 1; the form stores codes, not positions, so the order
// here is only the order shown. It is also why the script field for the mapping reaches up to 100.
const std::vector<std::pair<std::int32_t, const char*>> kNodeMappings = {
    {0, "Среднее, взвешенное по расстояниям до точек"},
    {1, "Наибольшее по модулю в точках элемента"},
    {100, "Наименьшее по модулю в точках элемента"},
    {2, "Значение в ближайшей точке интегрирования"},
    {3, "Аппроксимация по методу наименьших квадратов"},
};
const std::vector<std::pair<std::int32_t, const char*>> kNodeAveragings = {
    {0, "Без осреднения"},
    {1, "Среднее по элементам узла"},
    {2, "Наибольшее по модулю по элементам узла"},
};
const std::vector<std::pair<std::int32_t, const char*>> kFlaggedChoices = {
    {0, "Все элементы"},
    {1, "Только отмеченные элементы"},
};

} // namespace

// The code selects which fields exist: 27 offers the kind and two flags, 28 and 29 add axes, node
// handling and the element filter, and each of these two has one flag of its own.
int32_t ExecuteResultDisplayDialog(int32_t code, void* data)
{
    auto& r = *static_cast<TResultDisplayRecord*>(data);
    // Copies: the record is byte-packed.
    std::int32_t kind = r.Kind, axes = r.AxesMode, mapping = r.NodeMapping, averaging = r.NodeAveraging,
                 flagged = r.FlaggedOnly;
    std::uint8_t deformed = r.ShowDeformed, mid = r.MidSurface, source = r.ShowSourceModel,
                 extrapolation = r.SurfaceExtrapolation, optionA = r.ResultOptionA;
    // The form below takes its captions from this list by index, 0 for the kind and 1 to 4 for
    // those added next, so the order must be kept.
    std::vector<TIntField> ints = {{"Kind", "Вид результата", &kind, 0, 255}};
    std::vector<TFlagField> flags = {{"ShowDeformed", "Деформированный вид", &deformed},
                                     {"ShowSourceModel", "Исходная модель", &source}};
    if (code != 27) {
        ints.push_back({"AxesMode", "Система координат", &axes, 0, 16});
        ints.push_back({"NodeMapping", "Отображение в узлах", &mapping, 0, 100});
        ints.push_back({"NodeAveraging", "Осреднение в узлах", &averaging, 0, 16});
        ints.push_back({"FlaggedOnly", "Элементы для оценки", &flagged, 0, 16});
        flags.push_back({"MidSurface", "Срединная поверхность", &mid});
    }
    if (code == 28)
        flags.push_back({"ResultOptionA", "Учёт поперечного сдвига", &optionA});
    if (code == 29)
        flags.push_back({"SurfaceExtrapolation", "Экстраполяция на поверхности", &extrapolation});
    TLibraryScript script;
    if (ReadLibraryScript(script)) {
        if (!script.Accept)
            return 0;
        ApplyScript(script, ints, flags);
    } else {
        if (!HasApplication())
            return 0;
        // Every number is offered by its name; the kind starts at the one
        // shown, or at the first of the list when another picture is shown.
        std::vector<TChoiceField> choices;
        // A script may set any kind from 0 to 255; the form lists only the kinds that suit this
        // code and word.
        const auto kinds = KindsOf(code, r.Word);
        if (!kinds.empty() &&
            std::none_of(kinds.begin(), kinds.end(), [kind](const auto& item) { return item.first == kind; }))
            kind = code == 27 ? 16 : code == 28 || (r.Word & 16) != 0 ? 77 : kinds.front().first;
        choices.push_back({"Kind", ints[0].Caption, &kind, kinds});
        if (code != 27) {
            choices.push_back({"AxesMode", ints[1].Caption, &axes, kAxesModes});
            choices.push_back({"NodeMapping", ints[2].Caption, &mapping, kNodeMappings});
            choices.push_back({"NodeAveraging", ints[3].Caption, &averaging, kNodeAveragings});
            choices.push_back({"FlaggedOnly", ints[4].Caption, &flagged, kFlaggedChoices});
        }
        if (!ShowFields("ResultDisplayDialog", code == 27 ? "Перемещения" : "Напряжения", {}, flags, nullptr,
                        nullptr, {}, choices))
            return 0;
    }
    // Fields that the code did not offer still hold the copies made above, so writing them back
    // changes nothing.
    r.Kind = kind;
    r.AxesMode = axes;
    r.NodeMapping = mapping;
    r.NodeAveraging = averaging;
    r.FlaggedOnly = flagged;
    r.ShowDeformed = deformed;
    r.MidSurface = mid;
    r.ShowSourceModel = source;
    r.SurfaceExtrapolation = extrapolation;
    if (code == 28)
        r.ResultOptionA = optionA;
    return 1;
}

namespace {

// The library's names of the option records' codes.
const std::vector<std::pair<std::int32_t, const char*>> kAnalysisKinds = {
    {0, "Линейно-упругий расчёт"},
    {1, "Формирование матричного СЭ"},
    {2, "Стационарная задача теплопроводности"},
    {4, "Расчёт собственных частот и форм"},
    {5, "Расчёт с учётом пластических деформаций"},
    {6, "Расчёт с учётом автофретирования"},
    {7, "Расчёт предельной нагрузки"},
};
// Codes may jump, as from 2 to 100, since the combo box carries them as item data.
const std::vector<std::pair<std::int32_t, const char*>> kSolvers = {
    {0, "Прямой (ВЕЛТОР)"},
    {1, "Прямой (MUMPS)"},
    {2, "Прямой (PARDISO)"},
    {100, "Метод сопряжённых градиентов"},
};
const std::vector<std::pair<std::int32_t, const char*>> kNonlinearMethods = {
    {0, "Модифицированный метод Ньютона-Рафсона"},
    {1, "Метод Ньютона-Рафсона"},
};
// The N of the third mode is the separate OutresStep field, which the form shows whatever mode is
// chosen.
const std::vector<std::pair<std::int32_t, const char*>> kOutresModes = {
    {0, "Последний шаг"},
    {1, "Каждый шаг"},
    {2, "Каждый N-й шаг"},
};

} // namespace

// The FE calculation options: the analysis kind and the heat-conduction
// pre-run, the equation solver, the nonlinear solution, the result output
// and the count of natural modes.
int32_t ExecuteAnalysisDialog(void* data)
{
    // Nothing of the record is touched before there is a script or a window.
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    auto& record = *static_cast<TCalcOptionsExchange*>(data);
    CCalcOptions& calc = record.calc;
    std::int32_t kind = calc.kind;
    // Any non-zero value is reduced to 1, and an accepted edit stores that 0 or 1.
    std::uint8_t preRun = calc.WithThermal != 0 ? 1 : 0;
    std::uint8_t large = calc.LARGEDISPLACEMENT != 0 ? 1 : 0;
    std::int32_t solver = calc.solver, method = calc.NMETHOD, outres = calc.outresMode;
    std::int32_t iterations = calc.iterationLimit, steps = calc.LOADSTEP, equilibrium = calc.EQITER,
                 outresStep = calc.outresStep, modes = record.form.cFreOut;
    float tolerance = calc.tolerance, newton = calc.NEWTONEPS, loadScale = calc.LOADSCALE;
    // The kinds that may be stored from here; 3 is not among them.
    static const std::int32_t kinds[] = {0, 1, 2, 4, 5, 6, 7};
    const std::vector<TFlagField> flags = {{"ThermalPreRun", "Предварительный расчёт теплопроводности", &preRun},
                                           {"LargeDisplacement", "Учёт больших перемещений", &large}};
    // In the form a stored 0 with a lower limit of 1 shows as 1, and OK stores it. A script leaves
    // such a value alone unless it names the field.
    const std::vector<TIntField> ints = {
        {"IterationLimit", "Предельное число итераций решателя", &iterations, 1, 100000000},
        {"LoadSteps", "Число шагов по нагрузке", &steps, 1, 1000000},
        {"EquilibriumIterations", "Предельное число равновесных итераций на шаге", &equilibrium, 1, 1000000},
        {"OutresStep", "Записывать каждый N-й шаг, N", &outresStep, 1, 1000000},
        {"ModeCount", "Число собственных частот и форм", &modes, 1, 100000},
    };
    const std::vector<TRealField> reals = {
        {"Tolerance", "Точность итерационного решателя", &tolerance, 0.0, 1.0},
        {"NewtonTolerance", "Точность равновесных итераций", &newton, 0.0, 1.0},
        {"LoadScale", "Масштаб нагрузки", &loadScale, 0.0, Huge},
    };
    if (scripted) {
        if (!script.Accept)
            return 0;
        // Only the script needs the kind as a number, since the form offers it by name; the
        // caption is empty because it is not shown.
        std::vector<TIntField> scriptedInts = ints;
        scriptedInts.push_back({"Kind", "", &kind, 0, 8});
        ApplyScript(script, scriptedInts, flags);
        ApplyRealScript(script, reals);
        // The range 0 to 8 still lets 3 and 8 through. Such a kind is replaced by the stored one,
        // and the other scripted values are kept.
        if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds))
            kind = calc.kind;
    } else {
        const std::vector<TChoiceField> choices = {
            {"Kind", "Вид расчёта", &kind, kAnalysisKinds},
            {"Solver", "Решатель системы уравнений", &solver, kSolvers},
            {"NonlinearMethod", "Метод нелинейного расчёта", &method, kNonlinearMethods},
            {"OutresMode", "Запись результатов по шагам", &outres, kOutresModes},
        };
        if (!ShowFields("AnalysisDialog", "Параметры расчёта", ints, flags, nullptr, nullptr, reals, choices))
            return 0;
        // A stored kind without a name is offered by its number; picking it again comes out as the
        // same stored kind.
        if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds))
            kind = calc.kind;
    }
    calc.kind = kind;
    calc.WithThermal = preRun;
    calc.LARGEDISPLACEMENT = large;
    calc.solver = solver;
    calc.NMETHOD = method;
    calc.outresMode = outres;
    calc.iterationLimit = iterations;
    calc.LOADSTEP = steps;
    calc.EQITER = equilibrium;
    calc.outresStep = outresStep;
    calc.tolerance = tolerance;
    calc.NEWTONEPS = newton;
    calc.LOADSCALE = loadScale;
    // The mode count belongs to the form part of the exchange record, not to the calculation
    // options.
    record.form.cFreOut = modes;
    return 1;
}

namespace {

// The scripted answer or the shown form; false when cancelled or when
// there is neither.
bool EditFields(const char* objectName, const char* title, const std::vector<TIntField>& ints,
                const std::vector<TRealField>& reals, const TLibraryScript* script)
{
    // With a script no window is opened, even if an application is running; a null pointer stands
    // for no script.
    if (script != nullptr) {
        if (!script->Accept)
            return false;
        ApplyScript(*script, ints, {});
        ApplyRealScript(*script, reals);
        return true;
    }
    // The application test must come first, as ShowFields creates widgets at once.
    return HasApplication() && ShowFields(objectName, title, ints, {}, nullptr, nullptr, reals);
}
} // namespace

// The records' own operations live in the program; the edits go to copies
// of their fields, taken back only when accepted.
int32_t ExecuteDynOptionsDialog(void* data)
{
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    CDynOptions& record = static_cast<TDynOptionsExchange*>(data)->dyn;
    // The order of this array, the indices in the table below and the assignments at the end must
    // agree; a new option has to be added in all three places.
    std::int32_t words[] = {record.MET,    record.TypStep, record.TypAcel, record.TypForce, record.DynAsSta,
                            record.TypNeli, record.OutRes, record.NStep,   record.NCheck};
    float reals[] = {record.Time, record.dt, record.Damp[0], record.Damp[1], record.Param[0], record.Param[1]};
    const std::vector<TIntField> ints = {
        {"MET", "Метод интегрирования", &words[0], 0, 16},
        {"TypStep", "Вид шага", &words[1], 0, 16},
        {"TypAcel", "Вид ускорений", &words[2], 0, 16},
        {"TypForce", "Вид нагрузки", &words[3], 0, 16},
        {"DynAsSta", "Динамика как статика", &words[4], 0, 1},
        {"TypNeli", "Нелинейность", &words[5], 0, 16},
        {"OutRes", "Вывод результатов", &words[6], 0, 1000000},
        {"NStep", "Шаг вывода", &words[7], 1, 1000000},
        {"NCheck", "Шаг проверки", &words[8], 0, 1000000},
    };
    // Both parameters are limited to 0 to 1, so a scripted Param1 of 1.5 is ignored and the
    // record's value stays.
    const std::vector<TRealField> realFields = {
        {"Time", "Время расчёта, с", &reals[0], 1e-9, Huge},
        {"dt", "Шаг по времени, с", &reals[1], 1e-9, Huge},
        {"Damp1", "Демпфирование (масса)", &reals[2], 0.0, Huge},
        {"Damp2", "Демпфирование (жёсткость)", &reals[3], 0.0, Huge},
        {"Param1", "Параметр бета", &reals[4], 0.0, 1.0},
        {"Param2", "Параметр гамма", &reals[5], 0.0, 1.0},
    };
    if (!EditFields("DynOptionsDialog", "Параметры динамического расчёта", ints, realFields,
                    scripted ? &script : nullptr))
        return 0;
    // Reached only after acceptance; until here the record has only been read.
    record.MET = words[0];
    record.TypStep = words[1];
    record.TypAcel = words[2];
    record.TypForce = words[3];
    record.DynAsSta = words[4];
    record.TypNeli = words[5];
    record.OutRes = words[6];
    record.NStep = words[7];
    record.NCheck = words[8];
    record.Time = reals[0];
    record.dt = reals[1];
    record.Damp[0] = reals[2];
    record.Damp[1] = reals[3];
    record.Param[0] = reals[4];
    record.Param[1] = reals[5];
    return 1;
}

// Works like the dynamic options, with one check across two fields and a list of coefficients that
// only a script can change.
int32_t ExecuteSeismOptionsDialog(void* data)
{
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    CSeismOptions& record = static_cast<TSeismOptionsExchange*>(data)->seism;
    // As above, positions here are tied to the table and to the assignments at the end.
    std::int32_t words[] = {record.TypSpe, record.cDir,  record.TypCor,  record.OutRes,
                            record.uSta,   record.uYash, record.uOtbrFre};
    float reals[] = {record.RangeFre[0], record.RangeFre[1], record.Time};
    const std::vector<TIntField> ints = {
        {"TypSpe", "Вид спектра", &words[0], 0, 16},
        {"cDir", "Число направлений", &words[1], 0, 3},
        {"TypCor", "Правило сочетания форм", &words[2], 0, 16},
        {"OutRes", "Вывод результатов", &words[3], 0, 1000000},
        {"uSta", "Учёт статики", &words[4], 0, 1},
        {"uYash", "Учёт остаточных форм", &words[5], 0, 1},
        {"uOtbrFre", "Отбор частот", &words[6], 0, 1},
    };
    const std::vector<TRealField> realFields = {
        {"RangeFre1", "Нижняя частота, Гц", &reals[0], 0.0, Huge},
        {"RangeFre2", "Верхняя частота, Гц", &reals[1], 0.0, Huge},
        {"Time", "Время, с", &reals[2], 0.0, Huge},
    };
    if (!EditFields("SeismOptionsDialog", "Параметры сейсмического расчёта", ints, realFields,
                    scripted ? &script : nullptr))
        return 0;
    // A reversed frequency range, such as 33 to 20, rejects the whole edit, from script or form,
    // before anything is stored. Equal ends pass.
    if (reals[1] < reals[0])
        return 0;
    // "KCorrN" sets the N-th coefficient of the forms the record holds.
    std::vector<float> coefficients = record.KCorr;
    if (scripted)
        for (const auto& [name, value] : script.Values) {
            std::int32_t k = 0;
            double number = 0.0;
            // The order of the tests matters: the prefix match proves that there are five
            // characters for substr to skip, and k is known to be positive before the cast to
            // size_t. "KCorr3" sets element 2 if there are at least three coefficients; "KCorr",
            // "KCorr0" and numbers past the end are ignored, so the list does not grow.
            if (name.rfind("KCorr", 0) == 0 && ParseInt(name.substr(5), k) && k >= 1 &&
                static_cast<std::size_t>(k) <= coefficients.size() && ParseReal(value, number))
                coefficients[static_cast<std::size_t>(k - 1)] = static_cast<float>(number);
        }
    // All checks are behind, so the record takes either the full set of values or none.
    record.TypSpe = words[0];
    record.cDir = words[1];
    record.TypCor = words[2];
    record.OutRes = words[3];
    record.uSta = words[4];
    record.uYash = words[5];
    record.uOtbrFre = words[6];
    record.RangeFre[0] = reals[0];
    record.RangeFre[1] = reals[1];
    record.Time = reals[2];
    record.KCorr = coefficients;
    return 1;
}
