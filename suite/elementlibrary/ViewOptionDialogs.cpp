/*
 * Each Execute function copies the fields of its record into locals, registers pointers to those
 * locals with a TFields and calls Edit. Edit takes the values from a test script if one is
 * present, and otherwise shows a form built from the registered fields. When it returns true the
 * locals are written back to the record and 1 is returned; when it returns false the function
 * returns 0 and the record stays as it came. The locals must therefore live until Edit has
 * returned.
 */
#include "ViewOptionDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Cp1251.h"
#include "FittedDialog.h"
#include "LibraryBlocks.h"
#include "LibraryScript.h"

namespace {

// QString reads narrow bytes as UTF-8, so a caption passed on without this conversion would come
// out garbled.
QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// The cast gives null both when there is no application object and when there is a plain
// QCoreApplication. Widgets may not be created in either case.
bool HasApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// strtol and strtod: from_chars' tables would keep the library loaded.
bool ParseNumber(const std::string& text, double& value)
{
    // strtod would return 0 for an empty text and leave end on the terminating zero, so the test
    // below would accept it as a number.
    if (text.empty())
        return false;
    // strtod sets errno on failure but does not clear it on success, so an ERANGE left from an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "12" passes, "12abc" stops at the "a" and is refused.
    // "1e999" is refused through errno, while "inf" and "nan" parse and are stopped by isfinite.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

using TItems = std::vector<std::pair<std::int32_t, const char*>>;

// The fields of one dialog, shown as a form or set by a script by name;
// edits go to copies, taken back only when accepted.
class TFields {
public:
    // Keeps the bare pointers. The name serves both as the script key and as the widget's object
    // name.
    void Flag(const char* name, const char* caption, std::uint8_t* value) { Flags.push_back({name, caption, value}); }
    void Choice(const char* name, const char* caption, std::int32_t* value, TItems items)
    {
        Choices.push_back({name, caption, value, std::move(items)});
    }
    void Real(const char* name, const char* caption, float* value) { Reals.push_back({name, caption, value}); }
    void Note(const char* caption, const QString& text) { Notes.push_back({caption, text}); }

    // True when accepted; a scripted code outside a choice's list, or a
    // number that is none, is not taken, as the dialog would not offer it.
    bool Edit(const char* objectName, const char* title)
    {
        // The script is asked before the application is looked for, so a scripted run needs no
        // QApplication.
        TLibraryScript script;
        if (ReadLibraryScript(script)) {
            // Leaves before the first value is applied, so a script that cancels changes nothing
            // even if it lists values.
            if (!script.Accept)
                return false;
            for (const auto& [name, text] : script.Values) {
                double number = 0.0;
                if (!ParseNumber(text, number))
                    continue;
                // A name is looked up in the flags, the choices and the reals in turn; a name
                // found in none of them has no effect. For a flag 0 clears and any other number
                // sets, so -1 and 0.5 both store 1.
                for (TFlag& f : Flags)
                    if (name == f.Name)
                        *f.Value = number != 0.0 ? 1 : 0;
                // The code is compared as a double, so "2" finds the item with code 2 while "2.5"
                // finds none and the earlier choice stays.
                for (TChoice& c : Choices)
                    if (name == c.Name)
                        for (const auto& item : c.Items)
                            if (item.first == number)
                                *c.Value = item.first;
                for (TReal& r : Reals)
                    if (name == r.Name)
                        *r.Value = static_cast<float>(number);
            }
            return true;
        }
        return HasApplication() && Show(objectName, title);
    }

private:
    struct TFlag {
        const char* Name;
        const char* Caption;
        std::uint8_t* Value;
    };
    struct TChoice {
        const char* Name;
        const char* Caption;
        std::int32_t* Value;
        TItems Items;
    };
    struct TReal {
        const char* Name;
        const char* Caption;
        float* Value;
    };
    struct TNote {
        const char* Caption;
        QString Text;
    };

    // Rows are grouped by kind, first the notes, then choices, reals and flags, whatever the order
    // in which the kinds were registered. The registered values are written after acceptance, not
    // while the user edits.
    bool Show(const char* objectName, const char* title)
    {
        QDialog dialog(QApplication::activeWindow());
        dialog.setObjectName(QString::fromLatin1(objectName));
        dialog.setWindowTitle(Text(title));
        // The layout and the widgets become children of the dialog on the stack and are deleted
        // with it. The vectors below hold plain pointers that own nothing.
        auto* form = new QFormLayout(&dialog);
        for (const TNote& n : Notes)
            form->addRow(Text(n.Caption), new QLabel(n.Text, &dialog));
        std::vector<QComboBox*> boxes;
        for (const TChoice& c : Choices) {
            auto* box = new QComboBox(&dialog);
            box->setObjectName(QString::fromLatin1(c.Name));
            // The code travels as item data, so the order of the list is free: the node label
            // places are listed as 2, 1, 0.
            for (const auto& [code, caption] : c.Items)
                box->addItem(Text(caption), code);
            // A stored code without a name comes back as it was.
            if (box->findData(*c.Value) < 0)
                box->addItem(QString::number(*c.Value), *c.Value);
            // The code is certain to be found here, since an unlisted one has just been added.
            // Without that the index would be -1, and reading the box back would give code 0.
            box->setCurrentIndex(box->findData(*c.Value));
            form->addRow(Text(c.Caption), box);
            boxes.push_back(box);
        }
        std::vector<QDoubleSpinBox*> spins;
        for (const TReal& r : Reals) {
            auto* spin = new QDoubleSpinBox(&dialog);
            spin->setObjectName(QString::fromLatin1(r.Name));
            // Range and decimals must be set before the value. A new spin box spans 0 to 99.99
            // with two decimals, so setting -5 first would clamp it to 0 and 0.126 would be
            // rounded to 0.13.
            spin->setRange(-1e9, 1e9);
            spin->setDecimals(4);
            spin->setValue(*r.Value);
            form->addRow(Text(r.Caption), spin);
            spins.push_back(spin);
        }
        std::vector<QCheckBox*> checks;
        for (const TFlag& f : Flags) {
            auto* check = new QCheckBox(Text(f.Caption), &dialog);
            check->setObjectName(QString::fromLatin1(f.Name));
            check->setChecked(*f.Value != 0);
            form->addRow(check);
            checks.push_back(check);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        // Returns before the copying below, so the registered values keep what they held before
        // the dialog.
        if (ExecFittedDialog(dialog) != QDialog::Accepted)
            return false;
        // Widget i belongs to field i because the loops above added one widget per field in list
        // order. A field skipped there would shift the values after it.
        for (std::size_t i = 0; i < Choices.size(); ++i)
            *Choices[i].Value = boxes[i]->currentData().toInt();
        // The value comes back as the spin box holds it, to four decimals: 1.23456 returns as
        // 1.2346.
        for (std::size_t i = 0; i < Reals.size(); ++i)
            *Reals[i].Value = static_cast<float>(spins[i]->value());
        // Writes exactly 0 or 1, so a stored byte of 5, shown as checked, comes back as 1.
        for (std::size_t i = 0; i < Flags.size(); ++i)
            *Flags[i].Value = checks[i]->isChecked() ? 1 : 0;
        return true;
    }

    std::vector<TFlag> Flags;
    std::vector<TChoice> Choices;
    std::vector<TReal> Reals;
    std::vector<TNote> Notes;
};

// Six significant digits, switching to an exponent for large values: 1234567 is shown as
// 1.23457e+06.
QString BoundsText(float low, float high)
{
    return QStringLiteral("%1 ... %2").arg(low, 0, 'g', 6).arg(high, 0, 'g', 6);
}

} // namespace

// The pointer must lead to a TFragmentRecord, because it is cast and read without a check.
int32_t ExecuteFragmentDialog(void* data)
{
    auto& r = *static_cast<TFragmentRecord*>(data);
    std::uint8_t shown[4], parts[5];
    for (int i = 0; i < 4; ++i)
        shown[i] = r.SuperElements[i];
    // All five are read though some may get no check box, so that the write-back below returns the
    // hidden ones unchanged.
    for (int i = 0; i < 5; ++i)
        parts[i] = r.TeeParts[i];
    // A fitting model is shown with its three mirror images.
    static const char* const images[4] = {"Расчётный фрагмент", "Отражение относительно X",
                                          "Отражение относительно X и Z", "Отражение относительно Z"};
    static const char* const imageNames[4] = {"SuperElement1", "SuperElement2", "SuperElement3", "SuperElement4"};
    // The parts word of a tee: run and branch, the pad, the two welds.
    static const char* const partCaptions[5] = {"Магистраль", "Ответвление", "Накладка", "Первый сварной шов",
                                                "Второй сварной шов"};
    static const char* const partNames[5] = {"TeePart1", "TeePart2", "TeePart3", "TeePart4", "TeePart5"};
    TFields fields;
    for (int i = 0; i < 4; ++i)
        fields.Flag(imageNames[i], images[i], &shown[i]);
    // Bit i of Parts stands for entry i of the part tables, so the value 2 is the branch, and its
    // presence is what makes the model a tee here.
    const bool tee = (r.Parts & 2) != 0;
    // Offers a check box just for the parts that exist: with Parts = 7 the run, the branch and the
    // pad appear and the two welds do not.
    if (tee)
        for (int i = 0; i < 5; ++i)
            if ((r.Parts & (1 << i)) != 0)
                fields.Flag(partNames[i], partCaptions[i], &parts[i]);
    if (!fields.Edit("FragmentDialog", "Фрагменты"))
        return 0;
    for (int i = 0; i < 4; ++i)
        r.SuperElements[i] = shown[i];
    // Without a branch TeeParts is not written at all.
    if (tee)
        for (int i = 0; i < 5; ++i)
            r.TeeParts[i] = parts[i];
    return 1;
}

int32_t ExecuteImageOptionsDialog(void* data)
{
    auto& r = *static_cast<TImageOptionsRecord*>(data);
    // The record is byte-packed, so its integers may lie at unaligned addresses. TFields writes
    // through ordinary pointers and is given these locals instead.
    std::int32_t shading = r.ShadingMode, edges = r.EdgeMode;
    std::uint8_t faceColors = r.FaceColors;
    std::uint8_t images[12];
    for (int i = 0; i < 12; ++i)
        images[i] = r.Images[i];
    // Entry i here, entry i of the captions and Images[i] describe the same option, so a change of
    // order must be made in both tables together and must follow the record. Scripts use these
    // names as their keys.
    static const char* const names[12] = {"ShowNodes",     "ShowConstraints", "ShowSupportMarks", "ShowLinks",
                                          "ShowStiffnesses", "ShowMasses",    "ShowDampers",      "ShowElementAxes",
                                          "ShowMidSurface", "ImageOptionA",   "ShowLegend",       "ImageOptionB"};
    static const char* const captions[12] = {"Узлы",
                                             "Закрепления",
                                             "Опорные узлы",
                                             "Уравнения связей и связи элементов",
                                             "Пружины в узлах",
                                             "Массы в узлах",
                                             "Демпферы в узлах",
                                             "Локальные оси элементов",
                                             "Оболочки по срединной поверхности",
                                             "Дополнительный параметр изображения 1",
                                             "Легенда",
                                             "Дополнительный параметр изображения 2"};
    TFields fields;
    fields.Choice("ShadingMode", "Грани", &shading,
                  {{0, "Не закрашивать"}, {1, "Закрашивать без освещения"}, {2, "Закрашивать с освещением"}});
    fields.Choice("EdgeMode", "Рёбра", &edges,
                  {{0, "Не показывать"}, {1, "Контуры всех элементов"}, {2, "Рёбра между некомпланарными гранями"}});
    fields.Flag("FaceColors", "Цвета граней исходной модели по номеру грани", &faceColors);
    for (int i = 0; i < 12; ++i)
        fields.Flag(names[i], captions[i], &images[i]);
    if (!fields.Edit("ImageOptionsDialog", "Настройка изображения модели"))
        return 0;
    // Reached after acceptance, so the record gets the whole set of values or none of it.
    r.ShadingMode = shading;
    r.EdgeMode = edges;
    r.FaceColors = faceColors;
    for (int i = 0; i < 12; ++i)
        r.Images[i] = images[i];
    return 1;
}

int32_t ExecuteNumberingDialog(void* data)
{
    auto& r = *static_cast<TNumberingRecord*>(data);
    // Of the record's Flags just entry 0 is edited; nothing else in that array is written back.
    std::uint8_t nodes = r.Flags[0];
    std::int32_t elements = r.ElementLabelMode, place = r.NodeLabelPlace;
    TFields fields;
    fields.Flag("ShowNodeNumbers", "Номера узлов", &nodes);
    fields.Choice("ElementLabelMode", "Надписи элементов", &elements,
                  {{0, "Нет"}, {1, "Номер элемента"}, {2, "Номер материала"}, {3, "Номер сечения"}});
    fields.Choice("NodeLabelPlace", "Номера узлов оболочек", &place,
                  {{2, "У первой поверхности"}, {1, "На срединной поверхности"}, {0, "У второй поверхности"}});
    if (!fields.Edit("NumberingDialog", "Настройка нумерации"))
        return 0;
    r.Flags[0] = nodes;
    r.ElementLabelMode = elements;
    r.NodeLabelPlace = place;
    return 1;
}

// Bounds is shown as a note for orientation and is not written. Box is edited, and Mode decides
// what is done with the elements inside it.
int32_t ExecuteClipVolumeDialog(void* data)
{
    auto& r = *static_cast<TClipVolumeRecord*>(data);
    std::int32_t mode = r.Mode;
    // Two entries per axis, lower then upper, so Y lies in box[2] and box[3]. The names, the
    // captions and the swap below rely on this layout.
    float box[6];
    for (int i = 0; i < 6; ++i)
        box[i] = r.Box[i];
    TFields fields;
    fields.Note("Модель по X", BoundsText(r.Bounds[0], r.Bounds[1]));
    fields.Note("Модель по Y", BoundsText(r.Bounds[2], r.Bounds[3]));
    fields.Note("Модель по Z", BoundsText(r.Bounds[4], r.Bounds[5]));
    // The listed codes are not consecutive. A record that arrives with another code, say 2, shows
    // it as a bare number and keeps it unless the user picks an entry.
    fields.Choice("Mode", "Действие", &mode,
                  {{1, "Показать только элементы внутри объёма"},
                   {3, "Показать также элементы внутри объёма"},
                   {4, "Скрыть элементы внутри объёма"}});
    static const char* const names[6] = {"XMin", "XMax", "YMin", "YMax", "ZMin", "ZMax"};
    static const char* const captions[6] = {"X от", "X до", "Y от", "Y до", "Z от", "Z до"};
    for (int i = 0; i < 6; ++i)
        fields.Real(names[i], captions[i], &box[i]);
    if (!fields.Edit("ClipVolumeDialog", "Фрагмент по объёму видимости"))
        return 0;
    // Bounds typed the other way round mean the same range.
    for (int axis = 0; axis < 3; ++axis)
        if (box[2 * axis] > box[2 * axis + 1])
            std::swap(box[2 * axis], box[2 * axis + 1]);
    // Written after the swap, so an accepted box has its lower bound first: X typed as 5 to 1 is
    // stored as 1 to 5.
    r.Mode = mode;
    for (int i = 0; i < 6; ++i)
        r.Box[i] = box[i];
    return 1;
}
