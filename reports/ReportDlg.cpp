/*
 * Builds the summary-tables window for one result type and runs its paper, font, viewer and
 * table-set controls. The constructor lays out the widgets, gathers facts about the model, fills
 * lbSource with the tables those facts allow, restores the stored settings and connects the
 * signals last, so that filling the boxes runs no handler. Positions have to stay in step
 * throughout: cbPaperName with Papers, cbSet with TableSets shifted by one, and the sortament
 * flags with the sortament lists.
 */
#include "ReportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>

#include "ReportDialog.h"
#include "ShellServices.h"
#include "QtText.h"
#include "ReportItems.h"
#include "SmallDialogs.h"
#include "SummaryTables.h"

namespace {
QPushButton* Button(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

// Members are initialised in the order the header declares them, whatever the order here. rgOrient
// and gbSet must therefore be declared before the controls that take them as parent. Both lists
// get a reference to DropIndex, so one field drives the drop frame in either.
TReportDlg::TReportDlg(int resultType, const TPipeline* pipeline, const QFont& reportFont, QWidget* parent)
    : THelpForm(parent), ResultType(resultType), cbFont(new QFontComboBox(this)), cbSize(new QComboBox(this)),
      FontLabel(new QLabel(ToQString("AaBbАаФф"), this)),
      cbSplitPage(new QCheckBox(ToQString("Разбивать на страницы"), this)), cbPaperName(new QComboBox(this)),
      rgOrient(new QGroupBox(ToQString("Ориентация"), this)),
      OrientPortrait(new QRadioButton(ToQString("Книжная "), rgOrient)),
      OrientLandscape(new QRadioButton(ToQString("Альбомная"), rgOrient)), cbViewer(new QComboBox(this)),
      gbSet(new QGroupBox(ToQString("Набор таблиц"), this)), cbSet(new QComboBox(gbSet)),
      AddSetBtn(Button("AddSetBtn", "Добавить", gbSet)), ApplySetBtn(Button("ApplySetBtn", "Применить", gbSet)),
      DelSetBtn(Button("DelSetBtn", "Удалить", gbSet)), lbSource(new TDropMarkList(this, DropIndex)),
      lbTarget(new TDropMarkList(this, DropIndex)), AddBtn(Button("AddBtn", ">", this)), DeleteBtn(Button("DeleteBtn", "<", this)),
      DelAllBtn(Button("DelAllBtn", "<<", this)), SelectBtn(Button("SelectBtn", "Выбор...", this)),
      ViewBtn(Button("ViewBtn", "Просмотр", this)), SaveBtn(Button("SaveBtn", "Сохранить ", this)),
      CloseBtn(Button("CloseBtn", "Закрыть", this))
{
    setObjectName(QStringLiteral("TReportDlg"));
    lbSource->setObjectName(QStringLiteral("lbSource"));
    lbTarget->setObjectName(QStringLiteral("lbTarget"));
    cbSet->setObjectName(QStringLiteral("cbSet"));
    cbPaperName->setObjectName(QStringLiteral("cbPaperName"));
    cbFont->setObjectName(QStringLiteral("cbFont"));
    cbSize->setObjectName(QStringLiteral("cbSize"));
    cbViewer->setObjectName(QStringLiteral("cbViewer"));

    auto* orient = new QVBoxLayout(rgOrient);
    orient->addWidget(OrientPortrait);
    orient->addWidget(OrientLandscape);
    auto* sets = new QHBoxLayout(gbSet);
    sets->addWidget(cbSet, 1);
    sets->addWidget(AddSetBtn);
    sets->addWidget(ApplySetBtn);
    sets->addWidget(DelSetBtn);

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(ToQString("Шрифт"), this), 0, 0);
    settings->addWidget(cbFont, 0, 1);
    settings->addWidget(new QLabel(ToQString("Размер"), this), 0, 2);
    settings->addWidget(cbSize, 0, 3);
    auto* sample = new QGroupBox(ToQString("Образец"), this);
    (new QVBoxLayout(sample))->addWidget(FontLabel);
    settings->addWidget(sample, 1, 0, 1, 4);
    settings->addWidget(cbSplitPage, 2, 0, 1, 4);
    auto* paper = new QGroupBox(ToQString("Размер бумаги"), this);
    (new QVBoxLayout(paper))->addWidget(cbPaperName);
    settings->addWidget(paper, 3, 0, 1, 2);
    settings->addWidget(rgOrient, 3, 2, 1, 2);
    auto* viewer = new QGroupBox(ToQString("Просмотр при помощи"), this);
    (new QVBoxLayout(viewer))->addWidget(cbViewer);
    settings->addWidget(viewer, 4, 0, 1, 4);
    settings->addWidget(gbSet, 5, 0, 1, 4);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(AddBtn);
    middle->addWidget(DeleteBtn);
    middle->addWidget(DelAllBtn);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(lbSource, 1);
    lists->addLayout(middle);
    lists->addWidget(lbTarget, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SelectBtn);
    buttons->addStretch();
    buttons->addWidget(ViewBtn);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Has to come before the stored paper and orientation are restored below, because it selects
    // the first paper and the printer's own orientation and would overwrite them.
    FillPaperList();
    HelpContext = 102200;
    cbSplitPage->setChecked(ReportSettings.ReportSplitPage);

    cbFont->setCurrentFont(reportFont);
    for (const char* size : {"8", "9", "10", "11", "12", "14", "16"})
        cbSize->addItem(QString::fromLatin1(size));
    // Editable first: on a fixed list setCurrentText can only select an existing entry, so a
    // report font of 13 points would not show.
    cbSize->setEditable(true);
    // pointSize() is -1 for a font sized in pixels; the box then starts at 10.
    cbSize->setCurrentText(QString::number(reportFont.pointSize() > 0 ? reportFont.pointSize() : 10));
    FontLabel->setFont(reportFont);

    const TReportWindowKind* kind = FindReportWindowKind(resultType);
    if (kind != nullptr) {
        setWindowTitle(ToQString(kind->Caption));
        HelpContext = kind->HelpContext;
        if (kind->BuildsSortaments)
            BuildSortamentLists(pipeline);
        TReportSortaments unused;
        TReportModelFacts facts;
        if (pipeline != nullptr)
            facts = CollectReportModelFacts(*pipeline, false, unused);
        // These three come from the window's own lists, so BuildSortamentLists has to run earlier.
        // For a kind that does not build them the lists are empty and all three become false.
        facts.PipeSortaments = !Sortaments.Pipes.empty();
        facts.ElbowSortaments = !Sortaments.Elbows.empty();
        facts.TeeSortaments = !Sortaments.Tees.empty();
        switch (resultType) {
        case 1: FillStaticCatalogue(facts); break;
        case 2: FillModalCatalogue(facts); break;
        case 6: FillUserCatalogue(facts); break;
        default: FillDynamicCatalogue(resultType, facts); break;
        }
        gbSet->setHidden(kind->HideSetGroup);
        SelectBtn->setHidden(kind->HideSelectBtn);
    }

    // Entry 0 stands for no set, so TableSets[i] is shown as entry i + 1; DelSetBtnClick takes the
    // same one off again.
    cbSet->addItem(ToQString("Не выбрано"));
    for (const TTableSet& set : TableSets)
        cbSet->addItem(ToQString(set.Name));
    cbSet->setCurrentIndex(0);
    DelSetBtn->setEnabled(false);
    ApplySetBtn->setEnabled(false);

    for (const char* name : {"Встроенный браузер", "Word (Microsoft Office)", "Writer (Open Office)",
                             "Внешний браузер по-умолчанию", "Excel (Microsoft Office)", "Calc (Open Office)"})
        cbViewer->addItem(ToQString(name));
    // A stored viewer out of the list's range falls back to the built-in
    // browser; a stored paper out of range leaves no paper chosen.
    cbViewer->setCurrentIndex(ReportSettings.ReportViewer >= 0 && ReportSettings.ReportViewer < cbViewer->count() ? ReportSettings.ReportViewer : 0);
    cbPaperName->setCurrentIndex(ReportSettings.ReportPaperIndex >= 0 && ReportSettings.ReportPaperIndex < cbPaperName->count()
                                     ? ReportSettings.ReportPaperIndex
                                     : -1);
    // Only 0 and 1 count as a stored orientation; with another value the choice FillPaperList took
    // from the printer stays.
    if (ReportSettings.ReportOrientation == 1)
        OrientLandscape->setChecked(true);
    else if (ReportSettings.ReportOrientation == 0)
        OrientPortrait->setChecked(true);
    // Called by hand because its signal is not connected yet; without it the paper, orientation
    // and page-splitting controls would not match the restored viewer.
    cbViewerChange();

    // Nothing is chosen yet: the buttons that need a chosen table wait.
    AddBtn->setEnabled(lbSource->count() > 0);
    for (QPushButton* button : {DeleteBtn, DelAllBtn, ViewBtn, SaveBtn, AddSetBtn})
        button->setEnabled(false);

    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectComposer();
    connect(AddSetBtn, &QPushButton::clicked, this, [this] { AddSetBtnClick(); });
    connect(DelSetBtn, &QPushButton::clicked, this, [this] { DelSetBtnClick(); });
    connect(cbSet, &QComboBox::currentIndexChanged, this, [this] { cbSetChange(); });
    connect(cbViewer, &QComboBox::currentIndexChanged, this, [this] { cbViewerChange(); });
    connect(cbFont, &QFontComboBox::currentFontChanged, this, [this] { UpdateSample(); });
    connect(cbSize, &QComboBox::currentTextChanged, this, [this] { UpdateSample(); });
    // The viewer, paper and orientation are kept by a view only.
    connect(this, &QDialog::finished, this, [this] { ReportSettings.ReportSplitPage = cbSplitPage->isChecked(); });
}

// Papers and cbPaperName are emptied together and refilled in one order, so an index in the box is
// also an index in Papers. Without a default printer the user gets a balloon and AddStandardPapers
// starts from an empty list.
void TReportDlg::FillPaperList()
{
    Papers.clear();
    cbPaperName->clear();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        GetShellServices().ShowTrayBalloon("Не найден принтер по умолчанию", nullptr, BalloonError);
    } else {
        // Landscape means the default page is wider than it is high; an invalid page size counts
        // as portrait.
        OrientLandscape->setChecked(printer.defaultPageSize().isValid() &&
                                    printer.defaultPageSize().size(QPageSize::Millimeter).width() >
                                        printer.defaultPageSize().size(QPageSize::Millimeter).height());
        OrientPortrait->setChecked(!OrientLandscape->isChecked());
        for (const QPageSize& size : printer.supportedPageSizes()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            PaperInfo info;
            // Tenths of a millimetre, rounded by adding 0.5 before the cast drops the fraction:
            // A4's 210 by 297 mm becomes 2100 by 2970.
            info.Width = static_cast<std::int32_t>(mm.width() * 10.0 + 0.5);
            info.Height = static_cast<std::int32_t>(mm.height() * 10.0 + 0.5);
            info.Code = size.windowsId();
            Papers.push_back(MakePaperEntry(FromQString(size.name()).c_str(), info));
        }
    }
    AddStandardPapers(Papers);
    for (const TPaperEntry& entry : Papers)
        cbPaperName->addItem(ToQString(entry.Text), entry.Info.Code);
    cbPaperName->setCurrentIndex(0);
}

