/*
 * Shows the program's global settings in a tabbed dialog and writes them back on OK. The
 * constructor builds the pages from the current values; fonts, colours and units are then edited
 * as copies held by the dialog and its controls. OKClick checks the edits, stores the values and
 * ends the dialog with 1, on which RunOptionsDialog passes them to the main window and refreshes
 * the displays. Colour rows, font rows and unit rows are matched to their settings by position, so
 * filling and reading back must keep the same order.
 */
#include "OptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "MainForm.h"
#include "MainRefresh.h"
#include "MainServices.h"
#include "MeasureListBox.h"
#include "MyColorBox.h"
#include "ProgramSettings.h"
#include "QtFont.h"
#include "QtText.h"
#include "SelectFolder.h"
#include "UnitTables.h"

namespace {

// Held in a function so that it is constructed on first use, even if SetFontChooser is called
// during static initialisation.
TFontChooser& FontChooser()
{
    static TFontChooser chooser;
    return chooser;
}

// The font is both the starting choice and the result. An installed chooser replaces the Qt dialog
// entirely; in the Qt dialog, cancelling leaves the font as it was.
bool ChooseFont(QWidget* owner, QFont& font)
{
    if (FontChooser())
        return FontChooser()(owner, font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, owner);
    if (ok)
        font = chosen;
    return ok;
}

// The element rows of both model colour lists, in the order of the colour table.
constexpr int ElementRows = 21;
// A row's position is its index in Colors2D and Colors3D, so "Фланцы" is entry 18 in both.
// Inserting a caption shifts the later ones and also the result colours, which start at
// ElementRows.
const char* const ElementCaptions[ElementRows] = {
    "Прямые трубы", "Отводы", "Арматура", "Компенсаторы", "Переходы", "Тройники", "Врезки",
    "Штуцеры оборудования", "Некольцевые сечения", "Днища / Крышки", "Опоры", "Амортизаторы", "Демпферы",
    "Пружинные подвески", "Пружинные опоры", "Жесткие подвески", "Мертвые опоры", "Сосредоточенные нагрузки",
    "Фланцы", "Жесткие элементы", "Выделенный элемент",
};
// These name the three entries after the element rows, 21 to 23 of each colour table.
const char* const ResultCaptions[3] = {"Исходный трубопровод", "Деформированный трубопровод",
                                       "Превышения критериев"};

// One row of the font page: its label, the text shown in the font, and the global setting it is
// loaded from and stored to.
struct TFontRowText {
    const char* Label;
    const char* Sample;
    TStoredFont* Setting;
};
// A row's position is also its index in m_Fonts, FontEdits and FontButtons.
const TFontRowText FontRows[TOptionsDlg::FontRowCount] = {
    {"Шрифт для нумерации узлов", "Нумерация узлов 12345676890", &NodeFont},
    {"Шрифт для нумерации сечений", "Нумерация сечений 12345676890", &SectionFont},
    {"Шрифт для отображения маркеров", "Маркер", &MarkerFont},
    {"Шрифт для отображения размеров", "124567890.00", &SizeFont},
    {"Шрифт для текстовых документов", "Текст", &TextFont},
    {"Шрифт для надписей и легенды", "124567890.00", &LegendFontRecord},
    {"Шрифт панели ввода", "Текст", &CtrlFont},
    {"Шрифт разметочных осей", "124567890.00", &RazbivkaFont},
};
// The order in which the fonts are taken over.
const TOptionsDlg::TFontRow FontTakeOrder[TOptionsDlg::FontRowCount] = {
    TOptionsDlg::NodeRow,   TOptionsDlg::SectionRow,  TOptionsDlg::MarkerRow, TOptionsDlg::SizeRow,
    TOptionsDlg::LegendRow, TOptionsDlg::RazbivkaRow, TOptionsDlg::TextRow,   TOptionsDlg::CtrlRow,
};

QCheckBox* CheckBox(const char* caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(ToQString(caption), parent);
    box->setChecked(checked);
    return box;
}

TIntEdit* IntegerEdit(int32_t value, int32_t min, int32_t max, QWidget* parent)
{
    auto* edit = new TIntEdit(parent);
    // The limits are in place before the value is set. OKClick asks the edit to check itself
    // before it takes the value.
    edit->MinValue = min;
    edit->MaxValue = max;
    edit->SetValue(value);
    return edit;
}

QLabel* Label(const char* caption, QWidget* parent)
{
    return new QLabel(ToQString(caption), parent);
}

void FillColorBox(TMyColorBox* box, const char* const* captions, const uint32_t* colors, int count)
{
    // Cleared first, so filling again replaces the rows instead of adding to them. Row i must hold
    // colour i, because TakeColors reads back by index.
    box->clear();
    for (int i = 0; i < count; ++i)
        box->AddColor(colors[i], captions[i]);
}

void TakeColors(const TMyColorBox* box, uint32_t* colors, int count)
{
    // The box must have been filled with at least this many rows, in the same order as the target
    // array.
    for (int i = 0; i < count; ++i)
        colors[i] = box->GetColor(i);
}

} // namespace

