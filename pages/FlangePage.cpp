/*
 * Rows are bound to words of a TFlanc working copy, not to the element being edited. FillRows
 * builds them and AddStrengthRows adds the calculation block. LoadFromElement and ApplyToElement
 * move data between the element and the copy, and Update brings copy values back into the rows.
 * The handlers write a pick, an edit or a catalogue choice into the copy and pass it to ApplyCopy
 * or EditExitPattern, except where an embedded page leaves that step out. Since rows and code
 * lists hold raw addresses inside the copy, it must outlive them.
 */
#include "FlangePage.h"

#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <string>

#include "AttributeBox.h"
#include "CatalogueFolder.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Flanc.h"
#include "FlLabelForm.h"
#include "FlangeRowBuilder.h"
#include "FlForms.h"
#include "Item.h"
#include "OporPage.h"
#include "PipelineDoc.h"

namespace {
constexpr int AllMask = 63;
const char* const JointTypes[] = {"Цельное", "Свободное", "Комбинированное"};
const char* const YesNo[] = {"Нет", "Да"};

// A flag that was not given counts as off here; Update tests for it separately so that it shows as
// blank and not as "Нет".
bool On(std::int32_t value)
{
    return value != IntNotGiven && value != 0;
}
} // namespace

TFlangePage::TFlangePage(QWidget* owner)
    : TElementPage(owner, "Фланец", 102550, new TFlanc()), ShowGasketForm([this](TFlLabelTable& form) {
          return RunFlLabelForm(form, this);
      })
{
}

TFlangePage::~TFlangePage() = default;

TFlanc* TFlangePage::Flanc() const
{
    // The cast is unchecked and relies on the copy being the TFlanc that the constructor hands to
    // the base.
    return static_cast<TFlanc*>(GetCopy());
}

CItem* TFlangePage::Find(int id) const
{
    return AttributeBox->FindItemById(id);
}

