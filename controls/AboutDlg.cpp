/*
 * Builds the about dialog completely in its constructor, so nothing has to be filled in before it
 * is shown. The two free functions make its texts as plain strings without touching a widget and
 * can be called with no dialog open. The widgets are children of the dialog and are destroyed with
 * it.
 */
#include "AboutDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "NormTable.h"
#include "QtText.h"

std::string ReleaseLine()
{
    return "Релиз: " + std::to_string(kProgramRelease) + " (" + std::to_string(kProgramPatch) + ")";
}

std::vector<std::string> NormLines()
{
    std::vector<std::string> lines;
    // The table has no count: a row whose Label is null ends it and has to stay last.
    for (const TLabelledEntry* row = NormTable; row->Label; ++row) {
        // Extra is an untyped pointer that holds the document's name here. A row without one gives
        // empty brackets after its label.
        const char* document = static_cast<const char*>(row->Extra);
        lines.push_back(std::string(row->Label) + " (" + (document ? document : "") + ")");
    }
    return lines;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(ToQString("О программе ..."));
    Image1 = new QLabel(this);
    // Falls back to the style's information icon when the application has set no window icon, so
    // the image is not left empty.
    Image1->setPixmap(QApplication::windowIcon().isNull()
                          ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                          : QApplication::windowIcon().pixmap(32, 32));
    Label2 = new QLabel(ToQString("Программный комплекс КЕСТРУН'2025 предназначен для автоматизированных "
                                  "прочностных расчетов трубопроводов  различного назначения в соответствии "
                                  "с требованиями российских Норм"),
                        this);
    Label2->setWordWrap(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const std::string& line : NormLines())
        Memo1->appendPlainText(ToQString(line));
    VersionLabel = new QLabel(ToQString(ReleaseLine()), this);
    OK = new QPushButton(ToQString("OK"), this);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, Qt::AlignTop);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(Memo1, 1, 0, 1, 2);
    layout->addWidget(VersionLabel, 2, 0, 1, 2);
    layout->addWidget(OK, 3, 1, Qt::AlignRight);
}
