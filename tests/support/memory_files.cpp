/*
 * Emulates a Windows file system in one map from lower-case full path to node, so that tests leave
 * the disk alone. Paths go through Resolve and KeyOf before a lookup, which makes relative names,
 * slashes and letter case meet in one key. Open, Delete and Replace ask Fails before IsHeld, since
 * Fails resets the reason that LastFailure reports and IsHeld may then set it to InUse. Only
 * ReadCheckoutFile and Import read real files.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/paths.h"
#include "support/memory_host.h"

namespace qv {
namespace {

std::string KeyOf(std::string_view fullPath) {
    return StrToLower(FilStripTrailingBackslash(fullPath));
}

std::string ParentOf(std::string_view fullPath) {
    return std::string(fullPath.substr(0, fullPath.rfind('\\')));
}

std::filesystem::path InCheckout(std::string_view checkoutPath) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / checkoutPath;
}

}  // namespace

std::optional<std::string> ReadCheckoutFile(std::string_view checkoutPath) {
    const std::ifstream file(InCheckout(checkoutPath), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Shares the node's text with the map, so a file that is deleted or replaced while open keeps its
// old text for this handle. Open passes only files, so contents is not null here. The TestFiles
// must outlive the handle.
class TestFiles::OpenFile : public FilHandle {
public:
    OpenFile(TestFiles& files, Node node, FilOpenMode mode) : files_(files), node_(std::move(node)), mode_(mode) {}

    std::optional<std::size_t> Read(std::span<char> buffer) override {
        if (mode_ == FilOpenMode::Write || Fails(FileOperation::Read) || Locked()) return std::nullopt;
        // A seek may leave the position beyond the end, where copy would throw; the minimum turns
        // that into a read of 0 bytes, which is also the answer at the end of the file.
        const std::size_t count = Text().copy(buffer.data(), buffer.size(), std::min(position_, Text().size()));
        position_ += count;
        return count;
    }

    // A write that fails leaves half of its bytes behind, as a full disk would.
    bool Write(std::string_view bytes) override {
        if (mode_ == FilOpenMode::Read || Locked()) return false;
        const bool fails = Fails(FileOperation::Write);
        if (fails) bytes.remove_suffix(bytes.size() / 2);
        // Fills the gap with zero bytes when the position is beyond the end, since replace would
        // throw there: "abc" with position 5 and bytes "XY" becomes 7 bytes long.
        Text().resize(std::max(Text().size(), position_));
        Text().replace(position_, bytes.size(), bytes);
        position_ += bytes.size();
        return !fails;
    }

    bool Seek(uint64_t position) override {
        position_ = static_cast<std::size_t>(position);
        return !Fails(FileOperation::Seek);
    }

    std::optional<uint64_t> Size() override { return Text().size(); }
    // Writes reach the shared text at once, so Flush and Close do nothing but give a scripted
    // failure its turn.
    bool Flush() override { return !Fails(FileOperation::Flush); }
    bool Close() override { return !Fails(FileOperation::Close); }

private:
    std::string& Text() { return *node_.contents; }
    bool Fails(FileOperation operation) { return files_.Fails(operation, node_.path); }
    bool Locked() { return files_.IsHeld(node_.path, FileHold::Lock); }

    TestFiles& files_;
    Node node_;
    FilOpenMode mode_;
    std::size_t position_ = 0;
};

TestFiles::TestFiles() : current_("C:\\WORK") {
    for (const std::string_view directory : {"C:\\WORK", "C:\\TEMP", "C:\\QV"}) PutDirectory(directory);
}

void TestFiles::Put(std::string_view path, std::string_view contents) {
    const std::string full = Resolve(path);
    // The added backslash matters for a file at the root: Resolve takes a bare "C:" as the current
    // directory of the drive, not as its root.
    PutDirectory(ParentOf(full) + '\\');
    // Sets a new string instead of changing the old one, so handles already open go on with the
    // former text.
    nodes_[KeyOf(full)] = {full, std::make_shared<std::string>(contents)};
}

std::optional<std::string> TestFiles::Get(std::string_view path) {
    const Node* node = Find(path);
    if (!node || !node->contents) return std::nullopt;
    return *node->contents;
}

void TestFiles::PutDirectory(std::string_view path) {
    // Walks up until a directory is already there. On an empty map C:\A\B adds itself, C:\A and
    // C:, and the parent of C: is C: again, because ParentOf finds no backslash to cut at; that
    // key now exists, which ends the loop.
    std::string full = FilStripTrailingBackslash(Resolve(path));
    while (nodes_.emplace(KeyOf(full), Node{full}).second) full = ParentOf(full);
}

std::vector<std::string> TestFiles::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [key, node] : nodes_) {
        if (node.contents) paths.push_back(node.path);
    }
    return paths;
}

bool TestFiles::Import(std::string_view checkoutPath, std::string_view path) {
    if (!std::filesystem::is_directory(InCheckout(checkoutPath))) {
        const std::optional<std::string> contents = ReadCheckoutFile(checkoutPath);
        if (contents) Put(path, *contents);
        return contents.has_value();
    }
    PutDirectory(path);
    for (const auto& entry : std::filesystem::directory_iterator(InCheckout(checkoutPath))) {
        const std::string name = entry.path().filename().string();
        if (!Import(StrCat(checkoutPath, "/", name), FilJoinPath(path, name))) return false;
    }
    return true;
}

void TestFiles::FailOnce(std::optional<FileOperation> operation, int skip) {
    failure_ = Failure{operation, skip};
}

void TestFiles::Hold(std::string_view path, FileHold hold) {
    holds_[StrToLower(Resolve(path))] = hold;
}

void TestFiles::Release(std::string_view path) {
    holds_.erase(StrToLower(Resolve(path)));
}

// Without a hold to look for, either kind counts. A hit also sets the reason for the failure,
// which a later call of Fails would reset.
bool TestFiles::IsHeld(const std::string& path, std::optional<FileHold> hold) {
    const auto found = holds_.find(StrToLower(Resolve(path)));
    const bool held = found != holds_.end() && (!hold || found->second == *hold);
    if (held) lastFailure_ = FilFailure::InUse;
    return held;
}

std::optional<FilStamp> TestFiles::StampOf(const std::string& path) {
    const Node* node = Find(path);
    if (!node || !node->contents) return std::nullopt;
    return FilStamp{std::hash<std::string>{}(*node->contents), node->contents->size()};
}

bool TestFiles::Fails(FileOperation operation, const std::string& path) {
    lastFailure_ = FilFailure::Other;
    if (failWhen && failWhen(operation, path)) return true;
    // Operations of another kind, and those that failWhen refused, do not reach the countdown.
    // With skip 2 two calls pass, taking it from 2 to 1 and from 1 to 0; the third fails and
    // clears the failure.
    if (!failure_ || failure_->operation.value_or(operation) != operation || failure_->skip-- > 0) return false;
    failure_.reset();
    return true;
}

std::string TestFiles::Resolve(std::string_view path) const {
    std::string given = StrReplaceCharSet(path, "/", '\\');
    const bool endsInBackslash = given.ends_with('\\');
    std::string root = given.starts_with("\\\\") ? "\\" : current_.substr(0, 2);
    if (given.size() >= 2 && given[1] == ':') {
        root = given.substr(0, 2);
        given.erase(0, 2);
    }
    // A path without a leading backslash starts at the current directory, but only on the same
    // drive: with C:\WORK current, "C:x" is C:\WORK\x, while "D:x" is D:\x.
    if (!given.starts_with('\\') && StrStartsWithNoCase(current_, root)) given = FilJoinPath(current_.substr(2), given);

    std::string full = root;
    for (const std::string_view name : StrSplit(given, "\\")) {
        if (name == "..") {
            if (full != root) full = ParentOf(full);
        } else if (name != ".") {
            full += StrCat("\\", name.substr(0, name.find_last_not_of(". ") + 1));
        }
    }
    return full == root || endsInBackslash ? full + '\\' : full;
}

TestFiles::Node* TestFiles::Find(std::string_view path) {
    const auto found = nodes_.find(KeyOf(Resolve(path)));
    return found == nodes_.end() ? nullptr : &found->second;
}

bool TestFiles::HasParent(std::string_view path) {
    return KindOf(ParentOf(FilStripTrailingBackslash(Resolve(path))) + '\\') == FilKind::Directory;
}

std::unique_ptr<FilHandle> TestFiles::Open(const std::string& path, FilOpenMode mode) {
    const FilKind kind = KindOf(path);
    if (Fails(FileOperation::Open, Resolve(path)) || kind == FilKind::Directory) return nullptr;
    // A file whose bytes are locked still opens, and its reads and writes fail later. Create would
    // empty the file, so there either kind of hold refuses.
    if (IsHeld(path, FileHold::Sharing) || (mode == FilOpenMode::Create && IsHeld(path))) return nullptr;
    if (kind == FilKind::Missing) {
        // Put makes missing directories itself, so the parent has to be checked before it is
        // called.
        if ((mode != FilOpenMode::Create && mode != FilOpenMode::CreateNew) || !HasParent(path)) return nullptr;
        Put(path, "");
    } else if (mode == FilOpenMode::CreateNew) {
        return nullptr;
    }
    if (mode == FilOpenMode::Create) Find(path)->contents->clear();
    return std::make_unique<OpenFile>(*this, *Find(path), mode);
}

FilKind TestFiles::KindOf(const std::string& path) {
    const Node* node = Find(path);
    if (!node) return FilKind::Missing;
    return node->contents ? FilKind::File : FilKind::Directory;
}

bool TestFiles::Delete(const std::string& path) {
    const std::string full = Resolve(path);
    if (Fails(FileOperation::Delete, full) || IsHeld(full)) return false;
    return KindOf(full) == FilKind::File && nodes_.erase(KeyOf(full)) > 0;
}

bool TestFiles::Replace(const std::string& source, const std::string& target) {
    const std::string full = Resolve(target);
    if (Fails(FileOperation::Replace, full) || IsHeld(full) || KindOf(source) != FilKind::File) return false;
    if (!HasParent(full) || KindOf(full) == FilKind::Directory) return false;
    // Taking the source out before the target is set lets a file replace itself. The target gets
    // the source's own text object, so a handle still open on the source writes to the target from
    // now on.
    auto moved = nodes_.extract(KeyOf(Resolve(source)));
    nodes_[KeyOf(full)] = {full, moved.mapped().contents};
    return true;
}

bool TestFiles::MakeDirectory(const std::string& path) {
    if (Fails(FileOperation::MakeDirectory, Resolve(path)) || Find(path) || !HasParent(path)) return false;
    PutDirectory(path);
    return true;
}

bool TestFiles::DeleteDirectory(const std::string& path) {
    const std::string full = Resolve(path);
    if (Fails(FileOperation::Delete, full) || KindOf(full) != FilKind::Directory || !List(full).empty()) return false;
    return nodes_.erase(KeyOf(full)) > 0;
}

std::vector<FilEntry> TestFiles::List(const std::string& directory) {
    const std::string parent = KeyOf(Resolve(directory));
    std::vector<FilEntry> entries;
    for (const auto& [key, node] : nodes_) {
        // The root is its own parent, so without the first test it would list itself.
        if (key != parent && ParentOf(key) == parent) entries.push_back({FilGetFileName(node.path), KindOf(node.path)});
    }
    return entries;
}

std::optional<std::string> TestFiles::FullPath(const std::string& path) {
    return Resolve(path);
}

bool TestFiles::ChangeDirectory(const std::string& path) {
    if (KindOf(path) != FilKind::Directory) return false;
    current_ = FilStripTrailingBackslash(Resolve(path));
    return true;
}

}  // namespace qv
