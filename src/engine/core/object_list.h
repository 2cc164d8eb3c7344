// Lists of objects. They hold handles and own nothing; a walk steps over objects that have been freed or deleted since
// they were listed, so deleting objects during a walk is safe.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace qv {

// Whether deletion marks count as objects. They do for those who write files.
enum class Deleted { Skip, Include };
enum class ObjSortKey { Name, Code };

inline bool ObjIsVisible(const ObjHeader* object, Deleted deleted = Deleted::Skip) {
    return object && (deleted == Deleted::Include || !object->IsDeleted());
}

template <typename T = ObjHeader>
class ObjList {
public:
    // It keeps an index, so a walk also reaches what is appended meanwhile.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        explicit Iterator(const ObjList* list) : list_(list) { Settle(); }

        T& operator*() const { return *current_; }
        T* operator->() const { return current_; }
        Iterator& operator++() {
            ++index_;
            Settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return current_ == other.current_ && (!current_ || index_ == other.index_);
        }

    private:
        void Settle() {
            for (; index_ < list_->entries_.size(); ++index_) {
                current_ = list_->entries_[index_].Get();
                if (ObjIsVisible(current_, list_->deleted_)) return;
            }
            current_ = nullptr;
        }

        const ObjList* list_ = nullptr;
        std::size_t index_ = 0;
        T* current_ = nullptr;
    };

    ObjList() = default;
    explicit ObjList(Deleted deleted) : deleted_(deleted) {}
    ObjList(std::initializer_list<T*> objects) : entries_(objects.begin(), objects.end()) {}
    template <std::derived_from<T> Derived>
    ObjList(const ObjList<Derived>& other) : deleted_(other.DeletedMode()) {
        for (T& object : other) Append(object);
    }

    Iterator begin() const { return Iterator(this); }
    Iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }
    // These three walk the list.
    std::size_t Count() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
    bool Contains(const T& object) const {
        for (const T& entry : *this) {
            if (&entry == &object) return true;
        }
        return false;
    }
    // For indexing and sorting, while nothing is deleted.
    std::vector<T*> Pointers() const {
        std::vector<T*> pointers;
        pointers.reserve(entries_.size());
        for (T& object : *this) pointers.push_back(&object);
        return pointers;
    }

    // Null when the list is empty.
    T* First() const { return begin().operator->(); }
    Deleted DeletedMode() const { return deleted_; }

    void Append(const T& object) { entries_.emplace_back(const_cast<T*>(&object)); }
    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Clear() { entries_.clear(); }
    // Not during a walk of this list.
    template <typename Predicate>
    bool RemoveIf(Predicate unwanted) {
        std::erase_if(entries_, [](Handle<T> entry) { return !entry; });
        return std::erase_if(entries_, [&](Handle<T> entry) { return unwanted(*entry); }) > 0;
    }
    bool Remove(const T& object) {
        return RemoveIf([&](const T& entry) { return &entry == &object; });
    }
    // Stable; `less` compares two T&.
    template <typename Less>
    void Sort(Less less) {
        std::erase_if(entries_, [](Handle<T> entry) { return !entry; });
        std::stable_sort(entries_.begin(), entries_.end(), [&](Handle<T> a, Handle<T> b) { return less(*a, *b); });
    }

private:
    std::vector<Handle<T>> entries_;
    Deleted deleted_ = Deleted::Skip;
};

// The objects of class T among a range of objects, in order.
template <typename T, typename Range>
ObjList<T> ObjListOfClass(const Range& objects, Deleted deleted = Deleted::Skip) {
    ObjList<T> list(deleted);
    for (const auto& entry : objects) {
        const ObjHeader* object = nullptr;
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(entry)>>) {
            object = entry;
        } else {
            object = &entry;
        }
        if (T* typed = ObjCast<T>(object); ObjIsVisible(typed, deleted)) list.Append(*typed);
    }
    return list;
}

// The links of class T that have the object as an end, in their order there: a table's columns, say.
template <typename T = ObjLink>
ObjList<T> ObjDependants(const ObjHeader& object, Deleted deleted = Deleted::Skip) {
    return ObjListOfClass<T>(object.AllDependants(), deleted);
}

// Puts the given dependants into the given order, in the places that they hold now; the others stay where they are.
void ObjReorderDependants(ObjHeader& object, const ObjList<ObjLink>& order);

// Ignores case and accents, and is stable.
std::vector<ObjHeader*> ObjSortedPointers(const ObjList<>& list, ObjSortKey key);
template <typename T>
void ObjListSort(ObjList<T>& list, ObjSortKey key) {
    list = ObjListOfClass<T>(ObjSortedPointers(list, key), list.DeletedMode());
}

// An ordered list without duplicates, whose membership test and removal take constant time: the members of a
// sub-model, the objects attached to a rule.
class ObjSet {
public:
    ObjSet() = default;
    template <typename T>
    explicit ObjSet(const ObjList<T>& objects) {
        for (const T& object : objects) Add(object);
    }

    // False when it was there already, or was not there.
    bool Add(const ObjHeader& object);
    bool Remove(const ObjHeader& object);
    bool Contains(const ObjHeader& object) const;
    void Clear() { *this = ObjSet(); }

    template <typename T = ObjHeader>
    ObjList<T> List(Deleted deleted = Deleted::Skip) const {
        return ObjListOfClass<T>(Pointers(), deleted);
    }

private:
    std::vector<ObjHeader*> Pointers() const;

    std::vector<Handle<ObjHeader>> entries_;  // A removal leaves an empty handle.
    std::unordered_map<Handle<ObjHeader>, std::size_t> positions_;
};

// Link closure: making a set of objects agree with the links between them. The first two say whether the list changed.
bool ObjListDropDanglingLinks(ObjList<>& list);
bool ObjListAddLinkEnds(ObjList<>& list);
// Links in the list bring their ends in, or leave when an end is missing; then every link of the given classes (of any
// class, when none is given) that joins two members is added.
void ObjListCloseLinks(ObjList<>& list, std::span<const ClassId> linkClasses, bool addEnds);

// One id to a line, as files store a list of objects. ObjListFromIdText, in oid_maps.h, reads it back.
std::string ObjListToIdText(const ObjList<>& list);

}  // namespace qv
