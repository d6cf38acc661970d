/*
 * Shows a catalogue's label table in a modal window and turns the row accepted there into a
 * header, a material, a soil or a set of templates for an element. RunDetailSortDialog sets the
 * key, filter and starting row first, because ShowModal loads the label file and FillTable uses
 * all three. On OK, AcceptSelection gathers the result according to mode and kind, and the request
 * is filled from the dialog's fields. Filtering rebuilds the table, so m_Records ties each shown
 * row to its record. InstallCatalogueWindows connects these entry points to the rest of the
 * program.
 */
#include "DetailSortForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CaseTables.h"
#include "CatalogueFolder.h"
#include "Compense.h"
#include "ControlDialogs.h"
#include "DetailAttribDlg.h"
#include "DetailAttribForm.h"
#include "GroundProps.h"
#include "MaterialAttribForm.h"
#include "MyTable.h"
#include "PipeCatalogueChooser.h"
#include "QtText.h"
#include "SmallDialogs.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

constexpr int Ok = 1;
constexpr int Cancel = 2;

// Our own drawings of the profile sections, black on transparent, one a kind.
QIcon DrawProfileSection(std::int32_t code)
{
    // The coordinates below are pixels on this 24 by 24 canvas, with y growing downwards.
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    QPainterPath path;
    // With odd-even filling, a shape inside another cuts a hole in it. Code 4001 has circles of
    // radius 9 and 6 and so becomes a ring 3 pixels thick, while 5001 has one circle and stays
    // solid.
    path.setFillRule(Qt::OddEvenFill);
    const auto polygon = [&path](std::initializer_list<QPointF> points) {
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
    };
    switch (code) {
    case 1001: // flanges of even thickness
        polygon({{4, 3}, {20, 3}, {20, 6}, {13.5, 6}, {13.5, 18}, {20, 18}, {20, 21}, {4, 21}, {4, 18}, {10.5, 18},
                 {10.5, 6}, {4, 6}});
        break;
    case 1002: // flanges thinning to their edges
        polygon({{4, 3}, {20, 3}, {20, 5}, {13.5, 7}, {13.5, 17}, {20, 19}, {20, 21}, {4, 21}, {4, 19}, {10.5, 17},
                 {10.5, 7}, {4, 5}});
        break;
    case 2001:
        polygon({{3, 3}, {21, 3}, {21, 6.5}, {13.5, 6.5}, {13.5, 21}, {10.5, 21}, {10.5, 6.5}, {3, 6.5}});
        break;
    case 3001:
        polygon({{4, 3}, {7.5, 3}, {7.5, 17.5}, {21, 17.5}, {21, 21}, {4, 21}});
        break;
    case 3002:
        polygon({{6, 2}, {9.5, 2}, {9.5, 18.5}, {18, 18.5}, {18, 22}, {6, 22}});
        break;
    case 4001:
        path.addEllipse(QPointF(12, 12), 9, 9);
        path.addEllipse(QPointF(12, 12), 6, 6);
        break;
    case 4002:
        path.addRect(3, 3, 18, 18);
        path.addRect(6.5, 6.5, 11, 11);
        break;
    case 4003:
        path.addRect(2, 6, 20, 12);
        path.addRect(5.5, 9.5, 13, 5);
        break;
    case 5001:
        path.addEllipse(QPointF(12, 12), 9, 9);
        break;
    case 5002:
        path.addRect(4, 4, 16, 16);
        break;
    case 5003:
        path.addRect(2, 9, 20, 6);
        break;
    case 6001:
        polygon({{5, 3}, {19, 3}, {19, 6}, {9, 6}, {9, 18}, {19, 18}, {19, 21}, {5, 21}});
        break;
    case 6002:
        polygon({{5, 3}, {19, 3}, {19, 5}, {9, 7}, {9, 17}, {19, 19}, {19, 21}, {5, 21}});
        break;
    default: // any section: an outline of its own
        polygon({{3, 8}, {10, 3}, {21, 6}, {19, 15}, {12, 21}, {4, 18}});
        break;
    }
    painter.drawPath(path);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}

// The pictures of the profile kinds in list order; a kind's entry keeps its index.
const std::vector<QIcon>& ProfileImages()
{
    // Drawn once, at the first call. A pixmap needs the running GUI application, so these icons
    // cannot be built as globals before main.
    static const std::vector<QIcon> images = [] {
        std::vector<QIcon> drawn;
        for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
            drawn.push_back(DrawProfileSection(ProfileKinds[i].Code));
        return drawn;
    }();
    return images;
}

int ProfileImageIndex(std::int32_t code)
{
    return ProfileKindIndex(code);
}

