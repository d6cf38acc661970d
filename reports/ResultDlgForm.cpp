/*
 * Turns a dialog record into the Qt form for its type and runs that form, either modally or as a
 * window left open. A modal form lives for one call and borrows the caller's record, while a form
 * left open takes the record over. Open tracks the latter through QPointers, which turn null once
 * Qt deletes a form, so a form may go by user, parent or owner without leaving a dangling entry.
 * InstallResultDlgForms registers the runner that the records reach, and RemoveResultDlgForms
 * unregisters it.
 */
#include "ResultDlgForm.h"

#include <algorithm>

#include "DisplDialog.h"
#include "ForceDialog.h"
#include "MgsDialog.h"
#include "NagrOporDialog.h"
#include "PrugResultDialog.h"
#include "SpeedAnimDialog.h"
#include "QtText.h"
#include "StressDialog.h"

QDialog* NewResultDlgForm(TResultDlg& record, QWidget* parent)
{
    // None of the tested record types derives from another, so the order of the casts does not
    // matter. The form keeps a reference to the record, which must outlive it.
    QDialog* form = nullptr;
    if (auto* displ = dynamic_cast<TDisplDlg*>(&record))
        form = new TDisplForm(*displ, parent);
    else if (auto* force = dynamic_cast<TForceDlg*>(&record))
        form = new TForceForm(*force, parent);
    else if (auto* stress = dynamic_cast<TStressDlg*>(&record))
        form = new TStressForm(*stress, parent);
    else if (auto* loads = dynamic_cast<TNagrOporDlg*>(&record))
        form = new TNagrOporForm(*loads, parent);
    else if (auto* mgs = dynamic_cast<TMgsDlg*>(&record))
        form = new TMgsForm(*mgs, parent);
    else if (auto* prug = dynamic_cast<TPrugResultDlg*>(&record))
        form = new TPrugResultForm(*prug, parent);
    else if (auto* speed = dynamic_cast<TSpeedAnimDlg*>(&record))
        form = new TSpeedAnimForm(*speed, parent);
    if (form == nullptr)
        return nullptr;
    // The base kinds stay on top whenever they apply themselves.
    if (record.StayOnTop || (record.NonModal && dynamic_cast<TBaseResultDlg*>(&record) != nullptr))
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return form;
}

TResultDlg* RecordOfForm(QDialog* form)
{
    if (auto* list = dynamic_cast<TResultListForm*>(form))
        return &list->Record;
    if (auto* speed = dynamic_cast<TSpeedAnimForm*>(form))
        return &speed->Record;
    return nullptr;
}

// --- the runner ---

TResultDlgForms::~TResultDlgForms()
{
    // A form its parent has already deleted reads as null here, and deleting null does nothing.
    for (const QPointer<QDialog>& form : Open)
        delete form.data();
}

bool TResultDlgForms::RunModal(TResultDlg& dialog)
{
    std::unique_ptr<QDialog> form(NewResultDlgForm(dialog, Parent));
    // A record without a form counts as cancelled.
    if (form == nullptr)
        return false;
    form->setModal(true);
    return form->exec() == QDialog::Accepted;
}

void TResultDlgForms::ShowNonModal(std::unique_ptr<TResultDlg> dialog)
{
    std::erase_if(Open, [](const QPointer<QDialog>& form) { return form.isNull(); });
    QDialog* form = NewResultDlgForm(*dialog, Parent);
    auto* list = dynamic_cast<TResultListForm*>(form);
    if (list == nullptr) {
        // The record is still held by the parameter here, so the form goes first and the record
        // after it.
        delete form;
        return;
    }
    // The move passes on only the pointer: the record stays at its address, so the form's
    // reference to it remains valid.
    list->Owned = std::move(dialog);
    list->ShownNonModal = true;
    list->setModal(false);
    list->setAttribute(Qt::WA_DeleteOnClose);
    Open.emplace_back(list);
    list->show();
}

void TResultDlgForms::CloseDialogsOf(const void* owner)
{
    // At once: the apply of a form left behind would reach a view that is gone.
    for (QPointer<QDialog>& form : Open)
        if (!form.isNull() && RecordOfForm(form.data()) != nullptr && RecordOfForm(form.data())->Owner == owner)
            delete form.data();
    std::erase_if(Open, [](const QPointer<QDialog>& form) { return form.isNull(); });
}

std::vector<QDialog*> TResultDlgForms::OpenForms() const
{
    std::vector<QDialog*> forms;
    for (const QPointer<QDialog>& form : Open)
        if (!form.isNull())
            forms.push_back(form.data());
    return forms;
}

namespace {
std::unique_ptr<TResultDlgForms> ProgramForms;
}

void InstallResultDlgForms(QWidget* parent)
{
    ProgramForms = std::make_unique<TResultDlgForms>(parent);
    SetResultDlgRunner(ProgramForms.get());
}

void RemoveResultDlgForms(QWidget* parent)
{
    if (ProgramForms == nullptr || ProgramForms->GetParent() != parent)
        return;
    // Unregister before the reset, or the global pointer would outlive the runner. Another runner
    // set meanwhile is left in place.
    if (GetResultDlgRunner() == ProgramForms.get())
        SetResultDlgRunner(nullptr);
    ProgramForms.reset();
}
