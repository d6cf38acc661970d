/*
 * Fills the option panel of the common result form with a component list and six check boxes. The
 * base helpers tie each control to its field in the record, and a refresh follows every handler,
 * so the constructor only has to name the pairs.
 */
#include "DisplDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "QtText.h"

TDisplForm::TDisplForm(TDisplDlg& record, QWidget* parent) : TBaseResultForm(record, parent), Displ(record)
{
    auto* row = new QHBoxLayout();
    // QLayout has no addLayout, hence the cast to the box layout that Panel1 really has.
    static_cast<QBoxLayout*>(Options())->addLayout(row);
    auto* label = new QLabel(ToQString("Компоненты"), this);
    label->setObjectName(QStringLiteral("Label2"));
    row->addWidget(label);
    cbParam = AddComboBox(row, "cbParam", record.cbParam, [this](int line) {
        // AddComboBox stores nothing when given a handler, so the line is set here, before
        // cbParamChange runs.
        Displ.cbParam.SetItemIndex(line);
        Displ.cbParamChange();
    });
    row->addStretch();
    QLayout* boxes = Options();
    AddCheckBox(boxes, "cbLCS", "Результаты в ЛСК", record.cbLCS, [this] { Displ.cbClick(); });
    AddCheckBox(boxes, "cbShowSrc", "Показывать исходный трубопровод", record.cbShowSrc, [this] { Displ.cbClick(); });
    AddCheckBox(boxes, "cbDrawEpure", "Результаты в виде эпюр", record.cbDrawEpure, [this] { Displ.cbClick(); });
    AddCheckBox(boxes, "cbCollision", "Показывать коллизии", record.cbCollision, [this] { Displ.cbCollisionClick(); });
    AddCheckBox(boxes, "cbShowDef", "Результаты на деформированной схеме", record.cbShowDef,
                [this] { Displ.cbShowDefClick(); });
    AddCheckBox(boxes, "cbIsolineResult", "Показывать результаты изолиниями", record.cbIsolineResult,
                [this] { Displ.cbIsolineResultClick(); });
}
