// Remembers for this run which project an image read back stands for, by the
// project's change counters and the stamps of the files beside it.
#include "workspace/project/ReadBackImage.h"

#include <sys/stat.h>

namespace orv {

FileStamp FileStamp::Of(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return {};
    return {true, static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

std::vector<std::pair<std::string, FileStamp>> CReadBackImage::Stamps(const std::vector<std::string>& files)
{
    std::vector<std::pair<std::string, FileStamp>> stamps;
    for (const std::string& path : files)
        stamps.emplace_back(path, FileStamp::Of(path));
    return stamps;
}

void CReadBackImage::Note(const std::string& image, const ChangeCounts& counts, const std::vector<std::string>& files)
{
    m_note = NoteOf{image, FileStamp::Of(image), counts, false, Stamps(files)};
}

void CReadBackImage::Saved(const ChangeCounts& before, const std::vector<std::string>& files)
{
    if (!m_note)
        return;
    // Saved before: unchanged means nothing counted since.
    const ChangeCounts unchanged = m_note->saved ? ChangeCounts{} : m_note->counts;
    if (before != unchanged) {
        m_note.reset();
        return;
    }
    m_note->saved = true;
    m_note->counts = ChangeCounts{};
    m_note->files = Stamps(files);
}

bool CReadBackImage::Vouches(const std::string& image, const ChangeCounts& now) const
{
    if (!m_note || m_note->image != image || now != m_note->counts || FileStamp::Of(image) != m_note->imageStamp)
        return false;
    for (const auto& [path, stamp] : m_note->files)
        if (FileStamp::Of(path) != stamp)
            return false;
    return true;
}

} // namespace orv
