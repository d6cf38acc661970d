/*
 * Edits the paper, orientation, margins and corner stamps of printouts. Paper and orientation come
 * from the TPaperSource the dialog is given, margins and stamps from the program's one TPageParams
 * object. Nothing is written back while the user edits: OkBtnClick checks the margins, copies the
 * controls into TPageParams and hands the paper to the source, and Cancel leaves both as they
 * were. A paper is known by its Windows code, kept with its size as the data of its list entry.
 */
#include "PageOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "OpenGLView.h"
#include "PageParams.h"
#include "QtText.h"
#include "ViewDialogs.h"

namespace {

// Windows code of A4, in the numbering of QPageSize::windowsId(); used when the source reports
// code 0.
constexpr int A4Code = 9;

} // namespace

std::string PaperName(const QPageSize& size)
{
    switch (size.id()) {
    case QPageSize::Letter: return "Письмо (Letter)";
    case QPageSize::Legal: return "Юридический (Legal)";
    case QPageSize::Executive: return "Деловой (Executive)";
    case QPageSize::Tabloid: return "Таблоид (Tabloid)";
    case QPageSize::Ledger: return "Гроссбух (Ledger)";
    default: return FromQString(size.name());
    }
}

namespace {

class TPrinterPapers : public TPaperSource {
public:
    std::vector<TPaperInfo> Papers() const override
    {
        std::vector<TPaperInfo> papers;
        QList<QPageSize> sizes = QPrinterInfo(ProgramPrinter()).supportedPageSizes();
        // Without a real printer (PDF output) the common papers serve.
        if (sizes.isEmpty())
            for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                             QPageSize::Letter, QPageSize::Legal})
                sizes.push_back(QPageSize(id));
        for (const QPageSize& size : sizes) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            // Millimetres become whole tenths, rounded by adding a half: 215.9 mm gives 2159. The
            // dialog divides by 10 again to show them.
            papers.push_back({PaperName(size).substr(0, 63), int(mm.width() * 10 + 0.5),
                              int(mm.height() * 10 + 0.5), size.windowsId()});
        }
        return papers;
    }
    int CurrentCode() const override { return ProgramPrinter().pageLayout().pageSize().windowsId(); }
    int Orientation() const override
    {
        return ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    }
    void Apply(int code, int orientation) override
    {
        QPrinter& printer = ProgramPrinter();
        printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        // A code Qt cannot match, such as the 0 of an empty list, gives the Custom id and with it
        // an invalid size. The printer then keeps its paper, while the orientation set above still
        // takes effect.
        const QPageSize size(QPageSize::id(code));
        if (size.isValid())
            printer.setPageSize(size);
    }
};

} // namespace

TPaperSource& ProgramPaperSource()
{
    static TPrinterPapers papers;
    return papers;
}

