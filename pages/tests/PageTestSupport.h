#pragma once
// What the page tests share: a recording of the message boxes and balloons,
// and typing a text into a row of a box as the user does.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"

class TRecordingDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return Answer;
    }
    void ShowTrayBalloon(const char* text, const char*, int flags) override
    {
        Balloons.emplace_back(text);
        Flags.push_back(flags);
    }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes;
    std::vector<std::string> Balloons;
    std::vector<int> Flags;
    int Answer = idOk;
};

inline void TypeInto(TAttributeBox* box, CItem* item, const char* text)
{
    box->SelectLine(box->LineOfItem(item));
    box->OpenEditor();
    TEditEx* edit = box->GetEdit();
    ASSERT_TRUE(edit != nullptr && edit->isVisible());
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
}
