/*
 * Runs two nested modal lists: the gaskets of an opened form, and the executions of the gasket
 * that was double-clicked. A row's position in a list is the index handed to the form, so rows are
 * added in the form's own order. Taking an execution accepts the inner dialog, whose result then
 * accepts the outer one.
 */
#include "GasketListDlg.h"

#include <QDialog>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "FlLabelForm.h"
#include "QtText.h"

namespace {
// The caller deletes the returned dialog; the tree is its child and goes with it.
QDialog* MakeList(QWidget* owner, const char* caption, QTreeWidget*& tree)
{
    auto* dialog = new QDialog(owner);
    dialog->setWindowTitle(ToQString(caption));
    dialog->resize(520, 360);
    auto* layout = new QVBoxLayout(dialog);
    tree = new QTreeWidget(dialog);
    tree->setRootIsDecorated(false);
    tree->setObjectName(QStringLiteral("List"));
    layout->addWidget(tree);
    return dialog;
}

// The executions of one gasket; true when one was taken.
bool RunExecutions(TFlLabelForm& form, int entry, QWidget* owner)
{
    TFlForm executions;
    if (!form.OpenExecutions(entry, executions)) {
        ShowAppMessage(("Ошибка при открытии базы данных " + executions.GetFileName()).c_str(), nullptr,
                       mbOk | mbIconError);
        return false;
    }
    QTreeWidget* tree = nullptr;
    QDialog* dialog = MakeList(owner, "Выбор исполнения", tree);
    int columns = 0;
    for (const auto& record : executions.Records) {
        QStringList texts;
        for (const std::string& field : record)
            texts << ToQString(field).trimmed();
        // Records may differ in length, so the widest one sets the column count.
        columns = std::max(columns, static_cast<int>(texts.size()));
        tree->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    tree->setColumnCount(std::max(columns, 1));
    tree->header()->hide();
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, dialog, [&](QTreeWidgetItem* item) {
        // A refused choice leaves the list open for another try.
        if (form.ChooseExecution(entry, tree->indexOfTopLevelItem(item)))
            dialog->accept();
    });
    const bool taken = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return taken;
}
} // namespace

bool RunGasketListDlg(TFlLabelForm& form, QWidget* owner)
{
    QTreeWidget* tree = nullptr;
    QDialog* dialog = MakeList(owner, "Прокладки плоские эластичные ГОСТ 15180-86", tree);
    tree->setColumnCount(2);
    tree->header()->hide();
    for (const TFlLabelForm::TEntry& entry : form.Entries)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQString(entry.Name), ToQString(entry.Column)}));
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, dialog, [&](QTreeWidgetItem* item) {
        // Closing the executions without a choice, or failing to open them, returns here with the
        // gasket list still open.
        if (RunExecutions(form, tree->indexOfTopLevelItem(item), dialog))
            dialog->accept();
    });
    const bool taken = dialog->exec() == QDialog::Accepted && form.Ok;
    delete dialog;
    return taken;
}
