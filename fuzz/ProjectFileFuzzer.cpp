// SPDX-License-Identifier: GPL-3.0-or-later
// The project-file reader on any bytes. Only leafsmith::Error may leave LoadProject, a failed load
// changes nothing, and a project it loads must save and load again to the same settings.
#include "common/Error.h"
#include "common/Files.h"
#include "common/WorkFolder.h"
#include "project/ProjectFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace leafsmith;

namespace {

// In memory where the system has a memory file system: saving syncs, and millions of runs must not
// wait for a disk.
const WorkFolder& Folder() {
    static const std::string root = FolderExists("/dev/shm") ? "/dev/shm" : WorkFolder::TemporaryRoot();
    static const int stale = WorkFolder::RemoveStale(root); // left by earlier runs that crashed
    static const WorkFolder folder(root);
    (void)stale;
    return folder;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder().file("in.lfp");
    WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    ProjectSettings loaded;
    try {
        if (!LoadProject(path, loaded)) {
            if (loaded != ProjectSettings())
                Fail("a file that is not a project changed the settings");
            return 0;
        }
    } catch (const Error&) {
        if (loaded != ProjectSettings())
            Fail("a project that failed to load changed the settings");
        return 0;
    }
    const std::string again = Folder().file("again.lfp");
    SaveProject(loaded, again);
    ProjectSettings reloaded;
    if (!LoadProject(again, reloaded))
        Fail("a saved project does not start with the version line");
    if (reloaded != loaded)
        Fail("a loaded project saved and loaded again differs");
    ResolveProjectPaths(reloaded, path);
    return 0;
}
