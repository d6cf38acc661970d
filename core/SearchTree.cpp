#include "SearchTree.h"

// The key types the program uses.
template class CSearchTree<std::int32_t>;
template class CSearchTree<float>;
template class CSearchTree<double>;
