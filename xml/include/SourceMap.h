// Places in a skin file as its author wrote it.
//
// The reader parses the file with its comments removed, so the offsets it
// records are offsets into that text. A SourceMap removes the comments the way
// StripComments does, remembers where each kept run of bytes stood in the
// file, and turns offsets back into offsets of the file and those into lines
// and columns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SourcePlace {
    // 1-based. A line ends at LF, at CR LF or at a CR alone; columns count
    // bytes from the line's start.
    std::size_t line;
    std::size_t column;
};

class SourceMap {
  public:
    // The file's bytes, without a terminating NUL.
    explicit SourceMap(std::string file);

    const std::string& File() const { return m_file; }
    // The text that StripComments leaves of the file (without its NUL).
    const std::string& Stripped() const { return m_stripped; }

    // The file offset of a byte of the stripped text; the end of the stripped
    // text maps to the end of the file, or to the comment that cut it.
    std::size_t FileOffset(std::size_t strippedOffset) const;
    SourcePlace PlaceOf(std::size_t fileOffset) const;
    SourcePlace PlaceOfStripped(std::size_t strippedOffset) const {
        return PlaceOf(FileOffset(strippedOffset));
    }

    // File offset of the comment that is never closed and cuts the text
    // there; std::string::npos when every comment is closed.
    std::size_t UnclosedComment() const { return m_unclosedComment; }

  private:
    // A run of bytes that the removal keeps: where it begins in the stripped
    // text and in the file.
    struct Run {
        std::size_t stripped;
        std::size_t file;
    };

    std::string m_file;
    std::string m_stripped;
    std::vector<Run> m_runs;
    std::vector<std::size_t> m_lineStarts;
    std::size_t m_unclosedComment = std::string::npos;
};
