/*
 * Builds and changes the tree of multi-level titles, and cuts delimited text into words. Siblings
 * form a closed ring, so the loops here run until they are back where they began, and a broken
 * ring would keep them from ending. Add, AddChild and Union first look up the nodes they are
 * given, starting at the node they are called on and going down, never up to Host. They throw
 * before changing anything when a node is not found.
 */
#include "grid/layout/head_tree_node.h"

#include <stdexcept>

namespace vendrok::grid {

namespace {
constexpr const char* kNodeNotInTree = "Node not in Tree";
constexpr const char* kToNotInLevel = "ATo not in level";
} // namespace

THeadTreeNode::THeadTreeNode(std::string text, int height, int width)
    : Height(height), Next(this), Text(std::move(text)), Width(width)
{
}

// Frees the children alone: siblings are not deleted, and the node is not taken out of its ring.
THeadTreeNode::~THeadTreeNode()
{
    FreeAllChild();
}

void THeadTreeNode::FreeAllChild()
{
    if (!Child)
        return;
    THeadTreeNode* first = Child;
    THeadTreeNode* node = first;
    Child = nullptr;
    do {
        THeadTreeNode* next = node->Next;
        delete node;
        node = next;
    } while (node != first);
}

bool THeadTreeNode::findInRing(const THeadTreeNode* node) const
{
    const THeadTreeNode* n = this;
    do {
        if (n == node)
            return true;
        if (n->Child && n->Child->findInRing(node))
            return true;
        n = n->Next;
    } while (n != this);
    return false;
}

bool THeadTreeNode::Find(const THeadTreeNode* node) const
{
    return findInRing(node);
}

THeadTreeNode* THeadTreeNode::Add(THeadTreeNode* after, const std::string& text, int height, int width)
{
    if (!after || !Find(after))
        throw std::runtime_error(kNodeNotInTree);
    auto* node = new THeadTreeNode(text, height, width);
    node->Host = after->Host;
    // The new node takes over the old link before that is overwritten, which keeps the ring
    // closed.
    node->Next = after->Next;
    after->Next = node;
    return node;
}

THeadTreeNode* THeadTreeNode::AddChild(THeadTreeNode* node, const std::string& text, int height, int width)
{
    if (!node || !Find(node))
        throw std::runtime_error(kNodeNotInTree);
    if (!node->Child) {
        auto* child = new THeadTreeNode(text, height, width);
        child->Host = node;
        node->Child = child;
        return child;
    }
    THeadTreeNode* last = node->Child;
    while (last->Next != node->Child)
        last = last->Next;
    return Add(last, text, height, width);
}

THeadTreeNode* THeadTreeNode::Union(THeadTreeNode* from, THeadTreeNode* to, int height,
                                    const std::string& text)
{
    if (!from || !to || !Find(from) || !Find(to))
        throw std::runtime_error(kNodeNotInTree);
    THeadTreeNode* host = from->Host;
    // `to` must follow `from` among the same siblings, before the ring closes.
    const THeadTreeNode* first = host ? host->Child : nullptr;
    THeadTreeNode* scan = from;
    THeadTreeNode* before = nullptr; // the sibling before `from`
    while (scan != to) {
        scan = scan->Next;
        // Reaching the host's first child means the ring has wrapped: among A, B, C a run from C
        // to A throws, though A follows C in the ring.
        if (scan == from || (first && scan == first))
            throw std::runtime_error(kToNotInLevel);
    }
    for (THeadTreeNode* n = from;; n = n->Next)
        if (n->Next == from) {
            before = n;
            break;
        }
    auto* group = new THeadTreeNode(text, height, 0);
    group->Host = host;
    group->LineWidth = from->LineWidth;
    const bool fromWasFirst = host && host->Child == from;
    // Must be read before to->Next is changed below.
    const bool wholeRing = to->Next == from;
    // Cut the run out of the ring and put the group in its place.
    THeadTreeNode* after = to->Next;
    to->Next = from;
    group->Child = from;
    int width = 0;
    int count = 0;
    THeadTreeNode* n = from;
    do {
        n->Host = group;
        n->Height -= height;
        width += n->Width + n->LineWidth;
        ++count;
        n = n->Next;
    } while (n != from);
    // The group has a line width of its own, so one line is taken off: widths 50 and 30 with lines
    // of 1 add up to 82, and the group gets 81 plus its line.
    if (group->LineWidth >= 1)
        width -= group->LineWidth;
    group->Width = width;
    if (wholeRing) {
        group->Next = group;
    } else {
        before->Next = group;
        group->Next = after;
    }
    // The host still points at a node that now hangs under the group.
    if (fromWasFirst || (host && wholeRing))
        host->Child = group;
    (void)count;
    return group;
}

void THeadTreeNode::ForEach(const std::function<void(THeadTreeNode&)>& proc)
{
    THeadTreeNode* n = this;
    do {
        // The link is read before proc runs, so a sibling that proc adds right after n is not
        // visited, while children it adds are. proc must not delete n, whose Child is read
        // afterwards.
        THeadTreeNode* next = n->Next;
        proc(*n);
        if (n->Child)
            n->Child->ForEach(proc);
        n = next;
    } while (n != this);
}

int THeadTreeNode::ChildCount() const
{
    if (!Child)
        return 0;
    int count = 0;
    const THeadTreeNode* n = Child;
    do {
        ++count;
        n = n->Next;
    } while (n != Child);
    return count;
}

// A run of delimiters counts as one break: in "ab||cd" with '|' as the delimiter, word 2 is at 4.
// An n below 1 matches no word and gives -1.
int WordPosition(int n, const std::string& text, char delimiter)
{
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == delimiter)
            ++i;
        if (i >= text.size())
            break;
        if (++count == n)
            return static_cast<int>(i);
        while (i < text.size() && text[i] != delimiter)
            ++i;
    }
    return -1;
}

std::string ExtractWord(int n, const std::string& text, char delimiter)
{
    const int pos = WordPosition(n, text, delimiter);
    if (pos < 0)
        return {};
    const std::size_t end = text.find(delimiter, static_cast<std::size_t>(pos));
    return text.substr(static_cast<std::size_t>(pos),
                       end == std::string::npos ? std::string::npos : end - pos);
}

} // namespace vendrok::grid
