#pragma once
// The seismic results of a project.
// Stand-in: it stands for a present set (ResultFiles) and offers no items
// yet; the readers and the item captions grow here.
#include <string>

#include "ResAsStac.h"

class TResSeism : public TResAsStac {
public:
    // The set of the project at the base path (folder and name, no
    // extension), laid out for the document's model; the main file ".rsei"
    // stays open with its head read.
    explicit TResSeism(std::string basePath, TPipelineDoc* document = nullptr);
    const std::string& GetBasePath() const { return BasePath; }

    TResAsStac* CreateNew() const override;
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) override;

private:
    std::string BasePath;
};
