// What an image read back in this run stands for: the project in memory as the
// panel held it and, once a save wrote that project unchanged, the files the
// save left. A transfer trusts the image that far and no further; a later
// run, which knows nothing of the read-back, judges the image by the files'
// times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv {

// A file's size and write time; all zero for a missing file.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t sec = 0;
    int64_t nsec = 0;

    static FileStamp Of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

// The change counters of the project, its driver and its special functions.
struct ChangeCounts {
    uint16_t prj = 0;
    uint16_t drv = 0;
    uint16_t fkt = 0;

    bool operator==(const ChangeCounts&) const = default;
};

class CReadBackImage {
public:
    // The read-back left the image for the project in memory, whose counters
    // are these; the files are those the compile would read beside it.
    void Note(const std::string& image, const ChangeCounts& counts, const std::vector<std::string>& files);
    // The project in memory was replaced: the image stands for nothing known.
    void Forget() { m_note.reset(); }
    // The project in memory is the one read back, and no save has written it.
    bool Unsaved() const { return m_note && !m_note->saved; }
    // A save wrote the project's files; before: the counters before it. The
    // image stands for the files from now on when the project was still the
    // one read back, and for nothing otherwise.
    void Saved(const ChangeCounts& before, const std::vector<std::string>& files);
    // The image, untouched since, stands for the project as its counters and
    // its files are now.
    bool Vouches(const std::string& image, const ChangeCounts& now) const;

private:
    struct NoteOf {
        std::string image;
        FileStamp imageStamp;
        ChangeCounts counts;
        bool saved = false;
        std::vector<std::pair<std::string, FileStamp>> files;
    };
    static std::vector<std::pair<std::string, FileStamp>> Stamps(const std::vector<std::string>& files);

    std::optional<NoteOf> m_note;
};

} // namespace orv
