/*
 * Edits coordination grids on working copies and writes them to the document on Apply or OK. The
 * partition box picks the current copy; attribute rows are bound by address to its fields, and
 * three tables show the marks of its axes. Edits go from the widgets into the working copy, and
 * StoreCurrent gathers what is still pending before CopyIntoModel replaces the document's grids
 * with fresh clones. Box lines and working copies share one index, and the rows have to be cleared
 * before the partition they point into is destroyed.
 */
#include "RazbivkaDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

#include "AttributeBox.h"
#include "ComboBox98.h"
#include "ControlDialogs.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "MyTable.h"
#include "NumberValidation.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "Razbivka.h"
#include "SmallDialogs.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {
// The position of a name in these four tables is the integer kept in the partition, so a new order
// would change the meaning of stored values. The counts passed along with the tables have to
// follow their length.
const char* const SystemNames[] = {"Прямоугольная", "Косоугольная", "Полярная"};
const char* const NamingNames[] = {"Заданная", "1,2,3,...", "А,Б,В,...", "A,B,C,..."};
const char* const LevelNamingNames[] = {"Заданная", "Отметки уровней"};
const char* const MarkNames[] = {"Нет", "Текст", "Круг", "Квадрат"};
// These ids index Rows directly and select the cases of the pick list handlers. The three naming
// ids have to stay consecutive, in the order of the axis numbers, because the handler computes the
// axis from them.
constexpr int RowShown = 1;
constexpr int RowSystem = 2;
constexpr int RowLongNaming = 3;
constexpr int RowCrossNaming = 4;
constexpr int RowLevelNaming = 5;
constexpr int RowLongStart = 6;
constexpr int RowLongEnd = 7;
constexpr int RowCrossStart = 8;
constexpr int RowCrossEnd = 9;
constexpr int RowPlanZ = 10;
constexpr float DefaultStep = 1000.0f;  // mm
constexpr float DefaultAngleStep = 15.0f; // degrees, rays of a polar grid
constexpr float SumTolerance = 0.001f;

const CUnitGroup& LengthUnit()
{
    // The fallback is static because the function returns a reference, which has to stay valid
    // after the return.
    static const CUnitGroup none;
    const CUnitGroup* group = GetPipelineUnitGroup(0);
    return group != nullptr ? *group : none;
}

float LengthFactor()
{
    // The factor is used as a divisor when steps and levels are shown, so a zero is replaced by 1
    // and the numbers then appear unconverted.
    const float factor = LengthUnit().GetCurrentFactor();
    return factor != 0.0f ? factor : 1.0f;
}

std::string G(double value)
{
    // %G gives at most six significant digits without trailing zeros: 1500.0 becomes 1500 and 0.25
    // stays 0.25. The longest double, such as -1.23457E+308, takes 13 characters, well within the
    // buffer.
    char text[48];
    std::snprintf(text, sizeof text, "%G", value);
    return text;
}

std::string Numbered(int index, const char* name)
{
    // Index 0 with the name "Основные" gives "1. Основные". snprintf cuts a longer line to the
    // buffer, which affects the box line and not the partition's own name.
    char text[300];
    std::snprintf(text, sizeof text, "%d. %s", index + 1, name != nullptr ? name : "");
    return text;
}

void ShowChoice(CItem* item, std::int32_t value, const char* const* names, int count)
{
    // The number is set even when it lies outside the table; the row then shows an empty text, and
    // merely displaying an unknown value does not change it.
    item->SetIntValue(value, false);
    item->SetText(value >= 0 && value < count ? names[value] : "");
}

bool DefaultAskName(QWidget* owner, const char* caption, std::string& name)
{
    TNameDlg dialog(owner);
    dialog.setWindowTitle(ToQString(caption));
    dialog.SetName(name);
    // On a cancelled prompt the caller's string is left untouched.
    if (dialog.exec() != ModalResultOk)
        return false;
    name = dialog.GetName();
    return true;
}
} // namespace

