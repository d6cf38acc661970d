#pragma once
// The view of the project window: the whole pipeline view, whose drawing,
// picking, bounds, captions and notices go to the pipeline code in the
// pipe-stress edition and to the FE and geometric-model code otherwise. The
// edition is read at every call, so a switch takes effect at the next one.
#include "PipelineView.h"

class TProjectView : public TPipelineView {
public:
    explicit TProjectView(TViewHost* host = nullptr);

    // True while the pipeline code answers (the pipe-stress edition).
    static bool PipelineEdition();
    // The FE part of the shown document holds a model.
    bool FEPartActive() const;

    void SetDocument(TDocument* document) override;
    void ResetDisplay() override;
    void ComputeBounds() override;
    void DrawScene() override;
    void DrawOverlays(QPainter* dc) override;
    void QuickDrawScene() override;
    void DrawAnimationFrame(int frame) override;
    void ShowStep(int step) override;
    void RestoreDisplay() override;
    bool PickAt(uint32_t flags, TWindowPoint point) override;
    bool PickInBox(uint32_t flags, TWindowPoint first, TWindowPoint second) override;
    void RebuildPickTable() override;
    void UpdateResultCaption() override;
    bool FilterSceneItem(TSceneItem* item) override;
    void OnDocumentUpdate(int hint, int argument) override;
};
