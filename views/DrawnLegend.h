#pragma once
// The legend's title and labels of each view as last drawn, top down, for
// those who check what the user reads; empty for a view drawn without one.
#include <map>
#include <string>
#include <vector>

class TOpenGLView;

std::map<const TOpenGLView*, std::vector<std::string>>& DrawnLegends();