TRazbivkaDlg::TRazbivkaDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Координационные оси"));
    setToolTip(ToQString("Координационные оси"));
    setSizeGripEnabled(true);
    setMinimumSize(472, 354);
    // Adding and renaming ask through this member, so assigning another callable replaces the
    // modal prompt for both.
    AskName = [this](const char* caption, std::string& name) { return DefaultAskName(this, caption, name); };

    auto* layout = new QVBoxLayout(this);
    auto* nameGroup = new QGroupBox(ToQString("Название"), this);
    auto* top = new QHBoxLayout(nameGroup);
    RazbivkaBox = new TComboBox98(nameGroup);
    RazbivkaBox->setObjectName(QStringLiteral("RazbivkaBox"));
    RazbivkaBox->setToolTip(ToQString("Разбивочные оси"));
    // Stays disabled until FillBox or AddActionExecute has a partition to offer.
    RazbivkaBox->setEnabled(false);
    // The filter sees the mouse press before the box does, which gives eventFilter the moment to
    // store the current partition before the list opens.
    RazbivkaBox->installEventFilter(this);
    auto button = [](QWidget* parent, const char* name, const char* text, const char* hint) {
        auto* b = new QPushButton(ToQString(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(ToQString(hint));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed
        // while editing a value could then trigger one of them.
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(nameGroup, "btnAdd", "Добавить", "Добавить");
    btnDel = button(nameGroup, "btnDel", "Удалить", "Удалить");
    btnRename = button(nameGroup, "btnRename", "Переим.", "Переименовать");
    top->addWidget(RazbivkaBox, 1);
    top->addWidget(btnAdd);
    top->addWidget(btnDel);
    top->addWidget(btnRename);
    layout->addWidget(nameGroup);

    auto* splitter = new QSplitter(this);
    AttributeBox = new TAttributeBox(splitter);
    AttributeBox->setObjectName(QStringLiteral("AttributeBox"));
    AttributeBox->SetDialogMode(true);
    PageControl1 = new QTabWidget(splitter);
    const char* const tabs[3] = {"Продольная ось", "Поперечная ось", "Отметки уровня"};
    const char* const hints[3] = {"Продольная разбивка", "Поперечная разбивка", "Отметки уровня"};
    const char* const letters[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        auto* page = new QWidget(PageControl1);
        auto* pageLayout = new QVBoxLayout(page);
        auto* table = new TMyTable(page);
        table->setObjectName(QStringLiteral("Table") + QString::fromLatin1(letters[k]));
        table->setToolTip(ToQString(hints[k]));
        // The tag is the axis number, one above the tab index. TableEditExit reads it back to find
        // the axis, and CheckAxisSteps goes from axis to tab by subtracting 1.
        table->setProperty("tag", k + 1);
        table->SetColCount(2);
        table->SetHeader(true);
        table->SetRowNumbers(true, nullptr);
        table->SetRowSelect(true);
        table->SetColEditor(0, TableEditorEdit);
        table->OnEditExit = [this](TMyTable& sender, int row, int column, const std::string& text) {
            return TableEditExit(sender, row, column, text);
        };
        pageLayout->addWidget(table, 1);
        auto* buttons = new QHBoxLayout();
        btnNewOtm[k] = button(page, (std::string("btnNewOtm") + letters[k]).c_str(), "Добавить", "Добавить");
        btnDeleteOtm[k] = button(page, (std::string("btnDeleteOtm") + letters[k]).c_str(), "Удалить", "Удалить");
        buttons->addWidget(btnNewOtm[k]);
        buttons->addWidget(btnDeleteOtm[k]);
        buttons->addStretch(1);
        pageLayout->addLayout(buttons);
        PageControl1->addTab(page, ToQString(tabs[k]));
        (k == 0 ? TableX : k == 1 ? TableY : TableZ) = table;
        connect(btnNewOtm[k], &QPushButton::clicked, this, [this, k] { AddOtmActionExecute(k + 1); });
        connect(btnDeleteOtm[k], &QPushButton::clicked, this, [this, k] { DelOtmActionExecute(k + 1); });
        // The delete button depends on the current line, hence the refresh. UpdateActions uses all
        // three tables and ApplyBtn, so no line may become current before the constructor has made
        // them all.
        connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateActions(); });
    }
    splitter->addWidget(AttributeBox);
    splitter->addWidget(PageControl1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    OKBtn = button(this, "OKBtn", "OK", "OK");
    CancelBtn = button(this, "CancelBtn", "Отмена", "Отмена");
    ApplyBtn = button(this, "ApplyBtn", "Применить", "Применить");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    bottom->addWidget(ApplyBtn);
    layout->addLayout(bottom);

    AttributeBox->OnCreateList = [this](CItem* item, TPickList* list) { return AttributeBoxCreateList(item, list); };
    AttributeBox->OnPickListClick = [this](CItem* item, TPickList* list, bool& accept) {
        return AttributeBoxPickListClick(item, list, accept);
    };
    AttributeBox->OnEditExit = [this](CItem* item, const char* text, bool& accept) {
        return AttributeBoxEditExit(item, text, accept);
    };
    AttributeBox->OnBtnClick = [this](CItem* item) { return AttributeBoxBtnClick(item); };
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddActionExecute(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(btnRename, &QPushButton::clicked, this, [this] { RenameActionExecute(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OkActionExecute(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { ApplyActionExecute(); });
    // The Qt signal and the OnChange callback below lead to the same refresh. If both arrive for
    // one choice, the second simply loads the same working copy again.
    connect(RazbivkaBox, qOverload<int>(&QComboBox::activated), this, [this](int) { RazbivkaBoxChange(); });
    RazbivkaBox->OnChange = [this] { RazbivkaBoxChange(); };
    // The update handlers of the buttons, as an action list polls them.
    auto* pump = new QTimer(this);
    connect(pump, &QTimer::timeout, this, [this] { UpdateActions(); });
    // Five times a second UpdateActions compares every working copy with the document, so that
    // comparison has to stay cheap and free of side effects.
    pump->start(200);

    // Working copies of every partition.
    for (const TRazbivka* grid : Document.Razbivki)
        Working.emplace_back(static_cast<TRazbivka*>(grid->Clone()));
    FillBox();
    // The document's current grid can be -1, which OkActionExecute stores when no partition is
    // visible. An index without a partition falls back to the first one.
    if (!Working.empty())
        SetBoxItem(Document.CurrentGrid >= 0 && Document.CurrentGrid < GetWorkingCount() ? Document.CurrentGrid : 0);
    BuildRows();
    ShowPartition();
}

// Working is a member and is destroyed before the QWidget base deletes the child widgets, so
// without this the attribute box would outlive the fields its rows are bound to.
TRazbivkaDlg::~TRazbivkaDlg()
{
    // The rows point into the working partitions: drop them first.
    AttributeBox->Clear();
}

TRazbivka* TRazbivkaDlg::GetWorking(int index) const
{
    // Index -1, which an empty box reports, gives null here; the methods that work on the current
    // partition rely on that to do nothing when there is none.
    return index >= 0 && index < GetWorkingCount() ? Working[static_cast<std::size_t>(index)].get() : nullptr;
}

TRazbivka* TRazbivkaDlg::Current() const
{
    // The box index is the sole record of which partition is current, so lines and working copies
    // have to be added and removed in step.
    return GetWorking(RazbivkaBox->currentIndex());
}

TMyTable* TRazbivkaDlg::TableOf(int axis) const
{
    return axis == RazbivkaLongAxis ? TableX : axis == RazbivkaCrossAxis ? TableY : axis == RazbivkaLevelAxis ? TableZ
                                                                                                            : nullptr;
}

TRazbivkaAxis* TRazbivkaDlg::AxisOf(int axis) const
{
    TRazbivka* grid = Current();
    return grid != nullptr ? grid->GetAxisSet(axis) : nullptr;
}

CItem* TRazbivkaDlg::RowById(int id) const
{
    // Slot 0 is unused because ids start at 1, and before the first BuildRows the vector is empty,
    // so each id gives null.
    return id > 0 && id < static_cast<int>(Rows.size()) ? Rows[static_cast<std::size_t>(id)] : nullptr;
}

// ---- the partition box ----

void TRazbivkaDlg::FillBox()
{
    RazbivkaBox->clear();
    for (int i = 0; i < GetWorkingCount(); ++i) {
        RazbivkaBox->addItem(ToQString(Numbered(i, GetWorking(i)->GetName())));
        MarkBoxItem(i);
    }
    RazbivkaBox->setEnabled(!Working.empty());
}

void TRazbivkaDlg::MarkBoxItem(int index)
{
    // Hidden partitions are drawn grey but stay selectable, or one could
    // never be shown again once another is chosen.
    const TRazbivka* grid = GetWorking(index);
    RazbivkaBox->SetItemEnabled(index, true);
    // An invalid QVariant removes the colour role, so a partition made visible again returns to
    // the normal text colour. IsBoxItemGrey reads the same role and takes its mere presence as
    // grey.
    RazbivkaBox->setItemData(index, grid != nullptr && !grid->IsVisible() ? QVariant(QColor(Qt::gray)) : QVariant(),
                             Qt::ForegroundRole);
}

bool TRazbivkaDlg::IsBoxItemGrey(int index) const
{
    return RazbivkaBox->itemData(index, Qt::ForegroundRole).isValid();
}

bool TRazbivkaDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RazbivkaBox && event->type() == QEvent::MouseButtonPress && RazbivkaBox->isEnabled())
        RazbivkaBoxDropDown();
    // The press is passed on rather than consumed, otherwise the box would not open its list.
    return QDialog::eventFilter(watched, event);
}

void TRazbivkaDlg::SetBoxItem(int index)
{
    RazbivkaBox->SetItemIndex(index);
}

void TRazbivkaDlg::RazbivkaBoxDropDown()
{
    // With a single partition there is nothing to switch to, so nothing has to be stored before
    // the list opens.
    if (GetWorkingCount() > 1)
        StoreCurrent();
}

void TRazbivkaDlg::RazbivkaBoxChange()
{
    ShowPartition();
}

// ---- rows ----

void TRazbivkaDlg::BuildRows()
{
    AttributeBox->Clear();
    // Eleven slots cover ids 1 to 10 plus the unused 0. A row id above RowPlanZ needs a larger
    // count here.
    Rows.assign(11, nullptr);
    const char* unit = LengthUnit().GetCurrentName();
    const float factor = LengthFactor();
    CHeader* system = AttributeBox->AddHeader("Система координат", isPickList, itInteger, nullptr, 1.0f);
    system->Id = RowSystem;
    Rows[RowSystem] = system;
    CHeader* options = AttributeBox->AddHeader("Параметры", isNone, itNone, nullptr, 1.0f);
    // Ids go to the rows that the handlers treat specially. Rows without one take the default
    // branch, which writes the value straight to the bound field.
    Rows[RowShown] = options->AddItem("Отображать разбивку", isPickList, itYesNo, nullptr, 1.0f);
    Rows[RowShown]->Id = RowShown;
    DisplayRows[0] = options->AddItem("Прозрачный фон метки", isPickList, itYesNo, nullptr, 1.0f);
    DisplayRows[1] = options->AddItem("Отображать оси между метками", isPickList, itYesNo, nullptr, 1.0f);
    DisplayRows[2] = options->AddItem("Отображать оси на боковом виде", isPickList, itYesNo, nullptr, 1.0f);
    DisplayRows[3] = options->AddItem("Отображать узлы", isPickList, itYesNo, nullptr, 1.0f);
    options->AddItem("Цвет узлов", isButton, itColor, nullptr, 1.0f)->Code = 1;
    RadiusRow = options->AddItem("Внутренний радиус (для полярной СК)", isEdit, itReal, "", 1.0f);
    RadiusRow->SetRealRange(0.0f, 0.0f, 1, 0);
    // Adds a header with three length rows in the order X, Y, Z; LoadRows binds them to the x, y
    // and z of an origin in that order.
    const auto xyz = [&](const char* name) {
        CHeader* header = AttributeBox->AddHeader(name, isNone, itNone, nullptr, 1.0f);
        for (const char* axis : {"X", "Y", "Z"})
            header->AddItem(axis, isEdit, itReal, unit, factor);
        return header;
    };
    CHeader* plan = xyz("Начало отсчёта осей в плане");
    // Child 2 is the Z row. It is kept because its style changes with the level marks and its list
    // offers their heights.
    Rows[RowPlanZ] = plan->GetItem(2);
    Rows[RowPlanZ]->Id = RowPlanZ;
    xyz("Начало отсчёта отметок уровня");
    CHeader* angles = AttributeBox->AddHeader("Углы", isNone, itNone, nullptr, 1.0f);
    angles->AddItem("Между продольной осью и осью X", isEdit, itReal, "град", 1.0f);
    angles->AddItem("Между продольной и поперечной осями", isEdit, itReal, "град", 1.0f);
    // Each call makes one header and eight rows: three pick lists, two extensions and three
    // colours. Both horizontal axis sets get the same layout, which lets LoadRows bind them in one
    // loop.
    const auto axisRows = [&](const char* name, int naming, int start, int end, const char* first) {
        CHeader* header = AttributeBox->AddHeader(name, isNone, itNone, nullptr, 1.0f);
        Rows[static_cast<std::size_t>(naming)] = header->AddItem("Тип разметки", isPickList, itInteger, nullptr, 1.0f);
        Rows[static_cast<std::size_t>(start)] = header->AddItem("Метка начала", isPickList, itInteger, nullptr, 1.0f);
        Rows[static_cast<std::size_t>(end)] = header->AddItem("Метка конца", isPickList, itInteger, nullptr, 1.0f);
        for (int id : {naming, start, end})
            Rows[static_cast<std::size_t>(id)]->Id = id;
        for (const char* extension : {first, "Продление линии конца"})
            header->AddItem(extension, isEdit, itReal, unit, factor)->SetRealRange(0.0f, 0.0f, 1, 0);
        for (const char* colour : {"Цвет фона", "Цвет линии", "Цвет текста"})
            header->AddItem(colour, isButton, itColor, nullptr, 1.0f);
    };
    axisRows("Продольные оси", RowLongNaming, RowLongStart, RowLongEnd, "L1");
    axisRows("Поперечные оси", RowCrossNaming, RowCrossStart, RowCrossEnd, "Продление линии начала");
    CHeader* levels = AttributeBox->AddHeader("Отметки уровней", isNone, itNone, nullptr, 1.0f);
    Rows[RowLevelNaming] = levels->AddItem("Тип разметки", isPickList, itInteger, nullptr, 1.0f);
    Rows[RowLevelNaming]->Id = RowLevelNaming;
    levels->AddItem("Цвет линии", isButton, itColor, nullptr, 1.0f);
    levels->AddItem("Цвет текста", isButton, itColor, nullptr, 1.0f);
    AttributeBox->Rebuild();
    AttributeBox->CreateEditors(7);
    Built = true;
}

// Binds the existing rows to the fields of the current partition, so switching partitions needs no
// new rows. Binding goes by position: a row added, removed or moved in BuildRows needs the same
// change here, or the rows after it get the wrong fields. The expected sequence is 1 + 8 + 4 + 4 +
// 3 + 9 + 9 + 4 = 42 items, headers included.
void TRazbivkaDlg::LoadRows()
{
    TRazbivka* grid = Current();
    if (grid == nullptr)
        return;
    // Headers and their children in the order BuildRows made them.
    std::vector<CItem*> items;
    for (int h = 0; h < AttributeBox->GetHeaderCount(); ++h) {
        CHeader* header = AttributeBox->GetHeader(h);
        items.push_back(header);
        header->ForEach([&](CItem* item) { items.push_back(item); });
    }
    std::size_t n = 0;
    const auto next = [&] { return items[n++]; };
    const auto real = [&](float& field) {
        CItem* item = next();
        // The row keeps the address of the field, and StoreToData later writes there. Partitions
        // are held by unique_ptr, so these addresses survive growth of the Working vector but not
        // the deletion of the partition.
        item->SetData(&field);
        item->SetRealValue(field);
    };
    const auto choice = [&](std::int32_t& field, const char* const* names, int count) {
        CItem* item = next();
        item->SetData(&field);
        ShowChoice(item, field, names, count);
    };
    const auto yesNo = [&](bool& field) {
        CItem* item = next();
        item->SetData(&field);
        item->SetYesNo(field);
    };
    const auto colour = [&](std::uint32_t& field) {
        CItem* item = next();
        item->SetData(&field);
        // The mask passes the low 24 bits to the row, so a stored 0x01FF8040 is shown as 0xFF8040.
        item->SetColor(static_cast<std::int32_t>(field & 0xFFFFFF));
    };
    choice(grid->Kind, SystemNames, 3);
    next(); // "Параметры"
    // Visibility is the one yes/no row without a bound field: it is read through IsVisible here
    // and written through SetVisible in the RowShown case of the pick handler.
    next()->SetYesNo(grid->IsVisible());
    yesNo(grid->TransparentMarkBackground);
    yesNo(grid->ShowAxesBetweenMarks);
    yesNo(grid->ShowAxesInSideView);
    yesNo(grid->ShowNodes);
    colour(grid->NodeColor);
    real(grid->InnerRadius);
    next();
    real(grid->PlanOrigin.x);
    real(grid->PlanOrigin.y);
    real(grid->PlanOrigin.z);
    next();
    real(grid->LevelOrigin.x);
    real(grid->LevelOrigin.y);
    real(grid->LevelOrigin.z);
    next();
    real(grid->DirectionAngle);
    real(grid->AxisAngle);
    for (TRazbivkaAxis* axis : {&grid->LongAxes, &grid->CrossAxes}) {
        next();
        choice(axis->Naming, NamingNames, 4);
        choice(axis->StartMark, MarkNames, 4);
        choice(axis->EndMark, MarkNames, 4);
        real(axis->StartExtension);
        real(axis->EndExtension);
        colour(axis->BackgroundColor);
        colour(axis->LineColor);
        colour(axis->TextColor);
    }
    next();
    choice(grid->Levels.Naming, LevelNamingNames, 2);
    colour(grid->Levels.LineColor);
    colour(grid->Levels.TextColor);
    UpdatePlanZ();
    UpdateReadOnly();
}

void TRazbivkaDlg::UpdateReadOnly()
{
    const TRazbivka* grid = Current();
    if (grid == nullptr)
        return;
    // The display options can be changed only while the partition is visible, and the inner radius
    // only for a polar grid. This has to run again after a change of visibility or kind.
    for (CItem* row : DisplayRows)
        row->SetReadOnly(!grid->IsVisible());
    RadiusRow->SetReadOnly(grid->Kind != RazbivkaPolar);
    AttributeBox->viewport()->update();
}

void TRazbivkaDlg::UpdatePlanZ()
{
    const TRazbivka* grid = Current();
    if (grid == nullptr)
        return;
    // The row offers a list as soon as the partition has a level mark and falls back to a plain
    // number without one. Whatever changes the number of level marks has to call this again.
    Rows[RowPlanZ]->SetStyle(grid->Levels.GetMarkCount() > 0 ? isEditPickList : isEdit);
}

void TRazbivkaDlg::ShowPartition()
{
    if (Current() == nullptr) {
        // With no partition left the rows are removed. Clearing Built marks the pointers in Rows,
        // DisplayRows and RadiusRow as unusable until BuildRows makes new ones.
        AttributeBox->Clear();
        Built = false;
        for (int axis = 1; axis <= 3; ++axis)
            TableOf(axis)->Clear();
        UpdateActions();
        return;
    }
    // The rows have to exist before LoadRows walks through them; they are missing after a deletion
    // or after the box was empty.
    if (!Built)
        BuildRows();
    LoadRows();
    for (int axis = 1; axis <= 3; ++axis) {
        FillAxisTable(axis);
        if (TableOf(axis)->GetRowCount() > 0)
            TableOf(axis)->SelectRow(0);
    }
    AttributeBox->viewport()->update();
    UpdateActions();
}

// ---- tables ----

float TRazbivkaDlg::StepFactor(int axis) const
{
    const TRazbivka* grid = Current();
    // Steps across a polar grid are angles between rays, so the length unit does not apply: 15
    // degrees stay 15 even where the length factor is 1000.
    if (axis == RazbivkaCrossAxis && grid != nullptr && grid->Kind == RazbivkaPolar)
        return 1.0f;
    return LengthFactor();
}

std::string TRazbivkaDlg::StepCaption(int axis) const
{
    // The condition has to match the one in StepFactor, or the caption would name a unit other
    // than the one the cells are converted with.
    const TRazbivka* grid = Current();
    if (axis == RazbivkaCrossAxis && grid != nullptr && grid->Kind == RazbivkaPolar)
        return "Шаг, град";
    return std::string("Шаг, ") + LengthUnit().GetCurrentName();
}

void TRazbivkaDlg::FillAxisTable(int axis)
{
    TMyTable* table = TableOf(axis);
    const TRazbivkaAxis* set = AxisOf(axis);
    table->BeginUpdate();
    table->Clear();
    table->SetColCaption(0, StepCaption(axis));
    if (set != nullptr) {
        const float factor = StepFactor(axis);
        for (std::int32_t i = 0; i < set->GetMarkCount(); ++i) {
            std::unique_ptr<TTableRow> row = table->NewRow();
            const TRazbivkaMark* mark = set->GetMark(i);
            // The first mark has no step, so its cell gets a flag instead of a number, and
            // StoreAxisTable writes 0 for that line without reading the cell.
            if (i == 0) {
                row->SetCellFlag(0, 1);
            } else {
                row->SetCell(0, G(mark->Step / factor));
            }
            row->SetCell(1, mark->GetText() != nullptr ? mark->GetText() : "");
            table->AddRow(std::move(row), false);
        }
    }
    table->EndUpdate();
    // The second column was filled with mark names above; this call replaces them with heights
    // where levels are named automatically, and sets the caption and editor.
    RefreshNameColumn(axis);
}

void TRazbivkaDlg::RefreshNameColumn(int axis)
{
    TMyTable* table = TableOf(axis);
    const TRazbivka* grid = Current();
    const TRazbivkaAxis* set = AxisOf(axis);
    if (grid == nullptr || set == nullptr)
        return;
    // Automatically named levels show their height in the second column instead of a name.
    // StoreAxisTable uses the same condition to avoid taking those heights for names.
    const bool levels = axis == RazbivkaLevelAxis && set->Naming != RazbivkaNamingGiven;
    const float factor = LengthFactor();
    table->SetColCaption(1, levels ? std::string("Уровень, ") + LengthUnit().GetCurrentName() : "Название");
    // Names can be typed only under the given scheme; the other schemes produce the column
    // themselves.
    table->SetColEditor(1, set->Naming == RazbivkaNamingGiven ? TableEditorEdit : TableEditorNone);
    // Both counts bound the loop, so a table and a set that differ in length for a moment do not
    // lead to a missing mark or line.
    for (int i = 0; i < table->GetRowCount() && i < set->GetMarkCount(); ++i) {
        if (levels) {
            // With a level origin of 500, a position of 3000 and a factor of 1000 the cell shows
            // 3.5.
            table->GetRow(i)->SetCell(1, G((grid->LevelOrigin.z + set->GetPosition(i)) / factor));
        } else {
            const char* text = set->GetMark(i)->GetText();
            table->GetRow(i)->SetCell(1, text != nullptr ? text : "");
        }
    }
    table->AutoSizeColumns(true);
    table->viewport()->update();
}

// Rebuilds the marks of one axis from its table. Every mark is replaced, so a mark pointer
// obtained earlier has to be fetched again after this call.
void TRazbivkaDlg::StoreAxisTable(int axis)
{
    TMyTable* table = TableOf(axis);
    TRazbivkaAxis* set = AxisOf(axis);
    if (set == nullptr)
        return;
    const float factor = StepFactor(axis);
    // The level column shows levels, not names: the names stay as they were.
    const bool levels = axis == RazbivkaLevelAxis && set->Naming != RazbivkaNamingGiven;
    // The names are copied as strings before DeleteMarks, because the texts belong to the marks
    // about to go.
    std::vector<std::string> oldNames;
    for (const TRazbivkaMark* mark : set->GetMarks())
        oldNames.emplace_back(mark->GetText() != nullptr ? mark->GetText() : "");
    set->DeleteMarks();
    for (int i = 0; i < table->GetRowCount(); ++i) {
        const TTableRow* row = table->GetRow(i);
        // Cells hold display units: a cell of 6 with a factor of 1000 is stored as 6000. The first
        // line is fixed at 0 whatever its cell contains.
        const float step = i == 0 ? 0.0f : static_cast<float>(TableCellNumber(row->GetCell(0))) * factor;
        std::string name = row->GetCell(1);
        // Saved names are matched by line index; with two saved names, a third line gets an empty
        // one.
        if (levels)
            name = i < static_cast<int>(oldNames.size()) ? oldNames[static_cast<std::size_t>(i)] : "";
        set->AppendMark(name.c_str(), step);
    }
}

// Looks at all three tables but stops at the first step that fails, brings its tab forward and
// opens the cell for correction. The caller has to stop on false, so that the marks are not
// rebuilt from that text.
bool TRazbivkaDlg::CheckAxisSteps()
{
    for (int axis = 1; axis <= 3; ++axis) {
        TMyTable* table = TableOf(axis);
        for (int i = 1; i < table->GetRowCount(); ++i) {
            std::string message;
            if (ValidateRealText(&message, "Шаг", table->GetRow(i)->GetCell(0).c_str(), 0.0f, 0.0f, 2, 0))
                continue;
            ShowAppMessage(message.c_str(), nullptr, mbOk | mbIconWarning);
            PageControl1->setCurrentIndex(axis - 1);
            table->SelectRow(i);
            table->OpenCellEditor(i, 0);
            return false;
        }
    }
    return true;
}

void TRazbivkaDlg::AddOtmActionExecute(int axis)
{
    TRazbivka* grid = Current();
    TMyTable* table = TableOf(axis);
    if (grid == nullptr || table == nullptr)
        return;
    // An edit still open in a cell has to reach the table before StoreAxisTable reads it.
    table->CommitEdit();
    TRazbivkaAxis* set = grid->GetAxisSet(axis);
    StoreAxisTable(axis);
    std::unique_ptr<TTableRow> row = table->NewRow();
    int at = 0;
    if (table->GetRowCount() == 0) {
        row->SetCellFlag(0, 1);
    } else {
        // Without a current line the new one goes to the end; otherwise it goes directly after the
        // current one.
        const int selected = table->GetCurrentRow() >= 0 ? table->GetCurrentRow() : table->GetRowCount() - 1;
        at = selected + 1;
        if (selected > 0)
            row->SetCell(0, table->GetRow(selected)->GetCell(0));
        else
            row->SetCell(0, G(axis == RazbivkaCrossAxis && grid->Kind == RazbivkaPolar ? DefaultAngleStep
                                                                                          : DefaultStep / LengthFactor()));
    }
    table->InsertRow(at, std::move(row), true);
    table->SelectRow(at);
    // The second store brings the inserted line into the set. Naming and the refresh below both
    // work on the set and would miss it otherwise.
    StoreAxisTable(axis);
    // An automatic scheme names every line again, so the names stay unique.
    if (set->Naming != RazbivkaNamingGiven && axis != RazbivkaLevelAxis)
        set->SetNaming(set->Naming);
    RefreshNameColumn(axis);
    if (axis == RazbivkaLevelAxis)
        UpdatePlanZ();
    UpdateActions();
}

void TRazbivkaDlg::DelOtmActionExecute(int axis)
{
    TRazbivka* grid = Current();
    TMyTable* table = TableOf(axis);
    if (grid == nullptr || table == nullptr || table->GetCurrentRow() < 0)
        return;
    // Editors are closed before the line is removed, so that none is left open on a line that no
    // longer exists.
    table->CloseEditors();
    StoreAxisTable(axis);
    const int row = table->GetCurrentRow();
    TRazbivkaAxis* set = grid->GetAxisSet(axis);
    // Rebuilt without the line: the table is the source of the set.
    table->DeleteRow(row);
    // When the first line goes, the next becomes the start and loses its step: lines with steps
    // none, 6 and 3 become none and 3.
    if (row == 0 && table->GetRowCount() > 0) {
        table->GetRow(0)->SetCell(0, "");
        table->GetRow(0)->SetCellFlag(0, 1);
    }
    StoreAxisTable(axis);
    if (set->Naming != RazbivkaNamingGiven && axis != RazbivkaLevelAxis)
        set->SetNaming(set->Naming);
    RefreshNameColumn(axis);
    // The same index now holds the following line; if the last line was deleted, the selection
    // moves up to the new last one.
    if (table->GetRowCount() > 0)
        table->SelectRow(row < table->GetRowCount() ? row : table->GetRowCount() - 1);
    if (axis == RazbivkaLevelAxis)
        UpdatePlanZ();
    UpdateActions();
}

bool TRazbivkaDlg::TableEditExit(TMyTable& table, int row, int column, const std::string& text)
{
    const int axis = table.property("tag").toInt();
    TRazbivkaAxis* set = AxisOf(axis);
    // A line without a mark in the set is accepted and ignored; StoreAxisTable creates its mark
    // when the table is next stored.
    if (set == nullptr || set->GetMark(row) == nullptr)
        return true;
    TRazbivkaMark* mark = set->GetMark(row);
    if (column == 1) {
        // Names and steps go to the mark at once, so the comparison behind the Apply button
        // notices an edit before the whole table is stored.
        mark->SetText(text.c_str());
    } else if (column == 0 && row > 0) {
        mark->Step = static_cast<float>(TableCellNumber(text)) * StepFactor(axis);
        // The second column may show heights that follow from the steps, so a changed level step
        // has them worked out again.
        if (axis == RazbivkaLevelAxis) {
            table.GetRow(row)->SetCell(0, text);
            RefreshNameColumn(axis);
        }
    }
    return true;
}

// ---- attribute rows ----

bool TRazbivkaDlg::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    const TRazbivka* grid = Current();
    if (grid == nullptr)
        return false;
    // Entries are added in table order, so the line index equals the stored value and also serves
    // to preselect the current one.
    const auto fill = [&](const char* const* names, int count) {
        for (int i = 0; i < count; ++i)
            list->AddEntry(names[i]);
        list->setCurrentRow(item->GetIntValue());
        return true;
    };
    switch (item->Id) {
    case RowSystem: return fill(SystemNames, 3);
    case RowLongNaming:
    case RowCrossNaming: return fill(NamingNames, 4);
    case RowLevelNaming: return fill(LevelNamingNames, 2);
    case RowLongStart:
    case RowLongEnd:
    case RowCrossStart:
    case RowCrossEnd: return fill(MarkNames, 4);
    case RowPlanZ: {
        const TRazbivkaAxis& levels = grid->Levels;
        const float factor = LengthFactor();
        for (std::int32_t i = 0; i < levels.GetMarkCount(); ++i) {
            const char* name = levels.GetMark(i)->GetText();
            // The list shows names where levels are named by hand and heights, origin included,
            // where they are automatic. Either way line i stands for mark i, which the pick
            // handler relies on.
            list->AddEntry(levels.Naming == RazbivkaNamingGiven
                               ? (name != nullptr ? name : "")
                               : G((grid->LevelOrigin.z + levels.GetPosition(i)) / factor).c_str());
        }
        // The level is taken as the list shows it, with the level origin.
        list->setCurrentRow(levels.FindMarkAt(item->GetRealValue() - grid->LevelOrigin.z, SumTolerance));
        return list->count() > 0;
    }
    default: return true;
    }
}

bool TRazbivkaDlg::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    TRazbivka* grid = Current();
    const int index = list->currentRow();
    // Without a chosen line there is no value to take, so the pick is refused and the row keeps
    // what it had.
    if (grid == nullptr || index < 0) {
        accept = false;
        return true;
    }
    switch (item->Id) {
    case RowShown: {
        grid->SetVisible(index == 1);
        UpdateReadOnly();
        // The box line is repainted grey or normal right away, since its colour depends on the
        // visibility just changed.
        MarkBoxItem(RazbivkaBox->currentIndex());
        RazbivkaBox->update();
        break;
    }
    case RowSystem:
        item->SetIntValue(index, false);
        grid->Kind = index;
        // The cross axis steps are captioned in degrees for a polar grid and in the length unit
        // otherwise, so the caption follows the kind.
        TableY->SetColCaption(0, StepCaption(RazbivkaCrossAxis));
        UpdateReadOnly();
        break;
    case RowLongNaming:
    case RowCrossNaming:
    case RowLevelNaming: {
        // Ids 3, 4 and 5 give axes 1, 2 and 3: for RowCrossNaming, 4 - 3 + 1 = 2.
        const int axis = item->Id - RowLongNaming + 1;
        // The table has to be stored under the old scheme, because StoreAxisTable judges by the
        // current naming whether the second column holds names or heights. After SetNaming it
        // could take one for the other.
        StoreAxisTable(axis);
        item->SetIntValue(index, false);
        AxisOf(axis)->SetNaming(index);
        RefreshNameColumn(axis);
        break;
    }
    case RowPlanZ:
        // The list may show a level's name, which is no number, so the row is set here to the
        // height itself: an origin of 500 and a position of 3000 give 3500. The field is written
        // directly as well.
        accept = false;
        item->SetRealValue(grid->LevelOrigin.z + grid->Levels.GetPosition(index));
        grid->PlanOrigin.z = item->GetRealValue();
        break;
    default:
        if (item->GetType() == itYesNo) {
            item->SetYesNo(index == 1);
        } else {
            item->SetIntValue(index, false);
        }
        // Writes through the address bound in LoadRows, so a plain choice or yes/no row needs no
        // case of its own.
        item->StoreToData();
        break;
    }
    return true;
}

bool TRazbivkaDlg::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    accept = true;
    std::string message;
    // A text that fails the check is not written to the bound field.
    if (item->CheckText(text, nullptr, &message))
        item->StoreToData();
    TRazbivka* grid = Current();
    // The row is recognised by the address it is bound to, as it has no id. Moving the level
    // origin shifts every height shown in the level table.
    if (grid != nullptr && item->GetData() == &grid->LevelOrigin.z)
        RefreshNameColumn(RazbivkaLevelAxis);
    return true;
}

