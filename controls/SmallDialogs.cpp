/*
 * Builds the small modal forms in code, without form files, and carries their results back through
 * accept and reject. Each constructor stacks one main editor or list above a right-aligned button
 * row and connects the buttons to handlers that decide whether the dialog may close. A caller
 * fills the public child widgets or uses the setters, runs the dialog, then reads the same widgets
 * while the dialog object still exists. The two list forms fit themselves to their contents when
 * shown, so the lines have to be in place by then.
 */
#include "SmallDialogs.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "ControlDialogs.h"
#include "FitToTexts.h"
#include "FloatEdit.h"
#include "MlnListBox.h"
#include "QtText.h"

namespace {
// The button starts without a parent. ButtonRow has already put the row into the dialog's layout,
// so adding the button there makes the dialog its parent and owner.
QPushButton* AddButton(QHBoxLayout* row, const char* text)
{
    auto* button = new QPushButton(ToQString(text));
    row->addWidget(button);
    return button;
}

// The stretch goes in before any button and takes up the spare width, which keeps the buttons at
// the right edge in the order they are added.
QHBoxLayout* ButtonRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout();
    row->addStretch();
    layout->addLayout(row);
    return row;
}
} // namespace

TFloatValueDlg::TFloatValueDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FloatValueDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    Edit = new TFloatEdit(this);
    Edit->RestrictionMin = ltNonStrict;
    Edit->RestrictionMax = ltNonStrict;
    // Starting limits of 0 to 1; Edit is public, so a caller that needs another range overwrites
    // them before running the dialog.
    Edit->MinValue = 0.0f;
    Edit->MaxValue = 1.0f;
    Edit->Precision = -1;
    Edit->NumLock = true;
    layout->addWidget(Edit);
    OKBtn = AddButton(ButtonRow(layout), "OK");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TFloatValueDlg::OKBtnClick()
{
    if (Edit->CheckValue(true, nullptr))
        accept();
    else
        Edit->setFocus();
}

TNameDlg::TNameDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Название"));
    auto* layout = new QVBoxLayout(this);
    Edit = new QLineEdit(this);
    layout->addWidget(Edit);
    QHBoxLayout* row = ButtonRow(layout);
    OKBtn = AddButton(row, "OK");
    OKBtn->setDefault(true);
    CancelBtn = AddButton(row, "Отмена");
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Edit->setFocus();
}

std::string TNameDlg::GetName() const
{
    return FromQString(Edit->text().trimmed());
}

void TNameDlg::SetName(const std::string& text)
{
    Edit->setText(ToQString(text));
    Edit->selectAll();
}

// QLineEdit cuts text that is already longer than the limit, so a name set earlier may be
// shortened here.
void TNameDlg::SetMaxLength(int length)
{
    Edit->setMaxLength(length);
}

// The test uses the trimmed name, so a name of spaces alone counts as empty. A refused name leaves
// the dialog open with the text untouched.
void TNameDlg::OKBtnClick()
{
    if (AllowEmpty || !GetName().empty()) {
        accept();
        return;
    }
    ShowTrayBalloon("Необходимо ввести название!", GetApplicationTitle().c_str(), 2);
}

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    layout->addWidget(Memo);
    OkBtn = AddButton(ButtonRow(layout), "ОК");
    OkBtn->setDefault(true);
    // The one button closes the window as its cancel does.
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::reject);
    OkBtn->setFocus();
}

// Blocks until the window is closed. The button is connected to reject, so pressing it yields
// idCancel; the result does not tell a caller that the text was confirmed.
int ShowInfoDialog(const char* text, const char* caption)
{
    TInfoDlg dialog;
    dialog.setWindowTitle(ToQString(caption != nullptr ? std::string(caption) : GetApplicationTitle()));
    dialog.Memo->setPlainText(ToQString(text));
    return dialog.exec() == QDialog::Accepted ? idOk : idCancel;
}

