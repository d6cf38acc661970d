#pragma once
// The scene of the drawable items of a pipeline model; the pipeline document
// holds one, made with the document.
#include "Scene.h"

class TDocument;

class TPipelineScene : public virtual TScene {
public:
    explicit TPipelineScene(TDocument* document) : TScene(document) {}
};