bool TRazbivkaDlg::AttributeBoxBtnClick(CItem* item)
{
    if (item->GetType() == itColor)
        item->StoreToData();
    return true;
}

// ---- partitions ----

void TRazbivkaDlg::AddActionExecute()
{
    // A name is suggested for the first partition only.
    std::string name = Working.empty() ? "Основные" : "";
    if (!AskName("Название", name))
        return;
    auto grid = std::make_unique<TRazbivka>();
    grid->SetPipeline(&Document);
    grid->ApplyDefaultNaming();
    // Set after ApplyDefaultNaming, so that this value is the one that remains.
    grid->Levels.Naming = 1; // "Отметки уровней"
    grid->SetName(name.c_str());
    // The partition joins Working before its line joins the box, because a combo box that was
    // empty selects its first line at once and Current then has to find a partition.
    Working.push_back(std::move(grid));
    const int index = GetWorkingCount() - 1;
    RazbivkaBox->addItem(ToQString(Numbered(index, name.c_str())));
    MarkBoxItem(index);
    RazbivkaBox->setEnabled(true);
    SetBoxItem(index);
    BuildRows();
    ShowPartition();
}

void TRazbivkaDlg::DelActionExecute()
{
    const int index = RazbivkaBox->currentIndex();
    if (Current() == nullptr)
        return;
    if (ShowAppMessage("Вы действительно хотите удалить эту разбивку?", nullptr, mbYesNo | mbIconQuestion) == idNo)
        return;
    // The rows are bound to fields of the partition erased below, so they have to go first.
    // ShowPartition builds new ones if a partition remains.
    AttributeBox->Clear();
    Built = false;
    Working.erase(Working.begin() + index);
    Document.SetModified(1);
    // The whole box is filled again because the numbers in front of the later names move down by
    // one.
    FillBox();
    // The partition that moved into the freed index becomes current. After deleting index 2 of
    // three there is none, so index 1 is chosen.
    if (!Working.empty())
        SetBoxItem(index < GetWorkingCount() ? index : GetWorkingCount() - 1);
    ShowPartition();
}

