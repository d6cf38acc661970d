/*
 * Adds a component list and four check boxes to the common result form, each bound to a field of
 * the force record by the base helpers.
 */
#include "ForceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "QtText.h"

TForceForm::TForceForm(TForceDlg& record, QWidget* parent) : TBaseResultForm(record, parent), Force(record)
{
    setToolTip(ToQString("Визуализация усилий"));
    auto* row = new QHBoxLayout();
    static_cast<QBoxLayout*>(Options())->addLayout(row);
    auto* label = new QLabel(ToQString("Компоненты"), this);
    label->setObjectName(QStringLiteral("Label2"));
    row->addWidget(label);
    cbParam = AddComboBox(row, "cbParam", record.cbParam, [this](int line) {
        // The order matters: the new line must be in the record before its change handler runs.
        Force.cbParam.SetItemIndex(line);
        Force.cbParamChange();
    });
    row->addStretch();
    QLayout* boxes = Options();
    // The boxes stand in the panel in the order of these calls, below the component row added
    // above.
    AddCheckBox(boxes, "cbShowDef", "Результаты на деформированной схеме", record.cbShowDef,
                [this] { Force.cbShowDefClick(); });
    AddCheckBox(boxes, "cbDrawEpure", "Результаты в виде эпюр", record.cbDrawEpure, [this] { Force.cbClick(); });
    AddCheckBox(boxes, "cbWCS", "Результаты в ГСК", record.cbWCS, [this] { Force.cbWCSClick(); });
    AddCheckBox(boxes, "cbShowSrc", "Показывать исходный трубопровод", record.cbShowSrc, [this] { Force.cbClick(); });
}
