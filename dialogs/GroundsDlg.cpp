/*
 * Edits the soils kept in a pipeline document, one at a time in a property dialog and as a list
 * with add, edit, delete and import. The list dialog works on the document's own soils and passes
 * a record by reference to the property dialog through GetModalDialogs. The property dialog works
 * on a copy and writes it back in Accept. Before a soil changes, the document is asked to discard
 * its results; a refusal leaves the soils as they were. Once it agrees, the document is marked
 * modified and its results stale.
 */
#include "GroundsDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "ControlDialogs.h"
#include "DetailSortDlg.h"
#include "DocumentGlobals.h"
#include "MlnListBox.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "ProjectImport.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {
// Goes both to DiscardResults before a change and to SetStaleResults after it, so the two calls
// cover the same results.
constexpr int AllResults = 63;
constexpr int SoilsHint = 64;
constexpr int SoilTable = 11;
enum : int { ugAngleGroup = 4, ugStressGroup = 6, ugDensityGroup = 7, ugBeddingGroup = 8 };

// The order is part of the data: the list index plus 1 is stored as GRNTYPE, so the third line is
// type 3. ShowRecord accepts 1 to 5, so its limit must follow a change in the number of lines.
const char* const SoilTypes[] = {
    " 1 - пески маловлажные и растительный грунт",
    " 2 - пески и растительный грунт влажные и насыщенные водой, супесь твердая, тугопластичная и пластичная; "
    "суглинок твердый и тугопластичный",
    " 3 - супесь мягкопластичная и текучая; суглинок пластичный, глина твердая и тугопластичная",
    " 4 - суглинок мягкопластичный и текучий, глина пластичная и мягкопластичная",
    " 5 - глина текучая",
};
} // namespace

// The number is padded to two places, so 3 gives " 3." and 12 gives "12.", which keeps short lists
// aligned. A text longer than the buffer is cut by snprintf at 511 bytes.
std::string GroundLine(int number, const TGroundProps& soil)
{
    const char* name = soil.GetName();
    char text[512];
    std::snprintf(text, sizeof text, "%2d. %s", number, name != nullptr && *name != '\0' ? name : "Без названия");
    return text;
}

// The controls are created first and filled last, since ShowRecord writes to every edit, the
// hidden angles included. The reference to the record is kept for Accept, so the record must
// outlive the dialog.
TGrnPropDlg::TGrnPropDlg(TGroundProps& record, TPipelineDoc* document, QWidget* owner)
    : TDataDlgBase(owner, "Свойства грунта"), Record(record), Document(document)
{
    setProperty("HelpContext", 100720);
    Copy.Assign(record);
    EditName = new QLineEdit(this);
    AddLabel("Описание", EditName);
    cbType = new TMlnComboBox(this);
    for (const char* type : SoilTypes)
        cbType->addItem(ToQString(type));
    AddLabel("Тип", cbType);
    // The type is checked before the values.
    Checks.push_back([this] {
        if (cbType->currentIndex() >= 0)
            return true;
        ShowAppMessage("Не выбран тип грунта", nullptr, mbOk | mbIconWarning);
        return false;
    });
    // A bound marked ltNone is not applied, so the 0.0f beside it is only a filler. Poisson's
    // ratio must lie strictly between 0 and 0.5, while the friction angle may also be exactly 0 or
    // 90.
    EditE = AddReal("Модуль деформации грунта", 0.0f, ltStrict, 0.0f, ltNone);
    EditNu = AddReal("Коэффициент Пуассона", 0.0f, ltStrict, 0.5f, ltStrict);
    EditEps = AddReal("Коэффициент пористости", 0.0f, ltStrict, 0.0f, ltNone);
    EditPhi = AddReal("Угол внутреннего трения", 0.0f, ltNonStrict, 90.0f, ltNonStrict);
    EditRho = AddReal("Плотность", 0.0f, ltStrict, 0.0f, ltNone);
    EditS = AddReal("Сцепление", 0.0f, ltStrict, 0.0f, ltNone);
    EditR = AddReal("Несущая способность", 0.0f, ltStrict, 0.0f, ltNone);
    EditC = AddReal("Коэффициент сопротивления продольным перемещениям", 0.0f, ltStrict, 0.0f, ltNone);
    for (TFloatEdit* edit : {EditE, EditS, EditR})
        edit->SetUnitGroup(*GetPipelineUnitGroup(ugStressGroup));
    EditPhi->SetUnitGroup(*GetPipelineUnitGroup(ugAngleGroup));
    EditRho->SetUnitGroup(*GetPipelineUnitGroup(ugDensityGroup));
    EditC->SetUnitGroup(*GetPipelineUnitGroup(ugBeddingGroup));
    // The slope angles stay hidden and unchecked.
    ThetaGroup = new QGroupBox(ToQString("Углы крутизны откоса при глубине траншеи"), this);
    auto* thetaForm = new QFormLayout(ThetaGroup);
    const char* depths[] = {"h <= 1.5 м", "h = 3 м", "h = 5 м"};
    // These edits are made directly and not through AddReal; they carry the THETA values from
    // ShowRecord back to ReadControls.
    for (int i = 0; i < 3; ++i) {
        EditTheta[i] = new TFloatEdit(ThetaGroup);
        EditTheta[i]->RestrictionMin = ltNone;
        EditTheta[i]->RestrictionMax = ltNone;
        thetaForm->addRow(ToQString(depths[i]), EditTheta[i]);
    }
    Form->addRow(ThetaGroup);
    ThetaGroup->setVisible(false);
    DBBtn = new QPushButton(ToQString("БД"), this);
    Form->addRow(DBBtn);
    connect(DBBtn, &QPushButton::clicked, this, [this] { DBBtnClick(); });
    ShowRecord(Copy);
}

