/*
 * Edits a table of colours and shown flags in a modal Qt dialog. Both entry points turn their
 * record into rows of a label and pointers into that record, and one shared routine builds the
 * dialog from them. Edits stay in local copies and widgets until OK, so a cancelled dialog leaves
 * the record as it was.
 */
#include "ColorTableDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ColorBands.h"
#include "ColorScale.h"
#include "Cp1251.h"
#include "FittedDialog.h"

namespace {

// Color and Shown point into the caller's record, which must stay in place until the dialog has
// closed.
struct TRow {
    QString Text;
    uint32_t* Color;
    uint8_t* Shown;
};

// Red sits in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue. The top byte is ignored.
QColor ToQColor(uint32_t packed)
{
    return QColor(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
}

// The top byte comes out zero, so picking a colour clears whatever a packed value held there; rows
// left alone keep theirs.
uint32_t FromQColor(const QColor& color)
{
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

void PaintButton(QPushButton* button, uint32_t color)
{
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(color).name()));
}

int32_t ExecuteRows(const QString& title, const std::vector<TRow>& rows)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    auto* grid = new QGridLayout;
    // Working copies, filled before any button is connected. The click handlers hold this vector
    // by reference, so it must outlive the dialog's run.
    std::vector<uint32_t> colors;
    std::vector<QCheckBox*> shown;
    for (const TRow& row : rows)
        colors.push_back(*row.Color);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* button = new QPushButton(&dialog);
        button->setObjectName(QStringLiteral("Color%1").arg(i));
        button->setFixedWidth(48);
        PaintButton(button, colors[i]);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, button, &colors, i] {
            const QColor chosen = QColorDialog::getColor(ToQColor(colors[i]), &dialog);
            // A cancelled colour picker returns an invalid colour, and the row then keeps its
            // current one.
            if (chosen.isValid()) {
                colors[i] = FromQColor(chosen);
                PaintButton(button, colors[i]);
            }
        });
        auto* check = new QCheckBox(rows[i].Text, &dialog);
        check->setObjectName(QStringLiteral("Shown%1").arg(i));
        check->setChecked(*rows[i].Shown != 0);
        shown.push_back(check);
        grid->addWidget(button, int(i), 0);
        grid->addWidget(check, int(i), 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    if (ExecFittedDialog(dialog) != QDialog::Accepted)
        return 0;
    // Only an accepted dialog gets here. A shown flag is stored as 1 or 0, whatever non-zero value
    // it had before.
    for (size_t i = 0; i < rows.size(); ++i) {
        *rows[i].Color = colors[i];
        *rows[i].Shown = shown[i]->isChecked() ? 1 : 0;
    }
    return 1;
}

QString RangeText(float lower, float upper)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g ... %g", double(lower), double(upper));
    return QString::fromLatin1(text);
}

} // namespace

int32_t ExecuteColorBandsDialog(TColorBands& bands)
{
    // Zero bands or more than the arrays are meant for returns 0, the same answer as a cancel.
    if (bands.Count < 1 || bands.Count > MaxColorBands)
        return 0;
    std::vector<TRow> rows;
    // Band i lies between bounds i and i + 1, so Count bands need Count + 1 bounds.
    for (int i = 0; i < bands.Count; ++i)
        rows.push_back({RangeText(bands.Bounds[i], bands.Bounds[i + 1]), &bands.Colors[i], &bands.BandShown[i]});
    return ExecuteRows(QString::fromStdString(Cp1251ToUtf8("Цветовые интервалы")), rows);
}

int32_t ExecuteColorScaleDialog(TColorScale& scale)
{
    if (scale.Count <= 0 || scale.Entries == nullptr)
        return 0;
    std::vector<TRow> rows;
    for (int i = 0; i < scale.Count; ++i) {
        TColorScaleEntry& entry = scale.Entries[i];
        // The length is capped at the field size because a label that fills its field has no
        // terminating zero.
        const std::string utf8 = Cp1251ToUtf8(std::string_view(entry.Label, qstrnlen(entry.Label, ColorScaleLabelSize)));
        const QString label = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        rows.push_back({label, &entry.Color, &entry.Shown});
    }
    return ExecuteRows(QString::fromStdString(Cp1251ToUtf8("Шкала цветов")), rows);
}