TListDlg::TListDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Список"));
    auto* layout = new QVBoxLayout(this);
    ListBox = new TMlnListBox(this);
    ListBox->SetMultiLine(true);
    layout->addWidget(ListBox);
    QHBoxLayout* row = ButtonRow(layout);
    OkBtn = AddButton(row, "OK");
    CancelBtn = AddButton(row, "Отмена");
    // Both connections go through a lambda to the virtual OkBtnClick, so an override in a derived
    // class handles the button and the double click alike.
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ChooseSaveFile = [this] {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets this one: "list" becomes "list.txt".
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilter(ToQString("Текстовые файлы (*.txt)"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                       : QString();
    };
}

void TListDlg::OkBtnClick()
{
    // The current row alone is no choice: focus and a Ctrl+click that
    // unselects the line leave it behind.
    if (!ListBox->selectedItems().isEmpty())
        accept();
    else
        reject();
}

void TListDlg::SelectItem(int index)
{
    if (ListBox->selectionMode() == QAbstractItemView::SingleSelection) {
        const int line = index < 0 ? 0 : index;
        if (line < ListBox->count()) {
            ListBox->setCurrentRow(line);
            ListBox->scrollToItem(ListBox->item(line), QAbstractItemView::PositionAtTop);
        }
    } else if (index >= 0 && index < ListBox->count()) {
        // Adds to the lines already selected and does not move the current row, so GetItemIndex
        // need not report this line afterwards.
        ListBox->item(index)->setSelected(true);
    }
}

// Reports the current row only if it is also selected. With several lines selected the others are
// not seen: if 2 and 5 are selected and a Ctrl+click unselects 5, row 5 stays current and the
// answer is -1.
int TListDlg::GetItemIndex() const
{
    const int row = ListBox->currentRow();
    return row >= 0 && ListBox->item(row)->isSelected() ? row : -1;
}

void TListDlg::showEvent(QShowEvent* event)
{
    ListBox->setMinimumWidth(0);
    FitListToTexts(ListBox);
    // A minimum size given by the caller keeps the layout from growing the
    // window: it grows here, so that the list never runs under the buttons.
    if (layout() != nullptr) {
        const QSize least = layout()->totalMinimumSize();
        // Each dimension takes the larger value, so nothing shrinks: a minimum of 300x100 against
        // a layout needing 200x180 gives 300x180.
        setMinimumSize(minimumSize().expandedTo(least));
        resize(size().expandedTo(least));
    }
    QDialog::showEvent(event);
}

void TCheckListDlg::showEvent(QShowEvent* event)
{
    CheckListBox1->setMinimumWidth(0);
    FitListToTexts(CheckListBox1);
    QDialog::showEvent(event);
}

// A child widget is not visible until its window is shown, so a call before that takes the second
// branch as well and keeps the width.
void TListDlg::FitToList(bool fitWidth, bool fitHeight)
{
    if (ListBox->isVisible())
        ListBox->FitOwner(fitWidth, fitHeight);
    else
        resize(width(), minimumHeight());
}

bool TListDlg::SaveLines(const QString& path) const
{
    // Binary mode keeps each line break a single byte on platforms that would otherwise translate
    // it.
    std::FILE* file = std::fopen(path.toUtf8().constData(), "wb");
    if (file == nullptr) {
        const std::string text = "Не удалось создать файл\n" + FromQString(path);
        ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconWarning);
        return false;
    }
    for (int i = 0; i < ListBox->count(); ++i) {
        const std::string line = FromQString(ListBox->item(i)->text());
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    }
    std::fclose(file);
    return true;
}

// Ctrl+S is consumed even when no file is chosen, and an unset ChooseSaveFile counts as a
// cancelled choice. Other keys must reach QDialog, which handles Enter and Escape.
void TListDlg::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) != 0 && event->key() == Qt::Key_S) {
        const QString path = ChooseSaveFile ? ChooseSaveFile() : QString();
        if (!path.isEmpty())
            SaveLines(path);
        return;
    }
    QDialog::keyPressEvent(event);
}

TCheckListDlg::TCheckListDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("Сортамент"));
    auto* layout = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    layout->addWidget(CheckListBox1);
    QHBoxLayout* row = ButtonRow(layout);
    SelectAllBtn = AddButton(row, "Выбрать все");
    SelectAllBtn->setToolTip(ToQString("Выбрать всe"));
    UnselectAllBtn = AddButton(row, "Снять всe");
    OkBtn = AddButton(row, "OK");
    CancelBtn = AddButton(row, "Отмена");
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(ToQString("Выбрать все")), &QAction::triggered, this,
            [this] { SelectAllBtnClick(); });
    connect(PopupMenu1->addAction(ToQString("Снять всe")), &QAction::triggered, this,
            [this] { UnselectAllBtnClick(); });
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at)); });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { SelectAllBtnClick(); });
    connect(UnselectAllBtn, &QPushButton::clicked, this, [this] { UnselectAllBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The first checked item is enough to accept. An empty list ends in the warning like an unchecked
// one, and the dialog stays open.
void TCheckListDlg::OkBtnClick()
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) {
            accept();
            return;
        }
    ShowAppMessage("Ничего не выбрано!", nullptr, mbOk | mbIconWarning);
}

// Setting a state also gives a check box to an item that had none, since QListWidget draws one
// only for items with a check state.
void TCheckListDlg::SetAllChecked(bool checked)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
