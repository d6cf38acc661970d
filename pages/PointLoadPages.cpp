/*
 * Runs three pages of numeric rows from constant tables. The base page turns a table into headers
 * and rows, binds row i to Value(i) and refuses input that is entirely zero. Each derived page
 * supplies the table, the storage behind Value and the exchange with the element. Row i of a table
 * and Value(i) must therefore mean the same quantity.
 */
#include "PointLoadPages.h"

#include <QWidget>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "Item.h"
#include "Mass.h"
#include "PointValues.h"
#include "Power.h"
#include "Rastag.h"

namespace {
constexpr int AllResults = 63;

// A null header puts the row into the group opened above it, so the first row of a table must name
// a header.
const TPointRowDef PowerRows[] = {
    {"Сосредоточенные силы", false, "По оси X", "Сила", nullptr, false},
    {nullptr, false, "По оси Y", "Сила", nullptr, false},
    {nullptr, false, "По оси Z", "Сила", nullptr, false},
    {"Сосредоточенные моменты", false, "Вокруг оси X", "Момент", nullptr, false},
    {nullptr, false, "Вокруг оси Y", "Момент", nullptr, false},
    {nullptr, false, "Вокруг оси Z", "Момент", nullptr, false},
};
// The mass row is a header and a value row in one. These rows name no unit group, so Update leaves
// their fixed unit text alone.
const TPointRowDef MassRows[] = {
    {"Величина массы", true, "Величина массы", nullptr, "т", true},
    {"Массовые моменты инерции", false, "Вокруг оси X", nullptr, "т*м^2", true},
    {nullptr, false, "Вокруг оси Y", nullptr, "т*м^2", true},
    {nullptr, false, "Вокруг оси Z", nullptr, "т*м^2", true},
};
const TPointRowDef RastagRows[] = {
    {"Линейные перемещения (в ЛСК)", false, "По оси X'", "Геометрия", nullptr, false},
    {nullptr, false, "По оси Y'", "Геометрия", nullptr, false},
    {nullptr, false, "По оси Z'", "Геометрия", nullptr, false},
    {"Угловые перемещения (в ЛСК)", false, "Вокруг оси X'", "Угол", nullptr, false},
    {nullptr, false, "Вокруг оси Y'", "Угол", nullptr, false},
    {nullptr, false, "Вокруг оси Z'", "Угол", nullptr, false},
};
} // namespace

TPointLoadPage::TPointLoadPage(QWidget* owner, const char* caption, int helpContext, TElement* copy,
                               const TPointRowDef* rows, int count, int editors)
    : TOporPage(owner, caption, helpContext, copy), Defs(rows), Count(count), Editors(editors)
{
}