// The pipe row last chosen (1-based), kept while the program runs.
int LastChosenPipeRow = 0;

} // namespace

std::uint32_t CatalogueWindowColor(const QWidget& widget)
{
    // Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
    // This is the reverse of the byte order in QRgb.
    const QColor color = widget.palette().color(QPalette::Base);
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

// Builds the widgets and wires them, but reads no catalogue yet; that waits for ShowModal. The
// variant count is raised to at least 1, since an element may report 0. The templates are sized
// from m_VariantCount, so that member must stay declared before m_Templates: members are
// initialised in order of declaration, not in the order written here.
TDetailSortDlg::TDetailSortDlg(QWidget* owner, int kind, int mode, int variantCount, int normCode)
    : QDialog(owner), m_Kind(kind), m_Mode(mode), m_VariantCount(std::max(variantCount, 1)), m_NormCode(normCode),
      m_Label(true), m_Templates(std::make_unique<TDetailTemplates>(m_VariantCount))
{
    setObjectName(QStringLiteral("DetailSortDlg"));
    setWindowTitle(ToQString("БД по деталям"));
    auto* layout = new QVBoxLayout(this);
    EmptyNote = new QLabel(this);
    EmptyNote->setObjectName(QStringLiteral("EmptyNote"));
    EmptyNote->setWordWrap(true);
    EmptyNote->hide();
    layout->addWidget(EmptyNote);
    Table = new TMyTable(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->SetFocusFrame(true);
    layout->addWidget(Table, 1);
    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    AttribAction = new QAction(ToQString("Свойства"), this);
    AttribAction->setObjectName(QStringLiteral("AttribAction"));
    FilterAction = new QAction(ToQString("Фильтр..."), this);
    FilterAction->setObjectName(QStringLiteral("FilterAction"));
    AttribBtn = new QPushButton(ToQString("Свойства"), this);
    AttribBtn->setObjectName(QStringLiteral("AttribBtn"));
    FilterBtn = new QPushButton(ToQString("Фильтр..."), this);
    FilterBtn->setObjectName(QStringLiteral("FilterBtn"));
    buttons->addWidget(AttribBtn);
    buttons->addWidget(FilterBtn);
    AddAction = new QAction(ToQString("Добавить"), this);
    AddAction->setObjectName(QStringLiteral("AddAction"));
    DeleteAction = new QAction(ToQString("Удалить"), this);
    DeleteAction->setObjectName(QStringLiteral("DeleteAction"));
    NewBtn = new QPushButton(ToQString("Добавить"), this);
    NewBtn->setObjectName(QStringLiteral("NewBtn"));
    DeleteBtn = new QPushButton(ToQString("Удалить"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    buttons->addWidget(NewBtn);
    buttons->addWidget(DeleteBtn);
    NewBtn->setVisible(mode == DetailSortEdit);
    DeleteBtn->setVisible(mode == DetailSortEdit);
    AddAction->setVisible(mode == DetailSortEdit);
    DeleteAction->setVisible(mode == DetailSortEdit);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The kind table ends at an entry with a null caption. A kind without such a table leaves the
    // menu empty.
    if (const TDetailKind* kinds = DetailKindTable(kind))
        for (int i = 0; kinds[i].Caption != nullptr; ++i) {
            QAction* item = PopupMenu1->addAction(ToQString(kinds[i].Caption));
            item->setToolTip(item->text());
            item->setStatusTip(item->text());
            item->setData(kinds[i].Code);
            // For kind 18 the same index is used in ProfileKinds and in the pictures, so both must
            // keep the same order. The image index is written into the shared ProfileKinds table,
            // not into this dialog.
            if (kind == 18) {
                ProfileKinds[i].ImageIndex = ProfileImageIndex(kinds[i].Code);
                item->setIcon(ProfileImages()[static_cast<std::size_t>(ProfileKinds[i].ImageIndex)]);
            }
            // The code is captured by value because the handler runs long after the loop variable
            // is gone.
            connect(item, &QAction::triggered, this, [this, code = kinds[i].Code] { AddDetailRow(code); });
        }
    connect(AddAction, &QAction::triggered, this, [this] { AddClick(); });
    connect(DeleteAction, &QAction::triggered, this, [this] { DeleteRow(); });
    // The buttons go through the actions, so each command has one handler however it is started.
    connect(NewBtn, &QPushButton::clicked, AddAction, &QAction::trigger);
    connect(DeleteBtn, &QPushButton::clicked, DeleteAction, &QAction::trigger);
    buttons->addStretch(1);
    OkBtn = new QPushButton(ToQString("ОК"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    // Editing has nothing to cancel at this level, so one button remains and serves as Close.
    if (mode == DetailSortEdit) {
        CancelBtn->hide();
        OkBtn->setText(ToQString("Закрыть"));
    }
    AttribBtn->setVisible(mode == DetailSortChoose || mode == DetailSortEdit);
    // Filtering is offered only for kinds that have a table of subtypes, and not in mode 1.
    FilterBtn->setVisible(DetailKindTable(kind) != nullptr && mode != DetailSortChoose);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(AttribAction, &QAction::triggered, this, [this] { AttribClick(); });
    connect(FilterAction, &QAction::triggered, this, [this] { FilterClick(); });
    connect(AttribBtn, &QPushButton::clicked, AttribAction, &QAction::trigger);
    connect(FilterBtn, &QPushButton::clicked, FilterAction, &QAction::trigger);
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateActions(); });
    // The current row can move without the selection changing, so both signals are needed to keep
    // the buttons right.
    connect(Table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateActions(); });
    connect(Table, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_Mode == DetailSortEdit)
            AttribClick();
        else if (AcceptSelection())
            done(Ok);
    });
    // Fills the drop-down list of a cell for profiles and compensators and answers true; for other
    // kinds the list is left untouched and the answer is false.
    Table->OnCreateList = [this](TMyTable&, QComboBox& list, int, int) {
        if (m_Kind == 18) {
            list.clear();
            for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
                list.addItem(ToQString(ProfileKinds[i].Caption));
            return true;
        }
        if (m_Kind == 17) {
            list.clear();
            char text[128];
            for (int i = 0; i < CompensatorTypeCount(); ++i)
                list.addItem(ToQString(GetCompensatorTypeName(CompensatorTypeFromIndex(i), text, sizeof text)));
            return true;
        }
        return false;
    };
}

TDetailSortDlg::~TDetailSortDlg() = default;

void TDetailSortDlg::SetSearchKey(float k1, float k2, float k3, float k4)
{
    m_Key.K[0] = k1;
    m_Key.K[1] = k2;
    m_Key.K[2] = k3;
    m_Key.K[3] = k4;
    m_Key.K[4] = k3;
}

// An empty filter shows every type, so the first code added here narrows the list to that type. A
// code already present is ignored.
void TDetailSortDlg::AddFilterType(int code)
{
    if (std::find(m_Filter.begin(), m_Filter.end(), code) == m_Filter.end())
        m_Filter.push_back(code);
}

// Anything but 1 is reported as 2, including the 0 that QDialog gives when it is rejected. A
// catalogue that fails to load gives 2 as well, without the window being shown.
int TDetailSortDlg::ShowModal()
{
    if (!LoadCatalogue())
        return Cancel;
    return exec() == Ok ? Ok : Cancel;
}

bool TDetailSortDlg::LoadCatalogue()
{
    const char* caption = GetCatalogueCaption(m_Kind);
    const char* prefix = m_Mode == DetailSortEdit ? "Редактирование " : m_Mode == DetailSortChoose ? "Выбор " : "Выбор из ";
    // Kind 3 shows its caption alone; the others get the prefix for the mode. A kind without a
    // caption keeps the title set in the constructor.
    if (caption != nullptr)
        setWindowTitle(ToQString(m_Kind == 3 ? std::string(caption) : prefix + std::string(caption)));
    const char* file = GetLabelFile(m_Kind);
    // The path stays empty when the kind has no label file or no catalogue folder is set. The test
    // below then reports the error without trying to load.
    m_LabelPath = file != nullptr && !GetCatalogueFolder().empty() ? ResolveCatalogueFile(file) : std::string();
    m_Label.SetFileName(m_LabelPath);
    m_Label.SetInMemory(true);
    if (m_LabelPath.empty() || !m_Label.LoadAll()) {
        ShowTrayBalloon("Ошибка при чтении БД!", nullptr, 3);
        return false;
    }
    FillTable();
    return true;
}

// Rebuilds the whole table from the label records already in memory, so it can run again after a
// filter change without reading the file. Rows and m_Records grow together: entry i of m_Records
// is the 1-based record behind row i. With types 1, 2, 1 and the filter {1}, rows 0 and 1 stand
// for records 1 and 3.
void TDetailSortDlg::FillTable()
{
    const int typeField = m_Label.FindField("TYPE");
    const int fileField = m_Label.FindField("FILEID");
    const TCatalogueField* layout = GetLabelLayout(m_Kind);
    const int layoutCount = CountFields(layout);
    Table->BeginUpdate();
    Table->Clear();
    m_Records.clear();
    Table->SetRowSelect(false);
    const int count = m_Label.GetFieldCount();
    Table->SetColCount(count);
    Table->SetHeader(true);
    Table->SetIndicator(true);
    Table->SetRowNumbers(true, nullptr);
    for (int c = 0; c < count; ++c) {
        // Columns covered by the layout get its captions; further fields fall back to their names
        // in the file. The rest of the dialog looks cells up by these captions, so a changed
        // caption in the layout must be changed there too.
        Table->SetColCaption(c, c < layoutCount ? layout[c].Caption : m_Label.GetField(c).Name());
        Table->SetColName(c, m_Label.GetField(c).Name());
        Table->SetColEditor(c, TableEditorNone);
    }
    // These columns are looked up by caption, so this must follow the loop that sets the captions.
    // They are the exceptions to the editor-free columns set up there.
    if (m_Kind == 22)
        for (const char* caption : {"Исполнение уплотнителя", "Исполнение прокладки"})
            if (const int c = Table->FindColumn(caption); c >= 0)
                Table->SetColEditor(c, TableEditorEdit);
    if (m_Kind == 17)
        if (const int c = Table->FindColumn("Количество линз"); c >= 0)
            Table->SetColEditor(c, TableEditorEdit);
    Table->SetRowSelect(true);
    Table->SetFocusFrame(true);
    const std::uint32_t window = CatalogueWindowColor(*Table);
    const int records = static_cast<int>(m_Label.GetRecordCount());
    for (int n = 1; n <= records; ++n) {
        std::string text;
        // A record without a readable type counts as type 0, so a filter that does not include 0
        // hides it.
        int type = 0;
        // Record numbers start at 1 here, but the field reader counts from 0, hence n - 1.
        if (typeField >= 0 && m_Label.GetFieldTextAt(n - 1, typeField, text))
            type = std::atoi(TrimmedText(text).c_str());
        if (!m_Filter.empty() && std::find(m_Filter.begin(), m_Filter.end(), type) == m_Filter.end())
            continue;
        auto row = Table->NewRow();
        for (int c = 0; c < count && c < row->GetCount(); ++c) {
            m_Label.GetFieldTextAt(n - 1, c, text);
            // The type column shows the name instead of the stored code. GetTypeCode turns that
            // name back into a code when the row is used.
            row->SetCell(c, c == typeField ? GetTypeName(type) : TrimmedText(text));
        }
        if (m_Mode == DetailSortChoose) {
            row->ReadOnly = true;
        } else if (m_Mode == DetailSortEdit) {
            if (fileField >= 0) {
                m_Label.GetFieldTextAt(n - 1, fileField, text);
                const int number = DetailFileNumber(GetCatalogueFilePrefix(m_Kind, type), text);
                // The number in the entry's file name decides whether it may be edited: 499 is
                // read-only, 500 is not.
                row->ReadOnly = number < 500;
            } else {
                // With no file field to go by, the first six rows shown are read-only. The row is
                // not in the table yet, so the count runs from 0 to 5 for them.
                row->ReadOnly = Table->GetRowCount() < 6;
            }
        }
        Table->AddRow(std::move(row), false);
        m_Records.push_back(n);
        // The key check reads the file name from the table's own cells, so the row has to be added
        // before it can be coloured. A row that does not match is only marked differently and can
        // still be chosen.
        if (m_Mode == DetailSortPick) {
            TTableRow* added = Table->GetRow(Table->GetRowCount() - 1);
            added->SetColor(window, MatchesSearchKey(Table->GetRowCount() - 1) ? 0 : 25);
            added->OwnColor = true;
        }
    }
    // No grade ships with the program: an empty list says why and what to do.
    if (IsMaterialCatalogue(m_Kind) && records == 0) {
        const char* how = m_Mode == DetailSortEdit
                              ? "Марку вносит кнопка «Добавить»: её свойства по температуре из таблиц документа."
                              : "Внесите марку через меню «Файл» / «Базы данных» (кнопка «Добавить») или задайте "
                                "свойства материала вручную.";
        EmptyNote->setText(ToQString(std::string("В базе данных нет ни одной марки материала: свойства марок по "
                                                 "температуре с программой не поставляются. ") +
                                     how));
    }
    // The test uses the number of records in the file, not the rows shown, so a filter that hides
    // everything does not bring up this note.
    EmptyNote->setVisible(IsMaterialCatalogue(m_Kind) && records == 0);
    Table->EndUpdate();
    // After the update: its end resets the table's model and with it the selection.
    if (SelectedRow != -1 && SelectedRow < Table->GetRowCount())
        Table->SelectRow(SelectedRow);
    Table->AutoSizeColumns(true);
    Table->viewport()->update();
    // Runs last so that the buttons reflect the row selected above.
    UpdateActions();
}

// Свойства wants a current row; a delivered entry (numbered 500 or less) cannot be deleted: its button says so by being off.
void TDetailSortDlg::UpdateActions()
{
    const bool current = Table->GetCurrentRow() >= 0;
    AttribAction->setEnabled(current);
    AttribBtn->setEnabled(current);
    const bool deletable = m_Mode == DetailSortEdit && CanDeleteCurrent();
    DeleteAction->setEnabled(deletable);
    DeleteBtn->setEnabled(deletable);
}

// Esc and the window's close button arrive here. In edit mode they take the same way as Close, so
// that the seal table of kind 22 is saved too; if that fails, the message appears and the window
// stays open.
void TDetailSortDlg::reject()
{
    if (m_Mode == DetailSortEdit)
        OkBtnClick();
    else
        QDialog::reject();
}

// Gives the text for the type column. Kinds without type names, and codes unknown to the soil,
// profile, elbow and tee tables, give "0". The local buffer is safe to use because the result is
// copied into a string before it goes out of scope.
std::string TDetailSortDlg::GetTypeName(int code) const
{
    char text[128] = "0";
    if (IsMaterialCatalogue(m_Kind))
        return MaterialClassName(DbIndexToNormCode(m_Kind), code, text);
    switch (m_Kind) {
    case 11: {
        const char* name = GroundTypeName(code);
        return name != nullptr ? name : "0";
    }
    case 15:
        return PipeTypeName(code, text);
    case 17:
        return GetCompensatorTypeName(code, text, sizeof text);
    case 18: {
        const char* name = ProfileKindName(code);
        return name != nullptr ? name : "0";
    }
    case 19: {
        const char* name = ElbowKindName(code);
        return name != nullptr ? name : "0";
    }
    case 21: {
        const char* name = TeeKindName(code);
        return name != nullptr ? name : "0";
    }
    default:
        return "0";
    }
}

// Works back from the name shown in the type column to the code. Kinds with no case here give 0,
// while PickDetail treats -1 as an unknown type, so the two values must stay distinct.
int TDetailSortDlg::GetTypeCode(const std::string& name) const
{
    if (IsMaterialCatalogue(m_Kind))
        return MaterialClassByName(DbIndexToNormCode(m_Kind), name.c_str());
    switch (m_Kind) {
    case 15:
        return PipeTypeByName(name.c_str());
    case 17: {
        if (const std::int32_t type = CompensatorTypeFromName(name.c_str()); type >= 0)
            return type;
        // A general joint's cell reads back as its type too, so that editing
        // the row keeps it.
        char text[128];
        const std::int32_t general = CompensatorTypeFromIndex(0);
        return CompareNoCase(name.c_str(), GetCompensatorTypeName(general, text, sizeof text)) == 0 ? general : -1;
    }
    case 18:
        return ProfileKindByName(name.c_str());
    case 19:
        return ElbowKindByName(name.c_str());
    case 21:
        return TeeKindByName(name.c_str());
    default:
        return 0;
    }
}

// A missing column, a missing row or a row with too few cells all give an empty string. Callers
// can therefore ask for captions that only some kinds have.
std::string TDetailSortDlg::TextAt(int row, const std::string& caption) const
{
    const int column = Table->FindColumn(caption);
    const TTableRow* r = Table->GetRow(row);
    return column >= 0 && r != nullptr && column < r->GetCount() ? r->GetCell(column) : std::string();
}

std::string TDetailSortDlg::GetCurrentText(const std::string& caption) const
{
    return TextAt(Table->GetCurrentRow(), caption);
}

int TDetailSortDlg::GetCurrentTypeCode() const
{
    // No type column means type 0, which PickDetail accepts, and not -1, which it refuses.
    if (Table->FindColumn("Тип") < 0)
        return 0;
    return GetTypeCode(GetCurrentText("Тип"));
}

// Gives 0 for a row outside the table, which cannot be mistaken for a record because records start
// at 1.
int TDetailSortDlg::GetRecordNo(int row) const
{
    return row >= 0 && row < static_cast<int>(m_Records.size()) ? m_Records[static_cast<std::size_t>(row)] : 0;
}

int TDetailSortDlg::GetCurrentRecordNo() const
{
    return GetRecordNo(Table->GetCurrentRow());
}

// Raises an error when the kind has no file column, so callers either test for the column first or
// run inside a try block.
std::string TDetailSortDlg::GetCurrentDetailPath() const
{
    if (Table->FindColumn("Файл") < 0)
        ThrowText("Поле \"файл\" не найдено");
    return DetailTablePath(m_Kind, GetCurrentText("Файл"));
}

// The texts are keyed by caption, so columns sharing a caption would end up as one entry.
TDetailSortRow TDetailSortDlg::GetCurrentRow() const
{
    TDetailSortRow row;
    for (int c = 0; c < Table->GetColCount(); ++c)
        row[Table->GetColumn(c)->Caption] = GetCurrentText(Table->GetColumn(c)->Caption);
    return row;
}

// Profiles match any key, and a kind without a file column matches none. For the rest, the detail
// table named in the row is searched for the key.
bool TDetailSortDlg::MatchesSearchKey(int row) const
{
    if (m_Kind == 18)
        return true;
    if (Table->FindColumn("Файл") < 0)
        return false;
    return DetailTableMatches(m_Kind, DetailTablePath(m_Kind, TextAt(row, "Файл")), m_Key);
}

void TDetailSortDlg::RefreshHeaderFromRow()
{
    Header.Description = GetCurrentText("Описание");
    Header.Document = GetCurrentText("Документ");
    Header.FileName = GetCurrentText("Файл");
    Header.Type = GetCurrentTypeCode();
    // A kind without this column gives empty text, which atoi turns into 0.
    Header.LensCount = std::atoi(GetCurrentText("Количество линз").c_str());
    // Spectra and accelerograms keep their first unit in different columns but share one field.
    // For other kinds both units keep their earlier values.
    if (m_Kind == 23)
        Header.Unit1 = GetCurrentText("Единицы изм. частоты");
    if (m_Kind == 24)
        Header.Unit1 = GetCurrentText("Единицы изм. времени");
    if (m_Kind == 23 || m_Kind == 24)
        Header.Unit2 = GetCurrentText("Единицы изм. ускорения");
}

void TDetailSortDlg::TakeMaterial()
{
    Material.RecordNo = Table->GetCurrentRow() + 1;
    Material.Label = GetCurrentText("Марка");
    Material.Document = GetCurrentText("Документ");
    Material.FileName = GetCurrentText("Файл");
    Material.Comment = GetCurrentText("Комментарии");
    Material.MaterialClass = MaterialClassByName(DbIndexToNormCode(m_Kind), GetCurrentText("Тип").c_str());
    // An empty cell gives 0, which stands for no coefficient record.
    Material.KID = std::atoi(GetCurrentText("KID").c_str());
}

void TDetailSortDlg::TakeSoil()
{
    Soil.SetName(GetCurrentText("Наименование").c_str());
    // The captions below must match the soil layout letter for letter, since a caption that is not
    // found passes an empty text to CellFloat.
    const auto value = [this](const char* caption) { return CellFloat(GetCurrentText(caption)); };
    Soil.E = value("Модуль деформации, МПа");
    Soil.NU = value("Коэф. Пуассона");
    Soil.EPS = value("Коэф. пористости");
    Soil.PHI = value("Угол внутреннего трения, град");
    Soil.RHO = value("Плотность, т/м^3");
    Soil.S = value("Сцепление, МПа");
    Soil.R = value("Несущая способность, МПа");
    Soil.C = value("Коэф. сопротивления продольным перемещениям, кН/м^3");
    Soil.THETA[0] = value("Угол крутизны откоса при глубине траншеи h<=1,5 м, град");
    Soil.THETA[1] = value("Угол крутизны откоса при глубине траншеи h<=3,0 м, град");
    Soil.THETA[2] = value("Угол крутизны откоса при глубине траншеи h<=5,0 м, град");
    Soil.GRNTYPE = std::atoi(GetCurrentText("Тип").c_str());
}

// Opens the chosen entry's own table, so that a row of sizes can be picked there. Only an OK in
// that second window counts: leaving it otherwise answers false, which keeps the browser open for
// another entry.
bool TDetailSortDlg::PickDetail()
{
    const int type = GetCurrentTypeCode();
    const std::string path = GetCurrentDetailPath();
    if (path.empty())
        return false;
    // These header fields are needed by the editor before it opens. The full header, with file
    // name, lens count and units, is read after OK.
    Header.Description = GetCurrentText("Описание");
    Header.Document = GetCurrentText("Документ");
    Header.Type = type;
    if (type == -1) {
        ShowTrayBalloon("Неизвестный тип детали!", nullptr, 3);
        return false;
    }
    TDetailAttribDlg editor(this, m_Kind, type, m_VariantCount, m_NormCode);
    editor.LoadTable(path, true);
    editor.SetFileName(path);
    editor.SetHeader(Header);
    editor.SetEditMode(false);
    // The fifth key value is not passed, as SetSearchKey derives it from the third.
    editor.SetSearchKey(m_Key.K[0], m_Key.K[1], m_Key.K[2], m_Key.K[3]);
    if (editor.ShowModal() != Ok)
        return false;
    RefreshHeaderFromRow();
    // The templates filled in the editor replace the dialog's own and outlive the editor. The
    // entry's type is then added to them, so this order matters: done earlier, it would be lost
    // with the old templates.
    m_Templates = editor.TakeTemplates();
    TakeEntryType(m_Kind, type, *m_Templates);
    return true;
}

// Collects the result for the current mode and answers whether the window may close. Materials and
// soils are complete in the label row itself, while other kinds in mode 0 continue to their detail
// table. Without a current row, mode 0 asks for one and mode 1 simply refuses.
bool TDetailSortDlg::AcceptSelection()
{
    const bool current = Table->GetCurrentRow() >= 0;
    switch (m_Mode) {
    case DetailSortPick:
        if (!current) {
            ShowTrayBalloon("Выберите строку!", nullptr, 2);
            return false;
        }
        if (IsMaterialCatalogue(m_Kind)) {
            TakeMaterial();
            return true;
        }
        if (m_Kind == 11) {
            TakeSoil();
            return true;
        }
        return PickDetail();
    case DetailSortChoose:
        if (!current)
            return false;
        if (IsMaterialCatalogue(m_Kind))
            TakeMaterial();
        else
            RefreshHeaderFromRow();
        return true;
    default:
        // Seals have columns that are edited right in this table, so they are written when the
        // window closes.
        if (m_Kind == 22)
            SaveSealTable();
        return true;
    }
}

void TDetailSortDlg::OkBtnClick()
{
    // Qt does not support exceptions leaving a slot, so errors from saving or from the detail
    // table are shown here. The window then stays open.
    try {
        if (AcceptSelection())
            done(Ok);
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbIconError);
    }
}

