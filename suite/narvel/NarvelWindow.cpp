/*
 * Shows a dialog that computes the properties of a beam cross-section and writes them to the file
 * named on the command line. The section is either a listed shape with its dimensions or a contour
 * read from a file. Changing the shape only rearranges the input fields; computing reads them,
 * stores the result and displays it. Accepting the dialog computes again, writes the file and
 * closes only if both succeed. The process exit code tells the caller whether a result was
 * written.
 */
#include "NarvelWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <clocale>
#include <cstdio>

#include "Cp1251.h"

namespace {
// Strings in the model's CP1251 must pass through here, since QString::fromStdString expects
// UTF-8. Paths are already UTF-8 and skip it.
QString Text(const std::string& text)
{
    return QString::fromStdString(Cp1251ToUtf8(text));
}

// The whole trimmed text must be a number with a decimal point, whatever the locale. "12,5" fails
// because parsing stops at the comma; value may then already hold 12, so use it only when true is
// returned.
bool ParseNumber(const QString& text, double& value)
{
    const std::string s = text.trimmed().toStdString();
    const auto parsed = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && parsed.ec == std::errc() && parsed.ptr == s.data() + s.size();
}

QString Describe(const TNarvelResult& r)
{
    char ik[64] = "не вычисляется";
    if (r.HasIk)
        std::snprintf(ik, sizeof ik, "%.6e м4", r.Ik);
    char text[512];
    std::snprintf(text, sizeof text, "F = %.6e м2\nIx = %.6e м4\nIy = %.6e м4\nIk = %s\nKx = %.4f\nKy = %.4f", r.F,
                  r.Ix, r.Iy, ik, r.Kx, r.Ky);
    return Text(text);
}
} // namespace

TNarvelWindow::TNarvelWindow(std::string resultPath, QWidget* owner) : QDialog(owner), ResultPath(std::move(resultPath))
{
    setWindowTitle(Text("Narvel: характеристики сечения"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    ShapeBox = new QComboBox(this);
    // The list keeps the order of NarvelShapes, so a combo index is also a shape index. The
    // contour entry comes last and its index equals the number of shapes.
    for (const TNarvelShape& shape : NarvelShapes())
        ShapeBox->addItem(Text(shape.Name));
    ShapeBox->addItem(Text("Контур из файла"));
    form->addRow(Text("Форма"), ShapeBox);
    // Six rows are created once and later shown or hidden. Compute reads one edit per dimension,
    // so no shape may list more than six.
    for (int i = 0; i < 6; ++i) {
        DimensionLabels[i] = new QLabel(this);
        DimensionEdits[i] = new QLineEdit(this);
        form->addRow(DimensionLabels[i], DimensionEdits[i]);
    }
    auto* contour = new QHBoxLayout();
    ContourEdit = new QLineEdit(this);
    BrowseBtn = new QPushButton(Text("..."), this);
    contour->addWidget(ContourEdit);
    contour->addWidget(BrowseBtn);
    form->addRow(Text("Файл контура"), contour);
    layout->addLayout(form);
    ComputeBtn = new QPushButton(Text("Рассчитать"), this);
    layout->addWidget(ComputeBtn);
    ResultLabel = new QLabel(this);
    ResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ResultLabel);
    auto* buttons = new QHBoxLayout();
    OkBtn = new QPushButton(Text("OK"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(Text("Отмена"), this);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Connected only after the list is filled: adding the first item changes the current index and
    // would call ShapeChanged before the rows exist. The explicit call at the end sets the initial
    // state instead.
    connect(ShapeBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ShapeChanged(); });
    connect(BrowseBtn, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, Text("Файл контура"));
        if (!path.isEmpty())
            ContourEdit->setText(path);
    });
    connect(ComputeBtn, &QPushButton::clicked, this, [this] { Compute(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(0); });
    ShapeChanged();
}

void TNarvelWindow::ShapeChanged()
{
    const int index = ShapeBox->currentIndex();
    const auto& shapes = NarvelShapes();
    const bool contour = index == static_cast<int>(shapes.size());
    for (int i = 0; i < 6; ++i) {
        // The contour test comes first because its index is past the end of shapes. A shape with
        // three dimensions shows rows 0 to 2 and hides 3 to 5; hidden edits keep their text.
        const bool used = !contour && i < static_cast<int>(shapes[static_cast<std::size_t>(index)].Dimensions.size());
        DimensionLabels[i]->setVisible(used);
        DimensionEdits[i]->setVisible(used);
        if (used)
            DimensionLabels[i]->setText(
                Text(std::string(shapes[static_cast<std::size_t>(index)].Dimensions[static_cast<std::size_t>(i)]) +
                     ", мм"));
    }
    ContourEdit->setEnabled(contour);
    BrowseBtn->setEnabled(contour);
}

// Result changes only on success; on failure the label shows the reason and the previous Result
// stays.
bool TNarvelWindow::Compute()
{
    const int index = ShapeBox->currentIndex();
    const auto& shapes = NarvelShapes();
    std::string message;
    TNarvelResult result;
    bool ok = false;
    if (index == static_cast<int>(shapes.size())) {
        ok = ComputeNarvelContour(ContourEdit->text().toStdString(), result, message);
    } else {
        std::vector<double> dimensions;
        const std::size_t count = shapes[static_cast<std::size_t>(index)].Dimensions.size();
        for (std::size_t i = 0; i < count; ++i) {
            double value = 0;
            if (!ParseNumber(DimensionEdits[i]->text(), value)) {
                message = std::string("Неверное число: ") + shapes[static_cast<std::size_t>(index)].Dimensions[i];
                break;
            }
            dimensions.push_back(value);
        }
        // An empty message means every dimension was parsed. Otherwise the list is incomplete and
        // the computation is skipped, keeping the message that names the bad field.
        ok = message.empty() && ComputeNarvelShape(index, dimensions, result, message);
    }
    if (!ok) {
        ResultLabel->setText(Text(message));
        return false;
    }
    Result = result;
    ResultLabel->setText(Describe(Result));
    return true;
}

void TNarvelWindow::OkClick()
{
    // Recomputing here makes the file match the fields as they are now, even if they were edited
    // after the last computation or never computed.
    if (!Compute())
        return;
    if (!WriteNarvelResult(ResultPath, Result)) {
        ResultLabel->setText(Text("Не удалось записать файл ") + QString::fromStdString(ResultPath));
        // The dialog stays open after a failed write, so the user can try again or cancel.
        return;
    }
    done(1);
}

// Returns 1 only when the result file was written. Cancelling, closing the window and a wrong
// argument count all return 0.
int NarvelMain(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: Narvel <result file>\n");
        return 0;
    }
    QApplication application(argc, argv);
    // Has to follow the QApplication constructor, which on Unix applies the user's locale.
    // Otherwise snprintf in Describe could print a decimal comma, which ParseNumber does not
    // accept.
    std::setlocale(LC_NUMERIC, "C");
    TNarvelWindow window(argv[1]);
    return window.exec() == 1 ? 1 : 0;
}