void SetFontChooser(TFontChooser chooser)
{
    // Passing an empty chooser brings the Qt font dialog back.
    FontChooser() = std::move(chooser);
}

bool IsOptionsUnitGroup(int index)
{
    const CUnitGroup& group = PipelineUnitGroups[index];
    // A group with a single unit offers no choice and is left out. BuildUnitsTab and OKClick both
    // rely on this test to pair list rows with groups, so its answer must not change while the
    // dialog is open. The index is not checked against the number of groups.
    return group.GetListed() && group.GetCount() > 1;
}

TOptionsDlg::TOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PageControl1 = new QTabWidget(this);
    BuildGeneralTab();
    BuildFontTab();
    BuildColorTab();
    // Must come after BuildColorTab: it ends by filling the colour boxes of both pages.
    BuildPostTab();
    BuildUnitsTab();
    PageControl1->setCurrentIndex(0);

    OK = new QPushButton(ToQString("OK"), this);
    OK->setDefault(true);
    Cancel = new QPushButton(ToQString("Отмена"), this);
    // Not connected to accept(), because OKClick may refuse and keep the dialog open; it closes
    // the dialog itself.
    connect(OK, &QPushButton::clicked, this, &TOptionsDlg::OKClick);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    // Loading the check box emits no clicked signal, so the dependent controls are brought into
    // line by hand once.
    cbAutoSaveClick();
}

void TOptionsDlg::BuildGeneralTab()
{
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    EditFileCount = IntegerEdit(RecentFilesCount, 4, 10, page);
    grid->addWidget(Label("Длина списка файлов", page), 0, 0);
    grid->addWidget(EditFileCount, 0, 1);
    EditEps = new TFloatEdit(page);
    EditEps->RestrictionMax = ltNone;
    grid->addWidget(Label("Точность представления координат при чтении из САПР", page), 1, 0);
    grid->addWidget(EditEps, 1, 1);
    // The unit in the grid beside the edit, not a label of the edit's own.
    EditEps->SetLabelVisible(false);
    grid->addWidget(Label("мм", page), 1, 2);
    EditEps->SetMeasures({"1 мм"});
    EditEps->SetMeasureIndex(0);
    EditEps->SetValue(CADEps);

    grid->addWidget(Label("Путь до баз данных", page), 2, 0, 1, 2);
    DBPathEdit = new QLineEdit(ToQString(DatabaseFolder), page);
    // Typing is not possible, so a path gets here only through the two buttons, and a picked
    // folder always passes the check in DBPathBtnClick.
    DBPathEdit->setReadOnly(true);
    DBPathBtn = new QPushButton(ToQString("..."), page);
    DefaultPathBtn = new QPushButton(ToQString("Путь по умолчанию"), page);
    connect(DBPathBtn, &QPushButton::clicked, this, &TOptionsDlg::DBPathBtnClick);
    connect(DefaultPathBtn, &QPushButton::clicked, this, &TOptionsDlg::DefaultPathBtnClick);
    auto* path = new QHBoxLayout();
    path->addWidget(DBPathEdit, 1);
    path->addWidget(DBPathBtn);
    path->addWidget(DefaultPathBtn);
    grid->addLayout(path, 3, 0, 1, 2);

    cbQuickDraw = CheckBox("Быстрая перерисовка при видовых преобразованиях", QuickDraw, page);
    grid->addWidget(cbQuickDraw, 4, 0, 1, 2);

    auto* group = new QGroupBox(ToQString("Автосохранение"), page);
    auto* save = new QGridLayout(group);
    cbAutoSave = CheckBox("Включить", AutoSave, group);
    connect(cbAutoSave, &QCheckBox::clicked, this, &TOptionsDlg::cbAutoSaveClick);
    // In minutes, from one to a whole day. The upper limit also keeps the later conversion to
    // milliseconds within 32 bits: 1440 * 60000 is 86400000.
    IntervalEdit = IntegerEdit(SaveInterval, 1, 1440, group);
    cbPerformSave = CheckBox("Подтверждение сохранения", PerformSave, group);
    save->addWidget(cbAutoSave, 0, 0, 1, 3);
    save->addWidget(Label("Интервал", group), 1, 0);
    save->addWidget(IntervalEdit, 1, 1);
    save->addWidget(Label("мин.", group), 1, 2);
    save->addWidget(cbPerformSave, 2, 0, 1, 3);
    grid->addWidget(group, 5, 0, 1, 2);

    cbReservCopy = CheckBox("Cохранять предыдущий вариант", ReservCopy, page);
    grid->addWidget(cbReservCopy, 6, 0, 1, 2);
    cbExtendedGL = CheckBox("Расширение OpenGL", ExtendedGL, page);
    // Hidden, but still loaded and read back, so OK keeps the stored value as it is.
    cbExtendedGL->setVisible(false);
    grid->addWidget(cbExtendedGL, 7, 0, 1, 2);
    // The empty row below the controls takes up the spare height and keeps them at the top.
    grid->setRowStretch(8, 1);
    PageControl1->addTab(page, ToQString("Общие "));
}