// Starts from empty lists, so a null model leaves none behind. The flags are sized only after the
// lists are filled, one zero byte per sortament, since they match by index.
void TReportDlg::BuildSortamentLists(const TPipeline* pipeline)
{
    Sortaments = TReportSortaments();
    if (pipeline != nullptr)
        CollectReportModelFacts(*pipeline, true, Sortaments);
    PipeFlags.assign(Sortaments.Pipes.size(), 0);
    ElbowFlags.assign(Sortaments.Elbows.size(), 0);
    TeeFlags.assign(Sortaments.Tees.size(), 0);
}

// Nothing is cleared first, so a second call would append to the entries already there. Passing
// lbSource as parent appends the entry and makes the list its owner; the report item behind it is
// stored as a bare pointer and is not owned.
void TReportDlg::FillCatalogue(int resultType, const TReportModelFacts& facts)
{
    for (TReportItem* item : FillReportCatalogue(resultType, facts)) {
        auto* entry = new QListWidgetItem(ToQString(item->Caption), lbSource);
        entry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
    }
    if (lbSource->count() > 0)
        lbSource->setCurrentRow(0);
}

// The pointer went in as void* and has to come out as void* before the cast. A row out of range,
// such as -1 when no row is current, gives null.
TReportItem* TReportDlg::ItemOf(const QListWidget* list, int row)
{
    const QListWidgetItem* entry = list->item(row);
    return entry != nullptr ? static_cast<TReportItem*>(entry->data(Qt::UserRole).value<void*>()) : nullptr;
}

