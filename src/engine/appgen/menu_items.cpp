/*
 * Edits a menu's items as a flat list in which each item holds the index of its container, so an
 * insertion or removal has to correct the indexes behind it. AgnInsertMenuItem and
 * AgnRemoveMenuItem make that correction, and the other changing functions go through them. All of
 * it rests on tree order: a container comes before its items, and a sub-tree is one unbroken run,
 * which AgnSubtreeEnd measures.
 */
#include "engine/appgen/menu_items.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace qv {
namespace {

constexpr std::size_t kMaxTopLevelItems = 99;

int32_t Index(std::size_t index) {
    return static_cast<int32_t>(index);
}

}  // namespace

std::size_t AgnSubtreeEnd(const AgnMenuItems& items, std::size_t index) {
    // In tree order the first later item whose container lies before this one ends the run. With
    // containers 0, 1, 1, 0 for items 1 to 4, the sub-tree of item 1 ends at 4.
    std::size_t end = index + 1;
    while (end < items.size() && items[end].parent >= Index(index)) ++end;
    return end;
}

std::vector<std::size_t> AgnChildrenOf(const AgnMenuItems& items, std::size_t parent) {
    std::vector<std::size_t> children;
    for (std::size_t i = parent + 1; i < AgnSubtreeEnd(items, parent); i = AgnSubtreeEnd(items, i)) {
        children.push_back(i);
    }
    return children;
}

void AgnInsertMenuItem(AgnMenuItems& items, std::size_t at, const AgnMenuItem& item) {
    // Shifted before the insertion, so the new item's own container is taken as given and has to
    // lie before the place.
    for (std::size_t later = at; later < items.size(); ++later) {
        if (items[later].parent >= Index(at)) ++items[later].parent;
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
}

void AgnRemoveMenuItem(AgnMenuItems& items, std::size_t index) {
    if (index == 0 || index >= items.size()) return;
    const std::size_t end = AgnSubtreeEnd(items, index);
    const auto removed = Index(end - index);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index), items.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t later = index; later < items.size(); ++later) {
        // Nothing left can point into the removed run, so a container past the index was past the
        // run too: with items 1 to 3 removed, container 4 becomes 1.
        if (items[later].parent > Index(index)) items[later].parent -= removed;
    }
}

bool AgnMayInsertAfter(const AgnMenuItems& items, std::size_t index) {
    if (items[index].origin != AgnMenuOrigin::Inherited) return true;
    if (index + 1 >= items.size()) return true;
    const AgnMenuItem& next = items[index + 1];
    return next.origin != AgnMenuOrigin::Inherited || next.parent != items[index].parent;
}

bool AgnWindowHasItem(const AgnMenuItems& items, std::string_view window) {
    return std::ranges::any_of(items, [&](const AgnMenuItem& item) {
        return item.origin != AgnMenuOrigin::Inherited && item.window == window;
    });
}

std::size_t AgnInsertItemsAfter(AgnMenuItems& items, std::size_t index, std::span<const AgnMenuItem> added) {
    const int32_t parent = items[index].parent;
    const std::size_t first = AgnSubtreeEnd(items, index);
    std::size_t at = first;
    for (AgnMenuItem item : added) {
        item.parent = parent;
        AgnInsertMenuItem(items, at++, item);
    }
    return first;
}

std::size_t AgnInsertFirstChildren(AgnMenuItems& items, std::size_t parent, std::span<const AgnMenuItem> added) {
    std::size_t at = parent + 1;
    for (AgnMenuItem item : added) {
        item.parent = Index(parent);
        AgnInsertMenuItem(items, at++, item);
    }
    return parent + 1;
}

int32_t AgnInsertWindowItems(AgnMenuItems& items, std::span<const AgnMenuItem> windows, int32_t position) {
    if (items.empty()) return 0;
    std::vector<std::size_t> topLevel = AgnChildrenOf(items, 0);
    if (topLevel.size() > kMaxTopLevelItems) topLevel.resize(kMaxTopLevelItems);
    if (topLevel.empty()) return 0;
    // With three top-level items, 0 becomes 1 and 7 becomes 3.
    position = std::clamp(position, 1, Index(topLevel.size()));
    const std::size_t container = topLevel[static_cast<std::size_t>(position - 1)];
    std::size_t at = AgnSubtreeEnd(items, container);
    std::unordered_set<std::string> opened;  // Windows that an item of this menu opens.
    for (const AgnMenuItem& item : items) {
        if (item.origin != AgnMenuOrigin::Inherited) opened.emplace(item.window);
    }
    for (AgnMenuItem item : windows) {
        // The set grows with each item added, so a window listed twice gets one item.
        if (!opened.emplace(item.window).second) continue;
        item.parent = Index(container);
        AgnInsertMenuItem(items, at++, item);
    }
    return position;
}

void AgnRemoveWindowItems(AgnMenuItems& items, std::string_view window) {
    // Backwards, since a removal moves only what follows it. The root is not looked at, and an
    // item's descendants go with it whatever their origin.
    for (std::size_t i = items.size(); i-- > 1;) {
        if (i < items.size() && items[i].origin == AgnMenuOrigin::New && items[i].window == window) {
            AgnRemoveMenuItem(items, i);
        }
    }
}

}  // namespace qv