void TOptionsDlg::BuildFontTab()
{
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    // Each font takes two grid rows, the label above and the sample with its button below: font 3
    // uses grid rows 6 and 7.
    for (int row = 0; row < FontRowCount; ++row) {
        const TFontRowText& text = FontRows[row];
        // The sample keeps the address of the global setting for OKClick, plus a copy of its
        // record and a QFont made from it. Editing touches only the QFont.
        m_Fonts[row].Setting = text.Setting;
        m_Fonts[row].Record = *text.Setting;
        m_Fonts[row].Font = FontOfRecord(text.Setting->Data);
        grid->addWidget(Label(text.Label, page), 2 * row, 0, 1, 2);
        FontEdits[row] = new QLineEdit(ToQString(text.Sample), page);
        FontEdits[row]->setReadOnly(true);
        FontButtons[row] = new QPushButton(ToQString("..."), page);
        // The row is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(FontButtons[row], &QPushButton::clicked, this, [this, row] { EditFont(row); });
        grid->addWidget(FontEdits[row], 2 * row + 1, 0);
        grid->addWidget(FontButtons[row], 2 * row + 1, 1);
        ShowSampleFont(row);
    }
    grid->setRowStretch(2 * FontRowCount, 1);
    PageControl1->addTab(page, ToQString("Шрифты"));
}

void TOptionsDlg::ShowSampleFont(int row)
{
    QLineEdit* edit = FontEdits[row];
    edit->setFont(m_Fonts[row].Font);
    QPalette palette = edit->palette();
    // A QFont has no colour, so it comes from the stored record; picking another font keeps the
    // old colour.
    palette.setColor(QPalette::Text, ColorOfRef(m_Fonts[row].Record.Color));
    edit->setPalette(palette);
}

void TOptionsDlg::BuildColorTab()
{
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    auto* model = new QGroupBox(ToQString("Вид модели"), page);
    auto* models = new QVBoxLayout(model);
    rgPreModel = new QButtonGroup(model);
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(ToQString(item == 0 ? "осевая" : "3D"), model);
        // The ids are what rgPreModelClick tests: 0 for the axial model, 1 for 3D.
        rgPreModel->addButton(button, item);
        models->addWidget(button);
    }
    rgPreModel->button(0)->setChecked(true);
    connect(rgPreModel, &QButtonGroup::idClicked, this, &TOptionsDlg::rgPreModelClick);
    MyColorBoxCommon = new TMyColorBox(page);
    cbGradientGround = new QCheckBox(ToQString("Градиентная заливка фона"), page);
    MyColorBox2D = new TMyColorBox(page);
    MyColorBox3D = new TMyColorBox(page);
    // Matches the button checked above, since checking it from code does not run rgPreModelClick.
    MyColorBox3D->setVisible(false);
    grid->addWidget(MyColorBoxCommon, 0, 0);
    grid->addWidget(cbGradientGround, 1, 0);
    grid->addWidget(model, 2, 0);
    // Both boxes share the same grid cells, and only one of them is visible at a time.
    grid->addWidget(MyColorBox2D, 0, 1, 4, 1);
    grid->addWidget(MyColorBox3D, 0, 1, 4, 1);
    grid->setRowStretch(3, 1);
    PageControl1->addTab(page, ToQString("Цвета"));
}