// Fills the controls alone and leaves Copy and Record as they are, so it serves both the opening
// and a soil picked from the database.
void TGrnPropDlg::ShowRecord(const TGroundProps& record)
{
    const char* name = record.GetName();
    EditName->setText(ToQString(name != nullptr ? name : ""));
    // Types 1 to 5 become indexes 0 to 4. Anything else, such as 0, selects nothing, and the type
    // check then refuses OK until the user chooses.
    cbType->setCurrentIndex(record.GRNTYPE >= 1 && record.GRNTYPE <= 5 ? record.GRNTYPE - 1 : -1);
    // The values and the edits are matched by position. ReadControls uses the same order, so a new
    // property has to go into both pairs of arrays.
    const float values[] = {record.E, record.NU, record.EPS, record.PHI, record.RHO, record.S, record.R, record.C};
    TFloatEdit* edits[] = {EditE, EditNu, EditEps, EditPhi, EditRho, EditS, EditR, EditC};
    for (int i = 0; i < 8; ++i)
        edits[i]->SetValue(values[i]);
    for (int i = 0; i < 3; ++i)
        EditTheta[i]->SetValue(record.THETA[i]);
}

// The chosen soil arrives in the local record through the request's pointer and replaces what the
// controls show. Cancelling keeps the values typed so far, and the edited record still waits for
// OK.
void TGrnPropDlg::DBBtnClick()
{
    TGroundProps found;
    TDetailSortRequest request;
    request.Kind = SoilTable;
    request.Mode = 0;
    request.Soil = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return;
    ShowRecord(found);
}

// The checks run in the order they were added and stop at the first failure, before Copy is
// touched.
bool TGrnPropDlg::ReadControls()
{
    for (const auto& check : Checks)
        if (!check())
            return false;
    const std::string name = FromQString(EditName->text());
    // An empty name is stored as no name at all, the case for which GroundLine shows its
    // substitute text.
    if (name.empty())
        Copy.NAME.reset();
    else
        Copy.SetName(name.c_str());
    // The type check has already ruled out index -1, so the result is 1 to 5.
    Copy.GRNTYPE = cbType->currentIndex() + 1;
    float* fields[] = {&Copy.E, &Copy.NU, &Copy.EPS, &Copy.PHI, &Copy.RHO, &Copy.S, &Copy.R, &Copy.C};
    TFloatEdit* edits[] = {EditE, EditNu, EditEps, EditPhi, EditRho, EditS, EditR, EditC};
    for (int i = 0; i < 8; ++i)
        *fields[i] = edits[i]->GetValue();
    for (int i = 0; i < 3; ++i)
        Copy.THETA[i] = EditTheta[i]->GetValue();
    return true;
}