bool TFlangePage::FillRows()
{
    TFlanc* copy = Flanc();
    // Both lists hold row pointers from an earlier fill, so they are emptied before new rows
    // register themselves.
    CodeLists.clear();
    UnitRows.clear();
    TFlangeRowBuilder make{*this};
    make.List(nullptr, "Тип соединения", copy->Connection.Address(3), JointTypes, 3, 1, AllMask);
    CHeader* weights = AttributeBox->AddHeader("Вес", isNone, itNone, nullptr, 1.0f);
    WholeWeight = make.Real(weights, "Цельного фланца", "Сила", &copy->FlancWeightFcel, 1, 0.0f, 0, 0.0f, AllMask);
    FreeWeight = make.Real(weights, "Свободного фланца", "Сила", &copy->FlancWeightFsvo, 1, 0.0f, 0, 0.0f, AllMask);
    CItem* gasket = make.Real(weights, "Прокладки", "Сила", &copy->FlancWeightP, 1, 0.0f, 0, 0.0f, AllMask);
    CItem* bolt = make.Real(weights, "Болта/шпильки", "Сила", &copy->FlancWeightB, 1, 0.0f, 0, 0.0f, AllMask);
    // BoltCount2 in the strength block is bound to this same word. An edit of either row therefore
    // has to refresh the other, which AttributeBoxEditExit does.
    BoltCount = make.Integer(weights, "Количество болтов/шпилек", copy->Whole.V.Address(6), 1, 1007, AllMask);
    Overload = make.Real(weights, "Коэффициент перегрузки", nullptr, &copy->FlancKP, 1, 1.0f, 0, 0.0f, AllMask);
    for (CItem* row : {WholeWeight, FreeWeight, gasket, bolt, BoltCount, Overload})
        row->SetReadOnly(WeightsLock);

    // This yes/no header is made without the builder's List, so it is absent from CodeLists. The
    // handlers recognise it by Id 1001, and Update sets its text in a loop of its own.
    RtmHeader = AttributeBox->AddHeader("Расчёт по РТМ 38.001-94", isPickList, itInteger, nullptr, 1.0f);
    RtmHeader->Id = 1001;
    RtmHeader->SetData(&copy->FlancRtm);
    GasketOuter = make.Real(RtmHeader, "Наружный диаметр прокладки", "Диаметры, толщины", &copy->FlancDHG, 2, 0.0f);
    make.Real(RtmHeader, "Внутренний диаметр прокладки", "Диаметры, толщины", &copy->FlancDBG, 2, 0.0f);
    make.Real(RtmHeader, "Допускаемое давление", "Давление, напряжение", &copy->FlancPF, 1, 0.0f);
    CItem* choose = RtmHeader->AddItem("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    choose->SetText(">>");
    // AttributeBoxBtnClick opens the gasket catalogue for this Id only.
    choose->Id = 1005;
    // The strength rows have to exist before Rebuild and CreateEditors run on the finished set.
    AddStrengthRows();
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TFlangePage::LoadFromElement(TElement* element)
{
    // An element of another kind is ignored and the copy keeps its values.
    if (auto* joint = dynamic_cast<TFlanc*>(element))
        Flanc()->Assign(*joint);
}

void TFlangePage::ApplyToElement(TElement* element)
{
    auto* joint = dynamic_cast<TFlanc*>(element);
    if (joint == nullptr)
        return;
    TFlanc* copy = Flanc();
    // The second flange carries the first one's bolts.
    copy->Free.V.Words[5] = copy->Whole.V.Words[5];
    copy->Free.V.Words[21] = copy->Whole.V.Words[21];
    joint->AssignGiven(copy);
}

const TCodeListRow* TFlangePage::CodeList(const CItem* item) const
{
    // Null means the row is no code list. A result points into the vector, so it holds only until
    // FillRows clears it.
    for (const TCodeListRow& list : CodeLists)
        if (list.Row == item)
            return &list;
    return nullptr;
}

void TFlangePage::Update()
{
    // Before FillRows has run there are no rows, and the header pointers used below are null.
    if (RtmHeader == nullptr)
        return;
    const TPipelineDoc* document = GetPageDocument();
    const bool norm8 = document != nullptr && document->NormCode == 8;
    // Strength-block rows keep the unit the builder gave them unless the document's norm code is
    // 8; the other rows take their group's units on every update.
    for (const TUnitRow& unit : UnitRows)
        if (!unit.Block || norm8)
            TOporPage::SetUnitsOf(unit.Row, unit.Group);
    // This general reload comes first. The two loops after it replace the plain integers of yes/no
    // headers and code lists with their texts.
    for (int i = 0; i < AttributeBox->GetHeaderCount(); ++i) {
        CHeader* header = AttributeBox->GetHeader(i);
        header->LoadFromData();
        header->ForEach([](CItem* row) { row->LoadFromData(); });
    }
    for (CHeader* header : {RtmHeader, RdHeader}) {
        const std::int32_t value = *static_cast<const std::int32_t*>(header->GetData());
        header->SetIntValue(value, false);
        header->SetText(value == IntNotGiven ? "" : On(value) ? "Да" : "Нет");
    }
    for (const TCodeListRow& list : CodeLists) {
        const std::int32_t code = *list.Bound;
        // A code outside the list shows as blank while the copy keeps it: with three joint types,
        // code 2 gives "Комбинированное" and code 3 gives an empty text.
        const bool known = code >= 0 && code < list.Count;
        list.Row->SetIntValue(known ? code : IntNotGiven, false);
        list.Row->SetText(known ? list.Texts[code] : "");
    }
    UpdateRowStates();
    AttributeBox->viewport()->update();
}

bool TFlangePage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    const bool bolts = item == BoltCount || item == BoltCount2;
    CItem* other = item == BoltCount ? BoltCount2 : BoltCount;
    // An embedded page skips EditExitPattern and leaves accept as it came; a bolt count is
    // mirrored to its twin row as text.
    if (IsEmbedded()) {
        if (bolts) {
            std::string message;
            item->CheckText(text, item->GetData(), &message);
            other->SetText(text);
        }
        return true;
    }
    EditExitPattern(item, text, accept, GetCopy(), false);
    // After a refused edit the shared word is not reloaded into the twin row.
    if (bolts && accept)
        other->LoadFromData();
    return true;
}

bool TFlangePage::AttributeBoxBtnClick(CItem* item)
{
    if (item == nullptr || item->Id != 1005)
        return true;
    TFlLabelTable form;
    form.SetFileName(ResolveCatalogueFile("FLANGES\\FLLABEL.dbf"));
    if (!form.Open()) {
        ShowAppMessage(("Ошибка при открытии базы данных " + form.GetFileName()).c_str(), nullptr,
                       mbOk | mbIconError);
    } else if (ShowGasketForm && ShowGasketForm(form)) {
        // The chosen gasket fills the three fields bound to the RTM rows, and Update then makes
        // the rows show them. An empty ShowGasketForm acts like a cancelled list.
        TFlanc* copy = Flanc();
        copy->FlancDHG = form.OuterDiameter;
        copy->FlancDBG = form.InnerDiameter;
        copy->FlancPF = form.AllowedPressure;
        Update();
    }
    if (!IsEmbedded())
        ApplyCopy(GetCopy(), item->Code, false);
    return true;
}

bool TFlangePage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    list->clear();
    const char* const* texts = nullptr;
    int count = 0;
    if (item->Id == 1001 || item->Id == 1002) {
        texts = YesNo;
        count = 2;
    } else if (const TCodeListRow* rows = CodeList(item)) {
        texts = rows->Texts;
        count = rows->Count;
    }
    for (int i = 0; i < count; ++i)
        list->AddEntry(texts[i]);
    // A value outside the list selects nothing: with two entries, 1 selects the second and 2 gives
    // -1.
    if (count != 0)
        list->setCurrentRow(item->GetIntValue() >= 0 && item->GetIntValue() < count ? item->GetIntValue() : -1);
    return true;
}

