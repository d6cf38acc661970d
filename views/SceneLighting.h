#pragma once
// Whether lit scene items may switch lighting on: the monotone and line
// render styles of a view draw every item unlit. Set for one drawing of a
// scene.
bool SceneLightingAllowed();

class TSceneLightingScope {
public:
    explicit TSceneLightingScope(bool allowed);
    ~TSceneLightingScope();
    TSceneLightingScope(const TSceneLightingScope&) = delete;
    TSceneLightingScope& operator=(const TSceneLightingScope&) = delete;

private:
    bool m_Kept;
};
