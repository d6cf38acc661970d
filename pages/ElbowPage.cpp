/*
 * Edits a pipe bend on top of the common pipe page: radius, type, ovality, bevel, joint and
 * weight, plus a catalogue choice. The handlers work on the page's element copy; when embedded in
 * a dialog they refresh the rows from it, and when docked they pass changes to the document
 * through ApplyCopy. List and button events go first to the shared segment rows, then to the
 * bend's own ids, and last to the base page. In the dialog the radius may be held as a multiple of
 * the diameter, which ApplyToElement turns into a length for the time of the write.
 */
#include "ElbowPage.h"

#include <cmath>
#include <cstddef>

#include <QPushButton>

#include "AttributeBox.h"
#include "EditEx.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "Elbow.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "SegmentRows.h"
#include "TextError.h"

int LastChosenElbowRow = 0;

namespace {

using C = TRowContext;
// These three predicates take the pipeline's norm code and tell whether the type, ovality or joint
// row applies under it.
bool Typed(const C& c) { return NormIn(c.Norm, {3, 7, 202, 302, 403, 404}); }
bool Ellipticity(const C& c) { return NormIn(c.Norm, {0, 1, 2, 8, 202}); }
bool Joint(const C& c) { return NormIn(c.Norm, {202, 302}); }

constexpr float Inf = 0.0f;
#define ELBOW(field) TRowPlace::Elbow, offsetof(TElbowAttrib, field)

// The radius row is loaded apart (its unit follows the fraction flag); the
// type, bevel and joint rows get their texts and visibility in Update.
const TRowDef ElbowRows[] = {
    {"Начальная эллиптичность", ELBOW(Ovality), itReal, isEdit, -1, "%", 0.0f, Inf, 1, 0, 1186, 63, Ellipticity},
    {"Угол скоса секторного отвода", ELBOW(BevelAngle), itReal, isEdit, -1, "град", 0.0f, Inf, 1, 0, 1188, 63,
     nullptr},
};
const TRowDef StabilityRows[] = {
    {"Коэффициент запаса местной устойчивости", TRowPlace::Variant, offsetof(TSegmentLoadValues, PipeNy), itReal,
     isEdit, -1, nullptr, 1.0f, Inf, 1, 0, 0, 63, RowAlways},
};
// Positions of the rows inside the first group. They must follow the order in which FillRows adds
// them: the two table rows sit between type and joint, so a row inserted there shifts the numbers
// Update relies on.
enum { RowRadius, RowFraction, RowType, RowOvality, RowBevel, RowJoint };
constexpr int StabilityId = 1189;
// 9.81 as the single-precision value the weight divides by.
constexpr double Gravity = static_cast<double>(9.81f);
constexpr double DegreesToRadians = 0.017453292519943295;
constexpr float RadiansToDegrees = 57.2957795f;

int Norm()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

double ArcLength(const TElbow& elbow, float angle)
{
    // R times the angle in radians: 90 degrees with a radius of 2 gives about 3.14, in the unit of
    // R.
    return static_cast<double>(angle) * DegreesToRadians * static_cast<double>(elbow.R);
}

} // namespace

TElbowPage::TElbowPage(QWidget* owner) : TPipePage(owner, "Отвод", 101740, new TElbow())
{
    ElbowFlag = 1;
}

TElbow* TElbowPage::GetElbowCopy() const
{
    return static_cast<TElbow*>(GetCopy());
}

