#pragma once
// A large valid file that short inputs edit where it matters: the marker,
// the parts of the layout a target names (header, parameter bytes, preset
// images, line ends), the coefficient areas and their counts, and the
// file's length. The file is held once and edited in place, together with
// a memory file that readers taking a path open; each edit is recorded and
// put back when the run ends, so that a run copies no whole file.

#include "FuzzInput.h"
#include "MemoryFile.h"

#include "model/FirImage.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qxfuzz {

/// Where a target's file may be edited.
struct FileLayout
{
    std::size_t markerSize = 0;
    std::vector<Span> parts;              // bytes edited as they come
    std::vector<std::size_t> areas;       // coefficient areas (2048 slots of 4 bytes)
    std::vector<std::size_t> countFields; // the count word of each area, low byte first
};

class EditedFile
{
public:
    /// `room` bytes past the valid file's end let an input lengthen it.
    EditedFile(Bytes valid, FileLayout layout, std::size_t room)
        : size_(valid.size()), valid_(std::move(valid)), bytes_(valid_), layout_(std::move(layout))
    {
        bytes_.resize(size_ + room, 0x0A);
        memory_.fill(valid_);
    }
    EditedFile(const EditedFile&) = delete;
    EditedFile& operator=(const EditedFile&) = delete;

    /// Takes one input: after a first byte with bit 0 set, the rest is the
    /// file as it stands (wrong sizes and markers), else edits of the valid
    /// file. Returns the first byte, whose other bits the target reads.
    std::uint8_t take(InputReader& in)
    {
        const std::uint8_t mode = in.byte();
        raw_ = (mode & 1) != 0;
        if (raw_)
            rawBytes_ = in.rest();
        else
            edit(in);
        return mode;
    }

    std::span<const std::uint8_t> bytes() const { return raw_ ? rawBytes_ : std::span(bytes_).first(size_); }
    /// Whether an edit touched [offset, offset + size).
    bool edited(std::size_t offset, std::size_t size) const
    {
        return std::any_of(edits_.begin(), edits_.end(), [&](const Span& e) {
            return e.offset < offset + size && offset < e.offset + e.size;
        });
    }
    /// The memory file holding the edited file, for readers that take a path.
    std::string path()
    {
        if (raw_) {
            rawMemory_.fill(rawBytes_);
            return rawMemory_.path();
        }
        if (!memoryCurrent_) {
            memory_.resize(size_);
            for (const Span& e : edits_)
                if (e.offset < size_)
                    memory_.write(e.offset,
                                  std::span(bytes_).subspan(e.offset, std::min(e.size, size_ - e.offset)));
            cut_ = size_ < valid_.size();
            memoryCurrent_ = true;
        }
        return memory_.path();
    }

    /// Puts the valid file back, in memory and in the memory file.
    void restore()
    {
        for (const Span& e : edits_) {
            const std::size_t inValid =
                e.offset < valid_.size() ? std::min(e.size, valid_.size() - e.offset) : 0;
            std::memcpy(bytes_.data() + e.offset, valid_.data() + e.offset, inValid);
            std::fill_n(bytes_.data() + e.offset + inValid, e.size - inValid, std::uint8_t{0x0A});
            if (memoryCurrent_ && !cut_ && inValid > 0)
                memory_.write(e.offset, std::span(valid_).subspan(e.offset, inValid));
        }
        if (cut_)
            memory_.fill(valid_); // a cut file loses its tail: the whole file again
        else if (memoryCurrent_)
            memory_.resize(valid_.size());
        edits_.clear();
        size_ = valid_.size();
        memoryCurrent_ = false;
        cut_ = false;
    }

private:
    /// Edits from the input until it is used up, each an operation byte and
    /// its arguments (words low byte first, pieces a length byte and bytes):
    /// 0 marker byte (index, value); 1 a piece at an offset of a part (part,
    /// offset word, piece); 2 coefficients (area, first slot word, piece of
    /// raw floats); 3 an area's count word (area, word); 4 the length (a
    /// signed word added to the valid size); 5 a part filled with one byte
    /// (part, byte); 6 an area filled with one byte (area, byte).
    void edit(InputReader& in)
    {
        const FileLayout& layout = layout_;
        while (!in.empty()) {
            switch (in.byte() % 7) {
            case 0: {
                const std::size_t at = layout.markerSize == 0 ? 0 : in.byte() % layout.markerSize;
                const std::uint8_t value = in.byte();
                write(at, std::span(&value, 1));
                break;
            }
            case 1:
                if (const Span* part = pick(layout.parts, in)) {
                    const std::size_t at = in.word() % part->size;
                    const auto piece = in.piece();
                    write(part->offset + at, piece.first(std::min(piece.size(), part->size - at)));
                }
                break;
            case 2:
                if (const std::size_t* area = pick(layout.areas, in)) {
                    const std::size_t at =
                        qx::kFirSlotSize * (in.word() % static_cast<std::size_t>(qx::kFirSlots));
                    const auto piece = in.piece();
                    write(*area + at, piece.first(std::min(piece.size(), qx::kFirAreaSize - at)));
                }
                break;
            case 3:
                if (const std::size_t* field = pick(layout.countFields, in)) {
                    const std::uint16_t count = in.word();
                    const std::uint8_t word[2] = {static_cast<std::uint8_t>(count),
                                                  static_cast<std::uint8_t>(count >> 8)};
                    write(*field, word);
                }
                break;
            case 4:
                resize(static_cast<std::size_t>(
                    std::clamp<long>(static_cast<long>(valid_.size()) + static_cast<std::int16_t>(in.word()),
                                     0, static_cast<long>(bytes_.size()))));
                break;
            case 5:
                if (const Span* part = pick(layout.parts, in))
                    fill(part->offset, part->size, in.byte());
                break;
            default:
                if (const std::size_t* area = pick(layout.areas, in))
                    fill(*area, qx::kFirAreaSize, in.byte());
                break;
            }
        }
    }

    template <class T> static const T* pick(const std::vector<T>& list, InputReader& in)
    {
        const std::uint8_t k = in.byte();
        return list.empty() ? nullptr : &list[k % list.size()];
    }
    void write(std::size_t offset, std::span<const std::uint8_t> piece)
    {
        const std::size_t n = std::min(piece.size(), bytes_.size() - std::min(offset, bytes_.size()));
        if (n == 0)
            return;
        std::memcpy(bytes_.data() + offset, piece.data(), n);
        edits_.push_back({offset, n});
    }
    void fill(std::size_t offset, std::size_t count, std::uint8_t value)
    {
        std::memset(bytes_.data() + offset, value, count);
        edits_.push_back({offset, count});
    }
    void resize(std::size_t size)
    {
        if (size > size_)
            edits_.push_back({size_, size - size_}); // the room's bytes, put back as they were
        size_ = size;
    }

    std::size_t size_;
    const Bytes valid_;
    Bytes bytes_; // the valid file, then the room
    const FileLayout layout_;
    std::vector<Span> edits_;
    MemoryFile memory_;
    bool raw_ = false;
    std::span<const std::uint8_t> rawBytes_;
    MemoryFile rawMemory_;
    bool memoryCurrent_ = false;
    bool cut_ = false;
};

/// Puts the file back when a run ends, however it ends.
struct RestoreWhenDone
{
    EditedFile& file;
    ~RestoreWhenDone() { file.restore(); }
};

} // namespace qxfuzz