bool TReportDlg::AddSet(const std::string& name)
{
    // Cuts blanks and tabs at both ends: in "  Ab " the first kept character is at 2 and the last
    // at 3, so 3 - 2 + 1 = 2 are taken. A name of blanks alone skips substr, which would throw at
    // npos.
    const std::size_t first = name.find_first_not_of(" \t");
    TTableSet set;
    if (first != std::string::npos)
        set.Name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    for (int row = 0; row < lbTarget->count(); ++row)
        if (const TReportItem* item = ItemOf(lbTarget, row))
            set.Items.push_back(item->Kind);
    TableSets.push_back(set);
    cbSet->addItem(ToQString(set.Name));
    // With the signals connected, this runs cbSetChange, which enables the delete and apply
    // buttons; the set is already in TableSets by then.
    cbSet->setCurrentIndex(cbSet->count() - 1);
    return true;
}

void TReportDlg::AddSetBtnClick()
{
    TNameDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        AddSet(dialog.GetName());
}

void TReportDlg::DelSetBtnClick()
{
    const int index = cbSet->currentIndex();
    // Entry 0 means no set and -1 means no selection; neither has anything in TableSets to delete.
    if (index <= 0 || index > static_cast<int>(TableSets.size()))
        return;
    if (QMessageBox::question(this, windowTitle(), ToQString("Вы уверены, что хотите удалить?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TableSets.erase(TableSets.begin() + (index - 1));
    // The selection moves off the entry before it is removed; otherwise the box would pick a
    // neighbouring set by itself.
    cbSet->setCurrentIndex(0);
    cbSet->removeItem(index);
    DelSetBtn->setEnabled(false);
}

void TReportDlg::cbSetChange()
{
    DelSetBtn->setEnabled(cbSet->currentIndex() > 0);
    ApplySetBtn->setEnabled(cbSet->currentIndex() > 0);
}

void TReportDlg::cbViewerChange()
{
    // Positions 1 and 2 are Word and Writer in the list the constructor fills, so reordering that
    // list means changing these numbers. Excel and Calc, at 4 and 5, leave the three controls
    // disabled.
    const bool office = cbViewer->currentIndex() == 1 || cbViewer->currentIndex() == 2;
    rgOrient->setEnabled(office);
    cbPaperName->setEnabled(office);
    cbSplitPage->setEnabled(office);
}

QFont TReportDlg::ChosenFont() const
{
    QFont font = cbFont->currentFont();
    bool ok = false;
    const int points = cbSize->currentText().toInt(&ok);
    // A size the box refuses (above 16) leaves the sample's size as it was.
    if (ok && points > 0 && points <= 16)
        font.setPointSize(points);
    else if (FontLabel->font().pointSize() > 0)
        font.setPointSize(FontLabel->font().pointSize());
    return font;
}

// The label also serves as the memory of the last accepted size, which ChosenFont reads back as
// its fallback for the next refused one.
void TReportDlg::UpdateSample()
{
    FontLabel->setFont(ChosenFont());
}
