// Streams over a file or over memory, and the line forms that the program's text files are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/strings.h"

namespace qv {

enum class FilOpenMode {
    Create = 2,     // Made, or emptied when it exists.
    CreateNew = 4,  // Fails when it exists.
    Read = 6,
    ReadWrite = 8,
    Write = 10,  // Must exist, and is not emptied.
};

// What tells whether a file has been written since it was last looked at: its time of writing, in the system's units,
// and its size.
struct FilStamp {
    uint64_t written = 0;
    uint64_t size = 0;

    friend bool operator==(const FilStamp&, const FilStamp&) = default;
};

// Why an operation on a file failed, where it matters to the user.
enum class FilFailure {
    Other,
    InUse,  // Another program holds the file, or a part of it, for itself.
};

// An open file of the host: bytes, with no buffer and no reports. Destroying it closes it.
class FilHandle {
public:
    virtual ~FilHandle() = default;
    [[nodiscard]] virtual std::optional<std::size_t> Read(std::span<char> buffer) = 0;  // 0 at the end.
    [[nodiscard]] virtual bool Write(std::string_view bytes) = 0;
    [[nodiscard]] virtual bool Seek(uint64_t position) = 0;
    [[nodiscard]] virtual std::optional<uint64_t> Size() = 0;
    [[nodiscard]] virtual bool Flush() = 0;  // To the disk itself.
    [[nodiscard]] virtual bool Close() = 0;
};

// A stream over memory or a file being written holds its whole text in memory, so seeking costs nothing; what is
// written goes to the file in large pieces. A file that is read is held a piece at a time, so that a large model does
// not lie in memory twice while it is read; seeking outside the piece in hand reads again from the file. A stream
// remembers its first failure: a failed write is reported once and makes every later write and the close fail, so a
// writer need only test the last result; a failed read is reported and fails the stream.
class FilStream {
public:
    // Over memory: empty for writing, or positioned at the start of a text to be read.
    FilStream() = default;
    explicit FilStream(std::string text) : text_(std::move(text)) {}
    // Over a file that holds `text`, for writing. FilOpenStream makes these.
    FilStream(std::unique_ptr<FilHandle> file, std::string path, std::string text);
    // Over a file for reading, a piece at a time. Empty, once the user is told, when its first piece cannot be read.
    static std::optional<FilStream> Reading(std::unique_ptr<FilHandle> file, std::string path);

    const std::string& Path() const { return path_; }  // The full path; empty over memory.
    // Of a stream that is not reading a file. Reading, it is the piece in hand.
    std::string_view Contents() const { return text_; }
    std::size_t Size() const { return text_.size(); }

    // Positions count from the start of the file, or of the text over memory.
    std::size_t Tell() const { return start_ + position_; }
    void Seek(std::size_t position);
    void MarkPosition() { mark_ = Tell(); }
    void ReturnToMark() { Seek(mark_); }

    // True when no line is left: at the end of the text, or at the end mark. Readers ask before every line, so the
    // text in hand is looked at here and the file only at the end of a piece.
    bool AtEnd() { return position_ < text_.size() ? text_[position_] == kEndMark : AtEndOfPiece(); }
    // At the end mark, which a complete file ends with, rather than at the end of the text.
    bool AtEndMark() { return AtEnd() && position_ < text_.size(); }
    // The next character, without taking it; the null character at the end.
    char Peek() {
        if (position_ >= text_.size()) AtEndOfPiece();
        return position_ < text_.size() ? text_[position_] : '\0';
    }
    // The next line as it is stored, without the CRs and LF that end it. Valid until the next write, or until reading
    // has gone on past another piece of the file.
    std::string_view NextLine();

    bool Write(std::string_view bytes);
    // For a new file that is written straight through: from now on the stream holds, counts and can seek in only what
    // has not yet gone to the file.
    void ForgetWrittenText() { forgets_ = true; }

    // After a failed write, or when a reader has found the text damaged or cut short. Fail reports nothing.
    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }

    // Writes what is pending and closes the file. What is pending when a stream is destroyed unclosed is lost.
    [[nodiscard]] bool Close();

    static constexpr char kEndMark = '\x1A';

private:
    bool WritePending();
    bool FailWriting();
    // Reading a file: adds its next piece to the text in hand, dropping what lies before the position. False at the
    // end of the file, or when it cannot be read.
    bool ReadPiece();
    // At the end of the text in hand: reads on, and tells whether no line is left.
    bool AtEndOfPiece();

    std::unique_ptr<FilHandle> file_;
    std::string path_;
    std::string text_;
    std::string previousPiece_;  // Reading: the text in hand before the last piece came, which lines may still view.
    std::size_t start_ = 0;      // Reading: where the text in hand starts in the file.
    std::size_t position_ = 0;   // In the text in hand.
    std::size_t mark_ = 0;
    std::size_t pendingBegin_ = 0;
    std::size_t pendingEnd_ = 0;
    uint64_t forgotten_ = 0;
    bool forgets_ = false;
    bool written_ = false;
    bool failed_ = false;
    bool reading_ = false;  // A file, a piece at a time.
    bool readToEnd_ = false;
};

[[nodiscard]] inline bool FilCloseStream(FilStream& stream) {
    return stream.Close();
}

// The code page of the text in the file. In the program it is always ANSI.
enum class FilCharset { Ansi, Oem };

inline constexpr std::string_view kFileLineEnd = "\r\r\n";

// ---- Writing. Each returns false once the stream has failed.

// An LF inside the text is written as CR LF, and the end mark as a blank. FilWriteText adds no line end.
bool FilWriteText(FilStream& stream, std::string_view text, FilCharset charset = FilCharset::Ansi);
bool FilWriteLine(FilStream& stream, std::string_view text, FilCharset charset = FilCharset::Ansi);
bool FilWriteCharLine(FilStream& stream, char character, FilCharset charset = FilCharset::Ansi);
bool FilWriteLongLine(FilStream& stream, int64_t value);
bool FilWriteEndMark(FilStream& stream);
// In lines of at most 240 characters. When continued, they carry the marks by which FilReadContinuedText joins them.
bool FilWriteWrappedText(FilStream& stream, std::string_view text, FilCharset charset, bool continued);
// In lines of 240 digits when continued, else as digits alone. No bytes write nothing.
bool FilWriteHexBlob(FilStream& stream, ByteSpan bytes, bool continued);

// ---- Reading. At the end of the stream each gives an empty result.

// A whole line, without trailing blanks and control characters. The view is in the file's own code page.
std::string_view FilReadLineView(FilStream& stream);
std::string FilReadLine(FilStream& stream, FilCharset charset = FilCharset::Ansi);
std::string FilReadContinuedText(FilStream& stream, FilCharset charset);
std::string FilReadRestAsText(FilStream& stream, FilCharset charset = FilCharset::Ansi);  // Lines joined by CR LF.
Bytes FilReadHexBlob(FilStream& stream);

}  // namespace qv
