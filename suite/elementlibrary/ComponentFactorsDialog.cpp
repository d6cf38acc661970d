/*
 * Edits the weights of a fitting's unit loads held in a packed memory block. The entry point
 * checks the capacity and the kind, copies the weights out, and lets either a script or a Qt
 * dialog change the copy. Only a non-zero answer writes the copy back, so a refusal or a cancel
 * leaves the block untouched.
 */
#include "ComponentFactorsDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <charconv>
#include <cstring>
#include <string>

#include "Cp1251.h"
#include "FittedDialog.h"
#include "LibraryScript.h"

namespace {

// Smallest payload accepted: 4 bytes of kind, 40 of weights, the flag byte and the zero byte.
constexpr std::uint32_t kPayload = 46;

// The unit loads of each kind in the order of its result components.
const char* const kReducerNames[6] = {
    "Давление", "Температура", "Осевая сила", "Изгибающий момент Mx", "Изгибающий момент My", "Крутящий момент",
};
const char* const kTeeNames[10] = {
    "Давление",
    "Температура",
    "Осевая сила на торце отвода",
    "Осевая сила на торцах магистрали",
    "Изгиб магистрали в плоскости",
    "Изгиб отвода в плоскости",
    "Момент отвода из плоскости",
    "Изгиб магистрали из плоскости",
    "Кручение отвода",
    "Кручение магистрали",
};
const char* const kOneEndNames[6] = {
    "Давление", "Температура", "Осевая сила", "Изгибающий момент Mx", "Изгибающий момент My", "Крутящий момент",
};

// Sets how many rows the dialog shows; 0 marks an unknown kind, which the entry point refuses.
int ComponentCount(std::int32_t kind)
{
    switch (kind) {
    case 1:
        return 10;
    case 2:
    case 3:
    case 4:
    case 5:
        return 6;
    case 6:
        return 1;
    default:
        return 0;
    }
}

// k must be below ComponentCount(kind), as the tables have only 10 or 6 names. Kind 6 has one
// component and so uses just the first name of the last table.
const char* NameOf(std::int32_t kind, int k)
{
    if (kind == 1)
        return kTeeNames[k];
    if (kind == 3)
        return kReducerNames[k];
    return kOneEndNames[k];
}

QString Text(const char* cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

// Values apply by exact name to any of the ten weights, whatever the kind. Other names are
// ignored.
int32_t Scripted(float factors[10], const TLibraryScript& script)
{
    if (!script.Accept)
        return 0;
    for (const auto& [name, value] : script.Values)
        for (int k = 0; k < 10; ++k)
            // Built by hand: the standard library's number formatting keeps a
            // table the loader cannot unload, and this library must unload.
            if (name == std::string("Factor") + static_cast<char>('0' + k)) {
                float read = 0.0f;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
                // The whole text must be a number: "1.5x" stops before the x and leaves the weight
                // as it was.
                if (error == std::errc() && end == value.data() + value.size())
                    factors[k] = read;
            }
    return 1;
}

int32_t Shown(std::int32_t kind, float factors[10])
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ComponentFactorsDialog"));
    dialog.setWindowTitle(Text("Единичные нагружения"));
    auto* form = new QFormLayout(&dialog);
    const int count = ComponentCount(kind);
    QDoubleSpinBox* spins[10] = {};
    for (int k = 0; k < count; ++k) {
        spins[k] = new QDoubleSpinBox(&dialog);
        spins[k]->setObjectName(QStringLiteral("Factor%1").arg(k));
        // Range and decimals are set before the value, since a spin box starts with 0 to 99.99 and
        // two decimals and would clamp or round it. Four decimals still round: 0.12346 comes back
        // as 0.1235 on OK, even when untouched.
        spins[k]->setRange(-1e9, 1e9);
        spins[k]->setDecimals(4);
        spins[k]->setValue(factors[k]);
        form->addRow(Text(NameOf(kind, k)), spins[k]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ExecFittedDialog(dialog) != QDialog::Accepted)
        return 0;
    // Weights past the kind's count have no spin box and keep the values they came with.
    for (int k = 0; k < count; ++k)
        factors[k] = static_cast<float>(spins[k]->value());
    return 1;
}

} // namespace

// The block must not be null; Execute checks that before calling. Words are copied with memcpy, so
// the block needs no particular alignment.
int32_t ExecuteComponentFactorsDialog(void* block)
{
    auto* bytes = static_cast<std::uint8_t*>(block);
    std::uint32_t capacity = 0;
    std::memcpy(&capacity, bytes, sizeof capacity);
    if (capacity < kPayload)
        return 0;
    std::uint8_t* payload = bytes + 4;
    std::int32_t kind = 0;
    std::memcpy(&kind, payload, sizeof kind);
    if (ComponentCount(kind) == 0)
        return 0;
    float factors[10];
    std::memcpy(factors, payload + 4, sizeof factors);
    TLibraryScript script;
    // A script is tried first, so a scripted run needs no application object.
    const int32_t answer = ReadLibraryScript(script) ? Scripted(factors, script) : Shown(kind, factors);
    // The weights are read from offset 4 of the payload but go back at offset 0, over the kind. A
    // caller that reuses the block must write the kind and the weights again.
    if (answer != 0)
        std::memcpy(payload, factors, sizeof factors);
    return answer;
}