bool TFlangePage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    // No selection ends the call before the copy is touched.
    const int picked = list->currentRow();
    if (picked < 0)
        return false;
    std::int32_t* bound = nullptr;
    const char* text = nullptr;
    if (item->Id == 1001 || item->Id == 1002) {
        bound = static_cast<std::int32_t*>(item->GetData());
        text = picked != 0 ? "Да" : "Нет";
    } else if (const TCodeListRow* rows = CodeList(item)) {
        bound = rows->Bound;
        text = rows->Texts[picked];
    } else {
        return false;
    }
    // The new code goes into the copy before ApplyCopy, which receives the whole copy, so the old
    // code is kept for a refusal.
    const std::int32_t before = *bound;
    *bound = item->Id == 1001 || item->Id == 1002 ? (picked != 0 ? 1 : 0) : picked;
    // "Авто" takes the loads the opener computed, when it gave them.
    const bool automatic = item->Id == 10 && picked == 0 && HasAutoLoads;
    // Holds the five loads that automatic mode overwrites, so that a refusal can put them back
    // together with the code.
    float kept[5] = {};
    if (automatic)
        for (int i = 0; i < 5; ++i) {
            std::memcpy(&kept[i], Loads[i]->GetData(), sizeof(float));
            std::memcpy(Loads[i]->GetData(), &AutoLoads[i], sizeof(float));
        }
    // On refusal the copy returns to its former state, accept becomes false, and the row keeps its
    // old value and text.
    if (!ApplyCopy(GetCopy(), item->Code, false)) {
        *bound = before;
        if (automatic)
            for (int i = 0; i < 5; ++i)
                std::memcpy(Loads[i]->GetData(), &kept[i], sizeof(float));
        accept = false;
        return true;
    }
    // Id 10 is the load-mode header. Its first choice may have replaced the loads in the copy, so
    // their rows are read again.
    if (item->Id == 10 && picked == 0)
        for (CItem* row : Loads)
            row->LoadFromData();
    item->SetIntValue(picked, false);
    item->SetText(text);
    // The pick may be a joint type, gasket type or flag that decides which rows are visible.
    UpdateRowStates();
    return true;
}
