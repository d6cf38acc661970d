/*
 * Fills the link support page with own displacements, the coordinate system, six links and a
 * button that computes stiffnesses. FillRows creates the rows and binds them, and Update points
 * them at the current load variant and reloads them. The button writes its six results into the
 * links of the working copy, applies the copy unless the page is embedded, and refreshes the rows.
 * Displacements and link pairs are both indexed by variant, and a bad index throws.
 */
#include "LinksOporPage.h"

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "DataLaunchers.h"
#include "Item.h"
#include "LinksOpor.h"
#include "TextError.h"

namespace {
constexpr int AllMask = 63;
const char* const ShortNames[6] = {"По X", "По Y", "По Z", "Вокруг X", "Вокруг Y", "Вокруг Z"};
const char* const VariantNames[6] = {"По оси X",     "По оси Y",     "По оси Z",
                                     "Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};

TSixValues& RequireRecord(TSixValueArray& records, int variant)
{
    if (!records.IsIndex(variant))
        ThrowText("Нарушение дипазона");
    return records.GetData()[variant];
}
} // namespace

TLinksOporPage::TLinksOporPage(QWidget* owner)
    : TLinkPageBase(owner, "Нестандартная опора", 101590, new TLinksOpor(), LinkSupportLayout),
      RunStiffness([](float stiffness[6]) { return RunVesselStiffness(stiffness, nullptr); })
{
}

TLinksOpor* TLinksOporPage::Opor() const
{
    // The constructor gave the base a TLinksOpor, so the static cast holds.
    return static_cast<TLinksOpor*>(GetCopy());
}

TSupportLink& TLinksOporPage::LinkAt(int index)
{
    return Opor()->Links[index - 1];
}

std::int32_t& TLinksOporPage::SystemField()
{
    return Opor()->TypeCS;
}

void TLinksOporPage::AddLinkRows(int index)
{
    Rows[index - 1].Add(AttributeBox, LinkAt(index), index, Layout, RowVariant());
}

bool TLinksOporPage::FillRows()
{
    AttributeBox->Clear();
    // The displacement rows start on variant 0; Update moves them to the current one.
    TSixValues& own = RequireRecord(Opor()->Displacements, 0);
    DisplacementGroup = AttributeBox->AddHeader("Собственные перемещения в ГСК", isNone, itNone, nullptr, 1.0f);
    DisplacementGroup->SetExpanded(false);
    for (int i = 0; i < 6; ++i) {
        Displacement[i] = DisplacementGroup->AddItem(ShortNames[i], isEdit, itReal, i < 3 ? "" : "град", 1.0f);
        Displacement[i]->SetType(itReal);
        Displacement[i]->SetData(&own.Values[i]);
        Displacement[i]->Code = AllMask;
    }
    AddSystemRows(&Opor()->Angle);
    for (int index = 1; index <= 6; ++index)
        AddLinkRows(index);
    Button = AttributeBox->AddHeader("Расчёт жёсткостей", isButton, itNone, nullptr, 1.0f);
    Button->SetText(">>");
    Button->Id = 100;
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TLinksOporPage::Update()
{
    // System is null until FillRows has built the rows.
    if (System == nullptr)
        return;
    const int variant = CurrentVariantIndex();
    TSixValues& own = RequireRecord(Opor()->Displacements, variant);
    SetVariantCaption(DisplacementGroup, "Собственные перемещения", variant);
    for (int i = 0; i < 6; ++i) {
        SetVariantCaption(Displacement[i], VariantNames[i], variant);
        // The first three values are displacements along the axes, the last three rotations kept
        // in degrees.
        if (i < 3)
            SetUnitsOf(Displacement[i], "Геометрия");
        else
            Displacement[i]->SetUnits("град", 1.0f);
        Displacement[i]->SetData(&own.Values[i]);
        Displacement[i]->LoadFromData();
    }
    UpdateSystemAndLinks();
    AttributeBox->viewport()->update();
}

bool TLinksOporPage::AttributeBoxBtnClick(CItem* item)
{
    if (item != Button)
        return false;
    float results[6] = {};
    // An empty RunStiffness is tested first because calling it would throw.
    if (!RunStiffness || !RunStiffness(results))
        return false;
    const int variant = CurrentVariantIndex();
    // Checks all six pairs before anything is written, so an index out of range throws with the
    // copy unchanged.
    for (int index = 1; index <= 6; ++index)
        RequirePair(LinkAt(index), variant);
    Opor()->TypeCS = 1;
    for (int index = 1; index <= 6; ++index) {
        TSupportLink& link = LinkAt(index);
        const float value = results[index - 1];
        // A direction with a result of exactly 0 loses its link, and its stored stiffness is left
        // as it was.
        link.Type = value != 0.0f ? LinkTypeElastic : LinkTypeNone;
        if (value != 0.0f)
            link.Pairs().GetData()[variant].Stiff = value;
    }
    // An embedded page leaves the result in the copy, for whoever opened the dialog to apply.
    if (!IsEmbedded())
        ApplyCopy(GetCopy(), AllMask, false);
    Update();
    return false;
}
