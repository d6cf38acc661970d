/*
 * Adds the МГС options to the common list form: each box is bound to a field of the caller's
 * record, which the form keeps by reference and which must therefore outlive it.
 */
#include "MgsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>

TMgsForm::TMgsForm(TMgsDlg& record, QWidget* parent) : TResultListForm(record, parent), Mgs(record)
{
    QLayout* boxes = Panel1->layout();
    AddCheckBox(boxes, "cbDrawEpure", "Показывать эпюры", record.cbDrawEpure, nullptr);
    AddCheckBox(boxes, "cbMaxTrnValue", "Минимальное значение для тройников", record.cbMaxTrnValue, nullptr);
    // This box alone has a handler; it calls back into the record.
    AddCheckBox(boxes, "cbShowDef", "Результаты на деформированной схеме", record.cbShowDef,
                [this] { Mgs.cbShowDefClick(); });
    AddCheckBox(boxes, "cbShowSrc", "Показывать исходный трубопровод", record.cbShowSrc, nullptr);
}