void TOptionsDlg::BuildPostTab()
{
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    EditFramesCount = IntegerEdit(FramesCount, 2, 10, page);
    grid->addWidget(Label("Количество кадров при анимации", page), 0, 0);
    grid->addWidget(EditFramesCount, 0, 1);
    CheckBoxRTM = CheckBox("Локальная СК как в РТМ 108.020.01-75", RTM_LCS, page);
    grid->addWidget(CheckBoxRTM, 1, 0, 1, 2);
    MyColorBoxPost3D = new TMyColorBox(page);
    MyColorBoxPost2D = new TMyColorBox(page);
    grid->addWidget(Label("3D модель", page), 2, 0);
    grid->addWidget(MyColorBoxPost3D, 3, 0);
    grid->addWidget(Label("2D модель", page), 2, 1);
    grid->addWidget(MyColorBoxPost2D, 3, 1);
    cbNemodalDlg = CheckBox("Немодальные диалоги ", NemodalDlg, page);
    // Hidden like the OpenGL extension box, with its value carried through unchanged.
    cbNemodalDlg->setVisible(false);
    grid->addWidget(cbNemodalDlg, 4, 0, 1, 2);
    PageControl1->addTab(page, ToQString("ПОСТ"));
    // Called here because only now do all five colour boxes exist.
    FillColorBoxes();
}

void TOptionsDlg::BuildUnitsTab()
{
    auto* page = new QWidget(PageControl1);
    auto* layout = new QVBoxLayout(page);
    MeasureListBox1 = new TMeasureListBox(page);
    // Skipped groups leave no gap in the list: if groups 0 and 2 are listed and 1 is not, list row
    // 1 is group 2. OKClick repeats the same count to find the way back.
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        if (IsOptionsUnitGroup(i))
            MeasureListBox1->AddUnitGroup(PipelineUnitGroups[i]);
    if (MeasureListBox1->count() > 0)
        MeasureListBox1->setCurrentRow(0);
    layout->addWidget(MeasureListBox1);
    PageControl1->addTab(page, ToQString("Единицы изм."));
}

void TOptionsDlg::FillColorBoxes()
{
    cbGradientGround->setChecked(GradientBackground);
    const char* const common[3] = {"Фон (верхний цвет)", "Фон (нижний цвет)", "Указатель сечения (\"крестик\")"};
    const uint32_t commonColors[3] = {color_background_top, color_background_bottom, color_marker};
    FillColorBox(MyColorBoxCommon, common, commonColors, 3);
    // The result colours lie directly behind the element colours, hence the offset of 21.
    FillColorBox(MyColorBoxPost3D, ResultCaptions, Colors3D + ElementRows, 3);
    FillColorBox(MyColorBoxPost2D, ResultCaptions, Colors2D + ElementRows, 3);
    FillColorBox(MyColorBox3D, ElementCaptions, Colors3D, ElementRows);
    FillColorBox(MyColorBox2D, ElementCaptions, Colors2D, ElementRows);
}

void TOptionsDlg::cbAutoSaveClick()
{
    // Disabling does not clear the controls; their values stay and are still stored on OK.
    IntervalEdit->setEnabled(cbAutoSave->isChecked());
    cbPerformSave->setEnabled(cbAutoSave->isChecked());
}

void TOptionsDlg::rgPreModelClick()
{
    const bool axial = rgPreModel->checkedId() == 0;
    // This only switches the view. Edits in the hidden box are kept, and OKClick reads both.
    MyColorBox2D->setVisible(axial);
    MyColorBox3D->setVisible(!axial);
}

void TOptionsDlg::EditFont(int row)
{
    // The chooser works on a copy, so a cancelled choice leaves the sample alone.
    QFont font = m_Fonts[row].Font;
    if (!ChooseFont(this, font))
        return;
    m_Fonts[row].Font = font;
    // Tells OKClick that the stored record no longer matches the font and has to be rebuilt.
    m_Fonts[row].Changed = true;
    ShowSampleFont(row);
}