bool TElbowPage::FillRows()
{
    TElbow& elbow = *GetElbowCopy();
    CHeader* group = AttributeBox->AddHeader("Характеристики отвода", isNone, itNone, nullptr, 1.0f);
    CItem* radius = group->AddItem("Радиус", isEdit, itReal, nullptr, 1.0f);
    radius->SetRealRange(0.0f, 0.0f, 2, 0);
    radius->SetPrecision(2);
    radius->SetData(&elbow.R);
    radius->Id = 1184;
    radius->Code = 63;
    CItem* fraction = group->AddItem("Доли диаметра для радиуса", isPickList, itNone, nullptr, 1.0f);
    fraction->Id = 1653;
    CItem* type = group->AddItem("Тип отвода", isPickList, itNone, nullptr, 1.0f);
    type->Id = 1185;
    type->Code = 63;
    AddDefinedRows(group, ElbowRows, 2, elbow);
    CItem* joint = group->AddItem("Тип стыковки", isPickList, itNone, nullptr, 1.0f);
    joint->Id = 1187;
    joint->Code = 63;

    AddPipeRows(elbow, GetSoilCopy());
    // The material weight row comes from the pipe rows as a plain one; a bend also offers a list
    // there, to enter the weight by density or by mass.
    if (CItem* material = AttributeBox->FindItemById(1144))
        material->SetStyle(isEditPickList);
    if (!IsEmbedded()) {
        // The stability row lies in the per-variant load values, so a bend without any load
        // variant has no place to bind it to.
        if (elbow.Loads.IsEmpty())
            ThrowText("Нарушение дипазона");
        CHeader* stability = AttributeBox->AddHeader("Проверка устойчивости", isNone, itNone, nullptr, 1.0f);
        stability->Id = StabilityId;
        stability->SetExpanded(false);
        AddDefinedRows(stability, StabilityRows, 1, elbow);
    }
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TElbowPage::Update()
{
    TElbow& elbow = *GetElbowCopy();
    const int norm = Norm();
    // The group is found by position, so FillRows must keep adding it before all other headers.
    CHeader* group = AttributeBox->GetHeader(0);
    CItem* radius = group->GetItem(RowRadius);
    // A fraction of the diameter is a bare ratio; otherwise the radius carries the diameter unit.
    // The unit is chosen before the value is loaded.
    if (DiameterFraction)
        radius->SetUnits(nullptr, 1.0f);
    else
        SetRowUnits(radius, ugDiameters, nullptr);
    radius->LoadFromData();
    CItem* fraction = group->GetItem(RowFraction);
    fraction->SetText(DiameterFraction ? "Да" : "Нет");
    AttributeBox->SetItemVisible(fraction, IsEmbedded());
    CItem* type = group->GetItem(RowType);
    type->SetIntValue(elbow.ElbowType, false);
    type->SetText(elbow.ElbowType == IntNotGiven ? "" : GetElbowTypeName(norm, elbow.ElbowType));
    AttributeBox->SetItemVisible(type, Typed(TRowContext{norm}));
    TRowContext context = MakeRowContext(elbow);
    LoadDefinedRows(AttributeBox, group, ElbowRows, 2, elbow, context, RowOvality);
    // Set after the table rows are loaded, since the bevel's table entry has no predicate of its
    // own. It needs both a norm with joints (202 or 302) and bend type 1.
    AttributeBox->SetItemVisible(group->GetItem(RowBevel), Joint(context) && elbow.ElbowType == 1);
    CItem* joint = group->GetItem(RowJoint);
    joint->SetIntValue(elbow.JointType, false);
    joint->SetText(elbow.JointType == IntNotGiven ? "" : GetElbowJointTypeName(elbow.JointType));
    AttributeBox->SetItemVisible(joint, Joint(context));

    // Header 0 is the bend's own group, so the pipe rows are loaded from header 1 on.
    int cursor = 1;
    LoadPipeRows(elbow, GetSoilCopy(), cursor);
    // The header exists only on the docked page; embedded, the search finds nothing and the step
    // is skipped.
    if (CHeader* stability = FindHeaderById(AttributeBox, StabilityId)) {
        LoadDefinedRows(AttributeBox, stability, StabilityRows, 1, elbow, context);
        AttributeBox->SetItemVisible(stability, norm == 202);
    }
    AttributeBox->viewport()->update();
}

void TElbowPage::LoadFromElement(TElement* element)
{
    TPipePage::LoadFromElement(element);
    // A zero template angle is replaced by the bend's actual angle, converted from radians: 1.5708
    // becomes about 90 degrees.
    if (auto* elbow = dynamic_cast<TElbow*>(element))
        GetElbowCopy()->TemplateAngle = elbow->TemplateAngle != 0.0f ? elbow->TemplateAngle : elbow->GetBendAngle() * RadiansToDegrees;
}

void TElbowPage::ApplyToElement(TElement* element)
{
    auto* elbow = dynamic_cast<TElbow*>(element);
    if (elbow == nullptr)
        return;
    TElbow& copy = *GetElbowCopy();
    // The entered ratio is kept aside because copy.R holds a real length during the base call.
    // With a ratio of 1.5 and a diameter of 200 the element gets 300, and the copy goes back to
    // 1.5, so a second apply does not multiply 300 again.
    const float fraction = copy.R;
    if (DiameterFraction && !IsRealNotGiven(fraction)) {
        // The element's own diameter where the copy gives none; with neither
        // the radius is not written at all.
        const float diameter = IsRealNotGiven(copy.Dh) ? elbow->Dh : copy.Dh;
        copy.R = IsRealNotGiven(diameter) ? RealNotGiven() : diameter * fraction;
    }
    TPipePage::ApplyToElement(element);
    copy.R = fraction;
}

void TElbowPage::UpdateDerivedRow()
{
    ShowTotalWeight(*GetElbowCopy());
}

// Asks for the weight of the whole bend but stores a weight per length in Qmat. The dialog
// converts through the arc length of the copy, while the docked page leaves both directions to the
// document. Returns false, with Qmat unchanged, on a missing radius, a cancelled dialog or a
// refused value.
bool TElbowPage::EditElbowWeight(CItem* item)
{
    TElbow& copy = *GetElbowCopy();
    TPipelineDoc* document = GetPageDocument();
    const bool dialog = IsEmbedded();
    const float angle = copy.TemplateAngle;
    double weight = 0.0;
    if (dialog) {
        // Both the radius and the angle must be positive, since their arc length is the divisor
        // when the entered weight is converted back.
        if (!(copy.R > 0.0f) || IsRealNotGiven(copy.R) || !(angle > 0.0f)) {
            ShowTrayBalloon("Не задан радиус отвода!", nullptr, 2);
            return false;
        }
        // Force per length times arc length, divided by gravity: a Qmat of 98.1 over an arc of 2
        // shows as 20. The conversion after the dialog is the inverse, 20 * 9.81 / 2 = 98.1.
        weight = ArcLength(copy, angle) * static_cast<double>(copy.Qmat) / Gravity;
    } else if (document != nullptr) {
        weight = static_cast<double>(document->GetElbowMass());
    }
    TRhoDlgData data;
    data.Caption = "Вес отвода";
    data.Label = "Вес отвода";
    data.UnitGroup = ugForce;
    data.UnitIndex = 2;
    data.Value = static_cast<float>(weight);
    if (GetModalDialogs().RunRhoDlg(data) != ModalResultOk)
        return false;
    const double entered = static_cast<double>(data.Value);
    float linear;
    if (dialog) {
        linear = static_cast<float>(entered * Gravity / ArcLength(copy, angle));
    } else {
        if (document == nullptr)
            return false;
        linear = document->SetElbowMass(data.Value);
    }
    // A negative result ends the edit before the copy changes; the not-given marker is let through
    // whatever its sign.
    if (linear < 0.0f && !IsRealNotGiven(linear))
        return false;
    copy.Qmat = linear;
    item->LoadFromData();
    UpdateDerivedRow();
    return true;
}

bool TElbowPage::SelectFromCatalogue()
{
    TElbow& copy = *GetElbowCopy();
    TPipelineDoc* document = GetPageDocument();
    // The catalogue fills this scratch bend, so a cancelled or unsound choice leaves the page's
    // copy as it was.
    TElbow found;
    if (IsEmbedded()) {
        found.Dh = copy.Dh;
        found.S = copy.S;
        found.TemplateAngle = copy.TemplateAngle;
    } else if (document != nullptr) {
        document->GetSelectedElbowsData(found);
    }
    // A row without radius or angle leaves the weight per length as it was.
    found.Qmat = copy.Qmat;
    TDetailSortRequest request;
    request.Kind = 19;
    request.Mode = 0;
    // The remembered row counts from 1 and the request from 0; with nothing chosen yet, 0 becomes
    // -1.
    request.InitialRow = LastChosenElbowRow - 1;
    request.SearchKey[0] = found.Dh;
    request.SearchKey[1] = found.S;
    request.SearchKey[2] = found.TemplateAngle;
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    // Stored before the check below, so the dialog reopens at this row even if its data are
    // refused.
    LastChosenElbowRow = request.InitialRow + 1;
    const float d = found.Dh, s = found.S, r = found.R;
    // The wall must be thinner than half the diameter, leaving a bore, and the radius larger than
    // half the diameter, so the inner side of the bend does not fold over. With d = 200 and s =
    // 10, r = 300 passes but r = 100 fails, being equal to the half.
    const bool sound = d > 0.0f && s > 0.0f && s < 0.5f * d && r > 0.0f && r > 0.5f * d && !IsRealNotGiven(d) &&
                       !IsRealNotGiven(s) && !IsRealNotGiven(r);
    if (!sound) {
        ShowTrayBalloon("Некорректные данные отвода", nullptr, 3);
        return false;
    }
    copy.Dh = d;
    copy.S = s;
    copy.R = r;
    copy.Ovality = found.Ovality;
    copy.Qmat = found.Qmat;
    if (IsEmbedded()) {
        Update();
        return true;
    }
    return ApplyCopy(&copy, 63, true);
}

bool TElbowPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    TElbow& elbow = *GetElbowCopy();
    // The shared segment rows get the first chance; true means the item was theirs and its list is
    // filled.
    if (SegmentRowsCreateList(AttributeBox, elbow, GetSoilCopy(), item, list))
        return true;
    const int norm = Norm();
    switch (item->Id) {
    case 1144:
        list->AddEntry("По плотности");
        list->AddEntry("По массе");
        list->setCurrentRow(0);
        return true;
    case 1185:
        // Type codes depend on the norm and need not equal list positions, hence the conversion
        // both here and when a pick is stored.
        for (int i = 0; i < ElbowTypeCount(norm); ++i)
            list->AddEntry(GetElbowTypeName(norm, ElbowTypeFromIndex(norm, i)));
        list->setCurrentRow(ElbowTypeToIndex(norm, elbow.ElbowType));
        return true;
    case 1187:
        for (int i = 0; i < ElbowJointTypeCount(); ++i)
            list->AddEntry(GetElbowJointTypeName(i));
        list->setCurrentRow(elbow.JointType);
        return true;
    case 1653:
        list->AddEntry("Нет");
        list->AddEntry("Да");
        list->setCurrentRow(DiameterFraction ? 1 : 0);
        return true;
    default: return TPipePage::AttributeBoxCreateList(item, list);
    }
}

