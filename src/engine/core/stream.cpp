/*
 * Buffers text between callers and a file, or holds it in memory, and builds lines, wrapped text
 * and hex blobs on that. Writing gathers one unbroken range of changed bytes and sends it out when
 * it grows large, when a write lands elsewhere, or at Close, so a file's writer must end with
 * Close. Reading holds one piece of the file and the piece before it, and moves on when a line
 * runs past the end. The marks that the continued writers add are what the continued readers join
 * by.
 */
#include "engine/core/stream.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/files.h"
#include "engine/core/host.h"
#include "engine/core/system_texts.h"

namespace qv {
namespace {

constexpr std::size_t kWritePiece = 512 * std::size_t{1024};
constexpr std::size_t kReadPiece = 1024 * std::size_t{1024};
constexpr std::size_t kWrapWidth = 240;
constexpr std::size_t kBytesInHexLine = 120;
constexpr std::string_view kBreakCharacters = " \t,;.!?:";

// The marks that end a line of a continued block.
constexpr std::string_view kHardBreak = "\\";
constexpr std::string_view kSoftWrap = "\\\\";

// The cast matters: where char is signed, characters above 0x7F are negative and would be cut off
// as controls.
std::string_view WithoutTrailingControls(std::string_view line) {
    while (!line.empty() && static_cast<uint8_t>(line.back()) <= ' ') line.remove_suffix(1);
    return line;
}

std::string ToFile(std::string_view text, FilCharset charset) {
    std::string stored = charset == FilCharset::Oem ? StrToOem(text) : std::string(text);
    // An end mark inside the text would end the file for a reader. The swap follows the
    // conversion, so it covers the bytes as they are stored.
    std::ranges::replace(stored, FilStream::kEndMark, ' ');
    return stored;
}

std::string FromFile(std::string_view text, FilCharset charset) {
    return charset == FilCharset::Oem ? StrFromOem(text) : std::string(text);
}

bool WriteMarkedLine(FilStream& stream, std::string_view line, std::string_view mark) {
    return stream.Write(line) && stream.Write(mark) && stream.Write(kFileLineEnd);
}

// Writes the front of a long line in pieces, and returns the rest, which fits.
std::string_view WriteFullPieces(FilStream& stream, std::string_view line, std::string_view mark) {
    while (line.size() > kWrapWidth) {
        const std::size_t lastBreak = line.substr(0, kWrapWidth).find_last_of(kBreakCharacters);
        // The break character opens the next piece: with 300 characters and the only break at
        // index 200, 200 go out and 100 remain, break first. A break at 0 would give an empty
        // piece and no progress, so the line is then cut at 240.
        const std::size_t length = lastBreak == 0 || lastBreak == std::string_view::npos ? kWrapWidth : lastBreak;
        WriteMarkedLine(stream, line.substr(0, length), mark);
        line.remove_prefix(length);
    }
    return line;
}

// A backslash of the text's own must not be taken for a mark, so a soft wrap follows it and the mark stands alone.
void WriteContinuedLine(FilStream& stream, std::string_view line, bool isLast) {
    line = WriteFullPieces(stream, line, kSoftWrap);
    if ((isLast ? WithoutTrailingControls(line) : line).ends_with('\\')) {
        WriteMarkedLine(stream, std::exchange(line, {}), kSoftWrap);
    }
    WriteMarkedLine(stream, line, isLast ? "" : kHardBreak);
}

// The first LF or end mark from `first` on, or `last`. A file holds one short value a line, so this runs once a value:
// sixteen bytes are looked at together, which spares the processor a loop whose end it cannot foresee.
const char* FindLineEnd(const char* first, const char* last) {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t kBlock = sizeof(__m128i);
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i endMark = _mm_set1_epi8(FilStream::kEndMark);
    for (; last - first >= kBlock; first += kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, endMark));
        // Bit n of the mask stands for byte n, so the lowest set bit is the first hit: a mask of
        // 0x48 gives offset 3.
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends))) return first + std::countr_zero(found);
    }
#endif
    while (first != last && *first != '\n' && *first != FilStream::kEndMark) ++first;
    return first;
}

bool RemoveMark(std::string_view& line, std::string_view mark) {
    const bool marked = line.ends_with(mark);
    if (marked) line.remove_suffix(mark.size());
    return marked;
}

}  // namespace

FilStream::FilStream(std::unique_ptr<FilHandle> file, std::string path, std::string text)
    : file_(std::move(file)), path_(std::move(path)), text_(std::move(text)) {}

std::optional<FilStream> FilStream::Reading(std::unique_ptr<FilHandle> file, std::string path) {
    FilStream stream(std::move(file), std::move(path), {});
    stream.reading_ = true;
    stream.ReadPiece();
    if (stream.failed_) return std::nullopt;
    return stream;
}

