/*
 * Lets the user choose a flat gasket in two steps: first the gasket and its material, then one
 * execution of it with its sizes and pressure. Both windows fill a tree list from their own table
 * in Load, which must run after SetFileName and before exec. A double click on a label opens the
 * executions window, and the chosen diameters and pressure are copied back through both forms to
 * the caller's list. List rows and table records share the same index, so the lists must keep the
 * table's order.
 */
#include "FlForms.h"

#include <QCloseEvent>
#include <algorithm>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "QtText.h"

namespace {

// Builds the list that both windows share. The widgets are owned by the form through their Qt
// parents, so callers keep plain pointers and delete nothing.
QTreeWidget* MakeList(THelpForm* form, QWidget*& panel)
{
    form->HelpContext = 103450;
    auto* layout = new QVBoxLayout(form);
    panel = new QWidget(form);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* list = new QTreeWidget(panel);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    inner->addWidget(list);
    layout->addWidget(panel);
    form->resize(560, 380);
    return list;
}

// The row of the selected item; -1 without one.
int SelectedRow(QTreeWidget* list)
{
    // Single selection mode means there is at most one item, so the first is the only one.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

} // namespace

TFlForm::TFlForm(QWidget* owner) : THelpForm(owner)
{
    setObjectName(QStringLiteral("TFlForm"));
    setWindowTitle(ToQString("Выбор исполнения"));
    ListView1 = MakeList(this, Panel2);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
}

bool TFlForm::Load()
{
    ListView1->clear();
    if (!Table.Open())
        return false;
    int columns = 1;
    for (const auto& record : Table.Records) {
        // A record without fields still gets a row; leaving it out would shift the rows below
        // against the record index that Choose takes.
        QStringList texts{record.empty() ? QString() : ToQString(record[0])};
        // Field 1 is not shown.
        for (std::size_t f = 2; f < record.size(); ++f)
            texts << ToQString(record[f]);
        columns = std::max(columns, static_cast<int>(texts.size()));
        ListView1->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    ListView1->setColumnCount(columns);
    QStringList headers{ToQString("Исполнение")};
    // Column c shows the field with index c + 1, and the heading is its number counted from 1:
    // column 1 shows field index 2 and is headed "3". With four or more columns the next lines
    // replace the first three of these numbers by names.
    for (int c = 1; c < columns; ++c)
        headers << QString::number(c + 2);
    if (columns >= 4) {
        headers[1] = ToQString("P, кгс/см2");
        headers[2] = ToQString("D, мм");
        headers[3] = ToQString("d, мм");
    }
    ListView1->setHeaderLabels(headers);
    return true;
}

void TFlForm::ListView1DblClick()
{
    const int row = SelectedRow(ListView1);
    if (row < 0)
        return;
    // A record whose sizes or pressure are not numbers gives no values: say why nothing is taken.
    if (!Table.Choose(row)) {
        ShowAppMessage(("Ошибка в записи базы данных " + GetFileName()).c_str(), nullptr, mbOk | mbIconError);
        return;
    }
    // The results are copied into the form's own members before accept(), so they no longer depend
    // on the records that FormClose clears.
    OuterDiameter = Table.OuterDiameter;
    InnerDiameter = Table.InnerDiameter;
    AllowedPressure = Table.AllowedPressure;
    accept();
}

void TFlForm::FormClose()
{
    Table.Records.clear();
}

void TFlForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    THelpForm::closeEvent(event);
}

TFlLabelForm::TFlLabelForm(QWidget* owner) : THelpForm(owner)
{
    setObjectName(QStringLiteral("TFlLabelForm"));
    setWindowTitle(ToQString(" Прокладки плоские эластичные ГОСТ 15180-86"));
    ListView1 = MakeList(this, Panel2);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({ToQString("Прокладка"), ToQString("Материал")});
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
}

bool TFlLabelForm::Load()
{
    ListView1->clear();
    if (!Table.Open())
        return false;
    for (const TFlLabelTable::TEntry& entry : Table.Entries)
        ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQString(entry.Name), ToQString(entry.Column)}));
    return true;
}

// Runs the second window on the chosen gasket. Cancelling it, or failing to open its table, leaves
// this list open for another choice; only an accepted execution closes both.
void TFlLabelForm::ListView1DblClick()
{
    const int row = SelectedRow(ListView1);
    if (row < 0)
        return;
    auto* executions = new TFlForm(this);
    const std::string path = Table.ExecutionsPath(row);
    executions->SetFileName(Table.ExecutionsFile(row));
    // The name is tested first, so a table whose name is not bare is not opened at all; both cases
    // give the same message.
    if (!Table.IsBareName(row) || !executions->Load()) {
        ShowAppMessage(("Ошибка при открытии базы данных " + path).c_str(), nullptr, mbOk | mbIconError);
    } else if (executions->exec() == QDialog::Accepted) {
        OuterDiameter = executions->OuterDiameter;
        InnerDiameter = executions->InnerDiameter;
        AllowedPressure = executions->AllowedPressure;
        accept();
    }
    // Every path past the creation ends here. The parent would delete the window too, but only
    // together with this form, so repeated double clicks would pile up windows.
    delete executions;
}

void TFlLabelForm::FormClose()
{
    Table.Entries.clear();
}

void TFlLabelForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    THelpForm::closeEvent(event);
}

// The form reads the labels through its own table and takes only the file name from the list. The
// caller's sizes and its Ok flag are written only after a confirmed choice; on failure or cancel
// they keep their earlier values, so Ok is not reset here.
bool RunFlLabelForm(TFlLabelTable& list, QWidget* owner)
{
    TFlLabelForm form(owner);
    form.SetFileName(list.GetFileName());
    if (!form.Load()) {
        ShowAppMessage(("Ошибка при открытии базы данных " + list.GetFileName()).c_str(), nullptr,
                       mbOk | mbIconError);
        return false;
    }
    if (form.exec() != QDialog::Accepted)
        return false;
    list.OuterDiameter = form.OuterDiameter;
    list.InnerDiameter = form.InnerDiameter;
    list.AllowedPressure = form.AllowedPressure;
    list.Ok = true;
    return true;
}
