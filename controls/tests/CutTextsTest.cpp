// The shared cut-text check itself: it finds a label, a button, a check box
// and a list line narrower than their texts, and nothing in a laid-out form.
#include "CutTexts.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QVBoxLayout>

#include "FitToTexts.h"

TEST(CutTextsTest, FindsEachKindOfCutTextAndPassesALaidOutForm)
{
    const QString longText = QStringLiteral("A rather long text that needs room to show whole");
    QDialog fixed;
    // This dialog has no layout, so the narrow sizes given below stay as set. The text of nearly
    // fifty letters cannot fit into 60 or 80 pixels.
    fixed.resize(400, 300);
    auto* label = new QLabel(longText, &fixed);
    label->setObjectName(QStringLiteral("Label"));
    label->setGeometry(0, 0, 60, 20);
    auto* button = new QPushButton(longText, &fixed);
    button->setObjectName(QStringLiteral("Button"));
    button->setGeometry(0, 30, 60, 24);
    auto* box = new QCheckBox(longText, &fixed);
    box->setObjectName(QStringLiteral("Box"));
    box->setGeometry(0, 60, 60, 20);
    auto* list = new QListWidget(&fixed);
    list->setObjectName(QStringLiteral("List"));
    list->addItem(longText);
    list->setGeometry(0, 90, 80, 100);
    const std::vector<std::string> cut = CutTexts(&fixed);
    std::vector<std::string> names;
    // A reported line begins with the object name and a colon. Comparing just the part before it
    // leaves the rest of the wording free.
    for (const std::string& line : cut)
        names.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ((std::vector<std::string>{"Label", "Button", "Box", "List"}), names);

    QDialog laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    layout->addWidget(new QLabel(longText, &laidOut));
    layout->addWidget(new QPushButton(longText, &laidOut));
    layout->addWidget(new QCheckBox(longText, &laidOut));
    auto* fitted = new QListWidget(&laidOut);
    fitted->addItem(longText + longText);
    // The list holds the text twice over in one line, so it needs more width than its neighbours
    // and is fitted before it joins the layout.
    FitListToTexts(fitted);
    layout->addWidget(fitted);
    const std::vector<std::string> none = CutTexts(&laidOut);
    // front() must not be called on an empty vector, hence the choice before it is used as the
    // failure message.
    EXPECT_TRUE(none.empty()) << (none.empty() ? std::string() : none.front());
}
