#pragma once

#include <memory>
#include <string>

namespace varnholt::roothelper {

// The helper's own folder, /run/varnholt/PID-START.XXXXXX (mode 0700, root's), for the
// fresh configuration and the client's end of the channel. PID and START (the process's
// start time in clock ticks) tell a later helper whether its owner is gone. The folder and
// what the helper put in it go when the object goes.
class RunFolder
{
public:
    static constexpr char kBase[] = "/run/varnholt";

    // Makes /run/varnholt (0700, root's) where it is missing and refuses it unless it is a
    // folder of root's alone, not a link; then makes this helper's folder in it.
    static std::unique_ptr<RunFolder> make(std::string& error);
    // Removes the folders of helpers that are gone.
    static void removeLeftovers();

    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Writes a new file of root's (0600) in the folder; false with a sentence in error.
    bool write(const std::string& name, const std::string& content, std::string& error) const;
    // Where a file of that name in the folder is.
    std::string file(const std::string& name) const { return m_path + '/' + name; }

private:
    explicit RunFolder(std::string path, int fd);

    std::string m_path;
    int m_fd = -1;
};

} // namespace varnholt::roothelper