void TRazbivkaDlg::RenameActionExecute()
{
    TRazbivka* grid = Current();
    if (grid == nullptr)
        return;
    std::string name = grid->GetName() != nullptr ? grid->GetName() : "";
    if (!AskName("Название", name))
        return;
    grid->SetName(name.c_str());
    const int index = RazbivkaBox->currentIndex();
    // The line is composed again with its number, as the box text holds both number and name.
    RazbivkaBox->setItemText(index, ToQString(Numbered(index, name.c_str())));
    Document.SetModified(1);
    UpdateActions();
}

bool TRazbivkaDlg::StoreCurrent()
{
    // Having no partition counts as success, so that Apply and OK can still write an empty set
    // after the last one was deleted.
    if (Current() == nullptr)
        return true;
    // The order matters: open cells are committed so that the check sees their text, and the marks
    // are rebuilt only after both the steps and the attribute rows were accepted.
    for (int axis = 1; axis <= 3; ++axis)
        TableOf(axis)->CommitEdit();
    if (!CheckAxisSteps())
        return false;
    if (!AttributeBox->ApplyValues())
        return false;
    for (int axis = 1; axis <= 3; ++axis)
        StoreAxisTable(axis);
    return true;
}

bool TRazbivkaDlg::ApplyActionUpdate() const
{
    // The counts are compared first, which also keeps the indexes of the loop valid for both
    // lists. Partitions are matched by position, and a different choice in the box alone does not
    // count as a change.
    if (Document.Razbivki.GetCount() != GetWorkingCount())
        return true;
    for (int i = 0; i < GetWorkingCount(); ++i)
        if (Document.Razbivki.At(i)->DiffersFrom(*GetWorking(i)))
            return true;
    return false;
}