// Headers and Rows are filled by separate counters: the force table gives two headers and six
// rows. In the mass table the first header is also row 0, so both arrays point to the same item
// there.
bool TPointLoadPage::FillRows()
{
    CHeader* group = nullptr;
    int headers = 0;
    for (int i = 0; i < Count; ++i) {
        const TPointRowDef& def = Defs[i];
        CItem* row = nullptr;
        if (def.Header != nullptr && def.HeaderIsRow) {
            group = AttributeBox->AddHeader(def.Header, isEdit, itReal, def.UnitText, 1.0f);
            row = group;
            Headers[headers++] = group;
        } else {
            if (def.Header != nullptr) {
                group = AttributeBox->AddHeader(def.Header, isNone, itNone, nullptr, 1.0f);
                Headers[headers++] = group;
            }
            row = group->AddItem(def.Name, isEdit, itReal, def.UnitText != nullptr ? def.UnitText : "", 1.0f);
        }
        if (def.NonNegative)
            row->SetRealRange(0.0f, 0.0f, 1, 0);
        // Every change of these values makes every result stale.
        row->Code = AllResults;
        // Value is implemented by the derived page, so this method must not be called from the
        // base constructor.
        row->SetData(Value(i));
        Rows[i] = row;
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(Editors);
    Update();
    return created;
}

void TPointLoadPage::Update()
{
    // Rows[0] is set by FillRows; before that there is nothing to refresh.
    if (Rows[0] == nullptr)
        return;
    for (int i = 0; i < Count; ++i) {
        if (Defs[i].UnitGroup != nullptr)
            SetUnitsOf(Rows[i], Defs[i].UnitGroup);
        // The address is fetched again each time because on the force page it moves with the
        // current load variant.
        Rows[i]->SetData(Value(i));
        Rows[i]->LoadFromData();
    }
    AttributeBox->viewport()->update();
}

// Runs the base check first, then looks for one value worth keeping. A value that is not given is
// enough to pass, as is any non-zero number: 0, 0, 5 is accepted, while a page with every value
// given as 0 brings the message and false.
bool TPointLoadPage::Validate()
{
    if (!TOporPage::Validate())
        return false;
    for (int i = 0; i < Count; ++i) {
        const float* value = Value(i);
        if (!IsGivenValue(value) || *value != 0.0f)
            return true;
    }
    ShowAppMessage("Все значения нулевые!", nullptr, mbOk | mbIconWarning);
    return false;
}

TPowerPage::TPowerPage(QWidget* owner)
    : TPointLoadPage(owner, "Сосредоточенная нагрузка", 101650, new TPower(), PowerRows, 6, 6)
{
}

TPower* TPowerPage::Power() const
{
    return static_cast<TPower*>(GetCopy());
}

float* TPowerPage::Value(int i)
{
    // Outside the records the accessor throws the range text.
    return &Power()->GetRecord(CurrentVariantIndex()).Values[i];
}

void TPowerPage::Update()
{
    // Repeated from the base method because the captions below use Headers and Rows before that
    // method is reached.
    if (Rows[0] == nullptr)
        return;
    // Which load variant the values belong to.
    const int variant = CurrentVariantIndex();
    // Each header covers three rows, so header 1 takes its text from PowerRows[3]. The caption
    // starts from the table's text and not from what the row currently shows.
    for (int i = 0; i < 2; ++i)
        SetVariantCaption(Headers[i], PowerRows[3 * i].Header, variant);
    for (int i = 0; i < 6; ++i)
        SetVariantCaption(Rows[i], PowerRows[i].Name, variant);
    TPointLoadPage::Update();
}

void TPowerPage::LoadFromElement(TElement* element)
{
    LoadWhole<TPower>(element);
}

void TPowerPage::ApplyToElement(TElement* element)
{
    // An element of another type, or a null one, fails the cast and is left alone.
    if (auto* power = dynamic_cast<TPower*>(element))
        power->AssignGiven(Power());
}

TMassPage::TMassPage(QWidget* owner)
    : TPointLoadPage(owner, "Сосредоточенная масса", 101660, new TMass(), MassRows, 4, 6)
{
}

TMass* TMassPage::Mass() const
{
    return static_cast<TMass*>(GetCopy());
}

float* TMassPage::Value(int i)
{
    // The order follows MassRows: the mass, then the moments about X, Y and Z. An index above 3
    // would read past the array, which the row count of 4 given to the base prevents.
    float* values[4] = {&Mass()->MassM, &Mass()->MassI1, &Mass()->MassI2, &Mass()->MassI3};
    return values[i];
}

void TMassPage::LoadFromElement(TElement* element)
{
    // If the cast fails, the page's copy keeps the values it had.
    if (auto* mass = dynamic_cast<TMass*>(element))
        Mass()->CopyValues(*mass);
}

void TMassPage::ApplyToElement(TElement* element)
{
    if (auto* mass = dynamic_cast<TMass*>(element))
        mass->CopyGivenValues(*Mass());
}

TRastagPage::TRastagPage(QWidget* owner)
    : TPointLoadPage(owner, "Монтажный натяг", 101640, new TRastag(), RastagRows, 6, 2)
{
}

TRastag* TRastagPage::Rastag() const
{
    return static_cast<TRastag*>(GetCopy());
}

float* TRastagPage::Value(int i)
{
    TRastag& r = *Rastag();
    // The order follows RastagRows: three linear displacements, then three angles.
    float* values[6] = {&r.RastagRM1, &r.RastagRM2, &r.RastagRM3, &r.RastagA, &r.RastagB, &r.RastagC};
    return values[i];
}

void TRastagPage::LoadFromElement(TElement* element)
{
    if (auto* rastag = dynamic_cast<TRastag*>(element))
        Rastag()->CopyValues(*rastag);
}

void TRastagPage::ApplyToElement(TElement* element)
{
    // The reverse of LoadFromElement, but through CopyGivenValues, where loading uses CopyValues.
    if (auto* rastag = dynamic_cast<TRastag*>(element))
        rastag->CopyGivenValues(*Rastag());
}