bool TElbowPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    TElbow& elbow = *GetElbowCopy();
    if (SegmentRowsPickListClick(AttributeBox, elbow, GetSoilCopy(), item, list, accept))
        return true;
    const int picked = list->currentRow();
    const bool dialog = IsEmbedded();
    // Nothing is selected: the bend's own lists report the event as handled with the pick
    // declined, and other rows go to the base page.
    if (picked < 0) {
        accept = false;
        return item->Id == 1144 || item->Id == 1185 || item->Id == 1187 || item->Id == 1653
                   ? true
                   : TPipePage::AttributeBoxPickListClick(item, list, accept);
    }
    switch (item->Id) {
    case 1144:
        // The entries here are commands that open a weight editor, so their text must not land in
        // the cell that shows the weight.
        accept = false;
        if (picked == 1)
            EditElbowWeight(item);
        else
            EditMaterialWeight(elbow);
        if (dialog)
            Update();
        return true;
    // A refused pick keeps the list's old entry, with no balloon.
    case 1185:
        elbow.ElbowType = ElbowTypeFromIndex(Norm(), picked);
        if (dialog)
            Update();
        else if (!ApplyCopy(&elbow, 63, true, true))
            accept = false;
        return true;
    case 1187:
        // The joint type is stored as the list position itself, with no conversion by norm.
        elbow.JointType = picked;
        if (!dialog && !ApplyCopy(&elbow, 63, true, true)) {
            accept = false;
            return true;
        }
        item->SetIntValue(picked, false);
        if (dialog)
            Update();
        return true;
    case 1653: {
        DiameterFraction = picked == 1 ? 1 : 0;
        CItem* radius = AttributeBox->FindItemById(1184);
        // Switching the measure gives the old number another meaning, so the radius starts afresh:
        // 1.5 diameters as a ratio, 0 as a length.
        if (DiameterFraction) {
            radius->SetUnits(nullptr, 1.0f);
            radius->SetRealValue(1.5f);
        } else {
            SetRowUnits(radius, ugDiameters, nullptr);
            radius->SetRealValue(0.0f);
        }
        AttributeBox->InvalidateItem(radius);
        return true;
    }
    default: return TPipePage::AttributeBoxPickListClick(item, list, accept);
    }
}

bool TElbowPage::AttributeBoxBtnClick(CItem* item)
{
    TElbow& elbow = *GetElbowCopy();
    if (SegmentRowsBtnClick(AttributeBox, elbow, GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    bool done = false;
    switch (item->Id) {
    case 1145: done = EditInsulation(elbow); break;
    case 1163: done = EditProductWeight(elbow); break;
    case 10203040: SelectFromCatalogue(); return true;
    default: return TPipePage::AttributeBoxBtnClick(item);
    }
    // Only the dialog needs a refresh here, and only after an editor reports a change.
    if (done && IsEmbedded())
        Update();
    return done;
}
