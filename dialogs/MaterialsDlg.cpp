/*
 * Puts the document's materials into the shared list dialog. The base class runs the sequence of
 * asking about results, marking the document, storing and refilling; the overrides here supply the
 * lines and carry out the changes on Document.Materials. Rows count from 0, while the material
 * numbers used by the document count from 1, hence the k + 1 in several calls. Edits go straight
 * into the document, so closing without OK does not take them back.
 */
#include "MaterialsDlg.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <memory>

#include "ControlDialogs.h"
#include "DataDialogs.h"
#include "Mat.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ShellServices.h"

namespace {
constexpr int MaterialsHint = 64;
} // namespace

// With 3 lines, 7 gives 2 and -1 gives 0. The empty list is tested first, as otherwise -1 with no
// lines would give 0, a row that does not exist.
std::int32_t ClampMaterialLine(std::int32_t line, std::int32_t count)
{
    if (count <= 0)
        return -1;
    if (line < 0)
        return 0;
    return line >= count ? count - 1 : line;
}

TMaterialsDlg::TMaterialsDlg(TPipelineDoc& document, std::int32_t& lastChosen, QWidget* owner)
    : TModelListDlg(document, "Материалы", "OK", owner), LastChosen(lastChosen)
{
    PopupMenuPipeline = NewMenu;
    NewMaterialItem = PopupMenuPipeline->addAction(ToQString("Материал"));
    NewMaterialItem->setToolTip(ToQString("Материал"));
    NewMaterialDBItem = PopupMenuPipeline->addAction(ToQString("Материал из БД"));
    NewMaterialDBItem->setToolTip(ToQString("Материал из БД"));
    connect(NewMaterialItem, &QAction::triggered, this, [this] { NewMaterialItemClick(); });
    connect(NewMaterialDBItem, &QAction::triggered, this, [this] { NewMaterialDBItemClick(); });
    // The base constructor cannot do this, as the entry methods are pure virtual there.
    Refill(ClampMaterialLine(LastChosen, EntryCount()));
}

int TMaterialsDlg::EntryCount() const
{
    return Document.Materials.GetCount();
}

std::string TMaterialsDlg::EntryLine(int index) const
{
    return Document.Materials.At(index)->FormatCaption(index + 1, Document.NormCode);
}

void TMaterialsDlg::NewMaterialItemClick()
{
    // The results are asked about once the property dialog gave a material, so
    // that its Cancel keeps them; a refusal takes the material out again.
    if (NewMaterialSource == nullptr)
        return;
    AddEditedEntry([] { return NewMaterialSource(); },
                   [this](int index) { delete Document.Materials.RemoveAt(index); });
}

void TMaterialsDlg::NewMaterialDBItemClick()
{
    // No results question is asked on this way, but a material that was added still marks the
    // document and its results.
    AddEntry([] { return DatabaseMaterialSource != nullptr; }, false, [] { return DatabaseMaterialSource(); });
}

std::function<void()> TMaterialsDlg::PrepareEdit(int k)
{
    TMat* made = Document.Materials.At(k);
    // The property editor works on the material and hands back a new one.
    if (GetModalDialogs().RunMaterialAttribDlg(made) != ModalResultOk || made == nullptr ||
        made == Document.Materials.At(k))
        return {};
    // std::function needs a copyable callable, so the unique_ptr sits in a shared_ptr. If the
    // results question is refused, the step is dropped without running and the new material is
    // freed with it.
    auto replacement = std::make_shared<std::unique_ptr<TMat>>(made);
    return [this, k, replacement] {
        // Inserting at the same index keeps the material number, so the segments that name it stay
        // right.
        delete Document.Materials.RemoveAt(k);
        Document.Materials.InsertAt(k, replacement->release());
    };
}

void TMaterialsDlg::AfterEdit()
{
    GetShellServices().PlaceElementSheet();
}

bool TMaterialsDlg::MayDelete(int k)
{
    if (!Document.IsMaterialUsed(k + 1))
        return true;
    ShowTrayBalloon("Данный материал используется в модели. Его удалить нельзя!", nullptr, 2);
    return false;
}

void TMaterialsDlg::DeleteEntry(int k)
{
    Document.DeleteMaterial(k + 1);
}

void TMaterialsDlg::AfterDelete()
{
    Document.UpdateAllViews(MaterialsHint, 0);
}

void TMaterialsDlg::OkBtnClick()
{
    // With no row selected currentRow() is -1, which is stored as 0 unless the list is empty.
    LastChosen = ClampMaterialLine(ListBox1->currentRow(), ListBox1->count());
    done(ModalResultOk);
}

void TMaterialsDlg::Close()
{
    OkBtnClick();
}

int TQtModalDialogs::RunMaterialsDlg(TPipeline& pipeline, std::int32_t& lastChosen)
{
    auto* document = dynamic_cast<TPipelineDoc*>(&pipeline);
    if (document == nullptr)
        return ModalResultCancel;
    TMaterialsDlg dialog(*document, lastChosen, QApplication::activeWindow());
    // The close box ends exec() with Qt's own 0, so everything other than OK is turned into
    // ModalResultCancel.
    return dialog.exec() == ModalResultOk ? ModalResultOk : ModalResultCancel;
}
