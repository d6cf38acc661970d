/*
 * Adds the stress controls to the common result form: a labelled group list and five check boxes,
 * each bound to its field of the dialog record. The handlers call the record's methods, so the
 * decisions stay in the record and the form only passes the input on.
 */
#include "StressDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "QtText.h"

TStressForm::TStressForm(TStressDlg& record, QWidget* parent) : TBaseResultForm(record, parent), Stress(record)
{
    setToolTip(ToQString("Визуализация напряжений"));
    auto* row = new QHBoxLayout();
    // The cast is unchecked: Options() has to return a box layout, as addLayout is called on it.
    static_cast<QBoxLayout*>(Options())->addLayout(row);
    lbStressGroup = new QLabel(ToQString("Напряжения"), this);
    lbStressGroup->setObjectName(QStringLiteral("lbStressGroup"));
    row->addWidget(lbStressGroup);
    cbStressGroup = AddComboBox(row, "cbStressGroup", record.cbStressGroup, [this](int line) {
        // The record gets the new line before its change handler runs, so the handler sees the
        // current choice.
        Stress.cbStressGroup.SetItemIndex(line);
        Stress.cbStressGroupChange();
    });
    row->setStretchFactor(cbStressGroup, 1);
    // The label has no binding of its own, so this refresher copies its visibility from the
    // record.
    Refreshers.push_back([this] { lbStressGroup->setVisible(Stress.lbStressGroup.Visible); });
    QLayout* boxes = Options();
    AddCheckBox(boxes, "cbShowDef", "Результаты на деформированной схеме", record.cbShowDef,
                [this] { Stress.cbShowDefClick(); });
    AddCheckBox(boxes, "cbShowSrc", "Показывать исходный трубопровод", record.cbShowSrc,
                [this] { Stress.cbShowSrcClick(); });
    AddCheckBox(boxes, "cbMaxTrnStress", "Максимальное напряжение для тройников", record.cbMaxTrnStress,
                [this] { Stress.cbShowSrcClick(); });
    AddCheckBox(boxes, "cbDrawEpure", "Результаты в виде эпюр", record.cbDrawEpure,
                [this] { Stress.cbShowSrcClick(); });
    AddCheckBox(boxes, "cbThickStress", "Напряжения по толщине", record.cbThickStress,
                [this] { Stress.cbShowSrcClick(); });
}
