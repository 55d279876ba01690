#pragma once

#include <functional>
#include <string>

namespace vendrok::grid {

class TColumnEx;

// A node of the multi-level title tree. Children hang from Child; siblings
// form a ring through Next (the last points back to the first; a lone node
// points to itself). A node owns its children.
class THeadTreeNode {
public:
    THeadTreeNode(std::string text, int height, int width);
    ~THeadTreeNode();
    THeadTreeNode(const THeadTreeNode&) = delete;
    THeadTreeNode& operator=(const THeadTreeNode&) = delete;

    THeadTreeNode* Child = nullptr;
    TColumnEx* Column = nullptr;
    bool Drawn = false;
    int Height;
    THeadTreeNode* Host = nullptr;
    THeadTreeNode* Next;
    std::string Text;
    int LineWidth = 0;
    int Width;
    int MarkerSpace = 0;

    // Inserts a new sibling after `after` (which must be in this tree).
    THeadTreeNode* Add(THeadTreeNode* after, const std::string& text, int height, int width);
    // Appends a new last child of `node` (which must be in this tree).
    THeadTreeNode* AddChild(THeadTreeNode* node, const std::string& text, int height, int width);
    // Groups the siblings from..to under a new node with the text; each moved
    // node loses `height` and the new node spans their widths and lines.
    THeadTreeNode* Union(THeadTreeNode* from, THeadTreeNode* to, int height, const std::string& text);
    // Whether the node lies in this node's subtree, its siblings included.
    bool Find(const THeadTreeNode* node) const;
    void FreeAllChild();
    // Parents before children, over the subtree and its siblings.
    void ForEach(const std::function<void(THeadTreeNode&)>& proc);
    int ChildCount() const;

private:
    bool findInRing(const THeadTreeNode* node) const;
};

// The n-th (1-based) word of a text; words are runs of characters other
// than the delimiter. Empty when there is no such word.
std::string ExtractWord(int n, const std::string& text, char delimiter);
// Position (0-based byte index) of the n-th word, or -1.
int WordPosition(int n, const std::string& text, char delimiter);

} // namespace vendrok::grid