void TRazbivkaDlg::CopyIntoModel()
{
    // The document's old grids are deleted here, so pointers to them must not be kept across this
    // call.
    Document.Razbivki.DeleteAll();
    for (const auto& grid : Working) {
        // The model receives clones and not the working copies themselves, which stay bound to the
        // rows and can be edited further after Apply.
        auto* copy = static_cast<TRazbivka*>(grid->Clone());
        copy->SetPipeline(&Document);
        Document.Razbivki.Append(copy);
    }
    // The clones were appended in working order, so the box index fits the document's list as
    // well; an empty box gives -1.
    Document.CurrentGrid = RazbivkaBox->currentIndex();
}

void TRazbivkaDlg::ApplyActionExecute()
{
    if (!StoreCurrent())
        return;
    // The comparison has to come before CopyIntoModel: afterwards both sides are equal and the
    // change would go unnoticed.
    if (ApplyActionUpdate())
        Document.SetModified(1);
    CopyIntoModel();
    UpdateActions();
}

void TRazbivkaDlg::OkActionExecute()
{
    if (!StoreCurrent())
        return;
    if (ApplyActionUpdate())
        Document.SetModified(1);
    CopyIntoModel();
    const TRazbivka* current = Document.GetGrid(Document.CurrentGrid);
    // A hidden partition does not stay current once the dialog closes. If partition 0 is hidden
    // and 1 is visible, the current index goes from 0 to 1; if all are hidden it becomes -1.
    if (current != nullptr && !current->IsVisible()) {
        Document.CurrentGrid = -1;
        for (int i = 0; i < Document.Razbivki.GetCount(); ++i)
            if (Document.Razbivki.At(i)->IsVisible()) {
                Document.CurrentGrid = i;
                break;
            }
    }
    done(ModalResultOk);
}

void TRazbivkaDlg::UpdateActions()
{
    const bool selected = Current() != nullptr;
    btnDel->setEnabled(selected);
    btnRename->setEnabled(selected);
    for (int k = 0; k < 3; ++k) {
        btnNewOtm[k]->setEnabled(selected);
        // Deleting also needs a current line in that axis's own table, whereas adding works on an
        // empty table.
        btnDeleteOtm[k]->setEnabled(selected && TableOf(k + 1)->GetCurrentRow() >= 0);
    }
    ApplyBtn->setEnabled(ApplyActionUpdate());
}

bool ExecuteRazbivkaDlg(TPipelineDoc& document, QWidget* owner)
{
    TRazbivkaDlg dialog(document, owner);
    // False does not mean an unchanged document: what Apply copied before a cancel stays there.
    return dialog.exec() == ModalResultOk;
}