bool TGrnPropDlg::Accept()
{
    if (!ReadControls())
        return false;
    // An unchanged soil closes the dialog as cancelled, so the user is not asked about results and
    // the caller has nothing to refresh.
    if (Copy.Equals(Record)) {
        done(ModalResultCancel);
        return false;
    }
    // Asked before anything is written: a refusal leaves the record and the modified mark alone.
    // Without a document there are no results to ask about and the record is simply assigned.
    if (Document != nullptr && !Document->DiscardResults(AllResults, true))
        return false;
    if (Document != nullptr) {
        Document->SetModified(1);
        Document->SetStaleResults(AllResults);
    }
    Record.Assign(Copy);
    return true;
}

// The buttons act on the document at once, so the closing button has nothing to apply and there is
// no cancel button.
TGroundsDlg::TGroundsDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Грунты"));
    setProperty("HelpContext", 100720);
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    NewBtn = new QPushButton(ToQString("Новое"), this);
    EditBtn = new QPushButton(ToQString("Редактир."), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    FileBtn = new QPushButton(ToQString("Из проекта ..."), this);
    OkBtn = new QPushButton(ToQString("Закрыть"), this);
    for (QPushButton* button : {NewBtn, EditBtn, DelBtn, FileBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    layout->addLayout(buttons);
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
    Recaption();
}

// The row is remembered before the clearing, which loses it. After deleting the last of five
// soils, row 4 no longer exists and row 3 is selected instead; with no earlier selection none is
// made.
void TGroundsDlg::Recaption()
{
    const int selected = ListBox1->currentRow();
    ListBox1->clear();
    int number = 1;
    for (const TGroundProps* soil : Document.GroundPropsList)
        ListBox1->addItem(ToQString(GroundLine(number++, *soil).c_str()));
    if (selected >= 0 && ListBox1->count() > 0)
        ListBox1->setCurrentRow(selected < ListBox1->count() ? selected : ListBox1->count() - 1);
}

// The new soil belongs to the unique_ptr until OK, so cancelling frees it; release then hands it
// to the list. It goes to the end, which keeps the numbers of the other soils.
void TGroundsDlg::NewBtnClick()
{
    auto record = std::make_unique<TGroundProps>();
    record->Init();
    if (GetModalDialogs().RunGrnPropDlg(*record) != ModalResultOk)
        return;
    Document.GroundPropsList.Append(record.release());
    Recaption();
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TGroundsDlg::EditBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.GroundPropsList.GetCount())
        return;
    // The dialog gets the soil in the list itself, so after OK only the captions need rebuilding.
    if (GetModalDialogs().RunGrnPropDlg(*Document.GroundPropsList.At(k)) == ModalResultOk)
        Recaption();
}

void TGroundsDlg::DelBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.GroundPropsList.GetCount())
        return;
    // Rows count from 0 and soil numbers from 1, so row 0 asks about soil 1. The use is tested
    // first, so the user is not asked to give up results for a deletion that is then refused.
    if (Document.IsGroundPropsUsed(k + 1)) {
        ShowTrayBalloon("Данный грунт используется в модели. Его удалить нельзя!", nullptr, 2);
        return;
    }
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    Document.DeleteGroundProps(k + 1);
    Recaption();
    Document.UpdateAllViews(SoilsHint, 0);
}

// The soils are moved, not copied: each leaves the temporary project before it joins the document,
// so one list at a time holds it. With three soils present, two imported ones become numbers 4 and
// 5 in their old order.
void TGroundsDlg::FileBtnClick()
{
    TPipeline source;
    if (!ReadImportProject(source, this))
        return;
    // A project without soils changes nothing and asks nothing.
    if (source.GroundPropsList.IsEmpty() || !Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    while (!source.GroundPropsList.IsEmpty())
        Document.GroundPropsList.Append(source.GroundPropsList.RemoveFirst());
    Recaption();
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// The cast gives null when the current document is not a pipeline, and Accept allows for that. Any
// result other than OK is reported as a cancel.
int TQtModalDialogs::RunGrnPropDlg(TGroundProps& record)
{
    TGrnPropDlg dialog(record, dynamic_cast<TPipelineDoc*>(CurrentDocument), QApplication::activeWindow());
    return dialog.exec() == ModalResultOk ? ModalResultOk : ModalResultCancel;
}

// The result of exec is ignored because the buttons have already changed the document.
int RunGroundsListDlg(TPipelineDoc& document, QWidget* owner)
{
    TGroundsDlg dialog(document, owner);
    dialog.exec();
    return ModalResultOk;
}
