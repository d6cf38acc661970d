/*
 * Collects the sizes, counts and element kind for generating a box, a plate or a beam and stores
 * them in the caller's record. FormOf describes the fields of a model kind, and both the script
 * route and the window work from that description. Each edits a copy, puts it through the same
 * Check and copies it back only when no fault is found, so a return of 0 leaves the record as it
 * was. The window also shows node and element totals while the user types.
 */
#include "GenerationDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FittedDialog.h"
#include "GridDocCommandPorts.h"
#include "LibraryScript.h"

namespace {

QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// A model larger than this would take the machine's memory for minutes; the
// user is told rather than kept waiting.
constexpr long long kMostElements = 1000000;

// A field of the record: a size (sizes[Index]) or a count (counts[Index]).
struct TField {
    const char* Name; // the editor's object name and the script's field name
    const char* Caption;
    bool Count;
    // Sizes and counts are numbered separately, so LX and NX both have index 0.
    int Index;
};

// What one kind of model asks for. PerCell runs parallel to Variants, so an entry added to one
// needs its partner in the other.
struct TModelForm {
    const char* Title;
    std::vector<TField> Fields;
    // The element kinds by variant; none for a model of one kind.
    std::vector<const char*> Variants;
    std::vector<int> PerCell; // elements a cell, by variant
};

// An unknown kind gives a form without fields, which ExecuteGenerationDialog takes as a refusal.
TModelForm FormOf(std::int32_t kind)
{
    switch (kind) {
    case kGenerateBox:
        return {"Изокирпич",
                {{"LX", "Размер по X", false, 0},
                 {"LY", "Размер по Y", false, 1},
                 {"LZ", "Размер по Z", false, 2},
                 {"NX", "Число элементов по X", true, 0},
                 {"NY", "Число элементов по Y", true, 1},
                 {"NZ", "Число элементов по Z", true, 2}},
                {"Шестигранники (8 узлов)", "Призмы (6 узлов)", "Тетраэдры (4 узла)"},
                {1, 2, 6}};
    // A plate has three sizes but only two counts; counts[2] is not edited and keeps what the
    // record held.
    case kGeneratePlate:
        return {"Плита",
                {{"LX", "Размер по X", false, 0},
                 {"LY", "Размер по Y", false, 1},
                 {"T", "Толщина", false, 2},
                 {"NX", "Число элементов по X", true, 0},
                 {"NY", "Число элементов по Y", true, 1}},
                {"Четырёхугольники (4 узла)", "Треугольники (3 узла), узлы на двух поверхностях"},
                {1, 2}};
    case kGenerateBeam:
        return {"Стержень",
                {{"L", "Длина", false, 0},
                 {"B", "Ширина сечения b", false, 1},
                 {"H", "Высота сечения h", false, 2},
                 {"N", "Число элементов", true, 0}},
                {},
                {1}};
    default:
        return {};
    }
}

// Numbers as the user types them, a comma taken as the point. strtod and
// strtol rather than from_chars: the latter's tables are unique symbols,
// which would keep the library from ever being unloaded.
bool ParseSize(std::string text, float& value)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    if (*begin == '\0')
        return false;
    // strtod reports a range fault through errno and does not clear it on success, so an old value
    // has to be wiped first.
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(begin, &end);
    // end is left at the first character strtod could not use, so "12abc" is refused, as is text
    // with no number in it. The 1e30 bound keeps the cast below in range, the largest float being
    // about 3.4e38.
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed) || std::fabs(parsed) > 1e30)
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool ParseCount(std::string text, std::int32_t& value)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    if (*begin == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(begin, &end, 10);
    // "12.5" stops at the point and is refused rather than cut to 12. The explicit limits matter
    // where long has 64 bits: "3000000000" parses there but does not fit the record's count.
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// snprintf, not std::to_string: the latter's digit table is a unique symbol.
std::string Decimal(long long value)
{
    // Enough for 19 digits, a sign and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

std::string FormatSize(float value)
{
    char text[32];
    // Seven digits are about what a float holds, so 0.1f shows as 0.1 and not as 0.1000000015.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

long long NodeTotal(std::int32_t kind, const TGenerationRecord& r)
{
    switch (kind) {
    // n elements in a row have n + 1 nodes: a box of 2 x 3 x 4 has 3 * 4 * 5 = 60. Adding 1LL
    // moves the arithmetic to 64 bits before the products are formed.
    case kGenerateBox: return (r.counts[0] + 1LL) * (r.counts[1] + 1LL) * (r.counts[2] + 1LL);
    case kGeneratePlate: return (r.counts[0] + 1LL) * (r.counts[1] + 1LL);
    default: return r.counts[0] + 1LL;
    }
}

long long ElementTotal(std::int32_t kind, const TModelForm& form, const TGenerationRecord& r)
{
    // A variant outside the list counts as the first one, which keeps the lookup in range.
    const std::size_t variant = r.variant >= 0 && static_cast<std::size_t>(r.variant) < form.PerCell.size()
                                    ? static_cast<std::size_t>(r.variant)
                                    : 0;
    const long long perCell = form.PerCell.empty() ? 1 : form.PerCell[variant];
    switch (kind) {
    // A 10 x 10 x 10 box of tetrahedra has 1000 * 6 = 6000 elements. Callers make sure that each
    // count is at most 1000000; the largest product is then 6e18, below the 64-bit limit of about
    // 9.2e18.
    case kGenerateBox: return 1LL * r.counts[0] * r.counts[1] * r.counts[2] * perCell;
    case kGeneratePlate: return 1LL * r.counts[0] * r.counts[1] * perCell;
    default: return r.counts[0];
    }
}

// The message of the first field that breaks its rule, or of a model too
// large; empty when the record may be built.
std::string Check(std::int32_t kind, const TModelForm& form, const TGenerationRecord& r)
{
    // The fields go first, because the element total further down may be computed only from counts
    // known to be in range.
    for (const TField& f : form.Fields) {
        if (f.Count) {
            if (r.counts[f.Index] < 1 || r.counts[f.Index] > kMostElements)
                return std::string("Значение \"") + f.Caption + "\" должно быть целым от 1 до " +
                       Decimal(kMostElements);
        } else if (!(r.sizes[f.Index] > 0.0f)) {
            // Reached for zero, for negative sizes and also for NaN, since the negated comparison
            // is true for it.
            return std::string("Значение \"") + f.Caption + "\" должно быть больше нуля";
        }
    }
    // A model of one kind, such as the beam, has no variants and is not asked for one.
    if (!form.Variants.empty() && (r.variant < 0 || static_cast<std::size_t>(r.variant) >= form.Variants.size()))
        return "Не выбран тип элементов";
    const long long elements = ElementTotal(kind, form, r);
    // Counts that pass one by one can still multiply past the limit: 200 x 200 x 200 hexahedra are
    // 8000000 elements.
    if (elements > kMostElements)
        return "Слишком много элементов: " + Decimal(elements) + " (не более " +
               Decimal(kMostElements) + ")";
    return std::string();
}

bool HasApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The script's values by name; refused as the window would refuse them.
int32_t Scripted(const TLibraryScript& script, std::int32_t kind, const TModelForm& form, TGenerationRecord& record)
{
    if (!script.Accept)
        return 0;
    // A script that fails halfway spoils only this copy.
    TGenerationRecord edited = record;
    for (const auto& [name, value] : script.Values) {
        bool known = false;
        if (name == "VARIANT")
            known = ParseCount(value, edited.variant);
        for (const TField& f : form.Fields)
            if (name == f.Name)
                known = f.Count ? ParseCount(value, edited.counts[f.Index]) : ParseSize(value, edited.sizes[f.Index]);
        // known stays false for an unknown name and for a value that does not parse; either one
        // refuses the whole script.
        if (!known) {
            std::fprintf(stderr, "element library: no field %s or no number %s\n", name.c_str(), value.c_str());
            return 0;
        }
    }
    // The variant the record arrived with is judged too. The window would replace one out of range
    // by the first in the list, but a script that does not set VARIANT is refused for it.
    if (!Check(kind, form, edited).empty())
        return 0;
    record = edited;
    return 1;
}

// The constructor builds the whole form and Run only shows it. Base keeps the record as it came,
// for the members no field covers; Result is filled only by an OK that finds no fault.
class TGenerationWindow {
public:
    TGenerationWindow(std::int32_t kind, const TModelForm& form, const TGenerationRecord& record)
        : Dialog(QApplication::activeWindow()), Kind(kind), Form(form)
    {
        Dialog.setObjectName(QStringLiteral("GenerationDialog"));
        Dialog.setWindowTitle(Text(form.Title));
        auto* layout = new QFormLayout(&Dialog);
        for (const TField& f : form.Fields) {
            const std::string shown = f.Count ? Decimal(record.counts[f.Index]) : FormatSize(record.sizes[f.Index]);
            auto* edit = new QLineEdit(QString::fromLatin1(shown.c_str()), &Dialog);
            edit->setObjectName(QString::fromLatin1(f.Name));
            layout->addRow(Text(f.Caption), edit);
            Edits.push_back(edit);
            // Connected after the editor has its text, so ShowTotals is not called while Totals is
            // still null.
            QObject::connect(edit, &QLineEdit::textChanged, &Dialog, [this] { ShowTotals(); });
        }
        if (!form.Variants.empty()) {
            Variant = new QComboBox(&Dialog);
            Variant->setObjectName(QStringLiteral("Variant"));
            for (const char* caption : form.Variants)
                Variant->addItem(Text(caption));
            // Also set ahead of its connection. A variant out of range falls back to the first
            // entry.
            Variant->setCurrentIndex(record.variant >= 0 && record.variant < Variant->count() ? record.variant : 0);
            layout->addRow(Text("Тип элементов"), Variant);
            QObject::connect(Variant, &QComboBox::currentIndexChanged, &Dialog, [this] { ShowTotals(); });
        }
        Totals = new QLabel(&Dialog);
        Totals->setObjectName(QStringLiteral("Totals"));
        layout->addRow(Text("Будет создано"), Totals);
        Message = new QLabel(&Dialog);
        Message->setObjectName(QStringLiteral("Message"));
        Message->setStyleSheet(QStringLiteral("color: red"));
        Message->setWordWrap(true);
        layout->addRow(Message);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, [this] {
            TGenerationRecord read;
            const std::string message = Read(read);
            if (message.empty()) {
                Result = read;
                Dialog.accept();
            } else {
                Message->setText(Text(message.c_str()));
            }
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
        layout->addRow(buttons);
        // ShowTotals starts from Base, so Base has to be filled before this first call.
        Base = record;
        ShowTotals();
    }

    bool Run(TGenerationRecord& record)
    {
        if (ExecFittedDialog(Dialog) != QDialog::Accepted)
            return false;
        record = Result;
        return true;
    }

private:
    // The fields over the record they came from; the message of the first
    // fault (the field focused), empty when sound.
    std::string Read(TGenerationRecord& read)
    {
        read = Base;
        for (std::size_t i = 0; i < Form.Fields.size(); ++i) {
            const TField& f = Form.Fields[i];
            const std::string text = Utf8ToCp1251(Edits[i]->text().toStdString());
            const bool number =
                f.Count ? ParseCount(text, read.counts[f.Index]) : ParseSize(text, read.sizes[f.Index]);
            if (!number) {
                Edits[i]->setFocus();
                return std::string(f.Count ? "Неверное целое число: \"" : "Неверное число: \"") + f.Caption + "\"";
            }
        }
        // Without a list the variant stays as it was in Base.
        if (Variant != nullptr)
            read.variant = Variant->currentIndex();
        const std::string message = Check(Kind, Form, read);
        // Check returns only text, so the faulty field is found again by its caption. The quotes
        // belong to the search, so that only a whole caption matches; the message about too many
        // elements quotes none and leaves the focus where it is.
        if (!message.empty())
            for (std::size_t i = 0; i < Form.Fields.size(); ++i)
                if (message.find(std::string("\"") + Form.Fields[i].Caption + "\"") != std::string::npos)
                    Edits[i]->setFocus();
        return message;
    }

    // The counts the fields describe, blank while a count is no number or
    // out of its range (their product would overflow).
    void ShowTotals()
    {
        TGenerationRecord read = Base;
        bool sound = true;
        for (std::size_t i = 0; i < Form.Fields.size(); ++i) {
            const TField& f = Form.Fields[i];
            const std::string text = Utf8ToCp1251(Edits[i]->text().toStdString());
            // Sizes play no part in the totals, so a half-typed size does not blank them.
            if (f.Count && (!ParseCount(text, read.counts[f.Index]) || read.counts[f.Index] < 1 ||
                            read.counts[f.Index] > kMostElements))
                sound = false;
        }
        if (Variant != nullptr)
            read.variant = Variant->currentIndex();
        if (!sound) {
            Totals->clear();
            return;
        }
        // The total is shown even when it is over the limit; the refusal comes on OK, from Check.
        const std::string text = "узлов " + Decimal(NodeTotal(Kind, read)) + ", элементов " +
                                 Decimal(ElementTotal(Kind, Form, read));
        Totals->setText(Text(text.c_str()));
    }

    QDialog Dialog;
    std::int32_t Kind;
    TModelForm Form;
    TGenerationRecord Base, Result;
    std::vector<QLineEdit*> Edits;
    // Stays null for a model of one kind, so it is tested before use.
    QComboBox* Variant = nullptr;
    QLabel* Totals = nullptr;
    QLabel* Message = nullptr;
};

} // namespace

int32_t ExecuteGenerationDialog(std::int32_t kind, void* data)
{
    const TModelForm form = FormOf(kind);
    // An unknown kind is refused together with a null pointer, before data is cast.
    if (data == nullptr || form.Fields.empty())
        return 0;
    auto& record = *static_cast<TGenerationRecord*>(data);
    TLibraryScript script;
    // The script is tried before the application check, so this route needs no QApplication.
    if (ReadLibraryScript(script))
        return Scripted(script, kind, form, record);
    if (!HasApplication())
        return 0;
    TGenerationWindow window(kind, form, record);
    return window.Run(record) ? 1 : 0;
}
