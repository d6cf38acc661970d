#pragma once
// The runner of the result dialogs: each record is shown in its kind's form
// (modal, or on top without waiting under "Немодальные диалоги ").
#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "ResultDialogs.h"

class QWidget;

// The form of the record's kind; null for a record no form shows.
QDialog* NewResultDlgForm(TResultDlg& record, QWidget* parent);
// The record a form shows.
TResultDlg* RecordOfForm(QDialog* form);

class TResultDlgForms : public TResultDlgRunner {
public:
    explicit TResultDlgForms(QWidget* parent = nullptr) : Parent(parent) {}
    ~TResultDlgForms() override;
    bool RunModal(TResultDlg& dialog) override;
    void ShowNonModal(std::unique_ptr<TResultDlg> dialog) override;
    void CloseDialogsOf(const void* owner) override;
    // The forms shown without waiting that are still open.
    std::vector<QDialog*> OpenForms() const;
    QWidget* GetParent() const { return Parent; }

private:
    QWidget* Parent;
    std::vector<QPointer<QDialog>> Open;
};

// The program's runner, its forms children of the parent; removing it (when
// that parent's is installed) closes the forms still open.
void InstallResultDlgForms(QWidget* parent);
void RemoveResultDlgForms(QWidget* parent);
