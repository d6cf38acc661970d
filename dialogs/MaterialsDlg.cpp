#include "MaterialsDlg.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "ControlDialogs.h"
#include "DataDialogs.h"
#include "Mat.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ShellServices.h"

namespace {
constexpr int AllResults = 63;
constexpr int MaterialsHint = 64;
} // namespace

std::int32_t ClampMaterialLine(std::int32_t line, std::int32_t count)
{
    if (count <= 0)
        return -1;
    if (line < 0)
        return 0;
    return line >= count ? count - 1 : line;
}

TMaterialsDlg::TMaterialsDlg(TPipelineDoc& document, std::int32_t& lastChosen, QWidget* owner)
    : QDialog(owner), Document(document), LastChosen(lastChosen)
{
    setWindowTitle(ToQString("Материалы"));
    setProperty("HelpContext", 100490);
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    NewBtn = new QPushButton(ToQString("Новый"), this);
    EditBtn = new QPushButton(ToQString("Редактир."), this);
    EditBtn->setToolTip(ToQString("Редактировать"));
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    DelBtn->setToolTip(ToQString("Удалить"));
    FileBtn = new QPushButton(ToQString("Из проекта ..."), this);
    FileBtn->setVisible(false);
    OkBtn = new QPushButton(ToQString("OK"), this);
    for (QPushButton* button : {NewBtn, EditBtn, DelBtn, FileBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    layout->addLayout(buttons);

    EditAction = new QAction(ToQString("Редактир."), this);
    DelAction = new QAction(ToQString("Удалить"), this);
    PopupMenuPipeline = new QMenu(this);
    NewMaterialItem = PopupMenuPipeline->addAction(ToQString("Материал"));
    NewMaterialItem->setToolTip(ToQString("Материал"));
    NewMaterialDBItem = PopupMenuPipeline->addAction(ToQString("Материал из БД"));
    NewMaterialDBItem->setToolTip(ToQString("Материал из БД"));
    connect(NewBtn, &QPushButton::clicked, this,
            [this] { PopupMenuPipeline->popup(NewBtn->mapToGlobal(NewBtn->rect().topRight())); });
    connect(NewMaterialItem, &QAction::triggered, this, [this] { NewMaterialItemClick(); });
    connect(NewMaterialDBItem, &QAction::triggered, this, [this] { NewMaterialDBItemClick(); });
    connect(EditAction, &QAction::triggered, this, [this] { EditActionExecute(); });
    connect(DelAction, &QAction::triggered, this, [this] { DelActionExecute(); });
    connect(EditBtn, &QPushButton::clicked, EditAction, &QAction::trigger);
    connect(DelBtn, &QPushButton::clicked, DelAction, &QAction::trigger);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditActionExecute(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });

    Recaption();
    ListBox1->setCurrentRow(ClampMaterialLine(LastChosen, ListBox1->count()));
    UpdateActions();
}

void TMaterialsDlg::Recaption()
{
    const int selected = ListBox1->currentRow();
    ListBox1->clear();
    std::int32_t number = 1;
    for (const TMat* material : Document.Materials)
        ListBox1->addItem(ToQString(material->FormatCaption(number++, Document.NormCode).c_str()));
    ListBox1->setCurrentRow(ClampMaterialLine(selected, ListBox1->count()));
}

void TMaterialsDlg::UpdateActions()
{
    const int row = ListBox1->currentRow();
    const bool selected = row >= 0 && row < ListBox1->count();
    EditAction->setEnabled(selected);
    DelAction->setEnabled(selected);
    EditBtn->setEnabled(selected);
    DelBtn->setEnabled(selected);
}

void TMaterialsDlg::NewMaterialItemClick()
{
    // The results are asked about before the material is made, so that a
    // refusal leaves the model as it was.
    if (NewMaterialSource == nullptr || !Document.DiscardResults(AllResults, true))
        return;
    const int index = NewMaterialSource();
    if (index < 0)
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    Recaption();
    ListBox1->setCurrentRow(index);
}

void TMaterialsDlg::NewMaterialDBItemClick()
{
    if (DatabaseMaterialSource == nullptr)
        return;
    const int index = DatabaseMaterialSource();
    if (index < 0)
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    Recaption();
    ListBox1->setCurrentRow(index);
}

void TMaterialsDlg::EditActionExecute()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.Materials.GetCount())
        return;
    TMat* made = Document.Materials.At(k);
    // The property editor works on the material and hands back a new one.
    if (GetModalDialogs().RunMaterialAttribDlg(made) != ModalResultOk || made == nullptr ||
        made == Document.Materials.At(k))
        return;
    std::unique_ptr<TMat> replacement(made);
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    delete Document.Materials.RemoveAt(k);
    Document.Materials.InsertAt(k, replacement.release());
    Recaption();
    ListBox1->setCurrentRow(k);
    GetShellServices().PlaceElementSheet();
}

void TMaterialsDlg::DelActionExecute()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.Materials.GetCount())
        return;
    if (Document.IsMaterialUsed(k + 1)) {
        ShowTrayBalloon("Данный материал используется в модели. Его удалить нельзя!", nullptr, 2);
        return;
    }
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    Document.DeleteMaterial(k + 1);
    Recaption();
    Document.UpdateAllViews(MaterialsHint, 0);
    UpdateActions();
}

void TMaterialsDlg::OkBtnClick()
{
    LastChosen = ClampMaterialLine(ListBox1->currentRow(), ListBox1->count());
    done(ModalResultOk);
}

void TMaterialsDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        OkBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

int TQtModalDialogs::RunMaterialsDlg(TPipeline& pipeline, std::int32_t& lastChosen)
{
    auto* document = dynamic_cast<TPipelineDoc*>(&pipeline);
    if (document == nullptr)
        return ModalResultCancel;
    TMaterialsDlg dialog(*document, lastChosen, QApplication::activeWindow());
    return dialog.exec() == ModalResultOk ? ModalResultOk : ModalResultCancel;
}
