/*
 * Edits the numeric properties of an FE material or a cross-section held in the caller's record.
 * The record's class or kind picks a static field table, and that table drives the form's rows,
 * the parsing, the rules and the names a script may use. The values come from a library script,
 * which is tried first and needs no GUI, or from a modal Qt form. Both routes work on a copy of
 * the words and write it back only after the checks pass, so a return of 0 leaves the record
 * unchanged.
 */
#include "FEObjectDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "CrossSection.h"
#include "FEMaterial.h"
#include "FittedDialog.h"
#include "GridEditRecords.h"
#include "GridSection.h"
#include "LibraryScript.h"

namespace {

QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// Limits that Check can judge from one value alone; a condition that ties two words together
// belongs in CheckSection.
enum class TRule { Any, Positive, NonNegative, Poisson };

// The order of the entries in a table is the order of the rows and of the checks, so the topmost
// faulty field is the one reported.
struct TField {
    const char* Name; // the keyword; also the editor's object name and the script's field name
    const char* Caption;
    // Index into the record's float array, not a position in the table. Words that have no entry
    // are carried over unchanged.
    int Word;
    TRule Rule;
};

using W = CGridSection::Word;
using I = CMaterialIso::Word;
using O = CMaterialOrtho::Word;

// NU has its own rule because the limits -1 and 0.5 belong to isotropic elasticity. G may be 0,
// while E may not.
constexpr TField kIsoFields[] = {
    {"E", "Модуль упругости E", I::E, TRule::Positive},
    {"G", "Модуль сдвига G", I::G, TRule::NonNegative},
    {"NU", "Коэффициент Пуассона NU", I::NU, TRule::Poisson},
    {"ALPHA", "Коэффициент линейного расширения ALPHA", I::ALPHA, TRule::Any},
    {"RHO", "Плотность RHO", I::RHO, TRule::NonNegative},
    {"CM", "Коэффициент демпфирования по массе CM", I::CM, TRule::Any},
    {"CK", "Коэффициент демпфирования по жёсткости CK", I::CK, TRule::Any},
    {"CAPACITY", "Теплоёмкость", I::CAPACITY, TRule::NonNegative},
    {"CONDUCTION", "Теплопроводность", I::CONDUCTION, TRule::NonNegative},
};

// The ratios of an orthotropic material are not bound to the isotropic range, so NU1 to NU3 take
// any number, 0.6 for instance.
constexpr TField kOrthoFields[] = {
    {"E1", "Модуль упругости E1", O::E1, TRule::Positive},
    {"E2", "Модуль упругости E2", O::E2, TRule::Positive},
    {"E3", "Модуль упругости E3", O::E3, TRule::Positive},
    {"G1", "Модуль сдвига G1", O::G1, TRule::NonNegative},
    {"G2", "Модуль сдвига G2", O::G2, TRule::NonNegative},
    {"G3", "Модуль сдвига G3", O::G3, TRule::NonNegative},
    {"NU1", "Коэффициент Пуассона NU1", O::NU1, TRule::Any},
    {"NU2", "Коэффициент Пуассона NU2", O::NU2, TRule::Any},
    {"NU3", "Коэффициент Пуассона NU3", O::NU3, TRule::Any},
    {"ALPHA1", "Коэффициент линейного расширения ALPHA1", O::ALPHA1, TRule::Any},
    {"ALPHA2", "Коэффициент линейного расширения ALPHA2", O::ALPHA2, TRule::Any},
    {"ALPHA3", "Коэффициент линейного расширения ALPHA3", O::ALPHA3, TRule::Any},
    {"RHO", "Плотность RHO", O::RHO, TRule::NonNegative},
    {"CM", "Коэффициент демпфирования по массе CM", O::CM, TRule::Any},
    {"CK", "Коэффициент демпфирования по жёсткости CK", O::CK, TRule::Any},
};

// The area and moments are typed in directly here, so there is no shape to compute them from and
// the form gets no result rows.
constexpr TField kAsecFields[] = {
    {"F", "Площадь F", W::F, TRule::Positive},
    {"JX", "Момент инерции JX", W::JX, TRule::NonNegative},
    {"JY", "Момент инерции JY", W::JY, TRule::NonNegative},
    {"JP", "Момент инерции при кручении JP", W::JP, TRule::NonNegative},
    {"KX", "Коэффициент сдвига KX", W::KX, TRule::NonNegative},
    {"KY", "Коэффициент сдвига KY", W::KY, TRule::NonNegative},
    {"ANGLE", "Угол поворота сечения, град", W::ANGLE, TRule::Any},
};
constexpr TField kRectFields[] = {
    {"A", "Сторона A", W::A, TRule::Positive},
    {"B", "Сторона B", W::B, TRule::Positive},
    {"ANGLE", "Угол поворота сечения, град", W::ANGLE, TRule::Any},
};
constexpr TField kTubeFields[] = {
    {"R", "Средний радиус R", W::R, TRule::Positive},
    {"S", "Толщина стенки S", W::S, TRule::Positive},
};
constexpr TField kSolidFields[] = {
    {"R", "Радиус R", W::R, TRule::Positive},
};
constexpr TField kShellFields[] = {
    {"THICK", "Толщина", W::THICK, TRule::Positive},
};

// A view of one of the static tables; it owns nothing. The default, with Count 0, stands for no
// editable fields.
struct TFieldTable {
    const TField* Fields = nullptr;
    int Count = 0;
};

// N is deduced from the array, so a row added to a table needs no count kept in step. The result
// points into the array, which must outlive it.
template <std::size_t N>
constexpr TFieldTable TableOf(const TField (&fields)[N])
{
    return {fields, static_cast<int>(N)};
}

TFieldTable MaterialFields(std::int32_t materialClass)
{
    switch (materialClass) {
    case kEditMaterialIso: return TableOf(kIsoFields);
    case kEditMaterialOrtho: return TableOf(kOrthoFields);
    default: return {}; // a fluid has no property that anything reads
    }
}

// An unknown kind gives false and leaves table as it was; the caller then refuses the record
// before showing anything.
bool SectionFields(std::int32_t kind, TFieldTable& table)
{
    switch (kind) {
    case CGridSection::kAsec: table = TableOf(kAsecFields); return true;
    case CGridSection::kRect: table = TableOf(kRectFields); return true;
    case CGridSection::kTube: table = TableOf(kTubeFields); return true;
    case CGridSection::kSolid: table = TableOf(kSolidFields); return true;
    case CGridSection::kShell: table = TableOf(kShellFields); return true;
    default: return false;
    }
}

// Numbers in the program's own form, a comma taken as the point.
bool ParseNumber(std::string text, float& value)
{
    // from_chars knows only the point, so "2,5" becomes "2.5" first. Thousands separators are not
    // understood: "1,234.5" turns into "1.234.5" and is refused.
    for (char& c : text)
        if (c == ',')
            c = '.';
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // Blank text is no number, and the pointers below must not be formed from npos.
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading plus, so it is stepped over.
    if (*begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12abc" stops at the a and is refused. So is "1e50", which
    // is out of range for a float.
    return error == std::errc() && stop == end;
}

std::string FormatNumber(double value)
{
    // Seven significant digits hide the noise of a float widened to double: 0.3f is about
    // 0.3000000119 as a double but shows as 0.3.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// The field's rule; the message names the field.
bool Check(const TField& field, float value, std::string& message)
{
    bool sound = true;
    const char* rule = "";
    switch (field.Rule) {
    case TRule::Any: break;
    case TRule::Positive: sound = value > 0; rule = " должно быть больше нуля"; break;
    case TRule::NonNegative: sound = value >= 0; rule = " не может быть отрицательным"; break;
    // Both ends are excluded: 0.3 passes, 0.5 and -1 do not.
    case TRule::Poisson: sound = value > -1 && value < 0.5f; rule = " должно быть больше -1 и меньше 0.5"; break;
    }
    if (!sound)
        message = std::string("Значение \"") + field.Caption + "\"" + rule;
    return sound;
}

// Conditions between the words of a section; the tube's wall cannot pass
// its axis.
bool CheckSection(std::int32_t kind, const float* data, std::string& message)
{
    // The inner radius is R - S/2, which drops below zero once S exceeds 2R. With R = 10, a wall
    // of 20 is still accepted and one of 21 is refused.
    if (kind == CGridSection::kTube && data[W::S] > 2 * data[W::R]) {
        message = "Толщина стенки S не может быть больше 2R";
        return false;
    }
    return true;
}

struct TSectionProperties {
    double F = 0, Jx = 0, Jy = 0, Jp = 0;
};

// The closed forms of the shape: the rectangle A x B, the tube of mean
// radius R and wall S, the circle of radius R.
bool SectionProperties(std::int32_t kind, const float* data, TSectionProperties& properties)
{
    CRectSection rect(data[W::A], data[W::B]);
    // R is the mean radius, so the wall spreads half of S to either side: R = 50 and S = 4 give an
    // outer radius of 52 and an inner one of 48.
    CRingSection ring(static_cast<double>(data[W::R]) + data[W::S] / 2.0,
                      static_cast<double>(data[W::R]) - data[W::S] / 2.0);
    CCircleSection circle(data[W::R]);
    CSection* shape = kind == CGridSection::kRect ? static_cast<CSection*>(&rect)
                      : kind == CGridSection::kTube ? static_cast<CSection*>(&ring)
                      : kind == CGridSection::kSolid ? static_cast<CSection*>(&circle)
                                                     : nullptr;
    // A general section and a shell thickness end here; the section dialog takes this false as the
    // sign to leave out the result rows.
    if (shape == nullptr)
        return false;
    shape->Calculate();
    properties = {shape->F, shape->Ix, shape->Iy, shape->Ik};
    return true;
}

// The script's values by name, checked as the dialog checks them.
int32_t Scripted(const TLibraryScript& script, const TFieldTable& table, float* words, std::int32_t kind,
                 bool section)
{
    // A script that does not accept plays the part of Cancel.
    if (!script.Accept)
        return 0;
    // The lengths must match the records' arrays: 14 words for a section, 20 for a material. With
    // a copy, a script refused halfway leaves the record untouched.
    std::vector<float> edited(words, words + (section ? 14 : 20));
    for (const auto& [name, value] : script.Values) {
        const TField* field = nullptr;
        for (int i = 0; i < table.Count; ++i)
            if (name == table.Fields[i].Name)
                field = &table.Fields[i];
        float number = 0;
        // One unknown name or unreadable value refuses the whole script. A fluid has an empty
        // table, so naming any field for it ends here.
        if (field == nullptr || !ParseNumber(value, number)) {
            std::fprintf(stderr, "element library: no field %s or no number %s\n", name.c_str(), value.c_str());
            return 0;
        }
        edited[static_cast<std::size_t>(field->Word)] = number;
    }
    std::string message;
    // The whole table is checked, not just the fields the script named: a record that arrives with
    // E = 0 is refused even if the script sets only RHO.
    for (int i = 0; i < table.Count; ++i)
        if (!Check(table.Fields[i], edited[static_cast<std::size_t>(table.Fields[i].Word)], message))
            return 0;
    // kind is a section kind only when section is true; for a material it carries the class, which
    // CheckSection must not be given.
    if (section && !CheckSection(kind, edited.data(), message))
        return 0;
    std::copy(edited.begin(), edited.end(), words);
    return 1;
}

// The form shared by both editors. The constructor adds a row for each field, the caller may then
// add results or a note, and Run appends the message and the buttons and blocks until the dialog
// closes. Run appends its rows on each call, so it is to be called once.
class TObjectDialog {
public:
    TObjectDialog(const char* objectName, const std::string& title, const TFieldTable& table, const float* words)
        : Dialog(QApplication::activeWindow()), Table(table)
    {
        Dialog.setObjectName(QString::fromLatin1(objectName));
        Dialog.setWindowTitle(QString::fromStdString(Cp1251ToUtf8(title)));
        Form = new QFormLayout(&Dialog);
        for (int i = 0; i < table.Count; ++i) {
            auto* edit = new QLineEdit(QString::fromLatin1(FormatNumber(words[table.Fields[i].Word]).c_str()), &Dialog);
            edit->setObjectName(QString::fromLatin1(table.Fields[i].Name));
            Form->addRow(Text(table.Fields[i].Caption), edit);
            // Edits[i] belongs to Table.Fields[i]; Read relies on this pairing.
            Edits.push_back(edit);
        }
    }

    // A read-only line that shows a computed value.
    QLabel* AddResult(const char* name, const char* caption)
    {
        auto* label = new QLabel(&Dialog);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Form->addRow(Text(caption), label);
        return label;
    }
    void AddNote(const char* text) { Form->addRow(new QLabel(Text(text), &Dialog)); }

    // The edited words over a copy of the record's; false, with the message
    // shown and the field focused, for a value that is no number or breaks
    // its rule.
    bool Read(float* words, std::string* message)
    {
        for (int i = 0; i < Table.Count; ++i) {
            float value = 0;
            std::string why;
            const bool number = ParseNumber(Utf8ToCp1251(Edits[static_cast<std::size_t>(i)]->text().toStdString()), value);
            if (!number)
                why = std::string("Неверное число: \"") + Table.Fields[i].Caption + "\"";
            // When the text is no number Check is not called, so the parse message in why is kept.
            if (!number || !Check(Table.Fields[i], value, why)) {
                // A null message asks for a silent trial, as when the results are refreshed during
                // typing; moving the focus then would pull the cursor out of the field being
                // edited.
                if (message != nullptr) {
                    *message = why;
                    Edits[static_cast<std::size_t>(i)]->setFocus();
                }
                return false;
            }
            // Earlier fields are already stored when a later one fails, so words may be used only
            // after a true return. The next OK reads the fields afresh.
            words[Table.Fields[i].Word] = value;
        }
        return true;
    }

    // Shows the dialog; the check runs on OK and keeps it open on a fault.
    bool Run(const std::function<bool(std::string&)>& accept)
    {
        // Added only now, so that the message and the buttons stand below the rows the caller has
        // added.
        Message = new QLabel(&Dialog);
        Message->setObjectName(QStringLiteral("Message"));
        Message->setStyleSheet(QStringLiteral("color: red"));
        Message->setWordWrap(true);
        Form->addRow(Message);
        // The box has to be a direct child of Dialog: ExecFittedDialog looks for it there to keep
        // it out of the scrolled body.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
        // accept can be captured by reference because the dialog's event loop runs inside this
        // call.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, [this, &accept] {
            std::string message;
            if (accept(message))
                Dialog.accept();
            else
                Message->setText(QString::fromStdString(Cp1251ToUtf8(message)));
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
        Form->addRow(buttons);
        return ExecFittedDialog(Dialog) == QDialog::Accepted;
    }

    // Not owned: the editors are children of Dialog, which deletes them.
    std::vector<QLineEdit*> Edits;

private:
    QDialog Dialog;
    TFieldTable Table;
    QFormLayout* Form = nullptr;
    QLabel* Message = nullptr;
};

bool HasApplication()
{
    // Widgets need a QApplication; with no application object, or a plain QCoreApplication, the
    // cast gives null.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

std::string NumberedTitle(const char* title, std::int32_t number)
{
    char text[96];
    // A number of 0 or less leaves the title bare; 12 appends "№12".
    if (number > 0)
        std::snprintf(text, sizeof text, "%s №%d", title, static_cast<int>(number));
    else
        std::snprintf(text, sizeof text, "%s", title);
    return text;
}

} // namespace

int32_t ExecuteFEMaterialDialog(void* data)
{
    auto* record = static_cast<TFEMaterialEditRecord*>(data);
    // Size is compared before any other member is read, so a record built to a different layout is
    // turned away.
    if (record == nullptr || record->Size != static_cast<std::int32_t>(sizeof(TFEMaterialEditRecord)))
        return 0;
    const char* title = nullptr;
    switch (record->Class) {
    case kEditMaterialIso: title = "Изотропный материал"; break;
    case kEditMaterialOrtho: title = "Ортотропный материал"; break;
    case kEditMaterialFluid: title = "Материал жидкой среды"; break;
    default: return 0;
    }
    const TFieldTable table = MaterialFields(record->Class);
    TLibraryScript script;
    // This comes before the application check, so a script also works in a process without a GUI.
    if (ReadLibraryScript(script))
        return Scripted(script, table, record->Words, record->Class, false);
    if (!HasApplication())
        return 0;
    TObjectDialog dialog("FEMaterialDialog", NumberedTitle(title, record->Number), table, record->Words);
    if (table.Count == 0)
        dialog.AddNote("Свойства материала жидкой среды не задаются.");
    // Starting from the record's words sends those without a field back as they came.
    float words[20];
    std::copy(std::begin(record->Words), std::end(record->Words), words);
    // For a fluid there is nothing to read, so OK succeeds at once and the same words are written
    // back.
    if (!dialog.Run([&](std::string& message) { return dialog.Read(words, &message); }))
        return 0;
    std::copy(std::begin(words), std::end(words), record->Words);
    return 1;
}

int32_t ExecuteFESectionDialog(void* data)
{
    auto* record = static_cast<TFESectionEditRecord*>(data);
    TFieldTable table;
    if (record == nullptr || record->Size != static_cast<std::int32_t>(sizeof(TFESectionEditRecord)) ||
        !SectionFields(record->Kind, table))
        return 0;
    const std::int32_t kind = record->Kind;
    TLibraryScript script;
    if (ReadLibraryScript(script))
        return Scripted(script, table, record->Data, kind, true);
    if (!HasApplication())
        return 0;
    const char* title = kind == CGridSection::kAsec    ? "Сечение общего вида"
                        : kind == CGridSection::kRect  ? "Прямоугольное сечение"
                        : kind == CGridSection::kTube  ? "Кольцевое сечение"
                        : kind == CGridSection::kSolid ? "Круглое сечение"
                                                       : "Толщина оболочечных КЭ";
    TObjectDialog dialog("FESectionDialog", NumberedTitle(title, record->Number), table, record->Data);
    float words[14];
    std::copy(std::begin(record->Data), std::end(record->Data), words);
    TSectionProperties shown;
    // Tried once just to learn whether this kind has computed properties at all.
    if (SectionProperties(kind, words, shown)) {
        // A braced list is evaluated from left to right, so the rows appear in this order, which
        // must match values below.
        QLabel* labels[] = {dialog.AddResult("PropF", "Площадь"), dialog.AddResult("PropJX", "Момент инерции Jx"),
                            dialog.AddResult("PropJY", "Момент инерции Jy"),
                            dialog.AddResult("PropJP", "Момент инерции при кручении Jp")};
        // The properties follow the dimensions as they are typed; blank
        // while a dimension is no sound value.
        const auto update = [&dialog, labels, kind] {
            // A scratch array, so that half-typed values do not reach words. Zeros will do for the
            // rest, since the chosen shape's dimensions are all in its table.
            float current[14] = {};
            TSectionProperties p;
            std::string message;
            // Read must come first because it fills current; the chain stops at the first fault,
            // so no shape is calculated from a bad dimension.
            const bool sound = dialog.Read(current, nullptr) && CheckSection(kind, current, message) &&
                               SectionProperties(kind, current, p);
            const double values[] = {p.F, p.Jx, p.Jy, p.Jp};
            for (int i = 0; i < 4; ++i)
                labels[i]->setText(sound ? QString::fromLatin1(FormatNumber(values[i]).c_str()) : QString());
        };
        for (QLineEdit* edit : dialog.Edits)
            QObject::connect(edit, &QLineEdit::textChanged, edit, update);
        // textChanged has not fired yet, so the rows are filled here for the record's own values.
        update();
    }
    // CheckSection compares words with each other, so it runs after Read has stored them all. A
    // fault it finds shows its message but does not move the focus.
    if (!dialog.Run([&](std::string& message) {
            return dialog.Read(words, &message) && CheckSection(kind, words, message);
        }))
        return 0;
    std::copy(std::begin(words), std::end(words), record->Data);
    return 1;
}
