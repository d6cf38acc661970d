/*
 * Stands in for the document's dialogs: each call is answered from public fields that a test sets
 * beforehand. The list, page, move and number calls log their input before the answer is looked
 * at, so a cancelled dialog is logged too; rotate and reflect keep nothing. The answers start out
 * as Cancel, so a test has to opt in to OK.
 */
#pragma once
// Document dialogs that answer as each test says and keep what they were shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DocumentDialogs.h"
#include "Element.h"

class TRecordingDocumentDialogs : public TDocumentDialogs {
public:
    int ExecuteListDialog(const char* title, const std::vector<std::string>& lines, int first) override
    {
        ListTitles.emplace_back(title);
        // Replaced on each call, while ListTitles grows, so after two list dialogs the lines
        // belong to the second.
        ListLines = lines;
        ListFirst = first;
        return ListAnswer;
    }
    bool ExecuteTemplatePage(TTemplatePageRequest& request) override
    {
        Pages.push_back(request);
        // Cloned before FillPage can edit the template that the logged request still points to. A
        // null template adds a null entry, which keeps Shown and Pages in step by index.
        Shown.emplace_back(request.Template != nullptr ? request.Template->Clone() : nullptr);
        if (PageAnswer && FillPage)
            FillPage(request);
        return PageAnswer;
    }
    bool ExecuteMoveDialog(TMoveDlgData& dialog) override
    {
        // Copied before the answers are written, so the log holds the values the command offered,
        // not those in Move.
        MoveShown.push_back(dialog);
        if (!MoveOk)
            return false;
        dialog.EditX = Move[0];
        dialog.EditY = Move[1];
        dialog.EditZ = Move[2];
        return true;
    }
    bool ExecuteRotateDialog(TRotateDlgData& dialog) override
    {
        if (!RotateOk)
            return false;
        dialog.EditRX = Rotate[0];
        dialog.EditRY = Rotate[1];
        dialog.EditRZ = Rotate[2];
        return true;
    }
    bool ExecuteReflectDialog(TReflectDlgData& dialog) override
    {
        if (!ReflectOk)
            return false;
        dialog.EditNX = Normal[0];
        dialog.EditNY = Normal[1];
        dialog.EditNZ = Normal[2];
        return true;
    }
    bool ExecuteNumberDialog(TNumberDlgData& dialog) override
    {
        NumberShown.push_back(dialog);
        if (!NumberOk)
            return false;
        dialog.EditN = Number;
        return true;
    }

    // -1 answers Cancel.
    int ListAnswer = -1;
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListLines;
    int ListFirst = -2;
    bool PageAnswer = false;
    // Writes "the page" into the template on OK.
    std::function<void(TTemplatePageRequest&)> FillPage;
    std::vector<TTemplatePageRequest> Pages;
    // Copies of the templates as the pages were given them.
    std::vector<std::shared_ptr<TElement>> Shown;
    bool MoveOk = false;
    float Move[3] = {};
    std::vector<TMoveDlgData> MoveShown;
    bool RotateOk = false;
    float Rotate[3] = {};
    bool ReflectOk = false;
    float Normal[3] = {};
    bool NumberOk = false;
    std::int32_t Number = 0;
    std::vector<TNumberDlgData> NumberShown;
};