void TDetailSortDlg::AttribClick()
{
    if (Table->GetCurrentRow() < 0)
        return;
    if (m_Mode == DetailSortChoose && !IsMaterialCatalogue(m_Kind)) {
        done(Ok);
        return;
    }
    // Mode 1 shows a material for viewing only.
    if (m_Mode != DetailSortEdit && !(m_Mode == DetailSortChoose && IsMaterialCatalogue(m_Kind)))
        return;
    try {
        if (IsMaterialCatalogue(m_Kind))
            EditMaterialRow();
        else
            EditDetailRow();
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbIconError);
    }
}

// Offers the kind's subtypes as a checklist and refills the table when the choice has changed. The
// codes are collected in the order of the list items, so the position of an item is also the
// position of its code.
void TDetailSortDlg::FilterClick()
{
    const TDetailKind* kinds = DetailKindTable(m_Kind);
    if (kinds == nullptr)
        return;
    TCheckListDlg dialog(this);
    dialog.setWindowTitle(ToQString("Фильтр"));
    std::vector<int> codes;
    for (int i = 0; kinds[i].Caption != nullptr; ++i) {
        codes.push_back(kinds[i].Code);
        auto* item = new QListWidgetItem(ToQString(kinds[i].Caption), dialog.CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With no filter set every type is visible, so all boxes start checked.
        const bool on =
            m_Filter.empty() || std::find(m_Filter.begin(), m_Filter.end(), kinds[i].Code) != m_Filter.end();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (dialog.exec() != Ok)
        return;
    std::vector<int> chosen;
    for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
        if (dialog.CheckListBox1->item(i)->checkState() == Qt::Checked)
            chosen.push_back(codes[static_cast<std::size_t>(i)]);
    // Every kind checked is no filter at all.
    if (chosen.size() == codes.size())
        chosen.clear();
    // The comparison depends on order: codes added by a caller as 2, 1 differ from a checklist
    // result of 1, 2. That costs one more refill and shows the same rows. No box checked gives an
    // empty list, which also means no filter.
    if (chosen == m_Filter)
        return;
    m_Filter = chosen;
    FillTable();
}

bool TDetailSortDlg::ApplyToElement(TElement* element) const
{
    // The leading colons are needed: without them the name would find this member instead of the
    // free function.
    return ::ApplyToElement(*m_Templates, element);
}

namespace {

// A joint has one variant per stiffness record and a segment one per load. A null pointer fails
// both casts and gives 1, so a request without a target works too. A joint without records gives
// 0, which the dialog raises to 1.
int VariantCountOf(const TElement* element)
{
    if (const auto* joint = dynamic_cast<const TCompense*>(element))
        return static_cast<int>(joint->Stiffness.size());
    if (const auto* segment = dynamic_cast<const TSegment*>(element))
        return segment->Loads.GetCount();
    return 1;
}

} // namespace

// Runs the browser for one request and copies the results back. On Cancel the request is returned
// unchanged. On an error some results may already have been written, so callers should use them
// only when the answer is 1.
int RunDetailSortDialog(TDetailSortRequest& request)
{
    TDetailSortDlg dialog(QApplication::activeWindow(), request.Kind, request.Mode, VariantCountOf(request.Target), request.NormCode);
    dialog.SelectedRow = request.InitialRow;
    dialog.SetSearchKey(request.SearchKey[0], request.SearchKey[1], request.SearchKey[2], request.SearchKey[3]);
    for (int type : request.FilterTypes)
        dialog.AddFilterType(type);
    int result = Cancel;
    try {
        result = dialog.ShowModal();
        if (result != Ok)
            return result;
        // The dialog is closed but still exists, so its table can be read. The starting row is
        // overwritten with the row chosen, which lets a caller reopen at the same place.
        request.InitialRow = dialog.Table->GetCurrentRow();
        request.BaseKind = request.Kind;
        request.Header = dialog.Header;
        request.Material = dialog.Material;
        request.Texts = dialog.GetCurrentRow();
        if (IsMaterialCatalogue(request.Kind)) {
            request.RecordNumber = dialog.Material.RecordNo;
            request.Name = dialog.Material.Label;
        } else {
            // Taken through m_Records, because under a filter the row number and the record number
            // differ.
            request.RecordNumber = dialog.GetCurrentRecordNo();
            request.Name = dialog.Header.Description;
        }
        if (request.Kind == 11 && request.Soil != nullptr)
            request.Soil->Assign(dialog.Soil);
        // The column is tested first because asking for the path without it raises an error, which
        // would turn an accepted choice into Cancel.
        if (request.Kind != 11 && !IsMaterialCatalogue(request.Kind) && dialog.Table->FindColumn("Файл") >= 0)
            request.DetailPath = dialog.GetCurrentDetailPath();
        if (request.Mode == DetailSortPick && request.Target != nullptr) {
            // A joint that receives the catalogue's values gets the stiffness
            // record it lacks.
            if (auto* joint = dynamic_cast<TCompense*>(request.Target); joint != nullptr && joint->Stiffness.empty())
                joint->Stiffness.assign(1, TCompenseStiffness {});
            // Must come after the stiffness record is added, so that the templates find one to
            // fill.
            dialog.ApplyToElement(request.Target);
        }
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbIconError);
        return Cancel;
    }
    return result;
}

// Searches by the pipe's Dh and S, leaving the other key values at 0, and writes the chosen row
// into the pipe itself.
bool PickPipeFromCatalogue(TPipe& pipe)
{
    TDetailSortRequest request;
    request.Kind = 15;
    request.Mode = DetailSortPick;
    // The remembered row starts at 1 and the table's rows at 0. Before the first choice 0 becomes
    // -1, meaning no row; after choosing row 4, 5 is stored and the next call opens at row 4.
    request.InitialRow = LastChosenPipeRow - 1;
    request.SearchKey[0] = pipe.Dh;
    request.SearchKey[1] = pipe.S;
    request.Target = &pipe;
    if (RunDetailSortDialog(request) != Ok)
        return false;
    // Reached only after OK, so a cancelled window keeps the earlier choice.
    LastChosenPipeRow = request.InitialRow + 1;
    return true;
}

// Opens the browser on its own, with no request to fill, so whatever is chosen is dropped.
void BrowseCatalogue(int kind, int mode, int helpContext)
{
    TDetailSortDlg dialog(nullptr, kind, mode);
    dialog.setProperty("HelpContext", helpContext);
    dialog.ShowModal();
}

// Opens one detail table directly, without going through the label table. Any mode other than 2
// shows it without editing.
void EditCatalogueTable(int kind, int mode, int helpContext, const std::string& table)
{
    TDetailAttribDlg editor(nullptr, kind, 0);
    editor.setProperty("HelpContext", helpContext);
    editor.SetEditMode(mode == DetailSortEdit);
    editor.LoadTable(table, true);
    editor.SetFileName(table);
    // Soil tables are explicitly released from read-only here, whichever mode was asked for.
    if (kind == 11)
        editor.SetReadOnly(false);
    editor.ShowModal();
}

// Has to run before the first catalogue request: until the runner is set, RunDetailSortRequest
// answers Cancel without showing a window.
void InstallCatalogueWindows()
{
    SetDetailSortRunner(RunDetailSortDialog);
    SetPipeCatalogueChooser(PickPipeFromCatalogue);
    SetDetailSortBrowser(BrowseCatalogue);
    SetDetailAttribEditor(EditCatalogueTable);
    SetMaterialAttribRunner(RunMaterialAttribDialog);
}