bool FilStream::ReadPiece() {
    if (!reading_ || readToEnd_ || failed_) return false;
    // What lies before the position goes; a seek back to it, or to the mark, reads it again.
    const std::size_t kept = position_;
    // The piece before goes now, and the next fills its room: fresh memory for each piece would be new pages to fault
    // in, and under Wine a new mapping of the system's. Only a line longer than half a piece makes the room grow, and
    // only growing it fills it with zeros before the file's bytes come.
    std::string text = std::move(previousPiece_);
    const std::size_t before = text_.size() - kept;
    // At least half a piece is free for new bytes: an unread rest of 600 KiB needs 1112 KiB, and
    // one of up to 512 KiB fits in the usual 1 MiB.
    text.resize(std::max({text.size(), kReadPiece, before + kReadPiece / 2}));
    std::copy(text_.begin() + static_cast<std::ptrdiff_t>(kept), text_.end(), text.begin());
    const std::optional<std::size_t> read = file_->Read(std::span(text).subspan(before));
    if (!read) {
        failed_ = readToEnd_ = true;
        FilReportFailure(text::kFilCannotOpen, path_);
        return false;
    }
    text.resize(before + *read);
    readToEnd_ = *read == 0;
    // The old text is kept so that a view NextLine gave out survives this one read. Moving start_
    // and position_ by the same amount leaves Tell unchanged.
    previousPiece_ = std::exchange(text_, std::move(text));
    start_ += kept;
    position_ -= kept;
    return !readToEnd_;
}

// Inside the piece in hand only the position moves. Elsewhere the file is read afresh from the
// target, and readToEnd_ must be cleared first or ReadPiece would refuse.
void FilStream::Seek(std::size_t position) {
    if (reading_ && (position < start_ || position > start_ + text_.size())) {
        if (!file_->Seek(position)) {
            failed_ = true;
            return;
        }
        text_.clear();
        start_ = position;
        position_ = 0;
        readToEnd_ = false;
        ReadPiece();
        return;
    }
    position_ = std::min(position - start_, text_.size());
}

bool FilStream::AtEndOfPiece() {
    while (position_ >= text_.size() && ReadPiece()) {
    }
    return position_ >= text_.size() || text_[position_] == kEndMark;
}

std::string_view FilStream::NextLine() {
    std::size_t last = position_;
    for (;;) {
        last = FindLineEnd(text_.data() + last, text_.data() + text_.size()) - text_.data();
        if (last != text_.size()) break;
        const std::size_t dropped = start_;
        const bool more = ReadPiece();
        // ReadPiece may have dropped text even when it returns false, so the index is shifted
        // before the result is tested. With position 900 in a piece of 1000 bytes, 900 are dropped
        // and the scan goes on at 100.
        last -= start_ - dropped;
        if (!more) break;
    }
    const char* const first = text_.data() + position_;
    const char* end = text_.data() + last;
    // An LF is consumed but an end mark is not, so AtEnd stays true there.
    position_ = last + (last != text_.size() && text_[last] == '\n');
    while (end != first && end[-1] == '\r') --end;
    return {first, end};
}

bool FilStream::Write(std::string_view bytes) {
    if (failed_) return false;
    if ((!file_ && !path_.empty()) || reading_) return FailWriting();
    // Only one unbroken range can be pending, so a write elsewhere first sends out the old one.
    // The new start is taken after that, because WritePending may set position_ back to 0.
    if (position_ != pendingEnd_) {
        if (!WritePending()) return false;
        pendingBegin_ = position_;
    }
    if (position_ == text_.size()) {
        text_.append(bytes);
    } else {
        // Overwrites and, past the end, extends: 5 bytes at position 8 of a text of 10 give 13.
        text_.replace(position_, bytes.size(), bytes);
    }
    pendingEnd_ = position_ += bytes.size();
    return pendingEnd_ - pendingBegin_ < kWritePiece || WritePending();
}

bool FilStream::WritePending() {
    const std::size_t begin = std::exchange(pendingBegin_, pendingEnd_);
    if (!file_ || begin == pendingEnd_) return true;
    written_ = true;
    if (!file_->Seek(forgotten_ + begin) || !file_->Write(Contents().substr(begin, pendingEnd_ - begin))) {
        return FailWriting();
    }
    // Text is dropped only when the position is at its end. forgotten_ then keeps the file offset,
    // so later ranges, which count from 0 again, still land in the right place.
    if (forgets_ && position_ == text_.size()) {
        forgotten_ += text_.size();
        text_.clear();
        position_ = mark_ = pendingBegin_ = pendingEnd_ = 0;
    }
    return true;
}

