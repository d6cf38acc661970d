/*
 * Edits a vibration load in the page's own TVibr copy: which of the document's vibration actions
 * it uses, a scale and a direction. Action numbers start at 1, with 0 for none, while the add and
 * edit callbacks work with indexes from 0. Picks write to the copy first and then refresh the row
 * from it. Whether the vector rows show depends on AtElbow and the chosen direction kind, and
 * Validate checks the vector only while they show.
 */
#include "VibrPage.h"

#include <QWidget>
#include <cstdio>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "PointValues.h"
#include "QtText.h"
#include "ShellServices.h"
#include "Vibr.h"

namespace {
const char* const DirectionTexts[2] = {"Направляющий вектор", "По биссектрисе гиба"};

void Refuse(const char* text)
{
    ShowTrayBalloon(text, GetApplicationTitle().c_str(), 2);
}

int ActionCount()
{
    const TPipelineDoc* document = GetPageDocument();
    return document != nullptr ? document->VibrAffects.GetCount() : 0;
}

// Numbers are padded to two characters and longer ones are kept whole: 1 gives " 1" and 100 gives
// "100".
std::string Number(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

// A value that is not given does not count as zero, so Validate lets it pass.
bool IsZero(const float& value)
{
    return IsGivenValue(&value) && value == 0.0f;
}
} // namespace

TVibrPage::TVibrPage(QWidget* owner)
    : TElementPage(owner, "Вибровоздействие", 101680, new TVibr()), AddAction(AddVibrationAction),
      EditAction(EditVibrationAction)
{
}

TVibr* TVibrPage::Vibr() const
{
    return static_cast<TVibr*>(GetCopy());
}

bool TVibrPage::FillRows()
{
    TVibr* copy = Vibr();
    ActionRow = AttributeBox->AddHeader("Вибровоздействие", isPickList, itInteger, nullptr, 1.0f);
    ActionRow->Id = 1;
    EditRow = AttributeBox->AddHeader("Редактировать >>", isButton, itNone, nullptr, 1.0f);
    EditRow->Id = 2;
    ScaleRow = AttributeBox->AddHeader("Масштабный коэффициент", isEdit, itReal, "", 1.0f);
    ScaleRow->SetData(&copy->Scale);
    DirectionRow = AttributeBox->AddHeader("Направление воздействия", isNone, itNone, nullptr, 1.0f);
    DirectionRow->Id = 3;
    const char* axes[3] = {"Отн. оси X", "Отн. оси Y", "Отн. оси Z"};
    // The rows hold pointers into the copy, in the same order as the captions, so the copy must
    // outlive them.
    float* values[3] = {&copy->DirX, &copy->DirY, &copy->DirZ};
    for (int i = 0; i < 3; ++i) {
        Direction[i] = DirectionRow->AddItem(axes[i], isEdit, itReal, "", 1.0f);
        Direction[i]->SetData(values[i]);
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(6);
    Update();
    return created;
}

void TVibrPage::ShowAction()
{
    const std::int32_t number = Vibr()->ActionNumber;
    ActionRow->SetIntValue(number, false);
    if (number == IntNotGiven)
        ActionRow->SetText("");
    else
        ActionRow->SetText(number == 0 ? "Не задано" : Number(number).c_str());
}

void TVibrPage::ShowDirectionKind()
{
    const std::int32_t kind = Vibr()->Bisector;
    DirectionRow->SetIntValue(kind, false);
    // A kind other than 0 or the not-given marker is shown as the bisector.
    DirectionRow->SetText(kind == IntNotGiven ? "" : DirectionTexts[kind == 0 ? 0 : 1]);
}

void TVibrPage::Update()
{
    if (ActionRow == nullptr)
        return;
    ShowAction();
    ScaleRow->LoadFromData();
    ShowDirectionKind();
    for (CItem* row : Direction)
        row->LoadFromData();
    AttributeBox->viewport()->update();
}

void TVibrPage::UpdateDirectionRows()
{
    CItem* row = AttributeBox->FindItemById(3);
    if (row == nullptr)
        return;
    // The row is a pick list only at an elbow, where there are two directions to choose from.
    row->SetStyle(AtElbow ? isPickList : isNone);
    // Without its list the row only shows the kind; nothing to check.
    row->SetType(AtElbow ? itInteger : itNone);
    // Away from an elbow the direction is always the guiding vector.
    const std::int32_t kind = Vibr()->Bisector;
    // At an elbow with kind 1 the vector rows are hidden; with kind 0 or none given they show.
    // Away from an elbow they show for any stored kind.
    AttributeBox->SetChildrenVisible(DirectionRow, !AtElbow || kind == IntNotGiven || kind == 0);
    AttributeBox->Rebuild();
}

bool TVibrPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item == ActionRow) {
        list->clear();
        const int count = ActionCount();
        for (int n = 1; n <= count; ++n)
            list->AddEntry(Number(n).c_str());
        list->AddEntry("Новое...");
        const std::int32_t number = Vibr()->ActionNumber;
        // With five actions, number 3 selects position 2. Numbers 0, 6 or not given select
        // nothing, so the "Новое..." entry is never preselected.
        list->setCurrentRow(number >= 1 && number <= count ? number - 1 : -1);
        return true;
    }
    if (item == DirectionRow) {
        list->clear();
        for (const char* text : DirectionTexts)
            list->AddEntry(text);
        const std::int32_t kind = Vibr()->Bisector;
        list->setCurrentRow(kind == 0 || kind == 1 ? kind : -1);
        return true;
    }
    return false;
}

bool TVibrPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    const int picked = list->currentRow();
    if (picked < 0) {
        accept = false;
        return true;
    }
    if (item == ActionRow) {
        // The new action is appended last: its number is the chosen position's.
        if (picked == list->count() - 1 && (!AddAction || AddAction() < 0)) {
            accept = false;
            return true;
        }
        Vibr()->ActionNumber = picked + 1;
        ShowAction();
        // The box takes the picked entry's text: make it the number, also
        // when the entry was "Новое...".
        list->item(picked)->setText(ToQString(Number(picked + 1)));
        return true;
    }
    if (item == DirectionRow) {
        Vibr()->Bisector = picked;
        ShowDirectionKind();
        UpdateDirectionRows();
        return true;
    }
    return false;
}

bool TVibrPage::AttributeBoxBtnClick(CItem* item)
{
    const std::int32_t number = Vibr()->ActionNumber;
    // The callback gets the index from 0, so action 3 is edited as index 2. Without a single known
    // action the click does nothing.
    if (item == EditRow && number != 0 && number != IntNotGiven && EditAction)
        EditAction(number - 1);
    return true;
}

bool TVibrPage::Validate()
{
    if (!TElementPage::Validate())
        return false;
    const TVibr* copy = Vibr();
    if (copy->ActionNumber == 0) {
        Refuse("Не задано воздействие!");
        return false;
    }
    if (IsZero(copy->Scale)) {
        Refuse("Масштабный коэффициент нулевой!");
        return false;
    }
    // One axis row stands for all three, because they are shown and hidden together as children of
    // the direction row. Hidden vector values must not block OK when the bisector is used.
    const bool shown = Direction[0]->GetVisible();
    if (shown && copy->Bisector == 0 && IsZero(copy->DirX) && IsZero(copy->DirY) && IsZero(copy->DirZ)) {
        Refuse("Все значения направляющего вектора нулевые!");
        return false;
    }
    return true;
}
