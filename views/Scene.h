#pragma once
// A scene: the drawable items of a view's model and their drawing lists.
// The view layer fills it; Clear releases them.
class TScene {
public:
    TScene() = default;
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
    virtual ~TScene() = default;

    virtual void Clear() {}
};