// The source is kept by reference and must outlive the dialog. The controls belong to their Qt
// parents, so nothing is deleted here.
TPageOptionsDlg::TPageOptionsDlg(TPaperSource& papers, QWidget* owner) : THelpForm(owner), Source(papers)
{
    setWindowTitle(ToQString("Параметры страницы"));
    HelpContext = 100330;
    Pages = new QTabWidget(this);

    auto* paperPage = new QWidget;
    auto* paperGroup = new QGroupBox(ToQString("Размер бумаги"), paperPage);
    PaperNameCB = new QComboBox(paperGroup);
    PaperNameCB->setMaxVisibleItems(32);
    (new QVBoxLayout(paperGroup))->addWidget(PaperNameCB);
    auto* orientGroup = new QGroupBox(ToQString("Ориентация"), paperPage);
    OrientPortrait = new QRadioButton(ToQString("Книжная "), orientGroup);
    OrientLandscape = new QRadioButton(ToQString("Альбомная"), orientGroup);
    auto* orientLayout = new QVBoxLayout(orientGroup);
    orientLayout->addWidget(OrientPortrait);
    orientLayout->addWidget(OrientLandscape);
    auto* sampleGroup = new QGroupBox(ToQString("Образец"), paperPage);
    auto* sizeGroup = new QGroupBox(ToQString("Размер, мм"), paperPage);
    SizeLbl = new QLabel(sizeGroup);
    (new QVBoxLayout(sizeGroup))->addWidget(SizeLbl);
    auto* paperLayout = new QGridLayout(paperPage);
    paperLayout->addWidget(paperGroup, 0, 0, 1, 2);
    paperLayout->addWidget(orientGroup, 1, 0);
    paperLayout->addWidget(sampleGroup, 1, 1);
    paperLayout->addWidget(sizeGroup, 2, 0, 1, 2);
    Pages->addTab(paperPage, ToQString("Страница"));

    auto* marginPage = new QWidget;
    auto* marginLayout = new QGridLayout(marginPage);
    const char* marginNames[] = {"Слева", "Справа", "Сверху", "Снизу"};
    // Addresses of the four members, so that one loop can make and store the fields. Names,
    // addresses and values must stay in the same order.
    TFloatEdit** margins[] = {&EditLeft, &EditRight, &EditTop, &EditBottom};
    const TPageParams& page = GetPageParams();
    const float values[] = {page.LeftTab, page.RightTab, page.TopTab, page.BottomTab};
    for (int i = 0; i < 4; ++i) {
        TFloatEdit* edit = new TFloatEdit(marginPage);
        edit->MinValue = 0;
        edit->RestrictionMin = ltNonStrict;
        edit->RestrictionMax = ltNone;
        edit->SetValue(values[i]);
        *margins[i] = edit;
        marginLayout->addWidget(new QLabel(ToQString(marginNames[i]), marginPage), i, 0);
        marginLayout->addWidget(edit, i, 1);
    }
    marginLayout->addWidget(new QGroupBox(ToQString("Образец"), marginPage), 0, 2, 4, 1);
    Pages->addTab(marginPage, ToQString("Поля"));

    auto* stampPage = new QWidget;
    auto* stampLayout = new QGridLayout(stampPage);
    const char* corners[] = {"Левый верхний", "Левый нижний", "Правый верхний", "Правый нижний"};
    for (int i = 0; i < 4; ++i) {
        StampChecks[i] = new QCheckBox(ToQString(corners[i]), stampPage);
        StampEdits[i] = new QLineEdit(stampPage);
        StampButtons[i] = new QPushButton(QStringLiteral("..."), stampPage);
        StampChecks[i]->setChecked(page.StampShown(i + 1));
        StampEdits[i]->setText(ToQString(page.StampOf(i + 1)));
        stampLayout->addWidget(StampChecks[i], i * 2, 0, 1, 2);
        stampLayout->addWidget(StampEdits[i], i * 2 + 1, 0);
        stampLayout->addWidget(StampButtons[i], i * 2 + 1, 1);
        // clicked fires for the user's click but not for setChecked, so StampCheckClick is called
        // directly below to bring the path field and button in line with the loaded flag.
        connect(StampChecks[i], &QCheckBox::clicked, this, [this, i] { StampCheckClick(i + 1); });
        connect(StampButtons[i], &QPushButton::clicked, this, [this, i] { StampButtonClick(i + 1); });
        StampCheckClick(i + 1);
    }
    Pages->addTab(stampPage, ToQString("Штампы"));

    OkBtn = new QPushButton(ToQString("OK"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Pages, 0, 0, 1, 2);
    layout->addWidget(OkBtn, 1, 0);
    layout->addWidget(CancelBtn, 1, 1);
    connect(OkBtn, &QPushButton::clicked, this, &TPageOptionsDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    (Source.Orientation() == 1 ? OrientLandscape : OrientPortrait)->setChecked(true);
    std::vector<TPaperInfo> list = Source.Papers();
    std::sort(list.begin(), list.end(), [](const TPaperInfo& a, const TPaperInfo& b) { return a.Name < b.Name; });
    int current = Source.CurrentCode();
    if (current == 0)
        current = A4Code;
    int selected = -1;
    for (const TPaperInfo& paper : list) {
        PaperNameCB->addItem(ToQString(paper.Name), QList<QVariant>{paper.Width, paper.Height, paper.Code});
        // The first entry wins when two papers share the current code. With no match the first
        // paper is selected below, and an empty list leaves the index at -1.
        if (paper.Code == current && selected < 0)
            selected = PaperNameCB->count() - 1;
    }
    PaperNameCB->setCurrentIndex(selected >= 0 ? selected : (PaperNameCB->count() > 0 ? 0 : -1));
    // Connected only after the list is filled: adding the first item already changes the current
    // index and would run the handler early. The direct call then fills the size label once.
    connect(PaperNameCB, &QComboBox::currentIndexChanged, this, [this] { PaperNameCBChange(); });
    PaperNameCBChange();
}

int TPageOptionsDlg::SelectedCode() const
{
    const QList<QVariant> data = PaperNameCB->currentData().toList();
    // Element 2 is the code stored by the constructor. With nothing selected the data is an
    // invalid variant, its list is empty and the result is 0.
    return data.size() == 3 ? data[2].toInt() : 0;
}

void TPageOptionsDlg::PaperNameCBChange()
{
    const QList<QVariant> data = PaperNameCB->currentData().toList();
    if (data.size() != 3) {
        SizeLbl->clear();
        return;
    }
    char text[64];
    // A4 holds 2100 and 2970 and shows as 210.0 x 297.0.
    std::snprintf(text, sizeof text, "%4.1f x %4.1f мм", data[0].toInt() / 10.0, data[1].toInt() / 10.0);
    SizeLbl->setText(ToQString(text));
}

void TPageOptionsDlg::StampCheckClick(int corner)
{
    const bool on = StampChecks[corner - 1]->isChecked();
    StampEdits[corner - 1]->setEnabled(on);
    StampButtons[corner - 1]->setEnabled(on);
    QPalette palette = StampEdits[corner - 1]->palette();
    // The colours come from the dialog's palette and not from the field's own, whose base colour
    // an earlier call has already replaced.
    palette.setColor(QPalette::Base, on ? this->palette().color(QPalette::Base) : this->palette().color(QPalette::Window));
    StampEdits[corner - 1]->setPalette(palette);
}

void TPageOptionsDlg::StampButtonClick(int corner)
{
    const TViewDialogs& dialogs = GetViewDialogs();
    // The field's present path goes into the call, and the field changes only when the call
    // returns true. Without an OpenFileName entry the button does nothing.
    std::string name = FromQString(StampEdits[corner - 1]->text());
    if (dialogs.OpenFileName && dialogs.OpenFileName("Чертеж AutoCAD (*.dxf)|*.dxf", "dxf", name))
        StampEdits[corner - 1]->setText(ToQString(name));
}

void TPageOptionsDlg::OkBtnClick()
{
    // All four margins are checked before anything is stored, so a refused value leaves the dialog
    // open with the page parameters and the printer unchanged.
    for (TFloatEdit* edit : {EditLeft, EditRight, EditTop, EditBottom})
        if (!edit->CheckValue(true, nullptr))
            return;
    // Only the object in memory changes here; writing it to the settings store is the work of
    // TPageParams::Save, which this dialog does not call.
    TPageParams& page = GetPageParams();
    page.bLeftTopStamp = StampChecks[0]->isChecked();
    page.bLeftBottomStamp = StampChecks[1]->isChecked();
    page.bRightTopStamp = StampChecks[2]->isChecked();
    page.bRightBottomStamp = StampChecks[3]->isChecked();
    // Paths are stored for unticked corners too, so a stamp can be switched off without losing its
    // file.
    page.SetLeftTopStamp(FromQString(StampEdits[0]->text()).c_str());
    page.SetLeftBottomStamp(FromQString(StampEdits[1]->text()).c_str());
    page.SetRightTopStamp(FromQString(StampEdits[2]->text()).c_str());
    page.SetRightBottomStamp(FromQString(StampEdits[3]->text()).c_str());
    page.LeftTab = EditLeft->GetValue();
    page.RightTab = EditRight->GetValue();
    page.TopTab = EditTop->GetValue();
    page.BottomTab = EditBottom->GetValue();
    Source.Apply(SelectedCode(), OrientLandscape->isChecked() ? 1 : 0);
    accept();
}

void ShowPageOptions(QWidget* owner)
{
    TPageOptionsDlg dialog(ProgramPaperSource(), owner);
    dialog.exec();
}
