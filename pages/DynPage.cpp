/*
 * Lets the user pick, add or edit the dynamic action of a nodal load and set its scale factors.
 * The action's number, counted from 1, lives in the page's element copy, and its kind is looked up
 * in the document by that number whenever needed. Choosing or adding an action stores the number,
 * redraws the label and lets the kind decide between one scale row and three. Validate reads that
 * row visibility to know which factors to check, so UpdateScaleRows has to run after a change of
 * number or kind.
 */
#include "DynPage.h"

#include <QMenu>
#include <QPushButton>
#include <cstdio>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "EditEx.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "Section.h"

namespace {
int ActionCount()
{
    const TPipelineDoc* document = GetPageDocument();
    return document != nullptr ? document->DynAffects.GetCount() : 0;
}

// The kind of the action at position n (from 1); -1 when there is none.
int ActionKind(int number)
{
    const TPipelineDoc* document = GetPageDocument();
    if (document == nullptr || number < 1 || number > document->DynAffects.GetCount())
        return -1;
    return document->DynAffects.At(number - 1)->Kind;
}

void Refuse(const char* text)
{
    ShowTrayBalloon(text, GetApplicationTitle().c_str(), 2);
}
} // namespace

TDynPage::TDynPage(QWidget* owner)
    : TElementPage(owner, "Динамическое воздействие", 101700, new TDyn()), AddAction(AddDynamicAction),
      EditAction(EditDynamicAction)
{
    PopupMenu1 = new QMenu(this);
    struct TEntry {
        const char* Caption;
        int Tag;
    };
    for (const TEntry entry : {TEntry{"Динамическое давление (модуль)", 1}, TEntry{"-", 0},
                               TEntry{"Сосредоточенные силы (проекции)", 2},
                               TEntry{"Сосредоточенные силы  (модуль)", 3}}) {
        if (entry.Tag == 0) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* item = PopupMenu1->addAction(ToQString(entry.Caption));
        // The lambda keeps this copy by value, because the entry is gone once the loop ends and
        // the menu item fires much later.
        const int tag = entry.Tag;
        connect(item, &QAction::triggered, this, [this, tag] { DynAffectItemClick(tag); });
    }
}

TDynPage::~TDynPage() = default;

TDyn* TDynPage::Dyn() const
{
    return static_cast<TDyn*>(GetCopy());
}

std::string TDynPage::ActionLabel(int number)
{
    const char* suffix = "";
    switch (ActionKind(number)) {
    case 11: suffix = " (давление)"; break;
    case 21: suffix = " (силы модуль)"; break;
    case 23: suffix = " (силы проекции)"; break;
    default: break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%2d%s", number, suffix);
    return text;
}

bool TDynPage::FillRows()
{
    TDyn* copy = Dyn();
    ActionRow = AttributeBox->AddHeader("Динамическое воздействие", isPickList, itNone, nullptr, 1.0f);
    EditRow = AttributeBox->AddHeader("Редактировать >>", isButton, itNone, nullptr, 1.0f);
    EditRow->Id = 1;
    ScaleRow = AttributeBox->AddHeader("Масштабный коэффициент", isEdit, itReal, "", 1.0f);
    ScaleRow->Id = 2;
    // ScaleX is bound here and again to the X row below, so the single factor and the X projection
    // factor share one value.
    ScaleRow->SetData(&copy->ScaleX);
    ScalesRow = AttributeBox->AddHeader("Масштабные коэффициенты", isNone, itNone, nullptr, 1.0f);
    ScalesRow->Id = 3;
    float* scales[3] = {&copy->ScaleX, &copy->ScaleY, &copy->ScaleZ};
    const char* names[3] = {"По X", "По Y", "По Z"};
    for (int i = 0; i < 3; ++i)
        ScalesRow->AddItem(names[i], isEdit, itReal, "", 1.0f)->SetData(scales[i]);
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(6);
    // Runs last because it uses all the rows created above.
    Update();
    return created;
}

void TDynPage::ShowNumber(bool withLabel)
{
    const std::int32_t number = Dyn()->ActionNumber;
    ActionRow->SetIntValue(number, false);
    // Three cases are kept apart: a number not given shows an empty cell, 0 shows the "not set"
    // text, and a real number shows its label or the bare figure.
    if (number == IntNotGiven)
        ActionRow->SetText("");
    else if (number == 0)
        ActionRow->SetText("Не задано");
    else if (withLabel)
        ActionRow->SetText(ActionLabel(number).c_str());
    else {
        char text[16];
        std::snprintf(text, sizeof text, "%2d", number);
        ActionRow->SetText(text);
    }
}

void TDynPage::Update()
{
    // Before FillRows there are no rows to load.
    if (ActionRow == nullptr)
        return;
    ShowNumber(true);
    ScaleRow->LoadFromData();
    ScalesRow->ForEach([](CItem* row) { row->LoadFromData(); });
    UpdateScaleRows();
    AttributeBox->viewport()->update();
}

void TDynPage::UpdateScaleRows()
{
    const std::int32_t number = Dyn()->ActionNumber;
    if (number == IntNotGiven) {
        AttributeBox->SetItemVisible(ScaleRow, false);
        AttributeBox->SetItemVisible(ScalesRow, false);
        AttributeBox->SetChildrenVisible(ScalesRow, false);
        return;
    }
    const int kind = ActionKind(number);
    // Three factors are shown for kind 23, for number 0 and for a number that has no action in the
    // document. Action 2 of kind 21 makes the inner condition true, so projections is false and
    // the single row appears.
    const bool projections = !(number >= 1 && kind != -1 && kind != 23);
    AttributeBox->SetItemVisible(ScaleRow, !projections);
    AttributeBox->SetItemVisible(ScalesRow, projections);
    AttributeBox->SetChildrenVisible(ScalesRow, projections);
}

bool TDynPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item != ActionRow)
        return false;
    list->clear();
    const int count = ActionCount();
    for (int n = 1; n <= count; ++n)
        list->AddEntry(ActionLabel(n).c_str());
    list->AddEntry("Новое...");
    // The list counts from 0, so action 3 selects row 2; a number beyond the list selects nothing.
    list->setCurrentRow(Dyn()->ActionNumber >= 1 && Dyn()->ActionNumber <= count ? Dyn()->ActionNumber - 1 : -1);
    return true;
}

