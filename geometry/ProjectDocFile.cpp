// The project stream of the three parts, and the one project document.
#include <string>

#include "ProjectDoc.h"
#include "ShellServices.h"
#include "TextError.h"

void TProjectDoc::WriteToStream(std::FILE* file, std::int32_t release) const
{
    TPipeline::WriteToStream(file, release);
    WriteObjects(file, release);
    WriteBody(file, release);
}

bool TProjectDoc::ReadFromStream(std::FILE* file)
{
    if (TPipeline::ReadFromStream(file) && ReadOtherParts(file))
        return true;
    GetShellServices().CloseProgressDialog();
    return false;
}

bool TProjectDoc::ReadOtherParts(std::FILE* file)
{
    // Both parts are read aside and take their places only once both have
    // read, so a bad stream changes neither.
    TGModel objects;
    TGridDoc grid;
    const int next = std::fgetc(file);
    if (next != EOF) {
        if (std::ungetc(next, file) == EOF)
            return false;
        try {
            if (!objects.ReadObjects(file, Release) || !grid.ReadBody(file, Release, &ReadFailure))
                return false;
        } catch (const CTextError& error) {
            ReadFailure = error.Text();
            return false;
        }
    }
    AdoptObjects(objects);
    TGridDoc::DeleteContents();
    SwapBody(grid);
    OtherPartsRead = true;
    return true;
}

TProjectDoc& ProjectDoc()
{
    static TProjectDoc document;
    return document;
}

TPipelineDoc* GetPipelineDoc()
{
    return &ProjectDoc().PipelinePart();
}

TPipeline* GetPipeline()
{
    return &ProjectDoc().PipelinePart();
}

TGModelDoc* GetGModelDoc()
{
    return &ProjectDoc().GModelPart();
}

TGridDoc* GetGridDoc()
{
    return &ProjectDoc().GridPart();
}