void TOptionsDlg::DBPathBtnClick()
{
    QString path = DBPathEdit->text();
    if (!SelectFolderText(ToQString("Выбор папки"), path))
        return;
    // The catalogues keep the folder in the program's code page: one they
    // could not find again is not taken.
    if (ToQString(FromQString(path)) != path) {
        // A character missing from the code page does not survive the conversion and back, so the
        // two texts differ. The edit then keeps its earlier path.
        ShowAppMessage("Путь до баз данных содержит символы, недопустимые в имени папки баз данных. "
                       "Выберите другую папку.",
                       nullptr, mbOk | mbIconWarning);
        return;
    }
    DBPathEdit->setText(path);
}

void TOptionsDlg::DefaultPathBtnClick()
{
    // Changes only the text shown; DatabaseFolder itself is set in OKClick.
    DBPathEdit->setText(ToQString(DefaultDatabaseFolderFor(GetProgramFolder())));
}

void TOptionsDlg::OKClick()
{
    // The second edit is checked only if the first one passes. A refused value leaves the dialog
    // open for correction.
    if (!EditFileCount->CheckValue(true, nullptr) || !EditEps->CheckValue(true, nullptr))
        return;
    RecentFilesCount = EditFileCount->GetValue();
    CADEps = EditEps->GetValue();
    for (TFontRow row : FontTakeOrder) {
        TFontSample& sample = m_Fonts[row];
        TStoredFont taken = sample.Record;
        // Only a changed font is converted; any other record goes back exactly as it was loaded.
        // The conversion fills a copy, so a failure does not leave this font's setting half
        // written, and the record's colour is kept.
        if (sample.Changed && !RecordOfFont(sample.Font, taken.Data)) {
            ShowAppMessage("Не удалось получить данные шрифта", nullptr, mbOk | mbIconError);
            return;
        }
        *sample.Setting = taken;
    }
    RTM_LCS = CheckBoxRTM->isChecked();
    QuickDraw = cbQuickDraw->isChecked();
    if (!IntervalEdit->CheckValue(true, nullptr) || !EditFramesCount->CheckValue(true, nullptr))
        return;
    FramesCount = EditFramesCount->GetValue();
    AutoSave = cbAutoSave->isChecked();
    PerformSave = cbPerformSave->isChecked();
    SaveInterval = IntervalEdit->GetValue();
    ReservCopy = cbReservCopy->isChecked();
    NemodalDlg = cbNemodalDlg->isChecked();
    ExtendedGL = cbExtendedGL->isChecked();
    GradientBackground = cbGradientGround->isChecked();
    uint32_t common[3];
    // The order is that of FillColorBoxes: top of the background, bottom, then the marker.
    TakeColors(MyColorBoxCommon, common, 3);
    color_background_top = common[0];
    color_background_bottom = common[1];
    color_marker = common[2];
    TakeColors(MyColorBoxPost3D, Colors3D + ElementRows, 3);
    TakeColors(MyColorBoxPost2D, Colors2D + ElementRows, 3);
    TakeColors(MyColorBox2D, Colors2D, ElementRows);
    TakeColors(MyColorBox3D, Colors3D, ElementRows);
    // Counts list rows, not groups, so it advances only for the groups BuildUnitsTab has listed.
    // Just the chosen unit is copied back, not the whole group.
    int item = 0;
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        if (IsOptionsUnitGroup(i))
            if (const CUnitGroup* copy = MeasureListBox1->GetUnitGroup(item++))
                PipelineUnitGroups[i].SetCurrent(copy->GetCurrent());
    DatabaseFolder = FromQString(DBPathEdit->text());
    // The value RunOptionsDialog waits for; Cancel ends the dialog with 0 through reject().
    done(1);
}

bool RunOptionsDialog()
{
    TMainForm* form = GetMainForm();
    // With no main window the dialog simply has no parent.
    TOptionsDlg dialog(form);
    if (dialog.exec() != 1)
        return false;
    if (form != nullptr) {
        // Minutes to milliseconds: an interval of 15 gives 900000.
        form->GetAutoSaveTimer().setInterval(SaveInterval * 60000);
        form->MRUListKep.MaxItems = RecentFilesCount;
        form->MRUListOrv.MaxItems = RecentFilesCount;
    }
    // From here on the steps do not depend on the main window pointer and run after every accepted
    // dialog.
    SyncViewSettings();
    PublishDatabaseFolder();
    // The units may have changed: the input panel's edits and every page.
    RefreshUnitDisplays();
    return true;
}