bool TDynPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (item != ActionRow)
        return false;
    const int picked = list->currentRow();
    // The last row is the "new" entry: with 3 actions the list has 4 rows and row 3 opens the
    // menu. The pick is declined because the number becomes known only when DynAffectItemClick
    // runs.
    if (picked < 0 || picked == list->count() - 1) {
        accept = false;
        if (picked >= 0)
            PopupMenu1->popup(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    Dyn()->ActionNumber = picked + 1;
    ShowNumber(true);
    UpdateScaleRows();
    return true;
}

void TDynPage::DynAffectItemClick(int tag)
{
    const int kind = tag == 3 ? 21 : tag == 2 ? 23 : 11;
    const int index = AddAction ? AddAction(kind) : -1;
    // A negative index means no action was added, and the earlier choice stays.
    if (index < 0)
        return;
    Dyn()->ActionNumber = index + 1;
    ShowNumber(false);
    UpdateScaleRows();
    AttributeBox->InvalidateItem(ActionRow);
}

bool TDynPage::AttributeBoxBtnClick(CItem* item)
{
    const std::int32_t number = Dyn()->ActionNumber;
    // EditAction takes a position from 0. The scale rows are worked out again afterwards in case
    // the edit changed the action's kind.
    if (item == EditRow && number != 0 && number != IntNotGiven && EditAction) {
        EditAction(number - 1);
        UpdateScaleRows();
    }
    return true;
}

bool TDynPage::Validate()
{
    if (!TElementPage::Validate())
        return false;
    const TDyn* copy = Dyn();
    const int kind = ActionKind(copy->ActionNumber);
    // At a node the modulus kinds 21 and 11 are refused, while projections pass. Without a section
    // this check is skipped.
    if (Section != nullptr && Section->IsAtNode()) {
        if (kind == 21) {
            Refuse("Невозможно задать модуль силы в узле!");
            return false;
        }
        if (kind == 11) {
            Refuse("Невозможно задать давление в узле!");
            return false;
        }
    }
    // One factor must not be zero, but of three only the all-zero set is refused: 0, 0, 1 passes.
    // With both rows hidden nothing is checked.
    if (ScaleRow->GetVisible()) {
        if (copy->ScaleX == 0.0f) {
            Refuse("Масштабный коэффициент равен 0!");
            return false;
        }
    } else if (ScalesRow->GetVisible() && copy->ScaleX == 0.0f && copy->ScaleY == 0.0f && copy->ScaleZ == 0.0f) {
        Refuse("Все масштабные коэффициенты равны 0!");
        return false;
    }
    return true;
}