bool FilStream::FailWriting() {
    failed_ = true;
    if (path_.empty()) {
        MsgError(text::kFilCannotWrite);
    } else {
        FilReportFailure(text::kFilCannotWrite, path_);
    }
    return false;
}

bool FilStream::Close() {
    if (file_ && !failed_ && WritePending()) {
        // The flush is asked for only when something was written.
        const bool closed = (!written_ || file_->Flush()) && file_->Close();
        if (!closed) FailWriting();
    }
    file_.reset();
    return !failed_;
}

bool FilWriteText(FilStream& stream, std::string_view text, FilCharset charset) {
    const std::string stored = ToFile(text, charset);
    return stream.Write(stored.find('\n') == std::string::npos ? stored : StrReplaceAll(stored, "\n", kLineBreak));
}

bool FilWriteLine(FilStream& stream, std::string_view text, FilCharset charset) {
    return FilWriteText(stream, text, charset) && stream.Write(kFileLineEnd);
}

bool FilWriteCharLine(FilStream& stream, char character, FilCharset charset) {
    return FilWriteLine(stream, {&character, character ? 1U : 0U}, charset);
}

bool FilWriteLongLine(FilStream& stream, int64_t value) {
    // The lowest int64_t takes a sign and 19 digits, so 20 characters hold any value.
    constexpr std::size_t kMaxDigits = 20;
    std::array<char, kMaxDigits + kFileLineEnd.size()> line;
    char* const digitsEnd = std::to_chars(line.data(), line.data() + kMaxDigits, value).ptr;
    return stream.Write({line.data(), std::ranges::copy(kFileLineEnd, digitsEnd).out});
}

bool FilWriteEndMark(FilStream& stream) {
    return stream.Write({&FilStream::kEndMark, 1});
}

bool FilWriteWrappedText(FilStream& stream, std::string_view text, FilCharset charset, bool continued) {
    if (text.empty()) return stream.Write(kFileLineEnd);
    const std::string stored = ToFile(text, charset);
    // Line breaks at the end are cut off. A text of nothing else leaves an empty rest, since npos
    // plus 1 is 0, and the loop still writes one empty line.
    std::string_view rest = std::string_view(stored).substr(0, stored.find_last_not_of(kLineBreak) + 1);
    do {
        const std::string_view line = TxtIterNextLine(rest).value_or("");
        if (continued) {
            WriteContinuedLine(stream, line, rest.empty());
        } else {
            WriteMarkedLine(stream, WriteFullPieces(stream, line, ""), "");
        }
    } while (!rest.empty());
    return !stream.Failed();
}

bool FilWriteHexBlob(FilStream& stream, ByteSpan bytes, bool continued) {
    if (!continued) return stream.Write(StrBytesToHex(bytes));
    while (!bytes.empty()) {
        const ByteSpan line = bytes.first(std::min(bytes.size(), kBytesInHexLine));
        bytes = bytes.subspan(line.size());
        WriteMarkedLine(stream, StrBytesToHex(line), bytes.empty() ? "" : kHardBreak);
    }
    return !stream.Failed();
}

std::string_view FilReadLineView(FilStream& stream) {
    return WithoutTrailingControls(stream.NextLine());
}

std::string FilReadLine(FilStream& stream, FilCharset charset) {
    return FromFile(FilReadLineView(stream), charset);
}

std::string FilReadContinuedText(FilStream& stream, FilCharset charset) {
    std::string text;
    for (bool continued = true; continued;) {
        std::string_view line = FilReadLineView(stream);
        // The soft mark must be tried first, since its two backslashes also end with the hard one.
        // At the end of the stream the line is empty and unmarked, which ends the loop.
        const bool wraps = RemoveMark(line, kSoftWrap);
        const bool breaks = !wraps && RemoveMark(line, kHardBreak);
        text += line;
        if (breaks) text += kLineBreak;
        continued = wraps || breaks;
    }
    // Converted only once joined, as the pieces were cut after the conversion to the file's code
    // page.
    return text.empty() ? text : FromFile(text, charset);
}

std::string FilReadRestAsText(FilStream& stream, FilCharset charset) {
    std::string text;
    // NextLine is used directly, so blanks at the end of a line are kept, unlike in FilReadLine.
    for (bool first = true; !stream.AtEnd(); first = false) StrAppendToBuffer(text, stream.NextLine(), !first);
    return FromFile(text, charset);
}

Bytes FilReadHexBlob(FilStream& stream) {
    Bytes bytes;
    for (bool continued = true; continued;) {
        std::string_view line = FilReadLineView(stream);
        continued = RemoveMark(line, kHardBreak);
        const Bytes piece = StrHexToBytes(line);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

}  // namespace qv
